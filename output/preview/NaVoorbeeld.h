#pragma once
// What becomes of the screen a preview was made from, by the command code that made
// the preview. The screens that open a preview register this with their own
// registration; the preview names none of them.
#include <functional>
#include <string>
#include <vector>

namespace tkr::Preview {

struct NaVoorbeeld {
    std::string sleutel; // registering the same key again replaces the earlier one
    std::vector<std::string> menuknoppen; // the command codes it holds for (empty: any)
    std::function<bool(const std::string& menuknop)> voorwaarde; // a further condition (empty: none)
    std::function<void()> bijSluiten; // when the preview closes, whichever way
    std::function<void()> bijHertekenen; // while the report is drawn again in another font
    // The control the screen handed with its document takes the focus back after
    // bijSluiten, whichever way the preview closed (Close, Esc, the window's close).
    bool focusTerugBijSluiten = false;
};

void RegistreerNaVoorbeeld(NaVoorbeeld na);
// The registrations that hold for the command code, in the order they were made.
std::vector<const NaVoorbeeld*> NaVoorbeeldVoor(const std::string& menuknop);

} // namespace tkr::Preview
