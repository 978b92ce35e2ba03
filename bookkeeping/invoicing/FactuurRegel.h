#pragma once
// One article or free-text line of an invoice: the 30-character line record it keeps in
// OMSCHRIJV (quantity 11, price 12, discount 6, VAT code 1; a full stop as decimal mark
// whatever the locale), its net amount and its VAT. Quantities and prices are held in
// thousandths, discounts in hundredths of a percent, amounts in cents; nothing passes
// through floating point.
#include "platform/core/Money.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tkr::facturen {

// A number with a fixed count of decimals, as whole units of the last decimal.
// "12,5" read with 3 decimals is 12500; more decimals are rounded half away from zero.
std::optional<int64_t> LeesVast(const std::string& tekst, int decimalen);
// "#0.000" / "#0.00" of such a number, with the given decimal mark.
std::string VastTekst(int64_t waarde, int decimalen, char teken = '.');
// A line's price (in thousandths) as it is written and printed: two decimals, or three
// when the third is used ("0.125", "2.50").
std::string RegelPrijsTekst(int64_t duizendsten, char teken = '.');

struct RegelGetallen {
    int64_t aantal = 0; // thousandths
    int64_t prijs = 0; // thousandths
    int64_t korting = 0; // hundredths of a percent
    int btwCode = 0;
};

// quantity x price x (100 - discount) / 100, to the cent (half away from zero).
Money NettoBedrag(const RegelGetallen& g);
// The VAT on a net amount at a rate in basis points (21% = 2100), to the cent.
Money BtwOver(Money netto, int64_t basisPunten);

// The article line record. The price has two decimals, or three when the third is used,
// when the line is first written; always three when a stored line is rewritten.
std::string ArtikelRecord(const RegelGetallen& g, bool prijsMetDrieDecimalen);
// The free-text line record: the text trimmed and cut to 29 characters, filled with
// blanks to 29, then the VAT code.
std::string VrijeTekstRecord(const std::string& tekst, int btwCode);

// The fields of a line record by their positions (a missing field reads as 0).
struct RecordVelden {
    int64_t aantal = 0; // thousandths
    int64_t prijs = 0; // thousandths
    int64_t korting = 0; // hundredths of a percent
    int btwCode = 0;
    std::string tekst; // positions 1-29, for a free-text line
};
RecordVelden LeesRecord(const std::string& omschrijving);

// A line amount of 100,000,000.00 or more is refused.
bool BedragTeGroot(Money bedrag);

} // namespace tkr::facturen
