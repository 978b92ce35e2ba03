#pragma once
// A relation list without its window: the relations of one kind in number order, the
// role the command code gives the list, the check of the kind's control account, the
// start row, the incremental search, Enter by role, the buttons and the
// name-and-address print. The screen hands its keys and buttons here and shows the
// rows, the caption and the explanation this leaves in its state.
#include "bookkeeping/relations/RelatieSoorten.h"
#include "common/state/Bewerking.h"
#include "grid/RasterStaat.h"
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tkr::relaties {

// One row of the list: Nummer, Zoekargument, Naam, Straat, Postcode, Plaats, PA,
// PA_PC, PA_PLAATS and the number again.
struct RelatieRij {
    std::array<std::string, 10> cel;
    const std::string& nummer() const { return cel[0]; }
};

// The relation lists hold the numbers of the whole table, or of the hits of a search
// text (in the search key, name, address or place, any case, the text taken literally),
// in number order; the rows of given numbers are read when they are shown.
std::vector<int64_t> LeesRelatieNummers(RelatieSoort soort);
std::vector<int64_t> ZoekRelatieNummers(RelatieSoort soort, const std::string& tekst);
// The rows of the relations `nummers`, in the order of `nummers`; a number no longer in
// the table gives an empty row.
std::vector<RelatieRij> LeesRelatieRijen(RelatieSoort soort, std::span<const int64_t> nummers);

// The rows of a list: the relation numbers, with the text of a block of rows read
// when one of them is asked for. A few blocks are kept, so that a long list holds
// little more than its numbers.
class RelatieRijen {
public:
    explicit RelatieRijen(RelatieSoort soort)
        : soort_(soort)
    {
    }
    void Zet(std::vector<int64_t> nummers);
    size_t size() const { return nummers_.size(); }
    bool empty() const { return nummers_.empty(); }
    int64_t nummer(size_t rij) const { return nummers_[rij]; }
    const std::vector<int64_t>& nummers() const { return nummers_; }
    // The row `rij` (from 0, below size()).
    const RelatieRij& operator[](size_t rij);
    void VoegToe(int64_t nummer);
    // A relation was changed: its text is read again when it is next shown.
    void Vergeet();

    static constexpr size_t kBlok = 128;

private:
    static constexpr size_t kBlokken = 8;
    RelatieSoort soort_;
    std::vector<int64_t> nummers_;
    std::map<size_t, std::vector<RelatieRij>> blokken_;
    std::deque<size_t> volgorde_; // the blocks kept, the oldest first
};

// The screen a picker answers: the line of the booking grid, or the invoice choice, that
// showed the list. The opener hands it to the list it opens; the list answers that one
// only, and not once it is gone.
class RelatieKeuzeDoel {
public:
    virtual ~RelatieKeuzeDoel() = default;
    // The ledger account in the line's account cell.
    virtual std::string Rekening() const = 0;
    // The control account and its name into the line's account cells.
    virtual void ZetRekening(const std::string& reken, const std::string& naam) = 0;
    // The line in hand is on the control account of the list's kind (the list says so
    // when it loads; the account cells stay as they are).
    virtual void ZetRegelRekening(const std::string& /*reken*/) { }
    // The line's relation kind is the list's ("D", "C", "S"; the list says so when it
    // loads), or none any more (empty: the list closed and the line is not on the
    // journal's own counter-account).
    virtual void ZetRelatieSoort(const std::string& /*letter*/) { }
    // The line's relation, where the booking picker starts (0: none).
    virtual int64_t Relatie() const { return 0; }
    // The chosen relation into the relation cell and the relation view.
    virtual void ZetRelatie(int64_t nummer, const RelatieRecord& relatie) = 0;
    // The text of the invoice choice's debtor field `veld` (the one that opened the list),
    // where the debtor list starts.
    virtual std::string DebiteurTekst(int /*veld*/) const { return {}; }
    // The invoice in the invoice choice stands in the booking file already.
    virtual bool FactuurBestaat() const { return false; }
    // The debtor the invoice choice asked the list for when the invoice is there already
    // (0: none), where the debtor list starts then.
    virtual int64_t FactuurDebiteur() const { return 0; }
    // The invoice choice shows the debtor `nummer`, just read, in its debtor field (1) or
    // its delivery field (2).
    virtual void ToonFactuurRelatie(int /*veld*/, int64_t /*nummer*/, const RelatieRecord& /*debiteur*/) { }
    // The line goes on with the document number (an answer) or with the relation cell (Esc).
    virtual void GaVerderNaAntwoord() = 0;
    virtual void GaTerugNaarRelatie() = 0;
    // The list closes: the line's cells as they were when the list opened.
    virtual void HerstelRegel() = 0;
    // The editing state of the grid the line is on, which the list leaves editing its
    // cell when it closes; none when the target has no grid.
    virtual RasterStaat* Bewerkstaat() { return nullptr; }
    // The kind of the journal the line or invoice is booked in ("F" the invoice journal).
    virtual std::string DagboekSoort() const { return {}; }
};

// What a list opened as a picker answers: the screen that asked, and the invoice choice's
// debtor field that asked (RelatieLijst::AntwoordAan); and what it starts on once shown.
struct RelatieAntwoord {
    std::weak_ptr<RelatieKeuzeDoel> doel;
    int debiteurVeld = 0;
    // The list starts as the picker, with the key typed in the booking grid (`toets`;
    // 0 or Enter: none) starting its search.
    bool starten = false;
    int toets = 0;
    // The asking grid takes the focus back after the key that opened the list: the list
    // takes it once the events in hand have run (LijstScherm::NeemFocusNaOpener).
    bool focusNaToets = false;
};
// The card a list asks for: its mode and, in change or delete mode, the relation. The
// list keeps what it asked last and opens the card on it; from then on the card owns its
// mode.
struct KaartVraag {
    lijsten::Bewerking modus = lijsten::Bewerking::Geen;
    int64_t nummer = 0;
    // How the card shows the list again when it closes, the list's grid taking the focus
    // when `focusOpGrid`; empty for a card opened without its list.
    std::function<void(bool focusOpGrid)> terugNaarLijst {};
};
// The door of the card of the kind, through which its list hands what it asks.
schermnaam::Deur<KaartVraag> KaartDeur(RelatieSoort soort);

// What the list needs of the program around it.
class LijstOmgeving {
public:
    virtual ~LijstOmgeving() = default;
    virtual void Mededeling(const std::string& tekst, bool rood = false) = 0;
    virtual void VerwijderMededeling() = 0;
    // Shows the card of the kind afresh, on what kaartVraag() holds.
    virtual void ToonKaart(RelatieSoort soort) = 0;
    // Shows another screen by its form name (ledger card, items, mutation overview,
    // side menu, ledger list); unloads it first when asked.
    virtual void ToonScherm(const std::string& naam, bool eerstOntladen = false) = 0;
    // Shows a screen that opens on the relation chosen in the list (ledger card, items)
    // through its door, handing it the kind's letter and the number.
    virtual void ToonVoorRelatie(
        schermnaam::Deur<schermnaam::RelatieKeuze> scherm, const schermnaam::RelatieKeuze& /*relatie*/)
    {
        ToonScherm(scherm.naam);
    }
    // The mutation overview made anew on account `reken` and the relation chosen.
    virtual void ToonOverzicht(int64_t reken, const std::string& letter, int64_t nummer) = 0;
    virtual void VerbergScherm(const std::string& naam) = 0;
    // The list itself: hidden (kept loaded) or closed; false when it stays (a refused close,
    // the list then in front as it was), and what asked goes no further.
    virtual void Verberg() = 0;
    [[nodiscard]] bool Sluit() { return sluit(); }
    // The name-and-address print into "Afdruk.txt" and "Afdruk.rtf" of the program folder;
    // false, with the banner that says why, when they could not be made.
    virtual bool SchrijfAfdruk(const std::string& tekst) = 0;
    // Opens "Afdruk.rtf" in the word processor.
    virtual void OpenAfdruk() = 0;
    virtual void Help(const std::string& onderwerp) = 0;
    // The editing state of the list's grid; a test without a screen keeps its own.
    virtual RasterStaat& Bewerkstaat() { return eigen_; }

protected:
    // The close behind Sluit(), which holds its answer.
    virtual bool sluit() = 0;

private:
    RasterStaat eigen_;
};

class RelatieLijst {
public:
    RelatieLijst(RelatieSoort soort, LijstOmgeving& omgeving);

    enum class Rol {
        VasteGegevens,
        Grootboekkaart,
        Posten,
        BoekingKiezer,
        FactuurKiezer,
        MutatieKiezer,
        Anders
    };
    // `dagboekSoort`: the kind of the journal the picker's caller books in.
    static Rol RolVan(RelatieSoort soort, const std::string& code, const std::string& dagboekSoort);

    // The screen the list answers as a picker, handed over by its opener before the load,
    // with the invoice choice's debtor field that opened it: 1 the invoice's debtor, 2 the
    // delivery debtor, 0 none.
    void AntwoordAan(std::weak_ptr<RelatieKeuzeDoel> doel, int debiteurVeld = 0)
    {
        doel_ = std::move(doel);
        debiteurVeld_ = debiteurVeld;
    }
    std::shared_ptr<RelatieKeuzeDoel> keuzeDoel() const { return doel_.lock(); }

    // The load under the command code the list is opened with: caption, control-account
    // check, rows, start row.
    void Laad(const std::string& code);
    // The picker's activation with the key typed in the booking grid (0 or Enter: none).
    void Activeer(int toets);

    // Keys of the grid (vk:: codes). Enter acts by role, Esc ends a search or closes.
    void Toets(int toets);
    // The buttons: 0 Afsluiten, 1 Invoeren, 2 Verwijderen, 3 Wijzigen / Afdrukken.
    void Knop(int index);
    // The grid received the focus (the picker roles reset the edit mode).
    void GridKrijgtFocus();
    // Opens an empty card for a new relation (the button Invoeren, or a card that has
    // just stored a new relation and is asked for the next).
    void NieuweKaart();
    // The card the list asked for last.
    const KaartVraag& kaartVraag() const { return kaartVraag_; }

    // The search box: its text searched (F3 shows it; Esc in the box hides it).
    void Zoek(const std::string& tekst);
    void ZoekVakEsc();
    bool zoekVakZichtbaar() const { return zoekVak_; }
    void ToonZoekVak() { zoekVak_ = true; }
    const std::string& zoekTekst() const { return zoekTekst_; }

    // The name-and-address print of the rows shown; false when it was broken off.
    bool DrukNAWGegevensAf();
    // The text of that print (lines ended by CR LF; no line end after the last row).
    std::string NAWTekst(const std::string& tijdstip);

    // A relation of the list's kind stored elsewhere (its card): a new one comes at the
    // end of the rows, a changed one is the current row.
    void NeemRelatieOver(int64_t nummer, bool nieuw);

    RelatieSoort soort() const { return soort_; }
    Rol rol() const { return rol_; }
    const SoortGegevens& gegevens() const { return Gegevens(soort_); }
    RelatieRijen& rijen() { return rijen_; }
    // The current row as an index into rijen() (0 when the list is empty).
    size_t huidigeRij() const { return rij_; }
    void kiesRij(size_t rij);
    const std::string& titel() const { return titel_; }
    const std::string& uitleg() const { return uitleg_; }
    bool afdrukKnop() const { return afdrukken_; }
    void zetAfdrukKnop(bool aan) { afdrukken_ = aan; }
    // The relation of the current row; 0 for none.
    int64_t huidigNummer() const;
    // The last relation used that the list reopened on, kept whole; 0 when it did not.
    int64_t onthoudenNummer() const { return onthoudenNummer_; }

    // The list closes (its unload).
    void Ontlaad();

    // The account the mutation overview opened from the list shows: the control account
    // the ledger list opened the list on.
    void ZetOverzichtRekening(int64_t reken) { overzichtRekening_ = reken; }
    int64_t overzichtRekening() const { return overzichtRekening_; }

private:
    void controleerRekening();
    void zoekNummer(int64_t nummer);
    void drillDown();
    void kiesAntwoord();
    void laatDoelCelBewerken();
    void escape();
    void schrijfLaatste(int64_t nummer);
    bool isKiezer() const;
    void toonKaart(lijsten::Bewerking modus, int64_t nummer);

    RelatieSoort soort_;
    LijstOmgeving& omgeving_;
    std::weak_ptr<RelatieKeuzeDoel> doel_;
    int debiteurVeld_ = 0;
    Rol rol_ = Rol::Anders;
    std::string code_;
    RelatieRijen rijen_;
    size_t rij_ = 0;
    int64_t onthoudenNummer_ = 0;
    int64_t overzichtRekening_ = 0;
    std::string titel_;
    std::string uitleg_;
    std::string zoekTekst_;
    bool zoekVak_ = false;
    bool afdrukken_ = false;
    bool gesloten_ = false;
    KaartVraag kaartVraag_;
};

} // namespace tkr::relaties
