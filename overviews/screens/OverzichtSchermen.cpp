/*
 * Links two overview screens to their menu names by giving the menu table a factory for each,
 * which makes a new widget from the opening and the screen's own argument, a RekeningKeuze or a
 * Boekingsdagboek.
 */
#include "overviews/screens/OverzichtSchermen.h"

#include "schermnamen/Overzichten.h"
#include "overviews/screens/frmBalans2New.h"
#include "overviews/screens/frmMutatieOverZichtNew.h"
#include "shell/menu/Menus.h"

namespace tkr::overzichten {

void RegistreerOverzichtSchermen()
{
    menu::RegistreerScherm(
        schermnaam::MutatieOverZichtOp, menu::Geladen::NieuwNaVraag, [](const menu::Opening& o, const schermnaam::RekeningKeuze& r) {
            return new frmMutatieOverZichtNew(o, r);
        });
    menu::RegistreerScherm(schermnaam::Balans2Op, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const Boekingsdagboek& d) { return new frmBalans2New(o, d); });
}

} // namespace tkr::overzichten
