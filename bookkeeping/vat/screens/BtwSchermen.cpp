#include "bookkeeping/vat/screens/BtwSchermen.h"

#include "shell/menu/Menus.h"

namespace tkr::btw {

void RegistreerBtwSchermen()
{
    menu::RegistreerScherm("frmBTWNew", [] { return new frmBTWNew; });
    menu::RegistreerScherm("frmBTWIndelingNew", [] { return new frmBTWIndelingNew; });
    menu::RegistreerScherm("frmBTWOmzet1New", [] { return new frmBTWOmzetNew(Bron::Grootboek); });
    menu::RegistreerScherm("frmBTWOmzet2New", [] { return new frmBTWOmzetNew(Bron::Factuur); });
    menu::RegistreerScherm("frmICLeveringenNew", [] { return new frmICLeveringenNew; });
}

} // namespace tkr::btw
