/*
 * Derives year texts from a plan week ww-jj by cutting at fixed positions.
 */
#include "service/records/ServiceVelden.h"

#include <cstdio>

namespace tkr::service {

std::string VolgendJaar(std::string_view week)
{
    // "12-19" gives "20" and "12-99" gives "00"; an unreadable year counts as 0 and gives "01".
    const int jaar = week.size() >= 5 ? static_cast<int>(data::LeesGeheel(week.substr(3, 2)).value_or(0)) : 0;
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", (jaar + 1) % 100);
    return buf;
}

std::string JaarWeekSleutel(std::string_view week)
{
    if (week.size() < 5)
        return {};
    return std::string(week.substr(3, 2)) + std::string(week.substr(0, 2));
}

} // namespace tkr::service
