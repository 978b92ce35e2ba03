#pragma once
// What invoicing reads from and writes to the administration: the invoice journal, the
// debtor line and the lines of an invoice in the booking file (TABELB), the articles and
// their groups' revenue accounts, the VAT rates on the invoice date, the invoice list of
// the browser, the text lines, the address position and the logo switches.
//
// Every posting step is one transaction: the lines it writes, the invoice's debtor and
// VAT lines brought in line with its article lines, the invoice month of a balanced
// invoice and the ledger totals of every account the invoice touches (moved by the
// difference, as the booking editor does). A step that is refused or fails leaves the
// file as it was. The screens hold no statements of their own.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/invoicing/FactuurRegel.h"
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tkr::facturen::opslag {

// ---- the invoice journal, accounts, relations ----

struct Dagboek {
    std::string code;
    int64_t tegenrekening = 0;
};
// The first journal of kind "F"; nothing when the administration has none.
std::optional<Dagboek> FactuurDagboek();
// The debtors control account (the ledger account of relation kind "D").
std::optional<int64_t> DebiteurenRekening();
bool DebiteurBestaat(int64_t nummer);
int64_t AantalBoekingsregels();
// The open period of the settings row encloses the date ("dd-mm-yyyy").
bool InOpenPeriode(const std::string& datum);
// LAST_DEBNR of the settings row.
void ZetLaatsteDebiteur(int64_t nummer);

// ---- VAT ----

struct Tarief {
    int64_t rekening = 0;
    int64_t basisPunten = 0;
};
// The VAT account and rate of each code (0-20) on the date ("dd-mm-yyyy"); code 0 and a
// code without a row have account 0 and rate 0.
std::array<Tarief, 21> Tarieven(const std::string& datum);

// ---- articles ----

struct Artikel {
    int64_t nummer = 0;
    std::string naam; // ART_NAAMLA
    std::string eenheid; // ART_VRKEEN
    int64_t prijs = 0; // thousandths
    int64_t groep = 0;
};
std::optional<Artikel> LeesArtikel(int64_t nummer);
// The revenue account of the article's group for a VAT code (ART_GR_BT<code>).
std::optional<int64_t> OmzetRekening(int64_t artikel, int btwCode);
// The VAT codes a line may take (0 always; 1, 2, 5, 6 with an account and a rate above
// 0, for an article line only when its group has a revenue account for the code).
std::vector<int> BtwKeuzes(std::optional<int64_t> artikel, const std::array<Tarief, 21>& tarieven);

struct Rekening {
    int64_t reken = 0;
    std::string naam, soort, subadmin;
    int64_t groep = 0;
    Money bedrag, bedragVorigJaar;
};
// The revenue accounts (kind "O") by number, for a free-text line.
std::vector<Rekening> OmzetRekeningen();
std::optional<int64_t> RekeningVanRegel(int64_t regel);

// ---- an invoice ----

struct Kopregel {
    int64_t regel = 0;
    int64_t reken = 0;
    int64_t relatie = 0;
    int64_t aflever = 0;
    std::string datum; // "dd-mm-yyyy"
    std::string omschrijving;
    Money bedrag;
};
// The debtor line of an invoice.
std::optional<Kopregel> LeesKopregel(int64_t nummer);
// The stored invoice `nummer` as the invoice in hand: its debtor line, the journal it
// stands in, the debtor's name; only the number when it has no debtor line.
void LeesFactuur(FactuurContext& f, int64_t nummer);
// An invoice with two or more debtor lines loses those of amount 0.
void VerwijderLegeDebiteurRegels(int64_t nummer);
// The next invoice number; nothing (with the banner) when 999999 is used.
std::optional<std::string> VolgendFactuurNummer();
bool FactuurBestaat(int64_t nummer);
bool HeeftFacturen();

// An article or free-text line of an invoice, with its article (empty when it is gone).
struct FactuurRegelRij {
    int64_t regel = 0;
    int64_t reken = 0;
    int64_t artikel = 0; // -1: free text
    std::string omschrijving; // the line record
    Money bedrag; // as stored: minus the net amount
    std::optional<std::string> artikelNaam;
    std::string eenheid;
    int64_t groep = -1; // -1: no article
};
// In line order; the invoice's VAT lines (REKEN equal to BTW_REK) are left out.
std::vector<FactuurRegelRij> LeesRegels(int64_t nummer);

// ---- posting ----
//
// A line step after the first moves the invoice's totals, its debtor and VAT lines and the
// ledger by that line's difference, from sums it keeps of the invoice in hand, instead of
// reading the whole invoice again; the first step, and any step after the invoice's
// debtor or VAT lines were changed or moved by another hand, reads it whole.

// A new invoice: its debtor line and, on the header's own path, the VAT lines of codes 1
// and 2, after the last line of the file. Sets `DebiteurRegel`.
void MaakFactuur(FactuurContext& f, bool metBtwRegels);
// The header of an existing invoice: subject and date of its debtor line and of its lines
// without relation kind, the relation of all its lines, the delivery relation.
void WijzigKop(FactuurContext& f);

struct RegelInvoer {
    int64_t artikel = 0; // -1: free text
    std::string tekst; // free text
    RegelGetallen getallen; // quantity, price, discount, VAT code
    Money bedrag; // the typed amount of a free-text line
    int64_t rekening = 0; // the revenue account of a free-text line
};
struct Boeking {
    bool geboekt = false;
    std::string melding; // why not
    int64_t regel = 0; // the line's number
    Money netto;
    // The lines that moved to make room, in order: from line number `first` on, by `second`.
    std::vector<std::pair<int64_t, int64_t>> verschoven;
};
// A new line at line number `opRegel` (the lines from there move one up), or after the
// last line of the file.
Boeking BoekNieuweRegel(FactuurContext& f, const RegelInvoer& r, std::optional<int64_t> opRegel);
// A stored line changed.
Boeking WijzigRegel(FactuurContext& f, int64_t regel, const RegelInvoer& r);
// A stored line deleted; the lines after it move one down.
bool VerwijderRegel(FactuurContext& f, int64_t regel);
// The invoice and all its lines deleted, the numbering closed again.
bool VerwijderFactuur(FactuurContext& f);

// The totals of the invoice's lines into `f` (nothing is written).
void BerekenTotalen(FactuurContext& f);
// The same, with the debtor and VAT lines written back, as one step.
bool SchrijfTotalen(FactuurContext& f);

// ---- the browser ----

struct FactuurLijstRij {
    int64_t nummer = 0;
    std::string datum; // "dd-mm-yyyy"
    Money bedrag;
    std::string betreft;
    int64_t relatie = 0;
    std::string naam;
};
// The invoices by their debtor lines joined with their debtor, by number.
std::vector<FactuurLijstRij> LeesFactuurLijst();
// The debtor's details the browser shows: name, initials, address, postcode, place, and
// the postal address.
struct DebiteurAdres {
    std::string naam, init, adres, postcode, plaats, pa, paPostcode, paPlaats;
    std::string afdrukDebNr, pakbonAfleveradres, inclusief, btwNummer;
};
std::optional<DebiteurAdres> LeesDebiteurAdres(int64_t nummer);

// ---- print settings ----

// TABELA.POSITIE, 30 when it is empty (and then stored).
int LeesAdresPositie();
void ZetAdresPositie(int positie);

// TABELH lines `van` to `tot`, made empty where missing.
struct TekstRegelRij {
    std::string tekst;
    std::string links;
};
std::vector<TekstRegelRij> LeesTekstRegels(int van, int tot);
void SchrijfTekstRegels(int van, const std::vector<TekstRegelRij>& regels);

} // namespace tkr::facturen::opslag
