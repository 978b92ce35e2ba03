#pragma once
// The default settings per relation kind, "Voorkeuren Relaties, Facturen en Boekingen":
// one grid row per setting with a cell for debtors, creditors and other relations. The
// grid is bound to the grid editor, which edits the cells, offers the drop-downs and
// calls the screen back for the rules of each row.
#include "bookkeeping/relations/RelatieVoorkeuren.h"
#include "grid/GridHost.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QPushButton;

namespace tkr {
class clsFlexgridTest;
class FlexGrid;
} // namespace tkr

namespace tkr::relaties {

class frmDebCreSubAdmNew : public QWidget, public GridHost {
public:
    explicit frmDebCreSubAdmNew(QWidget* parent = nullptr);
    ~frmDebCreSubAdmNew() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::unique_ptr<clsFlexgridTest> clsmshflexgrid;
    std::array<QPushButton*, 2> Command1Knop {};
    // Takes no part in editing: the drop-down the user sees is the grid editor's.
    QComboBox* Combo1 = nullptr;
    RelatieVoorkeuren& voorkeuren() { return *voorkeuren_; }

    QWidget* Scherm() override { return this; }
    std::vector<QPushButton*> Command1() override { return { Command1Knop.begin(), Command1Knop.end() }; }
    int cpZijSprong() override { return zijSprong_; }
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_KeyPress(int& keyAscii) override;
    void VulCombo1(QComboBox& combo) override;
    void Unload() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    void VulVoorkeurenRaster();
    // Entry lengths of the value cells of a row; the creditor and other cells of the
    // debtors-only rows are emptied under the cursor.
    void ZetLengtes(int rij);
    // The window sees the keys of the edit box before the editor does.
    void Form_KeyDown(int keyCode);
    void Form_KeyPress(int& keyAscii);
    void Command1_KeyDown(int index, int keyCode);
    void SlaAllesOp();
    void neemCellen(int rij);
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatieVoorkeuren> voorkeuren_;
    int zijSprong_ = 1;
    bool geladen_ = false;
    bool sluit_ = false;
};

} // namespace tkr::relaties
