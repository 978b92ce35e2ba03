#pragma once
// How the mutation overview turns booking lines into its rows: the amount the account
// sees in each line, the debit and credit totals, and in the open-items view the
// invoice groups that balance taken out. The search of the booking year has rules of
// its own. Both keep per shown row only its line number and amount.
#include "overviews/Overzichtsregels.h"
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::overzichten {

// How a row's amount is written: not at all, "#0.00", or as the plain number ("-250").
enum class Vorm : uint8_t { Leeg, Vast, Algemeen };

struct Rij {
    int64_t regel = 0;
    std::optional<int64_t> faktuur;
    Money bedrag;
    Vorm vorm = Vorm::Leeg;
};

struct Totalen {
    Money debet; // the positive amounts
    Money credit; // the negative amounts, so 0 or below
    Money saldo() const { return debet + credit; }
};

// What line `l` books on its counter-account (minus its amount; a financial line with its
// VAT), as the ledger totals count it.
Money OpTegenrekening(const Lijn& l);

// An amount with two decimals and the user's decimal separator ("-12,50").
std::string VastTekst(Money m);
// An amount as the plain number: no trailing zeros, no separator when whole ("-12,5").
std::string AlgemeenTekst(Money m);
std::string BedragTekst(Money m, Vorm vorm);
// The balance cell under the overview: "Per saldo:", 14 blanks, as many blanks as the
// balance has characters, the balance.
std::string SaldoTekst(Money saldo);

// The lines of one account, or of one relation within a control account, in the order
// of their selection.
class MutatieLader {
public:
    struct Rekening {
        int64_t reken = 0;
        std::string relatieSoort; // "" a plain account; "D", "C" or "S" the lines of one relation
        bool openPosten = false; // the open-items view
        bool btwRekening = false; // the account is a VAT account
        std::array<int64_t, 2> controleRekeningen {}; // creditors', debtors' control account
    };
    explicit MutatieLader(Rekening rekening);
    void Lees(const Lijn& lijn);
    // The rows once every line was read.
    std::vector<Rij> Rijen();
    const Totalen& totalen() const { return totaal_; }
    bool leeg() const { return gelezen_ == 0; }

private:
    void telMee(Money v, bool aftrekken);
    Rekening r_;
    std::vector<Rij> rijen_;
    Totalen totaal_;
    Totalen groep_;
    std::optional<int64_t> groepFactuur_;
    size_t factuurRegels_ = 0;
    bool beginBalans_ = false;
    size_t gelezen_ = 0;
};

// The lines the search found, each with what it books on its own account (its amount
// as stored, with two decimals). A VAT line on its own account and an invoice's article
// line are counted but not shown.
class ZoekLader {
public:
    void Lees(const Lijn& lijn);
    std::vector<Rij> Rijen() { return std::move(rijen_); }
    const Totalen& totalen() const { return totaal_; }

private:
    std::vector<Rij> rijen_;
    Totalen totaal_;
};

} // namespace tkr::overzichten
