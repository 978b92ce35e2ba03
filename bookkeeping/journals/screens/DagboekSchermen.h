#pragma once
// The journal list, the journal check grid and their registration with the main window.
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "common/state/AdministratieGewijzigd.h"
#include "shell/screens/LijstScherm.h"

#include <functional>
#include <optional>
#include <string>

namespace tkr::dagboeken {

void RegistreerDagboekSchermen();

class frmDagBoekenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmDagBoekenNew(const menu::Opening& opening, QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    std::string HelpSleutel() const override;
    // Reads the journals again (when a journal was saved).
    void LeesDagboekenIn();

private:
    void KiesDagboek();
    void Verwijder();
    // The journal editor, for a new journal or the current row's.
    void OpenDagboek(bool nieuw);
    // The journal print (or, with spreadsheet, the export) of the current row's journal.
    void DrukDagboekAf(bool spreadsheet);
    std::string menuknop_;
    WijzigingLuisteraar luisteraar_ { [this](const AdministratieWijziging& w) {
        if (w.Betreft(Wijziging::Dagboeken))
            LeesDagboekenIn();
    } };
};

// Opened on what the account check found (schermnaam::ControleRekeningenMet).
class frmControleRekeningenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    frmControleRekeningenNew(const menu::Opening& opening, const boekhouding::Rekeningcontrole& controle,
        QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    bool VoorToets(int toets) override;

private:
    boekhouding::Rekeningcontrole controle_; // what the account check found
};

} // namespace tkr::dagboeken
