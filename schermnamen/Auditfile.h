#pragma once
// The name of the audit file screen: the name it is registered under and opened by.

namespace tkr::schermnaam {

inline constexpr const char* AuditFile = "frmAuditFile";

} // namespace tkr::schermnaam
