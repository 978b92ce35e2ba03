// The mail book in ZEPT2010's real main window, on a mail folder holding service
// reports, route lists and files it must pass by: the rows it shows, the banner of a
// route list whose mechanic is unknown, marking by Enter and by the mouse, the refusal
// to mail both kinds at once, the mail form opened with the marked files, and the
// deletes, always of the files the rows were read from.
#include "common/state/SharedState.h"
#include "grid/GridEditor.h"
#include "platform/db/Database.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "service/mailbook/MailBoek.h"
#include "service/mailbook/screens/frmMailBoekNew.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"
#include "shell/menu/Menus.h"

#include "tests/support/ServiceProgramma.h"
#include <QPlainTextEdit>

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>

using namespace tkr;
using service::frmMailBoekNew;

namespace {

namespace fs = std::filesystem;
using Rijen = std::vector<std::vector<std::string>>;

// The folder's files, by the order of their names.
constexpr const char* kPdfhuis = "01-26_10.004_Pdfhuis_Ede_.txt"; // "pdf" only inside the name
constexpr const char* kRoutePK = "03-04-2011_PK_.pdf"; // a route list written day first
constexpr const char* kBakker = "10-26 36-26_10.001_Bakker_Ede_.pdf";
constexpr const char* kKort = "10-26_10.003_Kort.pdf"; // too few "_"
constexpr const char* kJansen = "12-26_10.002_Jansen, De Bakker_Utrecht_.pdf"; // a comma
constexpr const char* kBitmap = "2011-04-04_JA_.bmp";
constexpr const char* kRouteJA = "2011-04-04_JA_.pdf";
constexpr const char* kRouteXY = "2011-04-05_XY_.pdf"; // no such mechanic
constexpr const char* kBestanden[]
    = { kPdfhuis, kRoutePK, kBakker, kKort, kJansen, kBitmap, kRouteJA, kRouteXY };

class MailBoekScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        db::Connection& c = db::DatabaseConnectie();
        c.execute("INSERT INTO Monteur (ID, MonteurNaam, MonteurKort, MonteurTelefoon) VALUES "
                  "(1, 'Jan de Wit', 'JA', '06-11111111'), (2, 'Piet Kok', 'PK', '06-22222222')");
        service::MailAdres adressen;
        adressen.InSertmailadres(123, "Kantoor", "kantoor@koeltechniek.nl", "eigen");
        adressen.InSertmailadres(7, "Bakker", "info@bakker.nl", "klant");
        fs::create_directories(map());
        for (const char* naam : kBestanden)
            std::ofstream(map() / naam) << naam;
    }

    fs::path map() const { return p.ProgrammaMap() / "mail-map"; }
    frmMailBoekNew* scherm() const { return dynamic_cast<frmMailBoekNew*>(p.Scherm("frmMailBoekNew")); }
    frmMailBoekNew& open()
    {
        EXPECT_TRUE(p.KiesMenu("mnuMailBoek"));
        tkrtest::Programma::Wacht();
        frmMailBoekNew* s = scherm();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    // The rows of a list below its header.
    Rijen rijen(int lijst) const
    {
        Rijen uit;
        FlexGrid* g = scherm()->Lijst(lijst);
        for (int r = 1; r < g->Rows(); ++r) {
            uit.emplace_back();
            for (int c = 0; c < g->Cols(); ++c)
                uit.back().push_back(g->TextMatrix(r, c));
        }
        return uit;
    }
    bool gemarkeerd(int lijst, int rij) const
    {
        return scherm()->Lijst(lijst)->CellForeColorAt(rij, 2) == 0xFF0000;
    }
    void klik(int lijst, int rij) const
    {
        tkrtest::Programma::KlikCel(*scherm()->Lijst(lijst), rij, 0);
        tkrtest::Programma::Wacht();
    }
    void druk(int knop) const
    {
        scherm()->Knop(knop)->click();
        tkrtest::Programma::Wacht();
    }
    std::set<std::string> inMap() const
    {
        std::set<std::string> namen;
        for (const auto& f : fs::directory_iterator(map()))
            namen.insert(f.path().filename().string());
        return namen;
    }
    std::string mailVak(const char* naam) const
    {
        QWidget* mail = p.Scherm("frmSendMail");
        return mail ? mail->findChild<QLineEdit*>(naam)->text().toStdString() : "(geen mailformulier)";
    }

    static constexpr int kRelatieMailen = 2, kVerwijder = 1;
    tkrtest::ServiceProgramma p;
};

TEST_F(MailBoekScherm, ListsTheReportsAndRouteListsOfTheFolderAndTheAddresses)
{
    frmMailBoekNew& s = open();
    EXPECT_EQ(s.windowTitle().toStdString(), "Mailboek");
    EXPECT_EQ(s.Opdracht(), "mailadres");
    // Commas left out; the name that holds "pdf" only inside is listed, the name with
    // too few "_" and the bitmap are not, and the scan goes on after them.
    EXPECT_EQ(rijen(service::mailboek::Rapporten),
        (Rijen { { "01-26", "10.004", "Pdfhuis", "Ede", "1" },
            { "10-26 36-26", "10.001", "Bakker", "Ede", "2" },
            { "12-26", "10.002", "Jansen De Bakker", "Utrecht", "3" } }));
    // Both ways of writing the date give a route list, its date shown as the file name
    // has it; the unknown mechanic's list is left out.
    EXPECT_EQ(rijen(service::mailboek::RouteLijsten),
        (Rijen { { "03-04-2011", "PK", "Piet Kok", "06-22222222", "1" },
            { "2011-04-04", "JA", "Jan de Wit", "06-11111111", "2" } }));
    const std::string onbekend
        = "U ziet niet alle regels omdat de afkorting XY niet voorkomt in de tabel medewerker. ";
    EXPECT_EQ(p.Banner(), onbekend);
    // By name, and an ID above 99 whole.
    EXPECT_EQ(rijen(service::mailboek::Adressen),
        (Rijen { { "7", "Bakker", "info@bakker.nl", "klant ", "1" },
            { "123", "Kantoor", "kantoor@koeltechniek.nl", "eigen ", "2" } }));
    EXPECT_EQ(p.Cel("frmMailBoekNew", 0, 3, "MSHFlexGrid2"), "Telefoonnummer/Faxnummer");
    // The plan weeks, phone numbers and mail addresses show whole at our font.
    for (auto [lijst, kolom] : { std::pair { service::mailboek::Rapporten, 0 },
             std::pair { service::mailboek::RouteLijsten, 3 }, std::pair { service::mailboek::Adressen, 2 } })
        EXPECT_EQ(tkrtest::Programma::AfgekaptInKolom(*s.Lijst(lijst), kolom), "") << lijst;
    EXPECT_LE(s.MSHFlexGrid1->ColWidth(4), 1) << "the running number is not seen";

    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(scherm(), nullptr);
    EXPECT_NE(p.Banner(), onbekend);
}

TEST_F(MailBoekScherm, AnEmptyOrMissingFolderLeavesOneEmptyRowUnderTheCaptions)
{
    fs::remove_all(map());
    open();
    EXPECT_EQ(rijen(service::mailboek::Rapporten), (Rijen { { "", "", "", "", "" } }));
    EXPECT_EQ(rijen(service::mailboek::RouteLijsten), (Rijen { { "", "", "", "", "" } }));
    EXPECT_EQ(p.Cel("frmMailBoekNew", 0, 0), "Planweek");
}

TEST_F(MailBoekScherm, MarkedReportsGoToTheMailFormByTheirOwnFiles)
{
    frmMailBoekNew& s = open();
    // Enter marks the current row of the list that had the focus, Enter again unmarks.
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    EXPECT_TRUE(gemarkeerd(0, 2));
    p.Toets(Qt::Key_Down);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Return);
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(std::vector<bool>({ gemarkeerd(0, 1), gemarkeerd(0, 2), gemarkeerd(0, 3) }),
        std::vector<bool>({ false, true, true }));

    // Both kinds marked: refused, and both markings cleared.
    klik(1, 2);
    p.Toets(Qt::Key_Up);
    p.Toets(Qt::Key_Return);
    EXPECT_TRUE(gemarkeerd(1, 1));
    druk(kRelatieMailen);
    EXPECT_EQ(p.Banner(), "U kunt niet een servicerapport én een routelijst versturen.");
    EXPECT_EQ(p.Scherm("frmSendMail"), nullptr);
    EXPECT_FALSE(gemarkeerd(0, 2) || gemarkeerd(0, 3) || gemarkeerd(1, 1) || gemarkeerd(1, 2));

    // The reports only, to the address picked below: the file with the comma is attached
    // by its own name.
    klik(0, 2);
    klik(0, 3);
    // Tab goes list by list to the addresses and on to the first button.
    p.Toets(Qt::Key_Tab);
    p.Toets(Qt::Key_Tab);
    p.Toets(Qt::Key_Down);
    EXPECT_EQ(s.LaatsteLijst(), service::mailboek::Adressen);
    p.Toets(Qt::Key_Tab);
    // The one box is the unknown mechanic's lookup while the list loaded.
    EXPECT_EQ(p.Boxen(), std::vector<std::string> { "Monteur: het Monteurnummer (XY) komt niet voor" })
        << "the arrows reached the grid editor's box";
    EXPECT_EQ(p.Focus(), s.Knop(kRelatieMailen));
    p.Toets(Qt::Key_Return);
    QWidget* mail = p.Scherm("frmSendMail");
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(
        mail->findChild<QPlainTextEdit*>("txtMsg")->toPlainText().toStdString().find("Afspraak bevestiging"),
        std::string::npos)
        << "the mail book confirms no appointment";
    EXPECT_EQ(mailVak("txtToName"), "Kantoor");
    EXPECT_EQ(mailVak("txtTo"), "kantoor@koeltechniek.nl");
    EXPECT_EQ(mailVak("txtAttach"), (map() / kBakker).string() + ";" + (map() / kJansen).string());
    // Closing the mail form brings the mail book back, not the home screen.
    p.Toets(Qt::Key_Escape);
    tkrtest::Programma::Wacht(20);
    ASSERT_NE(scherm(), nullptr);
    EXPECT_TRUE(p.Focus() && scherm()->isAncestorOf(p.Focus()));
}

TEST_F(MailBoekScherm, MarkedRowsAreDeletedWithTheirFilesAfterYes)
{
    open();
    klik(0, 1);
    klik(0, 3);
    // Nothing marked in the route lists and No to the question: nothing goes.
    p.BeantwoordBox(ui::vbNo);
    druk(kVerwijder);
    EXPECT_EQ(p.Boxen().back(), "Wilt u dit servicerapport echt verwijderen uit de bovenste lijst?");
    EXPECT_EQ(inMap().size(), std::size(kBestanden));

    // A marked row whose file is gone stays; the others go by their real names.
    fs::remove(map() / kPdfhuis);
    p.BeantwoordBox(ui::vbYes);
    druk(kVerwijder);
    EXPECT_EQ(rijen(0),
        (Rijen { { "01-26", "10.004", "Pdfhuis", "Ede", "1" },
            { "10-26 36-26", "10.001", "Bakker", "Ede", "2" } }));
    EXPECT_FALSE(fs::exists(map() / kJansen));
    EXPECT_TRUE(fs::exists(map() / kBakker));
    klik(0, 1);

    // The route lists through the menu's mark and delete actions: the only row left is emptied.
    klik(1, 2);
    EXPECT_TRUE(menu::KiesMenu("mnuMailmenu2SelecteerRegel"));
    EXPECT_TRUE(gemarkeerd(1, 2)) << "the menu's mark does not toggle";
    p.BeantwoordBox(ui::vbYes);
    EXPECT_TRUE(menu::KiesMenu("mnuMailmenu2VerwijderRegel"));
    tkrtest::Programma::Wacht();
    EXPECT_EQ(p.Boxen().back(), "Wilt u deze routelijst echt verwijderen uit de middelste lijst?.");
    EXPECT_FALSE(fs::exists(map() / kRouteJA));
    klik(1, 1);
    p.BeantwoordBox(ui::vbYes);
    druk(kVerwijder);
    EXPECT_FALSE(fs::exists(map() / kRoutePK));
    EXPECT_EQ(rijen(1), (Rijen { { "", "", "", "", "" } }));
    EXPECT_FALSE(gemarkeerd(1, 1));
    EXPECT_EQ(scherm()->LaatsteLijst(), service::mailboek::Adressen) << "the focus went to the addresses";
    EXPECT_EQ(inMap(), (std::set<std::string> { kBakker, kKort, kBitmap, kRouteXY }));
}

} // namespace
