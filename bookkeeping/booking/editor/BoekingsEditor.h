#pragma once
// The booking line editor of the booking screen, without widgets: the journal's lines
// in a grid, one field after the other with Enter, the checks and proposals of each
// field, the VAT split, the fill-in keys, the lists under the grid (open items, account
// bookings, the relation, the chosen item, the account's totals), the store of a
// finished line and the delete of a line, both through the booking file's store in one
// transaction each, and the journal-balance rule that decides when the screen may close.
//
// The grid is reached through `RasterPoort` and the program through `BoekOmgeving`;
// a test gives both. After a key the grid editor moves `cpZijSprong` columns: to the
// right after Enter when the cursor may move (KolomWisselen), to the left after Esc.
#include "bookkeeping/ledger/Dagboekcontrole.h"
#include "records/MutatieBoeken.h"
#include "common/state/Administratiestaat.h"
#include "common/state/BtwLezing.h"
#include "grid/RasterPoort.h"
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tkr::boeking {

// Columns of the booking grid.
enum Kolom : int {
    kRegel = 0,
    kReken = 1,
    kNaam = 2,
    kRelatie = 3,
    kDocument = 4,
    kKostplaats = 5,
    kDatum = 6,
    kBedrag = 7,
    kBtwCode = 8,
    kBtwBedrag = 9,
    kOmschrijving = 10,
    kId = 11,
    kAantalKolommen = 12,
};

// The list views under the grid.
enum Lijst : int {
    kLijstPosten = 2, // open items of a relation
    kLijstRekeningBoekingen = 3, // every booking line of one account
    kLijstRelatie = 4, // the relation of the line, one row
    kLijstGekozenPost = 5, // the item taken into the line
    kLijstSaldo = 6, // the totals of one account
};

// A zero amount or VAT code is painted in the colour of the cells' background, any
// other text black.
inline constexpr long kCelAchtergrond = 14680063; // light yellow, &HDFFFFF
constexpr long TekstKleur(bool verbergen)
{
    return verbergen ? kCelAchtergrond : 0;
}

// The picker lists the editor opens beside the screen, by what they pick.
enum class Kiezer { Grootboek, Debiteuren, Crediteuren, SubAdministraties, KostenPlaatsen };
// The name of the screen a picker is registered under.
const char* KiezerScherm(Kiezer kiezer);
// The relation picker of a relation kind ("D", "C", "S"); nothing for another kind.
std::optional<Kiezer> RelatieKiezer(const std::string& soort);

// What the editor needs of the program around it.
class BoekOmgeving {
public:
    virtual ~BoekOmgeving() = default;
    virtual void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, bool beep) = 0;
    virtual void VerwijderMededeling() = 0;
    virtual std::string Banner() const = 0;
    // A green notice that goes again after a second.
    virtual void TijdelijkeMededeling(const std::string& tekst) { Mededeling(tekst, 65280, 0, false); }
    // A picker list shown beside the screen; `toets` is the character typed in the grid
    // that starts its search (0: none).
    virtual void ToonKeuzeLijst(Kiezer /*kiezer*/, int /*toets*/ = 0) { }
    // Closes the loaded screen of that name; false when it stays (a refused close).
    [[nodiscard]] bool SluitScherm(const std::string& scherm) { return sluitScherm(scherm); }
    // The labels under the grid: 0 administration, 1 line number, 2 correction,
    // 3 journal balance. An empty label 2 is hidden.
    virtual void ZetLabel(int /*index*/, const std::string& /*tekst*/) { }
    // The home screen's count of booking lines.
    virtual void ZetRegelTelling(int64_t /*aantal*/) { }
    // The go-to-line and search box under the grid ("Naar regel: ", "Zoek naar: ").
    virtual void OpenZoekvak(const std::string& /*opschrift*/, const std::string& /*tekst*/) { }
    virtual bool ZoekvakOpen() const { return false; }
    virtual void SluitZoekvak() { }
    virtual void GeefZoekvakFocus() { }
    // The grid's search layout (true) or its booking layout.
    virtual void ZoekLayout(bool /*aan*/) { }
    // A list view (Lijst) shown with these rows, one text per column (the first is the
    // item text); the account-bookings list's last column is headed `kop`. Hidden, asked,
    // given the focus with a row selected (-1: none).
    virtual void ToonLijst(int /*lijst*/, const std::vector<std::vector<std::string>>& /*rijen*/,
        const std::string& /*kop*/ = {})
    {
    }
    virtual void VerbergLijst(int /*lijst*/) { }
    virtual bool LijstZichtbaar(int /*lijst*/) const { return false; }
    virtual void GeefLijstFocus(int /*lijst*/, int /*rij*/) { }
    virtual void GeefRasterFocus() { }
    // A topic of the bookkeeping help.
    virtual void Help(const std::string& /*onderwerp*/) { }

protected:
    // The close behind SluitScherm(), which holds its answer.
    virtual bool sluitScherm(const std::string& /*scherm*/) { return true; }
};

// One open item of a relation: an invoice with what was booked and paid on it. The
// amounts are as the booking lines sum them (a creditor's list shows them negated).
struct OpenPost {
    int64_t regel = 0;
    int64_t factuur = 0;
    int64_t relatie = 0;
    std::string omschrijving;
    Money bedrag, betaald, saldo;
    std::string datum, betaalDatum;
};
// The items that the lines of these journal kinds (the open journal's kind first) and
// relation kind ("D" or "C") make, for one relation (0: all), one item per invoice and
// relation; settled ones only with `alle`.
std::vector<OpenPost> OpenPosten(
    const std::string& dagboekSoort, const std::string& relatieSoort, int64_t relatie, bool alle);

class RegelVenster;
namespace hulp {
struct Tarief;
}

// The leave rule: the difference formatted "#0.00" must read 0.00.
bool IsNulInCenten(double verschil);

class BoekingsEditor {
public:
    // `opdracht` is the command the screen was opened with (menuknop::Boeken for booking,
    // a mutation overview's, the journal definitions' ...); `terugOpdracht` the command of
    // the screen it goes back to when it closes (the mutation overview it was opened from).
    BoekingsEditor(RasterPoort& raster, BoekOmgeving& omgeving, std::string opdracht = {},
        std::string terugOpdracht = {});

    // The command the editor works under; a search in the journal makes it booking.
    const std::string& Opdracht() const { return opdracht_; }
    const std::string& TerugOpdracht() const { return terugOpdracht_; }

    // The journal the lines are booked on, as the screen's opener chose it; the screen
    // hands it over before the grid is filled.
    void ZetDagboek(const Boekingsdagboek& dagboek) { dagboek_ = dagboek; }
    const Boekingsdagboek& Dagboek() const { return dagboek_; }

    // ---- the grid ----

    // The journal's lines into the grid with one empty row at the end; the balance.
    void ToonDagboekRegels();
    void VulRaster() { ToonDagboekRegels(); }
    // The cursor on line `regel` (the screen opened from an overview on that line); false,
    // with the cursor where it was, when the ledger list stays (a refused close).
    [[nodiscard]] bool GaNaarBoekingRegel(int64_t regel);
    // The caption: the journal, then after `blanks` blanks the booking period and the
    // booking year.
    std::string Opschrift(int blanks = 95) const;
    // The kind of a ledger account ("O" revenue ...); nothing when it does not exist.
    static std::optional<std::string> SoortVanRekening(int64_t reken);

    // ---- keys ----

    // The form's key preview: every key pressed anywhere on the screen, then every
    // character typed (may be set to 0).
    void FormToetsNeer(int toets);
    void FormToetsAan(int& teken);
    // A key the grid editor hands on (Windows key code, may be changed).
    void Toets(int& toets);
    // The grid got the focus; `startFormulier` while no key has been typed since the
    // screen opened from the home screen.
    void GridKrijgtFocus(bool startFormulier = false);
    // A mouse click on the grid: the line in progress ends.
    void Klik();
    // The VAT code's drop-down: the codes that suit the line; nothing when the grid is
    // not in the VAT code's column.
    std::optional<std::vector<std::string>> BtwCodeKeuzes();
    void Combo1Toets(int toets);

    // ---- the lists under the grid ----

    // Keys in the open items (rij: the selected row, -1 none), on release, in the
    // account bookings and in the relation line.
    void PostenToets(int toets, int rij);
    void PostenToetsLos(int toets, int rij);
    void RekeningBoekingenToets(int toets);
    void RelatieRegelToets(int toets);

    // ---- go to a line, search ----

    // The go-to box: the first row whose line number is not below `regel` (the last line
    // when there is none).
    void GaNaarRegel(int64_t regel);
    // The search box: the journal's lines that hold the text, in the search layout; false
    // when nothing was found.
    bool Zoek(const std::string& tekst);
    // A found line taken over: the journal's lines again with the cursor on it.
    void GaNaarGevondenRegel(int64_t regel);

    // ---- the pickers' answers ----

    // The relation list chose a relation: its number into the line, the relation line,
    // and the line goes on with the document number.
    void RelatieGekozen(int64_t nummer, const RelatieRecord& relatie);
    // The control account of the chosen relation into the line.
    void ZetRekening(const std::string& reken, const std::string& naam);
    // The relation list opened over the line: the line is on its control account.
    void ZetRegelRekening(const std::string& reken) { regel_.REKEN = reken; }
    std::string Rekening() const;
    // The relation list closed without an answer: back to the relation field.
    void TerugNaarRelatie();
    // The account list chose an account: it goes into the line as if typed there and
    // taken with Enter (the journal-fit warning, the checks, the account's totals), and
    // the line goes on with the field Enter leads to. False when the line does not take
    // it (the warning shows once); the line's account and name stay as they were.
    bool RekeningGekozen(const std::string& reken, const std::string& naam);
    // The cost-centre list chose a code ("0" for an empty list): into the line, which
    // stays in the cost-centre column so that the next Enter checks the code.
    void KostenPlaatsGekozen(const std::string& code);
    // The line's account cell gets this text back.
    void HerstelRekening(const std::string& reken);
    // The line goes on in this field (a list closed without a choice).
    void GaVerderIn(int kolom);

    // ---- the screen's public procedures (the pickers call them) ----

    int BerekenBTWPercentage(int64_t btwcode);
    bool PastdezeRekeninginditDagboek(int64_t rekening, int& tweedeEnter);
    bool IsheteenBTWRekening();
    void ToonRekeningSaldo(int64_t rekening);
    // F9 (by line) or F10 (by date) for column 1: every line of the account; the key
    // becomes 66 when the list was shown.
    void ToonListview3(int& toets, int kolom);
    bool IsBeginWaardeBedragNegatief();
    // The relation line emptied (a relation list adds its row afterwards).
    void ListViewColumnHeaders4();

    // ---- deleting and closing ----

    // Deletes the line of the current row at once: its line number closes over all
    // journals, the totals follow. (The Delete key asks twice, for a line of amount 0.)
    bool VerwijderBoekingsRegel();
    bool VerwijderRegel() { return VerwijderBoekingsRegel(); }
    // F5: every invoice of the purchase or sales journals sums to 0; the first one that
    // does not is named in a red banner.
    void ControleerFacturenEvenwicht();
    // The close buttons: true when the screen may close; else the red banner.
    bool ProbeerAfsluiten();
    // The unload rule: true when the screen may unload.
    bool MagOntladen();
    // The same rule asked beforehand: true, with the red banner, when the screen would
    // refuse to unload; the screen stays as it is either way.
    bool WeigertOntladen();

    int cpZijSprong() const { return zijSprong_; }
    Money DagboekSaldo() const;
    // The difference the journal's balance leaves, which must read 0.00 before the screen
    // or the program is left.
    Money Dagboekverschil() const { return verschil_; }
    const std::array<std::string, 13>& BewaardeCellen() const { return bewaard_; }
    Money GekozenPostBedrag() const { return gekozenPostBedrag_; }
    // The line in hand: the fields as Enter took them, after a store the line as stored.
    const BoekingsregelRecord& Regel() const { return regel_; }
    // The relation kind of the line in hand ("D", "C", "S", or empty) and its relation.
    const std::string& RelatieSoort() const { return relatieSoort_; }
    int64_t Relatie() const { return relatie_; }
    // A relation list over the line says which kind it lists, or that the line has no
    // kind any more once it closed.
    void ZetRelatieSoort(const std::string& soort) { relatieSoort_ = soort; }
    // The account the account list opens on as the line's picker (0: none), as the
    // account field last left it.
    int64_t RekeningVoorLijst() const { return lijstRekening_; }
    // The kind (SOORT: A, P, Q, K, O, V) of the line's account, as the account check
    // found it.
    const std::string& RekeningSoort() const { return rekeningSoort_; }

private:
    // Whether the account-bookings list is open over the grid, which gets the focus back
    // when it closes.
    enum class LijstAanvrager { Geen, Boeking };
    LijstAanvrager lijstAanvrager_ = LijstAanvrager::Geen;

    // common
    // The field of the line being entered, kept in the grid's own editing state so that
    // the menus can ask the screen whether a line is half entered.
    int64_t& invoerStap() { return raster_.Bewerkstaat().InvoerStap; }
    // The column the cursor goes to next, kept in the same state: the grid editor reads it
    // when the cell is entered again.
    int64_t& huidigeKolom() { return raster_.Bewerkstaat().HuidigeKolom; }
    std::string cel(int kolom) const;
    std::string cel(int rij, int kolom) const;
    void zetCel(int kolom, const std::string& tekst);
    // The open journal: its code, kind and own account (0 for none).
    std::string code() const;
    const std::string& soort() const { return dagboek_.soort; }
    int64_t dagboekRekening() const;
    bool inkoopOfVerkoop() const { return soort() == "I" || soort() == "V"; }
    // How the VAT rates are read for the line: by the command, in the journal's kind.
    BtwLezing btwLezing() const { return BtwLezingVoor(opdracht_, {}, soort() == "F"); }
    bool isBtwRekening(const std::string& reken) const;
    std::string relatieNaam(const std::string& sub, int64_t relatie) const;
    void berekenSaldo();
    boekhouding::Dagboek dagboek() const;
    static boekhouding::Boekjaar boekjaar();
    void neemSaldoOver(const boekhouding::Dagboekbalans& b);
    void toonSaldoLabel();
    void voegLegeRegelToe();

    // Enter in each field
    bool enter();
    void begin();
    bool veldRekening();
    bool veldRelatie();
    void veldDocument();
    bool veldKostplaats();
    bool veldDatum();
    bool veldBedrag();
    bool veldBtwCode();
    void veldBtwBedrag();

    // field order and proposals
    bool BepaalVolgendVeld(int toets);
    void naRekening(Money bedrag);
    bool naRelatie();
    void naBedrag(Money bedrag);
    void voorOmschrijving(Money bedrag);
    void voorDocument();
    void zonderBtw(int veld, int sprong);
    void naar(int veld, int sprong);
    void VulNieuweRegelIn();
    void VulFactuurNummerIn();
    void VulDatumAan();
    void ToonPeriodeTekst();
    void ToonDagboekSaldo(int toets);

    // account and relation checks
    void WeigerOnbekendNummer(const char* wat, int64_t nummer, int kolom);
    bool IsTegenRekeningVanDagboek();
    bool ZetRekeningNaam();
    void BepaalBoekingSubAdmin();
    void NeemRekeningOver();
    void HaalLaatsteRelatieNummer();
    void BepaalTegenRekening();
    void ControleerFactuurNummerRelatie();
    bool IsBedragTeGroot();
    bool IsGewoneFactuurRegel();

    // VAT
    hulp::Tarief tarief(int64_t code);
    void ControleerBTWCode(int64_t code);

    // lists
    void ToonOpenstaandePosten();
    void ToonRelatieGegevens(int64_t relatie);
    void ToonFactuurSaldo();

    // other keys
    bool terug(int toets);
    void navigatie(int toets);
    void neerToets(int veld);
    void paginaOmhoog();
    bool paginaOmlaag();
    void bedragVoorstel();
    void verwijderToets();
    void help(int veld);

    // storing
    BoekingsregelRecord LeesRegelUitGrid(int rij, int64_t regel, int64_t periode);
    // Stores the line of `rij` as line `regel`: a new line moves the lines from `regel` up.
    OpgeslagenRegel slaOp(int rij, int64_t regel, bool nieuw);
    void VerbergNulBedragen(int rij);
    bool slaRegelOp();

    RasterPoort& raster_;
    BoekOmgeving& omgeving_;
    std::string opdracht_;
    std::string terugOpdracht_;
    Boekingsdagboek dagboek_;
    Money verschil_; // the difference the leave checks read
    BoekingsregelRecord regel_; // the line in hand
    Money dagboekSaldo_; // the balance of the open journal as the label shows it
    std::string relatieSoort_; // its relation kind, "D", "C", "S" or empty
    int64_t relatie_ = 0; // its relation
    int64_t lijstRekening_ = 0; // where the account list opens
    std::string rekeningSoort_; // the kind of its account
    // The debtor and the creditor the line read last (their VAT accounts propose the
    // line's code).
    RelatieRecord debiteur_;
    RelatieRecord crediteur_;
    int64_t tegenRekening_ = 0; // its counter-account, as the booking file keeps it
    std::array<std::string, 13> bewaard_ {};
    int zijSprong_ = 1;
    int tweedeEnter_ = 0;
    bool btwRekening_ = false;
    std::optional<int64_t> tweedeVerwijder_; // the line the first Delete named
    Money gekozenPostBedrag_;
    std::string gekozenPostOmschrijving_;
    std::vector<std::vector<std::string>> posten_; // the rows of the open items
    bool allePosten_ = false; // the open items list shows the paid items too (F5)
    std::shared_ptr<RegelVenster> venster_; // the journal's lines the grid reads
};

} // namespace tkr::boeking
