// The service entry in ZEPT2010's real main window, worked by keys only: a visit entered
// from the home screen lands in the database as typed and on the home screen, and a
// store the database refuses leaves the last visits and both screens as they were.
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MaskEdit.h"
#include "schermnamen/Service.h"
#include "service/history/screens/frmServiceIVW.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/home/screens/frmServicePlanning.h"
#include "service/records/Sessie.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "tests/support/ServiceProgramma.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

std::string sqlite(const std::filesystem::path& bestand, const std::string& sql)
{
    std::string uit;
    tkrtest::runProgram({ "sqlite3", bestand.string(), sql }, &uit);
    return uit;
}

class ServiceInvoerScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
        c.execute("INSERT INTO Klanten (Field1, Field2, Field27, Field28, Field30, Field32) "
                  "VALUES ('10.001', 'Bakker', '12-24', '01-02-2023', 'wacht', '1')");
        c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field18, Field19) "
                  "VALUES ('001.0000', '10.001', '1', 'SN1', '01-02-2023', '12-24')");
        c.execute("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5) "
                  "VALUES ('001.0000', '10.001', '1', '2023-02-01', 'PV')");
        c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort) VALUES (1, 'Jan Bos', 'JB'), "
                  "(2, 'Piet Vos', 'PV')");
        Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
        service::HuidigeSessie().ZetBezoekDatum({});
        service::HuidigeSessie().ZetBezoekMonteur({});
        p.Toets(Qt::Key_Z); // the customer chosen last, with his machine
        ASSERT_EQ(p.Cel("frmServicePlanning", 1, 1), "Bakker");
    }

    service::frmServicePlanning* thuis() const
    {
        return qobject_cast<service::frmServicePlanning*>(p.Scherm("frmServicePlanning"));
    }
    service::frmServiceIVW* invoer() const
    {
        return qobject_cast<service::frmServiceIVW*>(p.Scherm("frmServiceIVW"));
    }
    // S on the home screen: the service entry for the machine shown.
    void openInvoer()
    {
        thuis()->MSHFlexGrid1->setFocus();
        p.Toets(Qt::Key_S);
        tkrtest::Programma::Wacht();
        ASSERT_NE(invoer(), nullptr);
    }
    // The same, with the date 05-03-2024 typed in the date box and Jan Bos as the mechanic.
    void openInvoerMetDatumEnMonteur()
    {
        openInvoer();
        p.Toets(Qt::Key_Up);
        p.Typ("05032024");
        p.Toets(Qt::Key_Return);
        p.Typ("Jan Bos");
        p.Toets(Qt::Key_Return);
    }
    // From "Servicebeurt": ST set, on to the remarks, the remark typed, then the two
    // presses of the store button.
    void storingMetOpmerking(const QString& opmerking)
    {
        p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Return); // ST, and on to "Levering"
        for (int i = 0; i < 6; ++i)
            p.Toets(Qt::Key_Down);
        p.Typ(opmerking);
        p.Toets(Qt::Key_Return); // "Nummer Nota"
        p.Toets(Qt::Key_Return); // the store button
        p.Toets(Qt::Key_Return);
        p.Toets(Qt::Key_Return);
    }
    std::string tekst(const std::string& sql) const { return db::DatabaseConnectie().scalar(sql).toText(); }

    tkrtest::ServiceProgramma p;
};

TEST_F(ServiceInvoerScherm, AVisitTypedByKeysIsStoredAsTypedAndShown)
{
    openInvoer();
    service::frmServiceIVW* s = invoer();
    EXPECT_EQ(s->windowTitle().toStdString(), "Service Invoeren");
    EXPECT_TRUE(s->Combo1->isAncestorOf(p.Focus()) || p.Focus() == s->Combo1) << "the mechanic list first";

    p.Toets(Qt::Key_Up); // to the date box
    EXPECT_EQ(p.Focus(), static_cast<QWidget*>(s->MaskEdBox1));
    p.Typ("05032024");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(s->Text1[service::kVeldDatum]->text().toStdString(), "05-03-2024");
    p.Typ("Jan Bos");
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(s->Text1[service::kVeldMonteur]->text().toStdString(), "JB");
    EXPECT_EQ(p.Focus(), static_cast<QWidget*>(s->Text1[service::kVeldServicebeurt]));

    storingMetOpmerking("'t Hoekje");

    EXPECT_EQ(invoer(), nullptr) << "the entry closes after the store";
    const auto bestand = p.DatabaseBestand();
    if (tkrtest::haveProgram("sqlite3")) {
        EXPECT_EQ(sqlite(bestand,
                      "SELECT Field4 || '|' || Field5 || '|' || Field7 || '|' || Field14 FROM "
                      "ServHis WHERE Field5 = 'JB'"),
            "2024-03-05|JB|ST|'t Hoekje\n");
    }
    EXPECT_EQ(
        tekst("SELECT Field4 || '|' || Field14 FROM ServHis WHERE Field5 = 'JB'"), "2024-03-05|'t Hoekje");
    QTreeWidget* lijst = thuis()->ListView1;
    ASSERT_EQ(lijst->topLevelItemCount(), 2);
    EXPECT_EQ(lijst->topLevelItem(0)->text(0).toStdString(), "2024-03-05");
    EXPECT_EQ(lijst->topLevelItem(0)->text(10).toStdString(), "'t Hoekje");
    EXPECT_EQ(p.Cel("frmServicePlanning", 18, 1, "MSHFlexGrid2"), "05-03-2024");
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine") + "|" + tekst("SELECT Field28 FROM Klanten"),
        "05-03-2024|05-03-2024");

    // The next visit, refused by the database: nothing changes and both screens work on.
    db::DatabaseConnectie().execute(
        "CREATE TRIGGER geweigerd BEFORE INSERT ON ServHis BEGIN SELECT RAISE(ABORT, 'vol'); END");
    openInvoer();
    EXPECT_EQ(p.Focus(), static_cast<QWidget*>(invoer()->Text1[service::kVeldServicebeurt]))
        << "date and mechanic remembered";
    storingMetOpmerking("filter");
    ASSERT_NE(invoer(), nullptr) << "the entry stays open to be corrected";
    EXPECT_EQ(p.Banner(), "Controleer de invoer, want er zit een fout in.");
    EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "2");
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine") + "|" + tekst("SELECT Field28 FROM Klanten"),
        "05-03-2024|05-03-2024");
    EXPECT_EQ(lijst->topLevelItemCount(), 2);
    EXPECT_TRUE(invoer()->isEnabled() && module1ext::SchermVenster(invoer())->isEnabled());
    EXPECT_TRUE(thuis()->isEnabled() && module1ext::SchermVenster(thuis())->isEnabled());
}

// A customer picked in the customer overview from the empty home screen: the visit is
// stored under the machine the home screen shows for it, not under machine 0.
TEST_F(ServiceInvoerScherm, AVisitAfterAPickInTheOverviewIsForTheShownMachine)
{
    db::Connection& c = db::DatabaseConnectie();
    c.execute(
        "INSERT INTO Klanten (Field1, Field2, Field27, Field32) VALUES ('10.002', 'Visser', '12-24', '2')");
    for (const char* n : { "1", "2" })
        c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field19) "
                  "VALUES ('001.0000', '10.002', ?, ?, '12-24')",
            { n, std::string("SV") + n });
    thuis()->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Escape); // the home screen emptied
    ASSERT_EQ(p.ThuisCel(1), "");
    ASSERT_TRUE(p.KiesMenu("mnuRelatiescherm"));
    p.Typ("V"); // by name
    p.Toets(Qt::Key_Return);
    tkrtest::Programma::Wacht();
    ASSERT_EQ(p.Scherm("frmKlantenNew"), nullptr);
    ASSERT_EQ(p.ThuisCel(1), "Visser");
    ASSERT_EQ(p.ThuisCel(3, "MSHFlexGrid2"), "SV1");
    EXPECT_EQ(service::HuidigeSessie().MachineNummer(), 1);

    openInvoerMetDatumEnMonteur();
    storingMetOpmerking("na de lijst");
    ASSERT_EQ(invoer(), nullptr);
    EXPECT_EQ(tekst("SELECT Field2 || '|' || Field3 FROM ServHis WHERE Field5 = 'JB'"), "10.002|1");
    // The machine's first visit in the history list: its date shows whole.
    const QAbstractItemView* lijst = thuis()->ListView1;
    ASSERT_EQ(thuis()->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(thuis()->ListView1->topLevelItem(0)->text(0).toStdString(), "2024-03-05");
    EXPECT_GE(thuis()->ListView1->columnWidth(0), lijst->sizeHintForColumn(0));
    EXPECT_EQ(p.ThuisCel(18, "MSHFlexGrid2"), "05-03-2024");
    EXPECT_EQ(p.ThuisCel(2, "MSHFlexGrid2"), "AQ-200") << "the kind read while the entry's mode is on";
}

TEST_F(ServiceInvoerScherm, TheHistoryPopupChangesOnlyTheSelectedLine)
{
    QTreeWidget* lijst = thuis()->ListView1;
    lijst->clearSelection();
    lijst->setCurrentItem(nullptr);
    ASSERT_TRUE(p.KiesMenu("mnuServHisWijzigen"));
    EXPECT_EQ(invoer(), nullptr) << "nothing without a selected line";

    lijst->setCurrentItem(lijst->topLevelItem(0));
    lijst->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(p.KiesMenu("mnuServHisVerwijderen"));
    ASSERT_NE(invoer(), nullptr);
    EXPECT_EQ(invoer()->windowTitle().toStdString(), "Service Verwijderen");
    EXPECT_FALSE(invoer()->Text1[service::kVeldMonteur]->isEnabled());
    EXPECT_EQ(p.Focus(), static_cast<QWidget*>(invoer()->Command1[0]));
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(invoer(), nullptr);
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "0");
    EXPECT_EQ(lijst->topLevelItemCount(), 0);
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine") + "|" + tekst("SELECT Field28 FROM Klanten"), "|");
}

// The entry and the store reach the home screen only through the change notice: with the
// home screen's controls not handed out, a changed and a new visit still show in its
// history, and the line chosen for the change stays chosen.
TEST_F(ServiceInvoerScherm, StoredVisitsReachTheHomeScreenThroughTheNotice)
{
    db::DatabaseConnectie().execute("INSERT INTO ServHis (Field1, Field2, Field3, Field4, Field5, Field14) "
                                    "VALUES ('001.0000', '10.001', '1', '2024-01-10', 'JB', 'nieuwste')");
    thuis()->MSHFlexGrid1->setFocus();
    p.Toets(Qt::Key_Escape);
    p.Toets(Qt::Key_Z);
    QTreeWidget* lijst = thuis()->ListView1;
    ASSERT_EQ(lijst->topLevelItemCount(), 2);
    const QString oudste = lijst->topLevelItem(1)->text(12);
    lijst->setCurrentItem(lijst->topLevelItem(1));
    lijst->topLevelItem(1)->setSelected(true);

    struct ZonderPoort {
        service::ServiceThuisOmgeving* poort = service::ServiceThuis();
        ZonderPoort() { service::ZetServiceThuis(nullptr); }
        ~ZonderPoort() { service::ZetServiceThuis(poort); }
    };
    ASSERT_TRUE(p.KiesMenu("mnuServHisWijzigen"));
    ASSERT_NE(invoer(), nullptr);
    {
        const ZonderPoort zonder;
        invoer()->Logica().zetTekst(service::kVeldOpmerkingen, "gewijzigd");
        invoer()->Logica().Opslaan();
        invoer()->Logica().Opslaan();
        tkrtest::Programma::Wacht();
    }
    ASSERT_EQ(invoer(), nullptr);
    ASSERT_EQ(lijst->topLevelItemCount(), 2);
    EXPECT_EQ(lijst->topLevelItem(1)->text(10).toStdString(), "gewijzigd");
    EXPECT_EQ(lijst->topLevelItem(0)->text(10).toStdString(), "nieuwste");

    openInvoerMetDatumEnMonteur();
    {
        const ZonderPoort zonder;
        storingMetOpmerking("'t Hoekje");
        tkrtest::Programma::Wacht();
    }
    ASSERT_EQ(invoer(), nullptr);
    ASSERT_EQ(lijst->topLevelItemCount(), 3);
    EXPECT_EQ(lijst->topLevelItem(0)->text(0).toStdString(), "2024-03-05");
    EXPECT_EQ(lijst->topLevelItem(0)->text(10).toStdString(), "'t Hoekje");
    ASSERT_NE(lijst->currentItem(), nullptr);
    EXPECT_EQ(lijst->currentItem()->text(12), oudste) << "the chosen line stays chosen";
    EXPECT_TRUE(lijst->currentItem()->isSelected());
}

TEST_F(ServiceInvoerScherm, NothingMarkedIsRefusedAndADeleteTheDatabaseRefusesKeepsTheVisit)
{
    // Date and mechanic remembered from an earlier entry: the entry starts at the marks.
    service::HuidigeSessie().ZetBezoekDatum("05-03-2024");
    service::HuidigeSessie().ZetBezoekMonteur({ "JB", "Jan Bos", {} });
    openInvoer();
    EXPECT_EQ(p.Focus(), static_cast<QWidget*>(invoer()->Text1[service::kVeldServicebeurt]));
    for (int i = 0; i < 9; ++i)
        p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return); // "Nummer Nota" left empty: on to the store button
    ASSERT_EQ(p.Focus(), static_cast<QWidget*>(invoer()->Command1[0]));
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "U heeft nog niets geselecteerd, bv. een servicebeurt of storing, of ingevoerd.");
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "1");
    p.Toets(Qt::Key_Escape);
    ASSERT_EQ(invoer(), nullptr);

    db::DatabaseConnectie().execute(
        "CREATE TRIGGER bewaard BEFORE DELETE ON ServHis BEGIN SELECT RAISE(ABORT, 'nee'); END");
    QTreeWidget* lijst = thuis()->ListView1;
    lijst->setCurrentItem(lijst->topLevelItem(0));
    lijst->topLevelItem(0)->setSelected(true);
    ASSERT_TRUE(p.KiesMenu("mnuServHisVerwijderen"));
    ASSERT_NE(invoer(), nullptr);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Druk nogmaals op de knop Verwijderen om het Verwijderen te bevestigen.");
    p.Toets(Qt::Key_Return);
    ASSERT_NE(invoer(), nullptr) << "the entry stays open";
    EXPECT_EQ(tekst("SELECT count(*) FROM ServHis"), "1");
    EXPECT_EQ(tekst("SELECT Field18 FROM Machine") + "|" + tekst("SELECT Field28 || Field30 FROM Klanten"),
        "01-02-2023|01-02-2023wacht");
    EXPECT_EQ(lijst->topLevelItemCount(), 1);
}

} // namespace

// The date box hands the date field what it holds once it is full, a date or not: a visit
// whose date is no date of the calendar is refused at either press of the store button,
// however pressed, and nothing is stored; a real date stores.
TEST_F(ServiceInvoerScherm, AVisitIsStoredOnlyOnARealDate)
{
    enum Druk { Enter, Spatie, Klik };
    struct Geval {
        const char* datum; // typed over the date box before the first press (or nullptr)
        const char* tussen; // typed over it between the two presses (or nullptr)
        Druk druk;
        const char* opgeslagen; // the stored date; nullptr: refused
    };
    const Geval gevallen[] = {
        { "31022024", nullptr, Enter, nullptr },
        { "31022024", nullptr, Spatie, nullptr },
        { "31022024", nullptr, Klik, nullptr },
        { nullptr, "30022024", Enter, nullptr },
        { nullptr, "30022024", Klik, nullptr },
        { "29022024", nullptr, Enter, "2024-02-29" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string(g.datum ? g.datum : "-") + " " + (g.tussen ? g.tussen : "-") + " "
            + std::to_string(g.druk));
        db::DatabaseConnectie().execute("DELETE FROM ServHis WHERE Field5 = 'JB'");
        service::HuidigeSessie().ZetBezoekDatum({});
        service::HuidigeSessie().ZetBezoekMonteur({});
        openInvoerMetDatumEnMonteur();
        service::frmServiceIVW* s = invoer();
        p.Toets(Qt::Key_Down);
        p.Toets(Qt::Key_Return); // ST
        // From the remarks up to the date box, a date typed over it, Esc to the buttons.
        const auto typDatum = [&](const char* datum) {
            QTest::mouseClick(s->Text1[service::kVeldOpmerkingen], Qt::LeftButton);
            tkrtest::Programma::Wacht();
            for (int i = 0; i < 12 && p.Focus() != s->MaskEdBox1; ++i)
                p.Toets(Qt::Key_Up);
            ASSERT_EQ(p.Focus(), static_cast<QWidget*>(s->MaskEdBox1));
            p.Typ(datum);
            p.Toets(Qt::Key_Escape);
            p.Toets(Qt::Key_Tab, Qt::ShiftModifier);
            ASSERT_EQ(p.Focus(), static_cast<QWidget*>(s->Command1[0]));
        };
        const auto druk = [&] {
            if (g.druk == Klik)
                QTest::mouseClick(s->Command1[0], Qt::LeftButton);
            else
                p.Toets(g.druk == Enter ? Qt::Key_Return : Qt::Key_Space);
            tkrtest::Programma::Wacht();
        };
        if (g.datum)
            typDatum(g.datum);
        else
            s->Command1[0]->setFocus();
        druk();
        if (g.tussen) {
            ASSERT_EQ(p.Banner(), "Druk nogmaals op de knop Invoeren om het Invoeren te bevestigen.");
            typDatum(g.tussen);
        }
        druk();
        if (g.opgeslagen) {
            EXPECT_EQ(invoer(), nullptr);
            EXPECT_EQ(tekst("SELECT Field4 FROM ServHis WHERE Field5 = 'JB'"), g.opgeslagen);
            continue;
        }
        EXPECT_EQ(tekst("SELECT count(*) FROM ServHis WHERE Field5 = 'JB'"), "0");
        if (invoer() != s) {
            ADD_FAILURE() << "the entry stays to be corrected";
            continue;
        }
        EXPECT_EQ(p.Banner(), "De ingevoerde servicedatum is onjuist. Het formaat moet bv zijn 14-12-2010");
        EXPECT_EQ(p.Focus(), static_cast<QWidget*>(s->MaskEdBox1));
        s->Command1[1]->setFocus();
        p.Toets(Qt::Key_Return); // Afsluiten
        ASSERT_EQ(invoer(), nullptr);
    }
    // The next test's entry remembers no date or mechanic of these.
    service::HuidigeSessie().ZetBezoekDatum({});
    service::HuidigeSessie().ZetBezoekMonteur({});
}
