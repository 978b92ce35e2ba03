/*
 * Splits, checks and stores a customer's two plan weeks, kept together in Field27 as one text such
 * as "45-14 03-15". The checks stand apart from the store: SlaPlanWekenOp runs none of them, so a
 * caller has to do that beforehand. The store puts the weeks in the session, updates customer and
 * machines in one transaction, and then brings the session in line and reports the change.
 */
#include "service/planning/PlanWeken.h"

#include "common/state/AdministratieGewijzigd.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/home/Weergave.h"
#include "service/planning/Planningsperiode.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"

namespace tkr::service {

// "45-14 03-15" gives "45-14" and "03-15". Trimming comes first, as a trailing blank would
// otherwise be taken for the split and leave week 2 empty.
PlanWeekPaar SplitsPlanWeken(const std::string& opgeslagen)
{
    const std::string tekst = data::Trim(opgeslagen);
    const size_t spatie = tekst.rfind(' ');
    if (spatie == std::string::npos)
        return { tekst, {} };
    return { data::Trim(tekst.substr(0, spatie)), data::Trim(tekst.substr(spatie + 1)) };
}

std::string LeesPlanWeken(const std::string& klantNummer)
{
    const db::Value weken = Con().scalar("SELECT Field27 FROM Klanten WHERE Field1 = ?", { klantNummer });
    return weken.isNull() ? std::string() : data::Trim(weken.toText());
}

// Only the last two characters count: with huidigJaar 14, "45-14" passes, as do years 13 to 16.
// Text that is no number there gives false.
bool JaartalToegestaan(const std::string& week1, int huidigJaar)
{
    const std::string week = data::Trim(week1);
    if (week.size() < 2)
        return false;
    const auto jaar = data::LeesGeheel(week.substr(week.size() - 2));
    return jaar && *jaar >= huidigJaar - 1 && *jaar <= huidigJaar + 2;
}

int HuidigJaarTweeCijfers()
{
    const std::string vandaag = data::VandaagIso();
    return static_cast<int>(data::LeesGeheel(vandaag.substr(2, 2)).value_or(0));
}

// Compares year before week: "45-14" becomes 1445 and "03-15" becomes 1503, so they are in order.
// Equal weeks are not, nor is a pair with an incomplete week.
bool WekenInVolgorde(const std::string& week1, const std::string& week2)
{
    const std::string a = data::Trim(week1);
    const std::string b = data::Trim(week2);
    if (a.empty() || b.empty())
        return true;
    const auto eerste = JaarWeekGetal(a);
    const auto tweede = JaarWeekGetal(b);
    return eerste && tweede && *eerste < *tweede;
}

bool WeekOpslaanbaar(const std::string& week)
{
    const std::string w = data::Trim(week);
    // Completeness is tested first, so the week number check gets two digits, as its text
    // comparison needs.
    return w.empty() || (IsVolledigeWeek(w) && !IsOngeldigWeekNummer(w.substr(0, 2)));
}

void SlaPlanWekenOp(const std::string& week1, const std::string& week2, bool nieuwBezoek)
{
    // Comes before ZetWeken, so that without a customer the session keeps its weeks as well.
    HuidigeSessie().EisKlant();
    HuidigeSessie().ZetWeken(data::Trim(week1), data::Trim(week2));
    const std::string klant = HuidigeSessie().Klant().Nummer();
    // The current machine, the one the home screen shows, is the one whose plan weeks are
    // compared.
    const int16_t machineOpScherm = HuidigeSessie().MachineNummer();
    {
        db::Transaction tx(Con());
        Klanten klanten;
        klanten.UpdatePlanWeekinKlanten(klant);
        klanten.UpdateField30enField31inKlanten(klant, nieuwBezoek);
        klanten.GetKlanten(klant, 0, nieuwBezoek);
        Machine().PutServicePlanningInMachine(klant, machineOpScherm);
        module1ext::TelMachinesVanKlant(klant);
        tx.commit();
    }
    // The service entry reads the customer without taking it over: the new weeks are its
    // plan weeks all the same.
    HuidigeSessie().ZetKlantPlanWeken(
        HuidigeSessie().PlanWeken().week1 + " " + HuidigeSessie().PlanWeken().week2);
    MeldWijziging({ Wijziging::KlantPlanWeken, {} });
    // Only now do the new weeks replace the entered ones: the machine update above still needs the
    // old pair to find the machines that carried it.
    HuidigeSessie().ZetInvoerWeken(HuidigeSessie().PlanWeken().week1, HuidigeSessie().PlanWeken().week2);
    // The machine is read again after the update, so the session holds its stored weeks. When it
    // is not found, the machine data stays and no plan week is reported.
    if (auto machine = Machine::Lees(klant, HuidigeSessie().MachineNummer())) {
        HuidigeSessie().ZetMachineGegevens(*machine);
        HuidigeSessie().MeldPlanWeek();
    }
}

} // namespace tkr::service
