#pragma once
// The shared values of the bookkeeping home screen and the routines other screens call
// through it: the control accounts, the period of the booking in hand, the journal
// balances and the outcome of the ledger-total and account checks.
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tkr {

// The layout version an administration database must have.
inline const std::string VereisteDatabaseVersie = "20181224";

inline int16_t HoofdschermGeladen = 0; // -1 once the home screen has loaded
inline int16_t AdministratieInGebruik = 0; // -1 when another program holds the administration
inline std::string AdminVersieNum; // the layout version stored in TABELA

// (0) the creditors' and (1) the debtors' control account: the counter-accounts of the
// purchase and the sales journal.
inline std::array<int64_t, 2> CenDSubAdminRekening {};

// Period number of the booking in hand (month, quarter or 1).
inline int64_t HuidigePeriode = 1;
// -1 when the last ledger-total run stopped on an account missing from the ledger.
inline int16_t RekeningOntbreekt = 0;

// The balance of the open journal as the booking screen shows it, and its two parts.
inline Money Dagboeksaldo;
inline Money SaldoAndereDagboeken;
inline Money SaldoEigenDagboek;

// The account a changed booking line had before the change ("0" for a new line).
inline std::string VorigeRekening = "0";

// The journals the account check found out of balance: place 0 the invoice journal,
// then one place per other journal that differs.
inline std::vector<Money> DagboekVerschillen;
inline std::vector<std::string> DagboekenMetVerschil;

} // namespace tkr
