#pragma once
// Changing the shape of a table in an administration database: adding a column,
// and rebuilding a table without some columns or with columns of another type
// (SQLite cannot change a column's type in place). Values move over converted to
// the new type; amounts become whole cents where the new type is a decimal amount.
#include "platform/db/Database.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tkr::admin {

// The name under which the database holds a table (any letter case), if it does.
std::optional<std::string> WerkelijkeTabelNaam(db::Connection& c, std::string_view tabel);

// Adds the column when the table has none of that name (letter case ignored).
// `type` is in the old engine's words ("char(15)", "number", "yesno" ...). True when added.
bool VoegKolomToeAlsNodig(
    db::Connection& c, std::string_view tabel, std::string_view kolom, std::string_view type);

struct NieuwType {
    std::string kolom;
    std::string type; // old engine's words; "decimal(p,2)" holds whole cents
};

// Drops the listed columns that exist and gives the listed columns that exist the
// new type, in one rebuild of the table that keeps the order of the other columns,
// their types, collations and the table's indexes. Nothing happens when no listed
// column exists or every retyped column already has the storage of its new type.
// True when the table was rebuilt.
bool HerbouwTabel(db::Connection& c, std::string_view tabel, const std::vector<std::string>& weg,
    const std::vector<NieuwType>& nieuweTypen);
// True when HerbouwTabel with the same lists would rebuild the table.
bool HerbouwNodig(db::Connection& c, std::string_view tabel, const std::vector<std::string>& weg,
    const std::vector<NieuwType>& nieuweTypen);

} // namespace tkr::admin
