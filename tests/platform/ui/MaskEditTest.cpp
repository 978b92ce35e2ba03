// Masked entry: what typing, Backspace and Delete do to a mask, and what a program keeps.
#include "platform/ui/MaskEdit.h"

#include <QTest>

#include <gtest/gtest.h>

using tkr::ui::Masker;

namespace {

TEST(MaskEdit, TypingFillsTheOpenPositionsAndRefusesWhatDoesNotFit)
{
    struct Geval {
        const char* masker;
        const char* getypt;
        const char* tekst;
        const char* waarde;
    };
    const Geval gevallen[] = {
        { "##.####.##.###.A##", "123456789", "12.3456.78.9__.___", "12.3456.78.9  .   " },
        // A letter fits "A" but not "#": the twelfth position takes the B.
        { "##.####.##.###.A##", "12345678901B23", "12.3456.78.901.B23", "12.3456.78.901.B23" },
        { "##.####.##.###.###", "12345678901B23", "12.3456.78.901.23_", "12.3456.78.901.23 " },
        { "AAAA.AAAA.####.####.##", "NL91abna0417164300", "NL91.abna.0417.1643.00",
            "NL91.abna.0417.1643.00" },
        { "##,##", "x5", "5_,__", "5 ,  " },
        // Nothing typed keeps nothing.
        { "AAAAAAAA", "--", "________", "" },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::string(g.masker) + " / " + g.getypt);
        Masker m(g.masker);
        size_t caret = 0;
        for (const char* c = g.getypt; *c; ++c) {
            const int nieuw = m.Typ(caret, *c);
            if (nieuw >= 0)
                caret = static_cast<size_t>(nieuw);
        }
        EXPECT_EQ(m.Tekst(), g.tekst);
        EXPECT_EQ(m.Waarde(), g.waarde);
    }
}

TEST(MaskEdit, BackspaceAndDeleteOpenAPositionAgainAndATextIsPutBackInPlace)
{
    Masker m("AAAA.AAAA.####.####.##");
    m.ZetTekst("NL91.ABNA.0417.1643.00");
    EXPECT_EQ(m.Tekst(), "NL91.ABNA.0417.1643.00");
    EXPECT_EQ(m.Terug(5), 3); // over the dot: the 1 before it
    EXPECT_EQ(m.Tekst(), "NL9_.ABNA.0417.1643.00");
    EXPECT_EQ(m.Wis(0), 0);
    EXPECT_EQ(m.Tekst(), "_L9_.ABNA.0417.1643.00");
    // A text without the separators fills the open positions in order.
    m.ZetTekst("NL91ABNA0417164300");
    EXPECT_EQ(m.Tekst(), "NL91.ABNA.0417.1643.00");
    m.ZetTekst("");
    EXPECT_TRUE(m.Leeg());
    EXPECT_EQ(m.Waarde(), "");
}

TEST(MaskEdit, TheBoxTypesThroughItsMask)
{
    tkr::ui::MaskEdit vak;
    vak.zetMasker("##,##");
    vak.zetWaarde(" 5,00");
    EXPECT_EQ(vak.text(), "_5,00");
    vak.setCursorPosition(0);
    QTest::keyClicks(&vak, "12");
    EXPECT_EQ(vak.text(), "12,00");
    // Backspace right after the separator empties the digit before it.
    QTest::keyClick(&vak, Qt::Key_Backspace);
    EXPECT_EQ(vak.text(), "1_,00");
    EXPECT_EQ(vak.waarde(), "1 ,00");
}

} // namespace
