#pragma once
// The booking line editor of the booking screen, without widgets: the journal's lines
// in a grid, one field after the other with Enter, the checks and proposals of each
// field, the VAT split, the store of a finished line and the delete of a line, both
// through the booking file's store in one transaction each, and the journal-balance
// rule that decides when the screen may close.
//
// The grid is reached through `BoekRaster` and the program through `BoekOmgeving`;
// a test gives both. After a key the grid editor moves `cpZijSprong` columns to the
// right when the cursor may move (KolomWisselen).
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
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

// The grid as the editor sees it; row 0 holds the headers.
class BoekRaster {
public:
    static int64_t KolomIndexWaarde();
    virtual ~BoekRaster() = default;
    virtual int Rijen() const = 0;
    virtual void ZetRijen(int aantal) = 0;
    virtual int Rij() const = 0;
    virtual void ZetRij(int rij) = 0;
    virtual int Kolom() const = 0;
    virtual void ZetKolom(int kolom) = 0;
    virtual std::string Cel(int rij, int kolom) const = 0;
    virtual void ZetCel(int rij, int kolom, const std::string& tekst) = 0;
    virtual void VerwijderRij(int rij) = 0;
    // The grid editor places its edit box on column KolomIndex of the current row.
    virtual void BetreedCel() { ZetKolom(static_cast<int>(KolomIndexWaarde())); }
    // A zero amount or VAT code painted in the background colour (true) or black.
    virtual void VerbergCel(int /*rij*/, int /*kolom*/, bool /*verbergen*/) { }
};

// What the editor needs of the program around it.
class BoekOmgeving {
public:
    virtual ~BoekOmgeving() = default;
    virtual void Mededeling(const std::string& tekst, long achtergrond, long voorgrond, bool beep) = 0;
    virtual void VerwijderMededeling() = 0;
    virtual std::string Banner() const = 0;
    // A picker list ("frmGrootboekenNew", "frmDebiteurenNew", "frmCrediteurenNew",
    // "frmSubAdministratiesNew", "frmKostenPlaatsNew").
    virtual void ToonKeuzeLijst(const std::string& /*scherm*/) { }
    // The labels under the grid: 1 line number, 2 correction, 3 journal balance.
    virtual void ZetLabel(int /*index*/, const std::string& /*tekst*/) { }
    // The home screen's count of booking lines.
    virtual void ZetRegelTelling(int64_t /*aantal*/) { }
    // The go-to-line and search box under the grid ("Naar regel: ", "Zoek naar: ").
    virtual void OpenZoekvak(const std::string& /*opschrift*/, const std::string& /*tekst*/) { }
    virtual bool ZoekvakOpen() const { return false; }
    virtual void SluitZoekvak() { }
    // The grid's search layout (true) or its booking layout.
    virtual void ZoekLayout(bool /*aan*/) { }
    // A list view under the grid (2 open items, 3 account bookings), one text per column;
    // no rows hides it.
    virtual void ToonLijst(int /*lijst*/, const std::vector<std::vector<std::string>>& /*rijen*/) { }
};

// One open item of a relation: an invoice with what was booked and paid on it.
struct OpenPost {
    int64_t factuur = 0;
    int64_t relatie = 0;
    Money bedrag, betaald, saldo;
};
// The items of a relation kind ("D" or "C") for one relation (0: all), open ones only
// unless `alle`; ordered by invoice and relation.
std::vector<OpenPost> OpenPosten(const std::string& soort, int64_t relatie, bool alle);

// The leave rule: the difference formatted "#0.00" must read 0.00.
bool IsNulInCenten(double verschil);

class BoekingsEditor {
public:
    BoekingsEditor(BoekRaster& raster, BoekOmgeving& omgeving);

    // The journal's lines into the grid with one empty row at the end; the balance.
    void VulRaster();
    // A key the grid editor hands on (Windows key code, may be changed).
    void Toets(int& toets);
    // Deletes the line of the current row at once: its line number closes over all
    // journals, the totals follow. (The Delete key asks twice, for a line of amount 0.)
    bool VerwijderRegel();
    // The go-to-line box: the first row whose line number is not below `regel` (the last
    // line when there is none).
    void GaNaarRegel(int64_t regel);
    // The search box: the journal's lines that hold the text, in the search layout.
    void Zoek(const std::string& tekst);
    // F5: every invoice of the purchase or sales journals sums to 0; the first one that
    // does not is named in a red banner.
    void ControleerFacturenEvenwicht();
    // The close buttons: true when the screen may close; else the red banner.
    bool ProbeerAfsluiten();
    // The unload rule: true when the screen may unload.
    bool MagOntladen();

    int cpZijSprong() const { return zijSprong_; }
    Money DagboekSaldo() const { return saldo_; }
    const std::array<std::string, 13>& BewaardeCellen() const { return bewaard_; }

private:
    bool enter();
    void verwijderToets();
    void navigatie(int toets);
    void neerToets(int veld);
    void toonPosten(int64_t relatie);
    void toonRekeningBoekingen(int toets);
    void terug(int toets);
    void bepaalVolgendVeld(int toets);
    void vulNieuweRegelIn();
    bool slaRegelOp();
    void lees(int rij);

    bool veldRekening();
    bool veldRelatie();
    void veldDocument();
    bool veldKostplaats();
    bool veldDatum();
    bool veldBedrag();
    bool veldBtwCode();
    void veldBtwBedrag();

    std::string cel(int kolom) const;
    void zetCel(int kolom, const std::string& tekst);
    bool isBtwRekening(const std::string& reken) const;
    bool isInkoopOfVerkoop() const;
    std::string relatieNaam(int64_t relatie) const;
    std::string bedragTekst(Money m) const;
    void toonSaldo();
    void berekenSaldo();
    void verbergNullen(int rij);

    BoekRaster& raster_;
    BoekOmgeving& omgeving_;
    std::array<std::string, 13> bewaard_ {};
    int zijSprong_ = 1;
    int tweedeEnter_ = 0;
    Money saldo_;
    bool btwRekening_ = false;
    std::optional<int64_t> tweedeVerwijder_; // the line the first Delete named
};

} // namespace tkr::boeking
