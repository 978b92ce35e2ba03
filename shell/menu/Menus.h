#pragma once
// The menu machinery of the main window: the leave check, the screen reset, the
// dispatch of every menu entry, and the screens and actions that entries open.
#include "common/state/Bewerking.h"
#include "shell/layout/Werkvlak.h"
#include "shell/menu/MenuTabel.h"
#include "schermnamen/Deur.h"
#include "shell/menu/Opening.h"

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QWidget;

namespace tkr::menu {

// Screens and actions that menu entries open. A screen's issue registers its maker;
// until then the entries that open it are disabled. An empty maker or action removes it.
// The maker gets what the screen is opened with and hands it to the screen it makes.
using SchermMaker = std::function<QWidget*(const Opening&)>;
using Actie = std::function<void(const MenuIngang&)>;
void RegistreerScherm(const std::string& naam, SchermMaker maker);
// A screen that is the same whatever it is opened for.
template <typename Maker>
requires std::invocable<Maker&>
void RegistreerScherm(const std::string& naam, Maker maker)
{
    RegistreerScherm(
        naam, SchermMaker([maker = std::move(maker)](const Opening&) mutable { return maker(); }));
}
// A screen opened with a value of its door's type: the maker gets the opening and the value.
template <typename Waarde> using DeurMaker = std::function<QWidget*(const Opening&, const Waarde&)>;

// What a loaded screen does when its door hands it a new value; every door's registration
// states one.
namespace Geladen {
// It takes the value in place and keeps what the user typed (a mail form: the new
// attachment, its receiver, subject and text kept), or asks before a text the value brings
// takes a typed one's place. The screen is a NeemtOpnieuw of the door's type, which the
// registration checks.
struct NeemtWaardeRegel {
    explicit constexpr NeemtWaardeRegel() = default;
};
inline constexpr NeemtWaardeRegel NeemtWaarde {};
// It is unloaded and made anew with the value; when it says it holds typed input not
// stored (HeeftOngeslagenInvoer), the user is asked first, and Nee leaves it as it was,
// in front.
struct NieuwNaVraagRegel {
    explicit constexpr NieuwNaVraagRegel() = default;
};
inline constexpr NieuwNaVraagRegel NieuwNaVraag {};
} // namespace Geladen

namespace detail {
template <typename Waarde> struct DeurIngang {
    DeurMaker<Waarde> maak;
    bool neemtWaarde = false; // Geladen::NeemtWaarde
};
template <typename Waarde> std::map<std::string, DeurIngang<Waarde>>& deurIngangen()
{
    static std::map<std::string, DeurIngang<Waarde>> m;
    return m;
}
// The screen a door's maker makes.
template <typename Maker, typename Waarde>
using DeurScherm = std::remove_pointer_t<std::invoke_result_t<Maker&, const Opening&, const Waarde&>>;
template <typename Maker, typename Waarde>
concept DeurMakerVan = std::invocable<Maker&, const Opening&, const Waarde&>
    && std::convertible_to<std::invoke_result_t<Maker&, const Opening&, const Waarde&>, QWidget*>;
template <typename Maker, typename Waarde>
concept NeemtWaardeMaker
    = DeurMakerVan<Maker, Waarde> && std::derived_from<DeurScherm<Maker, Waarde>, NeemtOpnieuw<Waarde>>;
// What a loaded screen of that name does when it is opened by its name alone (a menu
// entry): a NeemtWaarde screen takes its door's empty value; empty for any other, which is
// shown as it is.
using NaamHeropener = std::function<void(QWidget*, const Opening&)>;
void ZetNaamHeropener(const std::string& naam, NaamHeropener heropen);
template <typename Waarde> void zetDeur(const char* naam, DeurMaker<Waarde> maak, bool neemtWaarde)
{
    detail::deurIngangen<Waarde>()[naam] = { std::move(maak), neemtWaarde };
}
} // namespace detail
// The loaded screen as a NeemtOpnieuw of some value; null when it is none.
detail::NeemtOpnieuwBasis* NeemtOpnieuwVan(QWidget* scherm);

// Registers the screen behind its door, with what a loaded one does when the door hands it
// a new value. Opened by its name alone (a menu entry), it is made with an empty value; a
// loaded one that takes values in place is handed the empty value, any other is shown as
// it is.
template <typename Waarde, detail::NeemtWaardeMaker<Waarde> Maker>
requires std::is_default_constructible_v<Waarde>
void RegistreerScherm(schermnaam::Deur<Waarde> deur, Geladen::NeemtWaardeRegel, Maker maker)
{
    const DeurMaker<Waarde> maak = std::move(maker);
    detail::zetDeur<Waarde>(deur.naam, maak, true);
    RegistreerScherm(deur.naam, SchermMaker([maak](const Opening& o) { return maak(o, Waarde {}); }));
    detail::ZetNaamHeropener(deur.naam, [](QWidget* geladen, const Opening& o) {
        if (auto* neemt = dynamic_cast<NeemtOpnieuw<Waarde>*>(NeemtOpnieuwVan(geladen)))
            neemt->NeemOpnieuw(o, Waarde {});
    });
}
template <typename Waarde, detail::DeurMakerVan<Waarde> Maker>
requires std::is_default_constructible_v<Waarde>
void RegistreerScherm(schermnaam::Deur<Waarde> deur, Geladen::NieuwNaVraagRegel, Maker maker)
{
    const DeurMaker<Waarde> maak = std::move(maker);
    detail::zetDeur<Waarde>(deur.naam, maak, false);
    RegistreerScherm(deur.naam, SchermMaker([maak](const Opening& o) { return maak(o, Waarde {}); }));
}
// A second door into a screen registered already, with a value of another type, and its
// own rule: only the door is added, so the screen opened by its name alone stays as the
// first registration made it.
template <typename Waarde, detail::NeemtWaardeMaker<Waarde> Maker>
void RegistreerOokDeur(schermnaam::Deur<Waarde> deur, Geladen::NeemtWaardeRegel, Maker maker)
{
    detail::zetDeur<Waarde>(deur.naam, DeurMaker<Waarde>(std::move(maker)), true);
}
template <typename Waarde, detail::DeurMakerVan<Waarde> Maker>
void RegistreerOokDeur(schermnaam::Deur<Waarde> deur, Geladen::NieuwNaVraagRegel, Maker maker)
{
    detail::zetDeur<Waarde>(deur.naam, DeurMaker<Waarde>(std::move(maker)), false);
}
// Removes the screen registered behind its door, with the door.
template <typename Waarde> void VerwijderScherm(schermnaam::Deur<Waarde> deur)
{
    detail::deurIngangen<Waarde>().erase(deur.naam);
    RegistreerScherm(deur.naam, SchermMaker {});
}
// Removes a second door only.
template <typename Waarde> void VerwijderOokDeur(schermnaam::Deur<Waarde> deur)
{
    detail::deurIngangen<Waarde>().erase(deur.naam);
}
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
// Shows the screen (made when not loaded; unloaded first and made afresh when asked). A
// screen made now gets `opening`; one already loaded keeps what it was opened with, and
// takes its door's empty value with the opening when it takes values in place
// (Geladen::NeemtWaarde).
QWidget* ToonScherm(const std::string& naam, const Opening& opening, bool eerstOntladen = false);
// The same for a screen opened for no command.
QWidget* ToonScherm(const std::string& naam, bool eerstOntladen = false);
// Shows the screen for a command of the caller's, as a menu entry hands its own.
QWidget* ToonSchermVoor(const std::string& naam, std::string_view opdracht, bool eerstOntladen = false);
// The same, handing the screen `terug` as the command it returns its opener to when it
// closes: an overview that opens a line keeps its own command so.
QWidget* ToonSchermMetTerug(const std::string& naam, std::string_view opdracht, std::string_view terug);
// Shows the screen made anew by `maak` for `opening`. A loaded one is unloaded first, so
// what it is opened with now is what it shows; when it holds typed input not stored, the
// user is asked first, and Nee leaves it as it was, in front. A loaded screen that refuses
// to close stays as it is, in front, with its own reason in the banner (a busy one: that it
// is busy).
QWidget* ToonNieuwScherm(const std::string& naam, const Opening& opening, const SchermMaker& maak);
// Shows the loaded screen `scherm` again for `opening`, once `neem` has handed it what it
// goes on with.
QWidget* ToonGeladenScherm(
    const std::string& naam, QWidget* scherm, const Opening& opening, const std::function<void()>& neem);
// Shows the screen behind the door with `waarde`, whether it was loaded or not, as its
// registration says: a loaded screen that takes values in place takes this one (with the
// opening) and is shown; any other is made anew with it (ToonNieuwScherm). Null when no
// screen is registered behind the door.
template <typename Waarde>
QWidget* ToonScherm(
    schermnaam::Deur<Waarde> deur, const Opening& opening, const std::type_identity_t<Waarde>& waarde)
{
    const auto& m = detail::deurIngangen<Waarde>();
    const auto it = m.find(deur.naam);
    if (it == m.end())
        return nullptr;
    QWidget* getoond = nullptr;
    if (QWidget* geladen = GeladenScherm(deur.naam); geladen && it->second.neemtWaarde) {
        if (auto* neemt = dynamic_cast<NeemtOpnieuw<Waarde>*>(NeemtOpnieuwVan(geladen)))
            getoond = ToonGeladenScherm(
                deur.naam, geladen, opening, [&] { neemt->NeemOpnieuw(opening, waarde); });
    }
    if (!getoond)
        getoond = ToonNieuwScherm(deur.naam, opening,
            [maker = it->second.maak, &waarde](const Opening& o) { return maker(o, waarde); });
    // Shown and placed, the screen starts on the value.
    if (detail::NeemtOpnieuwBasis* neemt = getoond ? NeemtOpnieuwVan(getoond) : nullptr)
        neemt->Getoond();
    return getoond;
}
// Whether a screen is registered behind the door (by its name and the type of its value).
template <typename Waarde> bool DeurBestaat(schermnaam::Deur<Waarde> deur)
{
    return detail::deurIngangen<Waarde>().contains(deur.naam);
}
// A count that goes up each time a screen is shown.
unsigned SchermenGetoond();
// For a screen that closes: once its sub-window is gone, the opener's control (the one its
// opening named, or that had the focus when it was made) is in front again with the focus,
// not the home screen, which would cover it. When a screen was shown meanwhile (the opener
// closed this one to open it anew, or a menu entry opened its own), that one stays in front.
void GeefFocusTerugNaSluiten(QWidget* opener);
// The command the loaded screen was opened with; empty for none (or no screen).
std::string OpdrachtVan(const QWidget* scherm);
// Whether a menu entry with a command ran since the start or the last screen reset: until
// one does, the home screen is idle (it asks for the program password on its activation).
bool IngangGelopen();
// Tries to close and remove the screen; true only when it is gone (or was not loaded).
// Whoever closes it, a screen that holds typed input not stored or sent (a
// HeeftOngeslagenInvoer) comes to the front and the user is asked first ("...Wilt u het
// scherm toch sluiten?"), unless an answer earlier in the same action let it go. False when
// it stays: Nee, or it refused its close (busy, or what it holds would not stand, as the
// settings editor's period that is no date); then it stands in front as it was, with its
// reason in the banner, and the caller's action goes no further.
[[nodiscard]] bool ProbeerSchermTeSluiten(QWidget* scherm);
// The same for the loaded screen of that name (the relation card that stores or deletes its
// relation closes its information text, the preview that closes its mail form).
[[nodiscard]] bool ProbeerSchermTeSluiten(const std::string& naam);

// The answers the user gave in one action (the screen reset, the end of the program)
// that let typed input go: while it lives, those screens close without being asked again;
// when it ends, nothing stays marked, so a later close asks anew.
class InvoerAntwoorden {
public:
    InvoerAntwoorden();
    InvoerAntwoorden(const InvoerAntwoorden&) = delete;
    InvoerAntwoorden& operator=(const InvoerAntwoorden&) = delete;
    ~InvoerAntwoorden();
    void LaatGaan(QWidget* scherm);

private:
    struct Gelaten;
    std::unique_ptr<Gelaten> gelaten_;
};
// Asks each of `schermen`, before anything closes, whether it may go: one that would refuse
// its close (a SluitWeigering, the newest first) stops at once, before any question; then
// each that holds typed input asks the user, and the first Nee stops. On a stop that screen
// stands in front (the other screens in view before the home screen that something brought
// forward, in their order), the keys go back where the user was (in it, or in a screen it
// opened that he worked in), the answer is false and nothing has closed.
[[nodiscard]] bool MogenSchermenSluiten(const std::vector<QWidget*>& schermen, InvoerAntwoorden& antwoorden);
// The same for every loaded screen.
[[nodiscard]] bool MogenSchermenSluiten(InvoerAntwoorden& antwoorden);

// A screen that cannot close now (a mail form while its mail is sent) comes to the front,
// once the key or menu that asked has given the focus back, with `melding` in the red
// banner; the banner goes when the screen is done, unless another has taken its place.
void ToonBezigScherm(QWidget* scherm, const std::string& melding);
// The first loaded screen that cannot close now; null when every one can.
QWidget* BezigScherm();
// A screen that cannot close now holds a menu entry or a door that would close the screens
// (a home screen's button or key): it comes to the front, once the menu or the key that
// chose has given the focus back, with the banner that says so, and nothing closes or
// opens. True when one does.
[[nodiscard]] bool WeigerBijBezigScherm();
// Whether the loaded screen of that name cannot close now (a SluitVraag that says so: the
// mail form while its mail is sent); false when none is loaded. A screen asks so about one
// it opened instead of reaching into it.
bool IsBezig(const std::string& naam);
// Whether the loaded screen of that name holds what the user typed and did not store, so that
// it asks before it makes way; false when none is loaded.
bool HoudtGetypteInvoer(const std::string& naam);
// That screen, when there is one, shown in front of the others (also when a refused unload
// hid it): whatever came forward over it (the home screen after the screen reset, a click on
// it, or a screen that closed and gave it the focus back) stands behind it again.
void ZetBezigSchermVoor();

// The leave check before a menu action; true when the action may go on.
bool MagSchermVerlaten();
// Runs the menu entry or entry point of that name; false when it is unknown or refused.
bool KiesMenu(const std::string& naam);
// The side menu's button index (3 to 17) as a relation entry point.
bool KiesRelatieIngang(int knop);

// Connects every action under `wortel` named after an entry to that entry, and
// enables the entries whose screen or action exists. No entry has run yet.
void KoppelMenus(QWidget* wortel);
// Enables or disables the connected actions by whether their target exists.
void WerkMenuStatusBij();

// Visibility of the maintenance entries, set by the home screen's first activation.
void MaakConversieDBFnaarMDBZichtbaar();
void MaakResolveIPnaarHostNameZichtbaar();

} // namespace tkr::menu

namespace tkr::module1ext {

// Closes every working screen beside the home screens, also one hidden by a screen it
// opened, clears the menu context and shows "Even geduld alstublieft..." for 0.15 seconds.
// A screen that is busy stays. Before anything closes, each screen is asked whether it may
// go (MogenSchermenSluiten). True only when every screen it was to close is gone: on a Nee,
// or a screen that refuses its close, the answer is false, that screen stands in front with
// its reason and the caller goes no further.
[[nodiscard]] bool SluitOpenSchermen();

} // namespace tkr::module1ext
