#pragma once
// The items: booking lines grouped per invoice (or, on the list of all relations, per
// relation) into the invoice's amount, the payments made against it, the date and
// journal of the last invoice and payment line, and the balance. Every list below is
// the rows of a grid as text, one row of cells per item, with its closing rows; the
// amounts are exact cents and a balance is zero only when it is 0.00.
#include "bookkeeping/items/PostenOpslag.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tkr::posten {

// One item.
struct Post {
    int64_t factuur = 0;
    int64_t relat = 0; // the relation of the last line counted
    Money bedrag, betaald;
    bool betaling = false; // a payment line was counted
    std::string factDatum, factDagboek, betDatum, betDagboek, omschrijving;
    std::string factSoort; // the journal kind of the last invoice line counted
    Money saldo() const { return bedrag + betaald; }
};

// Which lines count as invoice lines differs per list; every line counts with the amount
// it was read with, creditors and other relations with the other sign on the list of all
// relations and per invoice.
enum class Regels {
    Relatie, // the items of one relation
    AlleRelaties, // one row per relation on the list of all relations of a kind
    VanRelatie, // the items of the relation chosen on that list
    PerFactuur, // the items of a whole kind, per invoice
};

// Groups the lines as they come (in the order of their selection) and hands over each
// item when its last line has been read; nothing but the item being read is kept.
class PostTeller {
public:
    PostTeller(Regels regels, Soort soort, std::function<void(const Post&)> klaar);
    void Lees(const Lijn& l);
    // Hands over the last item.
    void Sluit();

private:
    std::pair<int64_t, int64_t> sleutel(const Lijn& l) const;
    Regels regels_;
    Soort soort_;
    std::function<void(const Post&)> klaar_;
    Post post_;
    bool bezig_ = false;
    std::pair<int64_t, int64_t> sleutel_;
    int64_t factuur_ = 0; // the invoice of the line before
    bool beginBalans_ = false;
};

using Rij = std::vector<std::string>;
using Rijen = std::vector<Rij>;

// An amount as the lists show it ("#0.00" with the user's decimal separator).
std::string Bedrag(Money m);
// An amount as a plain number ("12,5", "100", "0").
std::string Getal(Money m);

// The items of one relation: invoice, description, invoice date and journal, amount,
// payment date and journal, paid, balance, ID; the open ones only unless `alle`. Closed
// by a separator and a totals row; no rows at all when there is no item.
Rijen RelatiePosten(db::Connection& c, Soort soort, int64_t relatie, bool alle);

// The relations of a kind with their totals (relation, amount, invoice date, paid,
// payment date, balance, ID), the settled ones only with `alle`; a separator and a
// totals row follow, none when the kind has no line at all.
Rijen AlleRelaties(db::Connection& c, Soort soort, bool alle);
// The items of one relation of that list (invoice, amount, invoice date, paid, payment
// date, balance, ID) with a separator and a totals row; `geenRegels` tells that the
// relation has no line.
Rijen PostenVanRelatie(
    db::Connection& c, Soort soort, int64_t relatie, bool alle, bool* geenRegels = nullptr);
// The items of a whole kind per invoice and relation (invoice, amount, invoice date, paid,
// payment date, balance, relation), with a separator and a totals row.
Rijen PostenPerFactuur(db::Connection& c, Soort soort, bool alle);

// The ledger card of one relation: every line (journal, line, relation, invoice, date,
// amount, description, running balance of the invoice, ID), the invoices settled to
// 0.00 left out unless `alle`, then the separator, debit, credit, separator and total
// rows.
Rijen GrootboekKaart(db::Connection& c, Soort soort, int64_t relatie, bool alle);

// The booking lines of one invoice (journal, line, relation, invoice, date, amount,
// description, ID): an invoice carried into the year by an opening-balance line shows
// the invoice's own line in its place. Without `relatie` every relation's lines; with
// `subMetLegeSoort` other relations' lines without kind but with a counter-account too.
Rijen FactuurBoekingen(db::Connection& c, Soort soort, int64_t factuur, std::optional<int64_t> relatie,
    bool subMetLegeSoort = false);
// The article and free-text lines of an invoice (name, article, quantity, price,
// discount, amount, VAT code, ID).
Rijen ArtikelRijen(db::Connection& c, int64_t factuur);

// The relation grid beside a list: three rows of three cells of 40 characters.
Rijen RelatieGegevens(const Relatie& r, const std::string& factuurOmschrijving, int spatiesVoorPlaats = 2);

// Fixed-width report fields: a text cut to n characters and right-aligned (trimmed) or
// left-aligned; an amount is never cut: its field grows instead.
std::string Rechts(size_t n, const std::string& tekst);
std::string Links(size_t n, const std::string& tekst);
std::string BedragRechts(size_t n, const std::string& bedrag);

// The printed list of one relation's items (from its rows), and the ledger card's rows
// of 97 characters.
std::string RelatiePostenTekst(db::Connection& c, Soort soort, int64_t relatie, const Rijen& rijen);
std::string GrootboekKaartTekst(db::Connection& c, Soort soort, int64_t relatie, const Rijen& rijen);
// The printed open items of the relations listed (as the list of all relations shows
// them): per relation its open invoices, its totals, and the grand totals.
std::string AlleRelatiesPostenTekst(db::Connection& c, Soort soort, const std::vector<int64_t>& relaties);

// Dunning. The debtors with overdue lines, as grid rows (number, search key, name,
// street, postcode, place, "J", ID), and the overdue items of one of them (invoice,
// date, description, amount, paid, balance, ID).
Rijen AanmaanDebiteuren(db::Connection& c, const std::string& vandaag);
Rijen AanmaanPosten(db::Connection& c, int64_t relatie, const std::string& vandaag, bool alle);

// The reminder texts of one debtor: the overview (appended to `tekst`, the title once at
// its top) and the letter, whose address lines start with `positie` blanks.
void VoegOverzichtToe(
    std::string& tekst, db::Connection& c, const Relatie& r, bool alle, const std::string& vandaag);
std::string BriefTekst(db::Connection& c, const Relatie& r, bool alle, int positie, const std::string& kop,
    const std::string& hoofd, const std::string& voet);

} // namespace tkr::posten
