#pragma once
// The statements of the periodic reports: the report copy of the ledger (TABELK) and
// the account groups they are built from, the period of the periodic figures, and the
// stored balances of the accounts report. Every read or write throws db::DbError when
// it fails; a change runs in one transaction.
#include "platform/core/Money.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::periodieken {

struct Rekening {
    int64_t reken = 0;
    std::string naam;
    std::string soort;
    int64_t groep = 0;
    std::optional<Money> bedrag; // the period (empty: no amount stored)
    std::optional<Money> bedragv; // the previous year
    int64_t kostplaats = 0;
};

struct Groep {
    std::string soort;
    int64_t nummer = 0;
    std::string naam;
};

// The ledger as the reports read it: the accounts by kind, group and number, and the
// groups by number.
struct Grootboek {
    std::vector<Rekening> rekeningen;
    std::vector<Groep> groepen;
};

// The report copy TABELK, which the recompute of the ledger totals has just refilled,
// with an empty cost centre as 0.
void ZetKostplaatsenInRapportKopie();
Grootboek LeesRapportKopie();

// The period of the periodic figures: only VanDatum and TotDatum of the settings row
// change (the booking year stays as it is).
void BewaarPeriode(const std::string& van, const std::string& tot);
// The ledger totals must be recomputed before booking uses them (UpdateDel false).
void MarkeerPeriodeCijfers();

// The accounts report: the opening balance, the debit and credit turnover and the
// closing balance of every account over the booking lines dated `vanIso` to `totIso`,
// stored in BEG_BAL, JAR_DEB, JAR_CRE, SAL_DEB and SAL_CRE.
void BerekenSaldi(const std::string& vanIso, const std::string& totIso);

struct Saldo {
    int64_t reken = 0;
    std::string naam;
    std::optional<Money> vorigJaar, beginBalans, jaarDebet, jaarCredit, saldoDebet, saldoCredit;
};
// Every account, by number, with its stored balances.
std::vector<Saldo> LeesSaldi();
int64_t AantalBoekingsregels();
int64_t AantalRekeningen();

} // namespace tkr::periodieken
