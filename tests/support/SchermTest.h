#pragma once
// The screen-test fixture: the real program in a temporary program folder, offscreen.
// It makes the administration DEMO with the program's own creation code, registers the
// program's screens, starts the real main window and lets a test work it as a user
// would: run a menu entry, answer message boxes, type keys, read cells and the banner.
#include "common/state/Bewerking.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <QColor>
#include <QString>
#include <gtest/gtest.h>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QString;
class QWidget;

namespace tkr {
class FlexGrid;
class MDIForm1;
} // namespace tkr

namespace tkrtest {

class Programma {
public:
    struct Opties {
        const char* startScherm = "frmBoekhouding";
        bool demo = true; // a first start makes DEMO
        bool starten = true; // start the main window at once
    };
    // ZEPT2010 on a new service database: its home screen at start, no DEMO.
    static Opties Zept();
    Programma();
    explicit Programma(Opties opties);
    ~Programma();
    Programma(const Programma&) = delete;
    Programma& operator=(const Programma&) = delete;

    // Starts the main window (when the options did not) and waits until it is shown.
    void Start();
    // Ends the main window and starts the program again on the same folders, as the
    // next start of the program would.
    void Herstart();
    tkr::MDIForm1& Venster();
    const std::filesystem::path& ProgrammaMap() const { return map_; }
    std::filesystem::path AdministratieMap() const { return map_ / "Database"; }
    // Times the program ended itself ("Afsluiten").
    int Beeindigd() const;

    // Runs the menu entry as a click on it would; false when its action is disabled.
    bool KiesMenu(const std::string& naam);
    // The next message box gets this button (ui::vbYes, ...); input boxes get the text.
    // Without a queued answer a box is closed as with Esc.
    void BeantwoordBox(int knop, const std::string& tekst = {});
    // From now on the boxes without a queued answer get what `beantwoorder` answers (given
    // the prompt and the buttons, -1 for an input box); an empty one closes them as with Esc.
    void BeantwoordBoxenMet(tkr::ui::BoxBeantwoorder beantwoorder)
    {
        beantwoorder_ = std::move(beantwoorder);
    }
    // The boxes answered from now on leave no control with the focus, as a modal box that
    // took it leaves the program until the window system hands the window back.
    void BoxNeemtFocus() { boxNeemtFocus_ = true; }
    // The prompts of the message boxes shown so far.
    const std::vector<std::string>& Boxen() const { return boxen_; }

    // Keys into the control that has the focus: text as typed, or one key.
    void Typ(const QString& tekst);
    void Toets(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Keys typed faster than the program takes them ('\r' is Enter, '\x1b' Esc): the press and the
    // release of every key wait in the window's queue at once, and each reaches the
    // control that has the focus when its turn comes, as the window system hands them on.
    void TypVooruit(const QString& tekst);
    QWidget* Focus() const;
    // The loaded screen of that name, or nullptr.
    QWidget* Scherm(const std::string& naam) const;
    // The edit mode of a loaded grid screen; without a name, of the grid screen that
    // holds the focus (none when the focus is in no grid screen).
    tkr::lijsten::Bewerking& Modus(const std::string& scherm) const;
    tkr::lijsten::Bewerking Modus() const;
    // Lets the events run until the named screen is shown and painted, for at most about
    // `ms` milliseconds; the screen, or nullptr when it did not come.
    QWidget* WachtOpScherm(const std::string& naam, int ms);
    // A mouse click, with that button, on a cell of the grid where the cell is shown.
    static void KlikCel(tkr::FlexGrid& grid, int rij, int kolom, Qt::MouseButton knop = Qt::LeftButton);
    // A cell of the named grid of a screen.
    std::string Cel(const std::string& scherm, int rij, int kolom, const char* raster = "MSHFlexGrid1") const;
    // The first text of a grid's column, its header included, that the column shows cut
    // at the grid's font; empty when each text shows whole.
    static std::string AfgekaptInKolom(const tkr::FlexGrid& grid, int kolom);
    // The text of a label or date box that it shows cut at its font (a label that wraps
    // its words on as many lines as its box holds); empty when it reads whole.
    static std::string Afgekapt(QWidget* besturing);
    // `tekst` when a line box (a drop-down's edit box too) shows it cut; empty when it fits.
    static std::string AfgekaptIn(QLineEdit* vak, const QString& tekst);
    // The banner (status panel 3): its text and its background colour as shown.
    std::string Banner() const;
    QColor BannerKleur() const;
    // Every text the banner was given since the main window started, in order: also one
    // that a later text covered before a test could read the banner.
    const std::vector<std::string>& Meldingen() const;
    // Lets the events run for a moment.
    static void Wacht(int ms = 0);
    // Whether the user is on the named screen: its sub-window active and on top, the focus
    // in it; the failure says what is in front instead.
    testing::AssertionResult Vooraan(const std::string& naam) const;

private:
    struct TestVenster;
    TempDir home_;
    TempDir config_;
    std::filesystem::path map_;
    Opties opties_;
    std::unique_ptr<TestVenster> venster_;
    std::deque<std::pair<int, std::string>> antwoorden_;
    tkr::ui::BoxBeantwoorder beantwoorder_;
    bool boxNeemtFocus_ = false;
    std::vector<std::string> boxen_;
};

// Whether the screen is the desktop of 1600 x 1000 pixels that the service screens and the
// service bar are laid out for: ctest gives the program tests one
// (QT_QPA_PLATFORM=offscreen:configfile=tests/app/Scherm1600x1000.json); the toolkit's own
// offscreen screen is 800 x 600, where those screens stick out of the work area and the bar
// hides its last menus. The failure says how to run the test.
testing::AssertionResult OpBureaublad1600x1000();

} // namespace tkrtest
