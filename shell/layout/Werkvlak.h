#pragma once
// What the shell's screens and routines need of the main window beyond its banner and
// product switch (MainWindowPort): the window and its screen area, and the hooks of
// screens that later subsystems provide. The main window fills this in when it is made;
// a hook left empty takes the behaviour described beside it.
#include <functional>
#include <string>

class QMainWindow;
class QMdiArea;
class QWidget;

namespace tkr::shell {

struct Omgeving {
    QMainWindow* venster = nullptr;
    QMdiArea* werkvlak = nullptr;
    // The home screen's check that the administration is usable (default: usable).
    std::function<bool()> databaseIsGoed;
    // Creates an administration database file (the chooser's maker); default: none.
    std::function<bool(const std::string&)> maakDatabase;
    // The home screen's first-activation checks after a login (default: none).
    std::function<void()> startFormActivate;
    // The home screen runs its first-activation checks again at its next activation
    // (default: none).
    std::function<void()> controleerOpnieuw;
    // A notice in red that the home screen shows once those checks are done, as their own
    // banners would cover it (default: none, the notice stays as it was shown).
    std::function<void(const std::string&)> meldNaControle;
    // The service home screen holds a customer (default: none).
    std::function<bool()> klantGekozen;
    // The group "Boekhouding" is enabled (default: yes; the service home screen disables it).
    std::function<bool()> boekhoudingMenuAan;
    // A message box with an OK button: text, title (default: none shown).
    std::function<void(const std::string&, const std::string&)> melding;
    // The help topic of a help book: book, topic (default: the page in the help folder).
    std::function<void(const std::string&, const std::string&)> toonHelp;
    // The home screen recomputes the ledger totals of the booking year; false when it
    // could not (default: none, so nothing that needs them can run).
    std::function<bool()> boekjaarTotalen;
};

Omgeving& HuidigeOmgeving();

// The product switch of the main window.
std::string Schakelaar();
// The banner of the main window: text, background, text colour (no beep).
void Mededeling(const std::string& tekst, long achter, long voor);
void VerwijderMededeling();
// A message box with an OK button (the hook when set, else a Qt message box).
void Melding(const std::string& tekst, const std::string& titel);
// The topic page of a help book ("VUDAZOZ.chm", "Page.htm"); a topic the book does not
// hold shows the book's first page.
void ToonHelp(const std::string& bestand, const std::string& onderwerp);
// The help topic of a screen (and key) as the table of help topics names it, in its book
// (the running product's where the table names none); false when it names no page.
// A screen that the table names without a topic counts as answered: F1 there shows
// nothing, also not through the main window.
bool ToonSchermHelp(const std::string& scherm, const std::string& sleutel = {});
// The same for the screen by its name (its object name).
bool ToonSchermHelp(const QWidget* scherm, const std::string& sleutel = {});
// How often ToonHelp ran; the main window compares it around an F1 press.
unsigned HelpAanroepen();
// The key under which the main window looks up the screen's topic when F1 showed no
// page of the screen's own (the command code or mode it was opened in).
void ZetHelpSleutel(QWidget* scherm, const std::string& sleutel);
std::string HelpSleutel(const QWidget* scherm);
// The home screen of the running product, or nullptr.
QWidget* Hoofdscherm();

} // namespace tkr::shell
