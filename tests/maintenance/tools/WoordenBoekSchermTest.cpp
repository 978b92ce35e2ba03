// The dictionary tool in the running program: a run ends with its notice in the banner,
// and "Afsluiten" closes only on its second press.
#include "maintenance/screens/frmWoordenBoek.h"
#include "platform/app/App.h"
#include "shell/menu/Menus.h"
#include "tests/support/SchermTest.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace tkr;
namespace fs = std::filesystem;

TEST(WoordenBoekScherm, ARunReportsInTheBannerAndTheSecondAfsluitenCloses)
{
    tkrtest::Programma p;
    const fs::path invoer = fs::path(App::Path()) / "document/websites/woordenboekinput";
    fs::create_directories(invoer);
    tkrtest::writeFile(
        invoer / "register.htm", "<table>\r\n<tr><td><a href=\"00000007.htm\">Aap</a></td>\r\n</table>\r\n");
    // The entry is shown on the computer that keeps the dictionary's input.
    ASSERT_TRUE(menu::KiesMenu("mnuInstellingenWoordenBoek"));
    p.Wacht();
    auto* s = static_cast<onderhoud::frmWoordenBoek*>(p.Scherm("frmWoordenBoek"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Produceer de html-files");

    s->Command3->click();
    EXPECT_EQ(p.Banner(), "Klaar met herindexeren.");
    EXPECT_NE(tkrtest::readFile(invoer / "register.htm").find("00000001.htm"), std::string::npos);

    s->cmdAfsluiten->click();
    p.Wacht();
    ASSERT_NE(p.Scherm("frmWoordenBoek"), nullptr) << "the first press only arms the stop";
    s->cmdAfsluiten->click();
    p.Wacht();
    EXPECT_EQ(p.Scherm("frmWoordenBoek"), nullptr);
}
