#include "overviews/screens/OverzichtSchermen.h"

#include "schermnamen/Overzichten.h"
#include "overviews/screens/frmBalans2New.h"
#include "overviews/screens/frmMutatieOverZichtNew.h"
#include "shell/menu/Menus.h"

namespace tkr::overzichten {

void RegistreerOverzichtSchermen()
{
    menu::RegistreerScherm(schermnaam::MutatieOverZicht, [] { return new frmMutatieOverZichtNew; });
    menu::RegistreerScherm(schermnaam::Balans2, [] { return new frmBalans2New; });
}

} // namespace tkr::overzichten
