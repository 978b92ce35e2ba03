#pragma once
// The cost centres, the account groups and the chart-of-accounts print screen.
#include "bookkeeping/accounts/screens/LijstScherm.h"

#include <optional>
#include <string>

namespace tkr::grootboek {

class frmKostenPlaatsNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmKostenPlaatsNew(QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void AndereToetsOpKnop() override { teVerwijderen_.reset(); }

private:
    void LeesIn();
    void Verwijder();
    std::optional<int64_t> teVerwijderen_;
};

class frmGrootboekGroepenNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmGrootboekGroepenNew(QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void AndereToetsOpKnop() override { teVerwijderen_.reset(); }

private:
    void LeesIn();
    void Verwijder();
    std::optional<std::pair<std::string, int64_t>> teVerwijderen_;
};

// The chart-of-accounts print: the accounts by number in a grid; its load writes the
// print and hands it to the preview, "Afdrukken" does so again.
class frmRekeningenSchemaNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmRekeningenSchemaNew(QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
};

// The two read-only account lists: every account with its group name, and the control
// accounts of the sub-administrations.
class frmGrootboekenOmschrijvingNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmGrootboekenOmschrijvingNew(QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
};

class frmGrootboekenmetSubadminNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmGrootboekenmetSubadminNew(QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
};

} // namespace tkr::grootboek
