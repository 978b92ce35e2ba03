/*
 * Carries service data between the database, the session and the home screen: it reads customer,
 * machine and history, turns session records into grid texts, works out warranty ends and moves
 * plan weeks a year on. The session is the shared state, so order counts: the machine must be
 * read, with its kind and warranty, before the grid texts or the machine line are built from it.
 * The home screen is reached through one registered pointer; while that is null, drawing is
 * skipped but reading, session updates and database writes go on. Moving a customer's plan week
 * leaves flags in the session that the machine step then follows.
 */
#include "service/home/Weergave.h"

#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/state/AdministratieGewijzigd.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/Planning.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/ServiceVelden.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace tkr::service {

namespace {

// Not owned here. Callers test it only for null, so the screen has to hand in nullptr before it is
// destroyed.
ServiceThuisOmgeving* thuis = nullptr;

bool schrikkeljaar(int jaar)
{
    return (jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0;
}

// The same day `jaren` years on; a day the month lacks there becomes its last day.
Datum jarenLater(Datum d, int jaren)
{
    static const int kDagen[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    d.jaar += jaren;
    // The year is already raised here, so February is measured in the target year: 29 February
    // 2012 plus 10 years becomes 28 February 2022. The month must be 1 to 12, as it indexes the
    // table.
    const int laatste = d.maand == 2 && schrikkeljaar(d.jaar) ? 29 : kDagen[d.maand - 1];
    if (d.dag > laatste)
        d.dag = laatste;
    return d;
}

} // namespace

ServiceThuisOmgeving* ServiceThuis()
{
    return thuis;
}

void ZetServiceThuis(ServiceThuisOmgeving* omgeving)
{
    thuis = omgeving;
}

// Works on its arguments alone; garantieInSessie puts the result in the session. Delivered 15
// March 2014, a machine has its warranty end on 15 March 2024 and its run-out end on 15 March
// 2025.
GarantieUitkomst BepaalGarantie(const std::string& aankoop, const std::string& levering,
    const std::string& plan, const std::string& vandaagIso)
{
    GarantieUitkomst u;
    // A date that cannot be read gives an empty result without a notice, and so does a plan other
    // than J (either case, blanks around it ignored).
    const auto geleverd = LeesDatum(levering);
    if (!geleverd || !LeesDatum(aankoop))
        return u;
    if (data::Hoofdletters(data::Trim(plan)) != "J")
        return u;
    for (const std::string* d : { &levering, &aankoop })
        if (d->size() != 10 || d->find('/') != std::string::npos) {
            // Reached by dates that LeesDatum could read but that are not ten characters long or
            // hold a slash. Both end dates stay empty then; only the notice is returned.
            u.melding = "De oplever- en/of aankoopdatum heeft een verkeerd format.";
            return u;
        }
    const Datum garantie = jarenLater(*geleverd, 10);
    const Datum uitloop = jarenLater(*geleverd, 11);
    u.garantieTot = DagEerst(garantie);
    u.uitloopTot = DagEerst(uitloop);
    // The texts are compared as strings, which works only because both sides are year first. The
    // later limit is tested first, since a day past it is past the warranty end too. The end day
    // itself still counts as within the term.
    if (vandaagIso > JaarEerst(uitloop))
        u.melding = "De garantietermijn van deze machine is verlopen.";
    else if (vandaagIso > JaarEerst(garantie))
        u.melding = "Deze machine zit in de uitlooptermijn.";
    return u;
}

void KiesBezoek(const HistorieRegel& regel)
{
    // Starts from the visit already in the session, so what the list has no column for keeps its
    // value. Columns 0 to 11 go to texts 4 to 15.
    ServiceRecord bezoek = HuidigeSessie().Bezoek();
    // The list's columns follow the record's, the date first; the last one is the ID.
    for (size_t i = 0; i + 1 < regel.size(); ++i)
        bezoek.Tekst(4 + static_cast<int>(i)) = data::Trim(regel[i]);
    // An ID that is not a whole number becomes 0. The visit is stored before it is announced, so
    // whoever follows the notice finds the new one.
    bezoek.ID = data::LeesGeheel(data::Trim(regel.back())).value_or(0);
    HuidigeSessie().ZetBezoek(std::move(bezoek));
    HuidigeSessie().MeldBezoek();
}

std::string WeekVolgendJaar(const std::string& week)
{
    const std::string w = data::Trim(week);
    // Fewer than five characters cannot hold a week and a year, and give an empty text. For
    // "12-24" the "12" is kept and only the year part is replaced.
    if (w.size() < 5)
        return {};
    return w.substr(0, 2) + "-" + VolgendJaar(w);
}

} // namespace tkr::service

namespace tkr::module1ext {

using namespace tkr::service;

namespace {

std::string gegroepeerd(const std::string& waarde, std::string (*formaat)(const std::string&))
{
    // An empty value skips the formatter, so an empty field stays an empty cell.
    return waarde.empty() ? waarde : data::Trim(formaat(waarde));
}

// The warranty ends of the session's machine into the session; the notice to show.
std::string garantieInSessie()
{
    Sessie& sessie = HuidigeSessie();
    const GarantieUitkomst u = BepaalGarantie(sessie.Machine().AankoopDatum(), sessie.Machine().LeverDatum(),
        sessie.Machine().ServiceGarantie(), data::VandaagIso());
    // Stored also when the outcome is empty, so that the ends of the machine shown before do not
    // linger in the session.
    sessie.ZetGarantie(u.garantieTot, u.uitloopTot);
    return u.melding;
}

std::string dagEerst(const std::string& datum)
{
    std::string d = data::Trim(datum);
    return OmkeerDatum(d, DatumVolgorde::DagEerst);
}

} // namespace

std::array<std::string, kKlantRijen> KlantRijTeksten(const KlantRecord& klant)
{
    std::array<std::string, kKlantRijen> rijen;
    // Row n shows text n + 1 of the record: rows 19 and 20 come from texts 20 and 21, row 23 from
    // text 24. The last two rows are filled separately below.
    for (int rij = 0; rij <= 24; ++rij) {
        std::string waarde = data::Trim(klant.Tekst(rij + 1));
        if (rij == 19 || rij == 20)
            waarde = gegroepeerd(waarde, FormatteerNummerMetPunten44442);
        else if (rij == 23)
            waarde = gegroepeerd(waarde, FormatteerNummerMetPunten24233);
        rijen[static_cast<size_t>(rij)] = waarde;
    }
    rijen[25] = std::to_string(klant.AantalMachines());
    rijen[kOpmerkingRij] = data::Trim(klant.Opmerkingen());
    return rijen;
}

std::array<std::string, kKlantRijen> ToonSessieKlant(ServiceThuisOmgeving& t)
{
    const auto rijen = KlantRijTeksten(HuidigeSessie().Klant());
    for (int rij = 0; rij < kKlantRijen; ++rij)
        t.ZetKlantWaarde(rij, rijen[static_cast<size_t>(rij)]);
    // Remembers which customer is on the screen, by the trimmed number of row 0, apart from the
    // session's current customer, which may change while this one stays shown.
    HuidigeSessie().ZetBewaardKlantNummer(rijen[0]);
    return rijen;
}

void LeesKlant()
{
    // The reader object is dropped at the end; ToonKlantOpScherm takes the customer from the
    // session afterwards.
    Klanten klanten;
    klanten.GetKlanten(HuidigeSessie().Klant().Nummer(), 0);
}

void ToonKlantOpScherm(ServiceThuisOmgeving& t)
{
    const auto rijen = ToonSessieKlant(t);
    t.KleurOpmerking(!rijen[kOpmerkingRij].empty());
    for (int i = 0; i < 5; ++i)
        t.ZetActieKnop(i, true);
}

// The customer is read also without a home screen; only the drawing depends on it.
void ToonKlantGegevens()
{
    LeesKlant();
    if (ServiceThuisOmgeving* t = ServiceThuis())
        ToonKlantOpScherm(*t);
}

bool LeesHuidigeMachine()
{
    Sessie& sessie = HuidigeSessie();
    // Number 0 means no machine: the session's machine, kind and warranty are left as they were,
    // so callers must heed the false.
    if (sessie.MachineNummer() == 0)
        return false;
    // A machine that is not there reads empty, never as the machine read before.
    sessie.ZetMachineGegevens(
        Machine::Lees(sessie.Klant().Nummer(), sessie.MachineNummer()).value_or(MachineRecord {}));
    // The kind by its number.
    Articles artikelen;
    std::string soort = sessie.Machine().Soort();
    artikelen.GetArticles(soort);
    // Has to follow the reading of the machine, as it takes the dates from the session. The notice
    // it returns is not used here; ControleerGarantie shows it.
    garantieInSessie();
    return true;
}

std::array<std::string, kMachineRijen> MachineRijTeksten()
{
    Sessie& sessie = HuidigeSessie();
    const MachineRecord& m = sessie.Machine();
    const ArtikelRecord& a = sessie.Artikel();
    // The order is the row order of the machine grid, with the warranty end in row 11 and the plan
    // week in row 19. A value added or moved here shifts every row after it. The values are
    // current only after LeesHuidigeMachine.
    const std::string waarden[kMachineRijen] = { a.ArticleOmschrijving, a.ArticleMerk, a.ArticleType,
        m.SerieNummer(), m.Locatie(), m.Leverancier(), m.Verkoper(), m.AankoopBedrag(), m.AankoopDatum(),
        m.LeverDatum(), m.ServiceGarantie(), sessie.GarantieTot(), m.WaterType(), m.ZadaSysteem(),
        m.HardheidIn(), m.HardheidUit(), m.SpoelTijd(), m.AantalSpoelingen(), dagEerst(m.LaatsteBezoek()),
        m.PlanWeek() };
    std::array<std::string, kMachineRijen> rijen;
    for (int rij = 0; rij < kMachineRijen; ++rij)
        rijen[static_cast<size_t>(rij)] = data::Trim(waarden[rij]);
    return rijen;
}

std::array<std::string, kMachineRijen> MachineRasterUitBestand()
{
    // Without a current machine the grid gets twenty empty texts and the warranty notice is not
    // touched.
    if (!LeesHuidigeMachine())
        return {};
    ControleerGarantie();
    return MachineRijTeksten();
}

void ToonMachineGegevens()
{
    ServiceThuisOmgeving* t = ServiceThuis();
    Sessie& sessie = HuidigeSessie();
    // The machine the home screen shows from now on, to which a list that cleared the
    // number goes back.
    sessie.BewaarMachineNummer();
    if (sessie.MachineNummer() == 0) {
        if (t) {
            t->ToonGarantieMelding({});
            t->ZetActieKnop(3, false);
        }
    } else {
        if (t)
            t->ZetActieKnop(3, true);
        LeesHuidigeMachine();
        ControleerGarantie();
    }
    // Announced last, and also for number 0, so that followers find the machine and its warranty
    // already in the session.
    sessie.MeldMachine();
}

std::vector<HistorieRegel> HistorieUitBestand()
{
    ServHis historie;
    RecordRef rs = historie.GetServHis(HuidigeSessie().Klant().Nummer(), HuidigeSessie().MachineNummer());
    std::vector<HistorieRegel> regels;
    if (rs.IsOpen()) {
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            HistorieRegel regel;
            std::string datum = r["Field4"].toText();
            // Turned year first so that the sort below can compare dates as plain text; a line
            // without a date ends up at the bottom.
            regel[0] = OmkeerDatum(datum, DatumVolgorde::JaarEerst);
            // Field5 lands in column 1 and Field15 in column 11, the layout that KiesBezoek relies
            // on when it copies a line back into a visit.
            for (int n = 5; n <= 15; ++n)
                regel[n - 4] = Veld(r, "Field" + std::to_string(n));
            regel[12] = r["ID"].toText();
            regels.push_back(std::move(regel));
        }
        r.moveFirst();
    }
    // The list keeps its lines sorted on the date as it shows it, newest first, also
    // when older rows hold their date day first.
    std::stable_sort(regels.begin(), regels.end(),
        [](const HistorieRegel& a, const HistorieRegel& b) { return a[0] > b[0]; });
    return regels;
}

void ToonServiceHistorie()
{
    ServiceThuisOmgeving* t = ServiceThuis();
    if (t) {
        // A customer without machines gets an empty line. Otherwise the type and warranty end come
        // from the session, so ToonMachineGegevens or another reading of the machine has to come
        // first.
        if (HuidigeSessie().Klant().AantalMachines() < 1)
            t->ZetMachineRegel({});
        else
            t->ZetMachineRegel(
                { std::to_string(HuidigeSessie().MachineNummer()), HuidigeSessie().Artikel().ArticleType,
                    HuidigeSessie().Klant().PlanWeken(), HuidigeSessie().GarantieTot() });
    }
    const auto regels = HistorieUitBestand();
    if (t)
        t->ZetHistorie(regels);
}

void ZetZoekMethode(int16_t methode)
{
    if (methode >= 1 && methode <= 4) {
        // Exactly one of the four flags becomes -1 (true): method 2 gives 0, -1, 0, 0. A method
        // outside 1 to 4 leaves the earlier flags standing.
        HuidigeSessie().ZetHerkomst(
            { static_cast<int16_t>(methode == 1 ? -1 : 0), static_cast<int16_t>(methode == 2 ? -1 : 0),
                static_cast<int16_t>(methode == 3 ? -1 : 0), static_cast<int16_t>(methode == 4 ? -1 : 0) });
    }
}

void HerstelMachineNummer()
{
    // Counterpart of the BewaarMachineNummer call in ToonMachineGegevens.
    HuidigeSessie().HerstelMachineNummer();
    if (ServiceThuisOmgeving* t = ServiceThuis())
        t->VerwijderMededeling();
}

void DoeNiets(int16_t /*waarde*/) { }

void TelMachinesVanKlant(const std::string& klantNummer)
{
    int16_t bezoeken = 0;
    HuidigeSessie().ZetBezoekenPerJaar(0);
    Machine machines;
    RecordRef rs = machines.GetMachine(klantNummer, 0);
    if (rs.IsOpen()) {
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const size_t lengte = Veld(r, "Field19").size();
            // Adds up visits, not machines. Five characters are one plan week and eleven are two
            // with a blank between: "12-24", "12-24 38-24" and an empty field give 1 + 2 + 0 = 3.
            // Other lengths count as none.
            bezoeken = static_cast<int16_t>(bezoeken + (lengte == 5 ? 1 : lengte == 11 ? 2 : 0));
        }
    }
    HuidigeSessie().ZetBezoekenPerJaar(bezoeken);
    db::DatabaseConnectie().execute(
        "UPDATE Klanten SET Field33 = ? WHERE Field1 = ?", { std::to_string(bezoeken), klantNummer });
}

void ControleerGarantie()
{
    // Works the warranty out anew from the session's machine, so it can be called whenever that
    // changed; an empty notice hides the label.
    const std::string melding = garantieInSessie();
    if (ServiceThuisOmgeving* t = ServiceThuis())
        t->ToonGarantieMelding(melding);
}

void SchuifPlanWeekKlantDoor(const std::string& klantNummer)
{
    PlanWeekWaarden weken = HuidigeSessie().PlanWeken();
    // The flags tell SchuifPlanWeekMachineDoor which week moved, so those of an earlier run have
    // to go first.
    weken.doorgeschoven1 = 0;
    weken.doorgeschoven2 = 0;
    const std::string gekozen = JaarWeekSleutel(data::Trim(HuidigeSessie().GekozenPlanWeek()));
    auto schuif = [&](std::string& week, int16_t& doorgeschoven) {
        const std::string sleutel = JaarWeekSleutel(data::Trim(week));
        // Weeks are compared by key, not by their text. The test for an empty key keeps an empty
        // week from matching when no week was chosen.
        if (!sleutel.empty() && sleutel == gekozen) {
            doorgeschoven = -1;
            week = WeekVolgendJaar(week);
        }
    };
    schuif(weken.week1, weken.doorgeschoven1);
    schuif(weken.week2, weken.doorgeschoven2);
    // Must come before the machine step, which reads the weeks and flags back from the session.
    // The UPDATE and the notice follow even when neither week matched.
    HuidigeSessie().ZetPlanWeken(weken);
    db::DatabaseConnectie().execute("UPDATE Klanten SET Field27 = ? WHERE Field1 = ?",
        { data::Trim(weken.week1) + " " + data::Trim(weken.week2), klantNummer });
    MeldWijziging({ Wijziging::KlantPlanWeken, {} });
    if (weken.doorgeschoven1 || weken.doorgeschoven2)
        SchuifPlanWeekMachineDoor();
}

void SchuifPlanWeekMachineDoor()
{
    PlanWeekWaarden weken = HuidigeSessie().PlanWeken();
    weken.machineWeek1.clear();
    weken.machineWeek2.clear();
    const std::string invoer1 = data::Trim(weken.invoer1);
    const std::string invoer2 = data::Trim(weken.invoer2);
    const std::string verschoven1 = WeekVolgendJaar(invoer1);
    const std::string verschoven2 = WeekVolgendJaar(invoer2);
    // Takes the two week digits only, so a machine's week matches the customer's whatever year it
    // carries. Shorter texts are returned whole.
    auto weekVan = [](const std::string& w) { return w.substr(0, std::min<size_t>(2, w.size())); };
    Machine machines;
    RecordRef rs;
    try {
        rs = machines.GetMachine(HuidigeSessie().Klant().Nummer(), 0);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De machines konden niet worden gelezen.", Rood, Wit, 0);
    }
    // Hides the change notice's type of the same name within this function.
    struct Wijziging {
        std::string oud, nieuw;
    };
    // Changes are gathered first and written after the loop, so the rows are not altered while
    // they are being walked.
    std::vector<Wijziging> wijzigingen;
    if (rs.IsOpen()) {
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const std::string oud = Veld(r, "Field19");
            // Field19 holds two weeks of five characters with one between: "12-24 38-24" splits at
            // positions 0 and 6. With a single week the second part is empty.
            const std::string eerste = oud.substr(0, std::min<size_t>(5, oud.size()));
            const std::string tweede = oud.size() > 6 ? oud.substr(6, 5) : std::string();
            weken.machineWeek1 = eerste;
            weken.machineWeek2 = tweede;
            if (weken.doorgeschoven1 && !eerste.empty() && weekVan(eerste) == weekVan(invoer1))
                weken.machineWeek1 = verschoven1;
            if (weken.doorgeschoven2 && !eerste.empty() && weekVan(eerste) == weekVan(invoer2))
                weken.machineWeek2 = verschoven2;
            if (weken.doorgeschoven1 && !tweede.empty() && weekVan(tweede) == weekVan(invoer1))
                weken.machineWeek1 = verschoven1;
            if (weken.doorgeschoven2 && !tweede.empty() && weekVan(tweede) == weekVan(invoer2))
                weken.machineWeek2 = verschoven2;
            // Keeps a lone week in the first place, where the split above looks for it.
            if (weken.machineWeek1.empty() && !weken.machineWeek2.empty())
                std::swap(weken.machineWeek1, weken.machineWeek2);
            wijzigingen.push_back(
                { data::Trim(eerste + " " + tweede), weken.machineWeek1 + " " + weken.machineWeek2 });
        }
    }
    HuidigeSessie().ZetPlanWeken(weken);
    // Each machine's weeks are written where its old weeks stood; machines with the same
    // old weeks get the same new ones.
    for (const auto& w : wijzigingen) {
        // Each write has its own catch: a failure shows the banner and the remaining machines are
        // still tried.
        try {
            // The trim is needed because a single week is written with a blank behind it, while
            // the old value was trimmed when it was gathered.
            db::DatabaseConnectie().execute(
                "UPDATE Machine SET Field19 = ? WHERE Field2 = ? AND trim(Field19) = ?",
                { w.nieuw, HuidigeSessie().Klant().Nummer(), w.oud });
        } catch (const std::exception&) {
            Hoofdvenster().Mededeling(
                "De planweek van de machines kon niet worden bijgewerkt.", Rood, Wit, 0);
        }
    }
    try {
        // The session still holds the machine with its old weeks, so it is read again before the
        // notice goes out. A machine that is not found leaves the session's record as it was, and
        // a failed read skips the notice.
        if (auto machine = Machine::Lees(HuidigeSessie().Klant().Nummer(), HuidigeSessie().MachineNummer()))
            HuidigeSessie().ZetMachineGegevens(*machine);
        HuidigeSessie().MeldPlanWeek();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De machine kon niet worden gelezen.", Rood, Wit, 0);
    }
}

} // namespace tkr::module1ext
