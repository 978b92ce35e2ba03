#pragma once
// The default settings per relation kind, "Voorkeuren Relaties, Facturen en Boekingen":
// one grid row per setting with a cell for debtors, creditors and other relations. The
// grid is bound to the grid editor, which edits the cells, offers the drop-downs and
// calls the screen back for the rules of each row.
#include "bookkeeping/relations/RelatieVoorkeuren.h"
#include "shell/screens/LijstScherm.h"

#include <memory>

class QComboBox;

namespace tkr::relaties {

class frmDebCreSubAdmNew : public lijsten::LijstScherm {
public:
    explicit frmDebCreSubAdmNew(const menu::Opening& opening, QWidget* parent = nullptr);
    ~frmDebCreSubAdmNew() override;

    // Takes no part in editing: the drop-down the user sees is the grid editor's.
    QComboBox* Combo1 = nullptr;
    RelatieVoorkeuren& voorkeuren() { return *voorkeuren_; }

    int cpZijSprong() override { return zijSprong_; }
    void MSHFlexGrid1_GotFocus() override;
    void MSHFlexGrid1_KeyDown(int& keyCode, int shift) override;
    void MSHFlexGrid1_KeyPress(int& keyAscii) override;
    void VulCombo1(QComboBox& combo) override;
    void Unload() override;
    void Laad() override;
    void Form_KeyPress(int& keyAscii) override;

protected:
    // Goes once the key that asked is done (Unload): not gone yet.
    bool sluitScherm() override
    {
        Unload();
        return false;
    }
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    void VulVoorkeurenRaster();
    // Entry lengths of the value cells of a row; the creditor and other cells of the
    // debtors-only rows are emptied under the cursor.
    void ZetLengtes(int rij);
    // The window sees the keys of the edit box before the editor does.
    void Form_KeyDown(int keyCode);
    void SlaAllesOp();
    void neemCellen(int rij);
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatieVoorkeuren> voorkeuren_;
    int zijSprong_ = 1;
    bool sluit_ = false;
};

} // namespace tkr::relaties
