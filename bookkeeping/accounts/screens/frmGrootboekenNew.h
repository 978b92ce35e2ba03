#pragma once
// The ledger accounts screen: the chart of accounts in a grid bound to the grid editor.
// The command code it opens with gives its role: maintenance ("menuknop71"), the
// account settings ("menuknop123": previous-year figure, VAT account, sign), the choice
// of accounts for the mutation prints ("menuknop105"), the choice of an account for a
// mutation overview ("menuknop31", "menuknop32") and the account picker of the booking
// screen ("menuknop1").
#include "bookkeeping/accounts/screens/LijstScherm.h"

#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;

namespace tkr {
// The account whose mutation overview is to open, set by Enter on a listed account.
inline int64_t cpMutatieZoekReken = 0;
} // namespace tkr

namespace tkr::grootboek {

struct Rekening;

class frmGrootboekenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmGrootboekenNew(QWidget* parent = nullptr);
    ~frmGrootboekenNew() override;

    // The command code of the screen's role.
    const std::string& Modus() const { return menuknop_; }

    QLabel* Label3() override { return label3_; }
    QLineEdit* Text3() override { return text3_; }
    std::string Tag() override { return menuknop_ == "menuknop123" ? std::string() : "F3 Is actief"; }

    void Laad() override;
    // The picker's start: the list seeks the account number typed in the booking line,
    // or starts its search on the name with the character typed there (0 or Enter: none).
    void Activeer(int toets, int64_t zoekRekening);
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::optional<std::string> RekeningSoort(long long reken) override;
    bool VoorToets(int toets) override;
    void Form_KeyPress(int& teken) override;
    std::string HelpOnderwerp() const override;
    void Sluit() override;

    // The answer of the groups picker: the group into the group cell of the current line.
    void NeemGroepOver(int64_t groep);
    // The search box: the accounts whose name holds the text replace the rows.
    void ZoekNaar(const std::string& tekst);

    // The prints of the listed accounts: the list itself, and their mutations as text
    // for the word processor and as a spreadsheet.
    void DrukRekeningSchemaAf();
    void MaakMutatieOverzichtTekst();
    void MaakMutatieOverzichtCsv();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool isKiezer() const { return menuknop_ == "menuknop1"; }
    bool isOverzicht() const { return menuknop_.rfind("menuknop3", 0) == 0; }
    bool isInstellingen() const { return menuknop_ == "menuknop123"; }
    void PasSchermAanMenuknop();
    void VulRekeningen(const std::vector<Rekening>& rekeningen);
    void Verwijder();
    void BewaarRegel();
    void BewaarInstelling(int kolom);
    void KiesVoorBoeking();
    void KiesVoorOverzicht();
    void ZetStartKolom(int kolom, const char* soort);
    std::vector<std::vector<std::string>> Rijen(int kolommen) const;

    std::string menuknop_;
    QLabel* label3_ = nullptr;
    QLineEdit* text3_ = nullptr;
    bool geladen_ = false;
    int sluitpogingen_ = 0;
    int terugkeerRegel_ = 0;
    // Picker: the booking line's account when the list opened, the state of the booking
    // screen underneath, and whether an account was handed over.
    std::string bewaardeRekening_;
    std::optional<lijsten::SchermStaat> onderliggend_;
    bool gekozen_ = false;
};

} // namespace tkr::grootboek
