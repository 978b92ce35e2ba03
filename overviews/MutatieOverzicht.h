#pragma once
// What the mutation overview does, without widgets: its mode from the command code,
// its caption, the loading of its rows and totals, the search, and the hand-over of a
// line to the booking screen or of an invoice to the invoice-lines screen, which show
// the overview again when they close. The screen (frmMutatieOverZichtNew) shows the rows
// the logic holds and hands the keys over; the logic reaches the banner and the other
// screens through OverzichtOmgeving.
#include "overviews/LijnPaginas.h"
#include "overviews/Mutatielijst.h"
#include "records/MutatieBoeken.h"
#include "schermnamen/Deur.h"
#include "schermnamen/Keuzes.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr::facturen {
struct FactuurContext;
}

namespace tkr::overzichten {

// The lines of an account by line number (menuknop::MutatiesOpRegel) or by date
// (menuknop::MutatiesOpDatum), the search (menuknop::MutatiesZoeken), the lines of a cost
// centre (menuknop::KostenPlaatsen).
enum class Modus { RegelNummer, Datum, Zoeken, Kostenplaats };
Modus ModusVan(const std::string& menuknop);

class OverzichtOmgeving {
public:
    virtual ~OverzichtOmgeving() = default;
    virtual void Groen(const std::string& tekst) = 0;
    virtual void WisBanner() = 0;
    // Whether the screen of that name is in the program.
    virtual bool SchermBestaat(const std::string& naam) = 0;
    // Shows the screen of that name; one that is loaded is first unloaded when `fris`.
    virtual void ToonScherm(const std::string& naam, bool fris) = 0;
    // Shows the relation list behind `lijst` made anew, on the account whose overview it
    // opens again.
    virtual void ToonRelatieLijst(schermnaam::Deur<schermnaam::RekeningKeuze> lijst, int64_t reken) = 0;
    // Shows the screen of that name for `opdracht`, to return to `terug` when it closes.
    virtual void ToonSchermMetTerug(
        const std::string& naam, const std::string& opdracht, const std::string& terug)
        = 0;
    // Shows the booking screen on `dagboek`, which it takes as its own, and on line `regel`
    // (none: its first line), for the booking command, to return to `terug` when it closes.
    virtual void ToonBoekingen(
        const Boekingsdagboek& dagboek, const std::string& terug, std::optional<int64_t> regel)
        = 0;
    // Shows the invoice lines screen on `factuur`; for `opdracht`, to return to `terug`
    // when it closes, unless `opdracht` is empty.
    virtual void ToonFactuurRegels(
        const facturen::FactuurContext& factuur, const std::string& opdracht, const std::string& terug)
        = 0;
    // The overview out of sight (it stays loaded), and closed.
    virtual void Verberg() = 0;
    virtual void Sluit() = 0;
};

class MutatieOverzicht {
public:
    static constexpr int kKolommen = 9;
    static constexpr int kBedragKolom = 5;

    // `opdracht`: the command the screen was opened with, which sets the mode.
    explicit MutatieOverzicht(OverzichtOmgeving& omgeving, std::string opdracht = {});
    void ZetOpdracht(std::string opdracht) { opdracht_ = std::move(opdracht); }

    Modus modus() const;
    // The account the overview shows the lines of, and its name as the ledger list showed
    // it, handed over by its opener; the overview keeps them until it closes, whatever
    // account another screen chooses meanwhile. The search has none.
    void ZetRekening(int64_t reken, std::string naam)
    {
        rekening_ = reken;
        rekeningNaam_ = std::move(naam);
    }
    int64_t rekening() const { return rekening_; }
    // The relation the overview shows the lines of: the kind's letter ("D", "C", "S";
    // empty for a plain account) and the relation (0: none), as its opener handed them.
    void ZetRelatie(const std::string& soort, int64_t nummer)
    {
        relatieSoort_ = soort;
        relatieNummer_ = nummer;
    }
    // The caption; empty for a relation kind that has none (the caption stays).
    std::optional<std::string> Titel();

    // Reads the lines of the mode again, of a relation's account only its open items when
    // `alleenOpenPosten`. False when the grid keeps what it shows: no lines in the period
    // (the banner says so). In the search mode nothing is read: one empty row.
    bool Laad(bool alleenOpenPosten = true);
    // The search for the typed text; false when the grid keeps what it shows (empty text).
    bool Zoek(const std::string& tekst);

    size_t aantal() const { return rijen_.size(); }
    const Totalen& totalen() const { return totalen_; }
    // The text of a cell of row `rij` (from 0).
    std::string Cel(size_t rij, int kolom);

    // Enter on grid row `rij` (1 the first line): the line opens for change.
    void Enter(int rij);
    // Esc or the close button: the screen closes and, by line number or date, the list
    // that opened it shows again.
    void Esc();
    // The row to select when the screen shows again after the booking screen (0 none).
    int TerugRij() const { return terugRij_; }
    // Whether the screen shows again after the invoice screen it opened (whose grid then
    // takes the focus, not the search box).
    bool TerugUitFactuur() const { return terugUitFactuur_; }
    void TerugRijGebruikt()
    {
        terugRij_ = 0;
        terugUitFactuur_ = false;
    }

private:
    void zetRijen(std::vector<Rij> rijen, const Totalen& t);
    void naarBoeking(const Lijn& l, int rij);
    void naarFactuur(const Lijn& l, int rij);

    OverzichtOmgeving& o_;
    std::string opdracht_;
    std::vector<Rij> rijen_;
    Totalen totalen_;
    LijnPaginas paginas_;
    int64_t rekening_ = 0;
    std::string rekeningNaam_;
    std::string vorigeRekening_; // the account text of the caption
    std::string relatieSoort_;
    int64_t relatieNummer_ = 0;
    int terugRij_ = 0;
    bool terugUitFactuur_ = false;
};

} // namespace tkr::overzichten
