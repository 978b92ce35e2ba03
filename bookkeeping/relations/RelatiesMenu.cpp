#include "bookkeeping/relations/RelatiesMenu.h"

#include "schermnamen/HelpOnderwerpen.h"
#include "schermnamen/Relaties.h"
#include "platform/ui/VirtualKeys.h"

namespace tkr::relaties {

RelatiesMenu::RelatiesMenu(MenuOmgeving& omgeving)
    : omgeving_(omgeving)
{
}

int RelatiesMenu::TabVan(int item)
{
    if (item >= 0 && item <= 2)
        return item;
    return (item - 3) / 5;
}

void RelatiesMenu::Laad()
{
    int64_t keuze = omgeving_.LeesKeuze();
    // A stored value that names no item opens the debtors' tab.
    int item = keuze >= 0 && keuze < kAantalItems ? static_cast<int>(keuze) : 0;
    toonTabblad(item, 0);
    focus_ = item;
}

void RelatiesMenu::toonTabblad(int& item, int toets)
{
    const bool kop = item <= 2;
    if (toets == vk::Right && TabVan(item) < 2) {
        if (kop) {
            ++item;
        } else {
            item += 5;
            focus_ = item;
        }
    } else if (toets == vk::Left && TabVan(item) > 0) {
        if (kop) {
            --item;
        } else {
            item -= 5;
            focus_ = item;
        }
    }
    tab_ = TabVan(item);
}

void RelatiesMenu::Klik(int item)
{
    if (item >= 3) {
        Toets(item, vk::Enter);
        return;
    }
    toonTabblad(item, 0);
    toonTabblad(item, vk::Enter);
    focus_ = item;
}

void RelatiesMenu::Toets(int item, int toets)
{
    const int t = tab_;
    switch (toets) {
    case vk::Enter:
        // The choice is kept first: the entry it runs may close this menu, and this
        // object with it.
        omgeving_.BewaarKeuze(item);
        if (item >= 3) {
            omgeving_.Verberg();
            tab_ = TabVan(item);
            omgeving_.KiesIngang(item);
        }
        return;
    case vk::Escape:
        (void)omgeving_.Sluit(); // refused, the menu stays as it was
        return;
    case vk::Left:
    case vk::Right:
        toonTabblad(item, toets);
        return;
    case vk::Up:
        if (item >= 5 * t + 4 && item <= 5 * t + 7)
            focus_ = item - 1;
        return;
    case vk::Down:
        if (item >= 5 * t + 3 && item <= 5 * t + 6)
            focus_ = item + 1;
        return;
    case vk::F1:
        omgeving_.Help(helponderwerp::Pagina(schermnaam::RelatiesMenu));
        return;
    default:
        break;
    }
    const std::string letters = "VGRAP";
    if (const auto n = letters.find(static_cast<char>(toets));
        toets > 0 && toets < 128 && n != std::string::npos) {
        focus_ = 5 * t + 3 + static_cast<int>(n);
        Toets(focus_, vk::Enter);
        return;
    }
    int kop = -1;
    if (toets == 'D')
        kop = 0;
    else if (toets == 'C')
        kop = 1;
    else if (toets == 'S')
        kop = 2;
    if (kop < 0)
        return;
    toonTabblad(kop, vk::Enter);
    if (kop > 0)
        focus_ = 5 * kop + 3;
}

} // namespace tkr::relaties
