#include "platform/ui/Rustmelder.h"
#include "platform/ui/WachtendeInvoer.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tkr::ui {

namespace {

qint64 nuMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

qint64 laatsteDrukMs = 0; // when the last key or button press was read
qint64 vraagWegMs = -1; // from the answer's press to its box's going

// Counts the key and button presses, and apart the releases, read from the X server.
class InvoerTeller : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& soort, void* bericht, qintptr*) override
    {
        if (soort != "xcb_generic_event_t" || !bericht)
            return false;
        // Every X event begins with its type; the top bit marks one sent by a client.
        const auto* bytes = static_cast<const uint8_t*>(bericht);
        const uint8_t type = bytes[0] & 0x7f;
        // Presses and releases apart: a release goes to the window that has the keys when the
        // key comes up, which may be none of the program's while the window manager moves them.
        if (type == 2 || type == 4) { // key press, button press
            ++aantal;
            laatsteDrukMs = nuMs();
        }
        else if (type == 3 || type == 5) // key release, button release
            ++losgelaten;
        // The toolkit takes the mouse through the input extension: a generic event whose
        // event type (a 16-bit number at byte 8) is a button press (4) or release (5). It comes
        // once for the pointer and once for the device behind it, at one time (the 32-bit
        // number at byte 12), and the device's press and release may both come before the
        // pointer's: each press and each release is counted once at its time.
        if (type == 35) {
            uint16_t soort = 0;
            uint32_t tijd = 0;
            std::memcpy(&soort, bytes + 8, sizeof soort);
            std::memcpy(&tijd, bytes + 12, sizeof tijd);
            if (soort == 4 || soort == 5) {
                Laatste& laatste = laatste_[soort - 4];
                if (!laatste.gezien || laatste.tijd != tijd) {
                    ++(soort == 4 ? aantal : losgelaten);
                    if (soort == 4)
                        laatsteDrukMs = nuMs();
                    laatste = { true, tijd };
                }
            }
        }
        return false;
    }
    quint64 aantal = 0;
    quint64 losgelaten = 0;

private:
    // The time of the last press and of the last release counted.
    struct Laatste {
        bool gezien = false;
        uint32_t tijd = 0;
    };
    Laatste laatste_[2];
};

QString Naam(const QWidget* w)
{
    QStringList delen;
    for (const QObject* o = w; o; o = o->parent())
        if (!o->objectName().isEmpty())
            delen.prepend(o->objectName());
    return delen.join('/');
}

QString Titel(const QWidget* w)
{
    return w ? w->windowTitle() : QString();
}

// A widget's place on the screen: x, y, width, height.
QJsonArray Plaats(const QWidget* w)
{
    const QPoint p = w->mapToGlobal(QPoint(0, 0));
    return { p.x(), p.y(), w->width(), w->height() };
}

// The item a list shows as current, on the screen.
QJsonArray HuidigeRegel(const QAbstractItemView* lijst)
{
    const QRect r = lijst->visualRect(lijst->currentIndex());
    if (!r.isValid())
        return {};
    const QPoint p = lijst->viewport()->mapToGlobal(r.topLeft());
    return { p.x(), p.y(), r.width(), r.height() };
}

class Rustmelder : public QObject {
public:
    explicit Rustmelder(QString bestand)
        : bestand_(std::move(bestand))
    {
        QCoreApplication::instance()->installNativeEventFilter(&teller_);
    }

    void Meld()
    {
        // Not while input waits to be handed on, nor while it would wait (a handler lets the
        // events run); a question's own loop inside such a handler waits for the user.
        if (InvoerWachtNu() || InvoerWacht())
            return;
        QJsonObject stand;
        stand["invoer"] = static_cast<qint64>(teller_.aantal);
        stand["losgelaten"] = static_cast<qint64>(teller_.losgelaten);
        const QWidget* focus = QApplication::focusWidget();
        stand["focus"] = focus ? Naam(focus) : QString();
        stand["focusSoort"] = focus ? QString::fromLatin1(focus->metaObject()->className()) : QString();
        stand["venster"] = Titel(QApplication::activeWindow());
        stand["modaal"] = Titel(QApplication::activeModalWidget());
        if (focus) {
            stand["focusPlaats"] = Plaats(focus);
            // The buttons of the window in front, where a driver clicks them.
            QJsonObject knoppen;
            for (const QAbstractButton* knop : focus->window()->findChildren<const QAbstractButton*>())
                if (knop->isVisible() && knop->isEnabled() && !knop->objectName().isEmpty())
                    knoppen[Naam(knop)] = Plaats(knop);
            stand["knoppen"] = knoppen;
        }
        if (const QWidget* popup = QApplication::activePopupWidget()) {
            stand["popup"] = QString::fromLatin1(popup->metaObject()->className());
            stand["popupPlaats"] = Plaats(popup);
            const auto* lijst = qobject_cast<const QAbstractItemView*>(focus);
            if (!lijst)
                lijst = popup->findChild<const QAbstractItemView*>();
            if (lijst)
                stand["popupRegel"] = HuidigeRegel(lijst);
        } else {
            stand["popup"] = QString();
        }
        QJsonArray vensters;
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                vensters.append(w->windowTitle().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                           : w->windowTitle());
        stand["vensters"] = vensters;
        stand["vraagWeg"] = vraagWegMs;
        const QByteArray tekst = QJsonDocument(stand).toJson(QJsonDocument::Compact);
        if (tekst == laatste_)
            return;
        laatste_ = tekst;
        // Written whole, then put in place: a reader never sees half of it.
        QFile uit(bestand_ + ".nieuw");
        if (!uit.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        uit.write(tekst);
        uit.write("\n");
        uit.close();
        std::rename(QFile::encodeName(bestand_ + ".nieuw").constData(), QFile::encodeName(bestand_).constData());
    }

private:
    QString bestand_;
    InvoerTeller teller_;
    QByteArray laatste_;
};

} // namespace

void MeldVraagWeg()
{
    vraagWegMs = nuMs() - laatsteDrukMs;
}

void StartRustmelder()
{
    const char* bestand = std::getenv("TKR_RUSTMELDER");
    if (!bestand || !*bestand || !QCoreApplication::instance())
        return;
    static Rustmelder* melder = new Rustmelder(QString::fromLocal8Bit(bestand));
    QAbstractEventDispatcher* lus = QAbstractEventDispatcher::instance();
    if (!lus)
        return;
    QObject::connect(lus, &QAbstractEventDispatcher::aboutToBlock, melder, [] { melder->Meld(); });
}

} // namespace tkr::ui
