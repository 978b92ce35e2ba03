// Page layout and page pictures of a report: font, line breaks, page breaks, margins.
#include "output/preview/Paginering.h"
#include "tests/output/preview/PreviewFixture.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace tkr::Preview;
using tkrtest::Inkt;
using tkrtest::MeetInkt;

namespace {

const PaginaMaat kA4;

int RegelsPerPagina(double punten)
{
    return static_cast<int>((kA4.hoogte - 2000) / MeetLettertype(punten).regelhoogte);
}

} // namespace

TEST(Paginering, ReportFontIsLiberationMonoWithTheMetricsOfCourierNew)
{
    QFontInfo info(RapportLettertype(9));
    EXPECT_EQ(info.family(), "Liberation Mono");
    EXPECT_TRUE(info.bold());
    // Courier New: 0.6 em a character, 1.133 em a line; at 9 points 108 and 204 twips.
    LetterMaat maat = MeetLettertype(9);
    EXPECT_NEAR(maat.tekenbreedte, 108, 0.5);
    EXPECT_NEAR(maat.regelhoogte, 204, 2);
    // A4 less the top and bottom margins of 1000 twips holds 72 lines at 9 points,
    // and the line width, the page less 1000 twips on the left and 500 on the right,
    // holds 96 characters.
    EXPECT_EQ(RegelsPerPagina(9), 72);
    EXPECT_EQ(static_cast<int>(RegelBreedte(kA4) / maat.tekenbreedte), 96);
}

TEST(Paginering, PagesFollowTheLinesThatFit)
{
    const int n = RegelsPerPagina(9);
    const int n105 = RegelsPerPagina(10.5);
    struct Geval {
        std::string tekst;
        double punten;
        std::size_t paginas;
    } gevallen[] = {
        { "", 9, 1 }, // an empty report is one blank page
        { tkrtest::Rapport(n), 9, 1 }, // exactly full: no empty page after it
        { tkrtest::Rapport(n + 1), 9, 2 },
        { tkrtest::Rapport(2 * n), 9, 2 },
        { tkrtest::Rapport(2 * n + 1), 9, 3 },
        { tkrtest::Rapport(n105 + 1), 10.5, 2 }, // a larger font, fewer lines a page
        { tkrtest::Rapport(n105 + 1), 9, 1 },
        // Lines of 150 characters take two lines each.
        { tkrtest::Rapport(n / 2 + 1, std::string(140, 'x') + " regel "), 9, 2 },
    };
    for (const auto& g : gevallen) {
        RapportInhoud inhoud { g.tekst, g.punten, {} };
        EXPECT_EQ(DeelInPaginas(inhoud, kA4, {}).size(), g.paginas)
            << g.tekst.size() << " bytes at " << g.punten;
    }
}

TEST(Paginering, LongLinesBreakAtTheLastBlankThatFits)
{
    struct Geval {
        QString regel;
        int breedte;
        std::vector<QString> regels;
    } gevallen[] = {
        { "abc def", 10, { "abc def" } },
        { "abcd efgh ijkl", 10, { "abcd efgh ", "ijkl" } },
        { "abcdefghij   ", 10, { "abcdefghij   " } }, // blanks hang over the edge
        { "abcdefghijkl", 5, { "abcde", "fghij", "kl" } }, // one word longer than a line
        { "ab cdefghijkl", 5, { "ab ", "cdefg", "hijkl" } },
        { "", 5, { "" } },
    };
    for (const auto& g : gevallen)
        EXPECT_EQ(BreekRegel(g.regel, g.breedte), g.regels) << g.regel.toStdString();
}

// The balance sheet (138 characters a line), the profit and loss account (134) and the
// items rows (133) are wider than the 96 characters of a portrait line at 9 points: the
// font is made smaller until they stand whole, down to the smallest size of the buttons.
TEST(Paginering, WideReportLinesStandWholeAtASmallerFont)
{
    struct Geval {
        int breedte;
        double punten;
        double tot; // the size drawn is at most this
        double vanaf; // and at least this
    } gevallen[] = {
        { 96, 9, 9, 9 }, // fits: its own size
        { 80, 10.5, 10.5, 10.5 }, { 138, 9, 6.3, 6.2 }, { 134, 9, 6.5, 6.4 }, { 133, 10.5, 6.55, 6.45 },
        { 300, 9, kKleinsteGrootte, kKleinsteGrootte }, // no smaller than the buttons go
    };
    for (const auto& g : gevallen) {
        // Trailing blanks do not count; a short line beside it does not matter.
        RapportInhoud inhoud { "kort\r\n" + std::string(g.breedte - 1, 'x') + "y   \r\n", g.punten, {} };
        const double grootte = PassendeGrootte(inhoud, kA4);
        EXPECT_LE(grootte, g.tot) << g.breedte;
        EXPECT_GE(grootte, g.vanaf) << g.breedte;
        if (g.breedte <= 165) {
            EXPECT_LE(g.breedte * MeetLettertype(grootte).tekenbreedte, RegelBreedte(kA4)) << g.breedte;
        }
    }

    // Drawn: the line of 138 characters on one line, its last character near the right
    // edge of the line width, which keeps 500 twips (50 dots) from the paper's edge, and
    // nothing on the line under it.
    RapportInhoud balans { "X" + std::string(136, '-') + "X\r\n", 9, {} };
    auto paginas = MaakPaginaBeelden(balans, kA4);
    ASSERT_EQ(paginas.size(), 1u);
    Inkt inkt = MeetInkt(paginas[0]);
    EXPECT_GT(inkt.vak.right(), 1120);
    EXPECT_LE(inkt.vak.right(), 1190 - 50);
    EXPECT_LT(inkt.vak.bottom(), 100 + 20);
}

TEST(Paginering, PagePictureHasThePrinterPageSizeAndTheTextInsideTheMargins)
{
    // Line 1: a mark in the first and the last of 96 columns; line 3: a mark.
    RapportInhoud inhoud { "X" + std::string(94, ' ') + "X\r\n\r\nX\r\n", 9, {} };
    auto paginas = MaakPaginaBeelden(inhoud, kA4);
    ASSERT_EQ(paginas.size(), 1u);
    const QImage& p = paginas[0];
    EXPECT_EQ(p.size(), QSize(1190, 1683)); // A4 at 10 twips a dot
    Inkt inkt = MeetInkt(p);
    // The text starts at the left and top margins of 1000 twips (100 dots).
    EXPECT_NEAR(inkt.vak.left(), 100, 3);
    EXPECT_NEAR(inkt.vak.top(), 100, 6);
    // Column 96 ends near 1000 + 96 x 108 twips; the third line starts two lines lower.
    EXPECT_NEAR(inkt.vak.right(), 1137, 4);
    Inkt regel3 = MeetInkt(p, QRect(0, 100 + 2 * 20, 400, 20));
    EXPECT_GT(regel3.punten, 10);
    EXPECT_EQ(MeetInkt(p, QRect(0, 0, 1190, 95)).punten, 0);
    EXPECT_EQ(MeetInkt(p, QRect(0, 0, 95, 1683)).punten, 0);
}

TEST(Paginering, LogoHeadsTheFirstPageAboveTheText)
{
    QImage logo(192, 96, QImage::Format_RGB32); // 2 x 1 inch at 96 dots to the inch
    logo.fill(Qt::black);
    logo.setDotsPerMeterX(3780);
    logo.setDotsPerMeterY(3780);
    RapportInhoud inhoud { tkrtest::Rapport(RegelsPerPagina(9)), 9, logo };
    auto paginas = MaakPaginaBeelden(inhoud, kA4);
    // The logo takes the room of about seven lines, which go to a second page.
    ASSERT_EQ(paginas.size(), 2u);
    Inkt blok = MeetInkt(paginas[0], QRect(0, 0, 1190, 244));
    EXPECT_NEAR(blok.vak.left(), 100, 1);
    EXPECT_NEAR(blok.vak.top(), 100, 1);
    EXPECT_NEAR(blok.vak.width(), 288, 2); // 2880 twips
    EXPECT_GT(MeetInkt(paginas[0], QRect(0, 250, 400, 20)).punten, 10); // the first line under it
    EXPECT_EQ(MeetInkt(paginas[1], QRect(0, 0, 1190, 100)).punten, 0); // no logo on page 2
}
