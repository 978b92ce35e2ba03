#pragma once
// Deleting a service customer with everything that hangs on it.
#include <filesystem>
#include <string>

namespace tkr::service {

// Deletes the customer's row(s), its whole service history and all its machines as one
// transaction: after a failure, or a program killed half-way, the customer is still
// whole. With nummerVasthouden a placeholder row "Vrije Nummer" keeps the number, in the
// same transaction. The notes file (when given and present) is removed only after the
// commit; a notes file that cannot be removed leaves the data deleted. Throws (db::DbError)
// when the delete fails; nothing has changed then.
void VerwijderKlantGeheel(
    const std::string& klantNummer, bool nummerVasthouden, const std::filesystem::path& notitieBestand = {});

} // namespace tkr::service
