#pragma once
// The 75 header, body and footer lines of invoices and reminders (TABELH), and the
// text blocks built from them.
#include "data/RecordFrame.h"

#include <string>

namespace tkr {

// One stored line: its text and its alignment ("L" left, "R" or empty right).
struct TekstRegel {
    std::string RegelTekst;
    std::string LinksofRechts;
};

// The blocks of one document, ready for the print: header, body (reminder letters
// only) and footer, each line ending in CR LF.
struct KopHoofdenVoetTekst {
    std::string kop;
    std::string hoofd;
    std::string voet;
};

class KopHoofdenVoetRegels {
public:
    // The stored lines are numbered 1 to 75.
    static constexpr size_t kLaatsteRegel = 75;
    RecordRef CurrentRecord;
    // Number of body lines the last build added.
    int cpHoofdRegelNr = 0;
    // The line written last.
    int64_t GeschrevenRegel = 0;

    RecordRef GetKopHoofdenVoetRegels(int64_t intRegelNr);
    // Writes `regel` into line `intRegelNr`.
    void ReplaceKopHoofdenVoetRegels(int64_t intRegelNr, const TekstRegel& regel);
    // Which document the blocks are built for: an invoice (header lines 1-15, footer
    // lines 16-30 when the document is an invoice) or a reminder letter (31-75).
    enum class Document { Factuur, Aanmaning };
    // The blocks of `document` from the stored lines. The footer lines of an invoice go
    // only under a document whose kind (`afdrukSoort`: "Factuur", "Pakbon", ...) names
    // an invoice.
    KopHoofdenVoetTekst BepaalKopHoofdenVoetTekst(Document document, const std::string& afdrukSoort = {});
};

} // namespace tkr
