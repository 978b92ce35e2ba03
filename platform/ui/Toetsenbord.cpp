#include "platform/ui/Toetsenbord.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace tkr::ui {

namespace {

// A window of its own that takes the keyboard: no pop-up menu, tooltip or splash.
bool isEigenVenster(const QWidget* w)
{
    if (!w->isWindow() || w->testAttribute(Qt::WA_ShowWithoutActivating)
        || w->testAttribute(Qt::WA_DontShowOnScreen))
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

// Where the keyboard goes when a window that held it has hidden.
QWidget* opvolger(QWidget* ouder, QWidget* hoofdvenster)
{
    if (QWidget* modaal = QApplication::activeModalWidget(); modaal && modaal->isVisible())
        return modaal;
    if (ouder && ouder->isVisible())
        return ouder;
    if (hoofdvenster && hoofdvenster->isVisible())
        return hoofdvenster;
    return nullptr;
}

class Volger : public QObject {
public:
    QPointer<QWidget> hoofdvenster;

    Volger()
    {
        // The platform may drop the activation a moment after the window went (the X server
        // hands the keyboard to its root when the window that had it unmaps): that too ends
        // on the successor, as long as it follows the hide closely.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* venster) {
            if (!venster && verlaten_.isValid() && verlaten_.elapsed() < kNaHetVerbergenMs)
                nakijken();
        });
    }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type soort = event->type();
        if (soort != QEvent::Show && soort != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(object);
        if (!w || !isEigenVenster(w))
            return false;
        if (soort == QEvent::Show) {
            // A window shown while the program holds the keyboard takes it; a modal one
            // always does, as it is the only one that takes input.
            if (QApplication::activeWindow() || w->isModal())
                w->activateWindow();
            return false;
        }
        // Only while the program holds the keyboard: a window that goes while the user
        // works in another program takes nothing from it. (Qt may already have moved the
        // activation on by now, or dropped it, so the active window itself says too little.)
        if (!QGuiApplication::focusWindow() && !QApplication::activeWindow())
            return false;
        ouder_ = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        verlaten_.start();
        nakijken();
        return false;
    }

private:
    static constexpr qint64 kNaHetVerbergenMs = 1000;
    QPointer<QWidget> ouder_;
    QElapsedTimer verlaten_;

    // Once the hide has run its course (a box's own event loop ends first): when no shown
    // window of ours holds the keyboard, the successor takes it.
    void nakijken()
    {
        QTimer::singleShot(0, this, [this] {
            QWidget* actief = QApplication::activeWindow();
            if (actief && actief->isVisible())
                return;
            if (QWidget* volgende = opvolger(ouder_, hoofdvenster))
                volgende->activateWindow();
        });
    }
};

} // namespace

void VolgToetsenbord(QWidget* hoofdvenster)
{
    static Volger* volger = nullptr;
    if (!volger) {
        volger = new Volger;
        volger->setParent(qApp);
        qApp->installEventFilter(volger);
    }
    volger->hoofdvenster = hoofdvenster;
}

} // namespace tkr::ui
