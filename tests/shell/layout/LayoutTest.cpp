/*
 * Checks how screens behave inside the main window: which button an accelerator key focuses, where
 * a screen is placed and with what font, and what the mouse wheel moves. The tests build Qt
 * widgets, call the module1ext or MousewheelExt function and read back focus, position, font or
 * scroll value. Placement works from the shared environment that PlaatsTest fills in and clears
 * again. The wheel has one hook for the whole program, so coupling a second screen takes it from
 * the first.
 */
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/settings/Registry.h"
#include "shell/layout/Muiswiel.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/layout/Werkvlak.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

// A button row "Command1" on a screen inside a main window.
struct KnopGeval {
    const char* naam;
    std::vector<const char*> knoppen; // caption; a leading '-' makes the button disabled
    int16_t toets;
    // The key code is passed by reference; 0 means a button has taken the key.
    int16_t codeNa;
    int focus; // index of the button that gets the focus, -1 none
};

class KnopTest : public ::testing::TestWithParam<KnopGeval> { };

TEST_P(KnopTest, AcceleratorGivesTheMatchingButtonTheFocus)
{
    const KnopGeval& g = GetParam();
    QMdiArea vlak;
    auto* scherm = new QWidget;
    std::vector<QPushButton*> knoppen;
    auto* vak = new QLineEdit(scherm);
    for (size_t i = 0; i < g.knoppen.size(); ++i) {
        std::string tekst = g.knoppen[i];
        auto* k = new QPushButton(scherm);
        // The index in brackets is the button's place in the row, which decides when two captions
        // share a letter.
        k->setObjectName(QString("Command1(%1)").arg(i));
        if (tekst[0] == '-') {
            k->setEnabled(false);
            tekst.erase(0, 1);
        }
        k->setText(QString::fromStdString(tekst));
        knoppen.push_back(k);
    }
    vlak.addSubWindow(scherm);
    vlak.show();
    vak->setFocus();
    int16_t code = g.toets;
    module1ext::KiesKnopMetSneltoets(code, vak);
    EXPECT_EQ(code, g.codeNa);
    // Compares all buttons, so a second one taking the focus, or one taking it where -1 is
    // expected, fails too.
    for (size_t i = 0; i < knoppen.size(); ++i)
        EXPECT_EQ(scherm->focusWidget() == knoppen[i], static_cast<int>(i) == g.focus) << i;
}

INSTANTIATE_TEST_SUITE_P(Gevallen, KnopTest,
    ::testing::Values(KnopGeval { "letna_ampersand", { "&Invoeren", "Af&drukken" }, 'D', 0, 1 },
        KnopGeval { "zonder_ampersand", { "&Invoeren", "Zoeken" }, 'Z', 0, 1 },
        KnopGeval { "insert_is_i", { "&Wijzigen", "&Invoeren" }, 45, 0, 1 },
        KnopGeval { "delete_is_v", { "&Verwijderen", "&Invoeren" }, 46, 0, 0 },
        KnopGeval { "geen_knop_houdt_vervanging", { "&Afsluiten" }, 46, 86, -1 },
        KnopGeval { "laagste_index_wint", { "&Afsluiten", "&Afdrukken" }, 'A', 0, 0 },
        KnopGeval { "uitgeschakeld_overgeslagen", { "-&Afsluiten", "&Afdrukken" }, 'A', 0, 1 },
        KnopGeval { "f7_leest_als_v", { "&Invoeren", "&Verwijderen" }, 118, 0, 1 },
        KnopGeval { "keypad1_leest_als_a", { "&Invoeren", "&Afsluiten" }, 97, 0, 1 }),
    [](const auto& info) { return std::string(info.param.naam); });

// Placement and fonts of a child screen by the main window's state.
class PlaatsTest : public ::testing::Test {
protected:
    tkrtest::TempDir config;
    QMainWindow venster;
    QMdiArea* vlak = new QMdiArea;
    HeadlessMainWindow poort;
    QWidget* thuis = new QWidget;

    void SetUp() override
    {
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("TKR_HOME", config.path().c_str(), 1);
        poort.product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&poort);
        // The window takes ownership of the MDI area, and the area that of the home screen added
        // below, so neither is deleted by hand.
        venster.setCentralWidget(vlak);
        venster.resize(1200, 900);
        thuis->setObjectName("frmBoekhouding");
        auto* datum = new QLineEdit(thuis);
        QFont f = datum->font();
        // An uncommon size, so that finding it on another screen shows it was taken from this box.
        f.setPointSizeF(12.1);
        datum->setFont(f);
        module1ext::ZetDatumvakVanThuis(datum);
        vlak->addSubWindow(thuis)->move(40, 30);
        shell::HuidigeOmgeving().venster = &venster;
        shell::HuidigeOmgeving().werkvlak = vlak;
    }
    void TearDown() override
    {
        // Cleared while the window still exists, so the shared environment does not keep pointers
        // to destroyed widgets.
        shell::HuidigeOmgeving() = {};
        InstalleerHoofdvenster(nullptr);
    }

    QMdiSubWindow* scherm(const char* naam)
    {
        auto* s = new QWidget;
        s->setObjectName(naam);
        new QPushButton("&Afsluiten", s);
        auto* sub = vlak->addSubWindow(s);
        // A known size and place: the size enters the centring sum, and a screen still at (5, 5)
        // has not been moved.
        sub->resize(300, 200);
        sub->move(5, 5);
        return sub;
    }
};

TEST_F(PlaatsTest, ScreensArePlacedByTheMainWindowsState)
{
    Registry::Instance().RegSave("SchermGrootte", "0");
    venster.showMaximized();
    // Lets the event loop handle the change of window state before the viewport is measured.
    QTest::qWait(20);
    auto* midden = scherm("frmDebiteurenNew");
    auto* splash = scherm("frmSplashTKR");
    auto* grootboek = scherm("frmGrootboekenNew");
    module1ext::PasSchermGrootteAan(midden->widget());
    module1ext::PasSchermGrootteAan(splash->widget(), module1ext::SchermPlaats::Splash);
    // The account list picked from the booking screen.
    module1ext::PasSchermGrootteAan(grootboek->widget(), module1ext::SchermPlaats::Blijft);
    module1ext::PasSchermGrootteAan(thuis, module1ext::SchermPlaats::Hoofdscherm);
    const QSize ruimte = vlak->viewport()->size();
    // Centred in the viewport: if that were 1200 by 900, a screen of 300 by 200 would come at
    // (450, 350).
    EXPECT_EQ(midden->pos(), QPoint((ruimte.width() - 300) / 2, (ruimte.height() - 200) / 2));
    // Integer division, so 33 pixels both ways.
    EXPECT_EQ(splash->pos(), QPoint(500 / 15, 500 / 15));
    EXPECT_EQ(grootboek->pos(), QPoint(5, 5));
    EXPECT_EQ(thuis->parentWidget()->pos(), QPoint(0, 0));
    // Every control of a child screen takes the home screen's date picker size.
    EXPECT_DOUBLE_EQ(midden->widget()->findChild<QPushButton*>()->font().pointSizeF(), 12.1);
    EXPECT_EQ(Staat().SchermFactor, 1.0f);
    Registry::Instance().RegGet("SchermGrootte");
    // The "0" saved at the start has been replaced while the window was maximized.
    EXPECT_EQ(Registry::Instance().setting(), "9");

    venster.showNormal();
    QTest::qWait(20);
    auto* normaal = scherm("frmCrediteurenNew");
    module1ext::PasSchermGrootteAan(normaal->widget());
    // In a window that is not maximized the screen takes the home screen's place instead of the
    // centre. The current position is compared, because the home screen was moved from (40, 30)
    // above.
    EXPECT_EQ(normaal->pos(), thuis->parentWidget()->pos());
}

// The grid editor as the wheel drives it.
class ProefEditor : public MousewheelExt::RasterEditor {
public:
    int kolom = 3;
    std::vector<int> toetsen;
    int muis = 0;
    lijsten::Bewerking modus = lijsten::Bewerking::Geen;
    int Col() const override { return kolom; }
    void SetCol(int k) override { kolom = k; }
    void SetBlnKeyCode(int16_t) override { }
    // Sets the column to 0 on purpose, so a test can see whether the wheel code puts the old
    // column back.
    void Tb_KeyDown(int toets, int) override
    {
        toetsen.push_back(toets);
        kolom = 0;
    }
    void Muis() override { ++muis; }
    // Returns a reference, through which the wheel code can end the edit.
    lijsten::Bewerking& Modus() override { return modus; }
};

// Sends a vertical turn straight to the widget and returns once it is handled. A delta of 120 is
// one notch, positive away from the user.
void draai(QWidget* doel, int delta, Qt::KeyboardModifiers toetsen = Qt::NoModifier)
{
    QWheelEvent e(QPointF(5, 5), doel->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
        toetsen, Qt::NoScrollPhase, false);
    QApplication::sendEvent(doel, &e);
}

TEST(Muiswiel, MovesTheGridCursorOfTheHookedScreenOnly)
{
    QWidget eerste, tweede;
    eerste.setObjectName("frmDebiteurenNew");
    tweede.setObjectName("frmCrediteurenNew");
    auto* raster = new QLineEdit(&eerste);
    ProefEditor a, b;
    MousewheelExt::ZetRasterEditor(&eerste, &a);
    MousewheelExt::ZetRasterEditor(&tweede, &b);
    MousewheelExt::KoppelMuiswiel(&eerste, MousewheelExt::Wiel::Raster);
    // One notch down arrives as key 40, the down arrow, and one up as 38, also with Control held.
    // The column is 3 again although the editor set it to 0.
    draai(raster, -120);
    draai(raster, 120, Qt::ControlModifier);
    EXPECT_EQ(a.toetsen, (std::vector<int> { 40, 38 }));
    EXPECT_EQ(a.kolom, 3);
    EXPECT_EQ(a.muis, 2);

    // During an edit the wheel does nothing, unless the screen was coupled with eindigtBewerking;
    // then the edit is ended and the cursor moves.
    a.modus = lijsten::Bewerking::Invoeren;
    draai(raster, -120);
    EXPECT_EQ(a.toetsen.size(), 2u);
    MousewheelExt::KoppelMuiswiel(&eerste, MousewheelExt::Wiel::Raster, /*eindigtBewerking=*/true);
    a.modus = lijsten::Bewerking::Wijzigen;
    draai(raster, -120);
    EXPECT_EQ(a.toetsen.size(), 3u);
    EXPECT_EQ(a.modus, lijsten::Bewerking::Geen);

    // Coupling the second screen releases the first, so a turn over the first grid no longer adds
    // a key.
    MousewheelExt::KoppelMuiswiel(&tweede, MousewheelExt::Wiel::Raster);
    draai(raster, -120);
    EXPECT_EQ(a.toetsen.size(), 3u);
    draai(&tweede, -120);
    EXPECT_EQ(b.toetsen, std::vector<int> { 40 });
    // The hook would otherwise outlast the two screens, which live on the stack.
    MousewheelExt::OntkoppelMuiswiel();
}

TEST(Muiswiel, ScrollsThePreviewWithinItsBounds)
{
    auto* preview = new QWidget;
    preview->setObjectName("frmPreview");
    auto* balk = new QScrollBar(preview);
    balk->setRange(0, 1000);
    MousewheelExt::KoppelMuiswiel(preview, MousewheelExt::Wiel::Voorbeeld, balk);
    // The bar starts at 0, so turning up has nowhere to go. One notch down moves it by 480; two
    // more at that step would reach 1440, and the range stops it at 1000.
    draai(preview, 120);
    EXPECT_EQ(balk->value(), 0);
    draai(preview, -120);
    EXPECT_EQ(balk->value(), 480);
    draai(preview, -240);
    EXPECT_EQ(balk->value(), 1000);
    // The hook goes with the screen.
    delete preview;
    EXPECT_EQ(MousewheelExt::GekoppeldScherm(), nullptr);
    // With no screen coupled, the call has to return without touching the deleted scroll bar.
    MousewheelExt::VerwerkMuiswiel(-120);
}

} // namespace
