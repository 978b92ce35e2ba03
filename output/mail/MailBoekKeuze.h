#pragma once
// What the mail book chose for the mail form it opens: the addressee picked in its
// address list and the files of its marked rows. The mail book sets it just before it
// opens the form; the form takes it over when it loads under the command code
// "mailadres" in the service product.
#include "output/mail/MailFormulier.h"

#include <string>
#include <vector>

namespace tkr::mail {

struct MailBoekKeuze {
    std::string naam;
    std::string adres;
    std::vector<std::string> bijlagen; // full paths of the files in "mail-map"
};

inline MailBoekKeuze GekozenInMailBoek;

// Recipient and attachments of the mail book's choice: the name only when it is not
// blank, the files joined by ";". Other contexts are left as they are.
void NeemMailBoekKeuzeOver(const MailContext& c, const MailBoekKeuze& keuze, MailVoorinvulling& v);

} // namespace tkr::mail
