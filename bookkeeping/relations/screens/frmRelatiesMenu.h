#pragma once
// The relations side menu frmRelatiesMenu: locked text boxes Command1(0) to
// Command1(17) as menu items, the tab heads on top and one frame per tab below them.
#include "bookkeeping/relations/RelatiesMenu.h"

#include <QWidget>

#include <array>
#include <memory>

class QFrame;
class QLineEdit;

namespace tkr::relaties {

class frmRelatiesMenu : public QWidget {
public:
    explicit frmRelatiesMenu(QWidget* parent = nullptr);
    ~frmRelatiesMenu() override;

    std::array<QLineEdit*, RelatiesMenu::kAantalItems> Command1 {};
    std::array<QFrame*, 3> Frame1 {};
    RelatiesMenu& menu() { return *menu_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Omgeving;
    void toon();
    std::unique_ptr<Omgeving> omgeving_;
    std::unique_ptr<RelatiesMenu> menu_;
    bool geladen_ = false;
    bool tonen_ = false;
};

} // namespace tkr::relaties
