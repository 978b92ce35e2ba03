#pragma once
// The number forms of the VAT screens. Amounts are cents, rates basis points (2100 for
// 21 %); whole units round half away from zero.
#include <cstdint>
#include <optional>
#include <string>

namespace tkr::btw {

// Whole units of an amount in cents: 123450 gives 1235, -123450 gives -1235.
int64_t Heel(int64_t centen);
// The quotient teller / noemer in whole units, rounded half away from zero (noemer > 0).
int64_t DeelHeel(__int128 teller, __int128 noemer);
// "#0" of whole units, and "#": empty for zero.
std::string HeelTekst(int64_t eenheden);
std::string HeelOfLeeg(int64_t eenheden);
// A rate as text: "21", "18,5" (the separator given, by default the locale's).
std::string PercentageTekst(int64_t basisPunten);
std::string PercentageTekst(int64_t basisPunten, char scheiding);
// "#0.00" of a rate: "21,00".
std::string PercentageTweeDecimalen(int64_t basisPunten);
// A typed rate ("21", "18,5", "6.00") in basis points; nothing for text that is no number.
std::optional<int64_t> LeesBasisPunten(const std::string& tekst);
// "#0.00" of an amount with the locale's decimal separator.
std::string BedragTekst(int64_t centen);

} // namespace tkr::btw
