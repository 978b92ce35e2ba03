#include "overviews/screens/OverzichtSchermen.h"

#include "schermnamen/Overzichten.h"
#include "overviews/screens/frmBalans2New.h"
#include "overviews/screens/frmMutatieOverZichtNew.h"
#include "shell/menu/Menus.h"

namespace tkr::overzichten {

void RegistreerOverzichtSchermen()
{
    menu::RegistreerScherm(
        schermnaam::MutatieOverZicht, [](const menu::Opening& o) { return new frmMutatieOverZichtNew(o); });
    menu::RegistreerScherm(schermnaam::Balans2, [](const menu::Opening& o) { return new frmBalans2New(o); });
}

} // namespace tkr::overzichten
