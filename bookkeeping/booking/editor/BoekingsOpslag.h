#pragma once
// What the line editor reads from and writes to the administration, on the program's
// connection: the booking lines (TABELB, amounts in whole cents), the ledger accounts
// (TABELR, totals in REAL units), the journals (TABELC), the VAT codes (TABELW), the
// cost centres (TABELJ), the relations and the settings row. The editor's key handling
// calls these and holds no statements of its own. A failing statement throws
// db::DbError as the connection does.
#include "platform/core/Money.h"
#include "platform/db/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::boeking::opslag {

// ---- ledger accounts ----

// The account is the account of a VAT code.
bool IsBtwRekening(int64_t reken);
// The kind of an account ("O" revenue ...), trimmed; nothing when it does not exist.
std::optional<std::string> RekeningSoort(int64_t reken);
// The relation kind of an account ("D", "C", "S", "" for none), trimmed.
std::string RekeningSubAdmin(int64_t reken);
// The name of an account, trimmed; nothing when it does not exist.
std::optional<std::string> RekeningNaam(int64_t reken);
// The relation kind (nothing for NULL) and the name of an existing account.
struct RekeningKenmerk {
    std::optional<std::string> subAdmin; // trimmed
    std::string naam; // trimmed
};
std::optional<RekeningKenmerk> LeesRekeningKenmerk(int64_t reken);
// The sign of an account's opening value ("+" or "-"), trimmed.
std::string PlusOfMin(int64_t reken);
// The totals of this year and last year of an account; nothing when it does not exist.
struct RekeningTotalen {
    Money ditJaar, vorigJaar;
};
std::optional<RekeningTotalen> LeesRekeningTotalen(int64_t reken);
// The total of this year of an account (0 when it does not exist).
Money RekeningTotaal(int64_t reken);
// The lowest account of a relation kind ("D", "C"), or of an account kind ("K", "O").
struct RekeningMetNaam {
    int64_t reken = 0;
    std::string naam; // trimmed
};
std::optional<RekeningMetNaam> EersteControleRekening(const std::string& relatieSoort);
std::optional<RekeningMetNaam> EersteRekeningVanSoort(const std::string& rekeningSoort);
// At the first close of the opening balance: when last year's column of the ordinary
// accounts sums to 0 and their opening lines do not, each such account gets the sum of
// its relation-less opening lines as its total of last year.
void ZetVorigJaarUitBeginbalans();

// ---- journals ----

// The counter-account of the first journal of a kind ("V", "I"); 0 when there is none.
int64_t TegenrekeningVanDagboekSoort(const std::string& dagboekSoort);
// A journal of this kind exists.
bool DagboekSoortBestaat(const std::string& dagboekSoort);
// The account is the counter-account of a journal of kind "N".
bool IsTegenrekeningVanBankboek(int64_t reken);

// ---- VAT and cost centres ----

// The VAT code of a VAT account (the first of its codes); nothing when it is none.
std::optional<int64_t> BtwCodeVanRekening(int64_t reken);
// The VAT account of a code (0 when none).
int64_t BtwRekeningVanCode(int64_t code);
bool KostenPlaatsBestaat(int64_t code);

// ---- relations and the settings row ----

// A relation of kind "D", "C" or "S" with this number exists.
bool RelatieBestaat(const std::string& relatieSoort, int64_t nummer);
// The name of a relation of kind "D", "C" or "S", trimmed; nothing when there is none.
std::optional<std::string> RelatieNaam(const std::string& relatieSoort, int64_t nummer);
// The relation picked last of a kind ("D", "C", "S"); nothing for another kind or NULL.
std::optional<int64_t> LaatsteRelatieNummer(const std::string& relatieSoort);
// The booking period and the booking year as stored, trimmed.
struct Periode {
    std::string van, tot, boekjaar;
};
std::optional<Periode> LeesPeriode();

// ---- booking lines ----

bool RegelBestaat(int64_t regel);
int64_t HoogsteRegel(); // 0 for an empty booking file
// The article number of a stored line; nothing for no line or NULL (-2 marks an
// imported bank line).
std::optional<int64_t> ArtikelNummerVanRegel(int64_t regel);
// The counter-account of a stored line (0 for NULL); nothing when there is no line.
std::optional<int64_t> TegenrekeningVanRegel(int64_t regel);
// The relation of the last line of a journal on an account up to line `totRegel`.
std::optional<int64_t> LaatsteRelatieOpRekening(const std::string& dagboek, int64_t reken, int64_t totRegel);
// The highest document number of a journal's lines (nothing when it has none).
std::optional<int64_t> HoogsteFactuur(const std::string& dagboekSoort, const std::string& dagboek);

// Sums of amounts with their VAT amounts, in cents (0 over no lines unless said).
// Of a document over the journals of a kind.
Money DocumentTotaal(const std::string& dagboekSoort, int64_t factuur);
// Of a document over the journals of a kind, on one account.
Money DocumentTotaalOpRekening(const std::string& dagboekSoort, int64_t reken, int64_t factuur);
// Of a document in one journal; nothing over no lines.
std::optional<Money> DocumentTotaalInDagboek(const std::string& dagboek, int64_t factuur);
// Of one account's lines in one journal.
Money RekeningTotaalInDagboek(const std::string& dagboek, int64_t reken);
// Of a journal's lines without counter-account up to line `totRegel`, negated.
Money MinDagboekTotaalTotRegel(const std::string& dagboek, int64_t totRegel);

// The first line of a document number in the purchase ("B", "I") or the sales ("B",
// "F", "V") journals: its relation kind, trimmed; nothing when there is none.
std::optional<std::string> FactuurSubAdmin(bool inkoop, int64_t factuur);
// A line of such a journal carries the document number with another relation than
// `relatie`.
bool FactuurBijAndereRelatie(bool inkoop, int64_t relatie, int64_t factuur);
// The document number is the relation's own: in the purchase journals a line of this
// relation carries it, in the sales journals a line without relation.
bool FactuurVanRelatie(bool inkoop, int64_t relatie, int64_t factuur);

// The state of an invoice of a relation on its control account, over the ordinary
// lines or over the opening balance; nothing when there is no such line. The lines of
// journal kinds `soorten` count as the open items count them: what they book on the
// relation kind's control account, whatever their own account and relation kind. Without
// kinds the lines of account `reken` marked with the relation kind count as stored.
struct FactuurStand {
    std::string omschrijving; // of the first line that is no payment, trimmed
    Money bedrag; // the lines that are no payment, negated
    std::string betaalDatum; // of the first payment, as stored
    Money betaald;
    std::string laatsteDatum; // as stored
};
std::optional<FactuurStand> LeesFactuurStand(bool beginbalans, const std::vector<std::string>& soorten,
    const std::string& relatieSoort, int64_t reken, int64_t relatie, int64_t factuur);

// The lines that make the open items: of these journal kinds (four, repeated to fill),
// on or against the control account of relation kind `relatieSoort` whatever their own
// relation kind, of one relation (0: all); by invoice, relation, journal kind and line.
// Columns: line, invoice, relation, journal kind, relation kind ("" for NULL), what the
// line books on the control account (in cents), date, description.
db::Recordset PostRegels(
    const std::vector<std::string>& soorten, const std::string& relatieSoort, int64_t relatie);
// Every line of an account in any journal, by line or by date: journal, line,
// relation, document, date, amount, description.
db::Recordset RekeningBoekingen(int64_t reken, bool opDatum);
// The lines of a purchase or sales journal on its counter-account or without one, for
// the invoice check, by document and line: account, relation kind, relation, document,
// amount, VAT amount, journal kind, counter-account. Lines of the kind without relation
// kind get "" for NULL first.
db::Recordset FactuurControleRegels(const std::string& dagboekSoort, int64_t tegenreken);

} // namespace tkr::boeking::opslag
