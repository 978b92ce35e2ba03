#pragma once
// Every statement of the VAT screens: the VAT accounts of the codes and their use in the
// booking lines, the VAT code of the revenue accounts, the sums of the two VAT overviews
// and the selection of the intra-community supplies. Amounts are cents; a sum over no
// line is nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tkr::btw {

// ---------------------------------------------------------------- VAT codes and accounts

// A booking line uses the account, as its account or as its VAT account.
bool RekeningGebruikt(int64_t rekening);
// A line uses the account as VAT account, or books on it outside the opening balance.
bool PercentageGebruikt(int64_t rekening);
// A VAT code has the account.
bool RekeningInBtwTabel(int64_t rekening);
bool RekeningBestaat(int64_t rekening);
bool RekeningVanSoortP(int64_t rekening);
// Makes a liabilities account in group 91 with the name given.
void MaakBtwGrootboekRekening(int64_t rekening, const std::string& naam);
void VerwijderRekeningNul();
// The liabilities accounts of group 91, by number.
std::vector<int64_t> BtwGrootboekRekeningen();
// Lowest and highest VAT code whose account is in the ledger.
std::optional<std::pair<int, int>> BtwCodeBereik();

// ---------------------------------------------------------------- revenue accounts

struct OmzetRekening {
    int64_t reken = 0;
    std::string naam;
    std::string btwCode; // empty when the account has none
    int64_t groep = 0;
    std::string groepNaam;
};
// The revenue accounts whose group is a revenue group, by number.
std::vector<OmzetRekening> OmzetRekeningen();
void ZetBtwCode(int64_t reken, const std::string& code);

// ---------------------------------------------------------------- the overviews

// A period of booking dates, both days included ("yyyy-mm-dd").
struct Periode {
    std::string van;
    std::string tot;
};

// Stores the period of the overviews (and of the periodic figures) in the settings row,
// as "dd-mm-yyyy"; the booking year stays as it is.
void BewaarPeriode(const std::string& van, const std::string& tot);

// The first ledger account marked as control account of the kind ("D" or "C"); 0 for none.
int64_t ControleRekening(const char* soort);

// Invoice article lines whose 30th description character is the code.
std::optional<int64_t> ArtikelOmzet(char code, const Periode& p);
// Invoice article lines of VAT code 0 that also carry BTW_CODE 0.
std::optional<int64_t> NulTariefOmzet(const Periode& p);
// Lines of the invoice journal on the account.
std::optional<int64_t> FactuurRekeningSom(int64_t rekening, const Periode& p);
// Whether the invoice journal books on the account in the period.
bool FactuurBoektOp(int64_t rekening, const Periode& p);
// Whether the invoice journal holds any line.
bool HeeftFactuurRegels();
// Whether any line books on the account, at any date.
bool RekeningGeboekt(int64_t rekening);

// The journal VAT of one code in one journal kind ("V" sales, "I" purchases, "N" financial
// and memorial): the five sums of the overview from the ledger, in their order.
struct JournaalBtw {
    std::optional<int64_t> opRekening; // amounts booked on the VAT account
    std::optional<int64_t> viaControle; // VAT of the control-account lines
    std::optional<int64_t> viaTegen; // VAT of the relation lines on other accounts
};
JournaalBtw VerkoopInkoopBtw(char soort, int64_t btwRekening, int64_t controle, const Periode& p);
// Memorial and financial lines: on the VAT account, and their VAT amounts.
std::optional<int64_t> MemoriaalOpRekening(int64_t btwRekening, const Periode& p);
std::optional<int64_t> MemoriaalBtw(int64_t btwRekening, const Periode& p);
// Memorial lines without relation whose VAT account is the code number itself.
std::optional<int64_t> MemoriaalOmzetCode(int64_t code, const Periode& p);
// Sales lines with a relation and the VAT account: amount plus VAT, on the control
// account or on other accounts than the VAT account and the control account.
std::optional<int64_t> VerkoopOmzetControle(int64_t btwRekening, int64_t controle, const Periode& p);
std::optional<int64_t> VerkoopOmzetOverig(int64_t btwRekening, int64_t controle, const Periode& p);
// Debtor lines of foreign debtors in the invoice (and, with sales, the sales) journal.
std::optional<int64_t> BuitenlandOmzet(bool metVerkoop, const Periode& p);
// All lines on the account, and the VAT amounts of all lines with it as VAT account, each
// with the sign the ledger books it on that account.
std::optional<int64_t> RekeningSom(int64_t rekening, const Periode& p);
std::optional<int64_t> BtwRekeningSom(
    int64_t rekening, int64_t debiteuren, int64_t crediteuren, const Periode& p);

// ---------------------------------------------------------------- intra-community supplies

struct IcRegel {
    int64_t relatie = 0;
    std::string naam;
    std::string landcode;
    std::string btwNummer;
    int64_t factuur = 0;
    std::string datum; // "yyyy-mm-dd"
    int64_t bedrag = 0;
};
// The debtor lines of the invoice and sales journals of debtors with a country code other
// than NL, by relation and invoice. `verwerk` takes each line in turn.
void IcLeveringen(const std::function<void(const IcRegel&)>& verwerk);

} // namespace tkr::btw
