#pragma once
// The eight VAT codes without their window: per code its kind, its VAT account and its
// rate on 1 January of the booking year. Codes 5 to 8 can be given another account and
// rate; each row is written back to its own code.
#include <array>
#include <cstdint>
#include <string>

namespace tkr::btw {

class BtwCodes {
public:
    static constexpr int kCodes = 8;
    // " Af te dragen" (codes 1, 2, 5, 6) or " Te verrekenen" (3, 4, 7, 8).
    static const char* Omschrijving(int code);

    // Reads the codes.
    void Laad();
    const std::string& Rekening(int code) const { return rekening_.at(idx(code)); }
    // The rate as the grid shows it, with the locale's decimal separator.
    const std::string& Percentage(int code) const { return percentage_.at(idx(code)); }

    // "&Wijzigen" on grid row `code`: false, with the banner, for codes 1 to 4.
    bool MagWijzigen(int code) const;

    // Enter in the account cell of a code with the typed account `tekst`.
    struct RekeningUitkomst {
        bool geldig = false; // the value counts as accepted
        bool terug = false; // the cursor goes back onto the account cell
        std::string cel; // what the account cell shows afterwards
    };
    RekeningUitkomst ControleerRekening(int code, const std::string& tekst) const;

    // Enter in the rate cell: writes account and rate of the code. `percentage` may be
    // changed (account 0 forces the rate 0). False when nothing was written.
    bool Bewaar(int code, const std::string& rekening, std::string& percentage);

private:
    static size_t idx(int code) { return static_cast<size_t>(code - 1); }
    // The account of a saved code is in the ledger; account 0 is taken out of it.
    void MaakBTWRekeningAan(int64_t rekening, int code);

    std::array<std::string, kCodes> rekening_ {};
    std::array<std::string, kCodes> percentage_ {};
    // The account and rate as loaded; a save does not change them.
    std::array<int64_t, kCodes> geladenRekening_ {};
    std::array<int64_t, kCodes> geladenBasisPunten_ {};
};

} // namespace tkr::btw
