#pragma once
// What the service product adds to the mail form's context: the addressee as the home
// screen's customer grid shows it, the firm, and the appointment when one is being
// confirmed.
#include "output/mail/MailContext.h"

namespace tkr::service {

// Adds the service part when the context is the service product's; others are left alone.
void VulServiceMailContext(mail::MailContext& c);

} // namespace tkr::service
