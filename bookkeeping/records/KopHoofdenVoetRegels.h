#pragma once
// The 75 header, body and footer lines of invoices and reminders (TABELH), and the
// text blocks built from them.
#include "data/RecordFrame.h"

namespace tkr {

class KopHoofdenVoetRegels {
public:
    RecordRef CurrentRecord;
    // Number of body lines the last build added.
    int cpHoofdRegelNr = 0;

    RecordRef GetKopHoofdenVoetRegels(int64_t intRegelNr);
    // Writes entry `intRegelNr` of `TekstRegels` into that line.
    void ReplaceKopHoofdenVoetRegels(int64_t intRegelNr);
    // Which document the blocks are built for: an invoice (header lines 1-15, footer
    // lines 16-30 when the document is an invoice) or a reminder letter (31-75).
    enum class Document { Factuur, Aanmaning };
    // Rebuilds `KopTekst`, `HoofdTekst` and `VoetTekst` for `document`. The footer lines
    // of an invoice go only under a document whose kind (`afdrukSoort`: "Factuur",
    // "Pakbon", ...) names an invoice.
    void BepaalKopHoofdenVoetTekst(Document document, const std::string& afdrukSoort = {});
};

} // namespace tkr
