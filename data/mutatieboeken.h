#pragma once
// The booking file (TABELB): booking lines of all journals in one line numbering,
// the invoices posted as groups of lines of the invoice journal, and the
// selections of lines the screens read.
//
// Values come from the shared records (`Boekingsregel`, `Zoekterm`, the invoice
// values in hand); a number typed as text that is no number is refused (DbError)
// before anything is written. Every change of more than one statement runs in one
// transaction: it stands as a whole or leaves the file as it was.
#include "data/RecordFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tkr {

class mutatieboeken {
public:
    RecordRef CurrentRecord;

    // ---- Storing lines ----

    // Moves every line from N (`Boekingsregel.REGEL`) one up and stores the buffer as line N.
    RecordRef InSertMutatieBoeken();
    // The same for a line between two lines: journal, kind and article come from line N - 1;
    // afterwards `Boekingsregel.REGEL` is N + 1.
    void InsertExtraBoekingsRegel();
    // Rewrites line N from the buffer.
    void ReplaceMutatieBoekenVanuitBoekingengeenFactuur();
    // Deletes line N and closes the gap: every later line of every journal one down.
    void VerwijderBoekingsRegel(int64_t regel);
    // `Boekingsregel.REGEL` := the highest line number + 1 ("1" on an empty file).
    void BepaalHoogsteRegelNr();

    // ---- Invoices ----

    // The next invoice number into `FactuurNummer` and `Boekingsregel.FAKTUUR`. False, with a
    // red banner and `FactuurNummer` empty, when the highest possible number is used already.
    bool BepaalHoogsteFactuurNr();
    void KijkOfDeFactuurAlBestaat(const std::string& lclfactuurnr);
    RecordRef InsertFactuurinMutatieBoeken1(); // debtor line at N
    RecordRef InsertFactuurinMutatieBoeken2(); // VAT-high line at N + 1
    RecordRef InsertFactuurinMutatieBoeken3(); // VAT-low line at N + 1
    RecordRef InsertFactuurinMutatieBoeken4(); // article line at N
    // The VAT line of the article line's code, after the article line, when the invoice has none.
    void InsertFactuurBTWinMutatieBoeken();
    void ReplaceMutatieBoekenVanuitBoekingenFactuur();
    void ReplaceFacturenVanuitBoeken();
    void ReplaceBTWFacturenVanuitBoeken();
    void DeleteMutatieBoekenobvFactuurNr(const std::string& strMutatieBoekenId);

    // ---- Selections ----

    // How a selection reads its rows: all rows with every column kept (the default);
    // only the columns named in `Kolommen`, for a screen that shows a few of them; or,
    // with `Vooruit`, read from the file as the reader moves forward and never kept,
    // for a report, print or export that walks them once (it has no count; where its
    // statement allows, it too reads only the columns named in `Kolommen`).
    std::vector<std::string> Kolommen;
    bool Vooruit = false;

    // The lines a screen shows, chosen by `HuidigeMenuknop` and the five search terms.
    RecordRef GetMutatieBoeken(const std::string& strzoekterm0, const std::string& strzoekterm1,
        const std::string& strZoekterm2, const std::string& strzoekterm3, const std::string& strzoekterm4);
    RecordRef ZoekMutatieRegels(const std::string& zoekwoord);
    RecordRef GetAlleMutatieBoeken(const std::string& strRekenTerm0, const std::string& strRekenTerm1);
    RecordRef GetAlleMutatieBoekenSaldivdRekeningen(int XeKeer);
    RecordRef GetMutatieGegevensbijFactuurNr(const std::string& lclfactuurnr);
    RecordRef GetMutatiesbijFactuurNr(const std::string& lclfactuurnr);
    // Turnover rows of the overview `HuidigeMenuknop` ("menuknop80" to "menuknop88");
    // nothing at all when the administration has no invoice journal.
    RecordRef OmzetPerKlant();

    // The rows of the selection GetMutatieBoeken chose last whose line numbers are among
    // `regels`, read as `Kolommen` says, in the selection's order. A screen that keeps
    // only the line numbers of a long selection (`Kolommen` "REGEL") reads the rows it
    // shows this way. Nothing (not open) before a selection was chosen.
    RecordRef RegelsUitSelectie(const std::vector<int64_t>& regels);

private:
    RecordRef lees(const std::string& sql, const db::Params& waarden);
    // The statement and values of the selection GetMutatieBoeken chose last.
    std::string selectie_;
    db::Params selectieWaarden_;
};

} // namespace tkr
