/*
 * Checks the settings store, which keeps an ini file per program title, and the Registry class on
 * top of it. RegSave and RegGet pass a value between the file, the object's setting() and a global
 * mirror that belongs to the key. RegGet is what applies defaults and conversions to the mirrors,
 * so tests save first, read next and then compare. LoginNaam and the mirrors are shared by the
 * process and outlive a test.
 */
#include "platform/settings/Registry.h"
#include "platform/locale/Locale.h"
#include "platform/settings/AppSettings.h"
#include "platform/settings/PasswordHash.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>

using namespace tkr;

namespace {

class RegistryTest : public ::testing::Test {
protected:
    tkrtest::TempDir config;
    tkrtest::TempDir home;
    Registry reg;

    void SetUp() override
    {
        // reg is constructed before SetUp runs, so these tests need the folders to be looked up at
        // the time of use. The temporary folders keep the real settings of the user out of reach.
        setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
        setenv("TKR_HOME", home.path().c_str(), 1);
        LoginNaam.clear();
        // Stored numbers such as "10,5" are read with this sign, and another test may have left a
        // different one.
        locale::DecimaalTeken = ",";
    }
    void TearDown() override { LoginNaam.clear(); }

    // Returns the whole ini file of one title, to check what is really on disk and not what a
    // mirror says.
    std::string file(const std::string& app = "Morvane")
    {
        return tkrtest::readFile(config.path() / "telkaro" / (app + ".ini"));
    }
};

} // namespace

TEST_F(RegistryTest, StartsOnTheProgramTitleAndSection)
{
    EXPECT_EQ(reg.AppName(), "Morvane");
    EXPECT_EQ(reg.section(), "Instelling");
    reg.RegSave("DatabaseNaam", "Bakker");
    // The exact text fixes the format: the section between brackets, then one key=value line.
    EXPECT_EQ(file(), "[Instelling]\nDatabaseNaam=Bakker\n");
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(reg.setting(), "Bakker");
    EXPECT_EQ(reg.Key(), "DatabaseNaam");
}

TEST_F(RegistryTest, ReadRulesFillTheMirrorsWithTheirDefaults)
{
    // Nothing stored: every mirror takes its default, setting stays empty.
    struct Case {
        const char* key;
        // A function, so that the mirror is read after RegGet and not when the table is built.
        std::function<std::string()> mirror;
        std::string stored;
        // 16777217 is 2^24 + 1, the first whole number a float cannot hold, and 40000 is too large
        // for 16 signed bits; both must come through unchanged. Text that is no number gives the
        // default: "abc" makes DatabaseX 1.
        std::string expected;
    } cases[] = {
        { "DatabaseNaam", [] { return HuidigeDatabaseNaam; }, "", "DEMO" },
        { "DatabaseNaam", [] { return HuidigeDatabaseNaam; }, "Bakker", "Bakker" },
        { "DatabaseDir", [] { return HuidigeDatabaseDir; }, "", "<home>/Database" },
        { "DatabaseDir", [] { return HuidigeDatabaseDir; }, "/data/Database", "/data/Database" },
        { "DatabaseNaamF10", [] { return DatabaseNaamF10; }, "", "DEMO" },
        { "DatabaseX", [] { return std::to_string(DatabaseX); }, "abc", "1" },
        { "DatabaseX", [] { return std::to_string(DatabaseX); }, "3", "3" },
        { "DatabaseX", [] { return std::to_string(DatabaseX); }, "16777217", "16777217" },
        { "SchermGrootte", [] { return std::to_string(SchermGrootte); }, "", std::to_string(9.0f) },
        { "SchermGrootte", [] { return std::to_string(SchermGrootte); }, "10,5", std::to_string(10.5f) },
        { "FontSaldi", [] { return std::to_string(FontGrootte); }, "12", std::to_string(12.0f) },
        { "FontFactuur", [] { return std::to_string(FontGrootte); }, "", std::to_string(9.0f) },
        { "StandaardRekening", [] { return StandaardRekening; }, "", "J" },
        { "StandaardRekening", [] { return StandaardRekening; }, "N", "N" },
        { "RelatieMenu", [] { return std::to_string(RelatieMenu); }, "", "0" },
        { "RelatieMenu", [] { return std::to_string(RelatieMenu); }, "2", "2" },
        { "KolomIndex", [] { return std::to_string(KolomIndex); }, "x", "0" },
        { "KolomIndex", [] { return std::to_string(KolomIndex); }, "2,5", "2" },
        { "RegelNummer", [] { return std::to_string(RegelNummer); }, "40000", "40000" },
        { "ComputerNaam", [] { return ComputerNaam; }, "server01", "SERVER01" },
        { "BedrijfsNrZEPT", [] { return BedrijfsNrZEPT; }, "", "" },
    };
    for (const auto& c : cases) {
        // Written past RegSave, which sets mirrors itself, so that the value compared comes from
        // RegGet.
        settings::SaveSetting("Morvane", "Instelling", c.key, c.stored);
        reg.RegGet(c.key);
        std::string expected = c.expected;
        // The mark is six characters long; "<home>/Database" becomes the temporary home folder
        // followed by "/Database".
        if (expected.rfind("<home>", 0) == 0)
            expected = home.path().string() + expected.substr(6);
        EXPECT_EQ(c.mirror(), expected) << c.key << "=" << c.stored;
        // setting() keeps the stored text even where the mirror fell back: for "abc" it stays
        // "abc" while DatabaseX is 1.
        EXPECT_EQ(reg.setting(), c.stored) << c.key;
    }
}

TEST_F(RegistryTest, SaveRulesAndOddNames)
{
    reg.RegSave("FontSaldi", "12");
    reg.RegGet("FontFactuur");
    // FontFactuur was never stored, so reading it puts the default 9 over the mirror, although 12
    // was saved for FontSaldi.
    EXPECT_EQ(FontGrootte, 9.0f) << "one mirror for all six font values: the last one read";

    reg.RegSave("ComputerNaam", "kantoor");
    // Saving copies the name as typed; the change to capitals happens on reading.
    EXPECT_EQ(ComputerNaam, "kantoor");
    reg.RegGet("ComputerNaam");
    EXPECT_EQ(ComputerNaam, "KANTOOR");

    reg.RegSave("RegelNummer", "");
    EXPECT_EQ(RegelNummer, 0);

    reg.RegSave("FormLeft", "1234");
    reg.RegGet("FormLeft");
    // The position given is not what comes back: for this key a read yields "0" after saving 1234.
    EXPECT_EQ(reg.setting(), "0");

    // Another spelling reaches the same stored value but no mirror.
    reg.RegSave("DatabaseNaam", "Eerste");
    // The store ignores capitals in a key, but the choice of the mirror does not. The mirror
    // therefore stays at "Eerste" until a read with the exact spelling.
    reg.RegSave("Databasenaam", "DEMO2");
    EXPECT_EQ(HuidigeDatabaseNaam, "Eerste");
    reg.RegGet("DatabaseNaam");
    EXPECT_EQ(HuidigeDatabaseNaam, "DEMO2");

    // A key without a mirror is still stored, read and deleted like the others.
    reg.RegSave("Onbekend", "x");
    reg.RegGet("Onbekend");
    EXPECT_EQ(reg.setting(), "x");
    reg.RegDel("Onbekend");
    reg.RegGet("Onbekend");
    EXPECT_EQ(reg.setting(), "");
}

TEST_F(RegistryTest, PasswordsNeverReachTheFileInTheClear)
{
    // The second spelling has no mirror, yet its value must be hashed before it is written too.
    for (const char* key : { "Wachtwoord", "wachtwoord" }) {
        reg.RegSave(key, "Geheim12");
        EXPECT_EQ(file().find("Geheim12"), std::string::npos) << key;
    }
    // Saved again with the exact spelling, whose mirror must hold the same hash as setting().
    reg.RegSave("Wachtwoord", "Geheim12");
    EXPECT_TRUE(IsWachtwoordHash(HuidigWachtwoord));
    EXPECT_TRUE(WachtwoordKlopt("Geheim12", HuidigWachtwoord));
    EXPECT_EQ(reg.setting(), HuidigWachtwoord);

    // An old file with the password in the clear is rewritten on the first read.
    settings::SaveSetting("Morvane", "Instelling", "Wachtwoord", "oud");
    reg.RegGet("Wachtwoord");
    EXPECT_TRUE(WachtwoordKlopt("oud", HuidigWachtwoord));
    // The "=" ties the search to a stored value instead of any place where the letters occur.
    EXPECT_EQ(file().find("=oud"), std::string::npos);

    reg.RegSave("Wachtwoord", "");
    // An empty password is kept empty and not hashed, so it still means that there is none.
    EXPECT_EQ(HuidigWachtwoord, "");
}

TEST_F(RegistryTest, HostedModeUsesTheUsersOwnValues)
{
    reg.RegSave("Wachtwoord", "");
    reg.RegSave("DatabaseDir", "/srv/Database");
    // The login name is added to the title, so piet's values go to Morvanepiet.ini.
    LoginNaam = "piet";
    reg.RegGet("DatabaseDir");
    // The program default applies here, not the shared "/srv/Database" saved above.
    EXPECT_EQ(HuidigeDatabaseDir, home.path().string() + "/Database") << "piet has no value of his own yet";
    reg.RegSave("DatabaseDir", "/srv/piet/Database");
    EXPECT_NE(file("Morvanepiet").find("/srv/piet/Database"), std::string::npos);
    LoginNaam.clear();
    reg.RegGet("DatabaseDir");
    // Piet's save has left the shared value as it was.
    EXPECT_EQ(HuidigeDatabaseDir, "/srv/Database");

    // A login name that is no plain name cannot lead the file elsewhere.
    LoginNaam = "/../../x";
    // Added to the title, this name would give a path that climbs out of the settings folder, so
    // even a read must throw.
    EXPECT_THROW(reg.RegGet("DatabaseDir"), settings::SettingsError);
}

TEST_F(RegistryTest, OtherProgramsKeepTheirOwnTitleAndSection)
{
    settings::SaveSetting("Zendrix", "Settings", "SmtpServer", "mail.example.nl");
    // Section and key are found whatever their capitals.
    EXPECT_EQ(settings::GetSetting("Zendrix", "settings", "smtpserver"), "mail.example.nl");
    EXPECT_EQ(settings::GetSetting("Zendrix", "Settings", "Port", "25"), "25");
    // The same section and key under another title are a separate value.
    EXPECT_EQ(settings::GetSetting("Morvane", "Settings", "SmtpServer"), "");
    settings::DeleteSetting("Zendrix", "Settings", "SmtpServer");
    EXPECT_EQ(settings::GetSetting("Zendrix", "Settings", "SmtpServer"), "");

    std::string longPath(600, 'p');
    settings::SaveSetting("Zendrix", "Settings", "Map", longPath);
    EXPECT_EQ(settings::GetSetting("Zendrix", "Settings", "Map"), longPath) << "no 254-character limit";
}

TEST_F(RegistryTest, FailedSavesAreReported)
{
    // The settings folder cannot be made: a file stands in its place.
    tkrtest::writeFile(config.path() / "telkaro", "not a folder");
    // The failure has to reach the caller, who would otherwise take the value as saved.
    EXPECT_THROW(reg.RegSave("DatabaseNaam", "X"), settings::SettingsError);
    EXPECT_THROW(settings::SaveSetting("Zendrix", "Settings", "k", "a\nb"), settings::SettingsError);
}
