#pragma once
// The table layout of the service database and the making of a new one. ZEPT2010
// makes the file with every table on its first start on a new program folder.
#include "admin/layout/AdministratieLayout.h"
#include "platform/db/Database.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tkr::service {

// A table with its columns, typed in the old engine's words as the administration's
// layout is, and "counter" for a key the database assigns.
using ServiceKolom = admin::Kolom;
using ServiceTabel = admin::Tabel;

// Every table of the service database, in the order of creation.
const std::vector<ServiceTabel>& ServiceTabellen();

// The CREATE TABLE statement of a table of the layout: a counter becomes the row's
// own key, text compares without regard to case.
std::string ServiceCreateStatement(const ServiceTabel& tabel);

// Makes every table with its seed rows on an open, empty database, in one transaction.
void MaakServiceLayout(db::Connection& c);

// Makes the service database file with its whole layout; the connection is closed
// again afterwards. Refuses (DbError) when the file exists; a half-made file is removed.
void MaakServiceBestand(const std::filesystem::path& bestand);

} // namespace tkr::service
