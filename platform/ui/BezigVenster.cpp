/*
 * Disables a window under a wait cursor and undoes both on the way back.
 */
#include "platform/ui/BezigVenster.h"

#include <QApplication>

namespace tkr::ui {

void BezigVenster::Zet(QWidget* venster, bool bezig)
{
    if (bezig == bezig_)
        return;
    bezig_ = bezig;
    if (bezig) {
        venster_ = venster;
        // Noted before the window is disabled, since that takes the focus away; likewise it is
        // enabled before setFocus.
        focus_ = QApplication::focusWidget();
        if (venster_)
            venster_->setEnabled(false);
        if (qApp)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (qApp)
        QApplication::restoreOverrideCursor();
    if (venster_)
        venster_->setEnabled(true);
    if (focus_)
        focus_->setFocus();
    venster_ = nullptr;
    focus_ = nullptr;
}

} // namespace tkr::ui
