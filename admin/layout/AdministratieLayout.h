#pragma once
// The table layout of an administration database and the making of a new one
// with the rows a new administration starts from.
#include "platform/db/Database.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::admin {

// One column as the layout declares it, with the type in the old engine's words
// ("number", "single", "short", "integer", "decimal(12,2)", "char(8)", "text(30)",
// "memo", "date", "yesno").
struct Kolom {
    const char* naam;
    const char* type;
};

struct Tabel {
    const char* naam;
    std::vector<Kolom> kolommen;
};

// Every table of a new administration, in the order of creation, each with its
// columns in their order.
const std::vector<Tabel>& AdministratieTabellen();
const Tabel* ZoekTabel(std::string_view naam);

// The SQLite declaration of a column type:
//  number                  REAL
//  single, short, integer  INTEGER (64-bit, so keys keep every digit)
//  decimal(p,2)            INTEGER holding whole cents (the layout version stamp
//                          `versienum` holds the plain number)
//  date                    TEXT "yyyy-mm-dd"
//  yesno                   INTEGER 1 or 0
//  char(n), text(n), memo  TEXT COLLATE NOCASE: text compares, sorts and groups
//                          without regard to case, as the bookkeeping screens expect
std::string SqliteType(std::string_view type);

// The CREATE TABLE statement of a table of the layout.
std::string CreateStatement(const Tabel& tabel);

// The indexes that the booking-line store and the selections of the booking
// screens, the ledger and the reminders search by: on the booking lines (TABELB)
// the line number, the journal (in line order, by invoice, and with the columns
// its balance sums), relation, account, counter-account, date, invoice and VAT
// account, and the columns of the ledger totals; on the relation tables the relation
// number the selections join on.
struct BoekingsIndex {
    const char* naam;
    const char* tabel;
    const char* kolommen;
};
const std::vector<BoekingsIndex>& BoekingsIndexen();
// Makes those of them that the database lacks, and makes again each one that an
// earlier layout made under the same name over other columns. A table the database
// lacks is passed over.
void MaakBoekingsIndexen(db::Connection& c);

// Makes the whole layout with its seed rows on an open, empty database, in one
// transaction: on any failure nothing is left behind in it.
void MaakAdministratieLayout(db::Connection& c);

// Makes the database file `bestand` with the whole layout and its seed rows and
// leaves `c` open on it. Refuses (DbError) when the file exists already; when a
// step fails, the half-made file is removed again and the error passes on.
void MaakAdministratieBestand(const std::filesystem::path& bestand, db::Connection& c);

} // namespace tkr::admin
