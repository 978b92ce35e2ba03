// The service report in ZEPT2010's real main window: the entry column filled in by keys,
// the PDF for the mail book, the printed sheets with their follow-up questions, and the
// remembered choices after the program starts again.
#include "common/state/SharedState.h"
#include "output/mail/screens/frmSendMail.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "service/records/Sessie.h"
#include "service/report/ServiceRapport.h"
#include "service/report/screens/frmPreServiceRapport.h"
#include "service/report/screens/frmServiceRapport.h"
#include "shell/layout/SchermOpzet.h"
#include "shell/menu/Menus.h"
#include "shell/ui/MDIForm1.h"
#include "tests/output/mail/MailPeers.h"
#include "tests/output/mail/screens/TijdensVerzenden.h"
#include "tests/pdf/support/PdfTestSupport.h"
#include "tests/service/SessieWaarden.h"
#include "tests/support/ServiceProgramma.h"

#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

class ServiceRapportScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        Printer::Huidig().PdfUitvoer((uit_.path() / "printer.pdf").string());
        db::Connection& c = db::DatabaseConnectie();
        c.execute("INSERT INTO Articles VALUES ('001.0000', 'Ontharder', 'Aqua', 'AQ-200')");
        c.execute("INSERT INTO Monteur VALUES (1, 'Jan Boer', 'JB', '06-1234')");
        c.execute("INSERT INTO Monteur VALUES (2, 'Piet Smit', 'PS', '06-5678')");
        c.execute("INSERT INTO Status VALUES (1, 'Garantie')");
        c.execute("INSERT INTO Factuur VALUES (1, 'Contant')");
        c.execute("INSERT INTO Factuur VALUES (2, 'Op rekening')");
        klant(naam_, 8);
        Registry::Instance().RegSave("BedrijfsNrZEPT", "10.001");
        tkrtest::WijzigHerkomst([&](auto& r) { r.planning = 0; });
        tkrtest::WijzigPlanWeken([&](auto& r) { r.gekozen.clear(); });
    }
    void TearDown() override { Printer::Huidig().PdfUitvoer(""); }

    static void klant(const std::string& naam, int machines)
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("DELETE FROM Klanten");
        c.execute("DELETE FROM Machine");
        c.execute("INSERT INTO Klanten (Field1, Field2, Field3, Field4, Field5, Field10, Field15, Field27, "
                  "Field30, Field32) VALUES ('10.001', ?, 'Dorpsstraat 1', '1234 AB', 'Ede', 'Contant', "
                  "'info@bakker.nl', '12-19 38-19', 'wacht', ?)",
            { naam, std::to_string(machines) });
        for (int n = 1; n <= machines; ++n)
            c.execute("INSERT INTO Machine (Field1, Field2, Field3, Field4, Field5, Field18, Field19) VALUES "
                      "('001.0000', '10.001', ?, ?, ?, '2019-03-05', '12-19')",
                { std::to_string(n), "SN" + std::to_string(n), "kelder " + std::to_string(n) });
    }

    // The customer on the home screen (Z), then the report as its openers show it.
    void openRapport()
    {
        p.Toets(Qt::Key_Z);
        menu::ToonScherm("frmServiceRapport", true);
        menu::ToonScherm("frmPreServiceRapport", true);
        p.Wacht(20);
        ASSERT_NE(invoer(), nullptr);
        ASSERT_NE(blad(), nullptr);
    }
    service::frmPreServiceRapport* invoer() const
    {
        return dynamic_cast<service::frmPreServiceRapport*>(p.Scherm("frmPreServiceRapport"));
    }
    service::frmServiceRapport* blad() const
    {
        return dynamic_cast<service::frmServiceRapport*>(p.Scherm("frmServiceRapport"));
    }
    void enter(const QString& tekst)
    {
        p.Typ(tekst);
        p.Toets(Qt::Key_Return);
    }
    // The whole entry column by keys: date, four choices, the quantities, the remarks.
    void vulIn(const QString& opmerking = "achterom, hond")
    {
        enter("05032024");
        enter("Jan Boer");
        enter("Garantie");
        enter("Servicebeurt/Levering producten");
        p.Toets(Qt::Key_Return); // the customer's own invoicing form is proposed
        for (const char* waarde : { "1", "2", "1", "1", "10", "Filterpatroon", "2", "stuks" })
            enter(waarde);
        p.Typ(opmerking);
    }
    static int paginas(const std::filesystem::path& pdf)
    {
        std::string info;
        tkrtest::runProgram({ "pdfinfo", pdf.string() }, &info);
        const auto p = info.find("Pages:");
        return p == std::string::npos ? -1 : std::stoi(info.substr(p + 6));
    }
    std::filesystem::path mailMap() const { return p.ProgrammaMap() / "mail-map"; }
    std::vector<std::string> inMailMap() const
    {
        std::vector<std::string> namen;
        if (std::filesystem::exists(mailMap()))
            for (const auto& e : std::filesystem::directory_iterator(mailMap()))
                namen.push_back(e.path().filename().string());
        return namen;
    }

    tkrtest::TempDir uit_;
    std::string naam_ = "Bakker";
    tkrtest::ServiceProgramma p;
};

} // namespace

TEST_F(ServiceRapportScherm, KeysFillThePageAndTheRememberedChoices)
{
    openRapport();
    vulIn();
    auto* b = blad();
    EXPECT_EQ(b->MSHFlexGrid[7]->TextMatrix(1, 0).find("Jan Boer"), 0u);
    EXPECT_EQ(b->MSHFlexGrid[7]->TextMatrix(1, 3).find("Contant"), 0u) << "the customer's own code";
    EXPECT_EQ(b->MSHFlexGrid[3]->TextMatrix(0, 1), "1");
    EXPECT_EQ(b->MSHFlexGrid[3]->TextMatrix(5, 0), "Filterpatroon");
    EXPECT_EQ(b->MSHFlexGrid[1]->TextMatrix(1, 5), "05-03-2019");
    EXPECT_EQ(b->MSHFlexGrid[1]->TextMatrix(7, 3), "kelder 7");
    EXPECT_EQ(b->Label1[7]->text().toStdString(), "datum: 05-03-2024");
    EXPECT_TRUE(invoer()->Command1[1]->isEnabled());
    EXPECT_TRUE(invoer()->Command1[3]->isEnabled());
    ASSERT_NE(invoer()->Waarden(), nullptr);
    EXPECT_EQ(invoer()->Waarden()->route.FI, "3");
    EXPECT_EQ(invoer()->Waarden()->route.SB, "1");

    // The remembered rows come back by their key after the next start, also when the
    // table returns them in another order.
    db::Connection& c = db::DatabaseConnectie();
    c.execute("CREATE TABLE Oud AS SELECT * FROM Rapport");
    c.execute("DELETE FROM Rapport");
    c.execute("INSERT INTO Rapport SELECT * FROM Oud ORDER BY Field1 DESC");
    c.execute("DROP TABLE Oud");
    p.Herstart();
    klant(naam_, 8);
    openRapport();
    p.Toets(Qt::Key_Down); // in the date box: "DagInvoer Ophalen"
    auto tekst
        = [this](int box) { return static_cast<QLineEdit*>(invoer()->Text1[box])->text().toStdString(); };
    EXPECT_EQ(tekst(0), "05-03-2024");
    EXPECT_EQ(tekst(1), "Jan Boer");
    EXPECT_EQ(tekst(2), "Garantie");
    EXPECT_EQ(tekst(3), "Servicebeurt/Levering producten");
    EXPECT_EQ(tekst(4), "Contant");
    EXPECT_EQ(invoer()->Waarden()->redenID, 1);
    EXPECT_TRUE(invoer()->Combo1[2]->hasFocus() || invoer()->Combo1[2]->isAncestorOf(p.Focus()));
}

// Opened from the agenda, the entry opens its page and carries the message into its
// remarks with a blank after it; what is typed there after the quantities comes after
// the message as words of its own, and is printed so. One blank stands between them
// whatever the message ends in, and none is added to no message or left at the end.
TEST_F(ServiceRapportScherm, OpenedFromTheAgendaTheRemarksTypedComeAfterTheMessage)
{
    const struct {
        const char* bericht; // the agenda message
        const char* getypt; // typed in the remarks
        const char* opmerkingen; // the remarks box
        const char* bewaard; // the remarks as the page prints them
    } gevallen[] = {
        { "zon: filter bestellen", "Twee filters geplaatst.", "zon: filter bestellen Twee filters geplaatst.",
            "zon: filter bestellen Twee filters geplaatst." },
        { "afspraak  ", "Twee", "afspraak Twee", "afspraak Twee" },
        { "afspraak", "", "afspraak ", "afspraak" },
        { "", "Twee", "Twee", "Twee" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bericht);
        db::DatabaseConnectie().execute("DELETE FROM Agenda");
        db::DatabaseConnectie().execute(
            "INSERT INTO Agenda (ID, DatumInvoer, DatumLimiet, MedeWerker, Bedrijfsnr, BedrijfsNaam, Plaats, "
            "Bericht) VALUES (7, '03-02-2025', '14-12-2025', 'JA', '10.001', ?, 'Ede', ?)",
            { naam_, g.bericht });
        ASSERT_TRUE(p.KiesMenu("mnuAgenda"));
        QWidget* agenda = p.Scherm("frmAgendaNew");
        ASSERT_NE(agenda, nullptr);
        agenda->findChild<QPushButton*>("Command1_0")->setFocus(); // "Servicerapport"
        p.Toets(Qt::Key_Return);
        p.Wacht(20);
        ASSERT_NE(invoer(), nullptr);
        ASSERT_NE(blad(), nullptr) << "the entry opens its page";
        EXPECT_TRUE(p.Vooraan("frmPreServiceRapport"));
        vulIn(g.getypt);
        EXPECT_EQ(static_cast<QTextEdit*>(invoer()->Text1[13])->toPlainText().toStdString(), g.opmerkingen);
        // The page shows what the entry took, and reads its values when it is brought forward.
        EXPECT_EQ(blad()->MSHFlexGrid[7]->TextMatrix(1, 0).find("Jan Boer"), 0u);
        module1ext::ZetVenstervoor(blad());
        p.Wacht(20);
        EXPECT_EQ(blad()->MSHFlexGrid[4]->TextMatrix(3, 2), "Akkoord Klant       (Datum: 05-03-2024)");
        module1ext::ZetVenstervoor(invoer());
        invoer()->Command1_Click(3); // "Scannen": the remarks as the page prints them
        p.Wacht(20);
        ASSERT_NE(invoer(), nullptr);
        ASSERT_NE(invoer()->Waarden(), nullptr);
        EXPECT_EQ(invoer()->Waarden()->opmerkingen, g.bewaard);
        for (const char* scherm : { "frmPreServiceRapport", "frmServiceRapport", "frmAgendaNew" })
            if (QWidget* w = p.Scherm(scherm)) {
                EXPECT_TRUE(menu::ProbeerSchermTeSluiten(w));
            }
        p.Wacht(20);
    }
}

TEST_F(ServiceRapportScherm, ThePageButtonsStepThroughSevenMachinesAPage)
{
    openRapport();
    auto* b = blad();
    auto regels = [b] {
        std::string s;
        for (int r = 1; r <= 7; ++r)
            s += b->MSHFlexGrid[1]->TextMatrix(r, 3).empty() ? '-'
                                                             : b->MSHFlexGrid[1]->TextMatrix(r, 3).back();
        return s;
    };
    EXPECT_EQ(regels(), "1234567");
    struct Stap {
        bool volgende; // the button pressed: NextPage, else PreviousPage
        int pagina;
        std::string regels;
        bool volgendeAan, vorigeAan;
    } stappen[] = {
        { true, 2, "8------", false, true }, { true, 2, "8------", false, true }, // on the last page
        { false, 1, "1234567", true, false }, { false, 1, "1234567", true, false }, // on the first page
    };
    for (const auto& s : stappen) {
        s.volgende ? b->NextPage_Click() : b->PreviousPage_Click();
        EXPECT_EQ(b->HuidigePagina(), s.pagina);
        EXPECT_EQ(regels(), s.regels);
        EXPECT_EQ(b->NextPage->isEnabled(), s.volgendeAan);
        EXPECT_EQ(b->PreviousPage->isEnabled(), s.vorigeAan);
    }
}

TEST_F(ServiceRapportScherm, ScanningLeavesOnePdfInTheMailFolder)
{
    openRapport();
    vulIn();
    // A window laid over the report page while it is scanned.
    auto* bladVenster = qobject_cast<QMdiSubWindow*>(module1ext::SchermVenster(blad()));
    ASSERT_NE(bladVenster, nullptr);
    QMdiArea* vlak = bladVenster->mdiArea();
    ASSERT_NE(vlak, nullptr);
    auto* over = new QLabel("over het rapport");
    over->setAutoFillBackground(true);
    over->setStyleSheet("background: #ff0000;");
    QMdiSubWindow* sub = vlak->addSubWindow(over);
    sub->setGeometry(module1ext::SchermVenster(blad())->geometry().adjusted(20, 20, -20, -20));
    sub->show();
    sub->raise();
    invoer()->Command1_Click(3);
    p.Wacht(20);

    const std::string pdfNaam = "12-19 38-19_10.001_Bakker_Ede_.pdf";
    EXPECT_EQ(inMailMap(), std::vector<std::string> { pdfNaam }) << "no page bitmap stays behind";
    const auto pdf = mailMap() / pdfNaam;
    EXPECT_EQ(paginas(pdf), 2);
    EXPECT_EQ(pdftest::outsideCheck(pdf, {}, false), "");
    // The pages as drawn: the report's ink, and none of the window over it.
    tkrtest::runProgram({ "pdftoppm", "-r", "40", pdf.string(), (uit_.path() / "blad").string() });
    for (const char* pagina : { "blad-1.ppm", "blad-2.ppm" }) {
        QImage beeld((uit_.path() / pagina).string().c_str());
        ASSERT_FALSE(beeld.isNull()) << pagina;
        int rood = 0, donker = 0;
        for (int y = 0; y < beeld.height(); ++y)
            for (int x = 0; x < beeld.width(); ++x) {
                const QColor k = beeld.pixelColor(x, y);
                rood += k.red() > 200 && k.green() < 60 && k.blue() < 60;
                donker += k.lightness() < 80;
            }
        EXPECT_EQ(rood, 0) << pagina;
        EXPECT_GT(donker, 500) << pagina;
    }
    delete sub;
}

TEST_F(ServiceRapportScherm, ANameWithSlashesOrDotsStaysInsideTheMailFolder)
{
    for (const std::string naam : { "../../Bakker/Zn", ".." }) {
        SCOPED_TRACE(naam);
        klant(naam, 3);
        openRapport();
        vulIn("");
        invoer()->Command1_Click(3);
        p.Wacht(20);
        const auto namen = inMailMap();
        ASSERT_EQ(namen.size(), 1u);
        EXPECT_EQ(paginas(mailMap() / namen[0]), 1);
        EXPECT_EQ(namen[0].find('/'), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(p.ProgrammaMap() / "Zn_Ede_.pdf"));
        std::filesystem::remove_all(mailMap());
        invoer()->Command1_Click(4);
        p.Wacht(20);
        EXPECT_EQ(p.Scherm("frmServiceRapport"), nullptr);
    }
}

TEST_F(ServiceRapportScherm, PrintingGivesASheetAPageThenTheRouteListAndThePlanWeek)
{
    openRapport();
    // The customer as the planning overview picks it: from its row of week 12-19.
    tkrtest::WijzigHerkomst([&](auto& r) { r.planning = -1; });
    tkrtest::WijzigPlanWeken([&](auto& r) { r.gekozen = "12-19"; });
    vulIn();
    p.BeantwoordBox(ui::vbYes); // into the route list
    p.BeantwoordBox(ui::vbNo); // no mail
    invoer()->Command1_Click(1);
    p.Wacht(20);
    EXPECT_EQ(paginas(uit_.path() / "printer.pdf"), 2);
    db::Connection& c = db::DatabaseConnectie();
    EXPECT_EQ(c.scalar("SELECT Sleutelveld FROM RouteLijst").toText(), "2024-03-05 JB");
    EXPECT_EQ(c.scalar("SELECT Opmerkingen FROM RouteLijst").toText(), "Zie servicerapport");
    EXPECT_EQ(c.scalar("SELECT FI FROM RouteLijst").toText(), "3");
    EXPECT_EQ(c.scalar("SELECT Field30 FROM Klanten").toText(), "pland");
    EXPECT_TRUE(blad()->NextPage->isVisible()) << "the user may page again";
    EXPECT_EQ(blad()->HuidigePagina(), 1);
}

TEST_F(ServiceRapportScherm, AFailingPrinterChangesNothing)
{
    openRapport();
    // The customer as the planning overview picks it: from its row of week 12-19.
    tkrtest::WijzigHerkomst([&](auto& r) { r.planning = -1; });
    tkrtest::WijzigPlanWeken([&](auto& r) { r.gekozen = "12-19"; });
    vulIn();
    Printer::Huidig().PdfUitvoer((uit_.path() / "geen-map" / "printer.pdf").string());
    const std::size_t vragen = p.Boxen().size();
    invoer()->Command1_Click(1);
    p.Wacht(20);
    EXPECT_EQ(p.Banner(), "Het servicerapport kon niet worden afgedrukt.");
    EXPECT_EQ(p.BannerKleur(), QColor(255, 0, 0));
    EXPECT_EQ(p.Boxen().size(), vragen) << "no route-list or mail question";
    db::Connection& c = db::DatabaseConnectie();
    EXPECT_EQ(c.scalar("SELECT Field30 FROM Klanten").toText(), "wacht");
    EXPECT_EQ(c.scalar("SELECT count(*) FROM RouteLijst").toInt(), 0);
    EXPECT_NE(invoer(), nullptr) << "both screens stay";
}

// At our font the four drop-down lists of the entry read whole from their first letter:
// their prompts, every choice they offer, and each choice in the box it goes into.
TEST_F(ServiceRapportScherm, TheEntrysListsReadWholeWithTheirPromptsAndChoices)
{
    openRapport();
    const auto afgekapt = &tkrtest::Programma::AfgekaptIn;
    const char* const prompts[] = { "Kies hier een Medewerker", "Kies hier een Status",
        "Kies hier Reden van Bezoek", "Kies hier FacturatieVorm" };
    for (int i = 0; i < 4; ++i) {
        QComboBox* lijst = invoer()->Combo1[static_cast<size_t>(i)];
        ASSERT_NE(lijst->lineEdit(), nullptr);
        EXPECT_EQ(lijst->currentText().toStdString(), prompts[i]);
        EXPECT_EQ(afgekapt(lijst->lineEdit(), lijst->currentText()), "") << i;
        auto* vak = static_cast<QLineEdit*>(invoer()->Text1[static_cast<size_t>(i + 1)]);
        for (int k = 0; k < lijst->count(); ++k) {
            EXPECT_EQ(afgekapt(lijst->lineEdit(), lijst->itemText(k)), "") << i;
            EXPECT_EQ(afgekapt(vak, lijst->itemText(k)), "") << i;
        }
    }
    EXPECT_GE(invoer()->Combo1[2]->findText("Servicebeurt/Levering producten"), 0);
}

// At our font the entry's labels read whole, each on its one line ("Reden van Bezoek" too),
// and so does the page's title of a one-off customer, which carries the firm's whole name.
TEST_F(ServiceRapportScherm, TheEntrysLabelsAndAOneOffCustomersTitleReadWhole)
{
    openRapport();
    for (int i = 0; i <= 12; ++i) {
        auto* label = invoer()->findChild<QLabel*>(QString("Label1_%1").arg(i));
        ASSERT_NE(label, nullptr) << i;
        EXPECT_EQ(tkrtest::Programma::Afgekapt(label), "") << label->text().toStdString();
    }

    db::DatabaseConnectie().execute("DELETE FROM OVERIGE");
    db::DatabaseConnectie().execute("INSERT INTO OVERIGE (ID, Omschrijving, Waarde) "
                                    "VALUES (1, 'Bedrijfsnaam', 'Velmora Service en Techniek')");
    service::HuidigeSessie().ZetKlantNummer(service::kLosseKlant);
    menu::ToonScherm("frmServiceRapport", true);
    p.Wacht(20);
    ASSERT_NE(blad(), nullptr);
    auto* titel = blad()->findChild<QLabel*>("Label1_3");
    ASSERT_NE(titel, nullptr);
    EXPECT_EQ(titel->text().toStdString(), "Velmora Service en Techniek Bezoek Rapport");
    EXPECT_EQ(tkrtest::Programma::Afgekapt(titel), "");
}

// The mail the print offers, closed by Esc: the report entry is in front again with the
// focus on its print button, not the home screen (the form was asked for from a message
// box, so the focus it had then was no control of the entry's).
TEST_F(ServiceRapportScherm, TheMailFormClosedByEscLeavesTheEntryInFront)
{
    openRapport();
    vulIn();
    p.BeantwoordBox(ui::vbYes); // into the route list
    p.BeantwoordBox(ui::vbYes); // send an e-mail
    p.BeantwoordBox(ui::vbNo);  // whatever else it asks
    p.BoxNeemtFocus();
    invoer()->Command1[1]->setFocus();
    p.Toets(Qt::Key_Return);
    p.Wacht(20);
    ASSERT_NE(p.Scherm("frmSendMail"), nullptr);
    p.Toets(Qt::Key_Escape);
    p.Wacht(20);
    EXPECT_EQ(p.Scherm("frmSendMail"), nullptr);
    EXPECT_TRUE(p.Vooraan("frmPreServiceRapport"));
    EXPECT_NE(p.Scherm("frmServiceRapport"), nullptr);
}

// While the customer's mail sends to a server that never answers, the report is opened from
// the home screen and closed by its "Afsluiten": the home screen that comes forward again
// leaves the busy form in front, also for its time-out box and after it.
// A press on a home-screen button while another screen is in front brings the home screen
// forward and the release presses the button: the first click opens the report entry.
TEST_F(ServiceRapportScherm, TheFirstClickOnAHomeButtonOverAnotherScreenPressesIt)
{
    p.Toets(Qt::Key_Z);
    auto* rapport = p.Thuis()->findChild<QPushButton*>("Command2_2"); // "Rapport Opmaken"
    ASSERT_NE(rapport, nullptr);
    menu::ToonScherm("frmStamGegevensNew");
    p.Wacht(20);
    ASSERT_TRUE(p.Vooraan("frmStamGegevensNew"));
    QTest::mousePress(rapport, Qt::LeftButton);
    p.Wacht(20);
    QTest::mouseRelease(rapport, Qt::LeftButton);
    p.Wacht(20);
    EXPECT_NE(invoer(), nullptr);
}

// Rapport Opmaken while the mail form sends to a server that never answers opens nothing: the
// form stays in front and the banner says it is busy, as the bar's entries do.
TEST_F(ServiceRapportScherm, RapportOpmakenWhileAMailSendsSaysTheFormIsBusy)
{
    mailtest::FakeSmtpServer stil(mailtest::Replies { { "GREETING", "" } }); // never greets
    ASSERT_TRUE(stil.listening());
    mailtest::storeMailServer(stil.port(), "planning@velmora.nl", 1);
    p.Toets(Qt::Key_Z);
    const auto knop = [this](const char* naam) { return p.Thuis()->findChild<QPushButton*>(naam); };
    QTest::mouseClick(knop("Command2_1"), Qt::LeftButton); // "Klant Mailen"
    p.Wacht(20);
    auto* f = dynamic_cast<mail::frmSendMail*>(p.Scherm("frmSendMail"));
    ASSERT_NE(f, nullptr);
    f->txtMsg->setPlainText("Eerste mail, wacht op server.");

    struct {
        bool verstuurt = false;
        bool invoerGeopend = true;
        std::string banner;
        testing::AssertionResult vooraan = testing::AssertionFailure();
    } tijdens;
    mailtest::TijdensVerzenden(f, [&] {
        tijdens.verstuurt = f->Verstuurt();
        QTest::mouseClick(knop("Command2_2"), Qt::LeftButton); // "Rapport Opmaken"
        p.Wacht(20);
        tijdens.invoerGeopend = invoer() != nullptr;
        tijdens.banner = p.Banner();
        tijdens.vooraan = p.Vooraan("frmSendMail");
    });
    p.BeantwoordBox(ui::vbOK); // the time-out
    QTest::mouseClick(f->cmdSend, Qt::LeftButton);
    p.Wacht(20);
    EXPECT_TRUE(tijdens.verstuurt);
    EXPECT_FALSE(tijdens.invoerGeopend);
    EXPECT_EQ(tijdens.banner, "Dit scherm is nog bezig. Kies het menu opnieuw als het klaar is.");
    EXPECT_TRUE(tijdens.vooraan);
    ASSERT_EQ(p.Scherm("frmSendMail"), f);
    EXPECT_FALSE(f->Verstuurt());
    EXPECT_TRUE(p.Vooraan("frmSendMail"));
}
