#pragma once
// The booking screen: the lines of one journal in a grid bound to the grid editor,
// which hands every key to the line editor; the list views under the grid, the search
// box, the labels with the line number and the journal balance, and the close button.
#include "grid/GridHost.h"

#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace tkr {
class clsFlexgridTest;
class FlexGrid;
} // namespace tkr

namespace tkr::boeking {

class BoekingsEditor;
class SchermRaster;
class SchermOmgeving;

class frmBalans1New : public QWidget, public GridHost {
    Q_OBJECT
public:
    explicit frmBalans1New(QWidget* parent = nullptr);
    ~frmBalans1New() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::unique_ptr<clsFlexgridTest> clsmshflexgrid;
    // ListView2 open items, 3 account bookings, 4 relation, 5 chosen item, 6 balance.
    std::array<QTreeWidget*, 7> ListView {};
    std::array<QLabel*, 4> Label1 {};
    QLabel* Label3Label = nullptr;
    QLineEdit* Text3Vak = nullptr;

    BoekingsEditor& editor() { return *editor_; }

    QWidget* Scherm() override { return this; }
    std::string Tag() override { return "F3 Is actief"; }
    std::vector<QPushButton*> Command1() override { return { knoppen_.begin(), knoppen_.end() }; }
    QLineEdit* Text3() override { return Text3Vak; }
    QLabel* Label3() override { return Label3Label; }
    int cpZijSprong() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_GotFocus() override;
    void VulCombo1(QComboBox& combo) override;
    void Combo1_KeyDown(int keyCode, int shift, QComboBox& combo) override;
    void Command1_Click(int index) override;
    void Unload() override;
    std::optional<std::string> RekeningSoort(long long reken) override;
    // The grid's booking layout, or its search layout.
    void MaakGridOp(bool zoeken);
    void Text3_KeyDown(int toets);
    void GeefRasterFocus();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Command1_KeyDown(int index, int toets);

    std::array<QPushButton*, 3> knoppen_ {};
    std::unique_ptr<SchermRaster> raster_;
    std::unique_ptr<SchermOmgeving> omgeving_;
    std::unique_ptr<BoekingsEditor> editor_;
    bool geladen_ = false;
    bool mag_sluiten_ = false;
};

// Makes the booking screen known to the main window under its form name, which the
// journal list and the mutation overview open.
void RegistreerBoekingSchermen();

} // namespace tkr::boeking
