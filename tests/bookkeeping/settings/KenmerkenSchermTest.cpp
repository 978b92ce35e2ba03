// The settings editor of the administration, typed by keys.
#include "bookkeeping/settings/screens/frmAdministratieKenmerken.h"
#include "common/state/SharedState.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/db/Database.h"
#include "platform/ui/Toepassing.h"
#include "tests/support/SchermTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tkr;
using boekhouding::frmAdministratieKenmerken;

namespace {

// The firm's VAT number keeps its letters wherever they stand: with and without the
// country code, and the B of a Dutch number.
TEST(KenmerkenScherm, TheFirmsVatNumberIsStoredAsTyped)
{
    tkrtest::Programma p;
    p.Wacht(50);
    for (const char* nummer : { "001122334B01", "NL001122334B01" }) {
        SCOPED_TRACE(nummer);
        ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
        auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
        ASSERT_NE(e, nullptr);
        // A booking year within its period, so that the editor stores.
        e->Text1[0]->setText("2026");
        e->Text1[1]->setText("01-01-2026");
        e->Text1[2]->setText("31-12-2026");
        e->Text1[15]->setFocus();
        p.Wacht();
        p.Typ(nummer);
        p.Toets(Qt::Key_Return);
        e->Command1[1]->setFocus();
        p.Toets(Qt::Key_Return);
        EXPECT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
        EXPECT_EQ(db::DatabaseConnectie().scalar("SELECT BTW_NUMMER FROM TABELA").toText(), nummer);
        p.Toets(Qt::Key_Escape);
        p.Wacht();
    }
}

// A booking period typed wrong keeps the editor open when it closes; the screen reset of
// another menu entry stops at it, the entry goes no further, the program goes on with the
// period as stored and the editor keeps what was typed.
TEST(KenmerkenScherm, APeriodTypedWrongStaysInTheEditorWhenAnotherEntryIsChosen)
{
    tkrtest::Programma p;
    p.Wacht(50);
    const std::string opgeslagen = Staat().AdministratieKenmerken.BoekjaarVan;
    ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Down);
    ASSERT_EQ(p.Focus(), e->Text1[1]);
    p.Typ("81");
    const QString getypt = e->Text1[1]->text();
    ASSERT_EQ(getypt.left(2), "81");

    ASSERT_TRUE(p.KiesMenu("mnuDagBoeken"));
    EXPECT_EQ(Staat().AdministratieKenmerken.BoekjaarVan, opgeslagen);
    EXPECT_NE(p.Banner(), ui::FoutTekst());
    EXPECT_EQ(p.Scherm("frmDagBoekenNew"), nullptr) << "the entry goes no further";
    ASSERT_EQ(p.Scherm("frmAdministratieKenmerken"), e) << "the editor keeps its typing";
    EXPECT_EQ(e->Text1[1]->text(), getypt);
}

// A booking period that is no period (a begin or end that is no date of the calendar, or an
// end before the begin) is refused with its banner by every way to store it, the editor
// stays and the settings row keeps the period as stored; a real period is stored.
TEST(KenmerkenScherm, OnlyARealBookingPeriodIsStored)
{
    enum Weg { AltW, CtrlWEnter, CtrlWSpatie, Klik };
    struct Geval {
        const char* naam;
        const char* van; // typed over the field from its start; "" empties the field
        const char* tot;
        const char* banner; // nullptr: stored
        std::vector<Weg> wegen;
    };
    // Any key in an empty period field fills in the year's default date, so an emptied
    // field reaches the store only by the button's letter or a click.
    const std::vector<Geval> gevallen = {
        { "81 as day", "81", "31122024", "De ingevulde beginperiode heeft het verkeerde format",
            { AltW, CtrlWEnter, CtrlWSpatie, Klik } },
        { "31 February", "31022024", "31122024", "De ingevulde beginperiode heeft het verkeerde format",
            { AltW, CtrlWEnter, Klik } },
        { "end no date", "01012024", "31132024", "De ingevulde eindperiode heeft het verkeerde format",
            { AltW, CtrlWEnter, Klik } },
        { "end before begin", "01072024", "30062024", "De ingevulde eindperiode ligt voor de beginperiode",
            { AltW, CtrlWEnter, CtrlWSpatie, Klik } },
        { "empty begin", "", "31122024", "De ingevulde beginperiode heeft het verkeerde format", { AltW, Klik } },
        { "a real period", "01022024", "31122024", nullptr, { AltW, CtrlWEnter, Klik } },
    };
    tkrtest::Programma p;
    p.Wacht(50);
    auto& c = db::DatabaseConnectie();
    c.execute("UPDATE TABELA SET Boekjaar='2023', Boekja_van='01-01-2023', Boekja_tot='31-12-2023'");
    for (const auto& g : gevallen) {
        for (const Weg weg : g.wegen) {
            SCOPED_TRACE(std::string(g.naam) + ", way " + std::to_string(weg));
            c.execute("UPDATE TABELA SET Boekjaar='2023', Boekja_van='01-01-2023', Boekja_tot='31-12-2023'");
            ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
            auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
            ASSERT_NE(e, nullptr);
            p.Wacht();
            ASSERT_EQ(p.Focus(), e->Text1[0]);
            p.Typ("2024");
            for (int veld : { 1, 2 }) {
                p.Toets(Qt::Key_Down);
                ASSERT_EQ(p.Focus(), e->Text1[veld]);
                const char* tekst = veld == 1 ? g.van : g.tot;
                if (*tekst) {
                    p.Typ(tekst);
                } else {
                    p.Toets(Qt::Key_End, Qt::ShiftModifier);
                    p.Toets(Qt::Key_Delete);
                    ASSERT_TRUE(e->Text1[veld]->text().remove('-').trimmed().isEmpty());
                }
            }
            switch (weg) {
            case AltW: // the button's letter presses it a moment later
                p.Toets(Qt::Key_W, Qt::AltModifier);
                p.Wacht(300);
                break;
            case CtrlWEnter:
            case CtrlWSpatie:
                p.Toets(Qt::Key_W, Qt::ControlModifier);
                ASSERT_EQ(p.Focus(), e->Command1[1]);
                p.Toets(weg == CtrlWEnter ? Qt::Key_Return : Qt::Key_Space);
                break;
            case Klik:
                QTest::mouseClick(e->Command1[1], Qt::LeftButton);
                break;
            }
            p.Wacht();
            const auto periode = c.query("SELECT Boekjaar, Boekja_van, Boekja_tot FROM TABELA");
            if (g.banner) {
                EXPECT_EQ(p.Banner(), g.banner);
                EXPECT_EQ(periode[0].toText(), "2023");
                EXPECT_EQ(periode[1].toText(), "01-01-2023");
                EXPECT_EQ(periode[2].toText(), "31-12-2023");
                EXPECT_EQ(p.Scherm("frmAdministratieKenmerken"), e);
            } else {
                EXPECT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
                EXPECT_EQ(periode[0].toText(), "2024");
                EXPECT_EQ(periode[1].toText(), "01-02-2024");
                EXPECT_EQ(periode[2].toText(), "31-12-2024");
            }
            // Afsluiten closes without the close check.
            QTest::mouseClick(e->Command1[0], Qt::LeftButton);
            p.Wacht();
            ASSERT_EQ(p.Scherm("frmAdministratieKenmerken"), nullptr);
        }
    }

    // No period stored at all: the company changed alone is not stored without one.
    c.execute("UPDATE TABELA SET Boekjaar='2023', Boekja_van='', Boekja_tot='', Bedrijf='OUD'");
    ASSERT_TRUE(p.KiesMenu("mnuKenmerkenAdministratie"));
    auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
    ASSERT_NE(e, nullptr);
    e->Text1[3]->setFocus();
    p.Wacht();
    p.Typ("NIEUW");
    p.Toets(Qt::Key_W, Qt::ControlModifier);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De ingevulde beginperiode heeft het verkeerde format");
    EXPECT_EQ(c.scalar("SELECT Bedrijf || '|' || Boekja_van FROM TABELA").toText(), "OUD|");
}

// The opening balance run from the editor brings the home screen's booking lines up to
// date, but the company typed and not stored stays in the editor: the home screen and the
// program's settings show the stored one, also after the editor closes, whether the
// company was taken by Enter or the button was reached straight from the field. A store
// then shows what was typed.
TEST(KenmerkenScherm, TheOpeningBalanceRunShowsTheStoredCompanyOnTheHomeScreen)
{
    tkrtest::Programma p;
    p.Wacht(50);
    auto& c = db::DatabaseConnectie();
    // A period to store with.
    c.execute("UPDATE TABELA SET Boekjaar='2024', Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
    QWidget* thuis = p.Scherm("frmBoekhouding");
    ASSERT_NE(thuis, nullptr);
    const FlexGrid* raster = thuis->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(raster, nullptr);
    const std::string opgeslagen = c.scalar("SELECT Bedrijf FROM TABELA").toText();
    const std::string getoond = raster->TextMatrix(2, 0);
    ASSERT_EQ(QString::fromStdString(getoond).toUpper().toStdString(), getoond);
    ASSERT_EQ(QString::fromStdString(opgeslagen).toUpper().toStdString(), getoond);
    // A booking line the home screen has not counted yet: the run's notice counts it.
    c.execute("INSERT INTO TABELB (REGEL, DATUM, BEDRAG) VALUES (1, '2024-03-01', 0)");
    const std::string regels = std::to_string(c.scalar("SELECT COUNT(*) FROM TABELB").toInt()) + " boekingsregels";
    ASSERT_NE(raster->TextMatrix(5, 0), regels);
    // The editor opened by its entry, "j" typed over the company.
    const auto typBedrijf = [&]() -> frmAdministratieKenmerken* {
        if (!p.KiesMenu("mnuKenmerkenAdministratie"))
            return nullptr;
        auto* e = static_cast<frmAdministratieKenmerken*>(p.Scherm("frmAdministratieKenmerken"));
        if (!e)
            return nullptr;
        p.Wacht();
        for (int i = 0; i < 3; ++i)
            p.Toets(Qt::Key_Down);
        if (p.Focus() != e->Text1[3])
            return nullptr;
        p.Typ("j");
        return e;
    };
    for (const bool metEnter : { true, false }) {
        SCOPED_TRACE(metEnter ? "Enter in the field" : "straight to the button");
        auto* e = typBedrijf();
        ASSERT_NE(e, nullptr);
        if (metEnter)
            p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_B, Qt::ControlModifier);
        ASSERT_EQ(p.Focus(), e->Command1[2]);
        p.Toets(Qt::Key_Return);
        p.Wacht();
        EXPECT_EQ(raster->TextMatrix(2, 0), getoond);
        EXPECT_EQ(raster->TextMatrix(5, 0), regels);
        EXPECT_EQ(e->Text1[3]->text().toUpper(), "J") << "the editor keeps the typing";
        p.Toets(Qt::Key_A, Qt::ControlModifier);
        p.Toets(Qt::Key_Return);
        p.Wacht();
        ASSERT_EQ(p.Scherm("frmAdministratieKenmerken"), nullptr);
        EXPECT_EQ(raster->TextMatrix(2, 0), getoond);
        EXPECT_EQ(Staat().AdministratieKenmerken.BEDRIJF, opgeslagen);
        EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), opgeslagen);
    }
    // Stored, the typing shows.
    ASSERT_NE(typBedrijf(), nullptr);
    p.Toets(Qt::Key_W, Qt::ControlModifier);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De administratiegegevens zijn opgeslagen.");
    EXPECT_EQ(raster->TextMatrix(2, 0), "J");
    EXPECT_EQ(c.scalar("SELECT Bedrijf FROM TABELA").toText(), "J");
}

} // namespace
