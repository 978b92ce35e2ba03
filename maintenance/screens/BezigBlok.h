#pragma once
// While a backup, restore or emptying runs, the main window is disabled with a busy
// cursor; the guard enables it again on every way out, errors included.
#include <QApplication>
#include <QWidget>

namespace tkr::onderhoud {

class BezigBlok {
public:
    explicit BezigBlok(QWidget* scherm)
        : venster_(scherm->window())
    {
        venster_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BezigBlok()
    {
        QApplication::restoreOverrideCursor();
        venster_->setEnabled(true);
    }
    BezigBlok(const BezigBlok&) = delete;
    BezigBlok& operator=(const BezigBlok&) = delete;

private:
    QWidget* venster_;
};

} // namespace tkr::onderhoud
