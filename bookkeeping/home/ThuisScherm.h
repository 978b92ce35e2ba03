#pragma once
// What the bookkeeping home screen does, without its widgets: the load, the start-up
// checks of its first activation (folder, database, settings row, layout version,
// booking year), the database check before every menu action, the key table that opens
// the program's screens, the switch between two administrations, and the close.
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "shell/menu/OpenDagboek.h"

#include <array>
#include <optional>
#include <string>

namespace tkr::boekhouding {

// What the home screen needs of the program around it.
class ThuisOmgeving {
public:
    virtual ~ThuisOmgeving() = default;
    // Runs a menu entry with its leave check; false when it did not run.
    virtual bool KiesMenu(const std::string& naam) = 0;
    // True when the entry can act (its screen or action exists).
    virtual bool MenuWerkt(const std::string& naam) = 0;
    // Shows the entries of a menu group as a pop-up at x (twips) on the home screen.
    virtual void ToonPopup(const std::string& groep, int xTwips) = 0;
    // Shows a screen directly, without a menu entry's leave check.
    virtual void ToonScherm(const std::string& naam) = 0;
    // The same for a command of the home screen's own (F3's search of the booking lines).
    virtual void ToonSchermVoor(const std::string& naam, const std::string& opdracht) = 0;
    // True once a menu entry with a command ran since the start or the screen reset: the
    // home screen is not idle.
    virtual bool IngangGelopen() = 0;
    // Brings the open administration to the current layout, with the program's input off.
    virtual void PasDatabaseAan() = 0;
    // Hides or shows a menu entry.
    virtual void ZetMenuZichtbaar(const std::string& naam, bool zichtbaar) = 0;
    // Decides the visibility of the two maintenance entries of the settings menu.
    virtual void MaakOnderhoudZichtbaar() = 0;
    // Rows 2 to 6 of the home grid.
    virtual void VulRaster(const std::array<std::string, 5>& regels) = 0;
    // The journal an open screen books on, with its difference; nothing when none does.
    virtual std::optional<menu::OpenDagboek> OpenDagboek() const = 0;
    // Closes the working screens before the home screen opens another administration, as a
    // choice of administration does; false when one stays (a Nee, a refusal).
    virtual bool SluitWerkSchermen() = 0;
};

// The layout version of `versie` is older than the program's; a text that is no number
// counts as old.
bool IsOudeVersie(const std::string& versie);

// The account check of the home screen (F5, and after the booking year was set): the
// journals compared with the ledger over the booking year. What differs goes to the check
// grid, which opens for the bookings unless the banner asks for a take-over source and is
// handed the differences; with a key code other than 0 a balance is confirmed in the banner. The
// check's result (`verschil`: a difference was found).
Rekeningcontrole ControleerRekeningen(int toetsCode);

class ThuisScherm {
public:
    explicit ThuisScherm(ThuisOmgeving& omgeving)
        : omgeving_(omgeving)
    {
    }

    // The load: the program version, the password mirror, the locale, the database
    // with its control accounts and booking year, the start banner.
    void Laad();
    // Every activation: the start-up checks once per load or login, then the password
    // screen while a password is pending and the settings editor while the booking year
    // is invalid.
    void Activeer();
    // After a login: the checks again.
    void StartFormActivate();
    // The next activation runs the start-up checks again (another administration is
    // open, or a user logged in).
    void ControleerOpnieuw() { startControlesTeDoen_ = true; }
    // A notice shown in red once the next activation's checks are done; one that the checks
    // replace with their own refusal is dropped.
    void MeldNaControle(std::string tekst) { naControle_ = std::move(tekst); }
    bool StartControlesTeDoen() const { return startControlesTeDoen_; }
    bool Geladen() const { return geladen_; }
    // The database check before every menu action.
    bool IsdeDatabaseGoed();
    // A key (Windows virtual-key code) on the home screen or handed on by the preview, with
    // its Shift state (1 Shift, 2 Ctrl, 4 Alt). With Ctrl or Alt held it runs no home key: it
    // only counts as the key a notice asks for.
    void Toets(int toetsCode, int shift = 0);
    // The account check (ControleerRekeningen) as the home screen runs it, for the
    // bookings: their command is the home screen's own afterwards.
    Rekeningcontrole ControleerVoorBoekingen(int toetsCode);
    // The command of the home screen's own last action (F3's search, F5's account
    // check); empty while it ran none.
    const std::string& Opdracht() const { return opdracht_; }
    // F10: the administration used before this one, with the checks of the start.
    void WisselNaarF10Administratie();
    // Closing the program: false (red banner) while the journal balance is not 0.00 or
    // the administrations folder is no database folder.
    bool MagSluiten();
    // The same refusal asked beforehand (true, with the red banner), doing nothing else.
    bool WeigertSluiten();

protected:
    // Before the load no key acts.
    bool geladen_ = false;

private:
    bool startControles();
    bool startControles(bool hersteld);
    ThuisOmgeving& omgeving_;
    bool startControlesTeDoen_ = true;
    // The banner of a repair the start checks ran, shown once they are done.
    std::string naHerstel_;
    std::string naControle_;
    std::string opdracht_;
};

} // namespace tkr::boekhouding
