#pragma once
// The invoice header without its window: the invoice number, the debtor, the delivery
// debtor, the invoice date and the subject, the panel beside them that shows the
// invoice and both relations, the pickers, and the confirmation of the subject that
// posts a new invoice's debtor and VAT lines (or rewrites an existing invoice's header)
// and hands the invoice to the lines screen.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "records/MutatieBoeken.h"
#include "grid/RasterStaat.h"

#include <array>
#include <string>

namespace tkr {
struct RelatieRecord;
}

namespace tkr::facturen {

// The fields of the header.
enum KopVeld : int { kNummer = 0, kRelatie = 1, kAflever = 2, kDatum = 3, kBetreft = 4 };

// What the header needs of its window and of the program.
class KopOmgeving {
public:
    virtual ~KopOmgeving() = default;
    virtual std::string Veld(int veld) const = 0;
    virtual void ZetVeld(int veld, const std::string& tekst) = 0;
    virtual void Focus(int veld) = 0;
    virtual void ZetVeldAan(int veld, bool aan) = 0;
    // A cell of the panel (15 rows, 4 columns).
    virtual void ZetCel(int rij, int kolom, const std::string& tekst) = 0;
    virtual void Mededeling(const std::string& tekst, bool rood = false) = 0;
    virtual void VerwijderMededeling() = 0;
    // The debtor list for field 1 or 2, starting on `debiteur` when the invoice is there
    // already (0: none); the invoice browser, the lines screen.
    virtual void ToonDebiteuren(int veld, int64_t debiteur) = 0;
    virtual void ToonFacturen() = 0;
    virtual void ToonRegels(const FactuurContext& factuur) = 0;
    virtual void Sluit() = 0;
    virtual void ZetRegelTelling(int64_t aantal) = 0;
    // The editing state of the screen's panel grid; a test without a screen keeps its own.
    virtual RasterStaat& Bewerkstaat() { return eigen_; }

private:
    RasterStaat eigen_;
};

class FactuurKop {
public:
    explicit FactuurKop(KopOmgeving& o);

    // The journal the screen's opener chose; the invoice is made in it when it is an
    // invoice journal, else in the first invoice journal.
    void ZetDagboek(const Boekingsdagboek& dagboek) { dagboek_ = dagboek; }
    const Boekingsdagboek& Dagboek() const { return dagboek_; }
    // The screen opens: the next free number, "Nieuwe Factuur".
    void Laad();
    // A key in a field (vk:: codes); true when it was handled.
    bool Toets(int veld, int toets);
    // A field got the focus.
    void KrijgtFocus(int veld);
    // The debtor list chose a debtor (read into the current debtor record) for field 1 or 2.
    void DebiteurGekozen(int veld, const RelatieRecord& debiteur, int64_t nummer);
    // The invoice browser chose an invoice.
    void FactuurGekozen(int64_t nummer);

    const FactuurContext& Context() const { return f_; }

private:
    void enterNummer();
    void enterRelatie(int veld);
    void enterDatum();
    void enterBetreft();
    void omlaag(int veld);
    void toonFactuur();
    void leegScherm(bool metNummer);
    void toonRelatie(int veld, const RelatieRecord& d, int64_t nummer);
    bool relatiesBestaan() const;
    std::string datumTekst() const;

    KopOmgeving& o_;
    // The invoice this header has in hand; no other screen changes it.
    Boekingsdagboek dagboek_;
    FactuurContext f_;
    int waarschuwingen_ = 0;
};

} // namespace tkr::facturen
