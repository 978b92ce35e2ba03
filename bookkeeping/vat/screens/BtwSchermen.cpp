/*
 * Enters the VAT screens in the menu table as functions that build a screen when asked, and fits
 * grid rows into a fixed height. Registration must run before a menu command opens one of them.
 */
#include "bookkeeping/vat/screens/BtwSchermen.h"

#include "common/state/Menuknoppen.h"
#include "output/preview/screens/frmPreview.h"
#include "platform/flexgrid/FlexGrid.h"
#include "schermnamen/Btw.h"
#include "shell/menu/Menus.h"

namespace tkr::btw {

void RegistreerBtwSchermen()
{
    menu::RegistreerScherm(schermnaam::BTW, [](const menu::Opening& o) { return new frmBTWNew(o); });
    menu::RegistreerScherm(
        schermnaam::BTWIndeling, [](const menu::Opening& o) { return new frmBTWIndelingNew(o); });
    menu::RegistreerScherm(
        schermnaam::BTWOmzet1, [](const menu::Opening& o) { return new BtwOmzetScherm(Bron::Grootboek, o); });
    menu::RegistreerScherm(
        schermnaam::BTWOmzet2, [](const menu::Opening& o) { return new BtwOmzetScherm(Bron::Factuur, o); });
    // One entry serves both supplies lists; the screen reads the menu command from the opening.
    menu::RegistreerScherm(
        schermnaam::ICLeveringen, [](const menu::Opening& o) { return new frmICLeveringenNew(o); });
    // The turnover screens go when their preview closes.
    Preview::RegistreerNaVoorbeeld(
        Preview::OntlaadNaVoorbeeld(schermnaam::BTWOmzet1, { std::string(menuknop::BtwOmzetGrootboek) }));
    Preview::RegistreerNaVoorbeeld(
        Preview::OntlaadNaVoorbeeld(schermnaam::BTWOmzet2, { std::string(menuknop::BtwOmzetFactuur) }));
}

void PasRijenIn(FlexGrid& grid, int rijen)
{
    // A grid of 202 with titles of 20 and 9 rows gives 20 per row. The division rounds down, so
    // the rows together stay within the room; rijen must not be 0.
    const int hoogte = (grid.height() - grid.RowHeight(0) - 2) / rijen;
    for (int rij = 1; rij <= rijen && rij < grid.Rows(); ++rij)
        if (hoogte > 0 && grid.RowHeight(rij) > hoogte)
            grid.setRowHeight(rij, hoogte);
}

} // namespace tkr::btw
