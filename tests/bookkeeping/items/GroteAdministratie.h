#pragma once
// A large administration made at run time: `relaties` debtors, creditors and other
// relations, and `lijnen` booking lines spread over them by a fixed formula (every
// relation kind on its control account, lines without kind against either control account
// and without counter-account, every journal
// kind, about 30 invoice numbers per relation, invoice 0 among them, and dates that run
// past the booking year 2024), and the statement that groups the same lines per relation
// kind, relation and invoice as the list of all relations counts them.
#include "admin/layout/AdministratieLayout.h"
#include "bookkeeping/items/PostenOpslag.h"
#include "platform/db/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tkrtest {

inline void MaakGroteAdministratie(
    tkr::db::Connection& c, int64_t relaties, int64_t lijnen, bool metIndexen = true)
{
    // The lines go in without the indexes, which are made afterwards in one sorted pass
    // (or not at all, where only the result counts and not the time it takes).
    std::vector<std::string> indexen;
    c.forEach("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='TABELB' AND sql IS NOT NULL",
        {}, [&](const std::vector<tkr::db::Value>& r) {
            indexen.push_back(r[0].toText());
            return true;
        });
    for (const auto& i : indexen)
        c.execute("DROP INDEX " + tkr::db::Connection::quoteIdentifier(i));
    c.execute("BEGIN");
    for (const char* tabel : { "TABELD", "TABELI", "TABELS" })
        c.execute(std::string("INSERT INTO ") + tabel
                + " (NUM, NAAM) WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r WHERE n<?) "
                  "SELECT n, 'Relatie ' || n FROM r",
            { relaties });
    c.execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n+1 FROM r WHERE n<?1), "
        "h(n, a, b, d) AS (SELECT n, (n*2654435761) % 1000003, (n*40503 + 7) % 999983, (n*69069 + 1) % "
        "1000033 "
        "FROM r) "
        "SELECT 1, 'KAS', substr('BFINVBFNVN', a % 10 + 1, 1), n, "
        "CASE a % 5 WHEN 0 THEN 1300 WHEN 1 THEN 1600 WHEN 3 THEN 1300 ELSE 8000 END, "
        "CASE WHEN a % 5 = 4 THEN (b % 3) * 1300 - (b % 3 = 2) * 1000 ELSE 0 END, "
        "CASE a % 5 WHEN 0 THEN 'D' WHEN 1 THEN 'C' WHEN 2 THEN 'S' WHEN 3 THEN 'D' ELSE '' END, "
        "b % ?2 + 1, d % 30, date('2024-01-01', '+' || (d % 400) || ' days'), (a * 7 + b) % 100001 - 50000, "
        "'Regel ' || n, 0, 0, 0, 0, 0, 0 FROM h",
        { lijnen, relaties });
    c.execute("COMMIT");
    if (metIndexen)
        tkr::admin::MaakBoekingsIndexen(c);
}

// Per relation of the kind: relation|amount|payments, in cents, by relation, dated up to
// 31-12-2024. A debtor's or creditor's line counts with what it books on the control
// account (1300, 1600): its amount on it, the opposite against it; creditors and other
// relations with the other sign. An invoice carried in by an opening balance counts with
// that line only.
inline std::string GroepeerPerFactuur(tkr::posten::Soort soort)
{
    const std::string tot = "DATUM BETWEEN '1900-01-01' AND '2024-12-31'";
    const auto opRekening = [](const std::string& rekening, const std::string& teken) {
        return "(CASE WHEN REKEN=" + rekening + " THEN " + teken + "*BEDRAG WHEN TEGEN_REKE=" + rekening
            + " AND DB_SOORT IN ('N','I','V') THEN -" + teken + "*BEDRAG ELSE 0 END)";
    };
    const auto per = [&](const std::string& rekening, const std::string& teken, const char* zonder,
                         const char* facturen) {
        const std::string op = opRekening(rekening, teken);
        return "MAX(DB_SOORT='B') AS b, SUM(CASE WHEN DB_SOORT='B' THEN " + op
            + " ELSE 0 END) AS opening, SUM(CASE WHEN DB_SOORT IN " + facturen + " THEN " + op
            + " ELSE 0 END) AS factuur, SUM(CASE WHEN DB_SOORT='N' THEN " + op
            + " ELSE 0 END) AS betaald FROM TABELB WHERE DB_SOORT<>'" + zonder + "' AND (REKEN=" + rekening
            + " OR (TEGEN_REKE=" + rekening + " AND DB_SOORT IN ('N','I','V'))) AND ";
    };
    std::string lijnen;
    switch (soort) {
    case tkr::posten::Soort::Debiteur:
        lijnen = per("1300", "1", "I", "('F','V')") + tot;
        break;
    case tkr::posten::Soort::Crediteur:
        lijnen = per("1600", "(-1)", "V", "('I')") + tot;
        break;
    case tkr::posten::Soort::Sub:
        lijnen
            = "0 AS b, 0 AS opening, SUM(CASE WHEN DB_SOORT IN ('B','F','I','V') THEN -BEDRAG ELSE 0 END) "
              "AS factuur, SUM(CASE WHEN DB_SOORT='N' THEN -BEDRAG ELSE 0 END) AS betaald FROM TABELB WHERE "
              "SUBADMIN='S' AND "
            + tot;
        break;
    }
    return "WITH f AS (SELECT RELAT, FAKTUUR, " + lijnen
        + " GROUP BY RELAT, FAKTUUR) SELECT RELAT, SUM(opening + CASE WHEN b THEN 0 ELSE factuur END), "
          "SUM(betaald) FROM f GROUP BY RELAT ORDER BY RELAT;";
}

} // namespace tkrtest
