#pragma once
// The relations side menu without its window: three tabs (debtors, creditors, other
// relations) of five entries each. Items 0 to 2 are the tab heads, entry n (1 to 5) of
// tab t is item 5t + 2 + n. The menu opens on the item chosen last.
#include <cstdint>
#include <string>

namespace tkr::relaties {

class MenuOmgeving {
public:
    virtual ~MenuOmgeving() = default;
    // The menu hides itself or closes; false when it stays (a refused close).
    virtual void Verberg() = 0;
    [[nodiscard]] bool Sluit() { return sluit(); }
    // Runs the main window's relation action of an entry (items 3 to 17).
    virtual void KiesIngang(int item) = 0;
    // The settings value RelatieMenu.
    virtual int64_t LeesKeuze() = 0;
    virtual void BewaarKeuze(int item) = 0;
    virtual void Help(const std::string& onderwerp) = 0;

protected:
    // The close behind Sluit(), which holds its answer.
    virtual bool sluit() = 0;
};

class RelatiesMenu {
public:
    explicit RelatiesMenu(MenuOmgeving& omgeving);

    static constexpr int kAantalItems = 18;
    static int TabVan(int item);

    // The load: the tab of the stored item, with that item marked and focused.
    void Laad();
    // A key on an item (vk:: codes; letters as capitals). Click on an entry is Enter.
    void Toets(int item, int toets);
    void Klik(int item);
    // An item got the focus some other way than by the menu's keys (Tab, a click).
    void KrijgtFocus(int item) { focus_ = item; }

    int tab() const { return tab_; }
    // The item that has (or is to get) the focus.
    int focus() const { return focus_; }

private:
    void toonTabblad(int& item, int toets);

    MenuOmgeving& omgeving_;
    int tab_ = 0;
    int focus_ = 0;
};

} // namespace tkr::relaties
