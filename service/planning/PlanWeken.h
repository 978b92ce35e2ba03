#pragma once
// The plan weeks of the current customer as the plan-week entry sets them: the two weeks
// read from the stored text, the checks on what was typed, and the store of a confirmed
// pair with everything that follows it (states, machines, yearly visits, home screen).
#include <string>

namespace tkr::service {

inline constexpr const char* kJaartalMelding
    = "Het jaartal verschilt meer dan 1 jaar met de systeemdatum. Pas dit eerst aan.";
inline constexpr const char* kOnvolledigeWeekMelding = "Vul de planweek volledig in (ww-jj).";

struct PlanWeekPaar {
    std::string week1;
    std::string week2;
};
// The stored text split at its last blank; without a blank the whole text is week 1.
PlanWeekPaar SplitsPlanWeken(const std::string& opgeslagen);
// The stored plan weeks of a customer (empty when it has none or is not there).
std::string LeesPlanWeken(const std::string& klantNummer);

// The year of week 1 lies from one year before to two years after the current year
// (both two digits); false for an empty week.
bool JaartalToegestaan(const std::string& week1, int huidigJaar);
// The current year's two digits.
int HuidigJaarTweeCijfers();
// Two weeks are in order when one is empty or the first comes before the second by year,
// then week.
bool WekenInVolgorde(const std::string& week1, const std::string& week2);
// A week that can be stored: empty, or complete with a week number from 01 to 52.
bool WeekOpslaanbaar(const std::string& week);

// Stores the weeks for the session's Klant.Nummer: the plan weeks, their states, the machines that
// carried the old weeks (the session's PlanWeken.invoer1/2) and the yearly visits, all or nothing; then
// the home screen's machine line and machine plan week. `nieuwBezoek`: the weeks of a new
// service visit, whose customer is not read back. Throws when the store failed, and
// GeenKlantFout, with nothing changed, when no customer is current.
void SlaPlanWekenOp(const std::string& week1, const std::string& week2, bool nieuwBezoek);

} // namespace tkr::service
