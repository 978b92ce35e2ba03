/*
 * Reads a bank statement, MT940 or a bank's CSV, and books the lines of the chosen account from a
 * start date on. A reader, Mt940Lezer or importeerCsv, turns the statement into numbered,
 * tab-separated lines in output.asc; Boek then reads that file back, posts each line, updates
 * ledger, journal and settings, and words the outcome. Both halves share one Run, which holds the
 * transaction, the line counter and the flags behind the message, and Boek commits it as its last
 * database step. The remaining functions check files before an import, match account numbers and
 * invoices, and keep the journal's import settings.
 */
#include "bookkeeping/bankimport/Bankimport.h"

#include "bookkeeping/bankimport/CsvRegelLezer.h"
#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "records/MutatieBoeken.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/core/Money.h"
#include "platform/locale/Locale.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tkr::bankimport {

namespace fs = std::filesystem;

namespace {

constexpr const char* kAndereRekening = "Het rekeningnummer komt niet voor in de boekingen.";
constexpr const char* kMislukt = "De bankboekingen konden niet worden geimporteerd; er is niets geboekt.";

// The imported text starts with a space because Boek puts the count directly in front of it, as in
// "Er zijn 12" followed by " RABOBANK-boekingen ...".
struct BankTeksten {
    const char* geimporteerd;
    const char* nietInPeriode;
};

BankTeksten tekstenVan(Bank bank)
{
    switch (bank) {
    case Bank::Rabobank:
        return { " RABOBANK-boekingen geimporteerd in de administratie.",
            "De RABOBANK-boekingen komen niet voor in de geselecteerde periode" };
    case Bank::Sns:
        return { " SNS-Bank-boekingen geimporteerd in de administratie.",
            "De SNS-Bank-boekingen komen niet voor in de geselecteerde periode" };
    case Bank::Ing:
        break;
    }
    return { " ING-Bank-boekingen geimporteerd in de administratie.",
        "De ING-Bank-boekingen komen niet voor in de geselecteerde periode" };
}

bool begintMet(const std::string& s, std::string_view begin)
{
    return s.compare(0, begin.size(), begin) == 0;
}

// The cast to unsigned char matters: toupper is undefined for negative values, which bytes from
// 0x80 up would be where char is signed.
std::string hoofdletters(std::string s)
{
    for (auto& ch : s)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

bool isCijfers(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// Statement files are 8-bit text; text that is not UTF-8 is read as ISO-8859-1.
std::string naarUtf8(const std::string& s)
{
    // Plain ASCII is the same in both encodings, so such a line skips the UTF-8 check and the
    // conversion.
    bool ascii = true;
    for (const char ch : s)
        if (static_cast<unsigned char>(ch) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return s;
    // Valid UTF-8 stays as it is.
    size_t i = 0;
    bool utf8 = true;
    while (i < s.size() && utf8) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length of the sequence: 0xC3 shifted right by 5 is 6, so 2
        // bytes. A byte that cannot start a sequence gives 0 and settles that the text is not
        // UTF-8.
        const size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        // The length is tested before the following bytes are read, so a sequence cut off at the
        // end of the text is never read past its end.
        if (n == 0 || i + n > s.size()) {
            utf8 = false;
            break;
        }
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                utf8 = false;
        i += n;
    }
    if (utf8)
        return s;
    std::string uit;
    for (const char ch : s) {
        // ISO-8859-1 codes equal the first 256 code points, so two bytes are enough: 0xE9 becomes
        // 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            uit += ch;
        } else {
            uit += static_cast<char>(0xC0 | (b >> 6));
            uit += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return uit;
}

// A date of the calendar as "yyyymmdd".
std::optional<std::string> datumVan(int jaar, int maand, int dag)
{
    const std::chrono::year_month_day d { std::chrono::year(jaar),
        std::chrono::month(static_cast<unsigned>(maand)), std::chrono::day(static_cast<unsigned>(dag)) };
    // The lower limit on the year keeps the text at eight positions without padding, and also
    // refuses the -1 that getal returns for an unreadable year.
    if (!d.ok() || jaar < 1000)
        return std::nullopt;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", jaar, maand, dag);
    return std::string(buf);
}

// Gives -1 for an empty text or one with anything but digits, which also rules out a sign. There
// is no overflow check: the callers pass at most four characters.
int getal(std::string_view s)
{
    int n = 0;
    for (const char ch : s) {
        if (ch < '0' || ch > '9')
            return -1;
        n = n * 10 + (ch - '0');
    }
    return s.empty() ? -1 : n;
}

// "dd-mm-yyyy" as "yyyymmdd".
std::optional<std::string> dagMaandJaar(const std::string& t)
{
    // Text after the tenth character is ignored, and the separators are not looked at:
    // "05-03-2024" and "05/03/2024" both give "20240305". In that order, dates compare correctly
    // as plain text, which the period checks rely on.
    if (t.size() < 10)
        return std::nullopt;
    return datumVan(getal(t.substr(6, 4)), getal(t.substr(3, 2)), getal(t.substr(0, 2)));
}

// Expects the eight digits of datumVan; Boek checks the length before it calls this.
std::string isoVan(const std::string& jjjjmmdd)
{
    return jjjjmmdd.substr(0, 4) + "-" + jjjjmmdd.substr(4, 2) + "-" + jjjjmmdd.substr(6, 2);
}

// A number of a statement, with a decimal comma or point: cents.
std::optional<int64_t> leesBedrag(const std::string& tekst)
{
    const std::string t = data::Trim(tekst);
    if (t.empty())
        return std::nullopt;
    if (const auto m = Money::parse(t))
        return m->cents();
    return std::nullopt;
}

// The amount as its plain number ("-25", "12,5") in the locale's decimal separator.
std::string kaalBedrag(int64_t centen)
{
    std::string s = Money::fromCents(centen).toDisplay(DecimaalTeken.empty() ? ',' : DecimaalTeken[0]);
    const auto komma = s.find_first_of(".,");
    // Zeros are stripped only when there is a separator, otherwise 100 would shrink to 1. The
    // separator also stops the loop: "25,00" becomes "25," and then "25", while "12,50" becomes
    // "12,5".
    if (komma != std::string::npos) {
        while (s.back() == '0')
            s.pop_back();
        if (s.size() == komma + 1)
            s.pop_back();
    }
    return s;
}

// Staging lines have no quoting, so a tab inside a description would shift the fields after it and
// a line break would split the record in two.
std::string zonderTabs(std::string s)
{
    for (auto& ch : s)
        if (ch == '\t' || ch == '\r' || ch == '\n')
            ch = ' ';
    return s;
}

std::string linksZonderSpaties(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

// ---- the staging files ----

// The fields of a staging line: separated by TAB, never quoted.
std::vector<std::string> tabVelden(const std::string& regel)
{
    // Empty fields are kept, so positions stay fixed: "a", two tabs and "b" give three fields. The
    // result has at least one field, even for an empty line.
    std::vector<std::string> velden;
    size_t begin = 0;
    for (;;) {
        const size_t tab = regel.find('\t', begin);
        velden.push_back(regel.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin));
        if (tab == std::string::npos)
            return velden;
        begin = tab + 1;
    }
}

enum class Indeling { Gewoon, Sns };

// The column order written here is the order in which the readers fill Staging::regel: five
// columns for SNS, eight for the others. A change to one side has to be made to the other too.
void schrijfSchema(const fs::path& map, Indeling indeling)
{
    std::ofstream f(map / "schema.ini", std::ios::binary | std::ios::trunc);
    if (indeling == Indeling::Sns)
        f << "[output.asc]\r\nFormat = TabDelimited\r\ncol1=regel Double width 9\r\n"
             "col2=bankreken text width 10\r\ncol3=datum Text Width 10\r\ncol4=bedrag Double Width 11\r\n"
             "col5=omschrijv Text Width 120\r\nFormat=Delimited(;)";
    else
        f << "[output.asc]\r\nFormat = TabDelimited\r\ncol1=regel1 Double width 9\r\ncol2=reken1 text width "
             "5\r\n"
             "col3=subadmin1 text width 1\r\ncol4=relat1 text width 10\r\ncol5=faktuur1 text width 10\r\n"
             "col6=datum1 Text Width 12\r\ncol7=bedrag1 Double Width 11\r\ncol8=omschrijv1 Text Width 120\r\n"
             "Format=Delimited(;)";
    if (!f)
        throw std::runtime_error("schema.ini");
}

// Uses the error_code form of remove, so a file that is absent or cannot be removed raises
// nothing. That matters because it is called from catch blocks, where a second exception would
// escape the import.
void ruimOp(const fs::path& map)
{
    std::error_code ec;
    fs::remove(map / "schema.ini", ec);
    fs::remove(map / "output.asc", ec);
}

// Writer of output.asc. The caption written by the constructor is skipped again by Boek, and sluit
// must be called before Boek opens the file, since lines may still be in the stream's buffer.
class Staging {
public:
    Staging(const fs::path& map, const char* kop)
        : f_(map / "output.asc", std::ios::binary | std::ios::trunc)
    {
        f_ << kop << "\r\n";
        if (!f_)
            throw std::runtime_error("output.asc");
    }
    void regel(const std::vector<std::string>& velden)
    {
        for (size_t i = 0; i < velden.size(); ++i)
            f_ << (i ? "\t" : "") << velden[i];
        f_ << "\r\n";
    }
    void sluit()
    {
        // Closing flushes the buffer, so a full disk may show up only here; the check turns that
        // into a failed import instead of a short staging file.
        f_.close();
        if (f_.fail())
            throw std::runtime_error("output.asc");
    }

private:
    std::ofstream f_;
};

// The control account of debtors ("D") or creditors ("C"), read once per run.
class Controlerekeningen {
public:
    explicit Controlerekeningen(db::Connection& c)
        : c_(c)
    {
    }
    // The first request for a letter queries the ledger, later ones use the map. A letter without
    // a control account throws, which ends the whole import, as the line could not be booked
    // anywhere.
    int64_t van(const std::string& soort)
    {
        auto it = rekeningen_.find(soort);
        if (it == rekeningen_.end()) {
            const db::Value v = c_.scalar("SELECT REKEN FROM TABELR WHERE SUBADMIN=? LIMIT 1", { soort });
            if (v.isNull())
                throw std::runtime_error("geen controlerekening " + soort);
            it = rekeningen_.emplace(soort, v.toInt()).first;
        }
        return it->second;
    }

private:
    db::Connection& c_;
    std::map<std::string, int64_t> rekeningen_;
};

// How the staged lines become booking lines.
enum class Boekwijze { Mt940, Csv, Sns };

// The page cache of the connection, larger for as long as an import runs. A statement of
// many lines touches pages of every index of the booking file all over; with the small
// cache every open has, the pages changed are written out and read back many times
// before the commit. The pages are taken only when they are read, so a short statement
// costs no more memory than before.
class RuimeCache {
public:
    // The old size is read in the initializer list, before the body changes it. A negative
    // cache_size counts KiB and a positive one counts pages, and the sign is part of the stored
    // value, so either form is restored as it was.
    explicit RuimeCache(db::Connection& c)
        : c_(c)
        , was_(c.scalar("PRAGMA cache_size").toInt())
    {
        c_.executeScript("PRAGMA cache_size=" + std::to_string(-kImportCacheKiB));
    }
    ~RuimeCache()
    {
        // An exception leaving a destructor ends the program, and this one also runs while another
        // exception is unwinding the stack.
        try {
            c_.executeScript("PRAGMA cache_size=" + std::to_string(was_));
        } catch (...) {
            // The connection keeps the larger cache until it is closed.
        }
    }
    // A copy would set the old size back a second time, possibly while the original still needs
    // the larger cache.
    RuimeCache(const RuimeCache&) = delete;
    RuimeCache& operator=(const RuimeCache&) = delete;

private:
    db::Connection& c_;
    int64_t was_;
};

// State of one import, shared by the reader and Boek. Members are destroyed in reverse order, so
// tx ends before cache puts the old size back; keep tx declared after cache. The connection and
// the order are held by reference and must outlive the Run.
struct Run {
    db::Connection& c;
    RuimeCache cache;
    // The whole run is one change: the statement's lookups read within it, so that they
    // share one lock and one page cache, and no other program books between the highest
    // line number read here and the lines posted after it.
    db::Transaction tx;
    const Importopdracht& o;
    Bank bank;
    Boekwijze wijze;
    int64_t start = 0; // highest line number before the import
    int64_t teller = 0; // running line number
    // Set as soon as the statement names the chosen account, even if no line falls in the period;
    // together with geplaatst it decides which message the user gets.
    bool rekeningGevonden = false;
    bool geplaatst = false;
    int64_t dagboekRekening = 0;
    std::string vanaf; // "yyyymmdd"

    Run(db::Connection& conn, const Importopdracht& opdracht, Bank b, Boekwijze w)
        : c(conn)
        , cache(conn)
        , tx(conn)
        , o(opdracht)
        , bank(b)
        , wijze(w)
    {
        start = c.scalar("SELECT MAX(REGEL) FROM TABELB").toInt();
        // New lines are numbered on from the highest existing one: with start at 100 the first
        // staged line becomes 101, and teller - start is the number of lines staged.
        teller = start;
        dagboekRekening = wijze == Boekwijze::Sns ? 4 : o.rekening;
        // A start date that cannot be read becomes "00000000", which sorts before every real date,
        // so the import then has no lower limit.
        vanaf = dagMaandJaar(o.vanaf).value_or("00000000");
    }
};

// Starts a run; false when the administration cannot be changed now (another program
// keeps writing it), and then nothing was done.
bool begin(std::optional<Run>& run, db::Connection& c, const Importopdracht& o, Bank bank, Boekwijze wijze)
{
    try {
        // Run is built in place because its reference members rule out assignment. If a step of
        // the constructor throws, the members already built are destroyed and the optional stays
        // empty.
        run.emplace(c, o, bank, wijze);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Adds the account of booking line `regel` to the ledger when it is missing there,
// named after the bank and format shown.
void VoegOntbrekendeRekeningToe(db::Connection& c, int64_t regel, const std::string& naam)
{
    const db::Value reken = c.scalar("SELECT REKEN FROM TABELB WHERE REGEL=? LIMIT 1", { regel });
    // Without the booking line, or with no account on it, there is nothing to add to the ledger.
    if (reken.isNull())
        return;
    if (!c.scalar("SELECT REKEN FROM TABELR WHERE REKEN=? LIMIT 1", { reken.toInt() }).isNull())
        return;
    c.execute("INSERT INTO TABELR (REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV) VALUES (?,?,'A',1,0,0)",
        { reken.toInt(), data::Knip(naam, 30) });
}

// Takes "yyyy-mm-dd" and gives "dd-mm-yyyy". Counting in sys_days carries over month and year
// ends: "2024-02-28" gives "29-02-2024" and "2023-12-31" gives "01-01-2024". A date that does not
// exist gives an empty text, for which Boek falls back on the old start date.
std::string dagErna(const std::string& iso)
{
    using namespace std::chrono;
    const int j = getal(iso.substr(0, 4));
    const int m = getal(iso.substr(5, 2));
    const int d = getal(iso.substr(8, 2));
    const year_month_day ymd { year(j), month(static_cast<unsigned>(m)), day(static_cast<unsigned>(d)) };
    if (!ymd.ok())
        return {};
    const year_month_day volgende { sys_days(ymd) + days(1) };
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u-%02u-%04d", static_cast<unsigned>(volgende.day()),
        static_cast<unsigned>(volgende.month()), static_cast<int>(volgende.year()));
    return buf;
}

// Posts the staging file and brings the journal and the ledger up to date, and commits
// the run; then removes the staging files and words the outcome.
Uitkomst Boek(Run& r)
{
    Uitkomst u;
    auto& c = r.c;
    const std::string boek = data::Trim(r.o.boek);
    try {
        // Only a journal whose counter-account is still 0 gets one; an account set earlier is left
        // as it is.
        c.execute("UPDATE TABELC SET TEGENREKEN=? WHERE TRIM(BOEK)=? AND TEGENREKEN=0",
            { r.dagboekRekening, boek });
        std::ifstream f(r.o.map / "output.asc", std::ios::binary);
        std::string regel;
        std::getline(f, regel); // the caption line
        mutatieboeken::Bankinvoer invoer(c, boek, r.wijze == Boekwijze::Mt940);
        // An SNS run takes the chosen account as counter-account, with 4 when none was chosen.
        const int64_t tegen
            = r.wijze == Boekwijze::Sns ? (r.o.rekening != 0 ? r.o.rekening : 4) : r.dagboekRekening;
        int64_t gelezen = 0;
        while (std::getline(f, regel)) {
            if (!regel.empty() && regel.back() == '\r')
                regel.pop_back();
            if (regel.empty())
                continue;
            // Only an MT940 run passes the letter, relation and invoice on to the booking. A CSV
            // run stages those columns too, but posts its lines with "0" and zeros in their place.
            const auto v = tabVelden(regel);
            const bool sns = r.wijze == Boekwijze::Sns;
            // The SNS layout lacks the letter, relation and invoice columns, so its date, amount
            // and description are at 2, 3 and 4 instead of 5, 6 and 7.
            if (v.size() < (sns ? 5u : 8u))
                throw std::runtime_error("staging");
            const auto nr = data::LeesGeheel(v[0]);
            const auto datum = v[sns ? 2 : 5];
            const auto bedrag = leesBedrag(v[sns ? 3 : 6]);
            // One bad staging line stops the import instead of being skipped, so that a statement
            // is booked in full or not at all.
            if (!nr || !bedrag || datum.size() != 8)
                throw std::runtime_error("staging");
            const std::string omschrijving = data::Knip(v[sns ? 4 : 7], 30);
            // A staged 12,50 goes to account 4 as -12,50, with tegen as its counter-account. The
            // account number staged in the second field is the bank's own and is not booked.
            if (sns) // the bank's own sign is the bank account's side: the line takes the other
                invoer.VoegToe(
                    { *nr, 4, "0", 0, 0, isoVan(datum), Money::fromCents(-*bedrag), tegen, omschrijving });
            else if (r.wijze == Boekwijze::Csv)
                invoer.VoegToe({ *nr, data::LeesGeheel(v[1]).value_or(0), "0", 0, 0, isoVan(datum),
                    Money::fromCents(*bedrag), tegen, omschrijving });
            else
                invoer.VoegToe({ *nr, data::LeesGeheel(v[1]).value_or(0), v[2],
                    data::LeesGeheel(v[3]).value_or(0), data::LeesGeheel(v[4]).value_or(0), isoVan(datum),
                    Money::fromCents(*bedrag), tegen, omschrijving });
            ++gelezen;
        }
        // Each staged line raised teller by one, so the lines read back must equal teller - start.
        // With start 100 and teller 103, anything but three lines means the staging file is
        // incomplete and nothing may be committed.
        if (gelezen != r.teller - r.start)
            throw std::runtime_error("staging");
        // With nothing staged, teller still points at a booking from before this run, which must
        // not lead to a new ledger account.
        if (r.teller > r.start)
            VoegOntbrekendeRekeningToe(c, r.teller, r.o.bankNaam);
        // The totals of the accounts the lines touched, then the journal's balance as
        // its account's total.
        if (!boekhouding::BerekenPeriodeCijfers({}))
            throw std::runtime_error("totalen");
        // The next import starts the day after the newest such booking in the journal, not only
        // among the lines of this run. If 2024-03-15 is the newest, the next start date is
        // "16-03-2024"; without one the given start date stays.
        const db::Value nieuwste
            = c.scalar("SELECT MAX(DATUM) FROM TABELB WHERE ART_NUMMER=-2 AND S=?", { boek });
        u.volgendeVanaf = nieuwste.isNull() ? r.o.vanaf : dagErna(nieuwste.toText());
        if (u.volgendeVanaf.empty())
            u.volgendeVanaf = r.o.vanaf;
        const int64_t rekening = r.o.rekening != 0 ? r.o.rekening : r.dagboekRekening;
        boekhouding::BerekenDagboeksaldo(
            { boek, "N", rekening }, { Staat().BoekjaarVan, Staat().BoekjaarTot });
        // Stores the next start date, the drive and the folder with the journal;
        // LeesDagboekInstellingen reads the drive and folder back for a later import. A date that
        // cannot be converted is stored as an empty text.
        c.execute("UPDATE TABELC SET DATUM=?, BANK_DRIVE=?, BANK_PAD=? WHERE TRIM(BOEK)=? AND TEGENREKEN=?",
            { data::IsoDatum(u.volgendeVanaf).value_or(""), r.o.drive.substr(0, 1), r.o.map.string(), boek,
                rekening });
        // The commit comes after the totals, the balance and the settings, so a failure in one of
        // them leaves the new lines uncommitted as well.
        r.tx.commit();
    } catch (const std::exception&) {
        ruimOp(r.o.map);
        u.mislukt = true;
        u.melding = kMislukt;
        // The next start date may already have been filled in when a later step failed; it must
        // not be offered for bookings that were not kept.
        u.volgendeVanaf.clear();
        return u;
    }
    ruimOp(r.o.map);
    const BankTeksten t = tekstenVan(r.bank);
    u.aantal = r.teller - r.start;
    // The order of the tests matters: a statement of another account also places nothing, and
    // would otherwise be reported as lying outside the period.
    if (!r.rekeningGevonden)
        u.melding = kAndereRekening;
    else if (r.geplaatst)
        u.melding = "Er zijn " + std::to_string(u.aantal) + t.geimporteerd;
    else
        u.melding = t.nietInPeriode;
    return u;
}

// ---- MT940 ----

class Mt940Lezer {
public:
    Mt940Lezer(Run& r, Staging& s, Bank bank)
        : r_(r)
        , s_(s)
        , ing_(bank != Bank::Rabobank)
        , controle_(r.c)
    {
        bankReken_
            = data::Tekst(r.c.scalar("SELECT BANK_REKEN FROM TABELC WHERE TRIM(BOEK)=? AND TEGENREKEN=?",
                { data::Trim(r.o.boek), r.o.rekening }));
    }

    void regel(const std::string& lijn)
    {
        if (begintMet(lijn, ":25:")) {
            const std::string rest = lijn.substr(4);
            // The account ends at the currency code or, for Rabobank, at the first space; when
            // neither is found the whole rest of the line is compared.
            const size_t eind = ing_ ? rest.find("EUR") : rest.find(' ');
            rekeningOk_ = ZelfdeRekening(rest.substr(0, eind), bankReken_);
            // rekeningOk_ holds for the current statement only, while rekeningGevonden stays true
            // once any statement in the file matched.
            r_.rekeningGevonden = r_.rekeningGevonden || rekeningOk_;
            return;
        }
        const bool sluit = begintMet(lijn, ":20:") || begintMet(lijn, ":28C:") || begintMet(lijn, ":60F:")
            || begintMet(lijn, ":62F:");
        const bool is61 = begintMet(lijn, ":61:");
        const bool is86 = begintMet(lijn, ":86:");
        if (sluit) {
            // These tags end the transaction before them, so it is staged first. Clearing heeft61_
            // afterwards makes a later loose :86: line count as belonging to nothing.
            if (open_)
                plaats();
            wachtend_ = open_ = false;
            heeft61_ = false;
            if (begintMet(lijn, ":20:"))
                rekeningOk_ = false; // a new statement names its account
        } else if (is61 && !wachtend_ && !open_) {
            vast_ = lijn;
            wachtend_ = true;
        } else if (is61 && open_) {
            // The previous transaction must be staged before ontleed runs, because ontleed
            // overwrites the date, amount and description that plaats writes.
            plaats();
            ontleed(lijn);
            tegenpartij_ = lijn;
            wachtend_ = ing_;
            open_ = false;
        } else if (wachtend_ && (!ing_ || !begintMet(vast_, ":86:"))) {
            // The held :61: line is parsed when the line after it arrives; for Rabobank that line
            // carries the counterparty. The test on vast_ is for the other banks: after a :61:
            // that followed an open transaction, vast_ still holds the old :86: text, which must
            // not be parsed as a statement line.
            ontleed(vast_);
            if (!ing_)
                tegenpartij_ = data::Trim(lijn);
            wachtend_ = open_ = false;
        } else if (!is86 && !open_) {
            if (!ing_)
                tegenpartij_ = data::Trim(lijn);
        } else if (is86 && !open_) {
            // Information without a statement line of its own (a summary after the
            // closing balance) is passed over.
            if (!heeft61_)
                return;
            const char* merk = ing_ ? "/REMI/USTD/" : "/REMI/";
            const size_t p = lijn.find(merk);
            // The longer marker has 11 characters and 12 are skipped, so "/REMI/USTD//Factuur 12"
            // gives "Factuur 12". The min keeps substr from throwing when the line ends right
            // after the marker.
            if (p != std::string::npos)
                omschrijving_ = lijn.substr(std::min(lijn.size(), p + (ing_ ? 12 : 6)));
            vast_ = lijn;
            wachtend_ = false;
            open_ = true;
        } else {
            // A continuation line is glued on without a separator and the whole text is examined
            // again, since a marker can be split over two lines.
            vast_ += lijn;
            werk(vast_);
        }
    }

    // The end of the file closes the transaction still open.
    void einde()
    {
        if (open_)
            plaats();
    }

private:
    // Stages the transaction if it was readable, belongs to the chosen account and is not before
    // the start date. The counter goes up only after that test, so the line numbers stay
    // consecutive and Boek's count holds.
    void plaats()
    {
        const bool binnen = heeft61_ && leesbaar_ && rekeningOk_ && datum_ >= r_.vanaf;
        // Cleared before the test, so the same transaction cannot be staged twice.
        heeft61_ = false;
        if (!binnen)
            return;
        ++r_.teller;
        s_.regel({ std::to_string(r_.teller), std::to_string(controle_.van(soort_)), soort_,
            std::to_string(relatie_), factuur_, datum_,
            Money::fromCents(bedrag_).toDisplay(DecimaalTeken.empty() ? ',' : DecimaalTeken[0]) + "     ",
            zonderTabs(omschrijving_) });
        r_.geplaatst = true;
    }

    // Splits a :61: line and first wipes what the previous transaction left behind. leesbaar_
    // turns true only at the very end, so each early return marks the transaction as unreadable
    // and plaats leaves it out, while the rest of the file is still read.
    void ontleed(const std::string& t)
    {
        omschrijving_.clear();
        relatie_ = 0;
        factuur_ = "0";
        heeft61_ = true;
        leesbaar_ = false;
        if (t.size() < 12)
            return;
        // Two-digit years below 70 fall in 2000 and later, the others in the 1900s: 24 is 2024 and
        // 98 is 1998.
        const int jj = getal(t.substr(4, 2));
        const auto datum
            = datumVan(jj < 70 ? 2000 + jj : 1900 + jj, getal(t.substr(6, 2)), getal(t.substr(8, 2)));
        // The tag takes 4 characters and the date 6. For banks other than Rabobank another 4 are
        // passed over before the credit or debit mark: in ":61:2403150315C12,50N" the C is at 14,
        // in ":61:240315C12,50N" at 10.
        size_t p = ing_ ? 14 : 10;
        if (!datum || p >= t.size())
            return;
        bool terug = false;
        // An R counts as a reversal only when C or D follows; p then moves on to that letter.
        if (t[p] == 'R' && p + 1 < t.size() && (t[p + 1] == 'C' || t[p + 1] == 'D')) {
            terug = true;
            ++p;
        }
        const char merk = t[p];
        if (merk != 'C' && merk != 'D')
            return;
        // The amount runs to the first character that is neither digit nor comma, so "12,50N"
        // gives "12,50".
        size_t e = p + 1;
        while (e < t.size() && (std::isdigit(static_cast<unsigned char>(t[e])) || t[e] == ','))
            ++e;
        const auto bedrag = leesBedrag(t.substr(p + 1, e - p - 1));
        if (!bedrag)
            return;
        // Money received (a credit, or a reversed debit) comes off the debtors.
        const bool ontvangst = (merk == 'C') != terug;
        soort_ = ontvangst ? "D" : "C";
        bedrag_ = ontvangst ? -*bedrag : *bedrag;
        datum_ = *datum;
        leesbaar_ = true;
    }

    // Works out description, relation and invoice from the :86: text gathered so far. It runs
    // again for each continuation line, so a later result replaces an earlier one.
    void werk(const std::string& t)
    {
        const size_t remi = t.find("/REMI/");
        const bool zonderTegenpartij = tegenpartij_ == "0000000000";
        if (t.find("/ADDR/") == std::string::npos && zonderTegenpartij) {
            // With no counterparty and no address, the text after the marker is the description,
            // or else everything from position 5, past the tag and one more character.
            omschrijving_ = t.substr(std::min(t.size(), remi == std::string::npos ? 5 : remi + 6));
        } else if (remi != std::string::npos) {
            if (ing_) {
                const size_t ustd = t.find("/REMI/USTD/");
                const size_t b = (ustd == std::string::npos ? remi : ustd) + 12;
                omschrijving_ = t.substr(std::min(t.size(), b));
            } else {
                omschrijving_ = t.substr(remi + 6);
            }
            relatie_ = (ing_ && tegenpartij_.empty()) ? 0 : zoekRelatie(tegenpartij_);
            // Invoices are searched only within a known relation, as a bare number in a
            // description could belong to anyone.
            factuur_ = relatie_ != 0 ? ZoekFactuurInOmschrijving(r_.c, relatie_, omschrijving_) : "0";
        } else if (t.find("/ULTD/") != std::string::npos
            && omschrijving_.find("/ULTD/") != std::string::npos) {
            omschrijving_ = omschrijving_.substr(0, omschrijving_.find("/ULTD/"));
        } else if (zonderTegenpartij) {
            omschrijving_ += t;
        }
        if (ing_) {
            const size_t cntp = t.find("/CNTP/");
            if (cntp != std::string::npos)
                tegenpartij_ = t.substr(cntp + 6, 18);
        }
    }

    // The debtor (or, for money paid out, the creditor) whose IBAN is the counterparty's.
    int64_t zoekRelatie(const std::string& tegenpartij)
    {
        const std::string iban = data::Trim(tegenpartij);
        if (iban.empty())
            return 0;
        // The letter is part of the key because the same IBAN can belong to a debtor and to a
        // creditor, with different numbers.
        const auto bekend = relaties_.find(soort_ + iban);
        if (bekend != relaties_.end())
            return bekend->second;
        const char* tabel = soort_ == "C" ? "TABELI" : "TABELD";
        int64_t num = 0;
        for (const char* kolom : { "IBAN_1", "IBAN_2" }) {
            const db::Value v = r_.c.scalar(
                std::string("SELECT NUM FROM ") + tabel + " WHERE TRIM(" + kolom + ")=? LIMIT 1", { iban });
            if (!v.isNull()) {
                num = v.toInt();
                break;
            }
        }
        // A miss is remembered too, as 0, so an unknown counterparty that comes back often is
        // looked up only once.
        relaties_.emplace(soort_ + iban, num);
        return num;
    }

    Run& r_;
    Staging& s_;
    bool ing_;
    Controlerekeningen controle_;
    std::map<std::string, int64_t> relaties_; // by kind and counterparty
    std::string bankReken_;
    bool rekeningOk_ = false;
    bool wachtend_ = false;
    bool open_ = false;
    bool heeft61_ = false;
    bool leesbaar_ = false;
    std::string vast_;
    std::string tegenpartij_;
    std::string soort_ = "D";
    int64_t relatie_ = 0;
    std::string factuur_ = "0";
    std::string datum_;
    int64_t bedrag_ = 0;
    std::string omschrijving_;
};

// ---- CSV ----

Uitkomst importeerCsv(db::Connection& c, const Importopdracht& o, Bank bank)
{
    const bool sns = bank == Bank::Sns;
    std::optional<Run> run;
    if (!begin(run, c, o, bank, sns ? Boekwijze::Sns : Boekwijze::Csv))
        return { kMislukt, true, 0, {} };
    Run& r = *run;
    try {
        schrijfSchema(o.map, sns ? Indeling::Sns : Indeling::Gewoon);
        Staging s(o.map, "Regel\tReken\tDatum\tBedrag\tOmschrijving");
        Controlerekeningen controle(c);
        CSV_Class lezer;
        lezer.FileName((o.map / o.bestand).string());
        // Only the Rabobank file is read as having a title line; skipping one for the others would
        // lose a booking.
        if (bank == Bank::Rabobank)
            lezer.LoadNextLine(); // the titles
        std::string eigen = o.bankReken;
        if (sns)
            eigen.erase(std::remove(eigen.begin(), eigen.end(), '#'), eigen.end());
        while (lezer.LoadNextLine()) {
            const std::string rekening = lezer.GetField(bank == Bank::Sns ? 2 : 3);
            if (!ZelfdeRekening(rekening, eigen))
                continue;
            // Set before the date is tested, so that Boek can tell a wrong account from a period
            // without bookings.
            r.rekeningGevonden = true;
            const std::string d = lezer.GetField(1);
            std::optional<std::string> datum;
            if (bank == Bank::Ing) {
                // Two date forms are told apart by the last four digits: in "15032024" they are
                // 2024, above 2000, so day comes first; in "20240315" they are 315, so year comes
                // first.
                if (d.size() >= 8 && getal(d.substr(4, 4)) > 2000)
                    datum = datumVan(getal(d.substr(4, 4)), getal(d.substr(2, 2)), getal(d.substr(0, 2)));
                else if (d.size() >= 8)
                    datum = datumVan(getal(d.substr(0, 4)), getal(d.substr(4, 2)), getal(d.substr(6, 2)));
            } else {
                datum = dagMaandJaar(d);
            }
            if (!datum || *datum < r.vanaf)
                continue;
            if (sns) {
                // The SNS amount carries its own sign and is staged as it stands; Boek reverses
                // it. The description loses its first and last character, and one shorter than two
                // characters becomes empty.
                const std::string bedrag = lezer.GetField(11);
                std::string omschrijving = lezer.GetField(18);
                omschrijving
                    = omschrijving.size() >= 2 ? omschrijving.substr(1, omschrijving.size() - 2) : "";
                // Checked here so that an unreadable amount costs only this line; in Boek it would
                // stop the whole import.
                if (!leesBedrag(bedrag))
                    continue;
                r.geplaatst = true;
                ++r.teller;
                s.regel({ std::to_string(r.teller), rekening, *datum, bedrag,
                    linksZonderSpaties(zonderTabs(naarUtf8(data::Knip(omschrijving, 120)))) });
                continue;
            }
            const std::string richting = lezer.GetField(6);
            // The amount has no usable sign without this word, so a line with anything else here
            // is passed over.
            if (richting != "Af" && richting != "Bij")
                continue;
            const auto bedrag = leesBedrag(lezer.GetField(bank == Bank::Ing ? 7 : 5));
            if (!bedrag)
                continue;
            // As in a statement file: money received ("Bij") is a debtor's payment, taken off
            // the debtors' control account; money paid out ("Af") goes on the creditors'. The
            // bank account, the counter-account, takes the other side.
            const bool ontvangen = richting == "Bij";
            const std::string letter = ontvangen ? "D" : "C";
            std::string omschrijving;
            if (bank == Bank::Ing) {
                omschrijving = lezer.GetField(9);
                if (!omschrijving.empty())
                    omschrijving.pop_back();
                omschrijving = linksZonderSpaties(data::Knip(naarUtf8(omschrijving), 120));
            } else {
                omschrijving = naarUtf8(lezer.GetField(13));
            }
            r.geplaatst = true;
            ++r.teller;
            // "Bij" with 12,50 is staged as -12,5 under "D", "Af" with 12,50 as 12,5 under "C".
            s.regel({ std::to_string(r.teller), std::to_string(controle.van(letter)), letter, "1",
                lezer.GetField(2), *datum, kaalBedrag(ontvangen ? -*bedrag : *bedrag),
                zonderTabs(omschrijving) });
        }
        s.sluit();
    } catch (const std::exception&) {
        // The staging stream was closed when the exception left the try block, so the files can be
        // removed even on systems that refuse to delete an open file. The Run then ends without a
        // commit.
        ruimOp(o.map);
        return { kMislukt, true, 0, {} };
    }
    return Boek(r);
}

} // namespace

Uitkomst ImporteerMT940(db::Connection& c, const Importopdracht& o, Bank bank)
{
    std::optional<Run> run;
    if (!begin(run, c, o, bank, Boekwijze::Mt940))
        return { kMislukt, true, 0, {} };
    Run& r = *run;
    try {
        schrijfSchema(o.map, Indeling::Gewoon);
        std::ifstream f(o.map / o.bestand, std::ios::binary);
        if (!f)
            throw std::runtime_error("bestand");
        Staging s(o.map, "regel\treken\tdatum\tnaam\tomschrijving");
        Mt940Lezer lezer(r, s, bank);
        std::string regel;
        while (std::getline(f, regel)) {
            if (!regel.empty() && regel.back() == '\r')
                regel.pop_back();
            // Converted line by line, so a file that mixes encodings is judged per line.
            lezer.regel(naarUtf8(regel));
        }
        // A file may end without a closing tag; the last transaction would then be lost. This has
        // to come before the staging file is closed.
        lezer.einde();
        s.sluit();
    } catch (const std::exception&) {
        ruimOp(o.map);
        return { kMislukt, true, 0, {} };
    }
    // Returning before Boek leaves the journal's settings and totals untouched, and the Run ends
    // without a commit.
    if (!r.rekeningGevonden) {
        // A statement of another account posts nothing.
        std::error_code ec;
        fs::remove(o.map / "output.asc", ec);
        return { kAndereRekening, false, 0, {} };
    }
    return Boek(r);
}

Uitkomst ImporteerINGCsv(db::Connection& c, const Importopdracht& o)
{
    return importeerCsv(c, o, Bank::Ing);
}
Uitkomst ImporteerSNSCsv(db::Connection& c, const Importopdracht& o)
{
    return importeerCsv(c, o, Bank::Sns);
}
Uitkomst ImporteerRabobankCsv(db::Connection& c, const Importopdracht& o)
{
    return importeerCsv(c, o, Bank::Rabobank);
}

namespace {

// The number of fields of the file's first line; nothing when it has none.
std::optional<int64_t> veldenEersteRegel(const fs::path& bestand, CSV_Class& lezer)
{
    // The reader stays on that first line, so the caller can go on to read its fields with
    // GetField.
    lezer.FileName(bestand.string());
    if (!lezer.LoadNextLine())
        return std::nullopt;
    return lezer.FieldCount();
}

} // namespace

// A file without a first line passes the check; only a first line with a number of fields other
// than 9 is refused.
bool ControleerIngCsv(const fs::path& bestand)
{
    CSV_Class lezer;
    const auto n = veldenEersteRegel(bestand, lezer);
    return !n || *n == 9;
}

bool ControleerSnsCsv(const fs::path& bestand)
{
    CSV_Class lezer;
    const auto n = veldenEersteRegel(bestand, lezer);
    return !n || *n == 19;
}

bool ControleerRabobankKolommen(const fs::path& bestand)
{
    static const char* const titels[] = { "Boekdatum", "Valutadatum", "Rek.nr.klant", "Muntsoort", "Bedrag",
        "Bij", "Transactiesoort", "Tegenrekening", "Naam (tegenrekening)", "Adres (tegenrekening)",
        "Postcode Woonplaats (tegenrekening)", "Betalingskenmerk", "Omschrijving" };
    CSV_Class lezer;
    if (!veldenEersteRegel(bestand, lezer))
        return true;
    for (int i = 1; i <= 13; ++i) {
        const std::string veld = lezer.GetField(i);
        // Of the sixth title only the first three characters are compared with "Bij"; the other
        // titles must match exactly. GetField counts from 1, the array from 0.
        if ((i == 6 ? veld.substr(0, 3) : veld) != titels[i - 1])
            return false;
    }
    return true;
}

// Gives an empty text for anything but digits. Zeros are dropped within the first ten positions
// only: "0001234" gives "1234", and a text with zeros in all of those positions gives an empty
// text.
std::string VerwijderVoorloopNullen(const std::string& tekst)
{
    const std::string t = data::Trim(tekst);
    if (!isCijfers(t))
        return {};
    for (size_t i = 0; i < std::min<size_t>(10, t.size()); ++i)
        if (t[i] != '0')
            return t.substr(i);
    return {};
}

// Compares accounts by a key without spaces and tabs. Numbers also lose their leading zeros, so
// "12 34 56" equals "0000123456"; anything with letters, such as an IBAN, is compared in capitals.
// An empty key matches nothing, not even another empty one.
bool ZelfdeRekening(const std::string& a, const std::string& b)
{
    const auto sleutel = [](const std::string& s) {
        std::string t;
        for (const char ch : s)
            if (ch != ' ' && ch != '\t')
                t += ch;
        return isCijfers(t) ? VerwijderVoorloopNullen(t) : hoofdletters(t);
    };
    const std::string ka = sleutel(a);
    return !ka.empty() && ka == sleutel(b);
}

std::string ZoekFactuurInOmschrijving(db::Connection& c, int64_t relatie, const std::string& omschrijving)
{
    const std::string klein = [&] {
        std::string s = omschrijving;
        for (auto& ch : s)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }();
    // Without a word that points to an invoice, a number in the description could be anything, so
    // no lookup is done.
    if (klein.find("fakt") == std::string::npos && klein.find("fact") == std::string::npos)
        return "0";
    // The digit runs of the description.
    std::vector<std::string> runs;
    // "Factuur 2024-0117" gives the runs "2024" and "117". Both are tried in that order, and the
    // first one booked for the relation with an amount other than 0 is returned.
    for (size_t i = 0; i < klein.size();) {
        if (!std::isdigit(static_cast<unsigned char>(klein[i]))) {
            ++i;
            continue;
        }
        size_t e = i;
        while (e < klein.size() && std::isdigit(static_cast<unsigned char>(klein[e])))
            ++e;
        runs.push_back(VerwijderVoorloopNullen(klein.substr(i, e - i)));
        i = e;
    }
    // The first digit run, in the order of the description, that is an invoice of the
    // relation; a number named again need not be looked up again.
    std::vector<int64_t> gezocht;
    for (const std::string& run : runs) {
        const auto f = data::LeesGeheel(run);
        if (!f || *f <= 0 || std::find(gezocht.begin(), gezocht.end(), *f) != gezocht.end())
            continue;
        gezocht.push_back(*f);
        if (!c.query(
                  "SELECT 1 FROM TABELB WHERE FAKTUUR=? AND RELAT=? AND BEDRAG<>0 LIMIT 1", { *f, relatie })
                 .eof())
            return std::to_string(*f);
    }
    return "0";
}

// Renames .940 files to .SWI, the extension that KiesImporteur accepts. A file whose new name
// already exists keeps its old name, and errors are ignored, so a folder that cannot be read
// simply changes nothing.
void GetFiles(const fs::path& map)
{
    std::error_code ec;
    for (fs::directory_iterator it(map, ec), eind; !ec && it != eind; it.increment(ec)) {
        const std::string naam = it->path().filename().string();
        if (naam.size() < 4 || naam.compare(naam.size() - 4, 4, ".940") != 0)
            continue;
        const fs::path nieuw = map / (naam.substr(0, naam.size() - 4) + ".SWI");
        std::error_code e2;
        if (!fs::exists(nieuw, e2))
            fs::rename(it->path(), nieuw, e2);
    }
}

BankWeergave ToonBankFormaat(const std::string& bankformat)
{
    // The padding lets the fixed positions be cut from a short or empty text without substr
    // throwing: "ING-BANK MT940" gives "ING-BANK" from 0 and "MT940" from 9, shown as "SWI".
    const std::string bf = bankformat + std::string(14, ' ');
    BankWeergave w { data::Trim(bf.substr(0, 8)), data::Trim(bf.substr(9, 5)) };
    const std::string bank8 = bf.substr(0, 8);
    if (w.formaat == "MT940")
        w.formaat = "SWI";
    if (bank8 == "FRIESLAN") {
        w.bank = "RABOBANK";
        w.formaat = "CSV";
    } else if (bank8 == "ABN-AMRO") {
        w.bank = "ABN-AMROBANK";
        w.formaat = "TAB";
    } else if (bank8 == "GEEN FOR") {
        w.bank = "GEEN FORMAAT.";
        w.formaat = "---------";
    }
    return w;
}

// Chooses by the extension, in capitals or not, and the exact first eight characters of the bank.
// keuze.csv is already set when the bank proves unknown, so keuze has a meaning only when the
// result is true.
bool KiesImporteur(const std::string& bank, const std::string& bestand, Keuze& keuze)
{
    if (bestand.size() < 4)
        return false;
    const std::string einde = hoofdletters(bestand.substr(bestand.size() - 4));
    const std::string b = bank.substr(0, 8);
    if (einde != ".CSV" && einde != ".SWI")
        return false;
    keuze.csv = einde == ".CSV";
    if (b == "ING-BANK")
        keuze.bank = Bank::Ing;
    else if (b == "RABOBANK")
        keuze.bank = Bank::Rabobank;
    else if (b == "SNS-BANK")
        keuze.bank = Bank::Sns;
    else
        return false;
    return true;
}

bool ControleerBestand(const Keuze& keuze, const fs::path& bestand)
{
    // Only CSV files are checked beforehand; an MT940 file is judged while it is read.
    if (!keuze.csv)
        return true;
    switch (keuze.bank) {
    case Bank::Ing:
        return ControleerIngCsv(bestand);
    case Bank::Sns:
        return ControleerSnsCsv(bestand);
    case Bank::Rabobank:
        return ControleerRabobankKolommen(bestand);
    }
    return true;
}

// Deletion and recalculation share one transaction, so the totals cannot be committed out of step
// with the lines. Unlike the imports this passes errors on as exceptions, which the caller has to
// catch.
int64_t VerwijderDagboekRegels(db::Connection& c, const std::string& boek)
{
    db::Transaction tx(c);
    const int64_t n = mutatieboeken::VerwijderBankregels(c, data::Trim(boek));
    if (!boekhouding::BerekenPeriodeCijfers({}))
        throw std::runtime_error("totalen");
    tx.commit();
    return n;
}

namespace {

// Keeps a missing value apart from an empty text, which is what VergeetBankMap stores.
std::optional<std::string> tekstOfNiets(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return v.toText();
}

} // namespace

DagboekInstellingen LeesDagboekInstellingen(db::Connection& c, const std::string& boek, int64_t rekening)
{
    auto rs
        = c.query("SELECT BANK_DRIVE, BANK_PAD, BANKFORMAT FROM TABELC WHERE TRIM(BOEK)=? AND TEGENREKEN=?",
            { data::Trim(boek), rekening });
    if (rs.eof())
        return {};
    return { tekstOfNiets(rs[0]), tekstOfNiets(rs[1]), tekstOfNiets(rs[2]) };
}

// Takes the folder of one journal whose format starts with the same eight characters. A folder
// that is empty or blank counts as none, so a folder cleared by VergeetBankMap is not offered
// again.
std::optional<std::string> LaatsteBankMap(db::Connection& c, const std::string& bank)
{
    const db::Value v = c.scalar(
        "SELECT BANK_PAD FROM TABELC WHERE SUBSTR(BANKFORMAT,1,8)=? LIMIT 1", { bank.substr(0, 8) });
    const auto pad = tekstOfNiets(v);
    if (!pad || data::Trim(*pad).empty())
        return std::nullopt;
    return data::Trim(*pad);
}

// Clears the folder of every journal with this bank format, since LaatsteBankMap could otherwise
// still find it through another one.
void VergeetBankMap(db::Connection& c, const std::string& bank)
{
    c.execute("UPDATE TABELC SET BANK_PAD='' WHERE SUBSTR(BANKFORMAT,1,8)=?", { bank.substr(0, 8) });
}

// Sets the date on all rows with this journal name, whatever their counter-account; a date that
// cannot be converted is stored as an empty text.
void BewaarImportDatum(db::Connection& c, const std::string& boek, const std::string& datum)
{
    db::Transaction tx(c);
    c.execute("UPDATE TABELC SET DATUM=? WHERE TRIM(BOEK)=?",
        { data::IsoDatum(datum).value_or(""), data::Trim(boek) });
    mutatieboeken::ZetLegeBedragenOpNul(c);
    tx.commit();
}

} // namespace tkr::bankimport
