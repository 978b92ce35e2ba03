#pragma once
// The planning period: the range of plan weeks within which waiting customers are due.
// Storing a period re-arms the customers whose plan week lies in it.
#include <optional>
#include <string>
#include <string_view>

namespace tkr::service {

inline constexpr const char* kWeekVolgordeMelding
    = "U heeft de eerste week groter dan of gelijk gemaakt aan de tweede week.";

// A complete plan week ww-jj: two digits, a dash, two digits.
bool IsVolledigeWeek(std::string_view week);
// The year-week number of a complete plan week: year * 100 + week ("45-14" gives 1445).
std::optional<int> JaarWeekGetal(std::string_view week);
// Week number 00 or above 52: a week that does not exist.
bool IsOngeldigWeekNummer(std::string_view weekCijfers);

enum class PeriodeUitkomst {
    Opgeslagen,
    // The first week is not before the last: nothing stored.
    Volgorde,
    // A week is not complete: nothing stored.
    Onvolledig,
};
// Checks the order and stores the period (from, to) with the re-arming of the customers,
// all or nothing.
PeriodeUitkomst SlaPlanningsperiodeOp(const std::string& van, const std::string& tot);

// A state of blanks becomes no state; then each plan week whose year-week key lies in the
// period (both ends included) and whose state is 'klaar' or none becomes 'wacht'.
void ZetKlantenOpWacht(const std::string& van, const std::string& tot);

} // namespace tkr::service
