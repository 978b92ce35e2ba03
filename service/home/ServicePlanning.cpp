/*
 * Drives the home screen: keys and buttons become changes of the session's customer and machine,
 * and the result goes to the screen through o_ and the module1ext routines. Two customer numbers
 * are in play, which can differ: the session's current one and the kept one, BewaardKlantNummer,
 * for the customer shown. Actions on the shown customer therefore call NeemGetoondeKlant, which
 * makes the two equal again. Clearing, restoring and taking over a customer go through
 * zetSessieKlant, which also sends the notice, and toonKlant does the full display of a newly
 * chosen one.
 */
#include "service/home/ServicePlanning.h"

#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "schermnamen/Service.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/Sessie.h"

#include <filesystem>

namespace tkr::service {

ServicePlanning::ServicePlanning(ServicePlanningOmgeving& o)
    : o_(o)
{
    // The screen starts empty: it shows no customer yet.
    HuidigeSessie().ZetBewaardKlantNummer({});
}

// Judged by a customer cell on the screen, not by the session, whose customer may be another.
bool ServicePlanning::KlantGetoond() const
{
    return !o_.KlantWaarde(1).empty();
}

// Letters change meaning with the screen: S opens the master data while no customer is shown and
// presses action button 3 when one is. The result tells whether the key was used, and the key of a
// grey button counts as used.
bool ServicePlanning::Form_KeyDown(int toets, bool databaseOpen)
{
    if (!databaseOpen)
        return false;
    o_.VerwijderMededeling();
    bool gedaan = false;
    auto klant = [this] { return KlantGetoond(); };
    auto menu = [&](const char* naam) {
        o_.KiesMenu(naam);
        gedaan = true;
    };
    auto popup = [&](const char* groep, int x) {
        o_.ToonPopup(groep, x);
        gedaan = true;
    };
    // A key presses its button only while the button is enabled: the key of a grey one
    // (the one-off customer's, a visit without a machine) does nothing.
    auto actie = [&](int index) {
        if (o_.ActieKnopAan(index))
            Command2_Click(index);
        gedaan = true;
    };
    auto machine = [&](int index) {
        if (o_.MachineKnopAan(index))
            Command1_Click(index);
        gedaan = true;
    };
    if (toets == vk::F1)
        popup("mnuHelpmenuZEPT", 11000);
    if (toets == 'H' && o_.OpmerkingTekst() != "99.999")
        popup("mnuHelpmenuZEPT", 11000);
    if (toets == 'I' && !klant())
        popup("mnuInstellingenZEPT", 10400);
    if (toets == 'L')
        menu("mnuRoutelijsten");
    if (toets == 'B' && klant())
        actie(0);
    if (toets == 'M' && klant())
        actie(1);
    else if (toets == 'M')
        menu("mnuMailBoek");
    if (toets == 'S' && !klant())
        menu("mnuStamgegevens");
    else if (toets == 'S')
        actie(3);
    if (toets == 'O')
        popup("mnuRapportages", 3200);
    if (toets == 'A' && !klant())
        menu("mnuAgenda");
    else if (toets == 'A')
        actie(4);
    // With a customer shown, P counts as used only when PlanWeekKolomKlik opened the card; for a
    // customer without machines the answer stays false.
    if (toets == 'P' && !klant())
        menu("mnuPlanning");
    else if (toets == 'P')
        gedaan = PlanWeekKolomKlik() || gedaan;
    if (toets == 'T')
        menu("mnuTelefoonBoek");
    if (toets == 'R' && !klant())
        popup("mnuRelaties1", 8400);
    else if (toets == 'R')
        actie(2);
    if (toets == 'E' && klant())
        popup("mnuRelaties1", 8400);
    if (toets == 'I' && klant())
        machine(2);
    if (toets == 'V' && klant())
        machine(4);
    if (toets == 'W' && klant())
        machine(3);
    if (toets == 'Z' && o_.KlantWaarde(0).empty()) {
        HerstelLaatsteKlant();
        gedaan = true;
    }
    if (toets == vk::Escape) {
        MaakSchermLeeg();
        gedaan = true;
    }
    if (toets == vk::F4) {
        if (o_.VraagJaNee("Wilt u het programma nu echt afsluiten?", HuidigeDatabaseNaam))
            o_.SluitProgramma();
        else
            o_.VerwijderMededeling();
        gedaan = true;
    }
    return gedaan;
}

bool ServicePlanning::PlanWeekKolomKlik()
{
    // The session may hold another customer by now, so the shown one is taken before its number
    // and machine count are tested.
    NeemGetoondeKlant();
    if (HuidigeSessie().Klant().Nummer().empty() || HuidigeSessie().Klant().AantalMachines() < 1)
        return false;
    KlantHerkomst herkomst = HuidigeSessie().Herkomst();
    // An agenda value of -1 marks a customer chosen from the agenda, which the visit store tests
    // for; 0 takes that mark off, as this entry starts from the screen.
    herkomst.agenda = 0;
    HuidigeSessie().ZetHerkomst(herkomst);
    // The weeks alone, for no service visit.
    o_.ToonKaart(schermnaam::PlanWeekInvoerIn, lijsten::Bewerking::Geen);
    return true;
}

void ServicePlanning::Command1_Click(int index)
{
    if (index == 0 || index == 1) {
        // Without a customer shown there are no machines to page through.
        if (!KlantGetoond())
            return;
        ControleCommandButton1(index);
        module1ext::ToonMachineGegevens();
        module1ext::ToonServiceHistorie();
    } else if (index >= 2 && index <= 4) {
        if (!o_.SluitOpenSchermen())
            return;
        // The card works on the customer and the machine this screen shows, also when a
        // list that was open had cleared the machine number.
        NeemGetoondeKlant();
        static constexpr lijsten::Bewerking kModi[]
            = { lijsten::Bewerking::Invoeren, lijsten::Bewerking::Wijzigen, lijsten::Bewerking::Verwijderen };
        o_.ToonKaart(schermnaam::MachineKaartIn, kModi[index - 2]);
    }
}

// Index 0 goes to the next machine and 1 to the one before, without passing the ends: at machine 3
// of 3, index 0 stays at 3. With index 2, as toonKlant passes it, nothing is paged and the banner
// stays; the number and the buttons are just brought in line.
void ServicePlanning::ControleCommandButton1(int index)
{
    int16_t n = HuidigeSessie().MachineNummer();
    const int16_t c = HuidigeSessie().Klant().AantalMachines();
    if (index == 0 && n < c)
        ++n;
    if (index == 1 && n > 1)
        --n;
    // Keeps the number in step with the count: without machines 1 becomes 0, and with a single
    // machine 0 becomes 1.
    if (c == 0 && n == 1)
        n = 0;
    else if (c >= 1 && n == 0 && (c == 1 || index == 1))
        n = 1;
    HuidigeSessie().ZetMachineNummer(n);
    if (index <= 1)
        o_.VerwijderMededeling();
    zetMachineKnoppen(index <= 1);
}

// With bladeren, machine 2 of 3 has both paging buttons on and machine 3 of 3 only button 1.
// Without it they are left alone for two or more machines, and toonKlant sets them. Without
// machines button 2 stays on, so a first one can be entered.
void ServicePlanning::zetMachineKnoppen(bool bladeren)
{
    const int16_t n = HuidigeSessie().MachineNummer();
    const int16_t c = HuidigeSessie().Klant().AantalMachines();
    for (int i = 2; i <= 4; ++i)
        o_.ZetMachineKnop(i, true);
    if (c == 0) {
        o_.ZetMachineKnop(3, false);
        o_.ZetMachineKnop(4, false);
    } else if (c == 1) {
        o_.ZetMachineKnop(0, false);
        o_.ZetMachineKnop(1, false);
    } else if (bladeren) {
        o_.ZetMachineKnop(0, n < c);
        o_.ZetMachineKnop(1, n > 1);
    }
}

// Catches up when the session's machine count differs from the one in the customer cell. A cell of
// 3 against 2 in the session is a fall and clears the warranty message, while a rise empties the
// history list. A cell that is no number counts as 0, so not as a fall.
void ServicePlanning::VolgMachineAantal()
{
    const std::string getoond = o_.KlantWaarde(kAantalMachinesCel);
    const int16_t aantal = HuidigeSessie().Klant().AantalMachines();
    if (getoond.empty() || getoond == std::to_string(aantal))
        return;
    const bool minder = data::LeesGeheel(getoond).value_or(0) > aantal;
    o_.ZetKlantWaarde(kAantalMachinesCel, std::to_string(aantal));
    o_.VerwijderMededeling();
    zetMachineKnoppen(true);
    module1ext::ToonMachineGegevens();
    module1ext::ToonServiceHistorie();
    if (minder)
        o_.ToonGarantieMelding({});
    else
        o_.ZetHistorie({});
}

void ServicePlanning::Command2_Click(int index)
{
    NeemGetoondeKlant();
    if (!o_.SluitOpenSchermen())
        return;
    o_.VoerActieUit(index);
}

void ServicePlanning::MaakSchermLeeg()
{
    // The call button goes grey with the customer: a call up would be left on the line.
    o_.BeeindigGesprek({});
    o_.MaakLijstenLeeg();
    for (int rij = 0; rij < kKlantRijen; ++rij)
        o_.ZetKlantWaarde(rij, {});
    o_.KleurOpmerking(false);
    o_.MaakMachineRasterLeeg();
    // The kept number goes before the notice, so a listener finds no customer shown. The record
    // goes after zetSessieKlant, which compares with its number: emptied first, there would seem
    // to be no change and no notice would be sent.
    HuidigeSessie().ZetBewaardKlantNummer({});
    zetSessieKlant({});
    // Nothing of the customer shown before stays current, not his machine count either.
    HuidigeSessie().ZetKlant({});
    o_.ToonGarantieMelding({});
    for (int i = 0; i < 5; ++i) {
        o_.ZetMachineKnop(i, false);
        o_.ZetActieKnop(i, false);
    }
    o_.ZetKlantRij(0);
}

void ServicePlanning::HerstelLaatsteKlant()
{
    // No customer chosen yet: nothing to show (and never the values of one shown before).
    const std::string laatste = o_.LaatsteKlant();
    if (laatste.empty())
        return;
    zetSessieKlant(laatste);
    module1ext::LeesKlant();
    toonKlant();
}

std::array<std::string, kMachineRijen> ServicePlanning::MachineGewijzigd()
{
    const auto rijen = module1ext::MachineRasterUitBestand();
    // The machine line of the same machine follows its kind and warranty.
    auto regel = o_.MachineRegel();
    if (!regel[0].empty() && regel[0] == std::to_string(HuidigeSessie().MachineNummer())) {
        // Cell 2 is left alone: it holds the plan weeks, which ToonKlantPlanWeken writes.
        regel[1] = HuidigeSessie().Artikel().ArticleType;
        regel[3] = HuidigeSessie().GarantieTot();
        o_.ZetMachineRegel(regel);
    }
    return rijen;
}

void ServicePlanning::BezoekOpgeslagen()
{
    // The chosen visit is remembered by the id in cell 12, because its row number may shift when
    // the list is read again. If that id is gone, no row is chosen here.
    const int gekozen = o_.GekozenHistorie();
    const std::string id = gekozen >= 0 ? o_.HistorieRegelVan(gekozen)[12] : std::string();
    const auto regels = module1ext::HistorieUitBestand();
    o_.ZetHistorie(regels);
    if (id.empty())
        return;
    for (size_t i = 0; i < regels.size(); ++i)
        if (regels[i][12] == id) {
            o_.KiesHistorie(static_cast<int>(i));
            return;
        }
}

void ServicePlanning::ToonKlantPlanWeken()
{
    const Sessie& sessie = HuidigeSessie();
    if (sessie.Klant().AantalMachines() <= 0)
        return;
    // The line is read, changed and written back, so its other cells stay. Weeks 12 and 38 become
    // one text with four spaces between them.
    auto regel = o_.MachineRegel();
    regel[2] = data::Trim(sessie.PlanWeken().week1) + "    " + data::Trim(sessie.PlanWeken().week2);
    o_.ZetMachineRegel(regel);
}

void ServicePlanning::KeuzeInLijst()
{
    o_.ToonGarantieMelding({});
}

void ServicePlanning::ToonGekozenKlant()
{
    o_.VerwijderMededeling();
    toonKlant();
}

void ServicePlanning::ToonOpgeslagenKlant()
{
    // Another customer than the one shown (a new one, the one-off one) comes on the screen
    // as a picked one does; the one shown keeps its machine, and its red remarks flag.
    if (data::Trim(HuidigeSessie().BewaardKlantNummer()) != data::Trim(HuidigeSessie().Klant().Nummer())) {
        toonKlant();
        return;
    }
    const auto rijen = module1ext::ToonSessieKlant(o_);
    if (!rijen[kOpmerkingRij].empty())
        o_.KleurOpmerking(true);
}

void ServicePlanning::toonKlant()
{
    // A call to the customer shown before ends as he leaves the screen.
    o_.BeeindigGesprek(data::Trim(HuidigeSessie().Klant().Nummer()));
    module1ext::ToonKlantOpScherm(o_);
    Sessie& sessie = HuidigeSessie();
    sessie.KiesEersteMachine();
    module1ext::ToonMachineGegevens();
    module1ext::ToonServiceHistorie();
    // The buttons as for the first machine shown through a list.
    ControleCommandButton1(2);
    // The call above leaves the paging buttons alone for two or more machines, so they are set
    // here: the first machine has a next one but none before it.
    if (sessie.Klant().AantalMachines() >= 2) {
        o_.ZetMachineKnop(0, true);
        o_.ZetMachineKnop(1, false);
    } else if (sessie.Klant().AantalMachines() == 1) {
        o_.ZetMachineKnop(0, false);
        o_.ZetMachineKnop(1, false);
    }
    if (data::Trim(sessie.Klant().Nummer()) == kVrijKlantNummer) {
        // Never stored, so it has no machines to keep: it offers its report alone.
        for (int i = 0; i < 5; ++i) {
            o_.ZetMachineKnop(i, false);
            o_.ZetActieKnop(i, i == 2);
        }
    }
}

// A number that is already current sends no notice. meldt_ is true exactly while the notice runs
// and is reset on an exception too, which passes on to the caller; left true, it would tell of a
// notice that is over.
void ServicePlanning::zetSessieKlant(const std::string& nummer)
{
    if (HuidigeSessie().Klant().Nummer() == nummer)
        return;
    HuidigeSessie().ZetKlantNummer(nummer);
    meldt_ = true;
    try {
        HuidigeSessie().MeldKlant();
    } catch (...) {
        meldt_ = false;
        throw;
    }
    meldt_ = false;
}

// With nothing shown the kept number is empty, and the session's customer becomes empty as well.
// The machine number is restored after the customer it belongs to.
void ServicePlanning::NeemGetoondeKlant()
{
    zetSessieKlant(HuidigeSessie().BewaardKlantNummer());
    module1ext::HerstelMachineNummer();
}

void ServicePlanning::HerstelHuidigeKlant()
{
    if (!o_.MachineKnopAan(3))
        NeemGetoondeKlant();
}

bool ServicePlanning::KiesGekozenBezoek()
{
    const int gekozen = o_.GekozenHistorie();
    if (gekozen < 0)
        return false;
    KiesBezoek(o_.HistorieRegelVan(gekozen));
    return true;
}

void ServicePlanning::AfdrukkenKlantenkaart()
{
    HerstelHuidigeKlant();
    if (!o_.KlantWaarde(0).empty())
        o_.PrintKlantenkaart();
}

// Joins number and date text without a separator: number 12 and text D give mail-map/12D.pdf. An
// empty answer means no path: for an empty number, for a slash, which would lead into another
// folder, or for a zero byte, which would cut the name short in the system call.
std::string ServicePlanning::ServiceRapportPad(
    const std::string& programmaMap, const std::string& klantNummer, const std::string& datum)
{
    const std::string naam = klantNummer + datum + ".pdf";
    if (naam.find('/') != std::string::npos || naam.find('\0') != std::string::npos || klantNummer.empty())
        return {};
    return (std::filesystem::path(programmaMap) / "mail-map" / naam).string();
}

void ServicePlanning::OpenServiceRapport()
{
    if (!o_.SluitOpenSchermen())
        return;
    const int regel = o_.GekozenHistorie();
    if (regel < 0)
        return;
    const std::string pad = ServiceRapportPad(
        o_.ProgrammaMap(), HuidigeSessie().Klant().Nummer(), o_.HistorieRegelVan(regel)[0]);
    std::error_code ec;
    // A report that is not there is passed over in silence; the banner is for one that exists but
    // did not open. The error_code keeps a failing file check from throwing.
    if (!pad.empty() && std::filesystem::is_regular_file(pad, ec) && !o_.OpenBestand(pad))
        Hoofdvenster().Mededeling("Het bestand kon niet worden geopend.", Rood, Wit, 0);
}

void ServicePlanning::SelecteerNAWGegevens()
{
    const KlantRecord& k = HuidigeSessie().Klant();
    // The text has five lines whatever is filled in, so an empty field leaves an empty line and
    // the others keep their place.
    o_.ZetKlembord(k.Naam() + "\r\n" + k.Adres() + "\r\n" + k.Postcode() + "\r\n" + k.Plaats() + "\r\n"
        + k.ContactPersoon());
}

} // namespace tkr::service
