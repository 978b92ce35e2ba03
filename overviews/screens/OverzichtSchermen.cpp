#include "overviews/screens/OverzichtSchermen.h"

#include "overviews/Dagboekoverzicht.h"
#include "overviews/MutatieOverzicht.h"
#include "overviews/screens/frmBalans2New.h"
#include "overviews/screens/frmMutatieOverZichtNew.h"
#include "shell/menu/Menus.h"

namespace tkr::overzichten {

void RegistreerOverzichtSchermen()
{
    menu::RegistreerScherm(kMutatieOverzicht, [] { return new frmMutatieOverZichtNew; });
    menu::RegistreerScherm(kDagboekOverzicht, [] { return new frmBalans2New; });
}

} // namespace tkr::overzichten
