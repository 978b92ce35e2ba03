/*
 * Fetches one user's row with the name bound as a parameter, so quotes in it stay plain data;
 * rij[2] is the third column, counted from zero.
 */
#include "shell/login/Gebruikers.h"

#include "platform/db/Database.h"

namespace tkr {

std::optional<std::string> OpgeslagenWachtwoord(const std::string& bestand, const std::string& naam)
{
    db::Connection gebruikers;
    gebruikers.open(bestand, db::Connection::Mode::ReadOnly);
    const db::Recordset rij = gebruikers.query("Select * from Gebruiker WHERE UserName = ?", { naam });
    if (rij.empty())
        return std::nullopt;
    return rij.fieldCount() > 2 ? rij[2].toText() : std::string();
}

} // namespace tkr
