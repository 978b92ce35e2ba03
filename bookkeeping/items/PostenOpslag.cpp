/*
 * Reads the booking lines, relations and control accounts behind the item lists and the reminders,
 * and writes a single value, the relation last chosen. Each list of lines starts in soortRegels,
 * which turns a kind into a row condition, an amount expression and a fixed column list. The
 * public readers add their own filters and sort order, and lees passes each row through lijnUit to
 * the caller's function. Nothing is kept between calls, so the control account is looked up again
 * for each debtor or creditor list. Callers can group on the sort order, because the rows arrive
 * in it one at a time.
 */
#include "bookkeeping/items/PostenOpslag.h"

#include "records/OpRekening.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <cmath>

namespace tkr::posten {

namespace {

// Most lines of a file lie in the booking year: the + keeps the date index out.
#define TOT_DATUM "+TABELB.DATUM BETWEEN '1900-01-01' AND ? "

// NULL reads as 0, so the callers cannot tell a missing number from a stored zero.
int64_t geheel(const db::Value& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// "yyyy-mm-dd" as "dd-mm-yyyy"; other text as the program reads a date.
std::string datum(const db::Value& v)
{
    const std::string t = data::Tekst(v);
    // The dashes at positions 4 and 7 are the whole test: "2024-03-05" is cut into "05", "03" and
    // "2024" and comes out as "05-03-2024". The digits themselves are not checked.
    if (t.size() == 10 && t[4] == '-' && t[7] == '-')
        return t.substr(8, 2) + "-" + t.substr(5, 2) + "-" + t.substr(0, 4);
    return data::DatumTekst(t);
}

// Reads the columns by position, so the order here and the column list built in soortRegels have
// to change together.
Lijn lijnUit(const std::vector<db::Value>& r)
{
    Lijn l;
    l.S = data::Trim(data::Tekst(r[0]));
    l.regel = geheel(r[1]);
    l.relat = geheel(r[2]);
    l.faktuur = geheel(r[3]);
    l.tegenReke = geheel(r[4]);
    l.datum = datum(r[5]);
    // A NULL amount leaves `bedrag` without a value, which keeps it apart from a booked 0.00.
    if (!r[6].isNull())
        l.bedrag = r[6].toMoney();
    l.omschrijv = data::Tekst(r[7]);
    l.dbSoort = data::Trim(data::Tekst(r[8]));
    l.subadmin = data::Trim(data::Tekst(r[9]));
    return l;
}

// Runs to the last row, since the row function returns true each time. The Lijn is a temporary, so
// a caller that wants to keep one has to copy it inside its function.
void lees(db::Connection& c, const std::string& sql, const db::Params& p, const LijnLezer& lijn)
{
    c.forEach(sql, p, [&](const std::vector<db::Value>& r) {
        lijn(lijnUit(r));
        return true;
    });
}

const char* tabel(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return "TABELD";
    case Soort::Crediteur:
        return "TABELI";
    case Soort::Sub:
        break;
    }
    return "TABELS";
}

// How the item lists take the lines of a kind. A debtor's or creditor's line counts as it
// stands on the kind's control account, whatever its relation mark (a sale booked on a
// revenue account against the debtors' account as much as the debtor line of an invoice);
// the lines of other relations are those marked so, with their own amounts.
struct SoortRegels {
    std::string waar; // the lines (a condition ending in a blank)
    std::string bedrag; // the amount a line counts with, in cents
    std::string kolommen; // the columns every item list reads, in the order of lijnUit
};

// For debtors and creditors this runs a query of its own before the caller's statement. The other
// relations need no control account and count with the plain amount of the line.
SoortRegels soortRegels(db::Connection& c, Soort soort)
{
    SoortRegels r;
    if (soort == Soort::Sub) {
        r.waar = "SUBADMIN='S' ";
        r.bedrag = "TABELB.BEDRAG";
    } else {
        // Without a control account no line counts.
        const auto rekening = ControleRekening(c, soort);
        // The account number goes into the SQL as text and not as a parameter, because the
        // condition and the amount repeat it and the callers bind their own values by position.
        const std::string k = rekening ? std::to_string(rekening->reken) : "NULL";
        // A line whose DB_SOORT is NULL drops out here, since a comparison with NULL is not true
        // in SQL. The blank at the end is needed: callers paste "AND ..." straight after it.
        r.waar = std::string(soort == Soort::Debiteur ? "DB_SOORT<>'I'" : "DB_SOORT<>'V'") + " AND "
            + data::BoektOpRekening(k, "TABELB.") + " ";
        r.bedrag = data::BedragOpRekening(k, "TABELB.");
    }
    r.kolommen = "TABELB.S, TABELB.REGEL, TABELB.RELAT, TABELB.FAKTUUR, TABELB.TEGEN_REKE, TABELB.DATUM, "
        + r.bedrag + ", TABELB.OMSCHRIJV, TABELB.DB_SOORT, TABELB.SUBADMIN";
    return r;
}

std::string tekst(const db::Recordset& rs, const char* kolom)
{
    return data::Trim(data::Tekst(rs[kolom]));
}

const char* laatsteKolom(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return "LAST_DEBNR";
    case Soort::Crediteur:
        return "LAST_CRENR";
    case Soort::Sub:
        break;
    }
    return "LAST_SUBNR";
}

} // namespace

char Letter(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return 'D';
    case Soort::Crediteur:
        return 'C';
    case Soort::Sub:
        break;
    }
    return 'S';
}

// The length is tested first so that the tenth character can be read. "menuknop523" has '2' there
// and gives Crediteur; a shorter code, another series or another digit gives nullopt, and the
// caller picks its own default.
std::optional<Soort> SoortVanCode(const std::string& menuknop)
{
    if (menuknop.size() < 10 || menuknop.compare(0, 9, menuknop::ReeksRelaties) != 0)
        return std::nullopt;
    switch (menuknop[9]) {
    case '1':
        return Soort::Debiteur;
    case '2':
        return Soort::Crediteur;
    case '3':
        return Soort::Sub;
    default:
        return std::nullopt;
    }
}

std::string TotDatum()
{
    return data::IsoDatumOfWeiger(Staat().BoekjaarTot, "einddatum van het boekjaar");
}

// The inner join drops the lines of a number that has no row in the relation table. The values are
// bound in the order of the question marks: relation, then last day.
void LeesRelatieLijnen(
    db::Connection& c, Soort soort, int64_t relatie, const std::string& tot, const LijnLezer& lijn)
{
    const SoortRegels s = soortRegels(c, soort);
    lees(c,
        "SELECT " + s.kolommen + " FROM TABELB JOIN " + tabel(soort) + " ON TABELB.RELAT=" + tabel(soort)
            + ".NUM WHERE " + s.waar + "AND RELAT=? AND " TOT_DATUM "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { relatie, tot }, lijn);
}

// Without a join, lines whose relation has no row of its own come along too, unlike in
// LeesLijnenPerFactuur. Sorting on RELAT first keeps the lines of one relation together.
void LeesAlleLijnen(db::Connection& c, Soort soort, const std::string& tot, const LijnLezer& lijn)
{
    const SoortRegels s = soortRegels(c, soort);
    lees(c,
        "SELECT " + s.kolommen + " FROM TABELB WHERE " + s.waar
            + "AND " TOT_DATUM "ORDER BY RELAT, FAKTUUR, DB_SOORT, REGEL",
        { tot }, lijn);
}

// The list of journal kinds differs per relation kind; a line with a kind outside it, or with
// none, is not read. There is no join, so the relation needs no row.
void LeesFactuurLijnenVanRelatie(
    db::Connection& c, Soort soort, int64_t relatie, const std::string& tot, const LijnLezer& lijn)
{
    const SoortRegels s = soortRegels(c, soort);
    const char* soorten = soort == Soort::Debiteur ? "('B','F','N','V') "
        : soort == Soort::Crediteur                ? "('B','I','N') "
                                                   : "('B','F','I','V') ";
    lees(c,
        "SELECT " + s.kolommen + " FROM TABELB WHERE " + s.waar + "AND DB_SOORT IN " + soorten
            + "AND RELAT=? AND " TOT_DATUM "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { relatie, tot }, lijn);
}

void LeesLijnenPerFactuur(db::Connection& c, Soort soort, const std::string& tot, const LijnLezer& lijn)
{
    const SoortRegels s = soortRegels(c, soort);
    lees(c,
        "SELECT " + s.kolommen + " FROM TABELB JOIN " + tabel(soort) + " ON TABELB.RELAT=" + tabel(soort)
            + ".NUM WHERE " + s.waar + "AND " TOT_DATUM "ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL",
        { tot }, lijn);
}

void LeesLijnenVanFactuur(db::Connection& c, Soort soort, int64_t factuur, std::optional<int64_t> relatie,
    bool metLegeSoort, const std::string& tot, const LijnLezer& lijn)
{
    const SoortRegels s = soortRegels(c, soort);
    std::string waar = s.waar;
    // Replaces the condition for other relations altogether: a line without a mark is taken as
    // well, provided it has a contra account other than 0. For debtors and creditors
    // `metLegeSoort` changes nothing.
    if (soort == Soort::Sub && metLegeSoort)
        waar = "(SUBADMIN='S' OR (TRIM(IFNULL(SUBADMIN,''))='' AND TEGEN_REKE<>0)) ";
    db::Params p;
    // The relation is optional, so its condition and its value are added together. Its question
    // mark comes before those of the invoice and the date, and the values have to follow that
    // order.
    if (relatie) {
        waar += "AND RELAT=? ";
        p.emplace_back(*relatie);
    }
    p.emplace_back(factuur);
    p.emplace_back(tot);
    lees(c,
        "SELECT " + s.kolommen + " FROM TABELB WHERE " + waar
            + "AND FAKTUUR=? AND " TOT_DATUM "ORDER BY REGEL, DATUM",
        p, lijn);
}

// Looks at the lines of every kind and date with this invoice number; descriptions that are NULL
// or blank are passed over.
std::string OmschrijvingVanFactuur(db::Connection& c, int64_t factuur)
{
    return data::Tekst(
        c.scalar("SELECT OMSCHRIJV FROM TABELB WHERE FAKTUUR=? AND TRIM(IFNULL(OMSCHRIJV,''))<>'' "
                 "ORDER BY REGEL LIMIT 1",
            { factuur }));
}

// IFNULL keeps the lines without a mark in the sum: NULL<>'F' would not be true and would leave
// them out. No kind or date limits the sum.
Money FactuurSom(db::Connection& c, int64_t factuur)
{
    return c
        .scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE FAKTUUR=? AND IFNULL(SUBADMIN,'')<>'F'", { factuur })
        .toMoney();
}

// When several accounts carry the letter, the one with the lowest rowid counts. That choice
// decides the debtor and creditor amounts in this file, through soortRegels.
std::optional<Rekening> ControleRekening(db::Connection& c, Soort soort)
{
    auto rs = c.query("SELECT REKEN, NAAMREKENI FROM TABELR WHERE SUBADMIN=? ORDER BY rowid LIMIT 1",
        { std::string(1, Letter(soort)) });
    if (rs.eof())
        return std::nullopt;
    return Rekening { geheel(rs[0]), data::Trim(data::Tekst(rs[1])) };
}

std::optional<Relatie> LeesRelatie(db::Connection& c, Soort soort, int64_t num)
{
    auto rs = c.query(std::string("SELECT * FROM ") + tabel(soort) + " WHERE NUM=? LIMIT 1", { num });
    if (rs.eof())
        return std::nullopt;
    Relatie r;
    r.num = num;
    r.naam = tekst(rs, "NAAM");
    r.init = tekst(rs, "INIT");
    r.sleutel = tekst(rs, "SLEUTEL_1");
    r.adres = tekst(rs, "ADRES");
    r.pc = tekst(rs, "PC");
    r.plaats = tekst(rs, "PLAATS");
    r.pa = tekst(rs, "PA");
    r.paPc = tekst(rs, "PA_PC");
    r.paPlaats = tekst(rs, "PA_PLAATS");
    r.telefoon = tekst(rs, "TELEFOON");
    r.telefax = tekst(rs, "TELEFAX");
    r.email = tekst(rs, "E_MAIL");
    r.internet = tekst(rs, "INTERNET");
    r.kontPers = tekst(rs, "KONT_PERS1");
    const std::string pak = data::Hoofdletters(tekst(rs, "DEB_PAK_PA"));
    // An empty mark becomes "N", and a stored "j" has been raised to "J" before, so readers can
    // compare with capitals.
    r.pakPa = pak.empty() ? "N" : pak;
    return r;
}

// Takes a single line without sorting, so for a number used by several relations the result is
// just one of them. The booking date plays no part.
std::optional<int64_t> RelatieVanFactuur(db::Connection& c, Soort soort, int64_t factuur)
{
    auto v
        = c.scalar("SELECT RELAT FROM TABELB WHERE " + soortRegels(c, soort).waar + "AND FAKTUUR=? LIMIT 1",
            { factuur });
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<int64_t> LaatsteRelatie(db::Connection& c, Soort soort)
{
    auto v = c.scalar(std::string("SELECT ") + laatsteKolom(soort) + " FROM TABELA LIMIT 1");
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

// The column name comes from laatsteKolom, as a column cannot be bound as a parameter. There is no
// WHERE, so the value goes into each row of TABELA, and LaatsteRelatie reads it back from one.
void BewaarLaatsteRelatie(db::Connection& c, Soort soort, int64_t num)
{
    c.execute(std::string("UPDATE TABELA SET ") + laatsteKolom(soort) + "=?", { num });
}

bool IsFactuurDagboek(db::Connection& c, const std::string& dagboek)
{
    return data::Trim(data::Tekst(c.scalar("SELECT DB_SOORT FROM TABELC WHERE BOEK=? LIMIT 1", { dagboek })))
        == "F";
}

// Asks for the constant 1 and not for a column, so NULL can only mean that no such line was found.
bool HeeftArtikelRegels(db::Connection& c, int64_t factuur)
{
    return !c.scalar("SELECT 1 FROM TABELB WHERE SUBADMIN='F' AND FAKTUUR=? LIMIT 1", { factuur }).isNull();
}

bool IsFactuurRegel(db::Connection& c, int64_t regel)
{
    return data::Trim(data::Tekst(c.scalar("SELECT DB_SOORT FROM TABELB WHERE REGEL=? LIMIT 1", { regel })))
        == "F";
}

// The left join keeps lines without a matching article; those get an empty name and no price. With
// IFNULL a line lacking both accounts compares 0 with 0 and is left out, while a line without a
// VAT account booked on account 8000 stays.
std::vector<ArtikelRegel> LeesArtikelRegels(db::Connection& c, int64_t factuur)
{
    std::vector<ArtikelRegel> regels;
    c.forEach(
        "SELECT TABELB.ART_NUMMER, TABELF.ART_NAAMLA, TABELF.ART_VRKPRY, TABELB.OMSCHRIJV, TABELB.BTW_CODE, "
        "TABELB.BEDRAG FROM TABELB LEFT JOIN TABELF ON TABELF.ART_NUMMER=TABELB.ART_NUMMER WHERE "
        "TABELB.SUBADMIN='F' AND TABELB.FAKTUUR=? AND IFNULL(TABELB.BTW_REK,0)<>IFNULL(TABELB.REKEN,0) "
        "ORDER BY TABELB.REGEL",
        { factuur }, [&](const std::vector<db::Value>& r) {
            ArtikelRegel a;
            a.nummer = geheel(r[0]);
            // Article number -1 marks a free-text line. A missing number reads as 0 and so counts
            // as an article.
            a.artikel = a.nummer != -1;
            const std::string omschrijving = data::Tekst(r[3]);
            if (a.artikel) {
                a.naam = data::Trim(data::Tekst(r[1]));
                if (!r[2].isNull())
                    a.prijs = Money::fromDouble(r[2].toDouble());
                // The packed description holds the quantity at 0 to 10, the discount at 23 to 28
                // and the VAT code at 29. The length test matters because substr throws when it
                // starts past the end: a text of 20 characters gives its quantity, an empty
                // discount and VAT code 0.
                const auto deel = [&](size_t van, size_t n) {
                    return omschrijving.size() > van ? data::Trim(omschrijving.substr(van, n))
                                                     : std::string();
                };
                a.aantal = deel(0, 11);
                a.korting = deel(23, 6);
                a.btwCode = static_cast<int>(data::LeesGeheel(deel(29, 1)).value_or(0));
            } else {
                a.naam = data::Trim(data::Knip(omschrijving, 29));
                a.btwCode = static_cast<int>(geheel(r[4]));
            }
            a.bedrag = -r[5].toMoney();
            regels.push_back(std::move(a));
            return true;
        });
    return regels;
}

// A line counts as overdue by the amount `bedrag` it books on the debtors' account: a line
// that raises the balance once julianday(DATUM) + BET_TERMIJ < julianday(today), which holds
// for a date exactly when DATUM lies before today minus the whole days of the term; a line
// that lowers it from its own date.
std::string achterstallig(const std::string& bedrag)
{
    // ?1 is today and is used twice, so it is numbered. With a term of 30 days and today
    // 2024-05-31 the limit is 2024-05-01: a line of 30 April counts as overdue, one of 1 May does
    // not. A missing term counts as 0 days, and an amount of zero follows the rule for raising
    // lines.
    return "((" + bedrag
        + ">=0 AND TABELB.DATUM<date(?1, (-CAST(IFNULL(TABELD.BET_TERMIJ,0) AS INTEGER)) || ' days')) OR ("
        + bedrag + "<0 AND TABELB.DATUM<=?1)) ";
}

// Adds up, per debtor marked 'J', the overdue lines only. A debtor without such lines gets no row
// at all because of the inner join.
std::vector<AanmaanDebiteur> LeesAanmaanDebiteuren(db::Connection& c, const std::string& vandaag)
{
    const SoortRegels s = soortRegels(c, Soort::Debiteur);
    std::vector<AanmaanDebiteur> lijst;
    c.forEach("SELECT TABELD.NUM, SLEUTEL_1, NAAM, ADRES, PC, PLAATS, C_AANMANEN, SUM(" + s.bedrag
            + ") FROM TABELD JOIN TABELB ON TABELB.RELAT=TABELD.NUM WHERE C_AANMANEN='J' AND " + s.waar
            + "AND " + achterstallig(s.bedrag) + "GROUP BY TABELD.NUM ORDER BY TABELD.NUM",
        { vandaag }, [&](const std::vector<db::Value>& r) {
            AanmaanDebiteur d;
            d.num = geheel(r[0]);
            d.sleutel = data::Trim(data::Tekst(r[1]));
            d.naam = data::Trim(data::Tekst(r[2]));
            d.adres = data::Trim(data::Tekst(r[3]));
            d.pc = data::Trim(data::Tekst(r[4]));
            d.plaats = data::Trim(data::Tekst(r[5]));
            d.aanmanen = data::Trim(data::Tekst(r[6]));
            d.totaal = r[7].toMoney();
            // Debtors whose overdue lines cancel out are left out; a negative total stays in the
            // list. The sort on NUM makes a comparison with the last entry enough to keep a number
            // from appearing twice.
            if (!d.totaal.isZero() && (lijst.empty() || lijst.back().num != d.num))
                lijst.push_back(std::move(d));
            return true;
        });
    return lijst;
}

void LeesAchterstalligeLijnen(
    db::Connection& c, int64_t relatie, const std::string& vandaag, const LijnLezer& lijn)
{
    const SoortRegels s = soortRegels(c, Soort::Debiteur);
    // The relation is ?2 although it comes first in the text, because achterstallig expects today
    // as ?1. The values are therefore bound as today, relation.
    lees(c,
        "SELECT " + s.kolommen + " FROM TABELB JOIN TABELD ON TABELB.RELAT=TABELD.NUM WHERE " + s.waar
            + "AND DB_SOORT IN ('B','F','N','V') AND RELAT=?2 AND " + achterstallig(s.bedrag)
            + "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { vandaag, relatie }, lijn);
}

// The 30 stands in for NULL only; a stored 0 is returned as 0.
int LeesPositie(db::Connection& c)
{
    const auto v = c.scalar("SELECT Positie FROM TABELA LIMIT 1");
    return v.isNull() ? 30 : static_cast<int>(v.toInt());
}

} // namespace tkr::posten
