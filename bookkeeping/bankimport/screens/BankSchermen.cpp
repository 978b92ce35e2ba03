#include "bookkeeping/bankimport/screens/BankSchermen.h"

#include "schermnamen/Bank.h"
#include "bookkeeping/bankimport/screens/frmTeleBanking.h"
#include "shell/menu/Menus.h"

namespace tkr::bankimport {

void RegistreerBankSchermen()
{
    menu::RegistreerScherm(
        schermnaam::TeleBanking, [](const menu::Opening& o) { return new frmTeleBanking(o); });
}

} // namespace tkr::bankimport
