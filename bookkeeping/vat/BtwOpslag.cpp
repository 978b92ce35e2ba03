/*
 * Turns the questions of the VAT screens into SQL on one database connection. Period sums go
 * through som, which joins a sum expression and a condition into one statement on TABELB and
 * appends the two dates; most yes/no questions go through heeftRij. Values travel as bound
 * parameters, so their order must follow the question marks from left to right. Sums come back in
 * cents with the sign of the booking lines; turning signs is left to the caller, except in
 * BtwRekeningSom.
 */
#include "bookkeeping/vat/BtwOpslag.h"

#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

namespace tkr::btw {

namespace {

db::Connection& c()
{
    return db::DatabaseConnectie();
}

// Answers whether a statement finds a row. The LIMIT is added here, so the statement given must
// bring none of its own.
bool heeftRij(const std::string& sql, const db::Params& p)
{
    return !c().query(sql + " LIMIT 1", p).eof();
}

// The sum over the period; nothing when no line counts.
std::optional<int64_t> som(
    const std::string& uitdrukking, const std::string& waar, db::Params p, const Periode& periode)
{
    // The question marks of the period stand last, after those of the expression and the
    // condition, so the dates are appended last. As "yyyy-mm-dd" text they sort in date order, and
    // BETWEEN includes both days.
    p.push_back(periode.van);
    p.push_back(periode.tot);
    const db::Value v = c().scalar(
        "SELECT SUM(" + uitdrukking + ") FROM TABELB WHERE " + waar + " AND DATUM BETWEEN ? AND ?", p);
    // SUM over no row is NULL, which is kept apart from lines that add up to 0: berekenGrootboek
    // uses the difference to see whether a kind of line occurs.
    if (v.isNull())
        return std::nullopt;
    return v.toMoney().cents();
}

// The first three digits of an account, as the statements compare them.
int64_t eersteDrie(int64_t rekening)
{
    // 1701 gives 170; a shorter number stays whole, so 17 gives 17.
    std::string t = std::to_string(rekening);
    return std::stoll(t.substr(0, 3));
}

// Shared by ArtikelOmzet and NulTariefOmzet, which must pass the code as a string of one character
// for its question mark.
constexpr const char* kArtikelRegel = "DB_SOORT='F' AND SUBADMIN='F' AND SUBSTR(OMSCHRIJV,30,1)=?";
constexpr const char* kBuitenlands
    = " AND EXISTS (SELECT 1 FROM TABELD WHERE TABELD.NUM=TABELB.RELAT AND UPPER(TRIM(BTW_LANDCO))<>'NL' "
      "AND TRIM(BTW_LANDCO)<>'')";

} // namespace

bool RekeningGebruikt(int64_t rekening)
{
    return heeftRij("SELECT BTW_REK FROM TABELB WHERE BTW_REK=?", { rekening })
        || heeftRij("SELECT REKEN FROM TABELB WHERE REKEN=?", { rekening });
}

bool PercentageGebruikt(int64_t rekening)
{
    // An opening-balance line ('B') that books on the account does not count by itself, but one
    // that names it as VAT account does.
    return heeftRij(
        "SELECT REGEL FROM TABELB WHERE BTW_REK=? OR (REKEN=? AND DB_SOORT<>'B')", { rekening, rekening });
}

bool RekeningInBtwTabel(int64_t rekening)
{
    return heeftRij("SELECT BTW_REK FROM TABELW WHERE BTW_REK=?", { rekening });
}

bool RekeningBestaat(int64_t rekening)
{
    return heeftRij("SELECT REKEN FROM TABELR WHERE REKEN=?", { rekening });
}

bool RekeningVanSoortP(int64_t rekening)
{
    return heeftRij("SELECT REKEN FROM TABELR WHERE SOORT='P' AND REKEN=?", { rekening });
}

void MaakBtwGrootboekRekening(int64_t rekening, const std::string& naam)
{
    // Kind 'P' and group 91 are what BtwGrootboekRekeningen selects on, so the new account appears
    // in that list once the group table knows the group.
    c().execute(
        "INSERT INTO TABELR (BEDRAG, BEDRAGV, REKEN, NAAMREKENI, SOORT, GROEP, BEG_BAL, JAR_DEB, JAR_CRE, "
        "SAL_DEB, SAL_CRE) VALUES (0, 0, ?, ?, 'P', 91, 0, 0, 0, 0, 0)",
        { rekening, data::Knip(naam, 30) });
}

void VerwijderRekeningNul()
{
    c().execute("DELETE FROM TABELR WHERE REKEN=0");
}

std::vector<int64_t> BtwGrootboekRekeningen()
{
    std::vector<int64_t> r;
    // The join with TABELG yields nothing when group 91 of kind 'P' is missing from the group
    // table; the loop also drops account numbers of 0 and below.
    for (auto rs = c().query("SELECT REKEN FROM TABELR, TABELG WHERE SOORT='P' AND REKEN_SOOR=SOORT AND "
                             "GROEP_NUM=GROEP AND GROEP_NUM=91 ORDER BY REKEN");
         !rs.eof(); rs.moveNext())
        if (rs[0].toInt() > 0)
            r.push_back(rs[0].toInt());
    return r;
}

std::optional<std::pair<int, int>> BtwCodeBereik()
{
    auto rs = c().query("SELECT MIN(BTW_ID), MAX(BTW_ID) FROM TABELW WHERE EXISTS "
                        "(SELECT REKEN FROM TABELR WHERE REKEN=TABELW.BTW_REK)");
    // MIN and MAX over no matching code still yield one row, holding NULLs, so it is the NULL test
    // that catches the empty case.
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return std::pair { static_cast<int>(rs[0].toInt()), static_cast<int>(rs[1].toInt()) };
}

std::vector<OmzetRekening> OmzetRekeningen()
{
    std::vector<OmzetRekening> r;
    for (auto rs = c().query("SELECT TABELR.REKEN, TABELR.NAAMREKENI, TABELR.BTW_CODE, TABELR.GROEP, "
                             "TABELG.GROEP_NAAM FROM TABELG, TABELR WHERE TABELR.SOORT='O' AND "
                             "TABELG.REKEN_SOOR=TABELR.SOORT AND TABELG.GROEP_NUM=TABELR.GROEP "
                             "ORDER BY TABELR.REKEN");
         !rs.eof(); rs.moveNext())
        r.push_back(
            { rs[0].toInt(), data::Tekst(rs[1]), data::Tekst(rs[2]), rs[3].toInt(), data::Tekst(rs[4]) });
    return r;
}

void ZetBtwCode(int64_t reken, const std::string& code)
{
    c().execute("UPDATE TABELR SET BTW_CODE=? WHERE REKEN=?", { code, reken });
}

void BewaarPeriode(const std::string& van, const std::string& tot)
{
    // The stored settings and the copy in Staat() change together, so readers of the copy see the
    // new period without a reload. The copy comes second: if the statement throws, it keeps the
    // old period.
    c().execute("UPDATE TABELA SET VanDatum=?, TotDatum=?", { van, tot });
    Staat().AdministratieKenmerken.VanDatum = van;
    Staat().AdministratieKenmerken.TotDatum = tot;
}

int64_t ControleRekening(const char* soort)
{
    auto rs = c().query("SELECT REKEN FROM TABELR WHERE TRIM(SUBADMIN)=? LIMIT 1", { std::string(soort) });
    return rs.eof() ? 0 : rs[0].toInt();
}

std::optional<int64_t> ArtikelOmzet(char code, const Periode& p)
{
    return som("BEDRAG", kArtikelRegel, { std::string(1, code) }, p);
}

std::optional<int64_t> NulTariefOmzet(const Periode& p)
{
    return som("BEDRAG", std::string(kArtikelRegel) + " AND BTW_CODE=0", { std::string("0") }, p);
}

std::optional<int64_t> FactuurRekeningSom(int64_t rekening, const Periode& p)
{
    return som("BEDRAG", "DB_SOORT='F' AND REKEN=?", { rekening }, p);
}

bool FactuurBoektOp(int64_t rekening, const Periode& p)
{
    return heeftRij("SELECT REKEN FROM TABELB WHERE DB_SOORT='F' AND REKEN=? AND DATUM BETWEEN ? AND ?",
        { rekening, p.van, p.tot });
}

bool HeeftFactuurRegels()
{
    return heeftRij("SELECT REKEN FROM TABELB WHERE DB_SOORT='F'", {});
}

bool RekeningGeboekt(int64_t rekening)
{
    return heeftRij("SELECT REKEN FROM TABELB WHERE REKEN=?", { rekening });
}

// Splits the VAT of one account into three parts because the callers give them different signs:
// viaTegen counts opposite to the other two.
JournaalBtw VerkoopInkoopBtw(char soort, int64_t btwRekening, int64_t controle, const Periode& p)
{
    const std::string s(1, soort);
    JournaalBtw j;
    j.opRekening = som("BEDRAG", "DB_SOORT=? AND REKEN=?", { s, btwRekening }, p);
    j.viaControle
        = som("BTW_BEDRAG", "DB_SOORT=? AND REKEN=? AND BTW_REK=?", { s, controle, btwRekening }, p);
    // Lines on accounts that share their first three digits with the VAT account are left out: for
    // 1701 that is whatever starts with 170, so 1702 as well.
    j.viaTegen = som("BTW_BEDRAG",
        "DB_SOORT=? AND RELAT<>0 AND REKEN<>? AND CAST(SUBSTR(CAST(REKEN AS INTEGER),1,3) AS INTEGER)<>? "
        "AND BTW_REK=?",
        { s, controle, eersteDrie(btwRekening), btwRekening }, p);
    return j;
}

std::optional<int64_t> MemoriaalOpRekening(int64_t btwRekening, const Periode& p)
{
    return som("BEDRAG", "DB_SOORT='N' AND REKEN=?", { btwRekening }, p);
}

std::optional<int64_t> MemoriaalBtw(int64_t btwRekening, const Periode& p)
{
    return som("BTW_BEDRAG", "DB_SOORT='N' AND BTW_REK=?", { btwRekening }, p);
}

std::optional<int64_t> MemoriaalOmzetCode(int64_t code, const Periode& p)
{
    // NULL, empty and blank SUBADMIN count alike; without COALESCE a NULL would fail the
    // comparison and the line would drop out.
    return som("BEDRAG", "DB_SOORT='N' AND COALESCE(TRIM(SUBADMIN),'')='' AND BTW_REK=?", { code }, p);
}

std::optional<int64_t> VerkoopOmzetControle(int64_t btwRekening, int64_t controle, const Periode& p)
{
    return som("BEDRAG+BTW_BEDRAG", "DB_SOORT='V' AND RELAT<>0 AND BTW_REK=? AND REKEN=?",
        { btwRekening, controle }, p);
}

std::optional<int64_t> VerkoopOmzetOverig(int64_t btwRekening, int64_t controle, const Periode& p)
{
    // The VAT account is passed twice: first as the VAT account to match, then as the booked
    // account to shut out.
    return som("BEDRAG+BTW_BEDRAG", "DB_SOORT='V' AND RELAT<>0 AND BTW_REK=? AND REKEN<>? AND REKEN<>?",
        { btwRekening, btwRekening, controle }, p);
}

std::optional<int64_t> BuitenlandOmzet(bool metVerkoop, const Periode& p)
{
    // The parentheses hold the OR together. Without them AND binds tighter, and the 'V' lines
    // would escape the debtor test and the 'F' lines the period.
    const std::string soort = metVerkoop ? "(DB_SOORT='F' OR DB_SOORT='V')" : "DB_SOORT='F'";
    // The foreign test follows the period clause in the statement; the order does not matter.
    return som("BEDRAG", "TRIM(SUBADMIN)='D' AND " + soort + kBuitenlands, {}, p);
}

std::optional<int64_t> RekeningSom(int64_t rekening, const Periode& p)
{
    return som("BEDRAG", "REKEN=?", { rekening }, p);
}

// The control accounts fill the question marks of the CASE, creditors first for 'I' and debtors
// second for 'V'; the VAT account follows. A relation's purchase line with a VAT amount of 2100
// thus counts as 2100 on the creditors' control account and as -2100 on another account.
std::optional<int64_t> BtwRekeningSom(
    int64_t rekening, int64_t debiteuren, int64_t crediteuren, const Periode& p)
{
    // A relation's purchase or sales line on another account than the journal's control
    // account carries its VAT negated; the ledger turns it back on the VAT account.
    return som("CASE WHEN RELAT<>0 AND ((DB_SOORT='I' AND REKEN<>?) OR (DB_SOORT='V' AND REKEN<>?)) "
               "THEN -BTW_BEDRAG ELSE BTW_BEDRAG END",
        "BTW_REK=?", { crediteuren, debiteuren, rekening }, p);
}

// No period is applied, so a choice of dates is up to verwerk. It is called while the query is
// still being read; the sort by relation and then invoice lets it total per relation by watching
// for a change of number.
void IcLeveringen(const std::function<void(const IcRegel&)>& verwerk)
{
    for (auto rs
         = c().query("SELECT TABELD.NUM, TABELD.NAAM, TABELD.BTW_LANDCO, TABELD.BTW_IDENTI, TABELB.FAKTUUR, "
                     "TABELB.DATUM, TABELB.BEDRAG FROM TABELB, TABELD WHERE TABELD.NUM=TABELB.RELAT AND "
                     "TABELB.SUBADMIN='D' AND (TABELB.DB_SOORT='F' OR TABELB.DB_SOORT='V') AND "
                     "UPPER(TABELD.BTW_LANDCO)<>'NL' AND TRIM(TABELD.BTW_LANDCO)<>'' "
                     "ORDER BY TABELB.RELAT, TABELB.FAKTUUR");
         !rs.eof(); rs.moveNext())
        verwerk({ rs[0].toInt(), data::Tekst(rs[1]), data::Tekst(rs[2]), data::Tekst(rs[3]), rs[4].toInt(),
            data::Tekst(rs[5]), rs[6].toMoney().cents() });
}

} // namespace tkr::btw
