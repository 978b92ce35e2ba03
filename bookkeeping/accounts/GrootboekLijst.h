#pragma once
// What the ledger accounts screen does, without widgets: its role from the command code
// it opens with, its buttons by role, the keys of its grid and the dialogue of a line
// being typed, changed, deleted or chosen. The screen (frmGrootboekenNew) shows the
// grid and hands the keys over; the logic reaches the grid through RasterPoort, the
// banner and the other screens through GrootboekOmgeving.
#include "bookkeeping/accounts/KeuzeDoel.h"
#include "bookkeeping/accounts/Rollen.h"
#include "common/state/Bewerking.h"
#include "grid/RasterPoort.h"
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"
#include "shell/screens/KnopTabel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tkr::grootboek {

class GrootboekOmgeving {
public:
    virtual ~GrootboekOmgeving() = default;
    // The banner: green, cleared, red.
    virtual void Groen(const std::string& tekst, int beep = 0) = 0;
    virtual void WisBanner() = 0;
    virtual void Fout(const std::string& tekst) = 0;
    // The two-press delete of the current row (the screen's base keeps the pending one).
    virtual lijsten::Verwijdering VerwijderTweeStaps(const std::string& sleutel,
        const std::optional<std::string>& waarom, const std::string& vraag,
        const std::function<void()>& verwijder)
        = 0;
    virtual void TrekVerwijderingIn() = 0;
    // The buttons: a press on one, its caption, its state.
    virtual void DrukKnop(int knop) = 0;
    virtual std::string KnopTekst(int knop) const = 0;
    virtual void ZetKnopAan(int knop, bool aan) = 0;
    // The screen closes; true only when it is gone, false when it stays (a refused close).
    [[nodiscard]] bool Sluit() { return sluit(); }
    virtual void Ontlaad() = 0;
    // The relation list or the mutation overview of the chosen account, handed the
    // account, its name and its relation kind (its letter, or empty); the list waits out
    // of sight.
    virtual void ToonOverzicht(
        schermnaam::Deur<schermnaam::RekeningKeuze> scherm, const schermnaam::RekeningKeuze& rekening)
        = 0;
    // The prints: the chart of the listed accounts, their mutations as text and as a
    // spreadsheet.
    virtual void DrukSchemaAf() = 0;
    virtual void MutatiesAlsTekst() = 0;
    virtual void MutatiesAlsSpreadsheet() = 0;

protected:
    // The close behind Sluit(), which holds its answer.
    virtual bool sluit() = 0;
};

class GrootboekLijst {
public:
    // The three columns of the settings, each with the button that puts the cursor there
    // whenever the grid gets the focus.
    static constexpr int kKolomVorigJaar = 3;
    static constexpr int kKolomBtwRekening = 4;
    static constexpr int kKolomPlusOfMin = 5;
    // The column of the settings a menu entry names ("CijfersVorigJaar", "BTWRekeningen",
    // "PlusofMin"); -1 for another name.
    static int KolomVanSoort(std::string_view soort);

    GrootboekLijst(RasterPoort& raster, GrootboekOmgeving& omgeving);

    // The role of the command code the screen opens with.
    void ZetRol(const std::string& menuknop);
    GrootboekRol Rol() const { return rol_; }
    const std::string& Menuknop() const { return menuknop_; }
    bool isKiezer() const { return rol_ == GrootboekRol::Kiezer; }
    bool isOverzicht() const { return rol_ == GrootboekRol::Overzicht; }
    // The list holds only the revenue accounts: it neither searches the account it was
    // opened on nor puts a refused account back into the booking line.
    bool AlleenOmzetRekeningen() const { return alleenOmzetRekeningen_; }
    bool isInstellingen() const { return rol_ == GrootboekRol::Instellingen; }

    // What each button does in each role.
    std::vector<lijsten::KnopActie<GrootboekRol>> KnopTabel();

    // The booking line the list answers as a picker, handed over by its opener before the
    // load.
    void AntwoordAan(std::weak_ptr<BoekingsRegelDoel> doel) { doel_ = std::move(doel); }
    std::shared_ptr<BoekingsRegelDoel> keuzeDoel() const { return doel_.lock(); }

    // The screen's load: the picker keeps the booking screen's state and its account.
    void Laad();
    // The grid got the focus: which cells take input and drop-downs.
    void KrijgtFocus();
    // A key in the grid before the grid editor sees it; true takes it.
    bool VoorToets(int toets);
    // A character typed in the grid editor's edit box; set to 0 it is not typed.
    void Teken(int& teken);
    // A key in the grid, after the grid editor.
    void Toets(int& keyCode);
    // "Afsluiten" and Esc: the settings survive their first close. True only when the
    // screen is gone.
    [[nodiscard]] bool Sluit();
    // The screen closes: the booking screen goes on with its own state.
    void Gesloten();
    // The row an overview was opened from (0: none), once.
    int NeemTerugkeerRegel() { return std::exchange(terugkeerRegel_, 0); }

private:
    void Invoeren();
    void Wijzig();
    void Verwijder();
    void ZetStartKolom(int kolom);
    void BewaarRegel();
    void BewaarInstelling(int kolom);
    void KiesVoorBoeking();
    void KiesVoorOverzicht();

    RasterPoort& r_;
    GrootboekOmgeving& o_;
    std::string menuknop_;
    GrootboekRol rol_ = GrootboekRol::Anders;
    int sluitpogingen_ = 0;
    int terugkeerRegel_ = 0;
    // Picker: the booking line's account when the list opened, the state of the booking
    // screen underneath, and whether an account was handed over.
    std::weak_ptr<BoekingsRegelDoel> doel_;
    std::string bewaardeRekening_;
    bool onderliggend_ = false; // opened as a picker over another screen
    bool gekozen_ = false;
    bool alleenOmzetRekeningen_ = false;
};

} // namespace tkr::grootboek
