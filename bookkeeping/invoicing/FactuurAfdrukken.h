#pragma once
// The print dialog of the invoice just entered, without its window: the figures it
// shows, the packing slip or invoice it hands to the print preview, and the close,
// which offers to delete an invoice of amount 0.
#include "bookkeeping/invoicing/FactuurContext.h"
#include "bookkeeping/invoicing/FactuurTekst.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace tkr::facturen {

class AfdrukDialoogOmgeving {
public:
    virtual ~AfdrukDialoogOmgeving() = default;
    virtual void ToonInPreview(const TekstInvoer& t) = 0;
    // "Het factuurbedrag is 0. Wilt u de factuur verwijderen?": true for yes.
    virtual bool VraagVerwijderen() = 0;
    // The invoice lines and the article picker close with the dialog after Esc; false when
    // one stays (a refused close), and the dialog then stays too.
    [[nodiscard]] bool SluitInvoerSchermen() { return sluitInvoerSchermen(); }
    virtual void Sluit() = 0;

protected:
    // The close behind SluitInvoerSchermen(), which holds its answer.
    virtual bool sluitInvoerSchermen() = 0;
};

// The dialog's figures: per row a caption and value of the addressee, and a caption and
// amount of the totals.
using AfdrukRijen = std::array<std::array<std::string, 4>, 14>;
AfdrukRijen FactuurGegevens(const FactuurContext& f, char decimaal);

// The invoice's text input for the print, with its lines read from the administration;
// nothing for an invoice without a number.
std::optional<TekstInvoer> AfdrukInvoer(FactuurContext& f, bool pakbon);

class FactuurAfdrukDialoog {
public:
    explicit FactuurAfdrukDialoog(AfdrukDialoogOmgeving& omgeving)
        : o_(omgeving)
    {
    }
    // The buttons: "&Pakbon Afdrukken", "&Factuur Afdrukken ", "&Afsluiten".
    enum Knop { Pakbon, Factuur, Afsluiten };
    // The invoice the dialog prints, handed by the lines screen that closed.
    void Neem(FactuurContext factuur) { f_ = std::move(factuur); }
    const FactuurContext& Invoer() const { return f_; }
    void Druk(bool pakbon);
    // Afsluiten closes; Esc (`vraagVerwijderen`) first offers to delete an invoice of
    // amount 0 and closes the entry screens as well.
    void Sluit(bool vraagVerwijderen);

private:
    AfdrukDialoogOmgeving& o_;
    FactuurContext f_;
};

} // namespace tkr::facturen
