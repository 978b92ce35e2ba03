/*
 * Sorts command codes into kinds of mail and keeps one program-wide function that completes a
 * context.
 */
#include "output/mail/MailContext.h"

#include "common/state/Menuknoppen.h"
#include "output/mail/MimeText.h"

namespace tkr::mail {

namespace {

std::function<void(MailContext&)>& aanvulling()
{
    // Made at first use, so it can be set even during static initialisation.
    static std::function<void(MailContext&)> a;
    return a;
}

} // namespace

MailOpdracht MailOpdrachtVan(std::string_view opdracht)
{
    const std::string code = ToUpperAscii(std::string(opdracht));
    auto is = [&](std::string_view c) { return code == ToUpperAscii(std::string(c)); };
    if (is(menuknop::FacturenBekijken))
        return MailOpdracht::Factuur;
    if (is(menuknop::Aanmanen))
        return MailOpdracht::Aanmaning;
    // Matches on the beginning only, so every code of the series counts; the exact codes above it
    // take precedence.
    if (code.starts_with(ToUpperAscii(std::string(menuknop::ReeksPeriodiek))))
        return MailOpdracht::Periodiek;
    if (is(menuknop::BackupDatabase))
        return MailOpdracht::Backup;
    if (is(menuknop::RestoreDatabase))
        return MailOpdracht::Herstel;
    if (is(menuknop::MailBoek))
        return MailOpdracht::MailBoek;
    return MailOpdracht::Anders;
}

void ZetMailContextAanvulling(std::function<void(MailContext&)> a)
{
    aanvulling() = std::move(a);
}

void VulMailContextAan(MailContext& c)
{
    // Calling an empty std::function would throw, so without one the context stays as it is.
    if (aanvulling())
        aanvulling()(c);
}

} // namespace tkr::mail
