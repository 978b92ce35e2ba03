/*
 * Lists customers by the state of their plan weeks, makes a chosen one current, and keeps the grid
 * position and last customer in the settings. Each customer has two plan weeks with a state of
 * their own, so LeesPlanningRijen tests them apart and a customer can give no row, one or two. A
 * setting that cannot be saved is passed over, as the overview can do without it.
 */
#include "service/planning/PlanningOverzicht.h"

#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"

#include <exception>

namespace tkr::service {

namespace {

// Indexed by the selection constants, so the order must follow their values 0 to 2;
// LeesPlanningRijen refuses other selections before using it.
const char* const kStaten[] = { "klaar", "pland", "wacht" };

std::string tekstOfLeeg(const db::Recordset& rs, const char* kolom)
{
    const db::Value v = rs[kolom];
    return v.isNull() ? std::string() : v.toText();
}

// Characters of the plan-week text, as far as it holds them.
std::string deel(const std::string& weken, size_t begin, size_t lengte)
{
    // With only one week stored, as in "45-14", week 2 would begin at 6, past the end, where
    // substr throws; it gives an empty text instead.
    return begin < weken.size() ? weken.substr(begin, lengte) : std::string();
}

// The year-week key of the week at `begin` in the plan-week text: its year, then its week.
std::string sleutel(const std::string& weken, size_t begin)
{
    // In "45-14 03-15" the week at 0 gives "1445" and the one at 6 gives "1503". With the year in
    // front, comparing as text follows the calendar.
    return deel(weken, begin + 3, 2) + deel(weken, begin, 2);
}

} // namespace

PlanningSelectie LeesPlanningRijen(int selectie, const std::string& postcode, const std::string& plaats)
{
    PlanningSelectie uit;
    if (selectie < kAfgehandeld || selectie > kInBehandeling1)
        return uit;
    Klanten klanten;
    RecordRef lijst = klanten.GetKLantenvoorPlanWeek(selectie, "", 0, postcode, plaats);
    // Tested for each valid selection, and before the period is dereferenced below.
    if (!klanten.PlanPeriodeGelezen()) {
        uit.periodeGelezen = false;
        return uit;
    }
    if (!lijst.IsOpen())
        return uit;
    const std::string van = JaarWeekSleutel(klanten.PlanPeriode()->van);
    const std::string tot = JaarWeekSleutel(klanten.PlanPeriode()->tot);
    const std::string staat = kStaten[selectie];
    db::Recordset& rs = *lijst;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const std::string weken = data::Trim(tekstOfLeeg(rs, "Field27"));
        const struct {
            const char* kolom;
            size_t begin;
        } slots[] = { { "Field30", 0 }, { "Field31", 6 } };
        for (const auto& slot : slots) {
            if (tekstOfLeeg(rs, slot.kolom) != staat)
                continue;
            // Both ends of the period count: from "1445" to "1503", week "52-14" is listed and
            // "04-15" is not. An empty key sorts before the start and drops out.
            if (selectie == kInBehandeling1) {
                const std::string s = sleutel(weken, slot.begin);
                if (!(s >= van && s <= tot))
                    continue;
            }
            const std::string week = deel(weken, slot.begin, 5);
            uit.rijen.push_back({ rs["Field1"].toText(), week, tekstOfLeeg(rs, "Field2"),
                tekstOfLeeg(rs, "Field3"), tekstOfLeeg(rs, "Field4"), tekstOfLeeg(rs, "Field5"),
                std::to_string(uit.rijen.size() + 1) });
        }
    }
    return uit;
}

// The session gets its customer before LeesKlant runs, and MeldKlant comes last, so whoever is
// told finds the reading done.
void KiesKlantUitPlanning(const std::string& nummer, const std::string& planWeek)
{
    HuidigeSessie().ZetMachine(0);
    HuidigeSessie().KiesKlant(nummer, planWeek);
    module1ext::ZetZoekMethode(3);
    module1ext::LeesKlant();
    HuidigeSessie().MeldKlant();
}

RasterPositie LeesRasterPositie()
{
    RasterPositie p;
    Registry& r = Registry::Instance();
    // The results are not returned: they are picked up below from the shared KolomIndex and
    // RegelNummer, so both calls must come first. A row of 0 becomes 1.
    r.RegGet("KolomIndex");
    r.RegGet("RegelNummer");
    p.kolom = static_cast<int>(KolomIndex);
    p.regel = RegelNummer == 0 ? 1 : static_cast<int>(RegelNummer);
    return p;
}

void BewaarRasterPositie(int kolom, int regel)
{
    try {
        Registry::Instance().RegSave("KolomIndex", std::to_string(kolom));
        Registry::Instance().RegSave("RegelNummer", std::to_string(regel));
    } catch (const std::exception&) {
        // A position that cannot be kept only means the list opens at its start.
    }
}

void SluitPlanningOverzicht(const std::string& nummer)
{
    try {
        Registry::Instance().RegSave("BedrijfsNrZEPT", nummer);
    } catch (const std::exception&) {
        // The overview closes all the same; the home screen then brings back the one before.
    }
}

} // namespace tkr::service
