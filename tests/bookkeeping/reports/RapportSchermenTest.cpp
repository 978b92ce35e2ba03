// The report screens in the running program: each made from its menu entry, written to
// "Afdruk.csv" and handed to the preview, after which only the preview stays; a report
// that cannot be built or written shows the abort banner and no preview.
#include "bookkeeping/invoicing/screens/FactuurSchermen.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "output/mail/screens/frmSendMail.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"
#include "schermnamen/Uitvoer.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace tkr;

namespace {

const char* const kAfgebroken = "Het afdrukken is afgebroken, bv. omdat het output-bestand nog open staat.";

db::Connection& c()
{
    return db::DatabaseConnectie();
}

void lijn(int64_t regel, const char* soort, int64_t reken, int64_t tegen, int64_t centen)
{
    c().execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "VALUES (1,'KAS',?,?,?,?,'',0,0,'2024-03-01',?,'',0,0,0,0,0,0)",
        { soort, regel, reken, tegen, centen });
}

std::vector<std::string> regels(const std::string& tekst)
{
    std::vector<std::string> uit;
    for (size_t van = 0, tot; (tot = tekst.find("\r\n", van)) != std::string::npos; van = tot + 2)
        uit.push_back(tekst.substr(van, tot - van));
    return uit;
}

// The field count of every row of the file as Python's csv module reads it (";").
std::vector<int> veldenPerRij(const std::filesystem::path& bestand)
{
    std::string uitvoer;
    EXPECT_EQ(tkrtest::runProgram({ "/usr/bin/python3", "-c",
                                      "import csv,sys\n"
                                      "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
                                      "    for r in csv.reader(f, delimiter=';'): print(len(r))\n",
                                      bestand.string() },
                  &uitvoer),
        0)
        << uitvoer;
    std::vector<int> aantallen;
    for (size_t van = 0, tot; (tot = uitvoer.find('\n', van)) != std::string::npos; van = tot + 1)
        aantallen.push_back(std::stoi(uitvoer.substr(van, tot - van)));
    return aantallen;
}

struct Rapportkeuze {
    const char* menu;
    const char* scherm;
    size_t regelLengte; // of every data line of the preview text
    size_t streep; // dashes of the rule lines (0: none)
    int velden; // of the heading and the data rows in the file
    int veldenKop;
};

const Rapportkeuze kRapporten[] = {
    { "mnuPeriodiekenBalans", "frmPeriodeBalansNew", 138, 135, 9, 9 },
    { "mnuPeriodiekenExploitatierekeningKort", "frmPeriodeExplrekeningNew", 134, 135, 9, 9 },
    { "mnuPeriodiekenVermogensVerloop", "frmPeriodeVermogenNew", 100, 106, 5, 4 },
    { "mnuAfdrukkenSaldivandeRekeningen", "frmSaldivandeRekeningenNew", 125, 0, 9, 9 },
};

class RapportSchermen : public ::testing::Test {
protected:
    void SetUp() override
    {
        locale::DecimaalTeken = ",";
        locale::LijstScheidingsteken = ";";
        c().execute("UPDATE TABELA SET Boekjaar='2024', VanDatum='01-01-2024', TotDatum='31-12-2024', "
                    "Boekja_van='01-01-2024', Boekja_tot='31-12-2024'");
        Staat().BoekjaarVan = "01-01-2024";
        Staat().BoekjaarTot = "31-12-2024";
        // A group name holding the separator and a quote; 12,50 on the cash account.
        c().execute("UPDATE TABELG SET GROEP_NAAM='Kas; \"contant\"' WHERE REKEN_SOOR='A' AND GROEP_NUM=10");
        lijn(1, "N", 1000, 8001, 1250);
        lijn(2, "N", 1020, 4000, -12345);
        lijn(3, "B", 1999, 1000, -50000);
        lijn(4, "N", 9000, 1020, 30000);
    }
    void sluitVoorbeeld()
    {
        if (QWidget* v = p.Scherm("frmPreview")) {
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(v));
        }
        p.Wacht();
    }
    std::filesystem::path csv() const { return p.ProgrammaMap() / "Afdruk.csv"; }
    // The text of the document the preview shows (empty without a preview).
    std::string voorbeeldTekst()
    {
        auto* voorbeeld = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
        return voorbeeld ? voorbeeld->Voorbeeld().Document.tekst : std::string();
    }

    tkrtest::Programma p;
};

} // namespace

TEST_F(RapportSchermen, EachReportLeavesItsFileAndItsPreview)
{
    for (const Rapportkeuze& r : kRapporten) {
        SCOPED_TRACE(r.menu);
        sluitVoorbeeld();
        std::filesystem::remove(csv());
        ASSERT_TRUE(p.KiesMenu(r.menu));
        p.Wacht(20);
        EXPECT_EQ(p.Scherm(r.scherm), nullptr) << "the report screen goes once it is up";
        QWidget* voorbeeld = p.Scherm("frmPreview");
        ASSERT_NE(voorbeeld, nullptr);
        EXPECT_TRUE(voorbeeld->isVisible());

        // The preview text: the rules and the fixed-width data lines.
        const std::vector<std::string> tekst = regels(voorbeeldTekst());
        size_t eerste = 0; // the first data line: after the second rule, or the heading
        int streepRegels = 0;
        for (size_t i = 0; i < tekst.size() && !eerste; ++i) {
            if (r.streep && tekst[i] == std::string(r.streep, '-') && ++streepRegels == 2)
                eerste = i + 1;
            if (!r.streep && tekst[i].rfind("Reken", 0) == 0)
                eerste = i + 1;
        }
        ASSERT_GT(eerste, 0U);
        ASSERT_LT(eerste, tekst.size());
        for (size_t i = eerste; i < tekst.size(); ++i)
            EXPECT_EQ(tekst[i].size(), r.regelLengte) << "line " << i << ": '" << tekst[i] << "'";

        // The file: the title lines one field each, the heading and data rows their fields.
        const std::vector<int> velden = veldenPerRij(csv());
        ASSERT_GE(velden.size(), eerste + 1);
        const size_t kop = r.streep ? eerste - 2 : eerste - 1;
        for (size_t i = 0; i < eerste; ++i)
            EXPECT_EQ(velden[i], i == kop ? r.veldenKop : std::min(velden[i], 1)) << "row " << i;
        for (size_t i = eerste; i + 1 < velden.size(); ++i)
            EXPECT_EQ(velden[i], r.velden) << "row " << i;
        EXPECT_EQ(velden.back(), 0) << "the file ends with an empty line";
    }
    std::ifstream f(csv(), std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(inhoud.find(";         12,50;"), std::string::npos) << "12,50 in its field";
}

// A group name holding the separator and a quote stays one field; an amount wider than
// its field keeps every digit and widens the line.
TEST_F(RapportSchermen, TheBalanceSheetQuotesAGroupNameAndKeepsEveryDigit)
{
    lijn(5, "N", 1030, 4000, -1234567890123);
    ASSERT_TRUE(p.KiesMenu("mnuPeriodiekenBalans"));
    p.Wacht(20);
    std::ifstream f(csv(), std::ios::binary);
    const std::string inhoud((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_NE(inhoud.find("\"Kas; \"\"contant\"\"    \""), std::string::npos) << inhoud;
    bool breed = false;
    for (const std::string& regel : regels(voorbeeldTekst()))
        if (regel.rfind("Giro", 0) == 0) {
            EXPECT_EQ(regel.substr(32, 15), "-12345678901,23");
            EXPECT_EQ(regel.size(), 139U);
            breed = true;
        }
    EXPECT_TRUE(breed);
}

// A statement that fails, or a file that cannot be written: the abort banner, no preview;
// the report screen stays until the user closes it, so the banner is not cleared under it.
TEST_F(RapportSchermen, AFailedReportShowsTheAbortBannerAndNoPreview)
{
    for (const bool bestand : { false, true }) {
        for (const Rapportkeuze& r : kRapporten) {
            SCOPED_TRACE(std::string(r.menu) + (bestand ? " file" : " statement"));
            sluitVoorbeeld();
            if (bestand) {
                std::filesystem::remove(csv());
                std::filesystem::create_directory(csv()); // no file can be written there
            } else {
                c().execute(
                    "CREATE TRIGGER weiger BEFORE UPDATE ON TABELR BEGIN SELECT RAISE(ABORT, 'nee'); END");
            }
            ASSERT_TRUE(p.KiesMenu(r.menu));
            p.Wacht(20);
            EXPECT_EQ(p.Banner(), kAfgebroken);
            EXPECT_EQ(p.Scherm("frmPreview"), nullptr);
            QWidget* scherm = p.Scherm(r.scherm);
            ASSERT_NE(scherm, nullptr) << "the screen stays with the banner until it is closed";
            EXPECT_TRUE(menu::ProbeerSchermTeSluiten(scherm));
            if (bestand)
                std::filesystem::remove(csv());
            else
                c().execute("DROP TRIGGER weiger");
        }
    }
}

// The mail of a report is addressed to nobody, also when an invoice to a debtor was shown
// in the preview just before it; the invoice's own mail names that debtor.
TEST_F(RapportSchermen, TheMailOfAReportAfterAnInvoiceNamesNoDebtor)
{
    c().execute("INSERT INTO TABELD (NUM, NAAM, E_MAIL) VALUES (5678, 'Pietersen', 'piet@voorbeeld.nl')");
    const auto toonFactuur = [] {
        facturen::TekstInvoer factuur;
        factuur.adresNaam = "Pietersen";
        factuur.debiteurNummer = 5678;
        factuur.factuurNummer = "7";
        factuur.datum = "15-03-2024";
        // The invoice browser's print, under its command.
        facturen::ToonInPreview(factuur, menuknop::FacturenBekijken);
        return true;
    };
    struct Stap {
        const char* wat;
        std::function<bool()> toon;
        const char* naam; // the addressee the mail form offers
        const char* adres;
    };
    const std::vector<Stap> stappen = {
        { "invoice", toonFactuur, "Pietersen", "piet@voorbeeld.nl" },
        { "balance sheet", [this] { return p.KiesMenu("mnuPeriodiekenBalans"); }, "", "" },
    };
    for (const Stap& s : stappen) {
        SCOPED_TRACE(s.wat);
        ASSERT_TRUE(s.toon());
        p.Wacht(20);
        auto* voorbeeld = qobject_cast<frmPreview*>(p.Scherm(schermnaam::Preview));
        ASSERT_NE(voorbeeld, nullptr);
        ASSERT_TRUE(voorbeeld->isVisible());
        QTest::mouseClick(voorbeeld->cmdMailen, Qt::LeftButton);
        p.Wacht();
        auto* formulier = dynamic_cast<mail::frmSendMail*>(p.Scherm(schermnaam::SendMail));
        ASSERT_NE(formulier, nullptr);
        EXPECT_EQ(formulier->txtToName->text().toStdString(), s.naam);
        EXPECT_EQ(formulier->txtTo->text().toStdString(), s.adres);
        EXPECT_EQ(formulier->txtAttach->text().toStdString(), (p.ProgrammaMap() / "Afdruk.rtf").string());
        EXPECT_TRUE(menu::ProbeerSchermTeSluiten(formulier));
        p.Wacht();
    }
}
