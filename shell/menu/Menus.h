#pragma once
// The menu machinery of the main window: the leave check, the screen reset, the
// dispatch of every menu entry, and the screens and actions that entries open.
#include "common/state/Bewerking.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/MenuTabel.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace tkr::menu {

// Screens and actions that menu entries open. A screen's issue registers its maker;
// until then the entries that open it are disabled. An empty maker or action removes it.
using SchermMaker = std::function<QWidget*()>;
using Actie = std::function<void(const MenuIngang&)>;
void RegistreerScherm(const std::string& naam, SchermMaker maker);
void RegistreerActie(const std::string& naam, Actie actie);
bool SchermBestaat(const std::string& naam);
// The names of the registered screens.
std::vector<std::string> GeregistreerdeSchermen();
bool ActieBestaat(const std::string& naam);
// True when the entry can act: designed visible and enabled, and what it opens exists.
bool IngangWerkt(const MenuIngang& ingang);
// The entry can run: its screen or action is there, whether or not the menu shows it
// (the home screen's keys run hidden entries too).
bool IngangKanLopen(const MenuIngang& ingang);

// Screens inside the main window, by their object name.
QWidget* GeladenScherm(const std::string& naam);
// A home screen: it fills the main window's work area, without a frame of its own, and
// stays when the other screens close.
bool IsHoofdscherm(const std::string& naam);
// Shows the screen (made when not loaded; unloaded first and made afresh when asked).
QWidget* ToonScherm(const std::string& naam, bool eerstOntladen = false);
// The same, handing the screen what its opener chose (`geef`) before it is shown, so
// that its load finds it.
QWidget* ToonScherm(const std::string& naam, bool eerstOntladen, const std::function<void(QWidget*)>& geef);
// The same for a screen that opens in the mode its opener asks (lijsten::OpentInModus).
QWidget* ToonScherm(const std::string& naam, lijsten::Bewerking modus, bool eerstOntladen = false);
// Shows the screen for a command of the caller's, as a menu entry hands its own: a screen
// made now takes `opdracht` as its own, and what its opener chose (`geef`) before it is shown.
QWidget* ToonSchermVoor(const std::string& naam, std::string_view opdracht, bool eerstOntladen = false,
    const std::function<void(QWidget*)>& geef = {});
// The same, handing the screen `terug` as the command it returns its opener to when it
// closes (OpeningsTerugOpdracht): an overview that opens a line keeps its own command so.
QWidget* ToonSchermMetTerug(const std::string& naam, std::string_view opdracht, std::string_view terug,
    const std::function<void(QWidget*)>& geef = {});
// Closes and removes the screen; false when it refused to close (it stays, hidden).
bool OntlaadScherm(QWidget* scherm);

// The command that the screen being made now is opened with: the menu entry's code, or
// the one its opener handed to ToonSchermVoor. A screen reads it once, when it is made,
// and keeps it; nothing else reads it.
const std::string& OpeningsOpdracht();
// The command the screen being made returns its opener to when it closes (an entry with
// MenuIngang::ook.vorigeMenuknop, or an opener that hands its own on).
const std::string& OpeningsTerugOpdracht();
// The command in hand ends with the screen that had it: a screen made after this without
// a command of its own opens with none, and no menu action counts as running. With
// `alleenAls`, only when the command in hand is one of them.
void LaatOpdrachtLos(std::initializer_list<std::string_view> alleenAls = {});
// Whether a menu entry's command is in hand (none at the start, after the screen reset
// and after LaatOpdrachtLos); with `reeks`, one of that series. The home screen asks for
// the program password only while none is.
bool OpdrachtInHanden(std::string_view reeks = {});
// Back to no command in hand and none to return to, as when the program starts.
void HerstelOpdrachten();
// An action that is no screen runs for `opdracht` (the home screen's account check for the
// bookings): it is current afterwards, as an entry's code is.
void ZetOpdracht(std::string_view opdracht);
// While it lives, a screen being made is opened with `opdracht` (and returns to `terug`);
// afterwards the commands are what they were. For an opener that makes a screen itself.
class OpentVoor {
public:
    explicit OpentVoor(std::string_view opdracht, std::string_view terug = {});
    ~OpentVoor();
    OpentVoor(const OpentVoor&) = delete;
    OpentVoor& operator=(const OpentVoor&) = delete;

private:
    std::string opdracht_, terug_;
};

// The leave check before a menu action; true when the action may go on.
bool MagSchermVerlaten();
// Runs the menu entry or entry point of that name; false when it is unknown or refused.
bool KiesMenu(const std::string& naam);
// The entry whose steps run now; nullptr outside them. A screen that an entry opens takes
// the values the entry hands on (MenuIngang::ook) from it when it is made.
const MenuIngang* LopendeIngang();
// The side menu's button index (3 to 17) as a relation entry point.
bool KiesRelatieIngang(int knop);

// Connects every action under `wortel` named after an entry to that entry, and
// enables the entries whose screen or action exists.
void KoppelMenus(QWidget* wortel);
// Enables or disables the connected actions by whether their target exists.
void WerkMenuStatusBij();

// Visibility of the maintenance entries, set by the home screen's first activation.
void MaakConversieDBFnaarMDBZichtbaar();
void MaakResolveIPnaarHostNameZichtbaar();

} // namespace tkr::menu

namespace tkr::module1ext {

// Closes every visible working screen beside the home screens, clears the menu context
// and shows "Even geduld alstublieft..." for 0.15 seconds.
void SluitOpenSchermen();

} // namespace tkr::module1ext
