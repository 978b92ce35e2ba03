/*
 * Checks weeks written as ww-jj, stores the planning period and sets customers with a plan week in
 * it to 'wacht'. Weeks are compared by a key with the year in front, since the written form would
 * sort by week number. SlaPlanningsperiodeOp wraps both writes in one transaction;
 * ZetKlantenOpWacht starts none of its own.
 */
#include "service/planning/Planningsperiode.h"

#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/records/Planning.h"
#include "service/records/ServiceVelden.h"

#include <cctype>

namespace tkr::service {

namespace {

bool cijfer(char c)
{
    // The cast is needed because isdigit is undefined for negative char values.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

bool IsVolledigeWeek(std::string_view week)
{
    return week.size() == 5 && cijfer(week[0]) && cijfer(week[1]) && week[2] == '-' && cijfer(week[3])
        && cijfer(week[4]);
}

std::optional<int> JaarWeekGetal(std::string_view week)
{
    if (!IsVolledigeWeek(week))
        return std::nullopt;
    return static_cast<int>(data::LeesGeheel(JaarWeekSleutel(week)).value_or(0));
}

bool IsOngeldigWeekNummer(std::string_view weekCijfers)
{
    // Compared as text, which is right only for two digits: "9" would sort above "52".
    return weekCijfers == "00" || weekCijfers > std::string_view("52");
}

PeriodeUitkomst SlaPlanningsperiodeOp(const std::string& van, const std::string& tot)
{
    const auto eerste = JaarWeekGetal(data::Trim(van));
    const auto laatste = JaarWeekGetal(data::Trim(tot));
    if (!eerste || !laatste)
        return PeriodeUitkomst::Onvolledig;
    // Equal weeks are refused too, so a period spans at least two different weeks.
    if (*eerste >= *laatste)
        return PeriodeUitkomst::Volgorde;
    db::Transaction tx(Con());
    ToonWeek().Replacetoonweek(van, tot);
    ZetKlantenOpWacht(data::Trim(van), data::Trim(tot));
    tx.commit();
    return PeriodeUitkomst::Opgeslagen;
}

void ZetKlantenOpWacht(const std::string& van, const std::string& tot)
{
    const db::Params grenzen { JaarWeekSleutel(van), JaarWeekSleutel(tot) };
    // Has to run before the updates below, which find a missing state with IS NULL and would pass
    // over blanks.
    Con().execute("UPDATE Klanten SET Field30 = NULL WHERE Field30 = '   '");
    Con().execute("UPDATE Klanten SET Field31 = NULL WHERE Field31 = '   '");
    // substr counts from 1 in SQL: "45-14 03-15" gives "1445" here and "1503" for week 2.
    const std::string week1 = "(substr(Field27, 4, 2) || substr(Field27, 1, 2))";
    const std::string week2 = "(substr(Field27, 10, 2) || substr(Field27, 7, 2))";
    // A week in state 'pland' matches neither condition and keeps its state.
    for (const char* staat : { "Field30 = 'klaar'", "Field30 IS NULL" })
        Con().execute(std::string("UPDATE Klanten SET Field30 = 'wacht' WHERE ") + staat + " AND " + week1
                + " >= ? AND " + week1 + " <= ?",
            grenzen);
    for (const char* staat : { "Field31 = 'klaar'", "Field31 IS NULL" })
        Con().execute(std::string("UPDATE Klanten SET Field31 = 'wacht' WHERE ") + staat + " AND " + week2
                + " >= ? AND " + week2 + " <= ?",
            grenzen);
}

} // namespace tkr::service
