#pragma once
// For the tests that act while a mail form sends to a server that never answers: the action
// runs as soon as the form is sending, however long a busy machine takes to get there.
#include "output/mail/screens/MailSchermDelen.h"

#include <QObject>
#include <QTimer>
#include <functional>

namespace mailtest {

inline void TijdensVerzenden(tkr::mail::MailScherm* f, std::function<void()> actie)
{
    auto* klok = new QTimer(f);
    QObject::connect(klok, &QTimer::timeout, f, [f, klok, actie = std::move(actie)] {
        if (!f->Verstuurt())
            return;
        klok->stop();
        klok->deleteLater();
        actie();
    });
    klok->start(5);
}

} // namespace mailtest
