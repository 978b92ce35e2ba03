#include "common/state/AdministratieGewijzigd.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace tkr;

// Each listener hears every notice once, in the order it started listening; one that
// ended, also while the notice is under way (its screen closed by an earlier listener),
// hears nothing more, and one started meanwhile waits for the next notice.
TEST(AdministratieGewijzigd, ListenersHearTheNoticeWhileTheyLive)
{
    std::vector<std::string> gehoord;
    auto eerste = std::make_unique<WijzigingLuisteraar>([&](const AdministratieWijziging& w) {
        gehoord.push_back("eerste " + std::to_string(w.boekingsregels.value_or(-1)));
    });
    std::unique_ptr<WijzigingLuisteraar> derde;
    std::unique_ptr<WijzigingLuisteraar> later;
    WijzigingLuisteraar tweede([&](const AdministratieWijziging& w) {
        gehoord.push_back("tweede");
        if (w.Betreft(Wijziging::Kenmerken)) {
            derde.reset();
            later = std::make_unique<WijzigingLuisteraar>(
                [&](const AdministratieWijziging&) { gehoord.push_back("later"); });
        }
    });
    derde = std::make_unique<WijzigingLuisteraar>(
        [&](const AdministratieWijziging&) { gehoord.push_back("derde"); });

    MeldWijziging({ Wijziging::Boekingsregels, 7 });
    EXPECT_EQ(gehoord, (std::vector<std::string> { "eerste 7", "tweede", "derde" }));

    gehoord.clear();
    MeldWijziging({ Wijziging::Relaties | Wijziging::Kenmerken, {} });
    EXPECT_EQ(gehoord, (std::vector<std::string> { "eerste -1", "tweede" }));

    gehoord.clear();
    eerste.reset();
    MeldWijziging({ Wijziging::Relaties, {} });
    EXPECT_EQ(gehoord, (std::vector<std::string> { "tweede", "later" }));
}
