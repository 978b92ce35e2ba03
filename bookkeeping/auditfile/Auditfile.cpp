#include "bookkeeping/auditfile/Auditfile.h"

#include "records/BTW.h"
#include "data/RecordFrame.h"
#include "platform/app/App.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace tkr::auditfile {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNamespace = "http://www.auditfiles.nl/XAF/3.2";

// The file as it is written: elements one after the other, values escaped and in
// ISO-8859-1 (characters beyond it as character references). The text is put into a
// block; a full block goes to the file on a thread of its own while the next is filled.
class Xml {
public:
    explicit Xml(const fs::path& bestand)
        : f_(bestand, std::ios::binary | std::ios::trunc)
        , b_(std::make_unique<char[]>(kBlok))
        , weg_(std::make_unique<char[]>(kBlok))
        , p_(b_.get())
    {
        if (!f_)
            throw std::runtime_error("open");
    }
    // Text that goes out as it is.
    void tekst(std::string_view s) { zet(s); }
    void open(std::string_view tag)
    {
        ruimte(tag.size() + 2);
        *p_++ = '<';
        kopieer(tag);
        *p_++ = '>';
    }
    void sluit(std::string_view tag)
    {
        ruimte(tag.size() + 3);
        *p_++ = '<';
        *p_++ = '/';
        kopieer(tag);
        *p_++ = '>';
    }
    void blad(std::string_view tag, std::string_view waarde)
    {
        open(tag);
        schrijfWaarde(waarde);
        sluit(tag);
    }
    // A whole number, followed by `achter` (plain text).
    void blad(std::string_view tag, int64_t getal, std::string_view achter = {})
    {
        open(tag);
        ruimte(kGetal + achter.size());
        p_ = std::to_chars(p_, p_ + kGetal, getal).ptr;
        kopieer(achter);
        sluit(tag);
    }
    // An amount of cents without its sign, as "1234.50".
    void bladBedrag(std::string_view tag, int64_t centen)
    {
        const uint64_t a = centen < 0 ? 0 - static_cast<uint64_t>(centen) : static_cast<uint64_t>(centen);
        open(tag);
        ruimte(kGetal + 3);
        p_ = std::to_chars(p_, p_ + kGetal, a / 100).ptr;
        *p_++ = '.';
        *p_++ = static_cast<char>('0' + a % 100 / 10);
        *p_++ = static_cast<char>('0' + a % 10);
        sluit(tag);
    }
    // A value that is already trimmed: left out when empty.
    void bladNietLeeg(std::string_view tag, std::string_view waarde)
    {
        if (!waarde.empty())
            blad(tag, waarde);
    }
    // A leaf the administration may hold no value for: left out when empty.
    void bladAls(std::string_view tag, const std::string& waarde) { bladNietLeeg(tag, data::Trim(waarde)); }
    void einde()
    {
        leeg();
        wacht();
        f_.close();
        if (f_.fail())
            throw std::runtime_error("write");
    }

private:
    void schrijfWaarde(std::string_view s)
    {
        // Plain text goes out as it is.
        bool gewoon = true;
        for (const char ch : s) {
            const auto b = static_cast<unsigned char>(ch);
            if (b >= 0x80 || b < 0x20 || ch == '&' || ch == '<' || ch == '>' || ch == '"') {
                gewoon = false;
                break;
            }
        }
        if (gewoon) {
            zet(s);
            return;
        }
        for (size_t i = 0; i < s.size();) {
            const auto b = static_cast<unsigned char>(s[i]);
            uint32_t cp = b;
            size_t n = 1;
            if (b >= 0xC0 && b < 0xE0 && i + 1 < s.size()) {
                cp = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
                n = 2;
            } else if (b >= 0xE0 && b < 0xF0 && i + 2 < s.size()) {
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
                zet("&amp;");
                break;
            case '<':
                zet("&lt;");
                break;
            case '>':
                zet("&gt;");
                break;
            case '"':
                zet("&quot;");
                break;
            default:
                if (cp < 0x20 && cp != '\t' && cp != '\n' && cp != '\r') {
                    zet(" ");
                } else if (cp < 0x100) {
                    const char ch = static_cast<char>(cp);
                    zet(std::string_view(&ch, 1));
                } else {
                    ruimte(kGetal + 3);
                    *p_++ = '&';
                    *p_++ = '#';
                    p_ = std::to_chars(p_, p_ + kGetal, cp).ptr;
                    *p_++ = ';';
                }
            }
        }
    }

    // Room for `n` more bytes in the block (n far below its size): a full block goes first.
    void ruimte(size_t n)
    {
        if (static_cast<size_t>(b_.get() + kBlok - p_) < n)
            leeg();
    }
    void kopieer(std::string_view s) { p_ = std::copy(s.begin(), s.end(), p_); }
    // Text of any length, over as many blocks as it takes.
    void zet(std::string_view s)
    {
        while (!s.empty()) {
            if (p_ == b_.get() + kBlok)
                leeg();
            const size_t n = std::min(s.size(), static_cast<size_t>(b_.get() + kBlok - p_));
            kopieer(s.substr(0, n));
            s.remove_prefix(n);
        }
    }
    void leeg()
    {
        wacht();
        std::swap(b_, weg_);
        const auto n = static_cast<std::streamsize>(p_ - weg_.get());
        p_ = b_.get();
        if (n == 0)
            return;
        schrijven_ = std::async(std::launch::async, [this, n] {
            f_.write(weg_.get(), n);
            return static_cast<bool>(f_);
        });
    }
    // The block on its way is in the file.
    void wacht()
    {
        if (schrijven_.valid() && !schrijven_.get())
            throw std::runtime_error("write");
    }

    static constexpr size_t kBlok = 1 << 20;
    static constexpr size_t kGetal = 24; // room for a whole number
    std::ofstream f_;
    std::unique_ptr<char[]> b_; // the block being filled, up to p_
    std::unique_ptr<char[]> weg_; // the block being written
    char* p_;
    std::future<bool> schrijven_; // last, so that it is waited for before the rest goes
};

std::string tekst(const db::Value& v)
{
    return data::Trim(data::Tekst(v));
}

// A number column as its plain text: whole numbers without decimals.
std::string getal(const db::Value& v)
{
    if (v.isNull())
        return {};
    const double d = v.toDouble();
    if (d == static_cast<double>(static_cast<int64_t>(d)))
        return std::to_string(static_cast<int64_t>(d));
    return tekst(v);
}

const char* soortVan(int64_t centen)
{
    return centen < 0 ? "C" : "D";
}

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

struct Periode {
    std::string omschrijving, van, tot; // van and tot "yyyy-mm-dd"
};

// The booking period and its months: the first and the last month cut to the period's
// own first and last day.
struct Boekjaar {
    std::string jaar, van, tot; // van and tot "yyyy-mm-dd"
    std::vector<Periode> perioden;

    void maakPerioden()
    {
        static const char* const maanden[] = { "januari", "februari", "maart", "april", "mei", "juni",
            "juli", "augustus", "september", "oktober", "november", "december" };
        int jr = std::stoi(van.substr(0, 4));
        int m = std::stoi(van.substr(5, 2));
        for (;;) {
            char begin[16];
            std::snprintf(begin, sizeof begin, "%04d-%02d-01", jr, m);
            Periode p { std::string(maanden[m - 1]) + " " + std::to_string(jr), std::max<std::string>(begin, van),
                std::min(laatsteDag(jr, m), tot) };
            perioden.push_back(p);
            if (p.tot == tot)
                break;
            if (++m > 12) {
                m = 1;
                ++jr;
            }
        }
    }
    // The number of the period of a date; a date outside the booking period counts in
    // the nearest period.
    int periodeVan(const std::string& datum) const
    {
        for (size_t i = 0; i < perioden.size(); ++i)
            if (datum <= perioden[i].tot)
                return static_cast<int>(i) + 1;
        return static_cast<int>(perioden.size());
    }
};

Boekjaar schrijfKop(db::Connection& c, Xml& x)
{
    auto a
        = c.query("SELECT Boekjaar, Boekja_van, Boekja_tot, Bedrijf, Adres, PostCode, WoonPlaats, Postbus, "
                  "PB_PostCo, PB_Plaats, NUM_KVK, BTW_Nummer FROM TABELA LIMIT 1");
    if (a.eof())
        throw std::runtime_error("TABELA");
    Boekjaar j;
    j.jaar = tekst(a[0]);
    if (j.jaar.size() != 4 || !data::LeesGeheel(j.jaar))
        j.jaar = data::VandaagIso().substr(0, 4);
    // The booking period as the administration holds it; the calendar year of the
    // booking year when it holds none that can be read.
    const auto van = data::IsoDatum(tekst(a[1]));
    const auto tot = data::IsoDatum(tekst(a[2]));
    const bool leesbaar = van && tot && *van <= *tot && *van >= "1000-01-01" && *tot <= "9999-12-31";
    j.van = leesbaar ? *van : j.jaar + "-01-01";
    j.tot = leesbaar ? *tot : j.jaar + "-12-31";
    j.maakPerioden();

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
    x.blad("companyIdent", kvk.empty() ? naam : kvk);
    x.blad("companyName", naam);
    x.blad("taxRegistrationCountry", "NL");
    x.blad("taxRegIdent", data::Knip(tekst(a[11]), 30)); // required, also when the firm has none
    adres(x, "streetAddress", tekst(a[4]), tekst(a[6]), tekst(a[5]), "NL");
    adres(x, "postalAddress", tekst(a[7]), tekst(a[9]), tekst(a[8]), "NL");
    return j;
}

// The relations that booking lines carry: debtors first, then creditors. Their numbers.
std::set<int64_t> schrijfRelaties(db::Connection& c, Xml& x)
{
    std::set<int64_t> nummers;
    x.open("customersSuppliers");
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
            if (!tekst(r[9]).empty()) {
                x.bladAls("taxRegistrationCountry", tekst(r[8]));
                x.blad("taxRegIdent", tekst(r[9]));
            }
            x.blad("custSupTp", soort);
            adres(x, "streetAddress", tekst(r[10]), tekst(r[11]), tekst(r[12]), "");
            adres(x, "postalAddress", tekst(r[13]), tekst(r[14]), tekst(r[15]), "");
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
            x.blad("accDesc", naam.empty() ? getal(r[0]) : naam);
            x.blad("accTp", soort == "K" || soort == "O" || soort == "V" ? "P" : "B");
            x.sluit("ledgerAccount");
            return true;
        });
    x.sluit("generalLedger");
}

// The VAT codes with the rate in force at the start of the booking period.
void schrijfBtwCodes(db::Connection& c, Xml& x, const Boekjaar& j)
{
    bool open = false;
    const int kolom = BTW::KolomOpDatum(j.van);
    const std::string tarief
        = kolom == 0 ? "NULL" : db::Connection::quoteIdentifier("BTW_PERC" + std::to_string(kolom));
    c.forEach("SELECT BTW_ID, BTW_REK, " + tarief + " FROM TABELW WHERE BTW_ID IS NOT NULL ORDER BY BTW_ID", {},
        [&](const std::vector<db::Value>& r) {
            if (!open) {
                x.open("vatCodes");
                open = true;
            }
            x.open("vatCode");
            x.blad("vatID", getal(r[0]));
            x.blad("vatDesc", "BTW-code " + getal(r[0]) + (r[2].isNull() ? "" : " (" + getal(r[2]) + "%)"));
            if (!r[1].isNull() && r[1].toInt() != 0)
                x.blad("vatToPayAccID", getal(r[1]));
            x.sluit("vatCode");
            return true;
        });
    if (open)
        x.sluit("vatCodes");
}

void schrijfPerioden(const Boekjaar& j, Xml& x)
{
    x.open("periods");
    for (size_t i = 0; i < j.perioden.size(); ++i) {
        x.open("period");
        x.blad("periodNumber", std::to_string(i + 1));
        x.blad("periodDesc", j.perioden[i].omschrijving);
        x.blad("startDatePeriod", j.perioden[i].van);
        x.blad("endDatePeriod", j.perioden[i].tot);
        x.sluit("period");
    }
    x.sluit("periods");
}

// One booking line as the lines of the audit file: its own account, its VAT account and
// its counter-account, so that every line is in balance with what it books against.
struct Regel {
    int64_t regel = 0, reken = 0, tegen = 0, btwRek = 0, relat = 0, faktuur = 0, bedrag = 0, btw = 0;
    std::string datum, omschrijving;
};

// One of those lines: its number is the booking line's followed by `achter`.
struct Deel {
    std::string_view achter;
    int64_t reken = 0;
    int64_t bedrag = 0;
};

struct Delen {
    std::array<Deel, 3> deel;
    size_t aantal = 0;
    const Deel* begin() const { return deel.data(); }
    const Deel* end() const { return deel.data() + aantal; }
};

Delen delenVan(const Regel& r)
{
    Delen d;
    d.deel[d.aantal++] = { "", r.reken, r.bedrag };
    int64_t tegen = r.bedrag;
    if (r.btw != 0 && r.btwRek != 0) {
        d.deel[d.aantal++] = { ".btw", r.btwRek, r.btw };
        tegen += r.btw;
    }
    if (r.tegen != 0 && r.tegen != r.reken)
        d.deel[d.aantal++] = { ".tegen", r.tegen, -tegen };
    return d;
}

constexpr const char* kRegels
    = "SELECT REGEL, REKEN, TEGEN_REKE, BTW_REK, RELAT, FAKTUUR, BEDRAG, BTW_BEDRAG, "
      "DATUM, OMSCHRIJV, S, DB_SOORT FROM TABELB ";

Regel regelVan(const std::vector<db::Value>& v)
{
    return { v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt(), v[4].toInt(), v[5].toInt(), v[6].toInt(),
        v[7].toInt(), tekst(v[8]), tekst(v[9]) };
}

// The number of lines as delenVan makes them and their debit and credit sums.
struct Totalen {
    int64_t aantal = 0, debet = 0, credit = 0;
    void tel(const Regel& r)
    {
        for (const Deel& d : delenVan(r)) {
            ++aantal;
            (d.bedrag > 0 ? debet : credit) += d.bedrag > 0 ? d.bedrag : -d.bedrag;
        }
    }
};

Totalen totalenUit(db::Connection& c, const std::string& waar)
{
    // The counts and sums of the lines as delenVan makes them, in one aggregate.
    auto som = c.query("SELECT COUNT(*) + COALESCE(SUM(v),0) + COALESCE(SUM(t),0), "
                       "COALESCE(SUM(MAX(b,0) + v*MAX(w,0) + t*MAX(-(b+v*w),0)),0), "
                       "COALESCE(SUM(MAX(-b,0) + v*MAX(-w,0) + t*MAX(b+v*w,0)),0) FROM ("
                       "SELECT COALESCE(BEDRAG,0) b, COALESCE(BTW_BEDRAG,0) w, "
                       "COALESCE(BTW_BEDRAG,0)<>0 AND COALESCE(BTW_REK,0)<>0 v, "
                       "COALESCE(TEGEN_REKE,0)<>0 AND COALESCE(TEGEN_REKE,0)<>COALESCE(REKEN,0) t "
                       "FROM TABELB "
        + waar + ")");
    return { som[0].toInt(), som[1].toInt(), som[2].toInt() };
}

constexpr const char* kBeginbalans = "WHERE DB_SOORT='B' ";
constexpr const char* kGeenBeginbalans = "WHERE DB_SOORT<>'B' OR DB_SOORT IS NULL ";

// Hands the lines of one part of the file over in their order.
using RegelBron = std::function<void(const std::function<void(const Regel&)>&)>;

void schrijfBeginbalans(Xml& x, const Boekjaar& j, const Totalen& t, const RegelBron& regels)
{
    if (t.aantal == 0)
        return;
    x.open("openingBalance");
    x.blad("opBalDate", j.van);
    x.blad("opBalDesc", "Beginbalans " + j.jaar);
    x.blad("linesCount", std::to_string(t.aantal));
    x.bladBedrag("totalDebit", t.debet);
    x.bladBedrag("totalCredit", t.credit);
    regels([&](const Regel& r) {
        for (const Deel& d : delenVan(r)) {
            x.open("obLine");
            x.blad("nr", r.regel, d.achter);
            x.blad("accID", d.reken);
            x.bladBedrag("amnt", d.bedrag);
            x.blad("amntTp", soortVan(d.bedrag));
            x.sluit("obLine");
        }
    });
    x.sluit("openingBalance");
}

struct Dagboek {
    std::string soort;
    int64_t tegenreken = 0;
    std::string bankReken;
};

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

// The lines of the journals as the transactions part wants them: journal after journal,
// each in line order, with the journal's code and kind as the line holds them.
using JournaalBron
    = std::function<void(const std::function<void(const std::string&, const std::string&, const Regel&)>&)>;

void schrijfBoekingen(db::Connection& c, Xml& x, const Boekjaar& j, const std::set<int64_t>& relaties,
    const Totalen& t, const JournaalBron& regels)
{
    std::map<std::string, Dagboek> dagboeken;
    c.forEach("SELECT TRIM(BOEK), DB_SOORT, TEGENREKEN, TRIM(BANK_REKEN) FROM TABELC", {},
        [&](const std::vector<db::Value>& v) {
            dagboeken.emplace(tekst(v[0]), Dagboek { tekst(v[1]), v[2].toInt(), tekst(v[3]) });
            return true;
        });
    if (t.aantal == 0)
        return;
    x.open("transactions");
    x.blad("linesCount", std::to_string(t.aantal));
    x.bladBedrag("totalDebit", t.debet);
    x.bladBedrag("totalCredit", t.credit);

    // One transaction per journal, date and document: the lines of a journal in line
    // order, a transaction for each run of lines of one date and document. The lines of
    // the transaction being gathered are the first `inTransactie` of `transactie`, whose
    // room is used again by the next.
    std::string boek;
    std::string sleutelDatum;
    int64_t sleutelFaktuur = 0;
    std::vector<Regel> transactie;
    size_t inTransactie = 0;
    int64_t volgnummer = 0;
    bool dagboekOpen = false;
    const auto schrijfTransactie = [&] {
        if (inTransactie == 0)
            return;
        int64_t som = 0;
        for (size_t i = 0; i < inTransactie; ++i)
            for (const Deel& d : delenVan(transactie[i]))
                som += d.bedrag > 0 ? d.bedrag : 0;
        const Regel& eerste = transactie.front();
        x.open("transaction");
        x.blad("nr", ++volgnummer);
        x.bladNietLeeg("desc", eerste.omschrijving);
        x.blad("periodNumber", j.periodeVan(eerste.datum));
        x.blad("trDt", eerste.datum);
        x.bladBedrag("amnt", som);
        x.blad("amntTp", "D");
        for (size_t i = 0; i < inTransactie; ++i) {
            const Regel& r = transactie[i];
            const bool relatie = r.relat != 0 && relaties.count(r.relat);
            for (const Deel& d : delenVan(r)) {
                x.open("trLine");
                x.blad("nr", r.regel, d.achter);
                x.blad("accID", d.reken);
                x.blad("docRef", r.faktuur != 0 ? r.faktuur : r.regel);
                x.blad("effDate", r.datum);
                x.bladNietLeeg("desc", r.omschrijving);
                x.bladBedrag("amnt", d.bedrag);
                x.blad("amntTp", soortVan(d.bedrag));
                if (relatie)
                    x.blad("custSupID", r.relat);
                if (r.faktuur != 0)
                    x.blad("invRef", r.faktuur);
                x.sluit("trLine");
            }
        }
        x.sluit("transaction");
        inTransactie = 0;
    };
    regels([&](const std::string& s, const std::string& soort, const Regel& r) {
        if (!dagboekOpen || s != boek) {
            schrijfTransactie();
            if (dagboekOpen)
                x.sluit("journal");
            const auto d = dagboeken.find(s);
            const Dagboek dagboek = d == dagboeken.end() ? Dagboek { soort, 0, {} } : d->second;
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
        } else if (r.datum != sleutelDatum || r.faktuur != sleutelFaktuur) {
            schrijfTransactie();
        }
        if (inTransactie == 0) {
            sleutelDatum = r.datum;
            sleutelFaktuur = r.faktuur;
        }
        if (inTransactie == transactie.size())
            transactie.push_back(r);
        else
            transactie[inTransactie] = r;
        ++inTransactie;
    });
    schrijfTransactie();
    x.sluit("journal");
    x.sluit("transactions");
}

// A scratch file could not be made, written or read back.
struct KladFout : std::runtime_error {
    KladFout()
        : std::runtime_error("scratch file")
    {
    }
};

// The lines of one journal (its code and kind as stored), put aside in a scratch file
// while the booking file is read in the order it is stored, and read back in that order.
// The file is written and read a block at a time.
class Stapel {
public:
    Stapel()
        : f_(std::tmpfile())
    {
        if (!f_)
            throw KladFout();
        fd_ = ::fileno(f_);
    }
    ~Stapel() { std::fclose(f_); }
    Stapel(const Stapel&) = delete;
    Stapel& operator=(const Stapel&) = delete;

    // Keeps a line; also notes whether the line numbers still rise, so that the order of
    // storing is the line order.
    void zet(const Regel& r, const db::Value& regel)
    {
        if (regel.type() != db::Value::Type::Integer || (heeftVorige_ && regel.toInt() <= vorige_))
            opVolgorde_ = false;
        heeftVorige_ = true;
        vorige_ = regel.toInt();
        schrijf(r);
    }
    bool opVolgorde() const { return opVolgorde_; }

    // Starts over with the lines as another read hands them over.
    void vervang(const RegelBron& bron)
    {
        buf_.clear();
        lengte_ = 0;
        if (::ftruncate(fd_, 0) != 0)
            throw KladFout();
        bron([this](const Regel& r) { schrijf(r); });
        opVolgorde_ = true;
    }

    void lees(const std::function<void(const Regel&)>& regel)
    {
        leeg();
        std::vector<char> blok(kBlok);
        size_t begin = 0, eind = 0;
        off_t plek = 0;
        // Brings `n` bytes from `begin` into the block as far as the file holds them;
        // how many there are.
        const auto vul = [&](size_t n) {
            if (eind - begin >= n)
                return eind - begin;
            std::copy(blok.begin() + static_cast<std::ptrdiff_t>(begin),
                blok.begin() + static_cast<std::ptrdiff_t>(eind), blok.begin());
            eind -= begin;
            begin = 0;
            if (blok.size() < n)
                blok.resize(n);
            while (eind < n) {
                const ssize_t k = ::pread(fd_, blok.data() + eind, blok.size() - eind, plek);
                if (k < 0)
                    throw KladFout();
                if (k == 0)
                    break;
                eind += static_cast<size_t>(k);
                plek += k;
            }
            return eind;
        };
        const auto leesGetal = [&]() -> uint64_t {
            uint64_t u = 0;
            for (int schuif = 0; schuif < 64; schuif += 7) {
                if (begin == eind)
                    throw KladFout();
                const auto b = static_cast<unsigned char>(blok[begin++]);
                u |= static_cast<uint64_t>(b & 0x7F) << schuif;
                if (b < 0x80)
                    return u;
            }
            throw KladFout();
        };
        const auto tekst = [&](std::string& t) {
            vul(kLangsteGetal);
            const uint64_t n = leesGetal();
            if (vul(n) < n)
                throw KladFout();
            t.assign(blok.data() + begin, n);
            begin += n;
        };
        Regel r;
        while (vul(8 * kLangsteGetal) > 0) {
            for (int64_t* veld :
                { &r.regel, &r.reken, &r.tegen, &r.btwRek, &r.relat, &r.faktuur, &r.bedrag, &r.btw }) {
                const uint64_t u = leesGetal();
                *veld = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
            }
            tekst(r.datum);
            tekst(r.omschrijving);
            regel(r);
        }
    }

private:
    static constexpr size_t kBlok = 1 << 16;
    static constexpr size_t kLangsteGetal = 10;

    // A line as its numbers (each in as few bytes as it needs, the sign in the lowest bit)
    // and its two texts after their lengths.
    void schrijf(const Regel& r)
    {
        for (const int64_t veld :
            { r.regel, r.reken, r.tegen, r.btwRek, r.relat, r.faktuur, r.bedrag, r.btw })
            zetGetal((static_cast<uint64_t>(veld) << 1) ^ static_cast<uint64_t>(veld >> 63));
        schrijfTekst(r.datum);
        schrijfTekst(r.omschrijving);
        if (buf_.size() >= kBlok)
            leeg();
    }
    void zetGetal(uint64_t u)
    {
        for (; u >= 0x80; u >>= 7)
            buf_ += static_cast<char>((u & 0x7F) | 0x80);
        buf_ += static_cast<char>(u);
    }
    void schrijfTekst(const std::string& s)
    {
        zetGetal(s.size());
        buf_.append(s);
    }
    void leeg()
    {
        for (size_t gedaan = 0; gedaan < buf_.size();) {
            const ssize_t k = ::pwrite(fd_, buf_.data() + gedaan, buf_.size() - gedaan, lengte_);
            if (k <= 0)
                throw KladFout();
            gedaan += static_cast<size_t>(k);
            lengte_ += k;
        }
        buf_.clear();
    }

    std::FILE* f_;
    int fd_ = -1;
    std::string buf_;
    off_t lengte_ = 0; // what the file holds
    bool opVolgorde_ = true;
    bool heeftVorige_ = false;
    int64_t vorige_ = 0;
};

// A journal's code or kind as stored: NULL, or a text.
struct Code {
    bool leeg = true;
    std::string tekst;
    bool operator==(const Code&) const = default;
};

// The order of the booking file's journal index: NULL first, then the texts without
// regard to the case of A-Z.
int vergelijkZonderHoofdletters(const Code& a, const Code& b)
{
    if (a.leeg || b.leeg)
        return a.leeg == b.leeg ? 0 : (a.leeg ? -1 : 1);
    const auto klein = [](unsigned char ch) { return ch >= 'A' && ch <= 'Z' ? ch + ('a' - 'A') : ch; };
    const size_t n = std::min(a.tekst.size(), b.tekst.size());
    for (size_t i = 0; i < n; ++i) {
        const int ka = klein(static_cast<unsigned char>(a.tekst[i]));
        const int kb = klein(static_cast<unsigned char>(b.tekst[i]));
        if (ka != kb)
            return ka < kb ? -1 : 1;
    }
    return a.tekst.size() == b.tekst.size() ? 0 : (a.tekst.size() < b.tekst.size() ? -1 : 1);
}

// The opening balance and the journals in one read of the booking file in the order it
// is stored: the lines go to a scratch file per journal and the totals are counted on
// the way, so that no line is looked up through an index one by one. A journal whose
// lines were not stored in line order is read again through the index. Returns false
// when the file holds journal codes this cannot keep apart (codes that differ only in
// case, or that are not texts, or very many); the caller then reads through the index.
bool schrijfRegelsInEenLeesgang(
    db::Connection& c, Xml& x, const Boekjaar& j, const std::set<int64_t>& relaties)
{
    constexpr size_t kMeesteDagboeken = 200;
    struct Journaal {
        Code s, soort;
        std::unique_ptr<Stapel> regels = std::make_unique<Stapel>();
    };
    std::vector<Journaal> journaals;
    std::unordered_map<std::string, size_t> index;
    std::unique_ptr<Stapel> beginbalans;
    Totalen totBegin, totBoekingen;
    bool gaat = true;
    const auto code = [&](const db::Value& v) {
        if (v.isNull())
            return Code {};
        if (v.type() != db::Value::Type::Text)
            gaat = false;
        return Code { false, v.toText() };
    };
    std::string k;
    try {
        beginbalans = std::make_unique<Stapel>();
        c.forEach(std::string(kRegels), {}, [&](const std::vector<db::Value>& v) {
            const Regel r = regelVan(v);
            const Code soort = code(v[11]);
            if (!soort.leeg && (soort.tekst == "B" || soort.tekst == "b")) {
                totBegin.tel(r);
                beginbalans->zet(r, v[0]);
                return gaat;
            }
            const Code s = code(v[10]);
            k.clear();
            k += s.leeg ? '0' : '1';
            k += s.tekst;
            k += '\0';
            k += soort.leeg ? '0' : '1';
            k += soort.tekst;
            auto [plek, nieuw] = index.try_emplace(k, journaals.size());
            if (nieuw) {
                if (journaals.size() == kMeesteDagboeken) {
                    gaat = false;
                    return false;
                }
                journaals.push_back({ s, soort });
            }
            totBoekingen.tel(r);
            journaals[plek->second].regels->zet(r, v[0]);
            return gaat;
        });
        if (!gaat)
            return false;
        std::sort(journaals.begin(), journaals.end(), [](const Journaal& a, const Journaal& b) {
            const int s = vergelijkZonderHoofdletters(a.s, b.s);
            return s != 0 ? s < 0 : vergelijkZonderHoofdletters(a.soort, b.soort) < 0;
        });
        for (size_t i = 1; i < journaals.size(); ++i)
            if (vergelijkZonderHoofdletters(journaals[i - 1].s, journaals[i].s) == 0
                && vergelijkZonderHoofdletters(journaals[i - 1].soort, journaals[i].soort) == 0)
                return false;

        const auto leesVia = [&](const std::string& sql, const db::Params& p) {
            return [&c, sql, p](const std::function<void(const Regel&)>& regel) {
                c.forEach(sql, p, [&](const std::vector<db::Value>& v) {
                    regel(regelVan(v));
                    return true;
                });
            };
        };
        if (!beginbalans->opVolgorde())
            beginbalans->vervang(leesVia(kRegels + std::string(kBeginbalans) + "ORDER BY REGEL", {}));
        const auto waarde = [](const Code& code) { return code.leeg ? db::Value() : db::Value(code.tekst); };
        for (Journaal& jr : journaals)
            if (!jr.regels->opVolgorde())
                jr.regels->vervang(leesVia(
                    kRegels + std::string("WHERE S IS ? AND DB_SOORT IS ? ORDER BY S, DB_SOORT, REGEL"),
                    { waarde(jr.s), waarde(jr.soort) }));
    } catch (const KladFout&) {
        // No room for the scratch files: the index will do.
        return false;
    }

    schrijfBeginbalans(x, j, totBegin, [&](const auto& regel) { beginbalans->lees(regel); });
    schrijfBoekingen(c, x, j, relaties, totBoekingen, [&](const auto& regel) {
        for (Journaal& jr : journaals) {
            const std::string s = data::Trim(jr.s.tekst);
            const std::string soort = data::Trim(jr.soort.tekst);
            jr.regels->lees([&](const Regel& r) { regel(s, soort, r); });
        }
    });
    return true;
}

// The same through the journal index, line by line.
void schrijfRegelsViaIndex(db::Connection& c, Xml& x, const Boekjaar& j, const std::set<int64_t>& relaties)
{
    schrijfBeginbalans(x, j, totalenUit(c, kBeginbalans), [&](const auto& regel) {
        c.forEach(
            kRegels + std::string(kBeginbalans) + "ORDER BY REGEL", {}, [&](const std::vector<db::Value>& v) {
                regel(regelVan(v));
                return true;
            });
    });
    schrijfBoekingen(c, x, j, relaties, totalenUit(c, kGeenBeginbalans), [&](const auto& regel) {
        c.forEach(kRegels + std::string(kGeenBeginbalans) + "ORDER BY S, DB_SOORT, REGEL", {},
            [&](const std::vector<db::Value>& v) {
                regel(tekst(v[10]), tekst(v[11]), regelVan(v));
                return true;
            });
    });
}

} // namespace

bool MaakAuditFile(db::Connection& c, const fs::path& bestand)
{
    const fs::path tijdelijk = fs::path(bestand).concat(".tmp");
    try {
        {
            Xml x(tijdelijk);
            x.tekst("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n");
            x.tekst(std::string("<auditfile xmlns=\"") + kNamespace
                + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:schemaLocation=\""
                + kNamespace + " XmlAuditfileFinancieel3.2.xsd\">");
            const Boekjaar j = schrijfKop(c, x);
            const auto relaties = schrijfRelaties(c, x);
            schrijfGrootboek(c, x);
            schrijfBtwCodes(c, x, j);
            schrijfPerioden(j, x);
            if (!schrijfRegelsInEenLeesgang(c, x, j, relaties))
                schrijfRegelsViaIndex(c, x, j, relaties);
            x.sluit("company");
            x.sluit("auditfile");
            x.einde();
        }
        fs::rename(tijdelijk, bestand);
        return true;
    } catch (const std::exception&) {
        std::error_code ec;
        fs::remove(tijdelijk, ec);
        return false;
    }
}

} // namespace tkr::auditfile
