#include "records/MutatieBoeken.h"
#include "common/state/Menuknoppen.h"
#include "data/Gedeeld.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tkr {

namespace {

// The values a selection binds, in the order its statement names them.
enum class W {
    Dagboek, // Zoekterm 0
    Soort, // Zoekterm 1
    Tegenrekening, // Zoekterm 2 as a number
    FactuurZoekterm, // Zoekterm 4 as a number
    Van, // first day of the booking year
    Tot, // last day of the booking year
    Begin, // 1 January 1900
    Factuur, // the invoice number the caller names
    Relatie, // the relation the caller names
    Rekening, // the account the caller names
    Vandaag,
};

using Z = std::array<std::string, 5>;

struct Selectie {
    std::string_view code;
    bool eersteNegen; // compare only the first nine characters of the code
    bool (*geldt)(const Z&);
    const char* sql;
    std::vector<W> waarden;
};

bool is(const std::string& s, const char* v)
{
    return s == v;
}

#define FACTUUR_DEBITEUR                                                                                     \
    "SELECT * FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND S=? AND DB_SOORT='F' "
#define DAGBOEK_REKENING                                                                                     \
    "SELECT * FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND S=? AND DB_SOORT=? "
// The booking-year limit covers most lines of a file, so the date index would only
// slow it down: the unary + keeps the planner from taking it for this term (the
// comparison and its collation stay those of the column). The same + on the first
// sort key of a selection of most lines has them sorted after reading instead of
// read one by one in the order of an index.
#define IN_BOEKJAAR "+DATUM BETWEEN ? AND ? "
#define DEB_REGEL "(SUBADMIN='D' OR (SUBADMIN='' AND TEGEN_REKE<>0)) "
#define CRE_REGEL "(SUBADMIN='C' OR (SUBADMIN='' AND TEGEN_REKE<>0)) "

// The one table of selections: every rule whose condition holds runs in this order,
// so the last of them gives the result.
const std::vector<Selectie>& selecties()
{
    using enum W;
    static const std::vector<Selectie> regels = {
        // Journal lines for booking entry and the invoice journal.
        { menuknop::Boeken, false, [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='D' AND " IN_BOEKJAAR "ORDER BY FAKTUUR", { Dagboek, Van, Tot } },
        { menuknop::Boeken, false,
            [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && z[3].empty() && !z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='D' AND FAKTUUR=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR",
            { Dagboek, Factuur, Van, Tot } },
        { menuknop::Boeken, false,
            [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && is(z[3], "D") && !z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='D' AND FAKTUUR=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR",
            { Dagboek, Factuur, Van, Tot } },
        { menuknop::Boeken, false,
            [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && is(z[3], "F") && z[4].empty(); },
            FACTUUR_DEBITEUR "AND " IN_BOEKJAAR "ORDER BY FAKTUUR", { Dagboek, Van, Tot } },
        { menuknop::Boeken, false,
            [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && is(z[3], "F") && !z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='F' AND FAKTUUR=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR",
            { Dagboek, Factuur, Van, Tot } },
        { menuknop::Boeken, false, [](const Z& z) { return is(z[1], "F") && is(z[2], "0") && !z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='D' AND FAKTUUR=? ORDER BY FAKTUUR", { Dagboek, Factuur } },
        { menuknop::Boeken, false, [](const Z& z) { return is(z[1], "F") && is(z[2], "0") && z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='D' AND " IN_BOEKJAAR "ORDER BY FAKTUUR", { Dagboek, Van, Tot } },
        { menuknop::Boeken, false,
            [](const Z& z) { return !is(z[1], "F") && !is(z[1], "B") && is(z[2], "0"); },
            DAGBOEK_REKENING "AND TABELB.TEGEN_REKE=0 AND " IN_BOEKJAAR "ORDER BY REGEL",
            { Dagboek, Soort, Van, Tot } },
        { menuknop::Boeken, false,
            [](const Z& z) { return !is(z[1], "F") && !is(z[1], "B") && !is(z[2], "0"); },
            DAGBOEK_REKENING "AND TABELB.TEGEN_REKE=? AND " IN_BOEKJAAR "ORDER BY REGEL",
            { Dagboek, Soort, Tegenrekening, Van, Tot } },
        { menuknop::Boeken, false, [](const Z& z) { return is(z[1], "B"); },
            DAGBOEK_REKENING "AND TABELB.TEGEN_REKE=? ORDER BY REGEL", { Dagboek, Soort, Tegenrekening } },
        { menuknop::Boeken, false, [](const Z& z) { return is(z[1], "V") || is(z[1], "I"); },
            DAGBOEK_REKENING "AND " IN_BOEKJAAR "ORDER BY REGEL", { Dagboek, Soort, Van, Tot } },
        // Journal overview and invoice check.
        { menuknop::Overzichten, false,
            [](const Z& z) {
                return is(z[1], "B") || is(z[1], "I") || is(z[1], "V") || (is(z[1], "N") && is(z[2], "0"));
            },
            DAGBOEK_REKENING "AND " IN_BOEKJAAR "ORDER BY TABELB.REGEL", { Dagboek, Soort, Van, Tot } },
        { menuknop::Overzichten, false, [](const Z& z) { return is(z[1], "N") && !is(z[2], "0"); },
            "SELECT * FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND (S=? AND DB_SOORT=? AND "
            "(TABELB.TEGEN_REKE=?) OR (DB_SOORT='B' AND TABELB.REKEN=?)) AND " IN_BOEKJAAR "ORDER BY REGEL",
            { Dagboek, Soort, Tegenrekening, Tegenrekening, Van, Tot } },
        { menuknop::Overzichten, false, [](const Z& z) { return is(z[1], "F"); },
            "SELECT * FROM TABELB WHERE S=? AND DB_SOORT=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR, REGEL",
            { Dagboek, Soort, Van, Tot } },
        // Mutation overviews.
        { menuknop::ReeksMutaties, true,
            [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && is(z[3], "F") && !z[4].empty(); },
            FACTUUR_DEBITEUR "AND SUBADMIN='F' AND FAKTUUR=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR",
            { Dagboek, Factuur, Van, Tot } },
        { menuknop::MutatiesZoeken, false, [](const Z&) { return true; },
            "SELECT * FROM TABELB WHERE " IN_BOEKJAAR "ORDER BY +DATUM", { Van, Tot } },
        { menuknop::MutatiesZoeken, false, [](const Z& z) { return !z[4].empty(); },
            "SELECT * FROM TABELB WHERE SUBADMIN='F' AND FAKTUUR=? AND " IN_BOEKJAAR "ORDER BY DATUM",
            { FactuurZoekterm, Van, Tot } },
        // Relation screens: ledger card, items of one relation, of all, per invoice.
        { menuknop::DebiteurGrootboekkaart, false, nullptr,
            "SELECT * FROM TABELB, TABELD WHERE TABELB.RELAT=TABELD.NUM AND DB_SOORT<>'I' AND " DEB_REGEL
            "AND RELAT=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT, REGEL",
            { Relatie, Begin, Tot } },
        { menuknop::CrediteurGrootboekkaart, false, nullptr,
            "SELECT * FROM TABELB, TABELI WHERE TABELB.RELAT=TABELI.NUM AND DB_SOORT<>'V' AND " CRE_REGEL
            "AND RELAT=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT, REGEL",
            { Relatie, Begin, Tot } },
        { menuknop::SubAdministratieGrootboekkaart, false, nullptr,
            "SELECT * FROM TABELB, TABELS WHERE TABELB.RELAT=TABELS.NUM AND SUBADMIN='S' AND RELAT=? "
            "AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT, REGEL",
            { Relatie, Begin, Tot } },
        { menuknop::DebiteurPosten, false, nullptr,
            "SELECT * FROM TABELB, TABELD WHERE TABELB.RELAT=TABELD.NUM AND DB_SOORT<>'I' AND " DEB_REGEL
            "AND RELAT=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT, REGEL",
            { Relatie, Begin, Tot } },
        { menuknop::CrediteurPosten, false, nullptr,
            "SELECT * FROM TABELB, TABELI WHERE TABELB.RELAT=TABELI.NUM AND DB_SOORT<>'V' AND " CRE_REGEL
            "AND RELAT=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT, REGEL",
            { Relatie, Begin, Tot } },
        { menuknop::SubAdministratiePosten, false, nullptr,
            "SELECT * FROM TABELB, TABELS WHERE TABELB.RELAT=TABELS.NUM AND SUBADMIN='S' AND RELAT=? "
            "AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT",
            { Relatie, Begin, Tot } },
        { menuknop::DebiteurenAllePosten, false, nullptr,
            "SELECT * FROM TABELB WHERE DB_SOORT<>'I' AND " DEB_REGEL "AND " IN_BOEKJAAR
            "ORDER BY +RELAT, FAKTUUR, DB_SOORT",
            { Begin, Tot } },
        { menuknop::CrediteurenAllePosten, false, nullptr,
            "SELECT * FROM TABELB WHERE DB_SOORT<>'V' AND " CRE_REGEL "AND " IN_BOEKJAAR
            "ORDER BY +RELAT, FAKTUUR, DB_SOORT",
            { Begin, Tot } },
        { menuknop::SubAdministratiesAllePosten, false, nullptr,
            "SELECT * FROM TABELB WHERE SUBADMIN='S' AND " IN_BOEKJAAR "ORDER BY +RELAT, FAKTUUR, DB_SOORT",
            { Begin, Tot } },
        { menuknop::DebiteurenPosten, false, nullptr,
            "SELECT * FROM TABELB, TABELD WHERE DB_SOORT<>'I' AND " DEB_REGEL
            "AND TABELB.RELAT=TABELD.NUM AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT",
            { Begin, Tot } },
        { menuknop::CrediteurenPosten, false, nullptr,
            "SELECT * FROM TABELB, TABELI WHERE DB_SOORT<>'V' AND " CRE_REGEL
            "AND TABELB.RELAT=TABELI.NUM AND " IN_BOEKJAAR "ORDER BY FAKTUUR, DB_SOORT",
            { Begin, Tot } },
        { menuknop::SubAdministratiesPosten, false, nullptr,
            "SELECT * FROM TABELB, TABELS WHERE SUBADMIN='S' AND TABELB.RELAT=TABELS.NUM AND " IN_BOEKJAAR
            "ORDER BY FAKTUUR, DB_SOORT",
            { Begin, Tot } },
        // Invoices to view or print, reminders and the invoice check.
        { menuknop::FacturenBekijken, false,
            [](const Z& z) { return is(z[1], "F") && z[2].empty() && !z[3].empty(); },
            "SELECT * FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND DB_SOORT='F' AND SUBADMIN='D' "
            "AND FAKTUUR=? AND " IN_BOEKJAAR "ORDER BY FAKTUUR",
            { Factuur, Begin, Tot } },
        { menuknop::FacturenBekijken, false,
            [](const Z& z) { return is(z[1], "F") && z[2].empty() && z[3].empty(); },
            "SELECT * FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND DB_SOORT='F' AND SUBADMIN='D' "
            "AND " IN_BOEKJAAR "AND IFNULL(DICHT,0)=0 ORDER BY FAKTUUR",
            { Begin, Tot } },
        { menuknop::FacturenBekijken, false, [](const Z& z) { return is(z[1], "F") && !z[2].empty(); },
            "SELECT * FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND DB_SOORT='F' AND SUBADMIN='F' "
            "AND FAKTUUR=? AND " IN_BOEKJAAR "AND IFNULL(DICHT,0)=0 ORDER BY FAKTUUR",
            { Factuur, Begin, Tot } },
        { menuknop::Aanmanen, false, [](const Z& z) { return is(z[1], "F"); },
            // Per debtor to be reminded, the sum of its lines past the payment term:
            // julianday(DATUM) + BET_TERMIJ < julianday(today) holds for a date exactly
            // when DATUM < today minus the whole days of the term, which the relation
            // index finds without reading the lines themselves. The debtors are listed once
            // (materialised), so each sum is taken once, not again for the test on it.
            "WITH aanmaning AS MATERIALIZED (SELECT C_AANMANEN, (SELECT SUM(BEDRAG) FROM TABELB WHERE "
            "TABELB.RELAT=TABELD.NUM AND " DEB_REGEL "AND TABELB.DATUM<date(?, (-CAST(TABELD.BET_TERMIJ AS "
            "INTEGER)) || ' days')) AS totaal, CAST(NUM AS INTEGER) AS RELAT, SLEUTEL_1, NAAM, ADRES, PC, "
            "PLAATS FROM TABELD WHERE C_AANMANEN='J') SELECT * FROM aanmaning WHERE totaal IS NOT NULL "
            "ORDER BY RELAT",
            { Vandaag } },
        { menuknop::ControleFacturen, false, [](const Z& z) { return is(z[1], "F") && z[3].empty(); },
            "SELECT * FROM TABELB WHERE S=? AND DB_SOORT='F' AND PERIODE=0 AND " IN_BOEKJAAR
            "ORDER BY FAKTUUR, REGEL",
            { Dagboek, Van, Tot } },
        { menuknop::ControleFacturen, false,
            [](const Z& z) { return is(z[1], "F") && !is(z[2], "0") && is(z[3], "F") && !z[4].empty(); },
            "SELECT * FROM TABELB WHERE S=? AND DB_SOORT='F' AND SUBADMIN='F' AND FAKTUUR=? AND " IN_BOEKJAAR
            "ORDER BY FAKTUUR",
            { Dagboek, Factuur, Van, Tot } },
        // Ledger account, telebanking and journal print. In the ledger-account selection the
        // booking-year limit holds only for the counter-account branch.
        { menuknop::Grootboeken, false, nullptr,
            "SELECT * FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.REKEN=? OR "
            "TABELB.TEGEN_REKE=TABELR.REKEN AND TABELB.TEGEN_REKE=? AND " IN_BOEKJAAR,
            { Rekening, Rekening, Van, Tot } },
        { menuknop::Telebanking, false, nullptr,
            "SELECT * FROM TABELB WHERE S=? AND DB_SOORT=? AND TEGEN_REKE=? AND " IN_BOEKJAAR,
            { Dagboek, Soort, Tegenrekening, Van, Tot } },
        { menuknop::DagboekenAfdrukken, false, [](const Z& z) { return z[2].empty(); },
            "SELECT * FROM TABELB WHERE S=? AND DB_SOORT=? AND (" IN_BOEKJAAR ") ORDER BY REGEL",
            { Dagboek, Soort, Van, Tot } },
        { menuknop::DagboekenAfdrukken, false, [](const Z& z) { return !z[2].empty(); },
            "SELECT * FROM TABELB WHERE ((S=? AND DB_SOORT=?) OR (DB_SOORT='B' AND REKEN=?)) AND "
            "(" IN_BOEKJAAR ") ORDER BY REGEL",
            { Dagboek, Soort, Tegenrekening, Van, Tot } },
    };
    return regels;
}

#undef FACTUUR_DEBITEUR
#undef DAGBOEK_REKENING
#undef IN_BOEKJAAR
#undef DEB_REGEL
#undef CRE_REGEL

std::string boekjaarVan()
{
    return data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.BoekjaarVan, "begindatum van het boekjaar");
}
std::string boekjaarTot()
{
    return data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.BoekjaarTot, "einddatum van het boekjaar");
}

db::Value waarde(W w, const std::array<std::string, 5>& zoekterm, const std::string& factuur,
    const std::string& rekening, int64_t relatie)
{
    switch (w) {
    case W::Dagboek:
        return zoekterm[0];
    case W::Soort:
        return zoekterm[1];
    case W::Tegenrekening:
        return data::GeheelOfWeiger(zoekterm[2], "tegenrekening");
    case W::FactuurZoekterm:
        return data::GeheelOfWeiger(zoekterm[4], "factuurnummer");
    case W::Van:
        return boekjaarVan();
    case W::Tot:
        return boekjaarTot();
    case W::Begin:
        return "1900-01-01";
    case W::Factuur:
        return data::GeheelOfWeiger(factuur, "factuurnummer");
    case W::Relatie:
        return relatie;
    case W::Rekening:
        return data::GeheelOfWeiger(rekening, "rekeningnummer");
    case W::Vandaag:
        return data::VandaagIso();
    }
    return {};
}

// The article lines of an invoice with their articles; a free-text line (article -1)
// has no article and reads as the placeholder article "temp".
const char* kFactuurArtikelen
    = "SELECT TABELB.*, TABELF.ART_NUMMER AS ART_NUMMER, "
      "CASE WHEN TABELB.ART_NUMMER=-1 THEN 'temp' ELSE TABELF.ART_NAAMKO END AS ART_NAAMKO, "
      "TABELF.ART_NAAMLA AS ART_NAAMLA, TABELF.ART_VRKPRY AS ART_VRKPRY, TABELF.ART_VRKBTW AS ART_VRKBTW, "
      "TABELF.ART_VRKEEN AS ART_VRKEEN, TABELF.ART_GROEP AS ART_GROEP, TABELF.MERK AS MERK "
      "FROM TABELB LEFT JOIN TABELF ON TABELF.ART_NUMMER=TABELB.ART_NUMMER "
      "WHERE (TABELF.ART_NUMMER IS NOT NULL OR TABELB.ART_NUMMER=-1) AND SUBADMIN='F' AND FAKTUUR=? "
      "AND DATUM BETWEEN ? AND ? ORDER BY REGEL";

} // namespace

namespace {

bool gelijk(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// A statement "SELECT <columns> FROM A, B WHERE <condition> [ORDER BY <order>]" in its
// parts; nothing for a statement of another form.
struct Vorm {
    std::string kolommen;
    std::vector<std::string> tabellen;
    std::string voorwaarde;
    std::string orde; // empty without ORDER BY
};

std::optional<Vorm> VormVan(const std::string& sql)
{
    constexpr std::string_view kSelect = "SELECT ";
    const size_t van = sql.find(" FROM ");
    const size_t waar = sql.find(" WHERE ");
    if (sql.compare(0, kSelect.size(), kSelect) != 0 || van == std::string::npos || waar == std::string::npos
        || waar < van)
        return std::nullopt;
    Vorm v;
    v.kolommen = sql.substr(kSelect.size(), van - kSelect.size());
    const std::string lijst = sql.substr(van + 6, waar - van - 6);
    for (size_t b = 0; b <= lijst.size();) {
        size_t e = lijst.find(',', b);
        if (e == std::string::npos)
            e = lijst.size();
        const std::string t = data::Trim(lijst.substr(b, e - b));
        if (t.empty() || t.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
            return std::nullopt;
        v.tabellen.push_back(t);
        b = e + 1;
    }
    const size_t orde = sql.find(" ORDER BY ", waar);
    v.voorwaarde = sql.substr(waar + 7, orde == std::string::npos ? std::string::npos : orde - waar - 7);
    if (orde != std::string::npos)
        v.orde = sql.substr(orde + 10);
    return v;
}

// "SELECT * FROM A, B WHERE ..." asking for only these columns: "SELECT A.X AS X, ... FROM
// A, B WHERE ...", each column taken from the first table that has it, as the star would
// give it first; a column no table has is left out. The engine then reads only those.
// Empty for a statement of another form.
std::string AlleenKolommen(const std::string& sql, const std::vector<std::string>& kolommen)
{
    const auto vorm = VormVan(sql);
    if (!vorm || vorm->kolommen != "*")
        return {};
    const auto& tabellen = vorm->tabellen;
    auto& c = db::DatabaseConnectie();
    std::vector<std::vector<db::ColumnInfo>> kolommenVan;
    for (const auto& t : tabellen)
        kolommenVan.push_back(c.columns(t));
    std::string uit;
    for (const auto& k : kolommen)
        for (size_t t = 0; t < tabellen.size(); ++t) {
            const auto& namen = kolommenVan[t];
            const auto it = std::find_if(
                namen.begin(), namen.end(), [&](const db::ColumnInfo& i) { return gelijk(i.name, k); });
            if (it == namen.end())
                continue;
            uit += (uit.empty() ? "SELECT " : ", ") + tabellen[t] + "."
                + db::Connection::quoteIdentifier(it->name) + " AS "
                + db::Connection::quoteIdentifier(it->name);
            break;
        }
    return uit.empty() ? std::string() : uit + sql.substr(sql.find(" FROM "));
}

// Whether every booking line books on an account the ledger holds once: joined with the
// ledger by account, the lines then stay as they are, none left out and none doubled. One
// step through the account index for each account the lines use.
bool ElkeRegelEenRekening(db::Connection& c)
{
    return c.scalar(
                "WITH RECURSIVE w(x) AS (SELECT MIN(REKEN) FROM TABELB UNION ALL SELECT (SELECT "
                "MIN(REKEN) FROM TABELB WHERE REKEN>w.x) FROM w WHERE w.x IS NOT NULL) "
                "SELECT NOT EXISTS (SELECT 1 FROM TABELB WHERE REKEN IS NULL) AND NOT EXISTS (SELECT 1 "
                "FROM w WHERE w.x IS NOT NULL AND (SELECT COUNT(*) FROM TABELR WHERE TABELR.REKEN=w.x)<>1)")
               .toInt()
        == 1;
}

// A statement of the lines joined with the ledger ("... FROM TABELB, TABELR WHERE
// TABELB.REKEN=TABELR.REKEN AND ...") that reads no column of the ledger, without the
// ledger, where the join leaves the lines as they are: the line numbers of a long journal
// are then read without looking up each line's account. Empty otherwise.
std::string ZonderGrootboek(db::Connection& c, const std::string& sql)
{
    constexpr std::string_view kKoppeling = "TABELB.REKEN=TABELR.REKEN AND ";
    const auto vorm = VormVan(sql);
    if (!vorm || vorm->tabellen != std::vector<std::string> { "TABELB", "TABELR" }
        || vorm->kolommen.find("TABELR") != std::string::npos || vorm->voorwaarde.rfind(kKoppeling, 0) != 0
        || vorm->voorwaarde.find("TABELR", kKoppeling.size()) != std::string::npos
        || vorm->orde.find("TABELR") != std::string::npos || !ElkeRegelEenRekening(c))
        return {};
    return "SELECT " + vorm->kolommen + " FROM TABELB WHERE " + vorm->voorwaarde.substr(kKoppeling.size())
        + (vorm->orde.empty() ? "" : " ORDER BY " + vorm->orde);
}

// A kept selection in order ("... ORDER BY ...") held as the rowids of its rows' tables,
// its values read a block of rows at a time as the reader reaches them, or, for a reader
// walking them in order, from the selection run once in the order of the keys. Rows that
// sort alike keep the order of their rowids, the first table's first. Nothing for a
// statement of another form, or without an order, which is read whole.
std::optional<db::Recordset> Gepagineerd(db::Connection& c, const std::string& sql, const db::Params& waarden)
{
    const auto vorm = VormVan(sql);
    if (!vorm || vorm->orde.empty())
        return std::nullopt;
    std::string sleutels;
    for (const auto& t : vorm->tabellen)
        sleutels += (sleutels.empty() ? "" : ", ") + t + ".rowid";
    std::string tabellen;
    for (const auto& t : vorm->tabellen)
        tabellen += (tabellen.empty() ? "" : ", ") + t;
    const std::string eerste = vorm->tabellen.front() + ".rowid";
    const std::string orde = " ORDER BY " + vorm->orde + ", " + sleutels;
    // An order the keys alone cannot name (a name of the selection's columns only) is
    // read whole.
    try {
        return c.paged(
            "SELECT " + sleutels + " FROM " + tabellen + " WHERE " + vorm->voorwaarde + orde,
            [&](size_t n) {
                if (n == 0) // the walk
                    return "SELECT " + vorm->kolommen + ", " + sleutels + " FROM " + tabellen + " WHERE "
                        + vorm->voorwaarde + orde;
                std::string lijst;
                for (size_t i = 0; i < n; ++i)
                    lijst += i == 0 ? "?" : ",?";
                // The first table by its rowids alone: an index on the selection's terms
                // would have the block look through all the selection's rows.
                std::string vanBlok = vorm->tabellen.front() + " NOT INDEXED";
                for (size_t t = 1; t < vorm->tabellen.size(); ++t)
                    vanBlok += ", " + vorm->tabellen[t];
                return "SELECT " + vorm->kolommen + ", " + sleutels + " FROM " + vanBlok + " WHERE ("
                    + vorm->voorwaarde + ") AND " + eerste + " IN (" + lijst + ")";
            },
            vorm->tabellen.size(), waarden);
    } catch (const db::DbError&) {
        return std::nullopt;
    }
}

} // namespace

RecordRef mutatieboeken::lees(const std::string& sql, const db::Params& waarden, bool heel)
{
    auto& c = db::DatabaseConnectie();
    const std::string smal = Kolommen.empty() ? std::string() : AlleenKolommen(sql, Kolommen);
    if (Vooruit) {
        // A statement without the ledger that a column name of the ledger alone still
        // needs is not prepared: the one with it is read instead.
        if (!smal.empty())
            if (const std::string zonder = ZonderGrootboek(c, smal); !zonder.empty())
                try {
                    return RecordRef::Open(c.stream(zonder, waarden));
                } catch (const db::DbError&) {
                }
        return RecordRef::Open(c.stream(smal.empty() ? sql : smal, waarden));
    }
    if (!Kolommen.empty() && smal.empty())
        return RecordRef::Open(c.query(sql, waarden, Kolommen));
    const std::string& gekozen = smal.empty() ? sql : smal;
    if (!heel)
        if (auto rs = Gepagineerd(c, gekozen, waarden))
            return RecordRef::Open(std::move(*rs));
    return RecordRef::Open(c.query(gekozen, waarden));
}

RecordRef mutatieboeken::GetMutatieBoeken(const std::string& z0, const std::string& z1, const std::string& z2,
    const std::string& z3, const std::string& z4)
{
    Zoekterm = { data::Trim(z0), z1, z2, z3, z4 };
    const Selectie* gekozen = nullptr;
    for (const auto& s : selecties()) {
        const bool code = s.eersteNegen ? Opdracht.substr(0, 9) == s.code : Opdracht == s.code;
        if (code && (!s.geldt || s.geldt(Zoekterm)))
            gekozen = &s; // a later rule replaces the result of an earlier one
    }
    if (!gekozen) {
        CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    }
    db::Params p;
    for (W w : gekozen->waarden)
        p.push_back(waarde(w, Zoekterm, Factuur, Rekening, Relatie));
    CurrentRecord = lees(gekozen->sql, p);
    selectie_ = gekozen->sql;
    selectieWaarden_ = std::move(p);
    return CurrentRecord;
}

RecordRef mutatieboeken::RegelsUitSelectie(const std::vector<int64_t>& regels)
{
    // The selection's condition, whole, and the line numbers besides.
    const size_t waar = selectie_.find(" WHERE ");
    if (selectie_.rfind("SELECT ", 0) != 0 || waar == std::string::npos)
        return RecordRef::Ongeopend();
    const size_t orde = selectie_.find(" ORDER BY ", waar);
    const size_t begin = waar + 7;
    std::string sql = selectie_.substr(0, waar) + " WHERE ("
        + selectie_.substr(begin, orde == std::string::npos ? std::string::npos : orde - begin)
        + ") AND TABELB.REGEL IN (";
    db::Params p = selectieWaarden_;
    for (size_t i = 0; i < regels.size(); ++i) {
        sql += i == 0 ? "?" : ",?";
        p.push_back(regels[i]);
    }
    sql += ")";
    if (orde != std::string::npos)
        sql += selectie_.substr(orde);
    const bool vooruit = std::exchange(Vooruit, false);
    const RecordRef r = lees(sql, p, /*heel=*/true);
    Vooruit = vooruit;
    return r;
}

RecordRef mutatieboeken::ZoekMutatieRegels(const std::string& zoekwoord)
{
    if (Opdracht == menuknop::ZoekenNaar) {
        // Date and amount are searched in the form the screen shows them.
        const std::string p = "%" + db::Connection::likeLiteral(zoekwoord) + "%";
        CurrentRecord = lees(
            "SELECT * FROM TABELB, TABELR WHERE TABELB.REKEN=TABELR.REKEN AND TABELB.S=? AND ("
            "TABELR.NAAMREKENI LIKE ? ESCAPE '\\' OR strftime('%d-%m-%Y', TABELB.DATUM) LIKE ? ESCAPE '\\' "
            "OR "
            "TABELB.OMSCHRIJV LIKE ? ESCAPE '\\' OR printf('%.2f', TABELB.BEDRAG/100.0) LIKE ? ESCAPE '\\' "
            "OR "
            "CAST(TABELB.FAKTUUR AS TEXT) LIKE ? ESCAPE '\\')",
            { Zoekterm[0], p, p, p, p, p });
    } else {
        CurrentRecord = RecordRef::Ongeopend();
    }
    Opdracht = menuknop::Boeken; // one search for each time it is asked
    return CurrentRecord;
}

RecordRef mutatieboeken::GetAlleMutatieBoeken(const std::string& t0, const std::string& t1)
{
    // Every line of the booking year, read in file order and sorted (the unary +).
    if (t0 == "0" && t1 == "0")
        CurrentRecord = lees("SELECT * FROM TABELB WHERE (+DATUM BETWEEN ? AND ?) ORDER BY +DATUM, REGEL",
            { boekjaarVan(), boekjaarTot() });
    else
        CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef mutatieboeken::GetAlleMutatieBoekenSaldivdRekeningen(int XeKeer)
{
    // Like the booking-year selections, these read most lines of the file: read in file
    // order and sorted (the unary +), not looked up one by one through the date or
    // account index. Only the lines with a VAT account come through their own index.
    static const char* const passen[] = {
        "SELECT * FROM TABELB WHERE DB_SOORT='B' AND (+DATUM BETWEEN ? AND ?) ORDER BY +REKEN",
        "SELECT * FROM TABELB WHERE DB_SOORT<>'B' AND (+DATUM BETWEEN ? AND ?) ORDER BY +REKEN",
        "SELECT * FROM TABELB WHERE DB_SOORT<>'B' AND (+DATUM BETWEEN ? AND ?) AND BTW_REK>0 ORDER BY "
        "BTW_REK",
        "SELECT * FROM TABELB WHERE DB_SOORT<>'B' AND (+DATUM BETWEEN ? AND ?) AND DB_SOORT<>'F' AND "
        "TEGEN_REKE<>REKEN AND TEGEN_REKE<>0 ORDER BY +TEGEN_REKE",
    };
    Staat().AdministratieKenmerken.VanDatum = Staat().AdministratieKenmerken.BoekjaarVan;
    Staat().AdministratieKenmerken.TotDatum = Staat().AdministratieKenmerken.BoekjaarTot;
    if (XeKeer < 0 || XeKeer > 3)
        throw db::DbError(0, "Onbekende doorloop " + std::to_string(XeKeer));
    CurrentRecord = lees(passen[XeKeer],
        { data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.VanDatum, "begindatum"),
            data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.TotDatum, "einddatum") });
    return CurrentRecord;
}

RecordRef mutatieboeken::GetMutatieGegevensbijFactuurNr(const std::string& lclfactuurnr)
{
    if (Opdracht == menuknop::DebiteurenAllePosten || Opdracht == menuknop::Boeken)
        CurrentRecord = lees("SELECT * FROM TABELB WHERE SUBADMIN='D' AND DB_SOORT='F' AND FAKTUUR=?",
            { data::GeheelOfWeiger(lclfactuurnr, "factuurnummer") });
    else
        CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef mutatieboeken::GetMutatiesbijFactuurNr(const std::string& lclfactuurnr)
{
    CurrentRecord = lees(kFactuurArtikelen,
        { data::GeheelOfWeiger(lclfactuurnr, "factuurnummer"), "1900-01-01", boekjaarTot() });
    return CurrentRecord;
}

RecordRef mutatieboeken::OmzetPerKlant(int soort)
{
    struct Omzet {
        int soort;
        const char* sql;
    };
    static const Omzet overzichten[] = {
        { 80,
            "SELECT DB_SOORT, NAAM, ADRES, PC, PLAATS, RELAT, REKEN, BEDRAG FROM TABELB, TABELD WHERE "
            "TABELD.NUM=TABELB.RELAT AND (DB_SOORT='V' AND (SUBADMIN='D' OR (SUBADMIN='' AND "
            "TEGEN_REKE<>0))) "
            "AND TABELB.BTW_REK<>TABELB.REKEN AND (DATUM BETWEEN ? AND ?) ORDER BY RELAT" },
        { 81,
            "SELECT NAAM, ADRES, PC, PLAATS, RELAT, REKEN, BEDRAG FROM TABELB, TABELD WHERE "
            "TABELD.NUM=TABELB.RELAT "
            "AND SUBADMIN='F' AND TABELB.BTW_REK<>TABELB.REKEN AND (DATUM BETWEEN ? AND ?) ORDER BY RELAT" },
        { 82,
            "SELECT NAAM, RELAT, REKEN, FAKTUUR, DATUM, BEDRAG FROM TABELB, TABELD WHERE "
            "TABELD.NUM=TABELB.RELAT "
            "AND SUBADMIN='F' AND TABELB.BTW_REK<>TABELB.REKEN AND (DATUM BETWEEN ? AND ?) ORDER BY RELAT, "
            "FAKTUUR" },
        { 83,
            "SELECT NAAM, ART_NAAMLA, RELAT, REKEN, TABELB.ART_NUMMER, BEDRAG FROM TABELB, TABELC, TABELD, "
            "TABELF "
            "WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELB.RELAT=TABELD.NUM AND TABELF.ART_GROEP<>0 "
            "AND "
            "SUBADMIN='F' AND S=BOEK AND (TABELB.DATUM BETWEEN ? AND ?) ORDER BY RELAT, TABELB.ART_NUMMER" },
        { 84,
            "SELECT ART_NAAMLA, ART_NAAMKO, ART_GROEP, RELAT, REKEN, FAKTUUR, DATUM, TABELB.ART_NUMMER, "
            "BEDRAG FROM "
            "TABELB, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 AND "
            "SUBADMIN='F' AND "
            "(DATUM BETWEEN ? AND ?) ORDER BY TABELB.ART_NUMMER" },
        { 85,
            "SELECT NAAM, ART_NAAMLA, ART_NAAMKO, RELAT, REKEN, BEDRAG, TABELB.ART_NUMMER FROM TABELB, "
            "TABELD, "
            "TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 AND "
            "TABELD.NUM=TABELB.RELAT "
            "AND SUBADMIN='F' AND (DATUM BETWEEN ? AND ?) ORDER BY TABELB.ART_NUMMER, RELAT" },
        { 86,
            "SELECT NAAM, ART_NAAMLA, RELAT, REKEN, BEDRAG, TABELB.ART_NUMMER, FAKTUUR FROM TABELB, TABELD, "
            "TABELF "
            "WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND TABELF.ART_GROEP<>0 AND TABELD.NUM=TABELB.RELAT "
            "AND "
            "SUBADMIN='F' AND (DATUM BETWEEN ? AND ?) ORDER BY TABELB.ART_NUMMER" },
        { 87, nullptr }, // the same rows as 86
        { 88,
            "SELECT NAAM, RELAT, DATUM, REKEN, BEDRAG, ART_NUMMER, FAKTUUR FROM TABELB, TABELD WHERE "
            "TABELD.NUM=TABELB.RELAT AND SUBADMIN='F' AND TABELB.BTW_REK<>TABELB.REKEN AND (DATUM BETWEEN ? "
            "AND ?) "
            "ORDER BY FAKTUUR" },
    };
    auto& c = db::DatabaseConnectie();
    if (c.query("SELECT * FROM TABELC WHERE DB_SOORT='F' LIMIT 1").eof()) {
        ToonMededeling("Er zijn geen gegevens van het soort 'F' aanwezig.", Groen, Zwart);
        return RecordRef();
    }
    const char* sql = nullptr;
    for (const auto& o : overzichten)
        if (o.soort == soort)
            sql = o.sql ? o.sql : overzichten[6].sql;
    if (!sql)
        throw db::DbError(0, "Geen omzetoverzicht voor menuknop" + std::to_string(soort));
    CurrentRecord = lees(sql, { boekjaarVan(), boekjaarTot() });
    return CurrentRecord;
}

} // namespace tkr
