#include "platform/ui/MsgBox.h"
#include "platform/ui/Rustmelder.h"
#include "platform/ui/WachtendeInvoer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <qpa/qwindowsysteminterface.h>
#include <xcb/xcb.h>

namespace tkr::ui {

namespace {

BoxBeantwoorder& beantwoorder()
{
    static BoxBeantwoorder b;
    return b;
}

// The control that had the keys as the outermost question opened, or that an action that
// stopped gave them back to; it is let go once another control of the program takes them
// after the question closed.
struct FocusVoorVraag {
    QPointer<QWidget> plek;
    int open = 0;
};

FocusVoorVraag& focusVoorVraag()
{
    static FocusVoorVraag f;
    return f;
}

// Marks the question under way from its start to its end.
class VraagLoopt {
public:
    VraagLoopt()
    {
        static const bool gevolgd = [] {
            QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* nu) {
                FocusVoorVraag& f = focusVoorVraag();
                if (f.open == 0 && nu && nu != f.plek)
                    f.plek = nullptr;
            });
            return true;
        }();
        (void)gevolgd;
        FocusVoorVraag& f = focusVoorVraag();
        if (f.open++ == 0)
            f.plek = QApplication::focusWidget();
    }
    ~VraagLoopt() { --focusVoorVraag().open; }
    VraagLoopt(const VraagLoopt&) = delete;
    VraagLoopt& operator=(const VraagLoopt&) = delete;
};

struct Knop {
    int resultaat;
    QMessageBox::StandardButton qt;
};

std::vector<Knop> knoppen(int buttons)
{
    switch (buttons & 7) {
    case vbOKCancel:
        return { { vbOK, QMessageBox::Ok }, { vbCancel, QMessageBox::Cancel } };
    case vbAbortRetryIgnore:
        return { { vbAbort, QMessageBox::Abort }, { vbRetry, QMessageBox::Retry },
            { vbIgnore, QMessageBox::Ignore } };
    case vbYesNoCancel:
        return { { vbYes, QMessageBox::Yes }, { vbNo, QMessageBox::No }, { vbCancel, QMessageBox::Cancel } };
    case vbYesNo:
        return { { vbYes, QMessageBox::Yes }, { vbNo, QMessageBox::No } };
    case vbRetryCancel:
        return { { vbRetry, QMessageBox::Retry }, { vbCancel, QMessageBox::Cancel } };
    default:
        return { { vbOK, QMessageBox::Ok } };
    }
}

const char* NederlandseNaam(QMessageBox::StandardButton knop)
{
    switch (knop) {
    case QMessageBox::Ok:
        return "OK";
    case QMessageBox::Cancel:
        return "Annuleren";
    case QMessageBox::Yes:
        return "&Ja";
    case QMessageBox::No:
        return "&Nee";
    case QMessageBox::Abort:
        return "&Afbreken";
    case QMessageBox::Retry:
        return "&Opnieuw";
    case QMessageBox::Ignore:
        return "&Negeren";
    case QMessageBox::Close:
        return "&Sluiten";
    default:
        return nullptr;
    }
}

// Qt presses a button answered by its letter only after a short show of the press; a key
// typed in that time goes to the box's focused button and answers it instead. The letter
// (with Alt or without) presses its button at once here.
class LetterKiestMeteen : public QObject {
public:
    explicit LetterKiestMeteen(QMessageBox& box)
        : QObject(&box)
        , box_(box)
    {
        box.installEventFilter(this);
        for (QAbstractButton* knop : box.buttons())
            knop->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* doel, QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            auto* knop = qobject_cast<QAbstractButton*>(doel);
            if (knop && knop->isEnabled() && !static_cast<QShortcutEvent*>(e)->isAmbiguous()) {
                knop->click();
                return true;
            }
        } else if (e->type() == QEvent::KeyPress && doel == &box_) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
                return false;
            for (QAbstractButton* knop : box_.buttons()) {
                const QKeySequence letter = knop->shortcut();
                if (knop->isEnabled() && !letter.isEmpty() && letter[0].key() == k->key()) {
                    knop->click();
                    return true;
                }
            }
        }
        return false;
    }

private:
    QMessageBox& box_;
};

// A box that goes while it holds the keys leaves the window system nowhere to hand the keys
// typed right behind the answer until a window manager gives them to another window, and
// one may never do so while the box is in view. So an answered box gives the keys to the
// screen it was over itself, in the window system's own order: every key typed before that
// came to the box, and the program hands it where the keys go now (the screen, or the next
// question); every key typed after comes to the screen. Then the box goes at once.
void GeefToetsenAan(QWindow* naar)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !naar->handle())
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* verbinding = x11 ? x11->connection() : nullptr;
    if (!verbinding)
        return;
    xcb_set_input_focus(
        verbinding, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(naar->winId()), XCB_CURRENT_TIME);
    xcb_flush(verbinding);
}

template <class Dialoog>
class Vraagvenster : public Dialoog {
public:
    using Dialoog::Dialoog;

    void setVisible(bool zichtbaar) override
    {
        QWidget* over = this->parentWidget() ? this->parentWidget()->window() : nullptr;
        QWindow* zelf = this->windowHandle();
        QWindow* achter = over && over->isVisible() ? over->windowHandle() : nullptr;
        const bool weg = !zichtbaar && achter && zelf && zelf->isVisible();
        if (weg)
            GeefToetsenAan(achter);
        // The box does not ask the window manager for the keys: they stay with the window it
        // comes over, and the program hands each key to the box itself in the order typed. A
        // window manager that moved the keys to the box and back (late, on a busy machine)
        // sent the keys typed meanwhile to none of the program's windows. A click on the box
        // still gives it the keys, at once, as the window manager does for every window.
        if (zichtbaar && achter)
            this->setAttribute(Qt::WA_ShowWithoutActivating);
        Dialoog::setVisible(zichtbaar);
        if (zichtbaar && achter && this->windowHandle())
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                this->windowHandle(), Qt::ActiveWindowFocusReason);
        // The screen behind is in front for the program from now on, whenever the window
        // system says so.
        if (weg && achter->isVisible() && QGuiApplication::focusWindow() != achter)
            QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
                achter, Qt::ActiveWindowFocusReason);
        if (weg)
            MeldVraagWeg();
        // Keys typed ahead while the box was being made answer it.
        if (zichtbaar)
            GeefWachtendeToetsenAan(this);
    }
};

} // namespace

void NoemKnoppen(QMessageBox& box)
{
    for (QAbstractButton* knop : box.buttons()) {
        if (const char* naam = NederlandseNaam(box.standardButton(knop)))
            knop->setText(QString::fromUtf8(naam));
    }
}

bool LaadQtVertaling()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    auto* vertaling = new QTranslator(app);
    if (!vertaling->load(QStringLiteral("qtbase_nl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete vertaling;
        return false;
    }
    return QCoreApplication::installTranslator(vertaling);
}

void ZetBoxBeantwoorder(BoxBeantwoorder b)
{
    beantwoorder() = std::move(b);
}

bool KeertTerugNaVraag(const QWidget* control)
{
    const FocusVoorVraag& f = focusVoorVraag();
    return control && f.open == 0 && f.plek == control;
}

void FocusGaatTerugNaar(QWidget* control)
{
    focusVoorVraag().plek = control;
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title, QWidget* owner)
{
    const VraagLoopt vraag;
    if (beantwoorder())
        return beantwoorder()(prompt, buttons).knop;

    Vraagvenster<QMessageBox> box(owner ? owner : QApplication::activeWindow());
    box.setText(Q(prompt));
    box.setWindowTitle(title.empty() ? QApplication::applicationName() : Q(title));
    switch (buttons & 0x70) {
    case vbCritical:
        box.setIcon(QMessageBox::Critical);
        break;
    case vbQuestion:
        box.setIcon(QMessageBox::Question);
        break;
    case vbExclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case vbInformation:
        box.setIcon(QMessageBox::Information);
        break;
    default:
        break;
    }
    std::vector<Knop> ks = knoppen(buttons);
    QMessageBox::StandardButtons set;
    for (const Knop& k : ks)
        set |= k.qt;
    box.setStandardButtons(set);
    NoemKnoppen(box);
    size_t standaard = (buttons & vbDefaultButton3) ? 2 : (buttons & vbDefaultButton2) ? 1 : 0;
    if (standaard < ks.size())
        box.setDefaultButton(ks[standaard].qt);
    new LetterKiestMeteen(box);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const Knop& k : ks) {
        if (clicked == box.button(k.qt))
            return k.resultaat;
    }
    // Closed without a button: the box's way out.
    for (int uit : { vbCancel, vbNo }) {
        for (const Knop& k : ks) {
            if (k.resultaat == uit)
                return uit;
        }
    }
    return ks.front().resultaat;
}

std::string InputBox(
    const std::string& prompt, const std::string& title, const std::string& deflt, QWidget* owner)
{
    const VraagLoopt vraag;
    if (beantwoorder()) {
        BoxAntwoord a = beantwoorder()(prompt, -1);
        return a.knop == vbCancel ? std::string() : a.tekst;
    }
    Vraagvenster<QInputDialog> dialoog(owner ? owner : QApplication::activeWindow());
    dialoog.setWindowTitle(title.empty() ? QApplication::applicationName() : Q(title));
    dialoog.setLabelText(Q(prompt));
    dialoog.setTextValue(Q(deflt));
    dialoog.setOkButtonText(QStringLiteral("OK"));
    dialoog.setCancelButtonText(QStringLiteral("Annuleren"));
    return dialoog.exec() == QDialog::Accepted ? S(dialoog.textValue()) : std::string();
}

QColor KleurVan(long kleur)
{
    return QColor(static_cast<int>(kleur & 0xFF), static_cast<int>((kleur >> 8) & 0xFF),
        static_cast<int>((kleur >> 16) & 0xFF));
}

int TwipsNaarPixels(double twips)
{
    double dpi = 96;
    if (QScreen* s = QGuiApplication::primaryScreen())
        dpi = s->logicalDotsPerInch();
    return static_cast<int>(twips * dpi / 1440.0 + 0.5);
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string S(const QString& s)
{
    return s.toStdString();
}

} // namespace tkr::ui
