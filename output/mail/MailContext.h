#pragma once
// The context of the mail form: what the screen that opens it knows of the mail to make,
// handed in the opening of the form (so only the form made with it reads it).
#include "platform/core/Product.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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

// What the mail book chose: the addressee picked in its address list and the files of
// its marked rows.
struct MailBoekKeuze {
    std::string naam;
    std::string adres;
    std::vector<std::string> bijlagen; // full paths of the files in "mail-map"
};

// What the command of the opening screen makes of the mail: an invoice or packing slip,
// a reminder letter or overview, a periodic report, a backup, a backup to put back, the
// mail book's choice, or anything else.
enum class MailOpdracht { Anders, Factuur, Aanmaning, Periodiek, Backup, Herstel, MailBoek };

// The mail of the command code `opdracht` (in any case).
MailOpdracht MailOpdrachtVan(std::string_view opdracht);

// What the form prefills from. The program-wide part (product, command code,
// administration) the form reads itself when it loads; the rest is handed to it by the
// screen that opens it (the preview hands its document's kind and addressee), and the
// service product adds its own part.
struct MailContext {
    Product product = Product::Geen; // the program that runs
    MailOpdracht opdracht = MailOpdracht::Anders; // from the command of the opening screen
    std::string afdrukSoort; // the kind of document just prepared ("Factuur", "Brief", ...)
    std::string relatieNaam; // the name the document is addressed to
    int64_t debiteurNummer = 0; // the debtor the document is addressed to (0: none)
    std::string debiteurEmail; // the e-mail address stored with that debtor
    std::string afdrukRtf; // the report file the preview saved
    std::string administratieMap; // the folder of the open administration
    std::string backupBestand; // the archive the backup screen made or chose
    // Service planning: column 1 of the home screen's customer grid (rows 1, 10 and 14),
    // the firm's name and second address, and the appointment to confirm (when one is
    // being made).
    std::string klantNaam, klantContactPersoon, klantEmail;
    std::string bedrijfsNaam, bedrijfsEmail2;
    std::optional<AfspraakGegevens> afspraak;
    MailBoekKeuze mailBoek; // the mail book's choice (MailOpdracht::MailBoek)
};

// What a product adds to every context the form takes (the service product: the home
// screen's customer, the firm and the appointment being confirmed). Set once, when the
// product's screens are registered; an empty function takes it away.
void ZetMailContextAanvulling(std::function<void(MailContext&)> aanvulling);
void VulMailContextAan(MailContext& c);

} // namespace tkr::mail
