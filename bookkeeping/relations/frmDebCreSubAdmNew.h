#pragma once
// The default settings per relation kind, "Voorkeuren Relaties, Facturen en Boekingen":
// one grid row per setting with a cell for debtors, creditors and other relations.
#include "bookkeeping/relations/RelatieVoorkeuren.h"

#include <QWidget>

#include <array>
#include <memory>

class QPushButton;

namespace tkr {
class FlexGrid;
}

namespace tkr::relaties {

class frmDebCreSubAdmNew : public QWidget {
public:
    explicit frmDebCreSubAdmNew(QWidget* parent = nullptr);
    ~frmDebCreSubAdmNew() override;

    FlexGrid* MSHFlexGrid1 = nullptr;
    std::array<QPushButton*, 2> Command1 {};
    RelatieVoorkeuren& voorkeuren() { return *voorkeuren_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class Omgeving;
    void toon();
    void toets(QKeyEvent* event);
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatieVoorkeuren> voorkeuren_;
    bool geladen_ = false;
};

} // namespace tkr::relaties
