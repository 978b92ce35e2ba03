// The article groups, articles and turnover screens in the real program, driven by keys.
#include "bookkeeping/articles/ArtikelKeuzeDoel.h"
#include "bookkeeping/articles/Artikelen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridHost.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/settings/Registry.h"
#include "schermnamen/Artikelen.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"
#include "tests/support/WeigertSluiten.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tkr;
using namespace tkr::artikelen;

namespace {

// Both the articles list and the picker are looked up under this name: the picker is opened as
// ArtikelenKiezer, yet the tests find it, and see it gone again, through kArtikelen.
constexpr const char* kArtikelen = schermnaam::Artikelen;

// Code 1 at 21% in every rate column, so the price including VAT is known on any date.
void zetTarief()
{
    // The column number goes into the SQL text, because a column name cannot be bound as a
    // parameter. The loop fills BTW_PERC1 up to BTW_PERC12.
    for (int k = 1; k <= 12; ++k)
        db::DatabaseConnectie().execute(
            "UPDATE TABELW SET BTW_PERC" + std::to_string(k) + "=21 WHERE BTW_ID=1");
}

// PrijsTekst counts in thousandths, so cents are multiplied by ten first: prijs(1250) asks for
// PrijsTekst(12500), which reads 12,50 with a decimal comma.
std::string prijs(int64_t centen)
{
    return PrijsTekst(centen * 10);
}

// The grid has the same object name on the articles and the groups screens, so the screen name
// decides which one is returned. The screen must be open, because its pointer is used unchecked.
FlexGrid* raster(tkrtest::Programma& p, const char* scherm)
{
    return p.Scherm(scherm)->findChild<FlexGrid*>("MSHFlexGrid1");
}

// The invoice line as the invoice lines screen would answer the picker.
class ProefFactuurRegel : public ArtikelKeuzeDoel {
public:
    // The article number the picker asks for when it opens; left empty, the line has no article
    // yet.
    std::string nummer;
    // Kept as a list rather than one value, so that a test can also see an answer given twice or
    // not at all.
    std::vector<GekozenArtikel> gekozen;
    // Counts the closings without a choice; a pick does not raise it.
    int gesloten = 0;
    RasterStaat staat; // the invoice grid's editing state
    std::string ArtikelNummer() const override { return nummer; }
    void NeemArtikelOver(const GekozenArtikel& a) override { gekozen.push_back(a); }
    void KeuzeGesloten() override { ++gesloten; }
    // The pointer is to a member, so it is good only as long as the line object itself lives.
    RasterStaat* Bewerkstaat() override { return &staat; }
};

// F9 is a toggle on what the grid shows. Article 1 costs 100,00 with VAT code 1; at 21% it reads
// 121,00 with code 0, and a second F9 brings back 100,00 with code 1.
TEST(ArtikelScherm, F9ShowsPricesIncludingVatAndChangesNothingStored)
{
    tkrtest::Programma p;
    zetTarief();
    db::Connection& c = db::DatabaseConnectie();
    // Set before the screen opens, so that the first reading of the grid already has the known
    // price.
    c.execute("UPDATE TABELF SET ART_VRKPRY=100, ART_VRKBTW=1 WHERE ART_NUMMER=1");
    ASSERT_TRUE(p.KiesMenu("mnuFacturenArtikelen"));
    p.Wacht();
    ASSERT_NE(p.Scherm(kArtikelen), nullptr);
    EXPECT_EQ(p.Cel(kArtikelen, 1, 5) + "|" + p.Cel(kArtikelen, 1, 6), prijs(10000) + "|1");
    p.Toets(Qt::Key_F9);
    EXPECT_EQ(p.Cel(kArtikelen, 1, 5) + "|" + p.Cel(kArtikelen, 1, 6), prijs(12100) + "|0");
    EXPECT_EQ(
        p.Scherm(kArtikelen)->windowTitle().toStdString(), "Overzicht Artikelen (prijzen inclusief BTW)");
    p.Toets(Qt::Key_F9);
    EXPECT_EQ(p.Cel(kArtikelen, 1, 5) + "|" + p.Cel(kArtikelen, 1, 6), prijs(10000) + "|1");

    // A change begun while prices include VAT is made on the stored values.
    p.Toets(Qt::Key_F9);
    // Command1_3 starts the change of the current article, here with the prices including VAT
    // still showing.
    QTest::mouseClick(p.Scherm(kArtikelen)->findChild<QPushButton*>("Command1_3"), Qt::LeftButton);
    p.Wacht();
    // Seven fields make up an article, so seven times Enter accepts each as it stands and
    // completes the change without typing.
    for (int i = 0; i < 7; ++i)
        p.Toets(Qt::Key_Return);
    p.Wacht();
    // Had the shown values been saved, the row would now hold 121 and code 0.
    auto rs = c.query("SELECT ART_VRKPRY, ART_VRKBTW FROM TABELF WHERE ART_NUMMER=1");
    EXPECT_DOUBLE_EQ(rs[0].toDouble(), 100);
    EXPECT_EQ(rs[1].toInt(), 1);
}

// A price is kept to the thousandth an invoice line charges: 0,125 is neither cut to
// 0,12 nor rounded, and a price of whole cents still shows two decimals.
TEST(ArtikelScherm, APriceKeepsItsThirdDecimal)
{
    tkrtest::Programma p;
    zetTarief();
    ASSERT_TRUE(p.KiesMenu("mnuFacturenArtikelen"));
    p.Wacht();
    ASSERT_NE(p.Scherm(kArtikelen), nullptr);
    // One article to type: its number, the price as typed, the value expected in the database and
    // the same price in thousandths for the grid text.
    struct Geval {
        const char* nummer;
        const char* getypt;
        double opgeslagen;
        int64_t duizendsten;
    };
    // The prices cover less than one unit, a whole number of cents, and a zero within the
    // decimals: 1234,005 is 1234005 thousandths.
    const Geval gevallen[] = { { "50", "0,125", 0.125, 125 }, { "51", "12,5", 12.5, 12500 },
        { "52", "1234,005", 1234.005, 1234005 } };
    db::Connection& c = db::DatabaseConnectie();
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.getypt);
        QTest::mouseClick(p.Scherm(kArtikelen)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
        p.Wacht();
        // The fields in grid order, each closed with Enter: the price is the sixth (column 5) and
        // the VAT code the seventh (column 6). The last Enter completes the article.
        for (const char* veld : { g.nummer, "1", "BOUT", "Bout", "st", g.getypt, "1" }) {
            p.Typ(veld);
            p.Toets(Qt::Key_Return);
        }
        p.Wacht();
        auto rs = c.query("SELECT ART_VRKPRY FROM TABELF WHERE ART_NUMMER=?", { std::stoll(g.nummer) });
        ASSERT_FALSE(rs.eof());
        EXPECT_DOUBLE_EQ(rs[0].toDouble(), g.opgeslagen);
        auto* grid = raster(p, kArtikelen);
        // Row 0 is skipped as the heading. The search stops at the last row even when the number
        // is not found, so the index stays within the grid.
        int rij = 1;
        while (rij < grid->Rows() - 1 && grid->TextMatrix(rij, 0) != g.nummer)
            ++rij;
        EXPECT_EQ(p.Cel(kArtikelen, rij, 5), PrijsTekst(g.duizendsten));
    }
    // The texts are written out here because the loop above compares the grid with PrijsTekst
    // itself and would not notice a wrong format. The third decimal shows only when it is not
    // zero.
    EXPECT_EQ(PrijsTekst(125), DecimaalTeken == "," ? "0,125" : "0.125");
    EXPECT_EQ(PrijsTekst(12500), DecimaalTeken == "," ? "12,50" : "12.50");
}

// Opens the picker for the booking command, answering `doel`.
QWidget* toonKiezer(const std::shared_ptr<ProefFactuurRegel>& doel)
{
    // The picker gets a weak pointer, so opening it does not keep the line alive; the caller must
    // hold the shared pointer for as long as it expects an answer.
    return menu::ToonScherm(schermnaam::ArtikelenKiezer, menu::Opening { .opdracht = "menuknop1" },
        std::weak_ptr<ArtikelKeuzeDoel>(doel));
}

TEST(ArtikelKiezer, APickHandsTheStoredArticleToTheLineAndLeavesItsRowRemembered)
{
    tkrtest::Programma p;
    zetTarief();
    const auto gedeeld = std::make_shared<ProefFactuurRegel>();
    ProefFactuurRegel& regel = *gedeeld;
    regel.nummer = "2";
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold: passed through one it
    // would come back as 16777216 and the check after the pick would fail.
    DatabaseX = 16777217; // the invoice line's remembered row, beyond single precision
    ASSERT_NE(toonKiezer(gedeeld), nullptr);
    p.Wacht();
    // The picker starts on the line's article and shows its price including VAT on F9.
    EXPECT_EQ(p.Cel(kArtikelen, raster(p, kArtikelen)->Row(), 0), "2");
    p.Toets(Qt::Key_F9);
    // Article 2 is stored at 15,00, and 1500 cents times 1,21 is 1815.
    EXPECT_EQ(p.Cel(kArtikelen, 2, 5), prijs(1815));
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_EQ(regel.gekozen.size(), 1u);
    const GekozenArtikel& a = regel.gekozen[0];
    EXPECT_EQ(a.nummer, 2);
    EXPECT_EQ(a.omschrijving, "omschrijving van artikel 2");
    // The list was still showing 18,15 when Enter was pressed; the line receives the stored 15,00
    // and VAT code 1.
    EXPECT_EQ(a.prijs, prijs(1500));
    EXPECT_EQ(a.btwCode, 1);
    EXPECT_EQ(DatabaseX, 16777217);
    EXPECT_EQ(p.Scherm(kArtikelen), nullptr);

    // Esc in the number column hands the line back without a choice.
    regel.nummer.clear();
    ASSERT_NE(toonKiezer(gedeeld), nullptr);
    p.Wacht();
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(regel.gesloten, 1);
    // Still the one pick from before: Esc is counted in gesloten and adds no article.
    EXPECT_EQ(regel.gekozen.size(), 1u);
    EXPECT_EQ(p.Scherm(kArtikelen), nullptr);
}

// A picker that stays when Enter or Esc closes it (a refused close) answers the line
// nothing; let go, the same key answers it.
TEST(ArtikelKiezer, APickerThatStaysAnswersTheLineNothing)
{
    tkrtest::Programma p;
    const auto gedeeld = std::make_shared<ProefFactuurRegel>();
    ProefFactuurRegel& regel = *gedeeld;
    regel.nummer = "2";
    ASSERT_NE(toonKiezer(gedeeld), nullptr);
    p.Wacht();
    for (const int toets : { Qt::Key_Return, Qt::Key_Escape }) {
        SCOPED_TRACE(toets == Qt::Key_Return ? "Enter" : "Esc");
        {
            // The refusal lasts until the end of this block, so the checks after it see a picker
            // that can close again.
            tkrtest::WeigertSluiten weigert(p.Scherm(kArtikelen));
            p.Toets(toets);
            p.Wacht(20);
            EXPECT_EQ(weigert.Geweigerd(), 1);
        }
        ASSERT_NE(p.Scherm(kArtikelen), nullptr);
        EXPECT_TRUE(regel.gekozen.empty());
        EXPECT_EQ(regel.gesloten, 0);
    }
    // Exactly one pick afterwards shows that the refused Enter was dropped and not saved up for
    // later.
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    EXPECT_EQ(regel.gekozen.size(), 1u);
    EXPECT_EQ(p.Scherm(kArtikelen), nullptr);
}

// Each opening answers the line that opened it: an earlier line is not called, nor a line
// that went while its picker stood open.
TEST(ArtikelKiezer, ThePickerAnswersOnlyTheLineThatOpenedIt)
{
    tkrtest::Programma p;
    const auto eerste = std::make_shared<ProefFactuurRegel>();
    const auto tweede = std::make_shared<ProefFactuurRegel>();
    eerste->nummer = "1";
    tweede->nummer = "2";
    // An ASSERT in this lambda leaves only the lambda, not the test, which is why the sizes are
    // asserted again before the first pick is read.
    const auto kies = [&](const std::shared_ptr<ProefFactuurRegel>& doel) {
        ASSERT_NE(toonKiezer(doel), nullptr);
        p.Wacht();
        ASSERT_EQ(p.Cel(kArtikelen, raster(p, kArtikelen)->Row(), 0), doel->nummer);
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        EXPECT_EQ(p.Scherm(kArtikelen), nullptr);
    };
    kies(eerste);
    kies(tweede);
    ASSERT_EQ(eerste->gekozen.size(), 1u);
    EXPECT_EQ(eerste->gekozen[0].nummer, 1);
    ASSERT_EQ(tweede->gekozen.size(), 1u);
    EXPECT_EQ(tweede->gekozen[0].nummer, 2);

    // A line goes while its picker stands: Enter and Esc only close the list.
    class WeggaandeRegel : public ProefFactuurRegel {
    public:
        // The counter lives in the test and not in the line, so it can still be read after the
        // line is destroyed.
        explicit WeggaandeRegel(int& aanroepen)
            : aanroepen_(aanroepen)
        {
        }
        void NeemArtikelOver(const GekozenArtikel&) override { ++aanroepen_; }
        void KeuzeGesloten() override { ++aanroepen_; }

    private:
        int& aanroepen_;
    };
    int aanroepen = 0;
    for (int toets : { Qt::Key_Return, Qt::Key_Escape }) {
        auto weg = std::make_shared<WeggaandeRegel>(aanroepen);
        ASSERT_NE(toonKiezer(weg), nullptr);
        p.Wacht();
        // This drops the last shared pointer while the picker is open, so its weak pointer can no
        // longer yield a line.
        weg.reset();
        p.Toets(static_cast<Qt::Key>(toets));
        p.Wacht(20);
        EXPECT_EQ(p.Scherm(kArtikelen), nullptr) << toets;
    }
    EXPECT_EQ(aanroepen, 0);
    EXPECT_EQ(eerste->gekozen.size() + tweede->gekozen.size(), 2u);
}

// The picker leaves the grid of the line it answers editing the article cell, whichever
// screen held the focus when it opened: another grid screen's state stays as it was.
TEST(ArtikelKiezer, ClosingLeavesTheLinesGridEditingAndNoOtherScreensGrid)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuFacturenArtikelGroepen"));
    p.Wacht();
    auto* groepen = dynamic_cast<GridHost*>(p.Scherm(schermnaam::ArtikelGroepen));
    ASSERT_NE(groepen, nullptr);
    // Gives the groups grid the focus, so a picker that went by focus instead of by its line would
    // change the wrong state.
    raster(p, schermnaam::ArtikelGroepen)->setFocus();
    p.Wacht();
    // A copy, taken before any picker opens, to compare the groups screen with after each closing.
    const RasterStaat voor = groepen->Bewerkstaat();
    const auto regel = std::make_shared<ProefFactuurRegel>();
    regel->nummer = "1";
    regel->staat.HuidigeKolom = 4;
    for (int toets : { Qt::Key_Return, Qt::Key_Escape }) {
        SCOPED_TRACE(toets);
        // Put back before each key, so that Wijzigen afterwards must come from this closing and
        // not from the previous round.
        regel->staat.Modus = lijsten::Bewerking::Geen;
        ASSERT_NE(toonKiezer(regel), nullptr);
        p.Wacht();
        p.Toets(static_cast<Qt::Key>(toets));
        p.Wacht(20);
        ASSERT_EQ(p.Scherm(kArtikelen), nullptr);
        EXPECT_EQ(regel->staat.Modus, lijsten::Bewerking::Wijzigen);
        EXPECT_EQ(regel->staat.HuidigeKolom, 1);
        EXPECT_EQ(regel->staat.CelBewerken, -1);
        EXPECT_EQ(groepen->Bewerkstaat().Modus, voor.Modus);
        EXPECT_EQ(groepen->Bewerkstaat().HuidigeKolom, voor.HuidigeKolom);
        EXPECT_EQ(groepen->Bewerkstaat().CelBewerken, voor.CelBewerken);
        EXPECT_EQ(groepen->Bewerkstaat().WijzigenToegestaan, voor.WijzigenToegestaan);
    }
}

// Seven fields are typed for a group: number, name and five accounts. The delete that follows must
// leave group 1 in the table, not just show a message.
TEST(ArtikelGroepenScherm, AGroupIsTypedByKeysAndAnUsedGroupIsNotDeleted)
{
    tkrtest::Programma p;
    const char* scherm = schermnaam::ArtikelGroepen;
    ASSERT_TRUE(p.KiesMenu("mnuFacturenArtikelGroepen"));
    p.Wacht();
    ASSERT_NE(p.Scherm(scherm), nullptr);
    EXPECT_EQ(
        p.Cel(scherm, 2, 0) + "|" + p.Cel(scherm, 2, 1) + "|" + p.Cel(scherm, 2, 3), "1|artikelgroep1|8101");
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    for (const char* veld : { "7", "Verhuur", "8001", "8101", "8201", "", "" }) {
        p.Typ(veld);
        p.Toets(Qt::Key_Return);
    }
    p.Wacht();
    db::Connection& c = db::DatabaseConnectie();
    auto rs = c.query(
        "SELECT ART_GR_NAA, ART_GR_BT0, ART_GR_BT1, ART_GR_BT2, ART_GR_BT5 FROM TABELE WHERE ART_GROEP=7");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs[0].toText(), "Verhuur");
    EXPECT_EQ(rs[1].toText() + "|" + rs[2].toText() + "|" + rs[3].toText(), "8001|8101|8201");
    // An account left empty is stored as NULL, not as zero or an empty text.
    EXPECT_TRUE(rs[4].isNull());

    // Group 1 has article 1: the delete is refused at the press.
    auto* grid = raster(p, scherm);
    grid->setFocus();
    p.Wacht();
    int groep1 = 1;
    while (groep1 < grid->Rows() - 1 && grid->TextMatrix(groep1, 0) != "1")
        ++groep1;
    // The row is reached by arrow keys as a user would; at most one of the two loops has work to
    // do, depending on which side of group 1 the cursor stands.
    while (grid->Row() > groep1)
        p.Toets(Qt::Key_Up);
    while (grid->Row() < groep1)
        p.Toets(Qt::Key_Down);
    QTest::mouseClick(p.Scherm(scherm)->findChild<QPushButton*>("Command1_2"), Qt::LeftButton);
    p.Wacht();
    EXPECT_EQ(p.Banner(),
        "Dit artikelnummer kan niet verwijderd worden, omdat het in de tabel artikelen voorkomt.");
    EXPECT_FALSE(c.query("SELECT 1 FROM TABELE WHERE ART_GROEP=1").eof());
}

// The groups screen opens halfway through a new article. On Esc the articles screen must be back
// in the same mode, on the same column, with the number 9 still in its row.
TEST(ArtikelGroepenScherm, OpenedFromTheArticlesGroupListItHandsTheArticleItsStateBack)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuFacturenArtikelen"));
    p.Wacht();
    QTest::mouseClick(p.Scherm(kArtikelen)->findChild<QPushButton*>("Command1_1"), Qt::LeftButton);
    p.Wacht();
    p.Typ("9");
    p.Toets(Qt::Key_Return);
    ASSERT_EQ(raster(p, kArtikelen)->Col(), 1);
    // Insert in the group list shows the groups over the articles.
    p.Toets(Qt::Key_Down);
    // Remembered before Insert, as the mode to find again after the groups screen closes.
    const lijsten::Bewerking modus = p.Modus(kArtikelen);
    ASSERT_NE(modus, lijsten::Bewerking::Geen);
    p.Toets(Qt::Key_Insert);
    p.Wacht(50);
    ASSERT_NE(p.Scherm(schermnaam::ArtikelGroepen), nullptr);
    // The groups screen starts with its own state, not with the edit that is under way on the
    // articles screen.
    EXPECT_EQ(p.Modus(schermnaam::ArtikelGroepen), lijsten::Bewerking::Geen);
    p.Toets(Qt::Key_Escape);
    p.Wacht(50);
    EXPECT_EQ(p.Scherm(schermnaam::ArtikelGroepen), nullptr);
    EXPECT_EQ(p.Modus(kArtikelen), modus);
    EXPECT_EQ(dynamic_cast<GridHost&>(*p.Scherm(kArtikelen)).Bewerkstaat().HuidigeKolom, 1);
    EXPECT_EQ(raster(p, kArtikelen)->Col(), 1);
    EXPECT_EQ(p.Cel(kArtikelen, raster(p, kArtikelen)->Row(), 0), "9");
}

TEST(OmzetScherm, TheMenuEntryListsTheInvoicedTurnoverPerCustomer)
{
    tkrtest::Programma p;
    db::Connection& c = db::DatabaseConnectie();
    // Adds an invoice journal only when the database has none of kind F.
    if (c.query("SELECT 1 FROM TABELC WHERE DB_SOORT='F'").eof())
        c.execute("INSERT INTO TABELC (BOEK, DB_SOORT) VALUES ('FAK', 'F')");
    // Another number a float would change, so the customer's number must pass through the list as
    // a whole number.
    c.execute("INSERT INTO TABELD (NUM, NAAM) VALUES (16777217, 'Grote Klant')");
    // Turnover is booked as negative amounts and listed with the sign turned: -10000 and -2550
    // fold into one row of 125,50.
    for (int64_t centen : { -10000, -2550 })
        c.execute("INSERT INTO TABELB (S, DB_SOORT, REGEL, REKEN, SUBADMIN, RELAT, FAKTUUR, DATUM, BEDRAG, "
                  "ART_NUMMER, "
                  "BTW_REK) VALUES ('FAK','F',1,8101,'F',16777217,5,?,?,1,0)",
            { "2024-03-01", centen });
    const char* scherm = schermnaam::OmzetCijfers;
    ASSERT_TRUE(p.KiesMenu("mnuGefactureerdeOmzetperklant"));
    p.Wacht();
    ASSERT_NE(p.Scherm(scherm), nullptr);
    EXPECT_EQ(p.Scherm(scherm)->windowTitle().toStdString(), "Gefactureerde Omzet per klant");
    EXPECT_EQ(p.Cel(scherm, 1, 0) + "|" + p.Cel(scherm, 1, 1) + "|" + p.Cel(scherm, 1, 5),
        "16777217|Grote Klant|" + prijs(12550));
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm(scherm), nullptr);
}

} // namespace
