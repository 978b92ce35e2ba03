/*
 * Checks what a login does on a hosted machine: the answer and message it gives, the files it
 * makes and the shared state it changes. The fixture points the home and settings folders at
 * temporary directories, fills Users.db there and installs callbacks that record messages, created
 * databases and start-up checks. The tests call LogIn directly or press keys on the login screen,
 * then compare those records with LoginNaam, WerkstationModus and the open database. All of that
 * state is global, so TearDown resets it for the next test.
 */
#include "shell/login/LogIn.h"

#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/PasswordHash.h"
#include "platform/settings/Registry.h"
#include "shell/layout/Werkvlak.h"
#include "tests/support/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

// A hosted machine before anyone logged in, with a user database.
class LogInTest : public ::testing::Test {
protected:
    tkrtest::TempDir thuis;
    tkrtest::TempDir config;
    HeadlessMainWindow poort;
    std::vector<std::string> meldingen;
    // Paths handed to maakDatabase in call order; the size tells whether a login made a new
    // database or found an existing one.
    std::vector<std::string> gemaakt;
    int controlesGevraagd = 0; // the home screen was asked for its start-up checks again
    fs::path wortel;

    void SetUp() override
    {
        // These are the two directories that mappen() walks, so a file that a login leaves in
        // either of them shows up in its list.
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("TKR_HOME", thuis.path().c_str(), 1);
        poort.product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&poort);
        LoginNaam.clear();
        // 0 is the state before a login; a successful one turns it into -1.
        locale::WerkstationModus = 0;
        auto& o = shell::HuidigeOmgeving();
        o.melding = [this](const std::string& tekst, const std::string& titel) {
            meldingen.push_back(titel + ": " + tekst);
        };
        o.controleerOpnieuw = [this] { ++controlesGevraagd; };
        // Records the path and makes a real database there with a TABELA table, so that the login
        // can open it afterwards.
        o.maakDatabase = [this](const std::string& pad) {
            gemaakt.push_back(pad);
            db::Connection c;
            c.open(pad, db::Connection::Mode::Create);
            c.executeScript("create table TABELA (Boekja_van text)");
            return true;
        };
        wortel = module1ext::HostedDatabaseMap();
        fs::create_directories(wortel);
        db::Connection c;
        c.open(wortel / "Users.db", db::Connection::Mode::Create);
        c.executeScript("create table Gebruiker (UserName text, Naam text, Wachtwoord text)");
        // "../x" and "d'Hondt" have a correct hash for "geheim", so a refusal of them can only
        // come from the name. "klaar" has its password stored as plain text instead of a hash.
        const std::pair<const char*, std::string> rijen[] = { { "anna", MaakWachtwoordHash("geheim", 1000) },
            { "../x", MaakWachtwoordHash("geheim", 1000) }, { "d'Hondt", MaakWachtwoordHash("geheim", 1000) },
            { "klaar", "geheim" } };
        // The values are bound as parameters, so the quote in d'Hondt needs no escaping.
        for (const auto& [naam, hash] : rijen)
            c.execute("insert into Gebruiker values (?, 'naam', ?)", { naam, hash });
    }

    void TearDown() override
    {
        module1ext::SluitDatabase();
        LoginNaam.clear();
        locale::WerkstationModus = -1;
        // The port is a member of this fixture and the callbacks capture it, so the globals must
        // let go of both before the fixture is destroyed.
        InstalleerHoofdvenster(nullptr);
        shell::HuidigeOmgeving() = {};
    }

    // Lists the relative paths of all files and folders under both directories. Directory
    // iteration has no fixed order, so the list is sorted to let two snapshots be compared with
    // ==. A change inside an existing file does not show.
    std::vector<std::string> mappen()
    {
        std::vector<std::string> namen;
        for (const auto& e : fs::recursive_directory_iterator(thuis.path()))
            namen.push_back(fs::relative(e.path(), thuis.path()).string());
        for (const auto& e : fs::recursive_directory_iterator(config.path()))
            namen.push_back(fs::relative(e.path(), config.path()).string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }
};

// One refused login: what is typed, the answer, and the single message expected as "title: text".
struct Mislukt {
    const char* naam;
    const char* wachtwoord;
    InlogUitslag uitslag;
    const char* melding;
};

TEST_F(LogInTest, FailedLoginsSayWhyAndCreateNothing)
{
    // "GEHEIM" shows that case counts. The name with the quotes and "or" must be looked up as a
    // plain name, which no row has. "klaar" types exactly what its row stores and is still
    // refused, because that value is not a hash.
    const Mislukt gevallen[] = {
        { "anna", "fout", InlogUitslag::OngeldigWachtwoord, "Login: Invalid Password, try again!" },
        { "anna", "GEHEIM", InlogUitslag::OngeldigWachtwoord, "Login: Invalid Password, try again!" },
        { "bert", "geheim", InlogUitslag::OngeldigeLogin, "Login: Invalid Login, try again!" },
        { "", "", InlogUitslag::OngeldigeLogin, "Login: Invalid Login, try again!" },
        { "../x", "geheim", InlogUitslag::OngeldigeLogin, "Login: Invalid Login, try again!" },
        { "d'Hondt", "geheim", InlogUitslag::OngeldigeLogin, "Login: Invalid Login, try again!" },
        { "x' or '1'='1", "geheim", InlogUitslag::OngeldigeLogin, "Login: Invalid Login, try again!" },
        { "klaar", "geheim", InlogUitslag::OngeldigWachtwoord, "Login: Invalid Password, try again!" },
    };
    // Taken once before the loop, so whatever one case leaves on disk fails that case and the ones
    // after it.
    const auto voor = mappen();
    for (const Mislukt& g : gevallen) {
        meldingen.clear();
        EXPECT_EQ(LogIn(g.naam, g.wachtwoord), g.uitslag) << g.naam;
        EXPECT_EQ(meldingen, std::vector<std::string> { g.melding }) << g.naam;
        EXPECT_EQ(LoginNaam, "") << g.naam;
        EXPECT_EQ(locale::WerkstationModus, 0) << g.naam;
        EXPECT_EQ(mappen(), voor) << g.naam;
        EXPECT_FALSE(db::DatabaseConnectie().isOpen()) << g.naam;
    }
}

TEST_F(LogInTest, UnreachableUserDatabaseEndsSilently)
{
    // Without the file there is no user database to open. The answer alone tells the caller; no
    // message is shown.
    fs::remove(wortel / "Users.db");
    EXPECT_EQ(LogIn("anna", "geheim"), InlogUitslag::GeenVerbinding);
    EXPECT_TRUE(meldingen.empty());
    EXPECT_EQ(LoginNaam, "");
}

TEST_F(LogInTest, RightLoginOpensTheUsersOwnAdministration)
{
    ASSERT_EQ(LogIn("anna", "geheim"), InlogUitslag::Ingelogd);
    const fs::path demo = wortel / "anna" / "Database" / "DEMO" / "DEMO.db";
    EXPECT_EQ(gemaakt, std::vector<std::string> { demo.string() });
    EXPECT_EQ(LoginNaam, "anna");
    EXPECT_EQ(locale::WerkstationModus, -1);
    EXPECT_EQ(controlesGevraagd, 1);
    ASSERT_TRUE(db::DatabaseConnectie().isOpen());
    // canonical() resolves links and relative parts, so two spellings of the same file compare
    // equal.
    EXPECT_EQ(fs::canonical(db::DatabaseConnectie().path()), fs::canonical(demo));
    EXPECT_EQ(poort.panels[2], "U bent als anna ingelogd.");
    // The folder went into the user's own settings.
    EXPECT_NE(
        tkrtest::readFile(config / "telkaro" / "Morvaneanna.ini").find("anna/Database"), std::string::npos);

    // The next login finds the folder and makes nothing.
    module1ext::SluitDatabase();
    ASSERT_EQ(LogIn("anna", "geheim"), InlogUitslag::Ingelogd);
    // Still the one path from the first login. The database was closed in between, so the open
    // connection below comes from the second login.
    EXPECT_EQ(gemaakt.size(), 1u);
    EXPECT_TRUE(db::DatabaseConnectie().isOpen());
}

TEST_F(LogInTest, EnterOnEitherButtonLogsInAndEscCloses)
{
    frmLogIn scherm;
    scherm.show();
    QTest::keyClicks(scherm.Text1[0], "anna");
    QTest::keyClicks(scherm.Text1[1], "geheim");
    // Enter in a text box does nothing.
    QTest::keyClick(scherm.Text1[1], Qt::Key_Return);
    EXPECT_EQ(LoginNaam, "");
    // The key goes to the button itself. The login succeeds but the screen stays visible; Escape
    // is what closes it.
    QTest::keyClick(scherm.CmdOKCancel[1], Qt::Key_Return);
    EXPECT_EQ(LoginNaam, "anna");
    EXPECT_TRUE(scherm.isVisible());
    QTest::keyClick(scherm.CmdOKCancel[0], Qt::Key_Escape);
    EXPECT_FALSE(scherm.isVisible());
}

} // namespace
