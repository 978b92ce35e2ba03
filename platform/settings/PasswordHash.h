#pragma once
// Program passwords are kept only as a salted slow hash:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", with a random 16-byte salt.
// An empty text means "no password" and stays empty.
#include <cstdint>
#include <string>

namespace tkr {

inline constexpr uint32_t WachtwoordIteraties = 100000;

// The stored form of a typed password (empty for an empty password).
std::string MaakWachtwoordHash(const std::string& wachtwoord, uint32_t iteraties = WachtwoordIteraties);

// Whether the text has the stored form (and not a password typed in the clear).
bool IsWachtwoordHash(const std::string& tekst);

// Whether the typed text is the password of the stored form. An empty stored form
// accepts only the empty text.
bool WachtwoordKlopt(const std::string& getypt, const std::string& opgeslagen);

} // namespace tkr
