#pragma once
// The record classes of the service master data: mechanics, office staff, machine
// kinds, invoicing codes, visit reasons, warranty statuses, the phone book, the modem
// settings, the company rows and the mail addresses. A lookup by key returns what it
// found and fills nothing. IDs are stored whole.
#include "data/RecordFrame.h"
#include "service/records/ServiceRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tkr::service {

// Who lists a whole master-data table: the master-data editor (every row by ID, and
// only the machine kinds that have a type), the table's own book (by name), or anyone
// else (the machine kinds by type; no phone or mail list).
enum class Lijster { Anders, Stamgegevens, EigenBoek };

// How the screen that asks names a mechanic: by name, or by short code (route lists
// carry the short code in their key).
enum class MonteurSleutel { Naam, Kort };

class Monteur {
public:
    RecordRef CurrentRecord;
    // An empty key lists all mechanics by ID; a key looks one up by name or by short code.
    // Not found: message box, and rows without a row (`HeeftRij()` false). The key is
    // trimmed in place.
    RecordRef GetMonteur(std::string& key, MonteurSleutel op = MonteurSleutel::Naam);
    // The mechanic of a (non-empty) key; nothing after the message box.
    std::optional<MonteurRecord> Zoek(std::string& key, MonteurSleutel op);
    RecordRef InSertmonteur(
        int64_t id, const std::string& naam, const std::string& kort, const std::string& telefoon);
    RecordRef Replacemonteur(
        int64_t id, const std::string& naam, const std::string& kort, const std::string& telefoon);
    RecordRef Deletemonteur(int64_t id);
};

class KantoorMW {
public:
    RecordRef CurrentRecord;
    RecordRef GetKantoorMW(std::string& key);
    // The short code of the office staff member of that name; nothing when none has one.
    std::optional<std::string> ZoekKort(std::string& naam);
    RecordRef InSertKantoorMW(int64_t id, const std::string& naam, const std::string& kort);
    RecordRef ReplaceKantoorMW(int64_t id, const std::string& naam, const std::string& kort);
    RecordRef DeleteKantoorMW(int64_t id);
};

class Articles {
public:
    RecordRef CurrentRecord;
    // An empty key lists the kinds (in the master-data editor only those with a type);
    // `opType`: the key is a type (a card that edits a machine), else an article number;
    // `wie`: who asks for the whole list.
    RecordRef GetArticles(std::string& key, bool opType = false, Lijster wie = Lijster::Anders);
    RecordRef InSertArticles(const std::string& nummer, const std::string& omschrijving,
        const std::string& merk, const std::string& type);
    RecordRef ReplaceArticles(const std::string& nummer, const std::string& omschrijving,
        const std::string& merk, const std::string& type);
    RecordRef DeleteArticles(const std::string& nummer);
};

struct FactuurRecord {
    std::string ID, Omschrijving;
};

class Factuur {
public:
    RecordRef CurrentRecord;
    RecordRef GetFactuur(std::string& key);
    // The invoicing code of that description; nothing when none (or no ID) is found.
    std::optional<FactuurRecord> Zoek(std::string& key);
    RecordRef InSertFactuur(int64_t id, const std::string& omschrijving);
    RecordRef ReplaceFactuur(int64_t id, const std::string& omschrijving);
    RecordRef DeleteFactuur(int64_t id);
};

struct RedenRecord {
    int64_t ID = 0;
    std::string Omschrijving;
};

class Reden {
public:
    // The visit reason of a service visit, and its fixed description.
    static constexpr int64_t kServiceBezoek = 1;
    static constexpr const char* kServiceBezoekTekst = "Servicebeurt/Levering producten";
    RecordRef CurrentRecord;
    RecordRef GetReden(std::string& key);
    // The reason of that whole description; nothing when none is found.
    std::optional<RedenRecord> Zoek(std::string& key);
    // An ID that exists already: message box, and nothing is returned.
    RecordRef InSertReden(int64_t id, const std::string& omschrijving);
    // Reason 1, the service visit, keeps its own description.
    RecordRef ReplaceReden(int64_t id, const std::string& omschrijving);
    // Reason 1, the service visit, is never deleted: nothing changes and nothing is returned.
    RecordRef DeleteReden(int64_t id);
};

class Status {
public:
    RecordRef CurrentRecord;
    // The key is the start of a description.
    RecordRef GetStatus(std::string& key);
    // The whole description of the first status that starts with the key.
    std::optional<std::string> Zoek(std::string& key);
    RecordRef InSertStatus(int64_t id, const std::string& omschrijving);
    RecordRef ReplaceStatus(int64_t id, const std::string& omschrijving);
    RecordRef DeleteStatus(int64_t id);
};

class TelefoonBoek {
public:
    RecordRef CurrentRecord;
    // ID 0 lists the book (by ID in the master-data editor, by name in the phone book).
    RecordRef GetTelefoonboek(int64_t id, Lijster wie);
    RecordRef InSertTelefoonboek(
        int64_t id, const std::string& naam, const std::string& nummer, const std::string& omschrijving);
    RecordRef ReplaceTelefoonboek(
        int64_t id, const std::string& naam, const std::string& nummer, const std::string& omschrijving);
    RecordRef DeleteTelefoonboek(int64_t id);
};

// The modem's serial port number and the digit that gets an outside line.
struct ModemInstelling {
    int16_t poortNummer = 0;
    std::string voorCijfer;
};

class Telefoon {
public:
    RecordRef CurrentRecord;
    // The modem row (for the master-data grid).
    RecordRef GetTelefoon(std::string& key);
    // The modem row laid over `vorige`: what cannot be read keeps its value there.
    static ModemInstelling LeesModem(ModemInstelling vorige);
    RecordRef ReplaceTelefoon(int64_t poort, const std::string& voorCijfer);
    RecordRef InSertTelefoon(int64_t poort, const std::string& voorCijfer);
};

class Overige {
public:
    RecordRef CurrentRecord;
    RecordRef Getoverige();
    RecordRef InSertoverige(int64_t id, const std::string& omschrijving, const std::string& waarde);
    RecordRef ReplaceOverige(int64_t id, const std::string& omschrijving, const std::string& waarde);
    RecordRef DeleteOverige(int64_t id);
};

// The service firm's own data: the first ten rows of OVERIGE by ID, one per item (name,
// street, postcode and place, telephone, two e-mail addresses, website and three extra
// items). Read where it is printed; nothing keeps it for the run.
struct EigenBedrijf {
    std::string Naam, Adres, Postcode, Plaats, Telefoon, Email1, Email2, Website, ExtraLocatie, ExtraAdres,
        ExtraTelefoon;
};

// The rows laid over `bedrijf` by their place in ID order: the name and the street are
// taken as they are, the third row splits into postcode (7 characters) and place (the
// next 23); a later item without a value leaves what `bedrijf` held. Throws when the
// table cannot be read.
EigenBedrijf LeesEigenBedrijf(EigenBedrijf bedrijf = {});

class MailAdres {
public:
    RecordRef CurrentRecord;
    // Number 0 lists the table (by ID in the master-data editor, by name in the mail book).
    RecordRef Getmailadres(int64_t strmailadresNr, Lijster wie);
    RecordRef InSertmailadres(
        int64_t id, const std::string& naam, const std::string& adres, const std::string& omschrijving);
    RecordRef Replacemailadres(
        int64_t id, const std::string& naam, const std::string& adres, const std::string& omschrijving);
    RecordRef Deletemailadres(int64_t id);
};

class Mailboek {
public:
    RecordRef CurrentRecord;
    RecordRef Getmailboek(int64_t strmailboekNr, Lijster wie);
    RecordRef InSertmailboek(
        int64_t id, const std::string& naam, const std::string& boek, const std::string& omschrijving);
    RecordRef Replacemailboek(
        int64_t id, const std::string& naam, const std::string& boek, const std::string& omschrijving);
    RecordRef Deletemailboek(int64_t id);
};

} // namespace tkr::service
