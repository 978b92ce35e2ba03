#pragma once
// The ledger accounts screen: the chart of accounts in a grid bound to the grid editor.
// The command code it opens with gives its role (GrootboekRol); what it does in each is
// its logic's, GrootboekLijst: the screen lays out the controls, shows the rows and
// hands the keys over.
#include "bookkeeping/accounts/GrootboekLijst.h"
#include "bookkeeping/accounts/Rollen.h"
#include "shell/screens/LijstScherm.h"

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;

namespace tkr::lijsten {
class ZoekVak;
}

namespace tkr::grootboek {

struct Rekening;

class frmGrootboekenNew : public lijsten::LijstScherm,
                          public menu::NeemtOpnieuw<RegelVraag> {
    Q_OBJECT
public:
    explicit frmGrootboekenNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmGrootboekenNew() override;

    // The command code of the screen's role, and the role.
    const std::string& Modus() const { return logica_->Menuknop(); }
    GrootboekRol Rol() const { return logica_->Rol(); }

    QLabel* Label3() override { return label3_; }
    QLineEdit* Text3() override { return text3_; }
    std::string Tag() override { return isInstellingen() ? std::string() : "F3 Is actief"; }

    // The booking line the picker answers, and what it starts on once shown; handed over
    // by its opener before the load.
    void AntwoordAan(const RegelVraag& vraag)
    {
        logica_->AntwoordAan(vraag.doel);
        vraag_ = vraag;
    }
    // Kept loaded out of sight, the list takes up the work of the command it is shown again
    // for, and answers the line that asks for it now (none when opened by its name).
    void NeemOpnieuw(const menu::Opening& opening, const RegelVraag& vraag) override
    {
        if (!opening.opdracht.empty())
            heropend_ = opening.opdracht;
        AntwoordAan(vraag);
    }
    // Shown and placed, the picker starts on what its line asks (Activeer).
    void Getoond() override;
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    std::optional<std::string> RekeningSoort(long long reken) override;
    bool VoorToets(int toets) override;
    void Form_KeyPress(int& teken) override;
    std::string HelpSleutel() const override;
    bool sluitScherm() override;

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
    // The picker's start: the list seeks the account number typed in the booking line,
    // or starts its search on the name with the character typed there (0 or Enter: none).
    void Activeer(int toets, int64_t zoekRekening);

    std::string heropend_;
    RegelVraag vraag_; // what the line that opened the list asks, until it is shown // the command the list is shown again for; in another role it starts afresh
    class Omgeving;
    bool isKiezer() const { return logica_->isKiezer(); }
    bool isOverzicht() const { return logica_->isOverzicht(); }
    bool isInstellingen() const { return logica_->isInstellingen(); }
    // The role of the command code, with the buttons, the search box and the title of it.
    void ZetRol(const std::string& menuknop);
    void PasSchermAanMenuknop();
    void VulRekeningen(const std::vector<Rekening>& rekeningen);
    std::vector<std::vector<std::string>> Rijen(int kolommen) const;

    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<GrootboekLijst> logica_;
    QLabel* label3_ = nullptr;
    QLineEdit* text3_ = nullptr;
    bool geladen_ = false;
    lijsten::ZoekVak* zoekVak_ = nullptr;
};

} // namespace tkr::grootboek
