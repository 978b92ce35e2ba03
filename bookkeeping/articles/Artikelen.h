#pragma once
// The article groups (TABELE) and the articles (TABELF): every statement the two screens
// and the turnover lists run, and the rules that need no window: the price shown
// including VAT, and the folding of the turnover rows into one row per group of keys.
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tkr::db {
class Connection;
class Recordset;
} // namespace tkr::db

namespace tkr::artikelen {

using Rijen = std::vector<std::vector<std::string>>;

// ---- article groups ----

// The VAT codes a group has a revenue account for, in the order of its columns BT0 .. BT6.
inline constexpr std::array<int, 5> kGroepBtwCodes = { 0, 1, 2, 5, 6 };

// Every group by number: number, description and the five accounts (empty for NULL),
// and the row's position (1, 2, ...) in the last cell.
Rijen GroepRijen(db::Connection& c);
bool GroepBestaat(db::Connection& c, int64_t groep);
// An article belongs to the group.
bool GroepInGebruik(db::Connection& c, int64_t groep);
// The new group's key row (its other columns NULL until the row is stored).
void VoegGroepToe(db::Connection& c, int64_t groep);

// A group row as stored: the description (left as it is when nothing), and per column
// BT0 .. BT6 the account typed now and the one the row had when its editing began
// (texts as the cells hold them; empty for none).
struct GroepWijziging {
    int64_t groep = 0;
    std::optional<std::string> naam;
    std::array<std::string, 5> rekening;
    std::array<std::string, 5> oudeRekening;
};
// Stores the row, moves the group's invoice article lines of each VAT code from the old
// account to the new one (and gives lines of that code without an account the new
// one), and moves the ledger totals of both accounts with them, in one transaction.
// Returns the number of booking lines moved.
int64_t BewaarGroep(db::Connection& c, const GroepWijziging& w);
void VerwijderGroep(db::Connection& c, int64_t groep);
// Groups left without description, BT0, BT1 or BT2 go, except those articles use.
void VerwijderOnvolledigeGroepen(db::Connection& c);
// The revenue accounts for the drop-down: the account, two blanks and its name (25).
std::vector<std::string> OmzetRekeningKeuzes(db::Connection& c);
// Invoice lines with an article and this VAT code exist.
bool ArtikelRegelsMetBtwCode(db::Connection& c, int btwCode);

// ---- articles ----

// Articles without number, group, code, price or VAT code go, except those that a
// booking line uses.
void VerwijderOnvolledigeArtikelen(db::Connection& c);
// Every article by number: number, group, code, description, unit, price (`PrijsTekst`),
// VAT code "#0", and the position (1, 2, ...); the search (description, code or unit
// holding the text, taken literally) leaves the position empty.
Rijen ArtikelRijen(db::Connection& c);
Rijen ZoekArtikelRijen(db::Connection& c, const std::string& tekst);
// A row with this number exists, and one that is complete (has its VAT code).
bool ArtikelBestaat(db::Connection& c, int64_t nummer);
bool ArtikelVoltooid(db::Connection& c, int64_t nummer);
void VoegArtikelToe(db::Connection& c, int64_t nummer);

struct Artikel {
    int64_t nummer = 0;
    int64_t groep = 0;
    std::string code, omschrijving, eenheid;
    int64_t prijs = 0; // thousandths
    int btw = 0;
};
// Writes every column of the article, in one transaction.
void BewaarArtikel(db::Connection& c, const Artikel& a);
// A booking line uses the article (number 0 never counts).
bool ArtikelInGebruik(db::Connection& c, int64_t nummer);
void VerwijderArtikel(db::Connection& c, int64_t nummer);

// An article's price is kept in thousandths, as an invoice line takes it: 0,125 a piece
// stays 0,125 (2500 pieces 312,50). The price cell's text read back ("12,50", "0.125");
// a fourth decimal is rounded half away from zero. Nothing when it is no amount.
std::optional<int64_t> LeesPrijs(const std::string& cel);
// "#0.00" with the locale's decimal separator, or three decimals when the third is used.
std::string PrijsTekst(int64_t duizendsten);
// The price including VAT at a rate in hundredths of a percent (21% = 2100), in
// thousandths rounded half away from zero.
int64_t PrijsInclusief(int64_t duizendsten, int64_t basisPunten);

// ---- turnover figures ----

// The nine lists, by their command codes menuknop::OmzetVerkoopboek .. OmzetPerFactuur.
enum class OmzetSoort : int {
    Verkoopboek = 80,
    PerKlant,
    PerKlantFactuur,
    PerKlantArtikel,
    PerArtikel,
    PerArtikelKlant,
    PerArtikelFactuur,
    PerArtikelKlantFactuur,
    PerFactuur
};
std::optional<OmzetSoort> OmzetSoortVan(const std::string& menuknop);

struct OmzetKolom {
    const char* kop;
    int breedte;
    bool rechts;
};
struct OmzetOpmaak {
    const char* titel; // the screen's caption
    const char* afdrukTitel; // the printed list's title
    std::vector<OmzetKolom> kolommen; // the last one is "ID"
    std::vector<const char*> sleutels; // the fields whose change starts a new row
    std::vector<const char*> velden; // the fields of a row's cells before the total
    // The printed list: labels and their positions, the cells' positions, and the
    // position the total ends before; the second cell is cut to `knip` characters (0: not).
    std::vector<std::pair<const char*, int>> labels;
    std::vector<int> posities;
    int totaalEinde;
    size_t knip;
};
const OmzetOpmaak& Opmaak(OmzetSoort soort);

// Folds the rows of the list, in the order they come, into one row per run of rows with
// equal keys: the cells of the run's last row, the total with its sign reversed (the
// sales journal's amounts as they stand) and the row's number. A last run that nets to
// zero is left out.
Rijen GroepeerOmzet(OmzetSoort soort, db::Recordset& rs);
// The lists per article per invoice (with or without the customer) have about a row per
// booking line: they keep per row only the booking line whose fields the row shows and
// its total, and read the cells a page at a time.
bool PerBoekingsregel(OmzetSoort soort);
// The administration has an invoice journal (the turnover lists need one).
bool FactuurDagboekAanwezig(db::Connection& c);
// Such a list's rows over the booking year, read forward: REGEL, the keys and BEDRAG.
db::Recordset LeesOmzetIndex(db::Connection& c, OmzetSoort soort);

class OmzetPaginas {
public:
    // Folds the rows of LeesOmzetIndex as GroepeerOmzet folds the list's.
    void Laad(OmzetSoort soort, db::Recordset& rs);
    size_t Aantal() const { return regels_.size(); }
    // The cell of row `rij` (from 0) in the list's column `kolom`.
    std::string Cel(db::Connection& c, size_t rij, int kolom);

private:
    static constexpr size_t kPagina = 128;
    static constexpr size_t kPaginas = 8;
    Rijen leesPagina(db::Connection& c, size_t pagina) const;
    OmzetSoort soort_ {};
    std::vector<int64_t> regels_; // per row the booking line it shows
    std::vector<int64_t> totalen_; // per row its total, as read
    std::map<size_t, Rijen> paginas_;
    std::deque<size_t> volgorde_; // the pages kept, the oldest first
};

// The printed list: heading lines, the label line and one line per row (CR LF each).
std::string OmzetAfdruk(
    OmzetSoort soort, const Rijen& rijen, const std::string& datum, const std::string& tijd);

} // namespace tkr::artikelen
