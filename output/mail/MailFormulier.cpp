/*
 * Computes the starting contents of the mail boxes from the opening screen's context, tests and
 * transfers what is then sent, and decides whether a typed address may be kept. VulMailVoorin
 * branches on the product: service planning gets its boxes from VulServiceVoorin, with the letter
 * of AfspraakBericht as message, and bookkeeping gets them from the command and the kind of
 * document. The functions keep no state of their own, but AdresGoedgekeurd splits by the delimiter
 * the client holds, which ZetMailEigenschappen sets.
 */
#include "output/mail/MailFormulier.h"

#include "common/routines/Tekst.h"
#include "output/mail/MimeText.h"

namespace tkr::mail {

namespace {

bool boekhouding(const MailContext& c)
{
    return c.product == Product::Boekhouding;
}

bool serviceplanning(const MailContext& c)
{
    return c.product == Product::Service;
}

MailVoorinvulling VulServiceVoorin(const MailContext& c)
{
    MailVoorinvulling v;
    // Without an appointment the message stays empty, and OntbrekendVeld then refuses the mail
    // until a text is there.
    if (c.afspraak)
        v.msg = AfspraakBericht(*c.afspraak);
    // From the mail book the addressee is its choice (NeemMailBoekKeuzeOver).
    if (c.opdracht != MailOpdracht::MailBoek) {
        // Trim serves the test only: a contact person of just blanks counts as missing, so the
        // customer's name is taken, but the name that is used keeps its own blanks.
        v.toName = Trim(c.klantContactPersoon).empty() ? c.klantNaam : c.klantContactPersoon;
        v.to = c.klantEmail;
    }
    v.subject = "Servicebericht van " + c.bedrijfsNaam + " ";
    v.cc = Trim(c.bedrijfsEmail2);
    return v;
}

} // namespace

std::string AfspraakBericht(const AfspraakGegevens& a)
{
    const std::string kort = tekst::Left(a.bedrijfsNaam, 8);
    const std::size_t spatie = a.bedrijfsNaam.find(' ');
    // The blank itself is kept: "AB CD BV" gives "AB ". A name without a blank gives an empty
    // text.
    const std::string eersteWoord = spatie == std::string::npos ? "" : a.bedrijfsNaam.substr(0, spatie + 1);
    const std::string contact = Trim(a.contactPersoon);

    std::vector<std::string> r;
    r.push_back("Geachte heer / mevrouw " + (contact.empty() ? Trim(a.klantNaam) : contact) + ",");
    r.insert(r.end(), { "", "", "Betreft: Afspraak bevestiging", "", "" });
    r.push_back("Hierbij bevestigen wij u de afspraak inzake het servicebezoek van een van onze " + kort
        + " medewerkers:");
    r.push_back("Service Monteur:  " + Trim(a.monteurNaam) + "   " + a.monteurTelefoon);
    r.push_back("");
    r.push_back("de volgende werkzaamheden/leveringen staan d.d. " + Trim(a.bezoekDatum) + " gepland:");
    r.push_back("");
    r.push_back("Reden bezoek : " + Trim(a.redenBezoek));
    r.push_back("");
    r.push_back(a.serviceBeurten + " servicebeurt waterontharder(s)");
    r.push_back(a.voorFilters + " voorfilter(s)");
    r.push_back(a.naFilters + " nafilter(s)");
    r.push_back(a.ontsmettingsMiddel + " desinfectie middel Purvanol 1 ltr.");
    r.push_back(Trim(a.kgZout) + " kg " + eersteWoord + " regeneratiezout tabletten");
    r.push_back("");
    const std::string hoeveelheid = Trim(a.vrijHoeveelheid);
    // Only a quantity that trims to exactly "0" drops the line of the free product; an empty text
    // or "0,0" still prints it.
    if (hoeveelheid != "0") {
        r.push_back(Trim(a.vrijProduct) + " " + hoeveelheid + " " + Trim(a.vrijEenheid));
        r.push_back("");
    }
    r.push_back("opmerkingen : " + a.opmerkingen);
    r.push_back("");
    r.push_back("Hopende u hiermee van dienst te zijn geweest, verblijven wij met vriendelijke groet,");
    r.push_back("");
    r.push_back("afdeling planning / logistiek");
    r.push_back(a.bedrijfsNaam + " ");
    r.push_back(a.bedrijfsStraat);
    r.push_back(a.bedrijfsPostcode + " " + a.bedrijfsPlaats);
    r.push_back(a.bedrijfsTelefoon);
    r.push_back("e-mail: " + a.bedrijfsEmail2);
    r.push_back("");
    // The extra lines each on their own; only the location brings an empty line along.
    if (!Trim(a.extraLocatie).empty()) {
        r.push_back("");
        r.push_back(a.extraLocatie);
    }
    if (!Trim(a.extraAdres).empty())
        r.push_back(a.extraAdres);
    if (!Trim(a.extraTelefoon).empty())
        r.push_back(a.extraTelefoon);
    r.push_back("(Dit bericht is automatisch gegenereerd)");
    r.push_back("");
    r.push_back("Voor het laatste " + eersteWoord + " nieuws bezoek onze homepage " + Trim(a.website)
        + " of wilt u het nieuwste");
    r.push_back(eersteWoord + " Serviceprogramma gratis ontvangen, surf dan naar " + kServiceProgrammaAdres);

    std::string bericht;
    for (std::size_t i = 0; i < r.size(); ++i)
        bericht += (i ? "\r\n" : "") + r[i];
    return bericht;
}

MailVoorinvulling VulMailVoorin(const MailContext& c)
{
    if (serviceplanning(c))
        return VulServiceVoorin(c);
    MailVoorinvulling v;
    if (!boekhouding(c))
        return v;
    struct Onderwerp {
        MailOpdracht opdracht;
        const char* soort;
        const char* tekst;
    };
    static constexpr Onderwerp kOnderwerpen[] = {
        { MailOpdracht::Factuur, "Factuur", "Toezending factuur" },
        { MailOpdracht::Factuur, "Pakbon", "Toezending pakbon" },
        { MailOpdracht::Aanmaning, "Brief", "Toezending brief" },
        { MailOpdracht::Aanmaning, "Overzicht", "Toezending overzicht" },
    };
    // The pairs in the table are unique, so at most one row matches and no break is needed. The
    // command Factuur with "PAKBON" gives "Toezending pakbon"; with "Brief" it matches nothing and
    // the subject stays empty.
    for (const auto& o : kOnderwerpen)
        if (c.opdracht == o.opdracht && ToUpperAscii(c.afdrukSoort) == ToUpperAscii(o.soort))
            v.subject = o.tekst;

    switch (c.opdracht) {
    case MailOpdracht::Herstel:
        v.msg = "Deze backup van de admninistratie moet u plaatsen in de submap database\\"
            + c.administratieMap + ".";
        v.attach = c.backupBestand;
        break;
    case MailOpdracht::Backup:
        v.attach = c.backupBestand;
        break;
    // Periodiek shares the report file and the debtor's address with the other two, but has no row
    // in the table above, so its subject stays empty.
    case MailOpdracht::Periodiek:
    case MailOpdracht::Factuur:
    case MailOpdracht::Aanmaning:
        v.attach = c.afdrukRtf;
        v.toName = c.relatieNaam;
        v.to = c.debiteurEmail;
        break;
    default:
        break;
    }
    return v;
}

// Tests the subject first, so with both missing only that banner comes back. Nothing is trimmed,
// so a single blank counts as filled in, and the recipient is not tested here.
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

// "a.rtf" with the paths "b.rtf" and "c.rtf" becomes "a.rtf;b.rtf;c.rtf". The test for an empty
// text is made anew for each path, so an empty box gets no leading ";".
std::string VoegBijlagenToe(std::string bijlagen, const std::vector<std::string>& paden)
{
    for (const auto& pad : paden)
        bijlagen += (bijlagen.empty() ? "" : ";") + pad;
    return bijlagen;
}

// Periodiek also gets the debtor's address filled in, but is left out here and gives false.
bool SchrijftAdresTerug(const MailContext& c)
{
    return boekhouding(c) && (c.opdracht == MailOpdracht::Factuur || c.opdracht == MailOpdracht::Aanmaning);
}

bool AdresGoedgekeurd(clsSendMail& client, const std::string& adressen)
{
    if (Trim(adressen).empty())
        return false;
    // An empty delimiter must not reach the loop: find would match it at begin each time and begin
    // would never move on.
    const std::string scheiding = client.Delimiter().empty() ? ";" : client.Delimiter();
    std::size_t begin = 0;
    for (;;) {
        const std::size_t eind = adressen.find(scheiding, begin);
        // For the last address eind is npos and substr stops at the end of the text. The pieces go
        // to the client untrimmed, and a closing ";" hands it an empty one.
        if (!client.IsValidEmailAddress(adressen.substr(begin, eind - begin)))
            return false;
        if (eind == std::string::npos)
            return true;
        begin = eind + scheiding.size();
    }
}

} // namespace tkr::mail
