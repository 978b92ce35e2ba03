#include "service/home/Weergave.h"

#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/Planning.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Stamgegevens.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace tkr::service {

namespace {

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

GarantieUitkomst BepaalGarantie(const std::string& aankoop, const std::string& levering,
    const std::string& plan, const std::string& vandaagIso)
{
    GarantieUitkomst u;
    const auto geleverd = LeesDatum(levering);
    if (!geleverd || !LeesDatum(aankoop))
        return u;
    if (data::Hoofdletters(data::Trim(plan)) != "J")
        return u;
    for (const std::string* d : { &levering, &aankoop })
        if (d->size() != 10 || d->find('/') != std::string::npos) {
            u.melding = "De oplever- en/of aankoopdatum heeft een verkeerd format.";
            return u;
        }
    const Datum garantie = jarenLater(*geleverd, 10);
    const Datum uitloop = jarenLater(*geleverd, 11);
    u.garantieTot = DagEerst(garantie);
    u.uitloopTot = DagEerst(uitloop);
    if (vandaagIso > JaarEerst(uitloop))
        u.melding = "De garantietermijn van deze machine is verlopen.";
    else if (vandaagIso > JaarEerst(garantie))
        u.melding = "Deze machine zit in de uitlooptermijn.";
    return u;
}

std::string WeekVolgendJaar(const std::string& week)
{
    const std::string w = data::Trim(week);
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
    return waarde.empty() ? waarde : data::Trim(formaat(waarde));
}

std::string dagEerst(const std::string& datum)
{
    const int16_t volgorde = OmkeerVolgorde;
    OmkeerVolgorde = -1;
    std::string d = data::Trim(datum);
    const std::string uit = OmkeerDatum(d);
    OmkeerVolgorde = volgorde;
    return uit;
}

} // namespace

void ToonKlantGegevens()
{
    Klanten klanten;
    klanten.GetKlanten(HuidigKlantNummer, 0);
    ServiceThuisOmgeving* t = ServiceThuis();
    if (!t)
        return;
    auto teksten = KlantTeksten(HuidigeKlant);
    for (int rij = 0; rij <= 24; ++rij) {
        std::string waarde = data::Trim(*teksten[rij]);
        if (rij == 19 || rij == 20)
            waarde = gegroepeerd(waarde, FormatteerNummerMetPunten44442);
        else if (rij == 23)
            waarde = gegroepeerd(waarde, FormatteerNummerMetPunten24233);
        t->ZetKlantWaarde(rij, waarde);
    }
    t->ZetKlantWaarde(25, std::to_string(HuidigeKlant.Field32));
    t->ZetKlantWaarde(kOpmerkingRij, data::Trim(HuidigeKlant.Field26));
    t->KleurOpmerking(!data::Trim(HuidigeKlant.Field26).empty());
    for (int i = 0; i < 5; ++i)
        t->ZetActieKnop(i, true);
}

void ToonMachineGegevens()
{
    ServiceThuisOmgeving* t = ServiceThuis();
    if (t)
        for (int rij = 0; rij < kMachineRijen; ++rij)
            t->ZetMachineWaarde(rij, {});
    if (HuidigMachineNummer == 0) {
        if (t) {
            t->ToonGarantieMelding({});
            t->ZetActieKnop(3, false);
        }
        return;
    }
    if (t)
        t->ZetActieKnop(3, true);
    Machine machines;
    // A machine that is not there shows empty, never the machine shown before.
    if (machines.GetMachine(HuidigKlantNummer, HuidigMachineNummer).IsNiets())
        HuidigeMachine = MachineRecord {};
    BewerkModus.clear();
    Articles artikelen;
    std::string soort = HuidigeMachine.Field1;
    artikelen.GetArticles(soort);
    ControleerGarantie();
    if (!t)
        return;
    const MachineRecord& m = HuidigeMachine;
    const std::string waarden[kMachineRijen]
        = { HuidigArtikel.ArticleOmschrijving, HuidigArtikel.ArticleMerk, HuidigArtikel.ArticleType, m.Field4,
              m.Field5, m.Field6, m.Field7, m.Field8, m.Field9, m.Field10, m.Field12, GarantieTot, m.Field11,
              m.Field13, m.Field14, m.Field15, m.Field16, m.Field17, dagEerst(m.Field18), m.Field19 };
    for (int rij = 0; rij < kMachineRijen; ++rij)
        t->ZetMachineWaarde(rij, data::Trim(waarden[rij]));
}

void ToonServiceHistorie()
{
    ServiceThuisOmgeving* t = ServiceThuis();
    if (t) {
        if (HuidigeKlant.Field32 < 1)
            t->ZetMachineRegel({});
        else
            t->ZetMachineRegel({ std::to_string(HuidigMachineNummer), HuidigArtikel.ArticleType,
                HuidigeKlant.Field27, GarantieTot });
    }
    ServHis historie;
    RecordRef rs = historie.GetServHis(HuidigKlantNummer, HuidigMachineNummer);
    std::vector<HistorieRegel> regels;
    if (rs.IsOpen()) {
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            HistorieRegel regel;
            std::string datum = r["Field4"].toText();
            regel[0] = OmkeerDatum(datum);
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
    if (t)
        t->ZetHistorie(regels);
}

void ZetZoekMethode(int16_t methode)
{
    if (methode >= 1 && methode <= 4) {
        KlantUitOverzichten = methode == 1 ? -1 : 0;
        KlantUitAgenda = methode == 2 ? -1 : 0;
        KlantUitPlanning = methode == 3 ? -1 : 0;
        KlantUitKlantenlijst = methode == 4 ? -1 : 0;
    }
    BewaardMachineNummer = HuidigMachineNummer;
}

void HerstelMachineNummer()
{
    HuidigMachineNummer = BewaardMachineNummer;
    if (ServiceThuisOmgeving* t = ServiceThuis())
        t->VerwijderMededeling();
}

void HerstelHuidigeKlant()
{
    ServiceThuisOmgeving* t = ServiceThuis();
    if (t && !t->MachineKnopAan(3)) {
        HuidigKlantNummer = t->KlantWaarde(0);
        HerstelMachineNummer();
        DoeNiets(2);
    }
    DoeNiets(1);
    DoeNiets(3);
}

void DoeNiets(int16_t /*waarde*/) { }

void TelMachinesVanKlant(const std::string& klantNummer)
{
    HuidigeKlant.Field33 = 0;
    Machine machines;
    RecordRef rs = machines.GetMachine(klantNummer, 0);
    if (rs.IsOpen()) {
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const size_t lengte = Veld(r, "Field19").size();
            HuidigeKlant.Field33 += lengte == 5 ? 1 : lengte == 11 ? 2 : 0;
        }
    }
    db::DatabaseConnectie().execute("UPDATE Klanten SET Field33 = ? WHERE Field1 = ?",
        { std::to_string(HuidigeKlant.Field33), klantNummer });
}

void ControleerGarantie()
{
    const GarantieUitkomst u = BepaalGarantie(
        HuidigeMachine.Field9, HuidigeMachine.Field10, HuidigeMachine.Field12, data::VandaagIso());
    GarantieTot = u.garantieTot;
    UitloopTot = u.uitloopTot;
    if (ServiceThuisOmgeving* t = ServiceThuis())
        t->ToonGarantieMelding(u.melding);
}

void SchuifPlanWeekKlantDoor(const std::string& klantNummer)
{
    ToonWeek().Gettoonweek(1);
    PlanWeekDoorgeschoven1 = 0;
    PlanWeekDoorgeschoven2 = 0;
    const std::string gekozen = JaarWeekSleutel(data::Trim(GekozenPlanWeek));
    auto schuif = [&](std::string& week, int16_t& doorgeschoven) {
        const std::string sleutel = JaarWeekSleutel(data::Trim(week));
        if (!sleutel.empty() && sleutel == gekozen) {
            doorgeschoven = -1;
            week = WeekVolgendJaar(week);
        }
    };
    schuif(PlanWeek1, PlanWeekDoorgeschoven1);
    schuif(PlanWeek2, PlanWeekDoorgeschoven2);
    db::DatabaseConnectie().execute("UPDATE Klanten SET Field27 = ? WHERE Field1 = ?",
        { data::Trim(PlanWeek1) + " " + data::Trim(PlanWeek2), klantNummer });
    if (HuidigeKlant.Field32 > 0)
        if (ServiceThuisOmgeving* t = ServiceThuis()) {
            auto regel = t->MachineRegel();
            regel[2] = data::Trim(PlanWeek1) + "    " + data::Trim(PlanWeek2);
            t->ZetMachineRegel(regel);
        }
    if (PlanWeekDoorgeschoven1 || PlanWeekDoorgeschoven2)
        SchuifPlanWeekMachineDoor();
}

void SchuifPlanWeekMachineDoor()
{
    MachinePlanWeek1.clear();
    MachinePlanWeek2.clear();
    const std::string invoer1 = data::Trim(PlanWeekInvoer1);
    const std::string invoer2 = data::Trim(PlanWeekInvoer2);
    const std::string verschoven1 = WeekVolgendJaar(invoer1);
    const std::string verschoven2 = WeekVolgendJaar(invoer2);
    auto weekVan = [](const std::string& w) { return w.substr(0, std::min<size_t>(2, w.size())); };
    Machine machines;
    RecordRef rs;
    try {
        rs = machines.GetMachine(HuidigKlantNummer, 0);
    } catch (const std::exception&) {
    }
    struct Wijziging {
        std::string oud, nieuw;
    };
    std::vector<Wijziging> wijzigingen;
    if (rs.IsOpen()) {
        db::Recordset& r = *rs;
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const std::string oud = Veld(r, "Field19");
            const std::string eerste = oud.substr(0, std::min<size_t>(5, oud.size()));
            const std::string tweede = oud.size() > 6 ? oud.substr(6, 5) : std::string();
            MachinePlanWeek1 = eerste;
            MachinePlanWeek2 = tweede;
            if (PlanWeekDoorgeschoven1 && !eerste.empty() && weekVan(eerste) == weekVan(invoer1))
                MachinePlanWeek1 = verschoven1;
            if (PlanWeekDoorgeschoven2 && !eerste.empty() && weekVan(eerste) == weekVan(invoer2))
                MachinePlanWeek2 = verschoven2;
            if (PlanWeekDoorgeschoven1 && !tweede.empty() && weekVan(tweede) == weekVan(invoer1))
                MachinePlanWeek1 = verschoven1;
            if (PlanWeekDoorgeschoven2 && !tweede.empty() && weekVan(tweede) == weekVan(invoer2))
                MachinePlanWeek2 = verschoven2;
            if (MachinePlanWeek1.empty() && !MachinePlanWeek2.empty())
                std::swap(MachinePlanWeek1, MachinePlanWeek2);
            wijzigingen.push_back(
                { data::Trim(eerste + " " + tweede), MachinePlanWeek1 + " " + MachinePlanWeek2 });
        }
    }
    // Each machine's weeks are written where its old weeks stood; machines with the same
    // old weeks get the same new ones.
    for (const auto& w : wijzigingen) {
        try {
            db::DatabaseConnectie().execute(
                "UPDATE Machine SET Field19 = ? WHERE Field2 = ? AND trim(Field19) = ?",
                { w.nieuw, HuidigKlantNummer, w.oud });
        } catch (const std::exception&) {
        }
    }
    try {
        machines.GetMachine(HuidigKlantNummer, HuidigMachineNummer);
        if (ServiceThuisOmgeving* t = ServiceThuis())
            t->ZetMachineWaarde(19, data::Trim(HuidigeMachine.Field19));
    } catch (const std::exception&) {
    }
}

} // namespace tkr::module1ext
