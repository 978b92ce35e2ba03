#pragma once
// What a home screen does with the main window it is the home of, without reaching
// into the main window's class: it takes the window over for its product, and uses
// the work area, the caption and the menus.
#include "platform/core/Product.h"

#include <string>

class QAction;
class QMdiArea;
class QMenu;
class QWidget;

namespace tkr::thuis {

// The maker's notice in status panel 1.
inline constexpr const char* MakerNotitie = "Morvane Software  2003-2019";
// The bookkeeping product's caption.
inline constexpr const char* kBoekhoudingTitel
    = "Telkaro 2010 - Boekhouden voor boekhoudkantoren en bedrijven";

// The part of a home screen's load that the main window relies on: the window
// maximised (without a window manager it takes the screen's free area), the product
// switch (schermnaam::Boekhouding, ServicePlanning), the caption and the maker's notice.
void NeemHoofdvensterOver(Product product, const std::string& titel);
// Shows the menus of the running product.
void ToonMenuItems();

// The main window, its work area, caption and menus; nullptr (empty) without one.
QWidget* Venster();
QMdiArea* Werkblad();
std::string Titel();
void ZetTitel(const std::string& titel);
QAction* Menu(const std::string& naam);
QMenu* MenuGroep(const std::string& naam);

} // namespace tkr::thuis
