#pragma once
// Lets the input queued as the window system queues it go through: every event the window
// system queued is handed in, and input that waits goes on one a turn of the event loop, as
// typed, until none waits; then the loop goes round once more. No wait on the clock: a busy
// machine takes as many turns as it needs.
#include "platform/ui/WachtendeInvoer.h"

#include <QCoreApplication>

namespace tkrtest {

inline void LaatInvoerLopen()
{
    QCoreApplication::processEvents();
    for (int ronde = 0; ronde < 1000 && tkr::ui::InvoerWacht(); ++ronde)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

} // namespace tkrtest
