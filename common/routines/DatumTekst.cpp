// Date and text routines of the common module.
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"

#include <array>
#include <chrono>
#include <thread>
#include <vector>

namespace tkr::module1ext {

using tekst::Len;
using tekst::Mid;
using tekst::Space;

namespace {

// One abbreviation and the two-digit number that ZetMaandNaamOm puts in its place.
struct Maandnaam {
    const char* naam;
    const char* nummer;
};
// Read in this order ("mei" before "may", "okt" before "oct"); only Dutch names are written.
constexpr Maandnaam GelezenNamen[] = { { "jan", "01" }, { "feb", "02" }, { "mrt", "03" }, { "apr", "04" },
    { "mei", "05" }, { "may", "05" }, { "jun", "06" }, { "jul", "07" }, { "aug", "08" }, { "sep", "09" },
    { "okt", "10" }, { "oct", "10" }, { "nov", "11" }, { "dec", "12" } };
// Indexed by month - 1. Each name must also stand in GelezenNamen, or ZetDatumInMaandNotatie could
// not turn it back into a number.
constexpr const char* GeschrevenNamen[]
    = { "jan", "feb", "mrt", "apr", "mei", "jun", "jul", "aug", "sep", "okt", "nov", "dec" };

void rodeMededeling(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, 0);
}

// 1-based character position of `wat` in `s` from character `vanaf` on, 0 when absent.
size_t inStr(size_t vanaf, const std::string& s, const std::string& wat)
{
    std::string rest = Mid(s, vanaf);
    size_t byte = rest.find(wat);
    if (byte == std::string::npos)
        return 0;
    // find counts bytes and Mid counts characters, so the text before the match is measured with
    // Len. In "15-mrt-2019" from 4 on, "mrt" is found at byte 0 and gives 4.
    return vanaf + Len(rest.substr(0, byte));
}

// The part at `pos` of `breedte` characters, filled with blanks to that width.
std::string stuk(const std::string& s, size_t pos, size_t breedte)
{
    std::string p = Mid(s, pos, breedte);
    // Mid returns at most `breedte` characters, so this unsigned subtraction cannot wrap.
    return p + Space(breedte - Len(p));
}

struct Stuk {
    size_t pos;
    size_t breedte;
    const char* naVolgend; // separator after the part ("" after the last)
};

// Joins the parts in table order. Characters between the listed positions are dropped, which is
// how a formatter swaps old separators for its own; a text that is too short yields blanks, so the
// layout keeps its width.
template <size_t N> std::string formatteer(const std::string& tekst, const std::array<Stuk, N>& stukken)
{
    std::string out;
    for (const Stuk& s : stukken)
        out += stuk(tekst, s.pos, s.breedte) + s.naVolgend;
    return out;
}

} // namespace

// Checks and bounds the date, stores it in `datum`, then cuts that text at its "-" signs and joins
// the parts in the asked order. An unreadable date returns before `datum` is touched and shows no
// banner.
std::string OmkeerDatum(std::string& datum, DatumVolgorde volgorde)
{
    std::string t = tekst::Trim(datum);
    std::optional<Datum> d = LeesDatum(t);
    if (!d)
        return {};
    // Datum compares year, month, day in member order. Both bounds are written day first with two
    // digits, so the split below takes its first branch for them.
    if (*d > Datum { 2100, 1, 1 })
        t = "01-01-2100";
    else if (d->jaar < 1993)
        t = "01-01-1993";
    t = tekst::Replace(t, "/", "-");
    datum = t;

    std::string dag, maand, jaar;
    size_t eerste = inStr(1, t, "-");
    size_t tweede = eerste ? inStr(eerste + 1, t, "-") : 0;
    // The place of a "-" tells the order: "15-03-2019" has one at position 6, "2019-3-15" has its
    // first at position 5.
    if (Mid(t, 6, 1) == "-") {
        dag = Mid(t, 1, eerste - 1);
        maand = Mid(t, eerste + 1, tweede ? tweede - eerste - 1 : tekst::Alles);
        jaar = Mid(t, 7, 10);
    } else if (Mid(t, 5, 1) == "-" && tweede != 0) {
        jaar = Mid(t, 1, 4);
        maand = Mid(t, eerste + 1, tweede - eerste - 1);
        dag = Mid(t, tweede + 1);
    } else {
        rodeMededeling("Foute datum in Omkeerfunctie");
        return {};
    }
    if (Len(dag) == 1)
        dag = "0" + dag;
    if (Len(maand) == 1)
        maand = "0" + maand;

    std::string samen
        = volgorde == DatumVolgorde::JaarEerst ? jaar + "-" + maand + "-" + dag : dag + "-" + maand + "-" + jaar;
    // This check only warns; the joined text is returned either way.
    if (!IsDatum(samen))
        rodeMededeling("Fout in OmkeerFunctie");
    return samen;
}

// A non-empty `naam` wins and `nummer` is then ignored. Both work on the caller's variable, and
// `naam` is left in lower case even when it holds no month.
std::string ZetMaandNaamOm(std::string& naam, std::string& nummer)
{
    naam = tekst::LCase(naam);
    if (!naam.empty()) {
        for (const Maandnaam& m : GelezenNamen) {
            // The search starts at character 4, past a two-digit day and its separator, so a month
            // name that starts earlier is not seen. Once one is found, Replace changes it
            // throughout the text.
            if (inStr(4, naam, m.naam) != 0)
                naam = tekst::Replace(naam, m.naam, m.nummer);
        }
        return naam;
    }
    if (nummer.empty())
        return {};
    for (int i = 0; i < 12; ++i) {
        char num[16];
        // The "-" on both sides keeps day and year digits out of the match: in "03-05-2019" only
        // "-05-" fits, giving "03-mei-2019".
        std::snprintf(num, sizeof num, "-%02d-", i + 1);
        if (nummer.find(num) != std::string::npos)
            nummer = tekst::Replace(nummer, num, std::string("-") + GeschrevenNamen[i] + "-");
    }
    return nummer;
}

// An unreadable date empties `resultaat` and leaves `datum` as it was.
void ZetDatumInMaandNotatie(std::string& datum, std::string& resultaat)
{
    std::optional<Datum> d = LeesDatum(datum);
    if (!d) {
        resultaat.clear();
        return;
    }
    // Through the month-name form: "05-mrt-2019" becomes "05-03-2019".
    char dag[4];
    // Two digits put the month name at character 4, where ZetMaandNaamOm begins to look.
    std::snprintf(dag, sizeof dag, "%02d", d->dag);
    std::string maandNotatie
        = std::string(dag) + "-" + GeschrevenNamen[d->maand - 1] + "-" + std::to_string(d->jaar);
    // Only fills the reference parameter; `maandNotatie` is never empty, so the number branch is
    // not reached.
    std::string leeg;
    resultaat = ZetMaandNaamOm(maandNotatie, leeg);
    datum = resultaat;
}

// Keeps the first five characters without separators, padded with blanks when there are fewer.
std::string FormatteerCode212(const std::string& t)
{
    return formatteer(t, std::array<Stuk, 3> { { { 1, 2, "" }, { 3, 1, "" }, { 4, 2, "" } } });
}

// "12345678901234" becomes "12.3456.78.901.234"; characters after the 14th are dropped.
std::string FormatteerNummerMetPunten24233(const std::string& t)
{
    return formatteer(t,
        std::array<Stuk, 5> {
            { { 1, 2, "." }, { 3, 4, "." }, { 7, 2, "." }, { 9, 3, "." }, { 12, 3, "" } } });
}

// Eighteen characters in, 22 out with the four points.
std::string FormatteerNummerMetPunten44442(const std::string& t)
{
    return formatteer(t,
        std::array<Stuk, 5> {
            { { 1, 4, "." }, { 5, 4, "." }, { 9, 4, "." }, { 13, 4, "." }, { 17, 2, "" } } });
}

// Skips the source's separators at 3, 6, 11, 14 and 17, whatever they are: "15-03-2019 14:30:05"
// becomes "15-03-2019 14-30-05".
std::string FormatteerDatumTijd(const std::string& t)
{
    return formatteer(t,
        std::array<Stuk, 6> {
            { { 1, 2, "-" }, { 4, 2, "-" }, { 7, 4, " " }, { 12, 2, "-" }, { 15, 2, "-" }, { 18, 2, "" } } });
}

// "15-03 14:30" becomes "15-03 14-30".
std::string FormatteerKorteDatumTijd(const std::string& t)
{
    return formatteer(
        t, std::array<Stuk, 4> { { { 1, 2, "-" }, { 4, 2, " " }, { 7, 2, "-" }, { 10, 2, "" } } });
}

std::string LijnUitLinks(int breedte, std::string& tekst)
{
    // A negative width counts as 0; cast directly it would become a huge one.
    size_t b = breedte < 0 ? 0 : static_cast<size_t>(breedte);
    if (Len(tekst) > b)
        tekst = tekst::Left(tekst, b);
    // Trimmed after the cut, so leading blanks use up width: "  1250" at width 4 is cut to "  12"
    // and comes out as "  12", without the "50".
    std::string t = tekst::Trim(tekst);
    return Space(b - Len(t)) + t;
}

std::string LijnUitRechts(int breedte, std::string& tekst)
{
    size_t b = breedte < 0 ? 0 : static_cast<size_t>(breedte);
    if (Len(tekst) > b)
        tekst = tekst::Left(tekst, b);
    return tekst + Space(b - Len(tekst));
}

std::string BreekTekstAf(const std::string& tekst, int breedte)
{
    if (breedte < 1)
        return {};
    // Split into characters first, so that a break never falls inside a multi-byte one.
    std::vector<std::string> chars = tekst::Tekens(tekst);
    std::string out;
    for (size_t i = 0; i < chars.size(); ++i) {
        out += chars[i];
        // The second test closes a short last piece: "abcde" at 2 gives "ab", "cd" and "e", each
        // with its CR LF. When both tests hold, just one is added.
        if ((i + 1) % static_cast<size_t>(breedte) == 0 || i + 1 == chars.size())
            out += "\r\n";
    }
    return out;
}

// Keeps the caller waiting until the time is over. `getoond` is set before messages run, so a call
// made from one of them with the same variable does not show its banner again.
void ToonTijdelijkeMededeling(float seconden, const std::string& tekst, int& getoond)
{
    // A steady clock: a wait over midnight still ends after the given time.
    auto einde = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconden);
    if (getoond == 0) {
        Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
        getoond = -1;
    }
    // Runs messages at least once, even for zero seconds; the short sleep keeps the wait from
    // using a full processor core.
    do {
        Hoofdvenster().DoEvents();
        if (std::chrono::steady_clock::now() < einde)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } while (std::chrono::steady_clock::now() < einde);
    Hoofdvenster().VerwijderMededeling();
}

} // namespace tkr::module1ext

namespace tkr {

void AlternatieveTab::MaakRegelLeeg(int)
{
    regel_.assign(RegelLengte, " ");
}

std::string AlternatieveTab::ZetTekstOpKolom(const std::string& tekst, int kolom)
{
    // Before MaakRegelLeeg the line has no entries, so every column is refused and the text comes
    // back unwritten.
    if (kolom < 1 || static_cast<size_t>(kolom) > regel_.size())
        return tekst;
    size_t pos = static_cast<size_t>(kolom) - 1;
    for (const std::string& c : tekst::Tekens(tekst)) {
        // At column 399 "abc" writes "a" and "b"; the rest is dropped.
        if (pos >= regel_.size())
            break;
        regel_[pos++] = c;
    }
    return tekst;
}

std::string AlternatieveTab::GeefRegel()
{
    std::string out;
    for (const std::string& c : regel_)
        out += c;
    // Blank again for the next line, so texts of this one cannot show through.
    regel_.assign(RegelLengte, " ");
    return out;
}

} // namespace tkr
