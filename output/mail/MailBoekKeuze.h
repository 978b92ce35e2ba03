#pragma once
// The mail book's choice taken over by the mail form: it counts only when the form loads
// under the command code "mailadres" in the service product.
#include "output/mail/MailFormulier.h"

namespace tkr::mail {

// Recipient and attachments of the mail book's choice: the name only when it is not
// blank, the files joined by ";". Other contexts are left as they are.
void NeemMailBoekKeuzeOver(const MailContext& c, const MailBoekKeuze& keuze, MailVoorinvulling& v);

} // namespace tkr::mail
