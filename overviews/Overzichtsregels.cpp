/*
 * Runs the SELECTs on the booking lines and hands each row over as a Lijn. The queries share one
 * column list, and lijnUit turns a row into a Lijn purely by position, so that list, the indexes
 * in lijnUit and kNamen in LeesDagboekLijnen must change together. Rows go one by one to the
 * caller's LijnLezer; only LijnenMetNummers collects them. The journal lines come through
 * mutatieboeken instead of a statement here and are put in the same column order first. The period
 * is an argument, normally obtained once from Boekjaar.
 */
#include "overviews/Overzichtsregels.h"

#include "records/MutatieBoeken.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <algorithm>

namespace tkr::overzichten {

namespace {

// The columns every overview reads, in this order.
#define LIJN_KOLOMMEN                                                                                        \
    "S, REGEL, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, BTW_BEDRAG, " \
    "SUBADMIN, KOSTPLAATS, ART_NUMMER, BTW_CODE"

// Keeps a missing value apart from 0: an account or invoice number that is null must not compare
// equal to a real 0.
std::optional<int64_t> geheel(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// Null stays nullopt, which the loaders turn into an empty cell (Vorm::Leeg) instead of 0.00.
std::optional<Money> bedrag(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toMoney();
}

// A row of LIJN_KOLOMMEN, by position.
template <typename Rij> Lijn lijnUit(const Rij& r)
{
    Lijn l;
    // S is trimmed here but SUBADMIN below is not, so code that compares SUBADMIN trims it itself,
    // as ZoekLader does.
    l.S = data::Trim(data::Tekst(r[0]));
    l.REGEL = r[1].toInt();
    l.RELAT = geheel(r[2]);
    l.FAKTUUR = geheel(r[3]);
    l.DATUM = data::DatumTekst(data::Tekst(r[4]));
    l.BEDRAG = bedrag(r[5]);
    l.OMSCHRIJV = data::Tekst(r[6]);
    l.DB_SOORT = data::Tekst(r[7]);
    l.REKEN = geheel(r[8]);
    l.TEGEN_REKE = geheel(r[9]);
    l.BTW_REK = geheel(r[10]);
    l.BTW_BEDRAG = bedrag(r[11]);
    l.SUBADMIN = data::Tekst(r[12]);
    l.KOSTPLAATS = geheel(r[13]);
    l.ART_NUMMER = geheel(r[14]);
    l.BTW_CODE = geheel(r[15]);
    return l;
}

void lees(db::Connection& c, const std::string& sql, const db::Params& p, const LijnLezer& lijn)
{
    // A LijnLezer returns nothing and the lambda answers true for each row, so a reader cannot end
    // the scan early.
    c.forEach(sql, p, [&](const std::vector<db::Value>& r) {
        lijn(lijnUit(r));
        return true;
    });
}

} // namespace

Periode Boekjaar()
{
    return { data::IsoDatumOfWeiger(
                 Staat().AdministratieKenmerken.BoekjaarVan, "begindatum van het boekjaar"),
        data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.BoekjaarTot, "einddatum van het boekjaar") };
}

void LeesRekeningLijnen(db::Connection& c, int64_t reken, int64_t relatie, Volgorde volgorde,
    const Periode& p, const LijnLezer& lijn)
{
    // The account is bound three times, then the two dates; a relation follows as sixth value. A
    // line that names the account in several columns still comes once.
    constexpr const char* kBasis = "SELECT " LIJN_KOLOMMEN " FROM TABELB WHERE (REKEN=? OR TEGEN_REKE=? OR "
                                   "BTW_REK=?) AND DATUM BETWEEN ? AND ? ";
    // `volgorde` is ignored here. MutatieLader needs the lines of one invoice next to each other,
    // and DB_SOORT puts an opening line "B" before the "F" or "V" line that replaces it.
    if (relatie != 0) {
        lees(c,
            std::string(kBasis)
                + "AND RELAT=? AND (SUBADMIN='D' OR SUBADMIN='C' OR SUBADMIN='S' OR (SUBADMIN='' AND "
                  "TEGEN_REKE<>0)) AND EXISTS (SELECT * FROM TABELC) ORDER BY FAKTUUR, DB_SOORT, REGEL, "
                  "DATUM",
            { reken, reken, reken, p.van, p.tot, relatie }, lijn);
        return;
    }
    lees(c,
        std::string(kBasis) + "AND EXISTS (SELECT * FROM TABELC) ORDER BY "
            + (volgorde == Volgorde::RegelNummer ? "REGEL, DATUM, DB_SOORT" : "DATUM, DB_SOORT, REGEL"),
        { reken, reken, reken, p.van, p.tot }, lijn);
}

void LeesZoekLijnen(
    db::Connection& c, const std::string& tekst, char decimaalTeken, const Periode& p, const LijnLezer& lijn)
{
    // The amount as the default conversion writes a number: no trailing zeros, no
    // separator for a whole amount, the user's decimal separator.
    const std::string patroon = "%" + db::Connection::likeLiteral(tekst) + "%";
    // Worked through for -1250 cents: "-12.50", then "-12.5", then "-12,5" with a comma as
    // separator. For 10000 the zeros are stripped only up to the point, "100.", and then the point
    // goes: "100". The unary plus on DATUM keeps SQLite from using an index on that column.
    lees(c,
        "SELECT " LIJN_KOLOMMEN " FROM TABELB WHERE +DATUM BETWEEN ? AND ? AND (OMSCHRIJV LIKE ? ESCAPE '\\' "
        "OR CAST(FAKTUUR AS TEXT) LIKE ? ESCAPE '\\' OR REPLACE(RTRIM(RTRIM(printf('%.2f', BEDRAG / 100.0), "
        "'0'), '.'), '.', ?) LIKE ? ESCAPE '\\') ORDER BY +DATUM, REGEL",
        { p.van, p.tot, patroon, patroon, std::string(1, decimaalTeken), patroon }, lijn);
}

void LeesDagboekLijnen(const std::string& dagboek, const std::string& soort, const std::string& tegenrekening,
    const std::string& opdracht, const LijnLezer& lijn)
{
    mutatieboeken boeken;
    boeken.Vooruit = true;
    boeken.Opdracht = opdracht;
    RecordRef r = boeken.GetMutatieBoeken(dagboek, soort, tegenrekening, "", "");
    if (!r.IsOpen())
        return;
    // By name: the first column of a name is the booking line's own.
    static const char* const kNamen[]
        = { "S", "REGEL", "RELAT", "FAKTUUR", "DATUM", "BEDRAG", "OMSCHRIJV", "DB_SOORT", "REKEN",
              "TEGEN_REKE", "BTW_REK", "BTW_BEDRAG", "SUBADMIN", "KOSTPLAATS", "ART_NUMMER", "BTW_CODE" };
    // One buffer serves all rows; lijnUit copies the values out before the next row overwrites
    // them.
    std::vector<db::Value> rij(std::size(kNamen));
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        for (size_t i = 0; i < rij.size(); ++i)
            rij[i] = (*r)[kNamen[i]];
        lijn(lijnUit(rij));
    }
}

// The inner SELECT has no dates, the outer one has: 100.00 last year and -100.00 this year cancel
// out and stay away, while an invoice that does not balance shows only its lines within the
// period.
void LeesOngelijkeFacturen(
    db::Connection& c, const std::string& dagboek, const Periode& p, const LijnLezer& lijn)
{
    // Per invoice the sum of its lines in whole cents, over all dates: each line as the
    // program reads it, also one that another program stored as a decimal number.
    lees(c,
        "SELECT " LIJN_KOLOMMEN " FROM TABELB WHERE S=? AND DB_SOORT='F' AND DATUM BETWEEN ? AND ? AND "
        "FAKTUUR IN (SELECT FAKTUUR FROM TABELB WHERE S=? AND DB_SOORT='F' AND FAKTUUR<>0 GROUP BY FAKTUUR "
        "HAVING SUM(CENTEN(BEDRAG))<>0) ORDER BY FAKTUUR, REGEL",
        { dagboek, p.van, p.tot, dagboek }, lijn);
}

// The result can be shorter than `regels`: an unknown number yields nothing and a repeated one
// yields its line once. Match on REGEL, not on position.
std::vector<Lijn> LijnenMetNummers(db::Connection& c, const std::vector<int64_t>& regels)
{
    std::vector<Lijn> uit;
    if (regels.empty())
        return uit;
    std::string sql = "SELECT " LIJN_KOLOMMEN " FROM TABELB WHERE REGEL IN (";
    db::Params p;
    for (int64_t r : regels) {
        // `p` is still empty at the first number, so three numbers give "?,?,?".
        sql += p.empty() ? "?" : ",?";
        p.push_back(r);
    }
    lees(c, sql + ")", p, [&](const Lijn& l) { uit.push_back(l); });
    return uit;
}

bool IsBtwRekening(db::Connection& c, int64_t reken)
{
    // No matching row gives a null scalar; a matching row cannot, since its BTW_REK equals
    // `reken`.
    return !c.scalar("SELECT BTW_REK FROM TABELW WHERE BTW_REK=? LIMIT 1", { reken }).isNull();
}

DagboekVanLijn LeesDagboekVanLijn(db::Connection& c, const std::string& dagboek)
{
    DagboekVanLijn d;
    d.tegenrekening = data::Tekst(c.scalar("SELECT TEGENREKEN FROM TABELC WHERE BOEK=?", { dagboek }));
    return d;
}

std::string RelatieSoortVanLijn(db::Connection& c, int64_t regel)
{
    return data::Trim(data::Tekst(c.scalar("SELECT SUBADMIN FROM TABELB WHERE REGEL=?", { regel })));
}

facturen::FactuurContext FactuurVanLijn(const Lijn& lijn)
{
    facturen::FactuurContext f;
    // Only a missing number becomes empty text; a stored 0 becomes "0".
    f.FactuurNummer = lijn.FAKTUUR ? std::to_string(*lijn.FAKTUUR) : std::string();
    f.FactuurBestaat = true;
    f.FactuurDatum = lijn.DATUM;
    return f;
}

} // namespace tkr::overzichten
