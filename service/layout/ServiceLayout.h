#pragma once
// The table layout of the service database and the making of a new one. ZEPT2010
// makes the file with every table on its first start on a new program folder.
#include "platform/db/Database.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::service {

// One column: its name and its type in the old engine's words ("counter" for a key
// the database assigns, "char(n)" for fixed-width text, "short", "integer", "yesno").
struct ServiceKolom {
    const char* naam;
    const char* type;
};

struct ServiceTabel {
    const char* naam;
    std::vector<ServiceKolom> kolommen;
};

// Every table of the service database, in the order of creation.
const std::vector<ServiceTabel>& ServiceTabellen();
const ServiceTabel* ZoekServiceTabel(std::string_view naam);

// The CREATE TABLE statement of a table of the layout: a counter becomes the row's
// own key, text compares without regard to case.
std::string ServiceCreateStatement(const ServiceTabel& tabel);

// Makes every table with its seed rows on an open, empty database, in one transaction.
void MaakServiceLayout(db::Connection& c);

// Makes the service database file with its whole layout; the connection is closed
// again afterwards. Refuses (DbError) when the file exists; a half-made file is removed.
void MaakServiceBestand(const std::filesystem::path& bestand);

} // namespace tkr::service
