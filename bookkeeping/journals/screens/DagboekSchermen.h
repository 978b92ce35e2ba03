#pragma once
// The journal list, the journal check grid and their registration with the main window.
#include "shell/screens/LijstScherm.h"

#include <functional>
#include <optional>
#include <string>

namespace tkr::dagboeken {

void RegistreerDagboekSchermen();

// Recomputes the ledger totals for the booking year; the home screen provides it.
std::function<bool()>& BerekenPeriodeCijfersHaak();

class frmDagBoekenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmDagBoekenNew(QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    std::string HelpOnderwerp() const override;
    // Reads the journals again (after a journal was saved).
    void LeesDagboekenIn();

private:
    void KiesDagboek();
    void Verwijder();
    // The journal editor, for a new journal or the current row's.
    void OpenDagboek(bool nieuw);
    // The journal print (or, with spreadsheet, the export) of the current row's journal.
    void DrukDagboekAf(bool spreadsheet);
    std::string menuknop_;
};

class frmControleRekeningenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmControleRekeningenNew(QWidget* parent = nullptr);
    void Laad() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    bool VoorToets(int toets) override;
    std::string HelpOnderwerp() const override { return "ControleerRekeningen.htm"; }
};

} // namespace tkr::dagboeken
