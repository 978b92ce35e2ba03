#pragma once
// The article groups, the articles (also the invoice lines' article picker) and the
// turnover lists.
#include "shell/screens/LijstScherm.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace tkr::lijsten {
class ZoekVak;
}

namespace tkr::artikelen {

enum class OmzetSoort : int;
class OmzetPaginas;

// The command codes these screens read.
namespace menuknop {
inline constexpr std::string_view Boeken = "menuknop1"; // the invoice lines of the booking path
inline constexpr std::string_view Bekijken = "menuknop61"; // invoices viewed and printed
inline constexpr std::string_view Artikelen = "menuknop63";
inline constexpr std::string_view Groepen = "menuknop64";
} // namespace menuknop

// How the articles screen works, by the command code it opened under: maintenance from
// the menu, the invoice lines' picker, a list to look at beside a viewed invoice.
enum class ArtikelRol { Onderhoud, Kiezer, Bekijken, Anders };
ArtikelRol ArtikelRolVan(std::string_view code);

// The article groups with their revenue account per VAT code. From the menu
// ("menuknop64"), or over the articles screen by Insert in its group list, which gets
// its edit mode and row copy back when this screen closes.
class frmArtikelGroepenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmArtikelGroepenNew(QWidget* parent = nullptr);
    ~frmArtikelGroepenNew() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::string HelpSleutel() const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Invoeren();
    void Verwijder();
    void Wijzig();
    void Bewaar();
    bool overArtikelen() const;

    std::string menuknop_;
    std::optional<lijsten::SchermStaat> onderliggend_;
};

// The articles: maintenance, search (F3), prices shown including VAT (F9), the printed
// list, and the article picker of the invoice lines, which answers the line through
// ArtikelKeuzeDoel.
class frmArtikelenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmArtikelenNew(QWidget* parent = nullptr);
    ~frmArtikelenNew() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    bool VoorToets(int toets) override;
    void Form_KeyPress(int& teken) override;
    std::string Tag() override { return "F3 Is actief"; }
    QLineEdit* Text3() override { return text3_; }
    QLabel* Label3() override { return label3_; }

    ArtikelRol Rol() const { return rol_; }
    bool Inclusief() const { return inclusief_; }
    // The article groups screen closed over this one: the group column goes on.
    void TerugVanGroepen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool isKiezer() const { return rol_ == ArtikelRol::Kiezer; }
    void LeesIn();
    void Zoek(const std::string& tekst);
    void Kies();
    void WisselPrijzen();
    bool ControleerBtw();
    void Bewaar();
    void Verwijder();
    void Wijzig();
    void DrukAf();
    void ZetTitel();

    std::string menuknop_;
    ArtikelRol rol_ = ArtikelRol::Anders;
    QLabel* label3_ = nullptr;
    QLineEdit* text3_ = nullptr;
    lijsten::ZoekVak* zoekVak_ = nullptr;
    int64_t keuzeKolomTerug_ = -1;
    bool inclusief_ = false;
    // While prices including VAT are shown: each row's stored price and VAT code cells.
    std::map<std::string, std::pair<std::string, std::string>> opgeslagen_;
};

// The turnover lists of the booking year, one of nine by the command code
// ("menuknop80" .. "menuknop88"); read only, and printable.
class frmOmzetCijfersNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmOmzetCijfersNew(QWidget* parent = nullptr);
    ~frmOmzetCijfersNew() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;

private:
    void DrukAf();
    OmzetSoort soort_;
    std::unique_ptr<OmzetPaginas> paginas_;
};

void RegistreerArtikelSchermen();

} // namespace tkr::artikelen
