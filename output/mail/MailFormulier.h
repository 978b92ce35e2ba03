#pragma once
// The rules of the mail form: what it fills in for the screen that opened it, what it
// hands the mail client at a send, and the debtor's e-mail address that a send of an
// invoice or reminder stores. The form itself lives in output/mail/screens.
#include "output/mail/clsSendMail.h"
#include "platform/core/Product.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::mail {

// What the service firm confirms of a planned visit: the customer, the visit as entered
// for the service report, the mechanic and the firm's own data.
struct AfspraakGegevens {
    std::string contactPersoon, klantNaam;
    std::string monteurNaam, monteurTelefoon;
    std::string bezoekDatum, redenBezoek;
    std::string serviceBeurten, voorFilters, naFilters, ontsmettingsMiddel, kgZout;
    std::string vrijProduct, vrijHoeveelheid, vrijEenheid;
    std::string opmerkingen;
    std::string bedrijfsNaam, bedrijfsStraat, bedrijfsPostcode, bedrijfsPlaats, bedrijfsTelefoon,
        bedrijfsEmail2;
    std::string extraLocatie, extraAdres, extraTelefoon;
    std::string website;
};

// Where the service program can be had, named at the end of the confirmation.
inline constexpr const char* kServiceProgrammaAdres = "https://www.telkaro.nl/zept";

// The confirmation of the visit, lines ended by CR LF but the last.
std::string AfspraakBericht(const AfspraakGegevens& a);

// What the form reads of the program when it loads (set by the screen that opens it).
struct MailContext {
    Product product = Product::Geen; // the program that runs
    std::string menuknop; // the command code of the opening screen
    std::string afdrukSoort; // the kind of document just prepared ("Factuur", "Brief", ...)
    std::string relatieNaam; // the name the document is addressed to
    std::string debiteurEmail; // the stored e-mail address of the current debtor
    std::string afdrukRtf; // the report file the preview saved
    std::string administratieMap; // the folder of the open administration
    std::string backupBestand; // the archive the backup screen made or chose
    // Service planning: column 1 of the home screen's customer grid (rows 1, 10 and 14),
    // the firm's name and second address, and the appointment to confirm (when one is
    // being made). The mail book's choice comes in by MailBoekKeuze.h.
    std::string klantNaam, klantContactPersoon, klantEmail;
    std::string bedrijfsNaam, bedrijfsEmail2;
    std::optional<AfspraakGegevens> afspraak;
};

// The boxes the form fills in for its context; the rest stay empty.
struct MailVoorinvulling {
    std::string toName, to, cc, subject, msg, attach;
};

MailVoorinvulling VulMailVoorin(const MailContext& c);

// Everything the form hands the client at a send.
struct MailInvoer {
    std::string server, popServer, fromName, from, toName, to, ccName, cc, bcc, subject, msg, attach;
    std::string userName, password;
    bool html = false, receipt = false, login = false, popLogin = false;
    int encoding = 0; // 0 MIME, 1 UUEncode
    int priority = 3; // 1 high, 3 normal, 5 low
};

// The green banner that refuses a send, or nothing when subject and message are there.
std::optional<std::string> OntbrekendVeld(const MailInvoer& invoer);

// Sets the client's properties from the form, in the order the client expects them.
void ZetMailEigenschappen(clsSendMail& client, const MailInvoer& invoer);

// The attachment box after files were chosen: each path appended, ";" between them.
std::string VoegBijlagenToe(std::string bijlagen, const std::vector<std::string>& paden);

// The typed address goes to the debtor only when the mail is an invoice or a reminder to
// that debtor, in the bookkeeping product, and only when the client accepts the address.
bool SchrijftAdresTerug(const MailContext& c);
bool AdresGoedgekeurd(clsSendMail& client, const std::string& adressen);

// Stores the address, exactly as typed, as the e-mail address of debtor `nummer`; false
// when the statement fails. No row changes when no debtor has that number.
bool SchrijfDebiteurEmail(int64_t nummer, const std::string& adres);

} // namespace tkr::mail
