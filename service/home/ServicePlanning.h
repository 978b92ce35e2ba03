#pragma once
// What the service home screen does, without its widgets: the keys of the screen, the
// paging through the customer's machines with the buttons they enable, clearing the
// screen, showing the last chosen customer again, and the three actions of the main
// window that work on the shown customer (print the customer card, open a report of the
// history, copy the name and address).
#include "common/state/Bewerking.h"
#include "schermnamen/Deur.h"
#include "service/home/ServiceThuisOmgeving.h"

#include <array>
#include <string>

namespace tkr::service {

// What the logic asks of the screen and the program beyond its controls.
class ServicePlanningOmgeving : public ServiceThuisOmgeving {
public:
    // Pops up a menu group of the main window at x (twips) of the screen.
    virtual void ToonPopup(const std::string& groep, int xTwips) = 0;
    // Runs a menu entry as a click on it; false when it cannot run.
    virtual bool KiesMenu(const std::string& naam) = 0;
    // The action buttons' own work (call, mail, report, service entry, agenda entry),
    // after their common start.
    virtual void VoerActieUit(int index) = 0;
    // Shows a screen when the program has it; a card in the mode asked.
    virtual void ToonScherm(const std::string& naam) = 0;
    virtual void ToonKaart(schermnaam::Deur<lijsten::Bewerking> kaart, lijsten::Bewerking modus) = 0;
    // Closes the other working screens; false when one holding typed input stays at the
    // user's word, and then the action goes no further.
    virtual bool SluitOpenSchermen() = 0;
    // A Yes/No question titled with the database name; true for Yes.
    virtual bool VraagJaNee(const std::string& vraag, const std::string& titel) = 0;
    // Ends the program.
    virtual void SluitProgramma() = 0;
    // Column 1 of the machine grid emptied (the screen cleared).
    virtual void MaakMachineRasterLeeg() = 0;
    // The customer shown leaves the screen, for `klant` (empty: for none): a call on the
    // line that was not made to `klant` is hung up first.
    virtual void BeeindigGesprek(const std::string& klant) = 0;
    // The text of the remarks box Text1(0).
    virtual std::string OpmerkingTekst() const = 0;
    // Prints the home screen as a customer card: both grids side by side, landscape.
    virtual void PrintKlantenkaart() = 0;
    // Opens a file with the desktop's program; false when it could not.
    virtual bool OpenBestand(const std::string& pad) = 0;
    virtual void ZetKlembord(const std::string& tekst) = 0;
    // The settings value BedrijfsNrZEPT.
    virtual std::string LaatsteKlant() = 0;
    // The program folder.
    virtual std::string ProgrammaMap() const = 0;
};

class ServicePlanning {
public:
    explicit ServicePlanning(ServicePlanningOmgeving& o);

    // A customer is shown: the name cell holds text.
    bool KlantGetoond() const;
    // The key handler of the screen (vk codes); true when a key acted.
    bool Form_KeyDown(int toets, bool databaseOpen);
    // The machine buttons: 0 next, 1 previous, 2 enter, 3 change, 4 delete (on the shown
    // customer and machine). Paging does nothing while no customer is shown.
    void Command1_Click(int index);
    void ControleCommandButton1(int index);
    // The action buttons' common start: the shown customer becomes the current one.
    void Command2_Click(int index);
    void MaakSchermLeeg();
    // The machine line's heading "PlanWeek Klant" (and key P): the plan-week entry for a
    // customer with machines; false when there is none.
    bool PlanWeekKolomKlik();
    // Key Z: the customer last chosen in a list, with its first machine.
    void HerstelLaatsteKlant();
    // The current machine or its plan weeks changed (the notice): the rows of the machine
    // grid read from the file, the machine line brought up to date.
    std::array<std::string, kMachineRijen> MachineGewijzigd();
    // The current customer's plan weeks were stored or moved on (the notice): the machine line
    // shows them, for a customer with machines.
    void ToonKlantPlanWeken();
    // Another screen added or removed a machine of the shown customer (the notice): the
    // machine count, the paging buttons, the machine and its history follow the session's
    // current machine; after a removal the warranty notice goes, a new machine shows no
    // history. Nothing when the count on the screen is still the customer's.
    void VolgMachineAantal();
    // A visit of the shown machine was stored, changed or deleted (the notice): the history
    // list is read anew from the file, and the line that was chosen stays chosen while it is
    // still there.
    void BezoekOpgeslagen();
    // A list picked a row (what the list handed back): the warranty notice goes.
    void KeuzeInLijst();
    // A customer picked in a list (the notice), read into the session: it shows in the
    // customer grid with the action buttons; its first machine becomes the session's
    // current one and shows, with its history and the paging buttons.
    void ToonGekozenKlant();
    // The current customer was stored on its card (the notice). The customer shown: the
    // customer grid shows it anew; the red remarks flag stays until the customer is shown
    // again, also when the remarks went. Another one (a new customer, the one-off one):
    // it comes on the screen as a picked one does.
    void ToonOpgeslagenKlant();
    // The customer the screen shows becomes the session's current one again, with the
    // machine saved when it was picked (a click on the screen, an action button, a list
    // that closes); both were saved in the session when they were shown, never read back
    // from a grid cell. The other screens read the customer from the session.
    void NeemGetoondeKlant();
    // The same unless "Wijzig Machine" is enabled, as a list does when it opens.
    void HerstelHuidigeKlant();
    // Whether the notice of a new customer going out is this screen's own.
    bool MeldtKlant() const { return meldt_; }

    // The selected history line becomes the visit in hand; false when none is selected.
    bool KiesGekozenBezoek();
    // "Afdrukken Klantenkaart", "ServiceRapport" (the history pop-up) and "Selecteren
    // NAW-Gegevens".
    void AfdrukkenKlantenkaart();
    void OpenServiceRapport();
    void SelecteerNAWGegevens();
    // The file "ServiceRapport" opens for a history line: in the mail folder, by the
    // customer number and the date as the list shows it; empty when the name would not be
    // one plain file name.
    static std::string ServiceRapportPad(
        const std::string& programmaMap, const std::string& klantNummer, const std::string& datum);

private:
    // The session's customer number becomes `nummer`; a change is told.
    void zetSessieKlant(const std::string& nummer);
    // A customer comes on the screen, whichever way it came (picked in a list, Z, stored
    // on its card): its rows, its remarks flag and the action buttons, then its first
    // machine (none without machines) with its history, the service entry button and the
    // machine buttons by the paging rules. The one-off customer, never stored, offers its
    // report alone.
    void toonKlant();
    // The machine buttons for the session's current machine; the paging buttons only
    // while paging (or for a customer with one machine or none).
    void zetMachineKnoppen(bool bladeren);

    ServicePlanningOmgeving& o_;
    bool meldt_ = false;
};

} // namespace tkr::service
