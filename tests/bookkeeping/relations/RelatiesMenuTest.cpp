// The relations side menu: which tab and item each key leads to, what it runs and stores.
#include "bookkeeping/relations/RelatiesMenu.h"
#include "platform/ui/VirtualKeys.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace tkr;
using relaties::RelatiesMenu;

namespace {

class ProefMenu : public relaties::MenuOmgeving {
public:
    int64_t keuze = 0;
    std::vector<int> gekozen;
    int verborgen = 0;
    int gesloten = 0;
    void Verberg() override { ++verborgen; }
    bool sluit() override
    {
        ++gesloten;
        return true;
    }
    void KiesIngang(int item) override { gekozen.push_back(item); }
    int64_t LeesKeuze() override { return keuze; }
    void BewaarKeuze(int item) override { keuze = item; }
    void Help(const std::string&) override { }
};

TEST(RelatiesMenu, KeysMoveBetweenTabsAndEntriesAndEnterRunsAndStoresTheEntry)
{
    struct Geval {
        int64_t opgeslagen; // RelatieMenu at load
        int item; // the item the key is pressed on
        int toets;
        int tab; // afterwards
        int focus;
        std::vector<int> gekozen;
        int64_t bewaard;
    };
    const Geval gevallen[] = {
        { 12, 12, vk::Enter, 1, 12, { 12 }, 12 }, // "Posten" of the creditors
        { 2, 2, vk::Enter, 2, 2, {}, 2 }, // a tab head opens nothing
        { 5, 5, vk::Right, 1, 10, {}, 5 }, // to the same entry of the next tab
        { 13, 13, vk::Right, 2, 13, {}, 13 }, // nothing beyond the last tab
        { 4, 4, vk::Left, 0, 4, {}, 4 }, // nor before the first
        { 7, 7, vk::Down, 0, 7, {}, 7 }, // "Posten" is the last entry
        { 3, 3, vk::Up, 0, 3, {}, 3 }, { 9, 9, vk::Up, 1, 8, {}, 9 },
        { 8, 8, 'A', 1, 11, { 11 }, 11 }, // a letter runs that entry of the tab
        { 0, 3, 'S', 2, 13, {}, 0 }, // S shows the other relations' tab only
        { 99, 0, 0, 0, 0, {}, 99 }, // a stored value that names no item
    };
    for (const Geval& g : gevallen) {
        SCOPED_TRACE(std::to_string(g.opgeslagen) + " / " + std::to_string(g.toets));
        ProefMenu omgeving;
        omgeving.keuze = g.opgeslagen;
        RelatiesMenu menu(omgeving);
        menu.Laad();
        if (g.toets)
            menu.Toets(g.item, g.toets);
        EXPECT_EQ(menu.tab(), g.tab);
        EXPECT_EQ(menu.focus(), g.focus);
        EXPECT_EQ(omgeving.gekozen, g.gekozen);
        EXPECT_EQ(omgeving.keuze, g.bewaard);
        EXPECT_EQ(omgeving.verborgen, static_cast<int>(g.gekozen.size()));
    }
}

// An entry that closes the menu takes the menu's logic with it: the key that ran it, by
// Enter or by its letter, touches nothing of the menu afterwards and the choice is kept.
TEST(RelatiesMenu, AnEntryThatClosesTheMenuLeavesTheChoiceKept)
{
    class SluitendMenu : public ProefMenu {
    public:
        std::unique_ptr<RelatiesMenu> menu;
        void KiesIngang(int item) override
        {
            ProefMenu::KiesIngang(item);
            menu.reset();
        }
    };
    for (const int toets : { static_cast<int>(vk::Enter), static_cast<int>('P') }) {
        SCOPED_TRACE(toets);
        SluitendMenu omgeving;
        omgeving.keuze = 12;
        omgeving.menu = std::make_unique<RelatiesMenu>(omgeving);
        omgeving.menu->Laad();
        omgeving.menu->Toets(12, toets);
        EXPECT_FALSE(omgeving.menu);
        EXPECT_EQ(omgeving.gekozen, std::vector<int> { 12 });
        EXPECT_EQ(omgeving.keuze, 12);
    }
}

} // namespace
