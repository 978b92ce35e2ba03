/*
 * Checks the date, text and column routines, mostly with tables of inputs and expected results.
 * Several routines take their text by reference and may rewrite it, so those tables also hold what
 * the caller's variable must contain afterwards. Messages land in the panels of a headless main
 * window: the date-turning test clears a shared one for each case, while the last test installs a
 * counting window of its own and withdraws it again. Widths are counted in characters, which the
 * accented inputs tell apart from bytes.
 */
#include "common/routines/Datum.h"
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"

#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::module1ext;

namespace {

// Returns the shared window with empty panels, so a message from one case cannot pass for that of
// the next. The colours are not reset, so they say something only in cases that expect a banner.
HeadlessMainWindow& venster()
{
    HeadlessMainWindow& w = HeadlessHoofdvenster();
    w.panels = {};
    w.product = tkr::Product::Boekhouding;
    return w;
}

} // namespace

// A day-first date outside the limits is moved to 01-01-1993 or 01-01-2100, and the caller's
// variable moves with it. Slashes are also replaced in the variable. Merely turning a date or
// padding it leaves the variable alone: "2019-1-5" returns "05-01-2019" and stays as it was.
TEST(OmkeerDatum, TurnsDatesByTheOrderFlag)
{
    struct Case {
        // 0 asks for the year first; the -1 of the other cases asks for the day first.
        int16_t volgorde;
        const char* in;
        const char* uit;
        const char* variabele; // the caller's text afterwards
        const char* banner;
    } cases[] = {
        { -1, "2019-12-31", "31-12-2019", "2019-12-31", "" },
        { -1, "2019-1-5", "05-01-2019", "2019-1-5", "" },
        { -1, "31/12/2019", "31-12-2019", "31-12-2019", "" },
        { -1, "15-06-1990", "01-01-1993", "01-01-1993", "" },
        { -1, "15-06-2150", "01-01-2100", "01-01-2100", "" },
        { -1, "01-01-2100", "01-01-2100", "01-01-2100", "" },
        { -1, "abc", "", "abc", "" },
        { -1, "", "", "", "" },
        { 0, "31-12-2019", "2019-12-31", "31-12-2019", "" },
        { 0, "2019-1-5", "2019-01-05", "2019-1-5", "" },
        { -1, "12-01-19", "12-01-19", "12-01-19", "" },
        { 0, "12-01-19", "19-01-12", "12-01-19", "" },
        { -1, "5-1-2019", "", "5-1-2019", "Foute datum in Omkeerfunctie" },
        { -1, "5-12-2019", "2019-12-5-12", "5-12-2019", "Fout in OmkeerFunctie" },
    };
    for (const auto& c : cases) {
        HeadlessMainWindow& w = venster();
        const auto volgorde = c.volgorde == 0 ? DatumVolgorde::JaarEerst : DatumVolgorde::DagEerst;
        std::string datum = c.in;
        EXPECT_EQ(OmkeerDatum(datum, volgorde), c.uit) << c.in << " " << c.volgorde;
        EXPECT_EQ(datum, c.variabele) << c.in;
        // Compared for the silent cases too, so an unexpected message fails the test.
        EXPECT_EQ(w.panels[2], c.banner) << c.in;
        if (*c.banner) {
            EXPECT_EQ(w.achtergrond, Rood);
            EXPECT_EQ(w.voorgrond, Wit);
        }
    }
}

// The argument that is filled decides the direction: a name in the first becomes a number, a
// number in the second becomes a name. Reading takes "okt" and "oct" alike and ignores case, as
// "MAY" shows; writing gives the Dutch names. With both empty the result is empty.
TEST(Maandnamen, ConvertInOneDirection)
{
    struct Case {
        const char* naam;
        const char* nummer;
        const char* uit;
    } cases[] = {
        { "15-mrt-2019", "", "15-03-2019" },
        { "15-MAY-2019", "", "15-05-2019" },
        { "15-okt-2019", "", "15-10-2019" },
        { "15-oct-2019", "", "15-10-2019" },
        { "15-mar-2019", "", "15-mar-2019" }, // March is read only as "mrt"
        { "1-mei-2019", "", "1-mei-2019" }, // the name starts before character 4
        { "", "15-03-2019", "15-mrt-2019" },
        { "", "2019-10-15", "2019-okt-15" },
        { "", "05-05-2019", "05-mei-2019" },
        { "", "", "" },
    };
    for (const auto& c : cases) {
        std::string naam = c.naam;
        std::string nummer = c.nummer;
        EXPECT_EQ(ZetMaandNaamOm(naam, nummer), c.uit) << c.naam << c.nummer;
        EXPECT_EQ(*c.naam ? naam : nummer, c.uit) << "the caller's text changes too";
    }

    // Despite the month names above, this routine yields digits: it pads day and month to two
    // places, in the result and in the caller's variable.
    std::string datum = "5-3-2019";
    std::string resultaat;
    ZetDatumInMaandNotatie(datum, resultaat);
    EXPECT_EQ(resultaat, "05-03-2019");
    EXPECT_EQ(datum, "05-03-2019");
}

// The text is cut at fixed positions and missing characters become spaces, while the separators
// are still put in. "NL123456789B01" splits into groups of 2, 4, 2, 3 and 3 characters; a date
// without a time still comes out 19 characters long.
TEST(Formatteren, FixedPositionFormatters)
{
    struct Case {
        std::string (*f)(const std::string&);
        const char* in;
        std::string uit;
    } cases[] = {
        { FormatteerNummerMetPunten24233, "NL123456789B01", "NL.1234.56.789.B01" },
        { FormatteerNummerMetPunten24233, "", "  .    .  .   .   " },
        { FormatteerNummerMetPunten44442, "NL91ABNA0417164300", "NL91.ABNA.0417.1643.00" },
        { FormatteerDatumTijd, "31-12-2019 14:05:09", "31-12-2019 14-05-09" },
        { FormatteerDatumTijd, "31-12-2019", "31-12-2019   -  -  " },
        { FormatteerKorteDatumTijd, "12-19 14-20", "12-19 14-20" },
        { FormatteerKorteDatumTijd, "12-19", "12-19   -  " }, { FormatteerCode212, "12.50", "12.50" },
        { FormatteerCode212, "5", "5    " },
        { FormatteerCode212, "é", "é    " }, // filled by characters, not bytes
    };
    for (const auto& c : cases) {
        std::string out = c.f(c.in);
        EXPECT_EQ(out, c.uit) << c.in;
    }
}

// Right alignment trims a text that fits before padding it: "  abc " in 10 gives seven spaces and
// "abc", and the variable keeps its spaces. A text that is too long is cut untrimmed, and the
// variable is cut with it. Left alignment keeps leading spaces.
TEST(Kolommen, AlignmentCutsAndPadsByCharacters)
{
    struct Case {
        bool links; // LijnUitLinks (right-aligned) or LijnUitRechts (left-aligned)
        int breedte;
        const char* in;
        const char* uit;
        const char* variabele;
    } cases[] = {
        { true, 10, "  abc ", "       abc", "  abc " },
        { true, 5, " abcdef", " abcd", " abcd" },
        { true, 4, " ab ", "  ab", " ab " },
        { true, 5, "één", "  één", "één" },
        { true, 2, "éèêë", "éè", "éè" },
        { false, 10, "abc", "abc       ", "abc" },
        { false, 6, " ab", " ab   ", " ab" },
        { false, 6, "€uro", "€uro  ", "€uro" },
        { false, 3, "ééééé", "ééé", "ééé" },
        { false, 3, "abc", "abc", "abc" },
    };
    for (const auto& c : cases) {
        std::string t = c.in;
        std::string out = c.links ? LijnUitLinks(c.breedte, t) : LijnUitRechts(c.breedte, t);
        EXPECT_EQ(out, c.uit) << c.in << " " << c.breedte;
        EXPECT_EQ(tekst::Len(out), static_cast<size_t>(c.breedte)) << c.in;
        EXPECT_EQ(t, c.variabele) << c.in;
    }
}

// Each piece ends in a line break, the last one included. Six characters at width 3 give exactly
// two lines, without an empty third.
TEST(Kolommen, LineBreaking)
{
    EXPECT_EQ(BreekTekstAf("abcdefg", 3), "abc\r\ndef\r\ng\r\n");
    EXPECT_EQ(BreekTekstAf("abcdef", 3), "abc\r\ndef\r\n");
    EXPECT_EQ(BreekTekstAf("", 3), "");
    EXPECT_EQ(BreekTekstAf("éèêëü", 2), "éè\r\nêë\r\nü\r\n");
}

TEST(Kolommen, LineBufferOf400Characters)
{
    AlternatieveTab tab;
    tab.GeefRegel();
    // The 130 does not shorten the line: it still comes back with 400 characters.
    tab.MaakRegelLeeg(130);
    // Columns count from 1, so three characters at 398 just fill the line up to 400.
    EXPECT_EQ(tab.ZetTekstOpKolom("abc", 398), "abc");
    std::string regel = tab.GeefRegel();
    EXPECT_EQ(regel, std::string(397, ' ') + "abc");
    EXPECT_EQ(tab.GeefRegel(), std::string(400, ' ')) << "GeefRegel leaves it blank";

    // Only "ab" fits in columns 399 and 400; the rest is dropped. Columns 0 and 401 lie outside
    // the line and change nothing. That leaves 1 + 397 + 2 = 400 characters.
    tab.ZetTekstOpKolom("abcd", 399);
    tab.ZetTekstOpKolom("ü", 1);
    tab.ZetTekstOpKolom("x", 0);
    tab.ZetTekstOpKolom("x", 401);
    regel = tab.GeefRegel();
    EXPECT_EQ(tekst::Len(regel), 400u);
    EXPECT_EQ(regel, "ü" + std::string(397, ' ') + "ab");
}

// Both orders, slashes, one-digit parts and surrounding spaces are accepted, but the day must
// exist in that month and year. "03-13-2008" is refused rather than read with the month first.
TEST(Datums, WhatCountsAsADate)
{
    struct Case {
        const char* tekst;
        bool datum;
    } cases[] = {
        { "31-12-2019", true },
        { " 5/1/2019 ", true },
        { "2019-1-5", true },
        { "29-02-2020", true },
        { "29-02-2019", false },
        { "31-04-2019", false },
        { "2019-12-5-12", false },
        { "12-2019", false },
        { "1-1-199", false },
        { "aa-bb-cccc", false },
        { "03-13-2008", false },
        { "__-__-____", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDatum(c.tekst), c.datum) << c.tekst;
    // As typed, and as the program writes it back.
    const std::pair<const char*, const char*> geschreven[] = {
        { " 1/2/2009 ", "01-02-2009" },
        { "28-03-08", "28-03-2008" },
        { "2019-1-5", "05-01-2019" },
    };
    // The result is dereferenced unchecked, so this table may hold only texts that LeesDatum can
    // read.
    for (const auto& [tekst, verwacht] : geschreven)
        EXPECT_EQ(DagEerst(*LeesDatum(tekst)), verwacht) << tekst;
}

namespace {
// Counts the calls. Mededeling is passed on to the base class so that the panels still fill;
// DoEvents is only counted.
class TellendVenster : public HeadlessMainWindow {
public:
    int mededelingen = 0;
    int doEvents = 0;
    void Mededeling(const std::string& t, long a, long v, int b) override
    {
        ++mededelingen;
        HeadlessMainWindow::Mededeling(t, a, v, b);
    }
    void DoEvents() override { ++doEvents; }
};
} // namespace

TEST(TijdelijkeMededeling, ShowsThenRestsAgain)
{
    TellendVenster w;
    w.product = tkr::Product::Boekhouding;
    HuidigeDatabaseDir = "/data/Database";
    InstalleerHoofdvenster(&w);

    int getoond = 0;
    // With the flag at 0 the banner is shown, events are handled during the wait, and the flag
    // becomes -1. Afterwards the panel holds the resting text, built from HuidigeDatabaseDir.
    ToonTijdelijkeMededeling(0.01f, "Even geduld alstublieft...", getoond);
    EXPECT_EQ(getoond, -1);
    EXPECT_EQ(w.mededelingen, 1);
    EXPECT_GE(w.doEvents, 1);
    EXPECT_EQ(w.panels[2], "De administraties staan in: /data/Database");

    // Overwritten first, to show that the resting text returns even when no banner was shown.
    w.panels[2] = "iets anders";
    ToonTijdelijkeMededeling(0.001f, "niet getoond", getoond);
    EXPECT_EQ(w.mededelingen, 1) << "a non-zero flag shows no banner";
    EXPECT_EQ(w.panels[2], "De administraties staan in: /data/Database");
    // The window is local to this test, so the pointer to it must be withdrawn before it goes out
    // of scope.
    InstalleerHoofdvenster(nullptr);
}
