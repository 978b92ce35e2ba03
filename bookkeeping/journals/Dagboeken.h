#pragma once
// The journals without a screen: the journal list with its line counts in the booking
// period, the checks of the choice of a journal, the checks and the store of a journal
// definition, the delete, and the rows of the journal check grid.
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tkr::dagboeken {

struct DagboekRij {
    std::string boek;
    std::string soort;
    std::string tegenreken; // "" when none is stored
    std::string bankReken;
    int64_t regels = 0;
};

// Every journal by kind and code with its number of booking lines between van and tot
// ("dd-mm-yyyy"); an opening-balance journal counts every opening line up to tot and
// every opening line without relation kind. Only kind "F" when alleenFacturen.
std::vector<DagboekRij> LeesDagboekLijst(
    db::Connection& c, const std::string& van, const std::string& tot, bool alleenFacturen = false);

// What Enter on a journal found: the banner of a refusal (empty when none), and the
// document-numbering flag.
struct Keuze {
    std::string melding;
    bool openen = false;
    std::string docNr = "J";
};
// tegenreken is the cell as shown ("0" for none).
Keuze ControleerKeuze(db::Connection& c, const std::string& boek, const std::string& tegenreken);

// The bank import's checks of a chosen journal: a kind "N" journal for its counter-account
// without bank format stops; a journal of another kind, or without bank account, is
// named in the banner and nothing opens; else the import opens from the last import date.
struct BankKeuze {
    std::string melding;
    bool stoppen = false;
    bool openen = false;
    std::string laatsteImport; // "dd-mm-yyyy", empty when never imported
};
BankKeuze ControleerBankKeuze(db::Connection& c, const std::string& boek, const std::string& soort,
    const std::string& tegenreken, const std::string& bankReken);
// The journal's last import date ("dd-mm-yyyy"); empty when it was never imported.
std::string LaatsteImport(db::Connection& c, const std::string& boek, const std::string& tegenreken);

// A journal carries booking lines, whatever their date.
bool HeeftBoekingen(db::Connection& c, const std::string& boek);
void VerwijderDagboek(db::Connection& c, const std::string& boek);

// The journal list's settings-row values. The ledger totals of the booking period are
// brought up to date when a change has left them stale (UpdateDel unset): with
// `heelBoekjaar` the booking year is first opened to every date; once `bereken`
// succeeds they count as up to date again.
void WerkPeriodeCijfersBij(db::Connection& c, bool heelBoekjaar, const std::function<bool()>& bereken);
// The row of the list last chosen; nothing when the settings row has none.
std::optional<int64_t> GekozenRij(db::Connection& c);
void BewaarGekozenRij(db::Connection& c, int rij);

// ---- the journal definition ----

inline const std::vector<std::string> kSoorten
    = { "B = Balans", "F = Factureren", "I = Inkoop", "N = Normaal", "V = Verkoop" };
inline const std::vector<std::string> kBankFormaatKeuzes = { "GEEN FORMAAT", "ING-BANK CSV", "ING-BANK MT940",
    "RABOBANK CSV", "RABOBANK MT940", "SNS-BANK CSV", "SNS-BANK MT940", "Bel anders MORVANE" };
bool IsBekendBankFormaat(const std::string& formaat);
// A known format as it is, anything else "GEEN FORMAAT".
std::string BankFormaatOfGeen(const std::string& formaat);
// The telebanking folder of a format under the program folder.
std::string BankPad(const std::string& programmaMap, const std::string& formaat);
// "number name" in 36 characters; the first entry is "0" with "Geen Tegenrekening".
std::vector<std::string> TegenRekeningKeuzes(db::Connection& c);

struct Definitie {
    std::string boek;
    int64_t tegenreken = 0;
    std::string soort; // one letter
    std::string docNr = "N";
    std::string bankFormaat;
    std::string bankReken; // with or without dots
};

// The eight fields of a stored journal (its code compared trimmed) as the journal form
// shows them: code, date ("dd-mm-yyyy", today when none), balance, counter-account, kind,
// numbering flag, bank format and bank account, trimmed, with the form's text for an
// empty field. Nothing when there is no such journal.
std::optional<std::array<std::string, 8>> LeesDefinitieVelden(db::Connection& c, const std::string& boek);

// The name of a new journal: empty, or already there (in any case).
std::optional<std::string> ControleerNaam(db::Connection& c, const std::string& naam);
// The counter-account: it must be a ledger account (0 is none), and no other journal of
// kind N may have it. huidig is the journal being changed ("" for a new one).
std::optional<std::string> ControleerTegenrekening(
    db::Connection& c, int64_t tegenreken, const std::string& huidig);
// The kind with the counter-account: one journal per kind and counter-account (kind N
// without counter-account excepted), one opening-balance journal and one invoice journal.
std::optional<std::string> ControleerSoort(
    db::Connection& c, const std::string& soort, int64_t tegenreken, const std::string& huidig);
// A bank account number of 18 characters without dots or 22 with, or none.
bool BankRekeningGeldig(const std::string& bankReken);

// The bank-account template box: 22 places "AAAA.AAAA.####.####.##" where an "A" place
// takes a letter or a digit, a "#" place a digit, and the dots stay. A typed character
// overwrites the place at the cursor (letters in upper case); an empty place shows "#".
struct BankSjabloon {
    static constexpr const char* kMasker = "AAAA.AAAA.####.####.##";
    static constexpr int kLengte = 22;
    std::string tekst = kMasker;
    int cursor = 0; // the places before the cursor, 0 to 22

    // A letter or digit typed in the account box: the box starts with it.
    static BankSjabloon Begin(char c);
    // The stored number (18 characters, or 22 with the dots) in the template, the cursor at
    // the start; another text gives the empty template.
    static BankSjabloon Laad(const std::string& opgeslagen);
    // A typed character at the cursor; false when its place does not take it.
    bool Typ(char c);
    // Backspace: the place before the cursor is emptied and the cursor goes back to it.
    void Terug();
    // Delete: the place at the cursor is emptied.
    void Wis();
    bool Vol() const { return cursor >= kLengte; }
    // What Enter hands to the account box: every "#" becomes "0".
    std::string Rekening() const;
};

// Stores a new journal (and marks its counter-account), or the change of journal
// `oudeCode` (carrying kind and counter-account into its lines and re-totalling the
// counter-account), each in one transaction. The refusal's banner, or nothing.
std::optional<std::string> BewaarNieuw(db::Connection& c, const Definitie& d, const std::string& vandaag);
std::optional<std::string> BewaarWijziging(
    db::Connection& c, const Definitie& d, const std::string& oudeCode, const std::string& programmaMap);

// ---- the journal check grid ----

struct Verschil {
    std::string dagboek;
    Money verschil;
};
// The account check's lists: the journal of each place and its difference.
struct Verschillen {
    std::vector<std::string> dagboeken;
    std::vector<Money> verschillen;
};
// The places whose difference shows as other than 0.00, in order.
std::vector<Verschil> ControleRijen(const Verschillen& v);

} // namespace tkr::dagboeken
