/*
 * Ties the name schermnaam::TeleBankingOp to a function that builds a new frmTeleBanking for the
 * opening and the journal it is given.
 */
#include "bookkeeping/bankimport/screens/BankSchermen.h"

#include "schermnamen/Bank.h"
#include "bookkeeping/bankimport/screens/frmTeleBanking.h"
#include "shell/menu/Menus.h"

namespace tkr::bankimport {

void RegistreerBankSchermen()
{
    menu::RegistreerScherm(schermnaam::TeleBankingOp, menu::Geladen::NieuwNaVraag,
        [](const menu::Opening& o, const Boekingsdagboek& d) { return new frmTeleBanking(o, d); });
}

} // namespace tkr::bankimport
