#pragma once
// The names of the screens of output: the preview, the mail form, the name-from-IP tool and
// the bulk-mail screen: the names they are registered under and opened by.
#include "schermnamen/Deur.h"

#include <string>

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

// The bulk-mail screen, opened with the addresses it adds to its "To" box (";" between them).
struct BulkMailAan {
    std::string adressen;
};
inline constexpr Deur<BulkMailAan> BulkMailMet { BulkMail };

} // namespace tkr::schermnaam
