#include "output/mail/MailFormulier.h"

#include "output/mail/MimeText.h"

namespace tkr::mail {

namespace {

bool gelijk(const std::string& a, const char* b)
{
    return ToUpperAscii(a) == ToUpperAscii(b);
}

bool boekhouding(const MailContext& c)
{
    return gelijk(c.product, "frmBoekhouding");
}

} // namespace

MailVoorinvulling VulMailVoorin(const MailContext& c)
{
    MailVoorinvulling v;
    if (!boekhouding(c))
        return v;
    struct Onderwerp {
        const char* menuknop;
        const char* soort;
        const char* tekst;
    };
    static constexpr Onderwerp kOnderwerpen[] = {
        { "menuknop61", "Factuur", "Toezending factuur" },
        { "menuknop61", "Pakbon", "Toezending pakbon" },
        { "menuknop62", "Brief", "Toezending brief" },
        { "menuknop62", "Overzicht", "Toezending overzicht" },
    };
    for (const auto& o : kOnderwerpen)
        if (gelijk(c.menuknop, o.menuknop) && gelijk(c.afdrukSoort, o.soort))
            v.subject = o.tekst;

    if (gelijk(c.menuknop, "menuknop1242")) {
        v.msg = "Deze backup van de admninistratie moet u plaatsen in de submap database\\"
            + c.administratieMap + ".";
        v.attach = c.backupBestand;
    } else if (gelijk(c.menuknop, "menuknop1241")) {
        v.attach = c.backupBestand;
    } else if (gelijk(c.menuknop.substr(0, 9), "menuknop4") || gelijk(c.menuknop, "menuknop61")
        || gelijk(c.menuknop, "menuknop62")) {
        v.attach = c.afdrukRtf;
        v.toName = c.relatieNaam;
        v.to = c.debiteurEmail;
    }
    return v;
}

std::optional<std::string> OntbrekendVeld(const MailInvoer& invoer)
{
    if (invoer.subject.empty())
        return "U heeft nog geen onderwerp ingevoerd.";
    if (invoer.msg.empty())
        return "U heeft nog geen bericht ingevoerd.";
    return std::nullopt;
}

void ZetMailEigenschappen(clsSendMail& m, const MailInvoer& i)
{
    m.SMTPHostValidation(0);
    m.EmailAddressValidation(1);
    m.Delimiter(";");
    m.SMTPHost(i.server);
    m.from(i.from);
    m.FromDisplayName(i.fromName);
    m.Recipient(i.to);
    m.RecipientDisplayName(i.toName);
    m.CcRecipient(i.cc);
    m.CcDisplayName(i.ccName);
    m.BccRecipient(i.bcc);
    m.ReplyToAddress(i.from);
    m.Subject(i.subject);
    m.Message(i.msg);
    m.Attachment(Trim(i.attach));
    m.AsHTML(i.html);
    m.ContentBase("");
    m.EncodeType(i.encoding);
    m.Priority(i.priority);
    m.Receipt(i.receipt);
    m.UseAuthentication(i.login);
    m.UsePopAuthentication(i.popLogin);
    m.Username(i.userName);
    m.Password(i.password);
    m.POP3Host(i.popServer);
    m.MaxRecipients(100);
}

std::string VoegBijlagenToe(std::string bijlagen, const std::vector<std::string>& paden)
{
    for (const auto& pad : paden)
        bijlagen += (bijlagen.empty() ? "" : ";") + pad;
    return bijlagen;
}

bool SchrijftAdresTerug(const MailContext& c)
{
    return boekhouding(c) && (gelijk(c.menuknop, "menuknop61") || gelijk(c.menuknop, "menuknop62"));
}

bool AdresGoedgekeurd(clsSendMail& client, const std::string& adressen)
{
    if (Trim(adressen).empty())
        return false;
    const std::string scheiding = client.Delimiter().empty() ? ";" : client.Delimiter();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t eind = adressen.find(scheiding, begin);
        if (!client.IsValidEmailAddress(adressen.substr(begin, eind - begin)))
            return false;
        if (eind == std::string::npos)
            return true;
        begin = eind + scheiding.size();
    }
}

} // namespace tkr::mail
