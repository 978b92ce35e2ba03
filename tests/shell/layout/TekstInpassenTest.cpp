#include "platform/ui/Ontwerp.h"
#include "shell/layout/TekstInpassen.h"

#include <QDateEdit>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

using namespace tkr;

namespace {

// The screen's font: wider than the one the boxes were laid out for.
QFont schermLetter()
{
    QFont f("DejaVu Sans");
    f.setPointSizeF(10);
    return f;
}

// Whether the control shows its whole text in its box.
bool heel(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w)) {
        QRect vak = label->contentsRect();
        // A framed label draws half an "x" in from the side it is aligned to.
        if (label->frameWidth() > 0 && label->indent() < 0)
            vak.setLeft(vak.left() + label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
        const QRect nodig = label->fontMetrics().boundingRect(
            vak, (label->wordWrap() ? Qt::TextWordWrap : 0) | int(label->alignment()), label->text());
        return vak.contains(nodig);
    }
    if (auto* knop = qobject_cast<QPushButton*>(w))
        return knop->fontMetrics().size(Qt::TextShowMnemonic, knop->text()).width() <= knop->width() - 6;
    if (auto* datum = qobject_cast<QDateEdit*>(w)) {
        // The date in the text box beside the buttons, two pixels free on each side.
        const auto* vak = datum->findChild<QLineEdit*>();
        return datum->fontMetrics().horizontalAdvance(datum->text()) <= vak->contentsRect().width() - 4;
    }
    if (auto* vak = qobject_cast<QLineEdit*>(w)) {
        // Drawn with the cursor at the end, the first letter still stands at the left edge.
        vak->setCursorPosition(static_cast<int>(vak->text().size()));
        vak->grab();
        const int midden = vak->height() / 2;
        return vak->cursorPositionAt(QPoint(3, midden)) == 0
            && vak->cursorPositionAt(QPoint(vak->width() - 2, midden)) == vak->text().size();
    }
    return false;
}

enum class Uitkomst { Gelijk, Kleiner, Kleinst };

struct Geval {
    const char* naam;
    std::function<QWidget*(QWidget*)> maak;
    int breedte, hoogte; // twips
    Uitkomst uitkomst;
};

QWidget* label(QWidget* ouder, const char* tekst, bool afbreken = false)
{
    auto* l = new QLabel(tekst, ouder);
    l->setWordWrap(afbreken);
    return l;
}

QWidget* tekstvak(QWidget* ouder, const char* tekst, bool alleenLezen)
{
    auto* v = new QLineEdit(tekst, ouder);
    v->setReadOnly(alleenLezen);
    v->setFrame(false);
    return v;
}

const char* kLangeUitleg
    = "De conversie vindt plaats in de onderstaande map en submappen als u op converteren klikt.";

const Geval kGevallen[] = {
    { "label that fits", [](QWidget* o) { return label(o, "Naam"); }, 900, 255, Uitkomst::Gelijk },
    { "label too wide", [](QWidget* o) { return label(o, "SubAdmin."); }, 900, 255, Uitkomst::Kleiner },
    { "label too wide even at the smallest size", [](QWidget* o) { return label(o, "Administratiegegevens"); },
        300, 255, Uitkomst::Kleinst },
    { "framed label whose line is higher than its box",
        [](QWidget* o) {
            auto* l = static_cast<QLabel*>(label(o, "Zoekstring:"));
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return l;
        },
        1575, 240, Uitkomst::Kleiner },
    { "label that wraps its words on its one line",
        [](QWidget* o) {
            auto* l = static_cast<QLabel*>(label(o, "Reden van Bezoek", true));
            l->setFrameShape(QFrame::Box);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return l;
        },
        1575, 255, Uitkomst::Kleiner },
    { "label whose font its style sheet sets",
        [](QWidget* o) {
            QWidget* l = label(o, "Velmora Service en Techniek Bezoek Rapport", true);
            l->setStyleSheet("font: bold 10pt 'DejaVu Sans';");
            return l;
        },
        4500, 300, Uitkomst::Kleiner },
    { "date box",
        [](QWidget* o) {
            auto* d = new QDateEdit(o);
            d->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
            d->setDisplayFormat("dddd dd-MM-yyyy");
            d->setDate(QDate(2026, 12, 17));
            d->setReadOnly(true);
            return d;
        },
        2415, 345, Uitkomst::Kleiner },
    { "multi-line label that fits", [](QWidget* o) { return label(o, "Kies de map.", true); }, 2000, 600,
        Uitkomst::Gelijk },
    { "multi-line label too long for its lines", [](QWidget* o) { return label(o, kLangeUitleg, true); }, 2000,
        600, Uitkomst::Kleiner },
    { "label with line breaks too high for its box",
        [](QWidget* o) { return label(o, "Debiteur\nCrediteur\nSubAdmin."); }, 2000, 500, Uitkomst::Kleiner },
    { "button that fits", [](QWidget* o) { return new QPushButton("&Afsluiten", o); }, 1215, 255,
        Uitkomst::Gelijk },
    { "button too wide", [](QWidget* o) { return new QPushButton("&Converteren", o); }, 1000, 255,
        Uitkomst::Kleiner },
    { "tab head too wide", [](QWidget* o) { return tekstvak(o, "SubAdmin.", true); }, 900, 285, Uitkomst::Kleiner },
    { "text box one types in", [](QWidget* o) { return tekstvak(o, "Banketbakkerij De Zwaluw", false); }, 900,
        285, Uitkomst::Gelijk },
};

class TekstInpassenTest : public ::testing::TestWithParam<Geval> { };

TEST_P(TekstInpassenTest, ACaptionTooLongForItsBoxGetsASmallerFont)
{
    const Geval& g = GetParam();
    QWidget scherm;
    scherm.setFont(schermLetter());
    scherm.resize(600, 300);
    QWidget* w = g.maak(&scherm);
    const QRect vak = ui::Twips(15, 15, g.breedte, g.hoogte);
    w->setGeometry(vak);
    scherm.show();
    module1ext::PasTekstenIn(&scherm);

    EXPECT_EQ(w->geometry(), vak) << "the box keeps its designed size";
    const double punten = w->font().pointSizeF();
    switch (g.uitkomst) {
    case Uitkomst::Gelijk:
        EXPECT_EQ(w->font().toString(), schermLetter().toString());
        break;
    case Uitkomst::Kleiner:
        EXPECT_LT(punten, 10);
        EXPECT_GE(punten, module1ext::kKleinsteLetter);
        EXPECT_TRUE(heel(w));
        // Not smaller than it has to be: a quarter point larger, a label no longer fits.
        if (auto* l = qobject_cast<QLabel*>(w)) {
            QFont groter = l->font();
            groter.setPointSizeF(punten + 0.25);
            QLabel proef(l->text());
            proef.setWordWrap(l->wordWrap());
            proef.setFrameShape(l->frameShape());
            proef.setAlignment(l->alignment());
            proef.setGeometry(l->geometry());
            proef.setFont(groter);
            EXPECT_FALSE(heel(&proef));
        }
        break;
    case Uitkomst::Kleinst:
        EXPECT_DOUBLE_EQ(punten, module1ext::kKleinsteLetter);
        break;
    }
    EXPECT_EQ(w->font().family(), schermLetter().family());
}

INSTANTIATE_TEST_SUITE_P(Besturingen, TekstInpassenTest, ::testing::ValuesIn(kGevallen),
    [](const ::testing::TestParamInfo<Geval>& info) {
        std::string naam = info.param.naam;
        for (char& c : naam)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return naam;
    });

// A text set once the screen is up fits when it is drawn; a shorter one gets the
// screen's font back, and a font the screen gives later is the one to start from.
TEST(TekstInpassen, ATextSetLaterFitsWhenDrawn)
{
    QWidget scherm;
    scherm.setFont(schermLetter());
    scherm.resize(300, 100);
    auto* l = new QLabel("Naam", &scherm);
    l->setGeometry(ui::Twips(0, 0, 900, 255));
    scherm.show();
    module1ext::PasTekstenIn(&scherm);
    ASSERT_EQ(l->font(), schermLetter());

    l->setText("SubAdmin.");
    scherm.grab();
    EXPECT_LT(l->font().pointSizeF(), 10);
    EXPECT_TRUE(heel(l));

    l->setText("Naam");
    scherm.grab();
    EXPECT_EQ(l->font(), schermLetter());

    QFont klein = schermLetter();
    klein.setPointSizeF(7);
    l->setFont(klein);
    l->setText("SubAdmin.");
    scherm.grab();
    EXPECT_EQ(l->font(), klein) << "fits at the font the screen gave it";
}

// The home screen's date box, whose font every other screen takes, gets the same font on
// every day of the week: a box that holds "vrijdag" at the screen's font but not
// "donderdag" is fitted to "donderdag" on a Friday too.
TEST(TekstInpassen, ADateBoxGetsOneFontWhateverTheDay)
{
    const QDate donderdag(2026, 12, 17);
    double vrijdagMaat = 0;
    int breedte = 0;
    for (const QDate& dag : { donderdag.addDays(1), donderdag }) {
        QWidget scherm;
        scherm.setFont(schermLetter());
        scherm.resize(400, 100);
        auto* datum = new QDateEdit(&scherm);
        datum->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        datum->setDisplayFormat("dddd dd-MM-yyyy");
        datum->setDate(dag);
        scherm.show();
        if (breedte == 0) {
            // Room for Friday's date at the screen's font, not for Thursday's.
            const auto* vak = datum->findChild<QLineEdit*>();
            breedte = datum->width() - vak->contentsRect().width()
                + QFontMetrics(schermLetter()).horizontalAdvance(datum->text()) + 8;
            ASSERT_LT(breedte - datum->width() + vak->contentsRect().width() - 8,
                QFontMetrics(schermLetter()).horizontalAdvance("donderdag 17-12-2026"));
        }
        datum->setFixedWidth(breedte);
        module1ext::PasTekstenIn(&scherm);
        EXPECT_TRUE(heel(datum)) << datum->text().toStdString();
        if (dag != donderdag)
            vrijdagMaat = datum->font().pointSizeF();
        else
            EXPECT_EQ(datum->font().pointSizeF(), vrijdagMaat);
    }
    EXPECT_LT(vrijdagMaat, 10) << "fitted to the widest day, not to Friday";
}

} // namespace
