#include "bookkeeping/vat/screens/BtwSchermen.h"

#include "shell/menu/Menus.h"

namespace tkr::btw {

void RegistreerBtwSchermen()
{
    menu::RegistreerScherm("frmBTWNew", [] { return new frmBTWNew; });
    menu::RegistreerScherm("frmBTWIndelingNew", [] { return new frmBTWIndelingNew; });
}

} // namespace tkr::btw
