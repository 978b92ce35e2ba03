#pragma once
// What the article groups and articles screens do, without widgets: their roles from
// the command code they open with, their buttons, the keys of their grids and the
// dialogue of a row being typed, changed, deleted or picked, the prices shown
// including VAT, and the print of the list. The screens show the grids and hand the
// events over; the logic reaches the grid, the banner and the buttons through the list
// port, and the rest of the program through ArtikelOmgeving.
#include "common/state/Menuknoppen.h"
#include "shell/screens/KnopTabel.h"
#include "shell/screens/LijstPoort.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tkr::artikelen {

class ArtikelKeuzeDoel;

// How the articles screen works, by the command code it opened under: maintenance from
// the menu, the invoice lines' picker, a list to look at beside a viewed invoice.
enum class ArtikelRol { Onderhoud, Kiezer, Bekijken, Anders };
ArtikelRol ArtikelRolVan(std::string_view code);

// The screen's own parts of a load, run at their place in it: the screen state set up,
// the grid bound with its columns, the screen placed over the invoice lines.
struct LaadStappen {
    std::function<void()> initialiseer;
    std::function<void()> richtRasterIn;
    std::function<void()> plaats;
};

// What the articles screens ask of the program beside their list.
class ArtikelOmgeving {
public:
    virtual ~ArtikelOmgeving() = default;
    // The article groups screen over the articles.
    virtual void ToonGroepen() = 0;
    // The key prompt under the list, and the screen's caption (nothing: the caption it
    // has), which its sub-window takes over.
    virtual void ZetSleutelTekst(const std::string& tekst) = 0;
    virtual void ZetTitel(const std::optional<std::string>& titel) = 0;
    // The search box under the list is open.
    virtual bool Zoekt() const = 0;
    // The time of day as the user's locale writes it short.
    virtual std::string Tijd() const = 0;
    // The printed list into "Afdruk.txt" and "Afdruk.rtf", opened in the word processor.
    virtual void Afdruk(const std::string& tekst) = 0;
};

// The article groups with their revenue account per VAT code. From the menu
// ("menuknop64"), or over the articles screen by Insert in its group list, which
// keeps its own edit mode and gets its row copy back when this screen closes.
class ArtikelGroepenLijst {
public:
    ArtikelGroepenLijst(lijsten::LijstPoort& lijst, std::string menuknop);

    const std::string& Menuknop() const { return menuknop_; }
    std::vector<lijsten::KnopActie<int>> KnopTabel();
    // The load; over the articles screen the state of that screen is kept.
    void Laad(bool overArtikelen, const LaadStappen& stappen);
    void KrijgtFocus();
    void Toets(int keyCode);
    // The drop-down list of the current column, and a key in it.
    std::vector<std::string> Keuzes() const;
    void KeuzeToets(int keyCode);
    // The key of the help topic: the account columns have their own.
    std::string HelpSleutel() const;
    // The screen closes; true when the articles screen underneath goes on in its group column.
    bool Gesloten();

private:
    void Invoeren();
    void Verwijder();
    void Wijzig();
    void Bewaar();
    std::string cel(int rij, int kolom) const;

    lijsten::LijstPoort& l_;
    std::string menuknop_;
    bool onderliggend_ = false; // opened as a picker over another screen
};

// The articles: maintenance, search (F3), prices shown including VAT (F9), the printed
// list, and the article picker of the invoice lines, which answers the line through
// ArtikelKeuzeDoel.
class ArtikelenLijst {
public:
    ArtikelenLijst(lijsten::LijstPoort& lijst, ArtikelOmgeving& omgeving, std::string menuknop);

    // The invoice line the list answers as a picker, handed over by its opener before the
    // load.
    void AntwoordAan(std::weak_ptr<ArtikelKeuzeDoel> doel) { doel_ = std::move(doel); }
    std::shared_ptr<ArtikelKeuzeDoel> keuzeDoel() const { return doel_.lock(); }

    ArtikelRol Rol() const { return rol_; }
    bool isKiezer() const { return rol_ == ArtikelRol::Kiezer; }
    bool Inclusief() const { return inclusief_; }
    std::vector<lijsten::KnopActie<ArtikelRol>> KnopTabel();

    void Laad(const LaadStappen& stappen);
    void Zoek(const std::string& tekst);
    void KrijgtFocus();
    // A key in the grid before the grid editor sees it; true takes it.
    bool VoorToets(int toets);
    // A character typed in the grid editor's edit box; set to 0 it is not typed.
    void Teken(int& teken);
    void Toets(int keyCode);
    // The drop-down list of the current column, and a key in it (`leeg`: nothing chosen).
    std::vector<std::string> Keuzes() const;
    void KeuzeToets(int keyCode, bool leeg);
    // The article groups screen closed over this one: the group column goes on.
    void TerugVanGroepen();
    // The screen closes: the picker gives the invoice lines their grid state back.
    void Gesloten();

private:
    void LeesIn();
    void Kies();
    void WisselPrijzen();
    bool ControleerBtw();
    void Bewaar();
    void Verwijder();
    void Wijzig();
    void DrukAf();
    void ZetTitel();
    std::string cel(int rij, int kolom) const;
    // The date of the invoice whose line the picker fills, which the VAT readings of an
    // invoice being made look at, and whether that invoice is made in the invoice journal.
    std::string factuurDatum() const;
    bool inFactuur() const;

    lijsten::LijstPoort& l_;
    ArtikelOmgeving& o_;
    std::weak_ptr<ArtikelKeuzeDoel> doel_;
    std::string menuknop_;
    ArtikelRol rol_ = ArtikelRol::Anders;
    bool inclusief_ = false;
    // While prices including VAT are shown: each row's stored price and VAT code cells.
    std::map<std::string, std::pair<std::string, std::string>> opgeslagen_;
};

} // namespace tkr::artikelen
