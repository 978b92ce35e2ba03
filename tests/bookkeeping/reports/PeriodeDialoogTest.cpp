// The period dialog: the stored period shown, dates typed digit by digit and accepted on
// Enter, and the storing with its checks and its recompute for a period from 1 January.
#include "bookkeeping/reports/PeriodeDialoog.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/ui/VirtualKeys.h"
#include "tests/bookkeeping/ledger/HomeFixture.h"

using namespace tkr;
using periodieken::PeriodeDialoog;

namespace {

// Each test gets a fresh fixture and so a fresh dialog `d`, which is driven by key codes and focus
// calls instead of a window. The order is fixed: `bewaard` writes the period, `d.Laad()` reads it
// into the boxes, and only then are keys typed.
class PeriodeDialoogTest : public tkrtest::HomeFixture {
protected:
    // UpdateDel is set to 1 on purpose: a 0 read later can then only have been written by the
    // dialog.
    void bewaard(const std::string& van, const std::string& tot)
    {
        c().execute("UPDATE TABELA SET VanDatum=?, TotDatum=?, UpdateDel=1", { van, tot });
    }
    // A column name cannot be bound as a parameter, so it is joined into the SQL; pass literals
    // only.
    std::string kolom(const char* naam)
    {
        return data::Tekst(c().scalar(std::string("SELECT ") + naam + " FROM TABELA"));
    }

    // Keys into a box: digits, '\b' Backspace, '\r' Enter.
    void typ(int vak, const std::string& toetsen)
    {
        // Only Backspace and Enter are translated; a digit goes through as its own character code.
        for (char t : toetsen)
            d.Toets(vak, t == '\b' ? int(vk::Backspace) : t == '\r' ? int(vk::Enter) : int(t));
    }
    // The end box entered with the focus: emptied from its end, then typed.
    void typEind(const std::string& datum)
    {
        // Entering with the focus puts the cursor at the end of the box, so the old date must be
        // erased first. Ten Backspaces cover all ten positions of dd-mm-yyyy, because a dash takes
        // one as well.
        d.VakKrijgtFocus(1);
        typ(1, std::string(10, '\b') + datum + "\r");
    }
    // An empty text stands for no banner, as back() on an empty list is undefined.
    std::string laatsteBanner() { return banners.empty() ? std::string() : banners.back().tekst; }

    PeriodeDialoog d;
};

} // namespace

TEST_F(PeriodeDialoogTest, TheStoredPeriodShowsPaddedAndADateThatIsNoneShowsEmpty)
{
    struct Geval {
        const char* van;
        const char* tot;
        const char* beginVak;
        const char* eindVak;
    };
    // Single digits are padded with a zero; 31 February and a word both give the empty mask, each
    // without touching the other box.
    for (const Geval& g : {
             Geval { "1-1-2018", "31-3-2018", "01-01-2018", "31-03-2018" },
             Geval { "15-11-2018", "5-3-2019", "15-11-2018", "05-03-2019" },
             Geval { "31-02-2018", "31-12-2018", "__-__-____", "31-12-2018" },
             Geval { "01-01-2018", "geen", "01-01-2018", "__-__-____" },
         }) {
        SCOPED_TRACE(g.van);
        bewaard(g.van, g.tot);
        d.Laad();
        EXPECT_EQ(d.Vak(0), g.beginVak);
        EXPECT_EQ(d.Vak(1), g.eindVak);
        // Until a begin date is accepted with Enter, neither the end box nor storing is available,
        // even when both stored dates are good.
        EXPECT_FALSE(d.EindAan());
        EXPECT_FALSE(d.OpslaanAan());
        EXPECT_EQ(kolom("UpdateDel"), "0") << "marked for recomputation at once";
    }
}

// The first digit after opening restarts the box; Enter accepts a date of the calendar and
// blanks anything else.
TEST_F(PeriodeDialoogTest, TypedDatesAreAcceptedOrBlankedOnEnter)
{
    struct Geval {
        const char* cijfers;
        const char* vak;
        bool aanvaard;
    };
    // The refused cases are a day that February lacks, a month 13 and a date broken off after four
    // digits; 29 February passes because 2020 is a leap year.
    for (const Geval& g : {
             Geval { "01012018", "01-01-2018", true },
             Geval { "29022020", "29-02-2020", true },
             Geval { "31022018", "__-__-____", false },
             Geval { "05132018", "__-__-____", false },
             Geval { "0101", "__-__-____", false },
         }) {
        SCOPED_TRACE(g.cijfers);
        // The stored dates differ from every typed one, so a box that ignored the keys would fail
        // the case. Loading again also undoes what the previous case left in the shared dialog.
        bewaard("15-06-2017", "31-12-2017");
        d.Laad();
        typ(0, std::string(g.cijfers) + "\r");
        EXPECT_EQ(d.Vak(0), g.vak);
        EXPECT_EQ(d.EindAan(), g.aanvaard);
        EXPECT_EQ(d.Focus(), g.aanvaard ? PeriodeDialoog::Plek::Eind : PeriodeDialoog::Plek::Begin);
    }
}

TEST_F(PeriodeDialoogTest, TypingFromTheEndAfterTheFirstKey)
{
    bewaard("01-01-2018", "31-12-2018");
    d.Laad();
    // The cursor starts behind position 10 and eight Backspaces bring it to 2, on the first dash.
    // The dashes stay in the mask while the digits become underscores.
    typ(0, "\b\b\b\b\b\b\b\b");
    EXPECT_EQ(d.Vak(0), "01-__-____") << "Backspace empties from the end";
    EXPECT_EQ(d.CursorPositie(), 2);
    typ(0, "9");
    EXPECT_EQ(d.Vak(0), "01-__-____") << "a digit on the dash is dropped";
    EXPECT_EQ(d.CursorPositie(), 3);
    // After the month's second digit the cursor has to step over the dash by itself; otherwise the
    // 2 of 2019 would be dropped there, like the 9 above.
    typ(0, "022019");
    EXPECT_EQ(d.Vak(0), "01-02-2019");
    d.VakKrijgtFocus(1);
    typ(1, "5");
    EXPECT_EQ(d.Vak(1), "31-12-2018") << "a box entered with the focus takes no digit at its end";
    // Two Backspaces leave 31-12-20__, which the keypad's 1 and 9 complete.
    typ(1, "\b\b");
    d.Toets(1, vk::Numpad0 + 1);
    d.Toets(1, vk::Numpad0 + 9);
    EXPECT_EQ(d.Vak(1), "31-12-2019") << "the keypad's digits type as the digits";
}

TEST_F(PeriodeDialoogTest, StoringChecksTheDatesAndRecomputesOnlyFromTheFirstOfJanuary)
{
    // One line of 100.00 on 10 February: whether it reaches the total of account 4000 shows if a
    // recompute ran and over which dates.
    lijn({ .soort = "N", .reken = 4000, .bedrag = 10000, .tegen = 1000, .datum = "2024-02-10" });
    const std::string boekjaarVan = kolom("Boekja_van");
    struct Geval {
        const char* begin;
        const char* eind;
        const char* banner;
        bool bewaard;
        int64_t totaal4000; // cents after the store
    };
    // The second period contains 10 February but starts on 1 February, so nothing is recomputed
    // and the total stays 0. The third starts on 1 January but ends that same day, before the
    // line, so its 0 is the computed figure. Only the fourth meets both conditions and gives
    // 10000.
    for (const Geval& g :
        {
            Geval { "01042024", "31032024", "De einddatum valt eerder dan de begindatum. Corrigeer dat nu.",
                false, 0 },
            Geval { "01022024", "31032024",
                "U kunt de resultaten van de berekeningen zien in het menu-onderdeel Periodieken.", true, 0 },
            Geval { "01012024", "01012024",
                "U kunt de resultaten van de berekeningen zien in het menu-onderdeel Periodieken.", true, 0 },
            Geval { "01012024", "31032024",
                "U kunt de resultaten van de berekeningen zien in het menu-onderdeel Periodieken.", true,
                10000 },
        }) {
        SCOPED_TRACE(std::string(g.begin) + " " + g.eind);
        // Cleared for each case, so that a total left by an earlier one cannot pass for a new
        // result.
        c().execute("UPDATE TABELR SET BEDRAG=0");
        bewaard("01-01-2023", "31-12-2023");
        d.Laad();
        banners.clear();
        typ(0, std::string(g.begin) + "\r");
        typEind(g.eind);
        // Storing is enabled for the reversed period too: the order of the two dates is checked
        // only in `Opslaan`.
        ASSERT_TRUE(d.OpslaanAan());
        EXPECT_EQ(d.Opslaan(), g.bewaard);
        EXPECT_EQ(laatsteBanner(), g.banner);
        EXPECT_EQ(kolom("VanDatum"), g.bewaard ? d.Vak(0) : "01-01-2023");
        EXPECT_EQ(kolom("TotDatum"), g.bewaard ? d.Vak(1) : "31-12-2023");
        EXPECT_EQ(totaal(4000), g.totaal4000);
        EXPECT_EQ(kolom("UpdateDel"), "0");
        EXPECT_EQ(kolom("Boekja_van"), boekjaarVan) << "the booking year stays";
        EXPECT_EQ(Staat().BoekjaarVan, "01-01-2024");
    }
}

// "&Opslaan" stays enabled once a date was accepted: a box changed since is checked again.
TEST_F(PeriodeDialoogTest, StoringRefusesABoxChangedAfterItsEnter)
{
    bewaard("01-01-2023", "31-12-2023");
    d.Laad();
    typ(0, "01022024\r");
    typEind("31032024");
    d.VakKrijgtFocus(1);
    // This leaves 31-03-20__ without an Enter, so only the check made while storing can notice it.
    typ(1, "\b\b");
    EXPECT_FALSE(d.Opslaan());
    EXPECT_EQ(d.Vak(1), "__-__-____");
    EXPECT_EQ(d.Focus(), PeriodeDialoog::Plek::Eind);
    EXPECT_EQ(kolom("VanDatum"), "01-01-2023") << "nothing stored";
}
