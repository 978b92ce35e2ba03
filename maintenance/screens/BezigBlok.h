#pragma once
// While a backup, restore or emptying runs, the main window is disabled with a busy
// cursor; the guard enables it again on every way out, errors included, and gives the
// focus back to the control that had it (disabling the window takes it away, and the
// keys would then go to the main window instead of the screen).
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace tkr::onderhoud {

class BezigBlok {
public:
    explicit BezigBlok(QWidget* scherm)
        : venster_(scherm->window())
        , focus_(QApplication::focusWidget())
    {
        venster_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BezigBlok()
    {
        QApplication::restoreOverrideCursor();
        venster_->setEnabled(true);
        if (focus_ && focus_->isEnabled() && focus_->isVisible())
            focus_->setFocus();
    }
    BezigBlok(const BezigBlok&) = delete;
    BezigBlok& operator=(const BezigBlok&) = delete;

private:
    QWidget* venster_;
    QPointer<QWidget> focus_;
};

} // namespace tkr::onderhoud
