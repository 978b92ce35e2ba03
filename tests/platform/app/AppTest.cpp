/*
 * Checks which folder App::Path picks: TKR_HOME as it stands, then telkaro under XDG_DATA_HOME,
 * then .local/share/telkaro under HOME, an empty variable counting as unset.
 */
#include "platform/app/App.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(App, ProgramFolderFollowsTheEnvironment)
{
    struct Case {
        const char* tkrHome;
        const char* xdgData;
        const char* home;
        const char* expected;
    } cases[] = {
        { "/opt/tkr", "/xdg", "/home/u", "/opt/tkr" },
        { nullptr, "/xdg", "/home/u", "/xdg/telkaro" },
        { "", "", "/home/u", "/home/u/.local/share/telkaro" },
        { nullptr, nullptr, "/home/u", "/home/u/.local/share/telkaro" },
    };
    // A null value removes the variable, so nothing set by the previous case remains.
    auto set = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    for (const auto& c : cases) {
        set("TKR_HOME", c.tkrHome);
        set("XDG_DATA_HOME", c.xdgData);
        set("HOME", c.home);
        EXPECT_EQ(tkr::App::Path(), c.expected);
    }
}
