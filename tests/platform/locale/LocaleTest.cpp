/*
 * Checks how the decimal and list separators are derived from locale data, and how the product
 * type or an environment variable sets the workstation and server flags. The results land in
 * globals of the locale namespace, which the tests read back after the call. Those globals and the
 * environment are shared by the whole process, so starting values are set first and variables are
 * unset at the end.
 */
#include "platform/locale/Locale.h"

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace tkr;

TEST(Locale, SeparatorRules)
{
    struct Case {
        const char* before; // list separator before the probe
        const char* d;
        const char* l;
        const char* decimal;
        const char* list;
    } cases[] = {
        { ";", ",", ";", ",", ";" }, // Dutch
        { ";", ".", ",", ".", "," }, // English
        { ";", ".", ";", ".", ";" },
        { ";", ",", ",", ",", ";" }, // a comma may not separate fields when it separates decimals
        { ";", ".", "", ".", ";" }, { ";", "' .", ",", ".", "," }, // the last character counts
        { ";", "#", ";", ",", ";" }, // an odd decimal sign leaves the list separator alone...
        { ",", "#", ";", ",", ";" }, // ...unless it would equal the decimal separator
    };
    for (const auto& c : cases) {
        // The last two rows differ in this starting value alone, so it has to be set anew for each
        // row instead of carrying over from the row before.
        locale::LijstScheidingsteken = c.before;
        GetLocalInfo::KiesScheidingstekens(c.d, c.l);
        EXPECT_EQ(locale::DecimaalTeken, c.decimal) << c.d << " " << c.l;
        EXPECT_EQ(locale::LijstScheidingsteken, c.list) << c.d << " " << c.l;
        // Equal separators would make a list of decimal numbers impossible to split, so this holds
        // for every row.
        EXPECT_NE(locale::DecimaalTeken, locale::LijstScheidingsteken);
    }
}

TEST(Locale, EnvironmentWithoutAUsableLocaleGivesDutchDefaults)
{
    for (const char* name : { "", "C", "POSIX", "C.UTF-8", "xx_NOWHERE.UTF-8" }) {
        setenv("LC_ALL", name, 1);
        // Start from the opposite of the expected pair, so that "," and ";" can only come from the
        // call.
        locale::DecimaalTeken = ".";
        locale::LijstScheidingsteken = ",";
        GetLocalInfo::ReadSeparators();
        EXPECT_EQ(locale::DecimaalTeken, ",") << name;
        EXPECT_EQ(locale::LijstScheidingsteken, ";") << name;
    }
    unsetenv("LC_ALL");
}

TEST(Locale, EnvironmentLocaleIsRead)
{
    struct Case {
        const char* name;
        const char* decimal;
        const char* list;
    } cases[] = { { "en_US.UTF-8", ".", "," }, { "nl_NL.UTF-8", ",", ";" }, { "de_DE.UTF-8", ",", ";" } };
    int tried = 0;
    for (const auto& c : cases) {
        locale_t loc = newlocale(LC_NUMERIC_MASK, c.name, static_cast<locale_t>(nullptr));
        // A null handle means the system does not have this locale; the row is passed over instead
        // of failing.
        if (loc == static_cast<locale_t>(nullptr))
            continue;
        freelocale(loc);
        ++tried;
        setenv("LC_ALL", c.name, 1);
        GetLocalInfo::ReadSeparators();
        EXPECT_EQ(locale::DecimaalTeken, c.decimal) << c.name;
        EXPECT_EQ(locale::LijstScheidingsteken, c.list) << c.name;
    }
    unsetenv("LC_ALL");
    // GTEST_SKIP returns from the test, so LC_ALL is cleared before it.
    if (tried == 0)
        GTEST_SKIP() << "no named locales on this system";
}

TEST(Locale, EditionFlags)
{
    struct Case {
        int productType;
        int16_t werkstation;
        int16_t server;
    } cases[] = { { 1, -1, 0 }, { 2, 0, -1 }, { 3, 0, -1 } };
    for (const auto& c : cases) {
        WinVersion::VersionRecord r;
        r.ProductType = c.productType;
        // The call returns the server flag and sets both globals as well; true is -1 and false is
        // 0.
        EXPECT_EQ(WinVersion::SetEditionFlags(r), c.server);
        EXPECT_EQ(locale::WerkstationModus, c.werkstation);
        EXPECT_EQ(locale::ServerModus, c.server);
    }
    setenv("TKR_HOSTED", "1", 1);
    WinVersion::GetWindowsVersion();
    EXPECT_EQ(locale::WerkstationModus, 0);
    EXPECT_EQ(locale::ServerModus, -1);
    unsetenv("TKR_HOSTED");
    // Without the variable, both flags must swap back instead of keeping the hosted values.
    WinVersion::GetWindowsVersion();
    EXPECT_EQ(locale::WerkstationModus, -1);
    EXPECT_EQ(locale::ServerModus, 0);
}
