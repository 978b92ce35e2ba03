#pragma once
// Every statement of the open items and reminders: the booking lines of one relation,
// of all relations of a kind and of one invoice, the article lines of an invoice, the
// relation and control-account lookups, the stored last relation, and the debtors to
// be reminded with their overdue lines and invoices. The lines are read forward and
// handed over one at a time, so no caller holds more than it shows.
#include "platform/core/Money.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tkr::db {
class Connection;
}

namespace tkr::posten {

// The relation kinds: debtors (TABELD), creditors (TABELI), other sub-administration
// relations (TABELS).
enum class Soort { Debiteur, Crediteur, Sub };
char Letter(Soort soort);
// By the tenth character of a command code "menuknop5" + K + N (1 D, 2 C, 3 S).
std::optional<Soort> SoortVanCode(const std::string& menuknop);

// One booking line; a column without value is empty (0, "" or nullopt). A debtor's or
// creditor's line holds in `bedrag` what it books on the kind's control account, as the
// ledger books it; a line of another relation its own amount.
struct Lijn {
    std::string S; // journal code, trimmed
    int64_t regel = 0;
    int64_t relat = 0;
    int64_t faktuur = 0;
    int64_t tegenReke = 0;
    std::string datum; // "dd-mm-yyyy"
    std::optional<Money> bedrag;
    std::string omschrijv;
    std::string dbSoort;
    std::string subadmin; // trimmed
};
using LijnLezer = std::function<void(const Lijn&)>;

// The last day that the item lists take, "yyyy-mm-dd": the end of the booking year.
std::string TotDatum();

// The lines of the kind: a debtor's or creditor's lines on or against the kind's control
// account, whatever their relation mark; the lines marked as other relations'.
// The lines of one relation of the kind from 01-01-1900 up to `tot`, joined with the
// relation's row, by invoice, journal kind and line.
void LeesRelatieLijnen(
    db::Connection& c, Soort soort, int64_t relatie, const std::string& tot, const LijnLezer& lijn);
// The lines of all relations of the kind up to `tot`, by relation, invoice, journal
// kind and line.
void LeesAlleLijnen(db::Connection& c, Soort soort, const std::string& tot, const LijnLezer& lijn);
// The lines of one relation that its invoices count (the journal kinds of the kind).
void LeesFactuurLijnenVanRelatie(
    db::Connection& c, Soort soort, int64_t relatie, const std::string& tot, const LijnLezer& lijn);
// The lines of all relations of the kind that have a row in the relation table, by
// invoice, relation, journal kind and line.
void LeesLijnenPerFactuur(db::Connection& c, Soort soort, const std::string& tot, const LijnLezer& lijn);
// The lines of one invoice of the kind (of one relation when given), by line number.
void LeesLijnenVanFactuur(db::Connection& c, Soort soort, int64_t factuur, std::optional<int64_t> relatie,
    bool metLegeSoort, const std::string& tot, const LijnLezer& lijn);

// The description of the first line of the invoice that has one.
std::string OmschrijvingVanFactuur(db::Connection& c, int64_t factuur);
// The sum of the invoice's lines, article lines excepted, of every relation and journal.
Money FactuurSom(db::Connection& c, int64_t factuur);

// The control account of the kind: the first account marked with the kind's letter.
struct Rekening {
    int64_t reken = 0;
    std::string naam;
};
std::optional<Rekening> ControleRekening(db::Connection& c, Soort soort);

// A relation's row; nullopt when it does not exist.
struct Relatie {
    int64_t num = 0;
    std::string naam, init, sleutel, adres, pc, plaats, pa, paPc, paPlaats, telefoon, telefax, email,
        internet, kontPers;
    std::string pakPa = "N"; // debtors: "J" when the delivery address is printed
};
std::optional<Relatie> LeesRelatie(db::Connection& c, Soort soort, int64_t num);
// The relation of the first line of the kind with this invoice number.
std::optional<int64_t> RelatieVanFactuur(db::Connection& c, Soort soort, int64_t factuur);

// The relation last chosen on the all-relations screen and the relation lists.
std::optional<int64_t> LaatsteRelatie(db::Connection& c, Soort soort);
void BewaarLaatsteRelatie(db::Connection& c, Soort soort, int64_t num);

// Drill-down to the article lines: the journal is an invoice journal, the invoice has
// article lines, and the line itself is one of an invoice made in the program.
bool IsFactuurDagboek(db::Connection& c, const std::string& dagboek);
bool HeeftArtikelRegels(db::Connection& c, int64_t factuur);
bool IsFactuurRegel(db::Connection& c, int64_t regel);

// The article and free-text lines of an invoice (VAT lines left out), by line number.
struct ArtikelRegel {
    bool artikel = false; // false: a free-text line
    std::string naam; // the article's long name, or the line's text (29 characters)
    int64_t nummer = 0;
    std::string aantal, korting; // from the line's packed description, as stored
    int btwCode = 0;
    std::optional<Money> prijs; // the article's sales price
    Money bedrag; // negated: as the invoice shows it
};
std::vector<ArtikelRegel> LeesArtikelRegels(db::Connection& c, int64_t factuur);

// Dunning. `vandaag` is "yyyy-mm-dd". A line counts as overdue when its date plus the
// debtor's payment term lies before today; a line that lowers the balance (a payment or
// a credit line) counts from its own date up to today.
struct AanmaanDebiteur {
    int64_t num = 0;
    std::string sleutel, naam, adres, pc, plaats, aanmanen;
    Money totaal;
};
std::vector<AanmaanDebiteur> LeesAanmaanDebiteuren(db::Connection& c, const std::string& vandaag);
void LeesAchterstalligeLijnen(
    db::Connection& c, int64_t relatie, const std::string& vandaag, const LijnLezer& lijn);

// The address indent of the letters (TABELA.Positie; 30 when empty).
int LeesPositie(db::Connection& c);

} // namespace tkr::posten
