#pragma once
// The invoice lines screen without its window: the article and free-text lines of the
// invoice in hand in a grid the grid editor owns, what the cursor entering a cell sets
// for the grid editor, what a key does in each column (the line editor), the booking of
// a finished line, the two-press delete, the free-text line and its revenue account,
// and the totals under the grid.
//
// The grid is reached through `RasterPoort`, the program through `RegelOmgeving`; a test
// gives both. After Enter the grid editor moves `cpZijSprong` columns to the right when
// the cursor may move (KolomWisselen).
#include "bookkeeping/invoicing/FactuurOpslag.h"
#include "grid/RasterPoort.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tkr::facturen {

// Columns of the lines grid.
enum RegelKolom : int {
    rRegel = 0,
    rArtikelen = 1,
    rArtNr = 2,
    rAantal = 3,
    rPrijs = 4,
    rKorting = 5,
    rBedrag = 6,
    rBtw = 7,
    rId = 8,
    rAantalKolommen = 9,
};

// How the screen was opened: from the invoice header, the mutation overview, the
// invoice browser, the invoice check.
enum class RegelRol { Invoer, Overzicht, Bekijken, Controle };
RegelRol RegelRolVan(const std::string& menuknop);

// The row (from 1) of the revenue-account grid that a free-text line's account list opens
// on: the row of account `reken`, or the last row when no row holds it.
int RekeningRij(const std::vector<opslag::Rekening>& rekeningen, int64_t reken);

// An article from the article picker as the line takes it: the price as the picker's
// cell shows it.
struct GekozenRegelArtikel {
    int64_t nummer = 0;
    std::string omschrijving;
    std::string prijs;
    int btwCode = 0;
};

class RegelOmgeving {
public:
    virtual ~RegelOmgeving() = default;
    virtual void Mededeling(const std::string& tekst, bool rood = false) = 0;
    virtual void VerwijderMededeling() = 0;
    // The five cells under the grid.
    virtual void ZetTotalen(const std::array<std::string, 5>& cellen) = 0;
    // The revenue accounts over the grid for a free-text line, the cursor on `reken`.
    virtual void ToonRekeningen(const std::vector<opslag::Rekening>& rekeningen, int64_t reken) = 0;
    virtual void VerbergRekeningen() = 0;
    // The article picker over the screen; it answers with ArtikelGekozen.
    virtual void ToonArtikelKiezer() = 0;
    virtual void ZetRegelTelling(int64_t /*aantal*/) { }
    virtual void GeefRasterFocus() = 0;
};

class FactuurRegelEditor {
public:
    FactuurRegelEditor(RasterPoort& raster, RegelOmgeving& omgeving);

    // The screen loads on `factuur` under its command, and keeps the invoice as its own:
    // the invoice's lines, the empty row for a new line, the totals.
    void Laad(FactuurContext factuur, const std::string& opdracht);
    RegelRol Rol() const { return rol_; }
    // The invoice the lines belong to, with the totals of the last step.
    const FactuurContext& Factuur() const { return f_; }
    int cpZijSprong() const { return zijSprong_; }
    // The lines grid got the focus (also from the grid editor).
    void GridKrijgtFocus();
    // A key of the lines grid or of the grid editor's edit box.
    void Toets(int toets);
    // The VAT codes the drop-down offers for the current line.
    std::vector<std::string> BtwKeuzes();
    // A key in the VAT drop-down; true when it was refused.
    bool Combo1Toets(int toets);
    // Enter in the account grid on a revenue account.
    void RekeningGekozen(int64_t reken);
    // The article picker chose an article for the current row: its cells, the cursor on
    // the quantity. The screen gives the lines the focus.
    void ArtikelGekozen(const GekozenRegelArtikel& artikel);
    // "&Afsluiten": writes the totals back in entry and check mode.
    void Afsluiten();
    // The totals cells as they stand.
    const std::array<std::string, 5>& Totalen() const { return totalen_; }

private:
    std::string cel(int kolom) const;
    void zetCel(int kolom, const std::string& tekst);
    bool isInvoer() const;
    void vulRijen();
    void toonTotalen();
    void bedragBerekenen();
    void boekRegel();
    void verwijderToets();
    void f5();
    void esc();
    void navigatie();
    void verschuifRijen(int vanafRij, const std::vector<std::pair<int64_t, int64_t>>& verschoven);
    void voegLegeRijToe();
    void toonKiezer();
    std::optional<opslag::RegelInvoer> regelUitRij(std::string& fout);
    void weigerBtw(const std::string& melding, bool nieuw);
    // The typed text stays in its cell and the cursor goes to column `kolom`.
    void naarKolom(int kolom);

    RasterPoort& raster_;
    RegelOmgeving& o_;
    FactuurContext f_;
    RegelRol rol_ = RegelRol::Invoer;
    int zijSprong_ = 1;
    bool vrijeTekst_ = false; // VrijeTekstRegel
    bool bestaandeRegel_ = false; // BestaandeRegel
    bool rekeningGevraagd_ = false; // RekeningRasterGevraagd
    int gekozenBtwCode_ = -1; // GekozenArtikelBTWCode
    int64_t gekozenRekening_ = 0; // GekozenRekening
    Money huidigBedrag_;
    // The delete asked for on the first press: the line it named.
    std::optional<int64_t> verwijderVerzocht_;
    std::array<std::string, 13> oudeRegelWaarden_ {};
    std::array<std::string, 5> totalen_ {};
};

} // namespace tkr::facturen
