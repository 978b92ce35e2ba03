#pragma once
// The record classes of the service master data: mechanics, office staff, machine
// kinds, invoicing codes, visit reasons, warranty statuses, the phone book, the modem
// settings, the company rows and the mail addresses. Each lookup by key copies the row
// it finds into the shared values of ServiceGedeeld.h. IDs are stored whole.
#include "data/RecordFrame.h"
#include "service/records/ServiceGedeeld.h"

#include <cstdint>
#include <string>

namespace tkr::service {

class Monteur {
public:
    RecordRef CurrentRecord;
    // An empty key lists all mechanics by ID; a key looks one up by name or short code
    // (by the flags of the screen that asks; `bezoekWijzigt`: the open service entry
    // changes a visit, where a key of up to three characters is a short code). Not found:
    // message box, the mechanic values emptied and rows without a row (`HeeftRij()`
    // false). The key is trimmed in place.
    RecordRef GetMonteur(std::string& key, bool bezoekWijzigt = false);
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
    RecordRef InSertKantoorMW(int64_t id, const std::string& naam, const std::string& kort);
    RecordRef ReplaceKantoorMW(int64_t id, const std::string& naam, const std::string& kort);
    RecordRef DeleteKantoorMW(int64_t id);
};

class Articles {
public:
    RecordRef CurrentRecord;
    // An empty key lists the kinds (in the master-data editor only those with a type);
    // `opType`: the key is a type (a card that edits a machine), else an article number.
    RecordRef GetArticles(std::string& key, bool opType = false);
    RecordRef InSertArticles(const std::string& nummer, const std::string& omschrijving,
        const std::string& merk, const std::string& type);
    RecordRef ReplaceArticles(const std::string& nummer, const std::string& omschrijving,
        const std::string& merk, const std::string& type);
    RecordRef DeleteArticles(const std::string& nummer);
};

class Factuur {
public:
    RecordRef CurrentRecord;
    RecordRef GetFactuur(std::string& key);
    RecordRef InSertFactuur(int64_t id, const std::string& omschrijving);
    RecordRef ReplaceFactuur(int64_t id, const std::string& omschrijving);
    RecordRef DeleteFactuur(int64_t id);
};

class Reden {
public:
    // The visit reason of a service visit, and its fixed description.
    static constexpr int64_t kServiceBezoek = 1;
    static constexpr const char* kServiceBezoekTekst = "Servicebeurt/Levering producten";
    RecordRef CurrentRecord;
    RecordRef GetReden(std::string& key);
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
    RecordRef InSertStatus(int64_t id, const std::string& omschrijving);
    RecordRef ReplaceStatus(int64_t id, const std::string& omschrijving);
    RecordRef DeleteStatus(int64_t id);
};

class TelefoonBoek {
public:
    RecordRef CurrentRecord;
    // ID 0 lists the book (by ID in the master-data editor, by name in the phone book).
    RecordRef GetTelefoonboek(int64_t id);
    RecordRef InSertTelefoonboek(
        int64_t id, const std::string& naam, const std::string& nummer, const std::string& omschrijving);
    RecordRef ReplaceTelefoonboek(
        int64_t id, const std::string& naam, const std::string& nummer, const std::string& omschrijving);
    RecordRef DeleteTelefoonboek(int64_t id);
};

class Telefoon {
public:
    RecordRef CurrentRecord;
    // The modem row into ModemPoortNummer and ModemVoorCijfer; what cannot be read keeps
    // its former value.
    RecordRef GetTelefoon(std::string& key);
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

class MailAdres {
public:
    RecordRef CurrentRecord;
    RecordRef Getmailadres(int64_t strmailadresNr);
    RecordRef InSertmailadres(
        int64_t id, const std::string& naam, const std::string& adres, const std::string& omschrijving);
    RecordRef Replacemailadres(
        int64_t id, const std::string& naam, const std::string& adres, const std::string& omschrijving);
    RecordRef Deletemailadres(int64_t id);
};

class Mailboek {
public:
    RecordRef CurrentRecord;
    RecordRef Getmailboek(int64_t strmailboekNr);
    RecordRef InSertmailboek(
        int64_t id, const std::string& naam, const std::string& boek, const std::string& omschrijving);
    RecordRef Replacemailboek(
        int64_t id, const std::string& naam, const std::string& boek, const std::string& omschrijving);
    RecordRef Deletemailboek(int64_t id);
};

} // namespace tkr::service
