#pragma once
// The rules of the chart of accounts without a screen: reading the accounts, the
// refusals of a delete, the checks and the store of one account line, the rule of
// one control account per relation kind, the previous-year balance, the cost centres
// and the text of the chart-of-accounts print.
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::grootboek {

// Highest account number and highest group and cost-centre code the screens accept
// (five and two typed digits).
inline constexpr int64_t kHoogsteRekening = 99999;
inline constexpr int64_t kHoogsteGroep = 99;
inline constexpr int64_t kHoogsteKostenPlaats = 99;

struct Rekening {
    int64_t reken = 0;
    std::string naam;
    std::string soort;
    int64_t groep = 0;
    Money bedrag;
    Money bedragv;
    std::string subadmin; // "", "C", "D" or "S"
    int64_t btwReken = 0; // the VAT account of the account's settings, 0 for none
    std::string plusofMin; // "+", "-" or ""
};

// Every account by number, kind and group; only kind "O" when alleenOpbrengst.
std::vector<Rekening> LeesRekeningen(db::Connection& c, bool alleenOpbrengst = false);

// The accounts whose name holds the text (any case, the text taken literally), by number.
std::vector<Rekening> ZoekRekeningen(db::Connection& c, const std::string& tekst);

// The account is the counter-account of a journal of kind N, whose counter-lines are
// booked by themselves, while the open journal (of kind `dagboekSoort`) is not the
// opening balance: such an account is not taken for a booking line.
bool IsTegenRekeningVanDagboek(db::Connection& c, const std::string& dagboekSoort, int64_t reken);

// The relation kind of an account ("", "D", "C" or "S").
std::string SubadminVan(db::Connection& c, int64_t reken);

// Sets a missing total or previous-year figure to 0 and removes the accounts that lack
// a number, name, kind or group.
void VerwijderOnvolledigeRekeningen(db::Connection& c);

// Why the account may not be deleted, checked in this order: a VAT account, a journal's
// counter-account, booking lines on it. Nothing when it may go.
std::optional<std::string> WaaromNietVerwijderen(db::Connection& c, int64_t reken);
void VerwijderRekening(db::Connection& c, int64_t reken);

// The account number of a typed cell: a whole number from 1 to kHoogsteRekening.
std::optional<int64_t> LeesRekenNummer(const std::string& tekst);
// "C", "D", "S" in capitals; any other text gives "".
std::string NormaliseerRel(const std::string& tekst);

// The line as the grid holds it.
struct RegelTekst {
    std::string reken, naam, soort, groep, totaal, vorigJaar, rel;
};
// Checks a line before it is stored: every field up to the total filled, the numbers in
// range, the kind one of the six, and one control account per relation kind (the account
// itself excepted). The refusal's banner text, or the account to store.
struct Controle {
    std::optional<Rekening> rekening;
    std::string melding;
};
Controle ControleerRegel(db::Connection& c, const RegelTekst& regel);
// Stores the account (new or changed) in one transaction; the period columns go to 0.
void BewaarRekening(db::Connection& c, const Rekening& r);
bool RekeningBestaat(db::Connection& c, int64_t reken);
// Booking lines carry the account.
bool RekeningGeboekt(db::Connection& c, int64_t reken);
// Every line of the booking file, and every ledger account, counted.
int64_t AantalBoekingsregels(db::Connection& c);
int64_t AantalRekeningen(db::Connection& c);

// The account settings, each stored on its own: the previous-year figure, the VAT
// account (0 for none) and the sign.
void BewaarVorigJaar(db::Connection& c, int64_t reken, Money bedrag);
void BewaarBTWReken(db::Connection& c, int64_t reken, int64_t btwReken);
void BewaarPlusofMin(db::Connection& c, int64_t reken, const std::string& teken);
// The VAT accounts of the VAT table, for the drop-down of the settings.
std::vector<std::string> BTWRekeningKeuzes(db::Connection& c);

// The previous-year rule: the banner text when the column does not sum to 0.00, the
// amount written with the decimal sign given.
std::optional<std::string> ControleVorigJaar(db::Connection& c, char decimaal = '.');

// The kinds of the drop-down: letter, blank, name.
const std::vector<std::string>& SoortKeuzes();
// "number name" of the groups of one kind.
std::vector<std::string> GroepKeuzes(db::Connection& c, const std::string& soort);

// ---- cost centres ----
struct KostenPlaatsRegel {
    int64_t code = 0;
    std::string tekst;
};
std::vector<KostenPlaatsRegel> LeesKostenPlaatsen(db::Connection& c);
// Why a cost centre cannot be stored: a field empty, or a code out of range.
std::optional<std::string> ControleerKostenPlaats(const std::string& code, const std::string& tekst);
// Inserts or changes the cost centre in one transaction.
void BewaarKostenPlaats(db::Connection& c, int64_t code, const std::string& tekst, bool nieuw);
bool KostenPlaatsBestaat(db::Connection& c, int64_t code);
// Booking lines carry the cost centre.
bool KostenPlaatsGeboekt(db::Connection& c, int64_t code);
void VerwijderKostenPlaats(db::Connection& c, int64_t code);

// ---- account groups ----
struct Groep {
    std::string soort;
    int64_t nummer = 0;
    std::string naam;
};
// Every group by kind and number, or those of one kind.
std::vector<Groep> LeesGroepen(db::Connection& c, const std::string& soort = {});
// Removes the groups that lack a kind, a number or a name.
void VerwijderOnvolledigeGroepen(db::Connection& c);
bool GroepBestaat(db::Connection& c, const std::string& soort, int64_t nummer);
std::optional<std::string> ControleerGroep(db::Connection& c, const Groep& g, bool nieuw);
void BewaarGroep(db::Connection& c, const Groep& g);
// The change of group (oudeSoort, oudNummer) into g: kind, number and name of a group no
// account uses; only the name of a group that accounts use. The refusal's banner, or
// nothing when the change was stored (in one transaction).
std::optional<std::string> WijzigGroep(
    db::Connection& c, const std::string& oudeSoort, int64_t oudNummer, const Groep& g);
// Accounts of the kind use the group.
bool GroepInGebruik(db::Connection& c, const std::string& soort, int64_t nummer);
// The VAT group 91 and a group that accounts use stay.
std::optional<std::string> WaaromGroepNietVerwijderen(
    db::Connection& c, const std::string& soort, int64_t nummer);
void VerwijderGroep(db::Connection& c, const std::string& soort, int64_t nummer);

// ---- chart-of-accounts print ----
struct Bedrijf {
    std::string naam, adres, postcode, plaats;
};
struct SchemaRegel {
    std::string soort, groep, reken, naam;
};
std::vector<SchemaRegel> LeesSchemaRegels(db::Connection& c, bool alleenOpbrengst = false);
// The report text, lines ended by CR LF; scheiding is the list separator (spreadsheet)
// or empty (preview). datum "dd-mm-yyyy", tijd as the system shows it.
std::string RekeningSchemaTekst(const std::vector<SchemaRegel>& regels, const Bedrijf& bedrijf,
    const std::string& scheiding, const std::string& datum, const std::string& tijd);

} // namespace tkr::grootboek
