#pragma once
// The cost centres, the account groups and the chart-of-accounts print screen.
#include "bookkeeping/accounts/screens/LijstScherm.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tkr::grootboek {

class frmKostenPlaatsNew : public lijsten::LijstScherm {
    Q_OBJECT
public:
    explicit frmKostenPlaatsNew(QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;

private:
    void LeesIn();
    void Verwijder();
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

private:
    void LeesIn();
    void Verwijder();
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

// A read-only list: its rows are read once when it loads; Esc and "Afsluiten" close it.
class LeesLijst : public lijsten::LijstScherm {
public:
    using Lezer = std::function<std::vector<std::vector<std::string>>()>;
    LeesLijst(const ui::SchermOntwerp& ontwerp, std::span<const lijsten::Kolom> kolommen, Lezer lees,
        QWidget* parent = nullptr);
    void Laad() override;
    void Command1_KeyDown(int index, int toets) override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;

private:
    std::span<const lijsten::Kolom> kolommen_;
    Lezer lees_;
};

// Every account with the name of its group, by kind, group and account.
QWidget* MaakGroepsOmschrijvingLijst();
// The control accounts of the sub-administrations, by account.
QWidget* MaakSubadministratieLijst();

} // namespace tkr::grootboek
