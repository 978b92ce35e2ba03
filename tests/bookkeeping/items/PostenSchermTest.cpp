// The item screens and the dunning screen in the running program, driven by keys: the
// drill-down of all relations and its refusal of a relation that is not there, the items
// of one relation and their way back to the relation list, and a batch of reminder
// letters handed to the word processor.
#include "bookkeeping/items/screens/PostenScherm.h"
#include "bookkeeping/items/OpenPosten.h"
#include "bookkeeping/items/PostenLijst.h"
#include "bookkeeping/items/screens/frmAanmanenRelatiesNew.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Posten.h"
#include "schermnamen/Uitvoer.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace tkr;

class PostenSchermTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c().execute("UPDATE TABELA SET BOEKJA_VAN='01-01-2024', BOEKJA_TOT='31-12-2024', LAST_DEBNR=NULL");
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
        c().execute(
            "INSERT INTO TABELD (NUM, NAAM, INIT, SLEUTEL_1, ADRES, PC, PLAATS, BET_TERMIJ, C_AANMANEN) "
            "VALUES (1, 'Jansen BV', 'J.', 'JANSEN', 'Dorpsstraat 1', '1234 AB', 'Ergens', 30, 'J')");
    }

    static db::Connection& c() { return db::DatabaseConnectie(); }

    void lijn(int64_t regel, const char* soort, int64_t relatie, int64_t factuur, int64_t bedrag,
        const std::string& datum = "2024-03-15")
    {
        c().execute(
            "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
            "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) VALUES "
            "(3, ?, ?, ?, 1300, 0, 'D', ?, ?, ?, ?, 'Regel', 0, 0, 0, 0, 0)",
            { std::string(soort[0] == 'N' ? "KAS" : "VERKOO"), soort, regel, relatie, factuur, datum,
                bedrag });
    }

    std::string cel(const char* scherm, int rij, int kolom) { return p.Cel(scherm, rij, kolom); }

    // The preview's Mailen: the mail form it opens; null without a preview or a form.
    QWidget* mailVanuitPreview()
    {
        auto* preview = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
        if (!preview)
            return nullptr;
        preview->cmdMailen_Click();
        p.Wacht(30);
        return p.Scherm("frmSendMail");
    }

    void toets(int key, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        p.Toets(key, m);
        p.Wacht(30);
    }

    tkrtest::Programma p;
};

TEST_F(PostenSchermTest, AllDebtorsDrillDownToTheLinesAndBackAndAMissingRelationOpensNothing)
{
    lijn(1, "V", 1, 5, 12100);
    lijn(2, "N", 1, 5, -5000);
    lijn(3, "V", 999, 6, 1000); // a debtor number without a debtor
    ASSERT_TRUE(menu::KiesMenu("mnuDebiteurenAlleRelatiesPosten"));
    p.Wacht(30);
    const char* s = schermnaam::AlleRelatiesPosten;
    ASSERT_NE(p.Scherm(s), nullptr);
    EXPECT_EQ(cel(s, 1, 0), "1");
    EXPECT_EQ(cel(s, 1, 5), "71,00");
    EXPECT_EQ(cel(s, 2, 0), "999");
    EXPECT_EQ(cel(s, 4, 0), "Totaal");
    EXPECT_EQ(cel(s, 4, 5), "81,00");

    toets(Qt::Key_Return); // the items of debtor 1
    EXPECT_EQ(cel(s, 0, 0), "Fact.Nr.");
    EXPECT_EQ(cel(s, 1, 0), "5");
    EXPECT_EQ(cel(s, 1, 3), "-50,00");
    EXPECT_EQ(p.Scherm(s)->windowTitle().toStdString(), "Alle Relaties Posten Jansen BV (1)");
    EXPECT_EQ(data::Tekst(c().scalar("SELECT LAST_DEBNR FROM TABELA")), "1");

    toets(Qt::Key_Return); // the lines of invoice 5, its total in the header
    EXPECT_EQ(cel(s, 0, 5), "71,00");
    EXPECT_EQ(cel(s, 1, 1), "1");
    EXPECT_EQ(cel(s, 2, 1), "2");

    toets(Qt::Key_Escape);
    EXPECT_EQ(cel(s, 1, 0), "5");
    toets(Qt::Key_Escape);
    EXPECT_EQ(cel(s, 0, 0), "RelatieNr.");

    // The relation without a row in the debtors table opens nothing.
    toets(Qt::Key_Down);
    toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "Er zijn geen gegevens gevonden voor deze crediteur of debiteur.");
    EXPECT_EQ(cel(s, 0, 0), "RelatieNr.");

    toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm(s), nullptr);
}

TEST_F(PostenSchermTest, TheItemsOfOneDebtorSwitchToAllItemsAndGoBackToTheDebtorList)
{
    lijn(1, "V", 1, 5, 12100);
    lijn(2, "N", 1, 5, -12100);
    lijn(3, "V", 1, 7, 3000);
    menu::ToonScherm(schermnaam::RelatiePostenVan, menu::Opening { .opdracht = "menuknop513" }, { "D", 1 });
    p.Wacht(30);
    const char* s = schermnaam::RelatiePosten;
    ASSERT_NE(p.Scherm(s), nullptr);
    EXPECT_EQ(cel(s, 1, 0), "7");
    EXPECT_EQ(cel(s, 3, 0), "totaal");
    toets(Qt::Key_F5); // all items: the paid invoice too
    EXPECT_EQ(cel(s, 1, 0), "5");
    EXPECT_EQ(cel(s, 1, 8), "0,00");
    EXPECT_EQ(cel(s, 2, 0), "7");
    toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm(s), nullptr);
    EXPECT_NE(p.Scherm("frmDebiteurenNew"), nullptr);
}

// The items opened on another relation while they are loaded show that relation: the
// screen is made anew with the relation its opener hands now, in front.
TEST_F(PostenSchermTest, TheLoadedItemsOpenedOnAnotherRelationShowThatOne)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, INIT, SLEUTEL_1, ADRES, PC, PLAATS, BET_TERMIJ, C_AANMANEN) "
                "VALUES (2, 'Pietersen', 'P.', 'PIETERSEN', 'Kerkstraat 2', '4321 BA', 'Elders', 30, 'J')");
    lijn(1, "V", 1, 7, 3000);
    lijn(2, "V", 2, 9, 4500);
    const char* s = schermnaam::RelatiePosten;
    struct Stap {
        int64_t relatie;
        const char* factuur;
        const char* bedrag;
    };
    for (const Stap& stap :
        { Stap { 1, "7", "30,00" }, Stap { 2, "9", "45,00" }, Stap { 1, "7", "30,00" } }) {
        SCOPED_TRACE(stap.relatie);
        QWidget* voor = p.Scherm(s);
        QWidget* scherm = menu::ToonScherm(
            schermnaam::RelatiePostenVan, menu::Opening { .opdracht = "menuknop513" }, { "D", stap.relatie });
        p.Wacht(30);
        ASSERT_NE(scherm, nullptr);
        EXPECT_EQ(p.Scherm(s), scherm);
        if (voor)
            EXPECT_NE(scherm, voor) << "made anew";
        EXPECT_EQ(cel(s, 1, 0), stap.factuur);
        EXPECT_EQ(cel(s, 1, 4), stap.bedrag);
        EXPECT_TRUE(p.Vooraan(s));
    }
}

// Two item lists open at once each keep their own choice between open and all items: F5
// in one switches that one alone, and the other switches on its own first F5.
TEST_F(PostenSchermTest, TwoItemListsOpenAtOnceEachSwitchOnTheirOwnF5)
{
    lijn(1, "V", 1, 5, 12100);
    lijn(2, "N", 1, 5, -12100); // invoice 5 is paid: only among all items
    lijn(3, "V", 1, 7, 3000);
    auto* relatie = dynamic_cast<posten::PostenScherm*>(menu::ToonScherm(
        schermnaam::RelatiePostenVan, menu::Opening { .opdracht = "menuknop513" }, { "D", 1 }));
    auto* perFactuur
        = dynamic_cast<posten::PostenScherm*>(menu::ToonSchermVoor(schermnaam::Posten, "menuknop515"));
    p.Wacht(30);
    ASSERT_TRUE(relatie && perFactuur);
    struct Stap {
        posten::PostenScherm* f5In;
        bool relatieAlle, perFactuurAlle; // all items shown after the F5
    };
    const Stap stappen[] = { { relatie, true, false }, { perFactuur, true, true }, { relatie, false, true } };
    for (const Stap& s : stappen) {
        SCOPED_TRACE(s.f5In->objectName().toStdString());
        module1ext::SchermVenster(s.f5In)->activateWindow();
        s.f5In->MSHFlexGrid1->setFocus();
        p.Wacht();
        toets(Qt::Key_F5);
        EXPECT_EQ(relatie->lijst().allePosten(), s.relatieAlle);
        EXPECT_EQ(perFactuur->lijst().allePosten(), s.perFactuurAlle);
        EXPECT_EQ(cel(schermnaam::RelatiePosten, 1, 0), s.relatieAlle ? "5" : "7");
    }
}

// The grid of the items per invoice asks the list for the rows it shows: every row it
// gives is that of the list read whole, in order, with the totals row last, before and
// after the switch to all items, and End reaches the last row.
TEST_F(PostenSchermTest, TheItemsPerInvoiceShowTheWholeListRowForRow)
{
    for (int64_t f = 1; f <= 120; ++f) {
        lijn(2 * f - 1, "V", 1, f, 1000 + f);
        if (f % 3 == 0)
            lijn(2 * f, "N", 1, f, -(1000 + f)); // paid: only among all items
    }
    menu::ToonSchermVoor(schermnaam::Posten, "menuknop515");
    p.Wacht(30);
    const char* s = schermnaam::Posten;
    ASSERT_NE(p.Scherm(s), nullptr);
    auto* grid = p.Scherm(s)->findChild<FlexGrid*>("MSHFlexGrid1");
    ASSERT_NE(grid, nullptr);
    for (const bool alle : { false, true }) {
        SCOPED_TRACE(alle ? "all items" : "open items");
        const posten::Rijen heel = posten::PostenPerFactuur(c(), posten::Soort::Debiteur, alle);
        ASSERT_EQ(heel.size(), (alle ? 120u : 80u) + 2u);
        ASSERT_EQ(grid->Rows(), static_cast<int>(heel.size()) + 1);
        for (size_t r = 0; r < heel.size(); ++r)
            for (size_t k = 0; k < heel[r].size() && k < static_cast<size_t>(grid->Cols()); ++k)
                ASSERT_EQ(cel(s, static_cast<int>(r) + 1, static_cast<int>(k)), heel[r][k]) << r << "," << k;
        toets(Qt::Key_End);
        EXPECT_EQ(grid->Row(), grid->Rows() - 1);
        if (!alle)
            toets(Qt::Key_F5);
    }
}

// The items per invoice show what was paid as an amount, as their totals row does, and the
// relation of the row under the cursor with its name and e-mail address whole.
TEST_F(PostenSchermTest, TheItemsPerInvoiceShowAmountsAndTheRelationWhole)
{
    c().execute("UPDATE TABELD SET NAAM='Drukkerij Jansen en Zonen BV', "
                "E_MAIL='administratie@drukkerij-jansen.nl' WHERE NUM=1");
    lijn(1, "V", 1, 5, 12100);
    lijn(2, "V", 1, 7, 3000);
    lijn(3, "N", 1, 7, -1000);
    menu::ToonSchermVoor(schermnaam::Posten, "menuknop515");
    p.Wacht(30);
    const char* s = schermnaam::Posten;
    ASSERT_NE(p.Scherm(s), nullptr);
    const std::string komma = DecimaalTeken.empty() ? "." : DecimaalTeken.substr(0, 1);
    EXPECT_EQ(cel(s, 1, 3), "0" + komma + "00");
    EXPECT_EQ(cel(s, 2, 3), "10" + komma + "00");
    EXPECT_EQ(cel(s, 4, 3), "10" + komma + "00") << "the totals row";
    auto* relatie = p.Scherm(s)->findChild<FlexGrid*>("MSHFlexGrid2");
    ASSERT_NE(relatie, nullptr);
    EXPECT_EQ(relatie->TextMatrix(0, 0), "Drukkerij Jansen en Zonen BV");
    EXPECT_EQ(relatie->TextMatrix(1, 2), "administratie@drukkerij-jansen.nl");
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*relatie, k), "") << k;
}

// An xdg-open of our own first on PATH that notes what it was asked to open.
class OpenenOpgenomen {
public:
    OpenenOpgenomen()
        : pad_(qgetenv("PATH"))
    {
        tkrtest::writeFile(
            map_ / "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log().string() + "'\n");
        std::filesystem::permissions(map_ / "xdg-open", std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(map_.path().string()) + ":" + pad_);
    }
    ~OpenenOpgenomen() { qputenv("PATH", pad_); }
    std::filesystem::path log() const { return map_ / "geopend.log"; }

private:
    tkrtest::TempDir map_;
    QByteArray pad_;
};

TEST_F(PostenSchermTest, ThreeMarkedDebtorsWithAGapGiveThreeLettersInOneFileForTheWordProcessor)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, BET_TERMIJ, C_AANMANEN) VALUES (2, 'Twee', 30, 'J'), "
                "(3, 'Drie', 30, 'J'), (4, 'Vier', 30, 'J'), (5, 'Vijf', 30, 'J')");
    for (int64_t d = 1; d <= 5; ++d)
        lijn(d, "F", d, 100 + d, 1000 * d, "2020-01-01");
    OpenenOpgenomen openen;
    ASSERT_TRUE(p.KiesMenu("mnuAanmanenDebiteuren"));
    p.Wacht(30);
    const char* s = schermnaam::AanmanenRelaties;
    ASSERT_NE(p.Scherm(s), nullptr);
    EXPECT_EQ(cel(s, 5, 0), "5");
    EXPECT_EQ(p.Cel(s, 1, 5, "MSHFlexGrid3"), "10,00");

    toets(Qt::Key_Down);
    EXPECT_EQ(p.Cel(s, 1, 5, "MSHFlexGrid3"), "20,00") << "the items follow the current debtor";
    // Rows 1, 2 and 4 marked, as a click marks them.
    auto* scherm = qobject_cast<posten::frmAanmanenRelatiesNew*>(p.Scherm(s));
    ASSERT_NE(scherm, nullptr);
    for (int r : { 1, 2, 4 })
        scherm->Markeer(r, true);
    // The progress bar over status panel 3: the grid's rows, one step per row walked.
    QProgressBar* balk = Hoofdvenster().Voortgangsbalk();
    ASSERT_NE(balk, nullptr);
    std::vector<int> standen;
    QObject::connect(balk, &QProgressBar::valueChanged, balk, [&](int v) {
        if (balk->isVisible())
            standen.push_back(v);
    });
    toets(Qt::Key_B, Qt::AltModifier); // "Toon &Brief"
    toets(Qt::Key_Return);
    p.Wacht(100);
    EXPECT_EQ(balk->maximum(), 6);
    EXPECT_EQ(standen, (std::vector<int> { 2, 3, 5 }));
    EXPECT_FALSE(balk->isVisible());
    EXPECT_TRUE(qobject_cast<QStatusBar*>(balk->parentWidget())) << "the bar stands in the status bar";

    const std::string totaal = tkrtest::readFile(p.ProgrammaMap() / "AfdrukTotaal.rtf");
    EXPECT_EQ(std::count(totaal.begin(), totaal.end(), '\f'), 3);
    for (const char* naam : { "Jansen BV", "Twee", "Vier" })
        EXPECT_NE(totaal.find(naam), std::string::npos) << naam;
    EXPECT_EQ(totaal.find("Drie"), std::string::npos);
    EXPECT_EQ(tkrtest::readFile(p.ProgrammaMap() / "Afdruk.rtf"), totaal);
    EXPECT_EQ(tkrtest::readFile(openen.log()), (p.ProgrammaMap() / "Afdruk.rtf").string() + "\n");
}

} // namespace

namespace {

// One debtor's letter: the preview shows it, "Afdruk.rtf" holds it for the word processor
// and the mail form, and the mail form is addressed to the debtor with the letter attached.
TEST_F(PostenSchermTest, OneLetterStaysInTheReportFileAndIsMailedToTheDebtor)
{
    c().execute("UPDATE TABELD SET E_MAIL='jansen@voorbeeld.nl' WHERE NUM=1");
    lijn(1, "F", 1, 101, 1000, "2020-01-01");
    ASSERT_TRUE(p.KiesMenu("mnuAanmanenDebiteuren"));
    p.Wacht(30);
    const char* s = schermnaam::AanmanenRelaties;
    auto* scherm = qobject_cast<posten::frmAanmanenRelatiesNew*>(p.Scherm(s));
    ASSERT_NE(scherm, nullptr);
    scherm->Markeer(1, true);
    toets(Qt::Key_B, Qt::AltModifier); // "Toon &Brief"
    toets(Qt::Key_Return);
    p.Wacht(50);

    const auto rtf = p.ProgrammaMap() / "Afdruk.rtf";
    ASSERT_TRUE(std::filesystem::exists(rtf));
    const std::string brief = tkrtest::readFile(rtf);
    EXPECT_NE(brief.find("Jansen BV"), std::string::npos);
    EXPECT_EQ(std::count(brief.begin(), brief.end(), '\f'), 1);
    EXPECT_FALSE(std::filesystem::exists(p.ProgrammaMap() / "AfdrukTotaal.rtf"));
    EXPECT_FALSE(Hoofdvenster().Voortgangsbalk()->isVisible()) << "no progress bar for one letter";

    auto* preview = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
    ASSERT_NE(preview, nullptr);
    preview->cmdMailen_Click();
    p.Wacht(30);
    QWidget* mail = p.Scherm("frmSendMail");
    ASSERT_NE(mail, nullptr);
    auto vak = [&](const char* naam) {
        auto* v = mail->findChild<QLineEdit*>(naam);
        return v ? v->text().toStdString() : std::string("(geen ") + naam + ")";
    };
    EXPECT_EQ(vak("txtToName"), "Jansen BV");
    EXPECT_EQ(vak("txtTo"), "jansen@voorbeeld.nl");
    EXPECT_EQ(vak("txtSubject"), "Toezending brief");
    EXPECT_EQ(vak("txtAttach"), rtf.string());
}

// Toon Brief closes the preview of the letter before first. While that preview's mail form
// keeps what the user typed (Nee), nothing is printed: no letter is made, and the preview and
// its form stay; on Ja they go and the letter is shown.
TEST_F(PostenSchermTest, TheNextLetterWaitsForThePreviewWhoseMailFormKeepsItsTyping)
{
    c().execute("UPDATE TABELD SET E_MAIL='jansen@voorbeeld.nl' WHERE NUM=1");
    lijn(1, "F", 1, 101, 1000, "2020-01-01");
    ASSERT_TRUE(p.KiesMenu("mnuAanmanenDebiteuren"));
    p.Wacht(30);
    auto* scherm = qobject_cast<posten::frmAanmanenRelatiesNew*>(p.Scherm(schermnaam::AanmanenRelaties));
    ASSERT_NE(scherm, nullptr);
    scherm->Markeer(1, true);
    toets(Qt::Key_B, Qt::AltModifier); // "Toon &Brief"
    toets(Qt::Key_Return);
    p.Wacht(50);
    QWidget* preview = p.Scherm(schermnaam::Preview);
    QWidget* mail = mailVanuitPreview();
    ASSERT_NE(mail, nullptr);
    mail->findChild<QLineEdit*>("txtSubject")->setText("Uw herinnering, zoals besproken");

    const auto rtf = p.ProgrammaMap() / "Afdruk.rtf";
    for (const int antwoord : { ui::vbNo, ui::vbYes }) {
        SCOPED_TRACE(antwoord == ui::vbNo ? "Nee" : "Ja");
        std::filesystem::remove(rtf);
        const size_t boxen = p.Boxen().size();
        p.BeantwoordBox(antwoord);
        scherm->Markeer(1, true);
        auto* brief = scherm->findChild<QPushButton*>("Command1_2");
        ASSERT_NE(brief, nullptr);
        brief->click();
        p.Wacht(50);
        ASSERT_EQ(p.Boxen().size(), boxen + 1);
        EXPECT_EQ(p.Boxen().back(),
            "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch sluiten?");
        if (antwoord == ui::vbNo) {
            EXPECT_FALSE(std::filesystem::exists(rtf)) << "no letter made";
            EXPECT_EQ(p.Scherm(schermnaam::Preview), preview);
            EXPECT_EQ(p.Scherm("frmSendMail"), mail);
        } else {
            EXPECT_TRUE(std::filesystem::exists(rtf));
            EXPECT_EQ(p.Scherm("frmSendMail"), nullptr);
            EXPECT_NE(p.Scherm(schermnaam::Preview), nullptr);
        }
    }
}

} // namespace

namespace {

// Two marked debtors make a run that lets the events run after each row and before the
// word processor: an Escape typed ahead behind the Enter that starts it waits until the run
// is done, and then closes the screen. Both letters (or both overviews) are made.
TEST_F(PostenSchermTest, EscTypedAheadIntoALetterOrOverviewRunWaitsUntilTheRunIsDone)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, BET_TERMIJ, C_AANMANEN) VALUES (2, 'Twee', 30, 'J')");
    lijn(1, "F", 1, 101, 1000, "2020-01-01");
    lijn(2, "F", 2, 102, 2000, "2020-01-01");
    const struct {
        Qt::Key knop;
        const char* toetsen;
    } gevallen[] = {
        { Qt::Key_B, "\r\x1b\x1b\x1b" }, // Toon &Brief
        { Qt::Key_O, "\r\x1b\x1b" }, // Toon &Overzicht
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.toetsen);
        OpenenOpgenomen openen;
        std::filesystem::remove(p.ProgrammaMap() / "Afdruk.rtf");
        ASSERT_TRUE(p.KiesMenu("mnuAanmanenDebiteuren"));
        p.Wacht(30);
        const char* s = schermnaam::AanmanenRelaties;
        auto* scherm = qobject_cast<posten::frmAanmanenRelatiesNew*>(p.Scherm(s));
        ASSERT_NE(scherm, nullptr);
        for (int r : { 1, 2 })
            scherm->Markeer(r, true);
        toets(g.knop, Qt::AltModifier);
        p.TypVooruit(g.toetsen);
        p.Wacht(100);
        // What the word processor is handed holds both debtors.
        const std::string afdruk = tkrtest::readFile(p.ProgrammaMap() / "Afdruk.rtf");
        for (const char* naam : { "Jansen BV", "Twee" })
            EXPECT_NE(afdruk.find(naam), std::string::npos) << naam;
        EXPECT_FALSE(tkrtest::readFile(openen.log()).empty()) << "the run reached the word processor";
        EXPECT_FALSE(Hoofdvenster().Voortgangsbalk()->isVisible());
        EXPECT_EQ(p.Scherm(s), nullptr) << "the Escape closed the screen once the run was done";
    }
}

} // namespace
