#pragma once
// What the service product adds to the mail form's context: the addressee as the home
// screen's customer grid shows it, the firm, and the appointment when the report being
// made hands one to confirm.
#include "output/mail/MailContext.h"
#include "service/report/ServiceRapport.h"

namespace tkr::service {

// Adds the service part when the context is the service product's; others are left alone.
// A handed appointment gets the firm's data.
void VulServiceMailContext(mail::MailContext& c);

// The appointment of the report being made, to confirm to the current customer.
mail::AfspraakGegevens AfspraakVoor(const RapportWaarden& w);

} // namespace tkr::service
