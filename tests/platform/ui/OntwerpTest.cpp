// Screens built from their design: a one-line label whose text is wider than its place
// at our font reads whole, a wide label and one given two lines keep their font.
#include "platform/ui/MsgBox.h"
#include "platform/ui/Ontwerp.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <gtest/gtest.h>
#include <vector>

using namespace tkr::ui;

TEST(Ontwerp, AOneLineLabelTooNarrowForItsTextTakesASmallerFontAndReadsWhole)
{
    const char* tekst = "Reden van Bezoek";
    QFont acht;
    acht.setPointSizeF(8);
    // A place a fifth narrower than the text needs at the design's font.
    const double pixelsPerTwip = TwipsNaarPixels(15000) / 15000.0;
    const int nodig = QFontMetrics(acht).horizontalAdvance(QString::fromUtf8(tekst));
    const int smal = static_cast<int>(nodig * 0.8 / pixelsPerTwip);
    const std::vector<Besturing> besturingen = {
        { Soort::Label, "Smal", 0, 120, 120, smal, 255, tekst },
        { Soort::Label, "Breed", 0, 120, 480, 6000, 255, tekst },
        { Soort::Label, "Hoog", 0, 120, 840, smal, 900, tekst },
    };
    const SchermOntwerp ontwerp { "frmProef", "Proef", 7000, 2000, besturingen, true };
    QWidget scherm;
    const Besturingen b = BouwScherm(&scherm, ontwerp, {});
    auto* s = static_cast<QLabel*>(b("Smal", 0));
    auto* w = static_cast<QLabel*>(b("Breed", 0));
    auto* h = static_cast<QLabel*>(b("Hoog", 0));
    ASSERT_TRUE(s && w && h);
    EXPECT_LE(QFontMetrics(s->font()).horizontalAdvance(s->text()), s->width());
    EXPECT_LT(s->font().pointSizeF(), 8);
    EXPECT_EQ(w->font().pointSizeF(), 8);
    EXPECT_EQ(h->font().pointSizeF(), 8);
}
