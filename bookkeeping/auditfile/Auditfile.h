#pragma once
// The audit file "AuditFile.xml" in the element structure of XAF 3.2 (XML Auditfile
// Financieel): the administration's company data, relations with booking lines, chart
// of accounts, VAT codes, the months of the booking year, the opening balance and the
// booking lines per journal. The file is written as a stream, ISO-8859-1 as its
// declaration says, and replaces an existing file only once it is complete.
#include "platform/db/Database.h"

#include <filesystem>

namespace tkr::auditfile {

// Writes the audit file of the open administration; false when it could not be written
// (an existing file is then left as it was).
bool MaakAuditFile(db::Connection& c, const std::filesystem::path& bestand);

} // namespace tkr::auditfile
