/*
 * Registers the three mail screens with the menu, each under its name with a function that makes a
 * new one; the mail form and the bulk-mail screen are handed an opening and a value, the
 * name-from-IP tool neither.
 */
#include "output/mail/screens/MailSchermen.h"

#include "schermnamen/Uitvoer.h"
#include "output/mail/screens/frmBulkMail.h"
#include "output/mail/screens/frmNamefromIP.h"
#include "output/mail/MailContext.h"
#include "output/mail/screens/frmSendMail.h"
#include "shell/menu/Menus.h"

namespace tkr::mail {

void RegistreerMailSchermen()
{
    menu::RegistreerScherm(schermnaam::SendMailMet, menu::Geladen::NeemtWaarde,
        [](const menu::Opening& o, const MailContext& c) { return new frmSendMail(o, c); });
    menu::RegistreerScherm(schermnaam::NamefromIP, [] { return new frmNamefromIP; });
    menu::RegistreerScherm(schermnaam::BulkMailMet, menu::Geladen::NeemtWaarde,
        [](const menu::Opening& o, const schermnaam::BulkMailAan& a) { return new frmBulkMail(o, a); });
}

} // namespace tkr::mail
