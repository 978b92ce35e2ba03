/*
 * Turns the key events of one line edit into calls of the Gedrag callbacks. Releases lead to
 * ZoekNu, directly or through the single-shot timer klok_, while presses handle Enter and Escape.
 * Without a pause klok_ stays null, which Stop and eventFilter test for.
 */
#include "shell/screens/ZoekVak.h"

#include "platform/ui/KeyEvent.h"
#include "platform/ui/VirtualKeys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tkr::lijsten {

ZoekVak::ZoekVak(QLabel& label, QLineEdit& vak, Gedrag gedrag)
    : QObject(&vak)
    , label_(label)
    , vak_(vak)
    , gedrag_(std::move(gedrag))
{
    label_.setFrameShape(QFrame::Box);
    if (gedrag_.pauze > 0) {
        klok_ = new QTimer(this);
        klok_->setSingleShot(true);
        klok_->setInterval(gedrag_.pauze);
        connect(klok_, &QTimer::timeout, this, [this] { ZoekNu(); });
    }
    vak_.installEventFilter(this);
}

void ZoekVak::Stop()
{
    if (klok_)
        klok_->stop();
}

void ZoekVak::ZoekNu()
{
    if (gedrag_.zoek)
        gedrag_.zoek(vak_.text().toStdString());
}

bool ZoekVak::eventFilter(QObject* object, QEvent* event)
{
    if (object != &vak_ || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
        return QObject::eventFilter(object, event);
    auto* toets = static_cast<QKeyEvent*>(event);
    const int code = vk::keyCode(*toets);
    if (event->type() == QEvent::KeyRelease) {
        // Enter and Escape did their work on the press, so their release must not start a new
        // search.
        if (code == vk::Enter || code == vk::Escape || (code == 0 && toets->text().isEmpty()))
            return false;
        if (!klok_) {
            ZoekNu();
        } else {
            if (gedrag_.wacht)
                gedrag_.wacht();
            // Starting a running timer restarts it: with a pause of 300, releases at 0 and 200 ms
            // give one search at 500 ms.
            klok_->start();
        }
        return false;
    }
    if (code == vk::Enter && !vak_.text().isEmpty()) {
        // A search still waiting is run here, so the last text is searched before terug is called.
        if (klok_ && klok_->isActive()) {
            klok_->stop();
            ZoekNu();
        }
        if (gedrag_.terug)
            gedrag_.terug(false);
        return true;
    }
    if (code == vk::Escape) {
        Stop();
        vak_.hide();
        label_.setText("<F3>=Zoek naar");
        if (gedrag_.terug)
            gedrag_.terug(true);
        return true;
    }
    return false;
}

} // namespace tkr::lijsten
