#include "overviews/screens/OverzichtSchermen.h"

#include "overviews/MutatieOverzicht.h"
#include "overviews/screens/frmMutatieOverZichtNew.h"
#include "shell/menu/Menus.h"

namespace tkr::overzichten {

void RegistreerOverzichtSchermen()
{
    menu::RegistreerScherm(kMutatieOverzicht, [] { return new frmMutatieOverZichtNew; });
}

} // namespace tkr::overzichten
