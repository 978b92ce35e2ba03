// ZEPT2010 started on a service database that the database engine cannot read.
#include "common/routines/Module1ext.h"
#include "platform/db/Database.h"
#include "shell/ui/MDIForm1.h"
#include "tests/support/ServiceProgramma.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tkr;

// The damage lies in the pages the opening itself reads. The window stands, the repair's
// question is asked over it once, and a file the repair cannot save is left as it was: the
// red banner says why and nothing is open.
TEST(BeschadigdeStart, ZeptAsksTheRepairsQuestionOverItsWindowAndSaysWhyItFailed)
{
    struct Geval {
        const char* naam;
        size_t vanaf; // the damage runs from here to the end of the sixth page
        const char* banner;
    };
    const Geval gevallen[] = {
        { "the first pages' trees", 100,
            "De database ZEPT kon niet worden hersteld: het bestand is beschadigd. Het oude bestand is "
            "ongewijzigd." },
        { "its header too", 0,
            "De database ZEPT kon niet worden hersteld: het bestand is geen database, of zo beschadigd dat "
            "het er geen meer lijkt. Het oude bestand is ongewijzigd." },
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(g.naam);
        tkrtest::ServiceProgramma p;
        tkrtest::Programma::Wacht(50);
        const auto bestand = p.DatabaseBestand();
        module1ext::SluitDatabase();
        std::string inhoud = tkrtest::readFile(bestand);
        ASSERT_GE(inhoud.size(), 6u * 4096u);
        inhoud.replace(g.vanaf, 6 * 4096 - g.vanaf, std::string(6 * 4096 - g.vanaf, '\xA5'));
        tkrtest::writeFile(bestand, inhoud);

        p.Herstart();
        tkrtest::Programma::Wacht(100);
        ASSERT_NE(p.Thuis(), nullptr);
        const auto& boxen = p.Boxen();
        EXPECT_EQ(std::count_if(boxen.begin(), boxen.end(),
                      [](const std::string& b) {
                          return b.rfind("De database of het netwerk functioneert niet goed.", 0) == 0;
                      }),
            1);
        EXPECT_EQ(p.Banner(), g.banner);
        EXPECT_FALSE(db::DatabaseConnectie().isOpen());
        EXPECT_EQ(p.Venster().PanelText(2), "Er is nog geen administratie actief.");
        EXPECT_TRUE(tkrtest::readFile(bestand) == inhoud) << "the damaged file was changed";
    }
}
