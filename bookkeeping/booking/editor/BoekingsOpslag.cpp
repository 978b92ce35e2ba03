/*
 * Reads and sums the ledger accounts, journals, VAT codes, relations and booking lines that the
 * line editor's checks and proposals ask for, with SQL on the connection that con() gives. No
 * result is kept between calls, so an answer reflects the tables at that moment. Lookups returning
 * an optional give nullopt when no row matches, which callers must keep apart from 0 or empty
 * text. TABELB holds amounts in hundredths of the unit TABELR uses, hence centen for the one and
 * eenheden for the other. ZetVorigJaarUitBeginbalans is the one with an UPDATE of its own.
 */
#include "bookkeeping/booking/editor/BoekingsOpslag.h"

#include "bookkeeping/booking/editor/EditorHulp.h"
#include "records/MutatieBoeken.h"
#include "records/OpRekening.h"
#include "records/Relaties.h"
#include "data/RecordFrame.h"

#include <cmath>

namespace tkr::boeking::opslag {

using hulp::centen;
using hulp::con;
using hulp::eenheden;

namespace {

std::string trimTekst(const db::Value& v)
{
    return data::Trim(data::Tekst(v));
}

// Any other letter, the empty one included, gives nullopt; RelatieBestaat then answers false and
// LaatsteRelatieNummer nullopt without asking the relation tables.
std::optional<data::RelatieSoort> relatieSoortVan(const std::string& letter)
{
    using data::RelatieSoort;
    return letter == "D" ? RelatieSoort::Debiteur
        : letter == "C"  ? RelatieSoort::Crediteur
        : letter == "S"  ? RelatieSoort::SubAdministratie
                         : std::optional<RelatieSoort>();
}

// The relation table of a kind; nullptr for another kind.
const char* relatieTabel(const std::string& relatieSoort)
{
    return relatieSoort == "D" ? "TABELD"
        : relatieSoort == "C"  ? "TABELI"
        : relatieSoort == "S"  ? "TABELS"
                               : nullptr;
}

// Only the presence of a first row counts, not its contents: a row whose selected column is NULL
// still gives true.
bool heeftRij(const std::string& sql, const db::Params& p)
{
    return !con().query(sql, p).eof();
}

// The statement must have one placeholder and select the account number first and the name second.
std::optional<RekeningMetNaam> eersteRekening(const char* sql, const std::string& waarde)
{
    auto rs = con().query(sql, { waarde });
    if (rs.eof())
        return std::nullopt;
    return RekeningMetNaam { rs[0].toInt(), trimTekst(rs[1]) };
}

// The journal kinds of the purchase or the sales side, for an IN clause.
const char* factuurSoorten(bool inkoop)
{
    // Kind B, the opening balance, is on both sides, so an invoice carried over in it is found
    // from purchase as well as from sales.
    return inkoop ? "('B','I')" : "('B','F','V')";
}

// The control account of a relation kind as SQL; NULL, so that no line counts, when the
// kind has none.
std::string controleRekening(const std::string& relatieSoort)
{
    // The account goes into the SQL as text because it ends up inside the fragments of
    // BoektOpRekening and BedragOpRekening; it therefore takes no placeholder and must not be
    // added to the parameters. The choice here is by rowid, while EersteControleRekening takes the
    // lowest REKEN.
    const db::Value reken
        = con().scalar("SELECT REKEN FROM TABELR WHERE SUBADMIN=? ORDER BY rowid LIMIT 1", { relatieSoort });
    return reken.isNull() ? "NULL" : std::to_string(reken.toInt());
}

// "(?,?,...)" for that many values.
std::string vraagtekens(size_t n)
{
    // For 3 this gives "(?,?,?)". For 0 it would give "()", so LeesFactuurStand calls it only when
    // there are journal kinds.
    std::string t = "(";
    for (size_t i = 0; i < n; ++i)
        t += i == 0 ? "?" : ",?";
    return t + ")";
}

} // namespace

// ---------------------------------------------------------------- ledger accounts

bool IsBtwRekening(int64_t reken)
{
    // An account is a VAT account as soon as one VAT code posts to it; nothing in the account's
    // own row is read.
    return heeftRij("SELECT BTW_REK FROM TABELW WHERE BTW_REK=? LIMIT 1", { reken });
}

std::optional<std::string> RekeningSoort(int64_t reken)
{
    auto rs = con().query("SELECT SOORT FROM TABELR WHERE REKEN=?", { reken });
    if (rs.eof())
        return std::nullopt;
    return trimTekst(rs[0]);
}

// Gives no separate answer for an account that does not exist; LeesRekeningKenmerk does, with
// nullopt.
std::string RekeningSubAdmin(int64_t reken)
{
    return trimTekst(con().scalar("SELECT SUBADMIN FROM TABELR WHERE REKEN=?", { reken }));
}

std::optional<std::string> RekeningNaam(int64_t reken)
{
    auto rs = con().query("SELECT NAAMREKENI FROM TABELR WHERE REKEN=?", { reken });
    if (rs.eof())
        return std::nullopt;
    return trimTekst(rs[0]);
}

std::optional<RekeningKenmerk> LeesRekeningKenmerk(int64_t reken)
{
    auto rs = con().query("SELECT SUBADMIN, NAAMREKENI FROM TABELR WHERE REKEN=?", { reken });
    if (rs.eof())
        return std::nullopt;
    RekeningKenmerk k;
    // A NULL relation kind leaves subAdmin as RekeningKenmerk initialises it.
    if (!rs[0].isNull())
        k.subAdmin = data::Trim(rs[0].toText());
    k.naam = trimTekst(rs[1]);
    return k;
}

std::string PlusOfMin(int64_t reken)
{
    return trimTekst(con().scalar("SELECT PlusofMin FROM TABELR WHERE REKEN=?", { reken }));
}

std::optional<RekeningTotalen> LeesRekeningTotalen(int64_t reken)
{
    auto rs = con().query("SELECT BEDRAG, BEDRAGV FROM TABELR WHERE REKEN=?", { reken });
    if (rs.eof())
        return std::nullopt;
    return RekeningTotalen { eenheden(rs[0]), eenheden(rs[1]) };
}

Money RekeningTotaal(int64_t reken)
{
    return eenheden(con().scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { reken }));
}

std::optional<RekeningMetNaam> EersteControleRekening(const std::string& relatieSoort)
{
    return eersteRekening(
        "SELECT REKEN, NAAMREKENI FROM TABELR WHERE SUBADMIN=? ORDER BY REKEN LIMIT 1", relatieSoort);
}

std::optional<RekeningMetNaam> EersteRekeningVanSoort(const std::string& rekeningSoort)
{
    return eersteRekening(
        "SELECT REKEN, NAAMREKENI FROM TABELR WHERE SOORT=? ORDER BY REKEN LIMIT 1", rekeningSoort);
}

// Fills last year's totals from the opening balance, but only while those totals sum to 0 and the
// opening lines do not. Both tests look at net sums over accounts or lines without a relation
// kind, so amounts that cancel out count as 0. A NULL sum, from no matching rows, also stops it.
void ZetVorigJaarUitBeginbalans()
{
    const auto vorigJaar = con().scalar("SELECT SUM(BEDRAGV) FROM TABELR WHERE COALESCE(SUBADMIN,'')=''");
    const auto beginSaldo
        = con().scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND COALESCE(SUBADMIN,'')=''");
    // Dividing by 100.0 keeps the cents: opening lines of 10000 and 2345 on one account become
    // 123.45, where a division of integers would give 123. The WHERE on REKEN limits the update to
    // accounts with opening lines; without it the empty subquery would set BEDRAGV to NULL on the
    // others.
    if (!vorigJaar.isNull() && vorigJaar.toDouble() == 0 && !beginSaldo.isNull() && beginSaldo.toInt() != 0)
        con().execute("UPDATE TABELR SET BEDRAGV=(SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND "
                      "COALESCE(SUBADMIN,'')='' AND TABELB.REKEN=TABELR.REKEN)/100.0 WHERE REKEN IN (SELECT "
                      "REKEN FROM TABELB WHERE DB_SOORT='B' AND COALESCE(SUBADMIN,'')='')");
}

// ---------------------------------------------------------------- journals

int64_t TegenrekeningVanDagboekSoort(const std::string& dagboekSoort)
{
    // Several journals can share a kind; the first row found answers for all of them.
    return con().scalar("SELECT TegenReken FROM TabelC WHERE DB_Soort=? LIMIT 1", { dagboekSoort }).toInt();
}

bool DagboekSoortBestaat(const std::string& dagboekSoort)
{
    return heeftRij("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT=? LIMIT 1", { dagboekSoort });
}

bool IsTegenrekeningVanBankboek(int64_t reken)
{
    return heeftRij("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=? LIMIT 1", { reken });
}

// ---------------------------------------------------------------- VAT and cost centres

std::optional<int64_t> BtwCodeVanRekening(int64_t reken)
{
    // Codes may share one VAT account, and then the first row found decides. Going from a code to
    // its account and back through BtwRekeningVanCode need not return the same code.
    auto rs = con().query("SELECT BTW_ID FROM TABELW WHERE BTW_REK=? LIMIT 1", { reken });
    if (rs.eof())
        return std::nullopt;
    return rs[0].toInt();
}

int64_t BtwRekeningVanCode(int64_t code)
{
    return con().scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?", { code }).toInt();
}

bool KostenPlaatsBestaat(int64_t code)
{
    return heeftRij("SELECT KPCODE FROM TABELJ WHERE KPCODE=?", { code });
}

// ---------------------------------------------------------------- relations and settings

bool RelatieBestaat(const std::string& relatieSoort, int64_t nummer)
{
    const auto soort = relatieSoortVan(relatieSoort);
    return soort && data::RelatieBestaat(*soort, nummer);
}

std::optional<std::string> RelatieNaam(const std::string& relatieSoort, int64_t nummer)
{
    // A table name cannot be bound as a parameter, so it is put into the statement; it comes from
    // the fixed names in relatieTabel, never from the caller's text.
    const char* tabel = relatieTabel(relatieSoort);
    if (!tabel)
        return std::nullopt;
    auto rs = con().query(
        "SELECT NAAM FROM " + db::Connection::quoteIdentifier(tabel) + " WHERE NUM=?", { nummer });
    if (rs.eof())
        return std::nullopt;
    return trimTekst(rs[0]);
}

std::optional<int64_t> LaatsteRelatieNummer(const std::string& relatieSoort)
{
    const auto soort = relatieSoortVan(relatieSoort);
    return soort ? data::LaatsteRelatie(*soort) : std::nullopt;
}

std::optional<Periode> LeesPeriode()
{
    auto rs = con().query("SELECT VanDatum, TotDatum, BOEKJAAR FROM TABELA");
    if (rs.eof())
        return std::nullopt;
    return Periode { trimTekst(rs[0]), trimTekst(rs[1]), trimTekst(rs[2]) };
}

// ---------------------------------------------------------------- booking lines

bool RegelBestaat(int64_t regel)
{
    return heeftRij("SELECT REGEL FROM TABELB WHERE REGEL=?", { regel });
}

int64_t HoogsteRegel()
{
    // MAX over an empty table is NULL; COALESCE turns that into 0, meaning there are no lines yet.
    return con().scalar("SELECT COALESCE(MAX(REGEL),0) FROM TABELB").toInt();
}

std::optional<int64_t> ArtikelNummerVanRegel(int64_t regel)
{
    auto rs = con().query("SELECT ART_NUMMER FROM TABELB WHERE REGEL=?", { regel });
    // A line without an article number and a line that does not exist both give nullopt.
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toInt();
}

std::optional<int64_t> TegenrekeningVanRegel(int64_t regel)
{
    auto rs = con().query("SELECT TEGEN_REKE FROM TABELB WHERE REGEL=?", { regel });
    if (rs.eof())
        return std::nullopt;
    // Here the two cases stay apart: nullopt means no such line, 0 a line without a
    // counter-account. The value is read as floating point and rounded, so 1299.9999999 becomes
    // 1300 where cutting off would give 1299.
    return rs[0].isNull() ? 0 : static_cast<int64_t>(std::nearbyint(rs[0].toDouble()));
}

// Looks back from line totRegel, itself included, for the last line of the journal on this
// account. When there is none, the inner MAX is NULL, IN matches no row and the result is nullopt.
std::optional<int64_t> LaatsteRelatieOpRekening(const std::string& dagboek, int64_t reken, int64_t totRegel)
{
    auto rs = con().query("SELECT RELAT FROM TABELB WHERE REGEL IN (SELECT MAX(REGEL) FROM TABELB WHERE "
                          "S=? AND REKEN=? AND REGEL<=?)",
        { dagboek, reken, totRegel });
    if (rs.eof())
        return std::nullopt;
    return rs[0].toInt();
}

std::optional<int64_t> HoogsteFactuur(const std::string& dagboekSoort, const std::string& dagboek)
{
    const auto v
        = con().scalar("SELECT MAX(FAKTUUR) FROM TABELB WHERE DB_SOORT=? AND S=?", { dagboekSoort, dagboek });
    // MAX gives NULL when the journal has no invoice number yet, which is kept apart from a
    // highest number of 0.
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

Money DocumentTotaal(const std::string& dagboekSoort, int64_t factuur)
{
    // COALESCE sits inside the sum because an amount plus NULL is NULL, and SUM would skip that
    // whole line. Lines of 10000 without VAT and 5000 with 1050 VAT give 16050; without COALESCE
    // only 6050 would remain.
    return centen(
        con().scalar("SELECT SUM(BEDRAG+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE DB_SOORT=? AND FAKTUUR=?",
            { dagboekSoort, factuur }));
}

Money DocumentTotaalOpRekening(const std::string& dagboekSoort, int64_t reken, int64_t factuur)
{
    return centen(
        con().scalar("SELECT SUM(BEDRAG+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE DB_SOORT=? AND REKEN=? "
                     "AND FAKTUUR=?",
            { dagboekSoort, reken, factuur }));
}

std::optional<Money> DocumentTotaalInDagboek(const std::string& dagboek, int64_t factuur)
{
    const auto v
        = con().scalar("SELECT SUM(BEDRAG+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND FAKTUUR=?",
            { dagboek, factuur });
    // Nullopt tells an invoice without lines in this journal from one whose lines sum to 0.
    if (v.isNull())
        return std::nullopt;
    return v.toMoney();
}

// Counts lines booked directly on the account; a line that has it only as counter-account is left
// out.
Money RekeningTotaalInDagboek(const std::string& dagboek, int64_t reken)
{
    return centen(
        con().scalar("SELECT SUM(BEDRAG)+SUM(COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND REKEN=?",
            { dagboek, reken }));
}

// The total with its sign reversed, over lines without a counter-account up to and including
// totRegel: one line of 10000 with 2100 VAT gives -12100 cents. A line whose TEGEN_REKE is NULL
// does not match the test for 0.
Money MinDagboekTotaalTotRegel(const std::string& dagboek, int64_t totRegel)
{
    return centen(con().scalar("SELECT SUM(-BEDRAG)+SUM(-COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND "
                               "REGEL<=? AND TEGEN_REKE=0",
        { dagboek, totRegel }));
}

// The invoice's lowest line decides: when that one has no relation kind the answer is empty text,
// even if a later line has one.
std::optional<std::string> FactuurSubAdmin(bool inkoop, int64_t factuur)
{
    auto rs = con().query(std::string("SELECT FAKTUUR, COALESCE(SUBADMIN,'') FROM TABELB WHERE DB_SOORT IN ")
            + factuurSoorten(inkoop) + " AND FAKTUUR=? ORDER BY REGEL",
        { factuur });
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return data::Trim(rs[1].toText());
}

bool FactuurBijAndereRelatie(bool inkoop, int64_t relatie, int64_t factuur)
{
    // Lines with relation 0 belong to nobody and do not make the invoice another relation's.
    return heeftRij(std::string("SELECT 1 FROM TABELB WHERE DB_SOORT IN ") + factuurSoorten(inkoop)
            + " AND RELAT<>0 AND RELAT<>? AND FAKTUUR=? LIMIT 1",
        { relatie, factuur });
}

bool FactuurVanRelatie(bool inkoop, int64_t relatie, int64_t factuur)
{
    if (inkoop)
        return heeftRij("SELECT 1 FROM TABELB WHERE DB_SOORT IN ('B','I') AND RELAT=? AND FAKTUUR=? LIMIT 1",
            { relatie, factuur });
    return heeftRij("SELECT 1 FROM TABELB WHERE DB_SOORT IN ('B','F','V') AND RELAT=0 AND FAKTUUR=? LIMIT 1",
        { factuur });
}

// Builds one condition and one parameter list, which all the queries below share; each adds only
// tests without placeholders. Without journal kinds the lines are matched on their own account and
// relation kind; with them, on whether they post to the control account, and the amount is then
// the part on that account.
std::optional<FactuurStand> LeesFactuurStand(bool beginbalans, const std::vector<std::string>& soorten,
    const std::string& relatieSoort, int64_t reken, int64_t relatie, int64_t factuur)
{
    std::string waar = std::string(" FROM TABELB WHERE ") + (beginbalans ? "DB_SOORT='B'" : "DB_SOORT<>'B'");
    std::string bedrag = "BEDRAG";
    db::Params p;
    if (soorten.empty()) {
        waar += " AND REKEN=? AND SUBADMIN=?";
        p = { reken, relatieSoort };
    } else {
        const std::string k = controleRekening(relatieSoort);
        waar += " AND " + data::BoektOpRekening(k) + " AND DB_SOORT IN " + vraagtekens(soorten.size());
        bedrag = data::BedragOpRekening(k);
        p.assign(soorten.begin(), soorten.end());
    }
    // Placeholders are filled by position, so relation and invoice must come last in the text and
    // in the list alike.
    waar += " AND RELAT=? AND FAKTUUR=?";
    p.push_back(relatie);
    p.push_back(factuur);
    // Needed because a SUM without matching lines still returns a row, holding NULL, which could
    // not be told from an invoice of 0.
    if (!heeftRij("SELECT 1" + waar + " LIMIT 1", p))
        return std::nullopt;
    auto eerste = [&](const std::string& sql) {
        auto rs = con().query(sql, p);
        return rs.eof() ? db::Value() : rs[0];
    };
    FactuurStand s;
    s.omschrijving = trimTekst(eerste("SELECT OMSCHRIJV" + waar + " AND DB_SOORT<>'N' ORDER BY REGEL"));
    // Kind N holds the payments, the rest is the invoice itself. Only the invoice side is negated:
    // lines of -12100 and a payment of 5000 give bedrag 121.00 and betaald 50.00, so their
    // difference is the open 71.00. With beginbalans the condition already demands kind B, so the
    // payment queries match no line.
    s.bedrag = -centen(eerste("SELECT SUM(" + bedrag + ")" + waar + " AND DB_SOORT<>'N'"));
    // The payment on the lowest line number, not the earliest date; laatsteDatum below takes the
    // highest date over invoice and payment lines together.
    s.betaalDatum = data::Tekst(
        eerste("SELECT DATUM" + waar + " AND DB_SOORT='N' AND DATUM IS NOT NULL ORDER BY REGEL"));
    s.betaald = centen(eerste("SELECT SUM(" + bedrag + ")" + waar + " AND DB_SOORT='N'"));
    s.laatsteDatum = data::Tekst(eerste("SELECT MAX(DATUM)" + waar));
    return s;
}

db::Recordset PostRegels(
    const std::vector<std::string>& soorten, const std::string& relatieSoort, int64_t relatie)
{
    const std::string k = controleRekening(relatieSoort);
    std::string sql = "SELECT REGEL, FAKTUUR, RELAT, DB_SOORT, COALESCE(SUBADMIN,''), "
        + data::BedragOpRekening(k) + ", DATUM, OMSCHRIJV FROM TABELB WHERE DB_SOORT IN (?,?,?,?) AND "
        + data::BoektOpRekening(k);
    db::Params p;
    // The statement has four fixed places for kinds; unused ones repeat the first, so V and N
    // become V, N, V, V, which changes nothing in an IN test. The list must hold at least one
    // kind, and kinds after the fourth are ignored.
    for (size_t i = 0; i < 4; ++i)
        p.push_back(i < soorten.size() ? soorten[i] : soorten[0]);
    if (relatie != 0) {
        sql += " AND RELAT=?";
        p.push_back(relatie);
    }
    // Keeps the lines of one invoice and relation next to each other, so a reader can close an
    // item when either number changes.
    sql += " ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL";
    return con().query(sql, p);
}

db::Recordset RekeningBoekingen(int64_t reken, bool opDatum)
{
    // The order is chosen as SQL text because a bound value would sort by a constant, not by a
    // column. REGEL settles the order of lines with the same date.
    return con().query(std::string("SELECT S, REGEL, RELAT, FAKTUUR, DATUM, BEDRAG, OMSCHRIJV FROM TABELB "
                                   "WHERE REKEN=? ORDER BY ")
            + (opDatum ? "DATUM, REGEL" : "REGEL"),
        { reken });
}

db::Recordset FactuurControleRegels(const std::string& dagboekSoort, int64_t tegenreken)
{
    // Must stay ahead of the query, which reads SUBADMIN for the same journal kind.
    mutatieboeken::ZetLegeRelatiesoort(con(), dagboekSoort);
    // Takes lines whose counter-account is tegenreken or absent (0), sorted so that an invoice's
    // lines follow each other and can be summed in one pass.
    return con().query("SELECT REKEN, COALESCE(SUBADMIN,''), RELAT, FAKTUUR, BEDRAG, COALESCE(BTW_BEDRAG,0), "
                       "DB_SOORT, TEGEN_REKE FROM TABELB WHERE DB_SOORT=? AND (TEGEN_REKE=? OR TEGEN_REKE=0) "
                       "ORDER BY FAKTUUR, REGEL",
        { dagboekSoort, tegenreken });
}

} // namespace tkr::boeking::opslag
