#pragma once
// Reading the fixed-width text columns of the service tables: trimmed, NULL as empty.
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <string>
#include <string_view>

namespace tkr::service {

// The one connection to the open service database.
inline db::Connection& Con()
{
    return db::DatabaseConnectie();
}

inline std::string Veld(const db::Recordset& rs, std::string_view kolom)
{
    return data::Trim(rs[kolom].toText());
}

// The two-digit year of a plan week ww-jj plus one, as (yy + 1) mod 100 in two digits.
std::string VolgendJaar(std::string_view week);
// The year-week key of a plan week ww-jj: year then week ("12-19" gives "1912").
std::string JaarWeekSleutel(std::string_view week);

} // namespace tkr::service
