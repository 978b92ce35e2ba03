#include "output/mail/screens/MailSchermen.h"

#include "schermnamen/Uitvoer.h"
#include "output/mail/screens/frmBulkMail.h"
#include "output/mail/screens/frmNamefromIP.h"
#include "output/mail/screens/frmSendMail.h"
#include "shell/menu/Menus.h"

namespace tkr::mail {

void RegistreerMailSchermen()
{
    menu::RegistreerScherm("frmSendMail", [](const menu::Opening& o) { return new frmSendMail(o); });
    menu::RegistreerScherm(schermnaam::NamefromIP, [] { return new frmNamefromIP; });
    menu::RegistreerScherm("frmBulkMail", [] { return new frmBulkMail; });
}

} // namespace tkr::mail
