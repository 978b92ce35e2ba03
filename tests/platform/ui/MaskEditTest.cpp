// Masked entry: what typing, Backspace and Delete do to a mask, and what a program keeps.
#include "platform/ui/MaskEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Keys in the box as the cards' masked fields use them: the character at the caret is
// selected on focus and after every key, so typing replaces it; Backspace works on the
// character before the caret except at the start, where the selected one is emptied;
// the arrows, Home and End step over the fixed characters.
TEST(MaskEdit, EditingKeysKeepOneCharacterSelectedAtTheCaret)
{
    struct Geval {
        const char* masker;
        const char* tekst; // put into the box before the keys
        int caret; // where the caret stands when the box gets the focus
        std::vector<int> toetsen; // Qt keys; a character is typed as itself
        const char* uit; // the text afterwards
        int caretNa;
        const char* selectie; // the selected text afterwards
    };
    using K = Qt::Key;
    const Geval gevallen[] = {
        // Focus alone selects the character at the caret.
        { "##.###", "12.345", 0, {}, "12.345", 0, "1" },
        { "##.###", "12.345", 3, {}, "12.345", 3, "3" },
        // Typing replaces the selected character and selects the next open one.
        { "##.###", "12.345", 0, { '9', '8' }, "98.345", 3, "3" },
        { "##.###", "10.001", 3, { '7' }, "10.701", 4, "0" },
        // Backspace: the character before the caret, over the point; at the start the
        // selected first character itself.
        { "##.###", "12.345", 3, { K::Key_Backspace }, "1_.345", 1, "_" },
        { "##.###", "12.345", 0, { K::Key_Backspace }, "_2.345", 0, "_" },
        { "##.###", "12.345", 6, { K::Key_Backspace, K::Key_Backspace }, "12.3__", 4, "_" },
        // Delete empties the character at the caret and leaves the caret there.
        { "##.###", "12.345", 4, { K::Key_Delete }, "12.3_5", 4, "_" },
        // The arrows step over the fixed characters; Right past the last one ends.
        { "##.###", "12.345", 1, { K::Key_Right }, "12.345", 3, "3" },
        { "##.###", "12.345", 3, { K::Key_Left }, "12.345", 1, "2" },
        { "##.###", "12.345", 0, { K::Key_Left }, "12.345", 0, "1" },
        { "##.###", "12.345", 5, { K::Key_Right }, "12.345", 6, "" },
        { "AAAA.AAAA.####.####.##", "NL91ABNA0417164300", 0, { K::Key_End, K::Key_Home },
            "NL91.ABNA.0417.1643.00", 0, "N" },
        { "AAAA.AAAA.####.####.##", "", 0, { K::Key_Right, K::Key_Right, K::Key_Right, K::Key_Right, 'x' },
            "____.x___.____.____.__", 6, "_" },
        // A refused character leaves text, caret and selection alone.
        { "##.####.##.###.A##", "", 0, { 'N' }, "__.____.__.___.___", 0, "_" },
    };
    for (const Geval& g : gevallen) {
        std::string sporen = std::string(g.masker) + " / " + g.tekst + " @" + std::to_string(g.caret);
        SCOPED_TRACE(sporen);
        tkr::ui::MaskEdit vak;
        vak.zetMasker(g.masker);
        vak.zetWaarde(g.tekst);
        vak.setCursorPosition(g.caret);
        QFocusEvent focus(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(&vak, &focus);
        for (int t : g.toetsen) {
            if (t < 0x100)
                QTest::keyClick(&vak, static_cast<char>(t));
            else
                QTest::keyClick(&vak, static_cast<Qt::Key>(t));
        }
        EXPECT_EQ(vak.text().toStdString(), g.uit);
        EXPECT_EQ(vak.caret(), g.caretNa);
        EXPECT_EQ(vak.selectedText().toStdString(), g.selectie);
    }
}

} // namespace
