/*
 * Overwrites the form's prefilled recipient and attachments in place; an empty address or file
 * list in the choice therefore empties those fields too.
 */
#include "output/mail/MailBoekKeuze.h"

#include "output/mail/MimeText.h"

namespace tkr::mail {

void NeemMailBoekKeuzeOver(const MailContext& c, const MailBoekKeuze& keuze, MailVoorinvulling& v)
{
    if (c.product != Product::Service || c.opdracht != MailOpdracht::MailBoek)
        return;
    if (!Trim(keuze.naam).empty())
        v.toName = keuze.naam;
    v.to = keuze.adres;
    v.attach.clear();
    for (const std::string& pad : keuze.bijlagen)
        v.attach += (v.attach.empty() ? "" : ";") + pad;
}

} // namespace tkr::mail
