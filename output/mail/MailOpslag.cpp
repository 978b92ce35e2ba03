// The one change the mail form makes to the administration.
#include "output/mail/MailFormulier.h"

#include "platform/db/Database.h"

namespace tkr::mail {

bool SchrijfDebiteurEmail(int64_t nummer, const std::string& adres)
{
    try {
        db::DatabaseConnectie().execute("UPDATE TABELD SET E_MAIL=? WHERE NUM=?", { adres, nummer });
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace tkr::mail
