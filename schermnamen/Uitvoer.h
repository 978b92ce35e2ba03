#pragma once
// The names of the screens of output: the preview, the mail form, the name-from-IP tool and
// the bulk-mail screen: the names they are registered under and opened by.
#include "schermnamen/Deur.h"

namespace tkr::mail {
struct MailContext;
}

namespace tkr::schermnaam {

inline constexpr const char* Preview = "frmPreview";
inline constexpr const char* SendMail = "frmSendMail";
inline constexpr const char* NamefromIP = "frmNamefromIP";
inline constexpr const char* BulkMail = "frmBulkMail";

// The mail form, opened with what it sends.
inline constexpr Deur<mail::MailContext> SendMailMet { SendMail };

} // namespace tkr::schermnaam
