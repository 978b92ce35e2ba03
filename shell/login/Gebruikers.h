#pragma once
// The user database of the hosted mode (`Users.db`): one row per user in table Gebruiker.
#include <optional>
#include <string>

namespace tkr {

// The stored password (its third column, "" when the row has none) of user `naam` in the
// user database `bestand`, opened read-only; nothing when the user is not there. Throws
// when the database cannot be read.
std::optional<std::string> OpgeslagenWachtwoord(const std::string& bestand, const std::string& naam);

} // namespace tkr
