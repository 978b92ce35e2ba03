/*
 * Checks the validation of the bookkeeping year and the rule for account 1999 against a database
 * file on disk. The fixture creates a DEMO administration in a temporary directory, closes it and
 * has module1ext open it by the name saved in the registry. The tests then fill its tables with
 * SQL, call the module1ext function and read back the shared state, the port's panels or the
 * table. The port, the open database and the account handler outlive a single test, so SetUp
 * installs them and TearDown removes them.
 */
#include "shell/checks/Boekjaar.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

// The DEMO administration opened as the program opens it.
class BoekjaarTest : public ::testing::Test {
protected:
    tkrtest::TempDir thuis;
    HeadlessMainWindow poort;
    int rekeningControles = 0;

    void SetUp() override
    {
        // Both variables are set before the registry and the database are used below, so that
        // settings and files end up in this test's temporary directory.
        setenv("XDG_CONFIG_HOME", thuis.path().c_str(), 1);
        setenv("TKR_HOME", thuis.path().c_str(), 1);
        poort.product = tkr::Product::Boekhouding;
        InstalleerHoofdvenster(&poort);
        locale::WerkstationModus = -1;
        fs::create_directories(thuis / "Database" / "DEMO");
        db::Connection c;
        c.open(thuis / "Database" / "DEMO" / (std::string("DEMO") + db::kDatabaseExtension),
            db::Connection::Mode::Create);
        c.executeScript("create table TABELA (Boekja_van text, Boekja_tot text, MVorig integer);"
                        "create table TABELB (Regel integer, Reken integer);");
        // Closed first, because OpenDatabase opens the same file again through the shared
        // connection.
        c.close();
        Registry::Instance().RegSave("DatabaseNaam", "DEMO");
        module1ext::OpenDatabase();
        ASSERT_TRUE(db::DatabaseConnectie().isOpen());
        // Counts the calls instead of checking accounts, so a test can tell whether
        // ControleerBoekjaar got that far.
        module1ext::ControleerRekeningenHandler() = [this](int16_t) { ++rekeningControles; };
    }
    void TearDown() override
    {
        // The handler captures this fixture and must be gone before the fixture is destroyed.
        module1ext::ControleerRekeningenHandler() = nullptr;
        module1ext::SluitDatabase();
        InstalleerHoofdvenster(nullptr);
    }

    db::Connection& c() { return db::DatabaseConnectie(); }
    int64_t mvorig() { return c().scalar("select MVorig from TABELA").toInt(); }
};

TEST_F(BoekjaarTest, InvalidOrMissingYearIsFlaggedAndTheMarkLeftAlone)
{
    struct Geval {
        const char* van;
        const char* tot;
        bool rij;
    };
    // A null start date, a day that does not exist, text that is no date, and no row at all; in
    // the last case the two strings are not inserted.
    const Geval gevallen[] = { { nullptr, "31-12-2024", true }, { "31-02-2024", "31-12-2024", true },
        { "01-01-2024", "geen datum", true }, { "", "", false } };
    for (const Geval& g : gevallen) {
        c().execute("delete from TABELA");
        if (g.rij)
            c().execute("insert into TABELA values (?, ?, 7)",
                { g.van ? db::Value(g.van) : db::Value(), db::Value(g.tot) });
        module1ext::ControleerBoekjaar(-1);
        EXPECT_EQ(Staat().BoekjaarOngeldig, -1) << (g.van ? g.van : "null");
        if (!g.van) {
            EXPECT_EQ(Staat().BoekjaarVan, "");
        }
        // The row went in with MVorig 7, so a check that cleared the mark to 0 would show here.
        if (g.rij) {
            EXPECT_EQ(mvorig(), 7);
        }
    }
    EXPECT_EQ(rekeningControles, 0);
}

TEST_F(BoekjaarTest, OpeningTwiceWithoutClosingRunsTheAccountCheck)
{
    c().execute("insert into TABELA values ('01-01-2024', '31-12-2024', 0)");
    // Passing -1 opens the year and 0 closes it. The first opening finds MVorig 0, sets it and
    // skips the account check. The second finds it still set and runs the check, bringing the
    // count to 1. Closing puts it back to 0, so the last opening leaves the count at 1.
    module1ext::ControleerBoekjaar(-1);
    EXPECT_EQ(Staat().BoekjaarOngeldig, 0);
    EXPECT_EQ(Staat().BoekjaarVan, "01-01-2024");
    EXPECT_EQ(Staat().BoekjaarTot, "31-12-2024");
    EXPECT_NE(mvorig(), 0);
    EXPECT_EQ(rekeningControles, 0);
    module1ext::ControleerBoekjaar(-1);
    EXPECT_EQ(rekeningControles, 1);
    module1ext::ControleerBoekjaar(0);
    EXPECT_EQ(mvorig(), 0);
    module1ext::ControleerBoekjaar(-1);
    EXPECT_EQ(rekeningControles, 1);
}

TEST_F(BoekjaarTest, LongNameIsCutToTenCharacters)
{
    // The table is looked for in the administration of the cut name.
    fs::create_directories(thuis / "Database" / "ADMINISTRA");
    db::Connection ander;
    ander.open(thuis / "Database" / "ADMINISTRA" / (std::string("ADMINISTRA") + db::kDatabaseExtension),
        db::Connection::Mode::Create);
    ander.executeScript("create table TABELA (Boekja_van text)");
    c().execute("insert into TABELA values ('01-01-2024', '31-12-2024', 0)");
    // Thirteen characters, of which the first ten are "ADMINISTRA", the directory made above.
    HuidigeDatabaseNaam = "ADMINISTRAT12";
    module1ext::ControleerBoekjaar(-1);
    EXPECT_EQ(HuidigeDatabaseNaam, "ADMINISTRA");
    EXPECT_EQ(Staat().BoekjaarOngeldig, 0);
    // Without the table the program falls back to DEMO.
    HuidigeDatabaseNaam = "ANDERS";
    module1ext::ControleerBoekjaar(-1);
    Registry::Instance().RegGet("DatabaseNaam");
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO");
}

TEST_F(BoekjaarTest, Account1999OnlyOnceAndOnlyInTheOpeningBalance)
{
    using module1ext::Rekening1999Invoer;
    using Vanuit = module1ext::Rekening1999Vanuit;
    struct Geval {
        const char* naam;
        bool bestaatAl;
        Rekening1999Invoer invoer;
        int16_t uitslag;
        const char* banner;
    };
    const char* beginbalans = "U kunt de 1999-rkening alleen in de beginbalans gebruiken.";
    const char* eenmaal = "U kunt maar 1 1999-rekening in uw administratie opnemen.";
    // With 1999 already in TABELB, a "B" line that held 4000 is refused, but one that already held
    // 1999 is accepted, since it is not a second one. An "I" line is refused with the opening
    // balance text.
    const Geval gevallen[] = {
        { "inkoop_eerste", false, { Vanuit::Boekingsregel, "I", "1999", { "", "" }, "" }, 0, "" },
        { "inkoop_tweede", true, { Vanuit::Boekingsregel, "I", "1999", { "", "" }, "" }, -1, beginbalans },
        { "beginbalans_tweede", true, { Vanuit::Boekingsregel, "B", "1999", { "", "4000" }, "" }, -1,
            eenmaal },
        { "beginbalans_zelfde_regel", true, { Vanuit::Boekingsregel, "B", "1999", { "", "1999" }, "" }, 0,
            "" },
        { "kiezer_tweede", true, { Vanuit::Rekeningkiezer, "B", "", { "1999" }, "1999" }, -1, eenmaal },
        { "ander_scherm", true, { Vanuit::Anders, "B", "1999", {}, "" }, 0, "" },
    };
    for (const Geval& g : gevallen) {
        c().execute("delete from TABELB");
        if (g.bestaatAl)
            c().execute("insert into TABELB values (1, 1999)");
        // Emptied so that a banner from the previous case cannot pass for this one's.
        poort.panels[2].clear();
        RasterStaat raster; // the calling screen's grid
        raster.KolomWisselen = 5;
        // 5 is neither of the two answers, 0 and -1, so a call that leaves it alone can be told
        // apart.
        int16_t goed = 5;
        EXPECT_EQ(module1ext::ControleerRekening1999(g.invoer, goed, raster), g.uitslag) << g.naam;
        EXPECT_EQ(poort.panels[2], g.banner) << g.naam;
        if (g.invoer.vanuit != Vanuit::Anders) {
            // The two results run opposite: a refusal returns -1 and sets goed to 0, an acceptance
            // returns 0 and sets goed to -1. The grid's KolomWisselen gets the same value as goed.
            EXPECT_EQ(goed, g.uitslag == -1 ? 0 : -1) << g.naam;
            EXPECT_EQ(raster.KolomWisselen, goed) << g.naam;
        } else {
            EXPECT_EQ(goed, 5);
        }
    }
    // The picker accepting an account moves the booking line on.
    int16_t goed = 0;
    RasterStaat raster;
    RasterStaat regel; // the booking screen's grid
    // TABELB still holds 1999 from the last case, and 4000 is accepted all the same.
    EXPECT_EQ(module1ext::ControleerRekening1999(
                  { Vanuit::Rekeningkiezer, "N", "", { "4000" }, "4000" }, goed, raster, &regel),
        0);
    EXPECT_EQ(regel.InvoerStap, 1);
    EXPECT_EQ(regel.HuidigeKolom, 1);
}

} // namespace
