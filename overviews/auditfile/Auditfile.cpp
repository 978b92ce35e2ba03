/*
 * Exports the bookkeeping to an XML audit file: header and company, relations, ledger accounts,
 * VAT codes, periods, opening balance and journals. MaakAuditFile runs the section writers in that
 * order over one connection and one Xml buffer, and they append to whatever element is still open.
 * The year found for the header feeds the periods and the opening balance, and the relation
 * numbers already written decide which booking lines may refer to one. Booking lines are split
 * into parts by delenVan, while SQL aggregates compute the same counts and totals beforehand,
 * because they stand ahead of the lines. Errors travel as exceptions to MaakAuditFile, which
 * answers false.
 */
#include "overviews/auditfile/Auditfile.h"

#include "data/RecordFrame.h"
#include "platform/app/App.h"
#include "platform/core/Money.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace tkr::auditfile {

namespace fs = std::filesystem;

namespace {

// Used twice in the root element: as its default namespace and as the first half of the
// schemaLocation pair, so the two can't drift apart.
constexpr const char* kNamespace = "http://www.auditfiles.nl/XAF/3.2";

// The file as it is written: elements one after the other, values escaped and in
// ISO-8859-1 (characters beyond it as character references).
class Xml {
public:
    // Empties a file that already exists. Binary mode keeps line ends and ISO-8859-1 bytes exactly
    // as they are put in the buffer.
    explicit Xml(const fs::path& bestand)
        : f_(bestand, std::ios::binary | std::ios::trunc)
    {
        if (!f_)
            throw std::runtime_error("open");
        // The size is tested only after text has been appended, so the buffer can run past kBlok;
        // the extra 4096 bytes take up a usual overshoot without reallocating.
        b_.reserve(kBlok + 4096);
    }
    void tekst(const std::string& s) { voeg(s); }
    // The tag goes out unescaped and without a size check; the check comes with the closing tag.
    // Each open needs its own sluit, as nothing here tracks nesting.
    void open(const char* tag)
    {
        b_ += '<';
        b_ += tag;
        b_ += '>';
    }
    void sluit(const char* tag)
    {
        b_ += "</";
        b_ += tag;
        b_ += '>';
        if (b_.size() >= kBlok)
            leeg();
    }
    void blad(const char* tag, const std::string& waarde)
    {
        open(tag);
        schrijfWaarde(waarde);
        sluit(tag);
    }
    // A leaf the administration may hold no value for: left out when empty.
    void bladAls(const char* tag, const std::string& waarde)
    {
        if (!data::Trim(waarde).empty())
            blad(tag, data::Trim(waarde));
    }
    // Must be called after the last element: what is still in b_ is written only here, not on
    // destruction. Closing flushes the stream too, so a write that fails that late is still caught
    // before the file is renamed.
    void einde()
    {
        leeg();
        f_.close();
        if (f_.fail())
            throw std::runtime_error("write");
    }

private:
    // Reads the value as UTF-8 and appends it in ISO-8859-1 with the XML characters escaped.
    void schrijfWaarde(const std::string& s)
    {
        // Plain text goes out as it is.
        bool gewoon = true;
        // One byte that is non-ASCII, a control character or markup sends the whole value through
        // the slower loop below.
        for (const char ch : s) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0x80 || b < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '"') {
                gewoon = false;
                break;
            }
        }
        if (gewoon) {
            b_ += s;
            return;
        }
        for (size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            // The starting assumption is a single byte standing for itself. It holds for ASCII,
            // and also for a stray or cut-off UTF-8 byte, so the loop moves on by at least one
            // byte and never reads past the end.
            uint32_t cp = b;
            size_t n = 1;
            if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
                // For example C3 A9: (03 << 6) | 29 gives E9 hexadecimal, which goes out as the
                // single byte E9.
                cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
                n = 2;
            } else if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size()) {
                // For example E2 82 AC, the euro sign: 2000 + 80 + 2C gives 20AC hexadecimal,
                // beyond ISO-8859-1, so it goes out as &#8364;.
                cp = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6)
                    | (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
                n = 3;
            } else if (b >= 0xF0 && i + 3 < s.size()) {
                cp = ((b & 0x07u) << 18) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 12)
                    | ((static_cast<unsigned char>(s[i + 2]) & 0x3Fu) << 6)
                    | (static_cast<unsigned char>(s[i + 3]) & 0x3Fu);
                n = 4;
            }
            i += n;
            switch (cp) {
            case '&':
                b_ += "&amp;";
                break;
            case '<':
                b_ += "&lt;";
                break;
            case '>':
                b_ += "&gt;";
                break;
            case '"':
                b_ += "&quot;";
                break;
            default:
                // XML 1.0 allows no control characters below 0x20 except tab, line feed and
                // carriage return; a space takes the place of the others, so the file stays
                // readable for a parser.
                if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r')
                    b_ += ' ';
                else if (cp < 0x100)
                    b_ += static_cast<char>(cp);
                else
                    b_ += "&#" + std::to_string(cp) + ';';
            }
        }
    }

    void voeg(const std::string& s)
    {
        b_ += s;
        if (b_.size() >= kBlok)
            leeg();
    }
    // Writes the buffer out and empties it. A full disk surfaces here as an exception, which ends
    // the export.
    void leeg()
    {
        f_.write(b_.data(), static_cast<std::streamsize>(b_.size()));
        if (!f_)
            throw std::runtime_error("write");
        b_.clear();
    }

    // Bytes gathered before a write: 1 << 20 is 1,048,576, so many small elements share one write.
    static constexpr size_t kBlok = 1 << 20;
    std::ofstream f_;
    std::string b_;
};

std::string tekst(const db::Value& v)
{
    return data::Trim(data::Tekst(v));
}

// A number column as its plain text: whole numbers without decimals.
std::string getal(const db::Value& v)
{
    // Null becomes an empty text, not "0", so callers can tell a missing number from zero.
    if (v.isNull())
        return {};
    const double d = v.toDouble();
    // Truncating to an integer and comparing finds the whole numbers: 21.0 becomes "21", while 5.5
    // differs from 5 and keeps the text of the column.
    if (d == static_cast<double>(static_cast<int64_t>(d)))
        return std::to_string(static_cast<int64_t>(d));
    return tekst(v);
}

// The amount without its sign. The sign is carried by soortVan in a separate element, so the two
// belong together: -12100 cents is written as the amount of 12100 cents with type C.
std::string bedrag(int64_t centen)
{
    return Money::fromCents(centen < 0 ? -centen : centen).toText();
}
// Negative is credit; zero counts as debit.
const char* soortVan(int64_t centen)
{
    return centen < 0 ? "C" : "D";
}

// Writes the address element only if street, town or postcode is filled. The country alone doesn't
// count, since the company passes a fixed "NL" and would otherwise get an address holding nothing
// else.
void adres(Xml& x, const char* tag, const std::string& straat, const std::string& plaats,
    const std::string& postcode, const std::string& land)
{
    if (data::Trim(straat).empty() && data::Trim(plaats).empty() && data::Trim(postcode).empty())
        return;
    x.open(tag);
    x.bladAls("streetname", straat);
    x.bladAls("city", plaats);
    x.bladAls("postalCode", postcode);
    x.bladAls("country", land);
    x.sluit(tag);
}

// The year to which the header, periods and opening balance are tied. After schrijfKop both dates
// begin with jaar.
struct Boekjaar {
    std::string jaar, van, tot; // van and tot "yyyy-mm-dd"
};

// Writes the header and the start of the company element, and returns the fiscal year. The company
// element is left open on purpose: all later sections belong inside it, and MaakAuditFile closes
// it.
Boekjaar schrijfKop(db::Connection& c, Xml& x)
{
    auto a
        = c.query("SELECT Boekjaar, Boekja_van, Boekja_tot, Bedrijf, Adres, PostCode, WoonPlaats, Postbus, "
                  "PB_PostCo, PB_Plaats, NUM_KVK, BTW_Nummer FROM TABELA LIMIT 1");
    // Without a row there is no company to report on, so the whole export stops here.
    if (a.eof())
        throw std::runtime_error("TABELA");
    Boekjaar j;
    j.jaar = tekst(a[0]);
    // A year that isn't a four-character number gives way to the current one; the dates below are
    // then measured against that year.
    if (j.jaar.size() != 4 || !data::LeesGeheel(j.jaar))
        j.jaar = data::VandaagIso().substr(0, 4);
    // A date that can't be read becomes the first or last day of the year.
    j.van = data::IsoDatum(tekst(a[1])).value_or(j.jaar + "-01-01");
    j.tot = data::IsoDatum(tekst(a[2])).value_or(j.jaar + "-12-31");
    // A readable date in another year is replaced as well. With year 2023 a start of 2022-07-01
    // becomes 2023-01-01, which keeps it in line with the periods, written as the months of that
    // one year.
    if (j.van.substr(0, 4) != j.jaar)
        j.van = j.jaar + "-01-01";
    if (j.tot.substr(0, 4) != j.jaar)
        j.tot = j.jaar + "-12-31";

    x.open("header");
    x.blad("fiscalYear", j.jaar);
    x.blad("startDate", j.van);
    x.blad("endDate", j.tot);
    x.blad("curCode", "EUR");
    x.blad("dateCreated", data::VandaagIso());
    x.blad("softwareDesc", App::Title);
    x.blad("softwareVersion",
        std::to_string(App::Major) + "." + std::to_string(App::Minor) + "." + std::to_string(App::Revision));
    x.sluit("header");

    x.open("company");
    const std::string kvk = tekst(a[10]);
    const std::string naam = tekst(a[3]);
    // This element is written even without a registration number, so the company name stands in
    // for it.
    x.blad("companyIdent", kvk.empty() ? naam : kvk);
    x.blad("companyName", naam);
    x.blad("taxRegistrationCountry", "NL");
    x.bladAls("taxRegIdent", tekst(a[11]));
    // The query has the postcode before the town while adres takes the town first, hence column 6
    // before 5 here and 9 before 8 below.
    adres(x, "streetAddress", tekst(a[4]), tekst(a[6]), tekst(a[5]), "NL");
    adres(x, "postalAddress", tekst(a[7]), tekst(a[9]), tekst(a[8]), "NL");
    return j;
}

// The relations that booking lines carry: debtors first, then creditors. Their numbers.
std::set<int64_t> schrijfRelaties(db::Connection& c, Xml& x)
{
    // Collects the numbers written, so that schrijfBoekingen refers only to relations found in
    // this section.
    std::set<int64_t> nummers;
    x.open("customersSuppliers");
    // Both tables share one column list; only the table name and the type, C or S, differ. EXISTS
    // keeps a relation to one row however many booking lines carry it.
    for (const auto& [tabel, soort] : { std::pair { "TABELD", "C" }, std::pair { "TABELI", "S" } }) {
        const std::string sql
            = std::string("SELECT NUM, NAAM, KONT_PERS1, TELEFOON, TELEFAX, E_MAIL, INTERNET, "
                          "KAMERVKOOP, BTW_LANDCO, BTW_IDENTI, ADRES, PLAATS, PC, PA, PA_PLAATS, "
                          "PA_PC, IBAN_1, IBAN_1_BIC, IBAN_2, IBAN_2_BIC FROM ")
            + tabel + " WHERE EXISTS (SELECT 1 FROM TABELB WHERE RELAT=NUM) ORDER BY NUM";
        c.forEach(sql, {}, [&](const std::vector<db::Value>& r) {
            nummers.insert(r[0].toInt());
            x.open("customerSupplier");
            x.blad("custSupID", getal(r[0]));
            x.bladAls("custSupName", tekst(r[1]));
            x.bladAls("contact", tekst(r[2]));
            x.bladAls("telephone", tekst(r[3]));
            x.bladAls("fax", tekst(r[4]));
            x.bladAls("eMail", tekst(r[5]));
            x.bladAls("website", tekst(r[6]));
            x.bladAls("commerceNr", tekst(r[7]));
            // The country is written only beside a VAT number; without the number it would say
            // nothing.
            if (!tekst(r[9]).empty()) {
                x.bladAls("taxRegistrationCountry", tekst(r[8]));
                x.blad("taxRegIdent", tekst(r[9]));
            }
            x.blad("custSupTp", soort);
            // These columns already stand in the order street, town, postcode. The empty country
            // is dropped by bladAls.
            adres(x, "streetAddress", tekst(r[10]), tekst(r[11]), tekst(r[12]), "");
            adres(x, "postalAddress", tekst(r[13]), tekst(r[14]), tekst(r[15]), "");
            // Each step is an IBAN column with its BIC right after it: 16 with 17, 18 with 19. An
            // account without an IBAN is skipped even if it has a BIC.
            for (const size_t k : { size_t { 16 }, size_t { 18 } })
                if (!tekst(r[k]).empty()) {
                    x.open("bankAccount");
                    x.blad("bankAccNr", tekst(r[k]));
                    x.bladAls("bankIdCd", tekst(r[k + 1]));
                    x.sluit("bankAccount");
                }
            x.sluit("customerSupplier");
            return true;
        });
    }
    x.sluit("customersSuppliers");
    return nummers;
}

void schrijfGrootboek(db::Connection& c, Xml& x)
{
    x.open("generalLedger");
    c.forEach("SELECT REKEN, NAAMREKENI, SOORT FROM TABELR WHERE REKEN IS NOT NULL ORDER BY REKEN", {},
        [&](const std::vector<db::Value>& r) {
            const std::string soort = tekst(r[2]);
            const std::string naam = data::Knip(tekst(r[1]), 30);
            x.open("ledgerAccount");
            x.blad("accID", getal(r[0]));
            // The description is written for each account, so a nameless one gets its number as
            // its name.
            x.blad("accDesc", naam.empty() ? getal(r[0]) : naam);
            // Kinds K, O and V are profit and loss accounts (P); another kind, or none, makes it a
            // balance sheet account (B).
            x.blad("accTp", soort == "K" || soort == "O" || soort == "V" ? "P" : "B");
            x.sluit("ledgerAccount");
            return true;
        });
    x.sluit("generalLedger");
}

void schrijfBtwCodes(db::Connection& c, Xml& x)
{
    // The enclosing element is opened at the first row and closed only if that happened, so a
    // table without codes leaves no empty vatCodes.
    bool open = false;
    c.forEach("SELECT BTW_ID, BTW_REK, BTW_PERC1 FROM TABELW WHERE BTW_ID IS NOT NULL ORDER BY BTW_ID", {},
        [&](const std::vector<db::Value>& r) {
            if (!open) {
                x.open("vatCodes");
                open = true;
            }
            x.open("vatCode");
            x.blad("vatID", getal(r[0]));
            // Code 1 with percentage 21 becomes "BTW-code 1 (21%)"; a code without a percentage
            // loses the part in brackets.
            x.blad("vatDesc", "BTW-code " + getal(r[0]) + (r[2].isNull() ? "" : " (" + getal(r[2]) + "%)"));
            if (!r[1].isNull() && r[1].toInt() != 0)
                x.blad("vatToPayAccID", getal(r[1]));
            x.sluit("vatCode");
            return true;
        });
    if (open)
        x.sluit("vatCodes");
}

// The month must lie in 1 to 12, as it indexes the table directly. February follows the Gregorian
// rule: 29 days in 2024 and 2000, 28 in 1900.
std::string laatsteDag(int jaar, int maand)
{
    static const int dagen[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    int d = dagen[maand - 1];
    if (maand == 2 && ((jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0))
        d = 29;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", jaar, maand, d);
    return buf;
}

// Writes the twelve calendar months of the year, whatever start and end date the header has. The
// numbers 1 to 12 are the ones that transactions refer to with periodNumber.
void schrijfPerioden(const Boekjaar& j, Xml& x)
{
    static const char* const maanden[] = { "januari", "februari", "maart", "april", "mei", "juni", "juli",
        "augustus", "september", "oktober", "november", "december" };
    const int jaar = static_cast<int>(data::LeesGeheel(j.jaar).value_or(2000));
    x.open("periods");
    for (int m = 1; m <= 12; ++m) {
        char begin[16];
        std::snprintf(begin, sizeof begin, "%04d-%02d-01", jaar, m);
        x.open("period");
        x.blad("periodNumber", std::to_string(m));
        x.blad("periodDesc", maanden[m - 1]);
        x.blad("startDatePeriod", begin);
        x.blad("endDatePeriod", laatsteDag(jaar, m));
        x.sluit("period");
    }
    x.sluit("periods");
}

// One booking line as the lines of the audit file: its own account, its VAT account and
// its counter-account, so that every line is in balance with what it books against.
struct Regel {
    // Amounts are in cents, positive for debit. Zero in tegen, btwRek, relat or faktuur means that
    // the line has none.
    int64_t regel = 0, reken = 0, tegen = 0, btwRek = 0, relat = 0, faktuur = 0, bedrag = 0, btw = 0;
    std::string datum, omschrijving;
};

// One output line: its own number, an account and a signed amount in cents, negative for credit.
struct Deel {
    std::string nr;
    int64_t reken = 0;
    int64_t bedrag = 0;
};

std::vector<Deel> delenVan(const Regel& r)
{
    std::vector<Deel> d { { std::to_string(r.regel), r.reken, r.bedrag } };
    int64_t tegen = r.bedrag;
    // VAT counts only with both an amount and an account. Otherwise it is left out of the counter
    // amount too, which keeps the parts in balance.
    if (r.btw != 0 && r.btwRek != 0) {
        d.push_back({ std::to_string(r.regel) + ".btw", r.btwRek, r.btw });
        tegen += r.btw;
    }
    // A counter-account equal to the line's own account gives no part, so such a line stands
    // alone, as does one without a counter-account.
    if (r.tegen != 0 && r.tegen != r.reken)
        d.push_back({ std::to_string(r.regel) + ".tegen", r.tegen, -tegen });
    return d;
}

// The column order is a contract: regelVan reads 0 to 9 by position and schrijfBoekingen reads 10
// and 11. The closing space separates the text from the WHERE that callers append.
constexpr const char* kRegels
    = "SELECT REGEL, REKEN, TEGEN_REKE, BTW_REK, RELAT, FAKTUUR, BEDRAG, BTW_BEDRAG, "
      "DATUM, OMSCHRIJV, S, DB_SOORT FROM TABELB ";

Regel regelVan(const std::vector<db::Value>& v)
{
    // Filled by position, so the values must follow the order in which Regel declares its fields.
    return { v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt(), v[6].toInt(),
        v[7].toInt(), tekst(v[8]), tekst(v[9]) };
}

void schrijfBeginbalans(db::Connection& c, Xml& x, const Boekjaar& j)
{
    // One condition serves both the totals and the lines, so they cover the same rows.
    std::string waar = "WHERE DB_SOORT='B' ORDER BY REGEL";
    // The counts and sums of the lines as delenVan makes them, in one aggregate.
    auto som = c.query("SELECT COUNT(*) + COALESCE(SUM(v),0) + COALESCE(SUM(t),0), "
                       "COALESCE(SUM(MAX(b,0) + v*MAX(w,0) + t*MAX(-(b+v*w),0)),0), "
                       "COALESCE(SUM(MAX(-b,0) + v*MAX(-w,0) + t*MAX(b+v*w,0)),0) FROM ("
                       "SELECT COALESCE(BEDRAG,0) b, COALESCE(BTW_BEDRAG,0) w, "
                       "COALESCE(BTW_BEDRAG,0)<>0 AND COALESCE(BTW_REK,0)<>0 v, "
                       "COALESCE(TEGEN_REKE,0)<>0 AND COALESCE(TEGEN_REKE,0)<>COALESCE(REKEN,0) t "
                       "FROM TABELB "
        + waar + ")");
    // In the query v and t are 0 or 1 and tell whether a line has a VAT part and a counter part.
    // With b 10000, w 2100 and both flags 1, the count is 3, the debit 10000 + 2100 = 12100 and
    // the credit, from the counter part, also 12100.
    const int64_t aantal = som[0].toInt();
    const int64_t debet = som[1].toInt();
    const int64_t credit = som[2].toInt();
    if (aantal == 0)
        return;
    x.open("openingBalance");
    x.blad("opBalDate", j.van);
    x.blad("opBalDesc", "Beginbalans " + j.jaar);
    x.blad("linesCount", std::to_string(aantal));
    x.blad("totalDebit", bedrag(debet));
    x.blad("totalCredit", bedrag(credit));
    c.forEach(kRegels + waar, {}, [&](const std::vector<db::Value>& v) {
        for (const Deel& d : delenVan(regelVan(v))) {
            x.open("obLine");
            x.blad("nr", d.nr);
            x.blad("accID", std::to_string(d.reken));
            x.blad("amnt", bedrag(d.bedrag));
            x.blad("amntTp", soortVan(d.bedrag));
            x.sluit("obLine");
        }
        return true;
    });
    x.sluit("openingBalance");
}

struct Dagboek {
    std::string soort;
    int64_t tegenreken = 0;
    std::string bankReken;
};

// Kind N covers both cash and bank; the presence of a bank account number decides between C and B.
// Kinds not named here end up as M.
const char* dagboekType(const Dagboek& d)
{
    if (d.soort == "N")
        return d.bankReken.empty() ? "C" : "B";
    if (d.soort == "I")
        return "P";
    if (d.soort == "V" || d.soort == "F")
        return "S";
    return "M";
}

void schrijfBoekingen(db::Connection& c, Xml& x, const std::set<int64_t>& relaties)
{
    // Keyed by the trimmed journal code, to match the trimmed code of the booking lines. If a code
    // occurs twice, emplace keeps the first row.
    std::map<std::string, Dagboek> dagboeken;
    c.forEach("SELECT TRIM(BOEK), DB_SOORT, TEGENREKEN, TRIM(BANK_REKEN) FROM TABELC", {},
        [&](const std::vector<db::Value>& v) {
            dagboeken.emplace(tekst(v[0]), Dagboek { tekst(v[1]), v[2].toInt(), tekst(v[3]) });
            return true;
        });
    // In SQL a null kind compares as neither equal nor unequal, so it is asked for by name.
    // Together with the opening balance's condition this puts each line in exactly one of the two
    // sections.
    const std::string waar = "WHERE DB_SOORT<>'B' OR DB_SOORT IS NULL ";
    // The counts and sums of the lines as delenVan makes them, in one aggregate.
    auto som = c.query("SELECT COUNT(*) + COALESCE(SUM(v),0) + COALESCE(SUM(t),0), "
                       "COALESCE(SUM(MAX(b,0) + v*MAX(w,0) + t*MAX(-(b+v*w),0)),0), "
                       "COALESCE(SUM(MAX(-b,0) + v*MAX(-w,0) + t*MAX(b+v*w,0)),0) FROM ("
                       "SELECT COALESCE(BEDRAG,0) b, COALESCE(BTW_BEDRAG,0) w, "
                       "COALESCE(BTW_BEDRAG,0)<>0 AND COALESCE(BTW_REK,0)<>0 v, "
                       "COALESCE(TEGEN_REKE,0)<>0 AND COALESCE(TEGEN_REKE,0)<>COALESCE(REKEN,0) t "
                       "FROM TABELB "
        + waar + ")");
    const int64_t aantal = som[0].toInt();
    const int64_t debet = som[1].toInt();
    const int64_t credit = som[2].toInt();
    // This return also guarantees that the loop below opens at least one journal, which the
    // closing of the last journal at the end relies on.
    if (aantal == 0)
        return;
    x.open("transactions");
    x.blad("linesCount", std::to_string(aantal));
    x.blad("totalDebit", bedrag(debet));
    x.blad("totalCredit", bedrag(credit));

    // One transaction per journal, date and document: the lines of a journal in line
    // order, a transaction for each run of lines of one date and document.
    std::string boek;
    // Date and document number of the transaction being gathered; a line with another key starts a
    // new one.
    std::string sleutel;
    std::vector<Regel> transactie;
    int64_t volgnummer = 0;
    bool dagboekOpen = false;
    // Writes the gathered lines as one transaction and empties the list. It does nothing on an
    // empty list, so it can be called at each boundary, including before the first journal.
    const auto schrijfTransactie = [&] {
        if (transactie.empty())
            return;
        // The transaction amount is the sum of the debit parts. The example line at delenVan adds
        // 10000 and 2100 to it and leaves out the -12100.
        int64_t som = 0;
        for (const Regel& r : transactie)
            for (const Deel& d : delenVan(r))
                som += d.bedrag > 0 ? d.bedrag : 0;
        const Regel& eerste = transactie.front();
        x.open("transaction");
        x.blad("nr", std::to_string(++volgnummer));
        x.bladAls("desc", eerste.omschrijving);
        // Characters 5 and 6 of yyyy-mm-dd: "2024-03-15" gives period 3. A month that can't be
        // read or lies outside 1 to 12 is put in period 1.
        const auto maand = data::LeesGeheel(eerste.datum.substr(5, 2)).value_or(1);
        x.blad("periodNumber", std::to_string(maand >= 1 && maand <= 12 ? maand : 1));
        x.blad("trDt", eerste.datum);
        x.blad("amnt", bedrag(som));
        x.blad("amntTp", "D");
        for (const Regel& r : transactie)
            for (const Deel& d : delenVan(r)) {
                x.open("trLine");
                x.blad("nr", d.nr);
                x.blad("accID", std::to_string(d.reken));
                // A line without a document number refers to its own line number instead.
                x.blad("docRef", std::to_string(r.faktuur != 0 ? r.faktuur : r.regel));
                x.blad("effDate", r.datum);
                x.bladAls("desc", r.omschrijving);
                x.blad("amnt", bedrag(d.bedrag));
                x.blad("amntTp", soortVan(d.bedrag));
                // A relation number missing from the relations section is left out, so no
                // reference points to nothing.
                if (r.relat != 0 && relaties.count(r.relat))
                    x.blad("custSupID", std::to_string(r.relat));
                if (r.faktuur != 0)
                    x.blad("invRef", std::to_string(r.faktuur));
                x.sluit("trLine");
            }
        x.sluit("transaction");
        transactie.clear();
    };
    // Sorting on S first keeps a journal's lines together. Only neighbouring lines are joined: on
    // one date, documents 12, 12, 0, 12 in line order make three transactions.
    c.forEach(kRegels + waar + "ORDER BY S, DB_SOORT, REGEL", {}, [&](const std::vector<db::Value>& v) {
        const std::string s = tekst(v[10]);
        const Regel r = regelVan(v);
        const std::string k = r.datum + "|" + std::to_string(r.faktuur);
        // The flag is needed beside the comparison, as the first journal code can be empty and
        // would equal the initial boek. The pending transaction is written before the journal
        // closes, since it belongs to the old one.
        if (!dagboekOpen || s != boek) {
            schrijfTransactie();
            if (dagboekOpen)
                x.sluit("journal");
            const auto d = dagboeken.find(s);
            // A journal not listed in TABELC takes its kind from the booking line and has no
            // counter-account or bank account.
            const Dagboek dagboek = d == dagboeken.end() ? Dagboek { tekst(v[11]), 0, {} } : d->second;
            boek = s;
            volgnummer = 0;
            dagboekOpen = true;
            x.open("journal");
            x.blad("jrnID", s);
            x.blad("desc", "Dagboek " + s);
            x.blad("jrnTp", dagboekType(dagboek));
            if (dagboek.tegenreken != 0)
                x.blad("offsetAccID", std::to_string(dagboek.tegenreken));
            x.bladAls("bankAccNr", dagboek.bankReken);
            sleutel = k;
        } else if (k != sleutel) {
            schrijfTransactie();
            sleutel = k;
        }
        transactie.push_back(r);
        return true;
    });
    // The loop writes a transaction only when the next one begins, so the last one is still
    // waiting here.
    schrijfTransactie();
    x.sluit("journal");
    x.sluit("transactions");
}

} // namespace

// Returns true only once the complete file stands under its final name. On a failure before that,
// an existing file of that name keeps its contents.
bool MaakAuditFile(db::Connection& c, const fs::path& bestand)
{
    // The suffix is added to the full name, so the temporary file lies in the same folder and the
    // rename needn't cross file systems.
    const fs::path tijdelijk = fs::path(bestand).concat(".tmp");
    try {
        {
            // The inner block destroys the writer, and with it the open stream, before the file is
            // renamed.
            Xml x(tijdelijk);
            x.tekst("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
            x.tekst(std::string("<auditfile xmlns=\"") + kNamespace
                + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
                + kNamespace + " XmlAuditfileFinancieel3.2.xsd\">");
            const Boekjaar j = schrijfKop(c, x);
            const auto relaties = schrijfRelaties(c, x);
            schrijfGrootboek(c, x);
            schrijfBtwCodes(c, x);
            schrijfPerioden(j, x);
            schrijfBeginbalans(c, x, j);
            schrijfBoekingen(c, x, relaties);
            x.sluit("company");
            x.sluit("auditfile");
            x.einde();
        }
        fs::rename(tijdelijk, bestand);
        return true;
    } catch (const std::exception&) {
        // With an error code the removal doesn't throw, so a temporary file that was never made
        // still ends in a plain false.
        std::error_code ec;
        fs::remove(tijdelijk, ec);
        return false;
    }
}

} // namespace tkr::auditfile
