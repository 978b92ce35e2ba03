/*
 * Runs the real main window inside the test process and works it with Qt key, mouse and menu
 * events. The constructor sets the environment, registers the screens and installs the answerer
 * for message boxes before the window starts, so a box shown during the start finds its answer.
 * Input methods let the event loop run through Wacht before they return, and the reading methods
 * then look at the live widgets. Methods that reach into the window, such as KiesMenu, Banner and
 * Vooraan, need Start to have run.
 */
#include "tests/support/SchermTest.h"

#include "app/Programma.h"
#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "grid/GridHost.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/WachtendeInvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "shell/ui/StatusPanel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <gtest/gtest.h>

namespace tkrtest {

// Two hooks on the main window. EindeProces only counts and leaves out the base call, so the test
// process goes on after the program ends itself.
struct Programma::TestVenster : tkr::MDIForm1 {
    using MDIForm1::MDIForm1;
    int einde = 0;
    std::vector<std::string> meldingen;

    void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, int beep) override
    {
        meldingen.push_back(tekst);
        MDIForm1::Mededeling(tekst, achtergrond, voorgrond, beep);
    }

protected:
    void EindeProces() override { ++einde; }
};

Programma::Programma()
    : Programma(Opties {})
{
}

Programma::Opties Programma::Zept()
{
    Opties o;
    o.startScherm = "frmServicePlanning";
    o.demo = false;
    return o;
}

// CellLeft and CellTop tell the place of the current cell, so the wanted cell is made current just
// long enough to read it. The old row and column go back before the click, and the grid handles
// the click from the position it really had.
void Programma::KlikCel(tkr::FlexGrid& grid, int rij, int kolom, Qt::MouseButton knop)
{
    const int wasRij = grid.Row(), wasKol = grid.Col();
    grid.setRow(rij);
    grid.setCol(kolom);
    const QPoint punt(grid.CellLeft() + 5, grid.CellTop() + 5);
    grid.setRow(wasRij);
    grid.setCol(wasKol);
    // The point is in grid coordinates and the event goes to the viewport: a cell at (100, 40)
    // with the viewport at (1, 1) is clicked at (104, 44).
    QTest::mouseClick(grid.viewport(), knop, {}, punt - grid.viewport()->pos());
    Wacht();
}

Programma::Programma(Opties opties)
    : opties_(opties)
{
    map_ = home_.path() / "telkaro";
    // Set before the first call into the program, so that it finds this fixture's folders; the 1
    // replaces what an earlier Programma left in the environment.
    setenv("TKR_HOME", map_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    unsetenv("TKR_HOSTED");
    std::filesystem::create_directories(map_);
    // Shared state of an earlier program in this test process.
    tkr::Registry::Instance().RegGet("Wachtwoord");
    if (opties_.demo)
        tkr::programma::MaakDemoBijEersteStart();
    tkr::programma::RegistreerSchermen();
    // An answer comes from the queue first, then from beantwoorder_, and last from the button set.
    // The lambda holds `this`, so it must be taken out before the object goes.
    tkr::ui::ZetBoxBeantwoorder([this](const std::string& prompt, int knoppen) {
        boxen_.push_back(prompt);
        if (boxNeemtFocus_)
            if (QWidget* f = QApplication::focusWidget())
                f->clearFocus();
        tkr::ui::BoxAntwoord a;
        // Message boxes and input boxes share this queue, so answers must be queued in the order
        // in which the boxes will come up.
        if (!antwoorden_.empty()) {
            a.knop = antwoorden_.front().first;
            a.tekst = antwoorden_.front().second;
            antwoorden_.pop_front();
            return a;
        }
        if (beantwoorder_)
            return beantwoorder_(prompt, knoppen);
        // The low three bits choose the button set and other flags drop out. An input box passes
        // -1, and -1 & 7 = 7 falls to the default, Cancel. A Yes/No box has no Cancel and gets No.
        switch (knoppen & 7) {
        case tkr::ui::vbOKOnly:
            a.knop = tkr::ui::vbOK;
            break;
        case tkr::ui::vbYesNo:
            a.knop = tkr::ui::vbNo;
            break;
        default:
            a.knop = tkr::ui::vbCancel;
        }
        return a;
    });
    if (opties_.starten)
        Start();
}

Programma::~Programma()
{
    // Ended as the user ends the program, so that every screen still open closes as it
    // does then and leaves no state of its own behind for the next program in this process.
    if (venster_) {
        venster_->close();
        Wacht();
    }
    // Taken out only after the close above, since closing a screen may still bring up a box that
    // needs an answer.
    tkr::ui::ZetBoxBeantwoorder({});
    venster_.reset();
    tkr::module1ext::SluitDatabase();
}

void Programma::Start()
{
    if (venster_)
        return;
    venster_ = std::make_unique<TestVenster>(opties_.startScherm);
    venster_->Start();
    (void)QTest::qWaitForWindowExposed(venster_.get());
    // Qt reports a focus widget only for an active window; without this the key methods would find
    // nothing to type into.
    venster_->activateWindow();
    (void)QTest::qWaitForWindowActive(venster_.get());
    Wacht();
}

// Drops the window without the close() that the destructor makes, and does not make DEMO again.
// The password is cleared by hand because it lives outside the window. Queued answers and Boxen
// carry over, while Meldingen and Beeindigd start anew with the new window.
void Programma::Herstart()
{
    venster_.reset();
    tkr::module1ext::SluitDatabase();
    tkr::HuidigWachtwoord.clear();
    Wacht();
    Start();
}

tkr::MDIForm1& Programma::Venster()
{
    return *venster_;
}

int Programma::Beeindigd() const
{
    return venster_ ? venster_->einde : 0;
}

// An unknown name gives false too, just as a disabled entry does.
bool Programma::KiesMenu(const std::string& naam)
{
    QAction* a = venster_->Menu(naam);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    Wacht();
    return true;
}

void Programma::BeantwoordBox(int knop, const std::string& tekst)
{
    antwoorden_.emplace_back(knop, tekst);
}

// As on a real keyboard, the release of a key goes to whatever holds the focus once
// the press has been handled.
void Programma::Typ(const QString& tekst)
{
    for (QChar c : tekst) {
        // Looked up again for each character, because handling a key may move the focus or close
        // the screen that had it.
        QWidget* w = Focus();
        if (!w)
            return;
        QTest::keyPress(w, c.toLatin1());
        Wacht();
        if (QWidget* na = Focus())
            QTest::keyRelease(na, c.toLatin1());
        Wacht();
    }
}

// With no focus the key is dropped without a test failure, but the events still run.
void Programma::Toets(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* w = Focus())
        QTest::keyPress(w, static_cast<Qt::Key>(qtKey), modifiers);
    Wacht();
    if (QWidget* na = Focus())
        QTest::keyRelease(na, static_cast<Qt::Key>(qtKey), modifiers);
    Wacht();
}

void Programma::TypVooruit(const QString& tekst)
{
    // Events are posted to the window and not to a control, so the control is chosen when each key
    // is delivered. The window itself is chosen once, for the whole text.
    QWidget* focus = Focus();
    QWindow* venster = focus ? focus->window()->windowHandle() : nullptr;
    if (!venster)
        return;
    for (QChar c : tekst) {
        const bool enter = c == '\r';
        const bool esc = c == '\x1b';
        // Qt's letter keys carry the code of the capital: 'a' becomes key 65 with the text "a".
        const int toets = enter ? int(Qt::Key_Return) : esc ? int(Qt::Key_Escape) : int(c.toUpper().unicode());
        const QString teken = enter ? QStringLiteral("\r") : QString(c);
        // The event queue takes ownership of a posted event and deletes it after delivery.
        QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyPress, toets, Qt::NoModifier, teken));
        QCoreApplication::postEvent(venster, new QKeyEvent(QEvent::KeyRelease, toets, Qt::NoModifier, teken));
    }
    Wacht();
}

QWidget* Programma::Focus() const
{
    return QApplication::focusWidget();
}

QWidget* Programma::Scherm(const std::string& naam) const
{
    return tkr::menu::GeladenScherm(naam);
}

// Gives a reference, so a test can also set the mode of the screen.
tkr::lijsten::Bewerking& Programma::Modus(const std::string& naam) const
{
    if (auto* host = dynamic_cast<tkr::GridHost*>(Scherm(naam)))
        return host->Bewerkstaat().Modus;
    ADD_FAILURE() << naam << " is no loaded grid screen";
    static tkr::lijsten::Bewerking geen;
    // Set again on each failed call, since an earlier caller may have written through the
    // reference.
    geen = tkr::lijsten::Bewerking::Geen;
    return geen;
}

// Climbs from the focused control, which may be an edit box inside the grid, to the nearest
// GridHost above it.
tkr::lijsten::Bewerking Programma::Modus() const
{
    for (QWidget* w = Focus(); w; w = w->parentWidget())
        if (auto* host = dynamic_cast<tkr::GridHost*>(w))
            return host->Bewerkstaat().Modus;
    return tkr::lijsten::Bewerking::Geen;
}

QWidget* Programma::WachtOpScherm(const std::string& naam, int ms)
{
    // Counts rounds of at least 1 ms, so slow handlers stretch the total. With `ms` 0 the screen
    // is not looked for at all.
    for (int i = 0; i < ms; ++i) {
        QWidget* s = Scherm(naam);
        if (s && s->isVisible()) {
            // A widget counts as visible before it is painted; this round lets the waiting paint
            // run.
            QApplication::processEvents();
            return s;
        }
        Wacht(1);
    }
    return nullptr;
}

// A missing screen, a missing grid and a cell past the end all read as empty, the same as an empty
// cell.
std::string Programma::Cel(const std::string& scherm, int rij, int kolom, const char* raster) const
{
    QWidget* s = Scherm(scherm);
    auto* grid = s ? s->findChild<tkr::FlexGrid*>(raster) : nullptr;
    if (!grid || rij >= grid->Rows() || kolom >= grid->Cols())
        return {};
    return grid->TextMatrix(rij, kolom);
}

std::string Programma::AfgekaptInKolom(const tkr::FlexGrid& grid, int kolom)
{
    for (int r = 0; r < grid.Rows(); ++r) {
        const std::string tekst = grid.TextMatrix(r, kolom);
        // A text exactly as wide as the column counts as whole.
        if (grid.KolomBreedteVoor(QString::fromStdString(tekst)) > grid.ColWidth(kolom))
            return tekst;
    }
    return {};
}

std::string Programma::Afgekapt(QWidget* besturing)
{
    // A style may set the font only when the control is polished, normally at its first show;
    // measuring earlier could use the wrong font.
    besturing->ensurePolished();
    const QFontMetrics maat = besturing->fontMetrics();
    if (auto* label = qobject_cast<QLabel*>(besturing)) {
        // A framed label without an indent of its own draws half an "x" in from its side.
        const int m = label->margin();
        QRect vak = label->contentsRect().adjusted(m, m, -m, -m);
        // With an 'x' of 8 pixels and a margin of 1 this takes off 8 / 2 - 1 = 3 pixels.
        if (label->indent() < 0 && label->frameWidth() > 0)
            vak.setWidth(vak.width() - (maat.horizontalAdvance(QLatin1Char('x')) / 2 - m));
        // The height is left open so that wrapped text can grow downwards: three lines of 15
        // pixels need 45 and are cut in a box of 40.
        const QRect nodig = maat.boundingRect(QRect(0, 0, vak.width(), QWIDGETSIZE_MAX),
            label->wordWrap() ? int(Qt::TextWordWrap) : 0, label->text());
        const bool heel = nodig.width() <= vak.width() && nodig.height() <= vak.height();
        return heel ? std::string() : label->text().toStdString();
    }
    if (auto* datum = qobject_cast<QAbstractSpinBox*>(besturing)) {
        // The text box beside the buttons keeps two pixels free on each side.
        const auto* vak = datum->findChild<QLineEdit*>();
        const bool heel = vak && maat.horizontalAdvance(datum->text()) <= vak->contentsRect().width() - 4;
        return heel ? std::string() : datum->text().toStdString();
    }
    // Not empty, so a test that expects an empty result fails on a control that cannot be
    // measured.
    return "(no label or date box)";
}

std::string Programma::AfgekaptIn(QLineEdit* vak, const QString& tekst)
{
    // Inside its frame a line box keeps two pixels free on each side.
    const int rand
        = vak->hasFrame() ? vak->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, vak) : 0;
    // With contents 100 wide, no text margins and a frame of 2, the room is 100 - 4 - 4 = 92
    // pixels.
    const int ruimte
        = vak->contentsRect().width() - vak->textMargins().left() - vak->textMargins().right() - 2 * rand - 4;
    return QFontMetrics(vak->font()).horizontalAdvance(tekst) <= ruimte ? std::string() : tekst.toStdString();
}

std::string Programma::Banner() const
{
    return venster_->PanelText(3);
}

const std::vector<std::string>& Programma::Meldingen() const
{
    return venster_->meldingen;
}

QColor Programma::BannerKleur() const
{
    const QImage& beeld = venster_->Panel(3)->Picture();
    if (beeld.isNull())
        return venster_->palette().color(QPalette::Window);
    // Reads the background near the bottom right corner: (97, 18) in a picture of 100 x 20.
    return beeld.pixelColor(beeld.width() - 3, beeld.height() - 2);
}

// With `ms` 0 it handles what is pending without waiting. The limit of 1000 rounds below keeps a
// test from hanging when held keys never run out.
void Programma::Wacht(int ms)
{
    QApplication::processEvents();
    if (ms > 0)
        QTest::qWait(ms);
    QApplication::processEvents();
    // Keys a handler held while it let the events run go on one a turn, as typed.
    for (int ronde = 0; ronde < 1000 && tkr::ui::InvoerWacht(); ++ronde)
        QApplication::processEvents();
    QApplication::processEvents();
}

} // namespace tkrtest

namespace tkrtest {

testing::AssertionResult Programma::Vooraan(const std::string& naam) const
{
    QWidget* scherm = Scherm(naam);
    auto* sub = scherm ? qobject_cast<QMdiSubWindow*>(tkr::module1ext::SchermVenster(scherm)) : nullptr;
    if (!sub || !sub->isVisible())
        return testing::AssertionFailure() << naam << " is not shown";
    QMdiArea* vlak = sub->mdiArea();
    QWidget* focus = Focus();
    // StackingOrder runs from bottom to top, so the last one is in front; the list holds at least
    // `sub`. Active and on top are checked apart because they can differ.
    const QString boven = vlak->subWindowList(QMdiArea::StackingOrder).last()->objectName();
    if (vlak->activeSubWindow() != sub || boven != sub->objectName() || !scherm->isAncestorOf(focus))
        return testing::AssertionFailure()
            << naam << " is not in front: active "
            << (vlak->activeSubWindow() ? vlak->activeSubWindow()->objectName().toStdString() : "none")
            << ", on top " << boven.toStdString() << ", focus on "
            << (focus ? focus->objectName().toStdString() : "nothing");
    return testing::AssertionSuccess();
}

testing::AssertionResult OpBureaublad1600x1000()
{
    const QScreen* scherm = QGuiApplication::primaryScreen();
    // Without a screen the size is -1 x -1, which fails the check below. A larger screen passes.
    const QSize maat = scherm ? scherm->size() : QSize();
    if (maat.width() >= 1600 && maat.height() >= 1000)
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
        << "the screen is " << maat.width() << "x" << maat.height()
        << "; run the test through ctest, or with "
           "QT_QPA_PLATFORM=offscreen:configfile=<checkout>/tests/app/Scherm1600x1000.json";
}

} // namespace tkrtest
