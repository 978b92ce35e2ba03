#pragma once
// The relation lists frmDebiteurenNew, frmCrediteurenNew and frmSubAdministratiesNew:
// one screen in three kinds, each registered under its own name. The grid is bound to the grid editor, which
// hands the screen the keys of the list; F3 shows the search box under the grid. The
// grid shows the rows the list holds by number, a block of text at a time.
#include "bookkeeping/relations/RelatieLijst.h"
#include "common/state/AdministratieGewijzigd.h"
#include "platform/ui/VirtualKeys.h"
#include "shell/screens/LijstScherm.h"

#include <memory>

class QLabel;
class QLineEdit;

namespace tkr::lijsten {
class ZoekVak;
}

namespace tkr::relaties {

// Opened from the ledger list, a list is made on the control account chosen there
// (`overzichtRekening`, schermnaam::DebiteurenOp ...), which the mutation overview it opens
// is of.
class RelatieLijstScherm : public lijsten::LijstScherm, public menu::NeemtOpnieuw<RelatieAntwoord> {
public:
    RelatieLijstScherm(RelatieSoort soort, const menu::Opening& opening, int64_t overzichtRekening = 0,
        QWidget* parent = nullptr);
    ~RelatieLijstScherm() override;

    QLineEdit* Text3Vak = nullptr;
    QLabel* Label3Vak = nullptr;
    QLabel* Label2 = nullptr;
    RelatieLijst& lijst() { return *lijst_; }
    // The list becomes the picker of the screen that asks now, and starts on its key once
    // shown.
    void NeemOpnieuw(const menu::Opening& /*opening*/, const RelatieAntwoord& antwoord) override
    {
        lijst_->AntwoordAan(antwoord.doel, antwoord.debiteurVeld);
        antwoord_ = antwoord;
    }
    void Getoond() override;
    // Shows the rows and the current row the list holds.
    void ToonStaat();

    std::string Tag() override { return "F3 Is actief"; }
    QLineEdit* Text3() override { return Text3Vak; }
    QLabel* Label3() override { return Label3Vak; }
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void Command1_Click(int index) override { Command1_KeyDown(index, vk::Enter); }
    void Laad() override;
    bool VoorToets(int toets) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    // The picker's start: the key typed in the booking grid starts the search.
    void ZetKarakterUitBalans(int toets);
    // A button pressed: 0 Afsluiten, 1 Invoeren, 2 Verwijderen, 3 Wijzigen / Afdrukken.
    void DrukKnop(int index);
    void leesGridRij();
    // A relation stored or removed by its card: the row follows; a removed one unloads
    // the list, which reads the table again when it is shown.
    void Bijwerken(const AdministratieWijziging& wijziging);

    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatieLijst> lijst_;
    RelatieAntwoord antwoord_; // what the screen that opened the picker asks, until it is shown
    lijsten::ZoekVak* zoekVak_ = nullptr;
    WijzigingLuisteraar luisteraar_ { [this](const AdministratieWijziging& w) { Bijwerken(w); } };
};

class frmDebiteurenNew : public RelatieLijstScherm {
public:
    explicit frmDebiteurenNew(const menu::Opening& opening, int64_t overzichtRekening = 0)
        : RelatieLijstScherm(RelatieSoort::Debiteur, opening, overzichtRekening)
    {
    }
};

class frmCrediteurenNew : public RelatieLijstScherm {
public:
    explicit frmCrediteurenNew(const menu::Opening& opening, int64_t overzichtRekening = 0)
        : RelatieLijstScherm(RelatieSoort::Crediteur, opening, overzichtRekening)
    {
    }
};

class frmSubAdministratiesNew : public RelatieLijstScherm {
public:
    explicit frmSubAdministratiesNew(const menu::Opening& opening, int64_t overzichtRekening = 0)
        : RelatieLijstScherm(RelatieSoort::SubAdministratie, opening, overzichtRekening)
    {
    }
};

// The list of the kind as the picker of `doel` (the booking line or the invoice choice):
// shown (made when needed), answering `doel` from its load on, and started with the key
// typed in the booking grid. `debiteurVeld`: the invoice choice's debtor field that asks
// (RelatieLijst::AntwoordAan); `focusNaToets` as RelatieAntwoord's. The screen shown;
// null when there is none.
QWidget* ToonRelatieKiezer(RelatieSoort soort, int toets, std::weak_ptr<RelatieKeuzeDoel> doel,
    int debiteurVeld = 0, bool focusNaToets = false);

// Registers the lists, the default settings and the side menu with the menu table.
void RegistreerRelatieSchermen();

} // namespace tkr::relaties
