#pragma once
// The booking file (TABELB): booking lines of all journals in one line numbering,
// the invoices posted as groups of lines of the invoice journal, and the
// selections of lines the screens read.
//
// A writer takes the line and its journal (or invoice) as values and returns the line as
// stored; a number typed as text that is no number is refused (DbError) before anything
// is written. Every change of more than one statement runs in one transaction: it stands
// as a whole or leaves the file as it was.
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tkr {

// The journal a line is stored in, as the journal list gives it.
struct Boekingsdagboek {
    std::string code; // S
    std::string soort; // DB_SOORT: "N", "V", "I", "B" or "F"
    std::string rekening; // the journal's own account; "0" or empty for none
    // The setting StandaardRekening ("J"): a relation's line of a purchase or sales journal
    // takes the journal's account as counter-account.
    bool standaardRekening = true;
};

// A line as it was stored: its columns as written (an empty document number is "0", a
// financial line without relation is net of VAT, a relation's line on another account
// than the journal's has lost its relation kind where the journal's account is the
// default) and the counter-account the booking screen's field order reads.
struct OpgeslagenRegel {
    BoekingsregelRecord regel;
    int64_t tegenRekening = 0;
};

// The invoice a line belongs to, as the invoice screens hold it.
struct Factuurkop {
    std::string dagboek; // the invoice journal's code
    std::string nummer; // the invoice number
    int64_t relatie = 0; // the debtor
    int64_t afleveradres = 0; // the delivery address, kept in the debtor line's ART_NUMMER
    std::string datum; // "dd-mm-yyyy"
    std::string omschrijving; // the description of the invoice's VAT lines
};

class mutatieboeken {
public:
    RecordRef CurrentRecord;

    // ---- Storing lines ----

    // Moves every line from N (`regel.REGEL`) one up and stores `regel` as line N.
    OpgeslagenRegel InSertMutatieBoeken(const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek);
    // The same for a line between two lines: journal, kind and article come from line N - 1;
    // the returned line's REGEL is N + 1.
    OpgeslagenRegel InsertExtraBoekingsRegel(
        const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek);
    // Rewrites line N from `regel`.
    OpgeslagenRegel ReplaceMutatieBoekenVanuitBoekingengeenFactuur(
        const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek);
    // Deletes line N and closes the gap: every later line of every journal one down.
    void VerwijderBoekingsRegel(int64_t regel);
    // The highest line number + 1 (1 on an empty file).
    int64_t BepaalHoogsteRegelNr();

    // ---- Invoices ----

    // The next invoice number. Nothing, with a red banner, when the highest possible number
    // is used already.
    std::optional<std::string> BepaalHoogsteFactuurNr();
    // Whether a debtor invoice with this number stands in the file.
    bool KijkOfDeFactuurAlBestaat(const std::string& lclfactuurnr);
    // The debtor line at N (`regel.REGEL`) on `regel.REKEN` with `regel.BEDRAG`.
    void InsertFactuurinMutatieBoeken1(const BoekingsregelRecord& regel, const Factuurkop& kop);
    // The VAT-high line at N + 1; returns it, so that the next head line follows it.
    BoekingsregelRecord InsertFactuurinMutatieBoeken2(
        const BoekingsregelRecord& regel, const Factuurkop& kop);
    // The VAT-low line at N + 1.
    BoekingsregelRecord InsertFactuurinMutatieBoeken3(
        const BoekingsregelRecord& regel, const Factuurkop& kop);
    // The article line at N on `regel.REKEN`, its amount `regel.BEDRAG` as a credit.
    void InsertFactuurinMutatieBoeken4(const BoekingsregelRecord& regel, const Factuurkop& kop);
    // The VAT line of the article line's code (`basisPunten` of its amount), after the article
    // line N, when the invoice has none.
    void InsertFactuurBTWinMutatieBoeken(
        const BoekingsregelRecord& regel, const Factuurkop& kop, int64_t basisPunten);
    // Line N of an invoice on `regel.REKEN`; the debtor of the head goes to all its lines.
    void ReplaceMutatieBoekenVanuitBoekingenFactuur(const BoekingsregelRecord& regel, const Factuurkop& kop);
    // Rewrites article line N of the invoice from `regel`.
    void ReplaceFacturenVanuitBoeken(const BoekingsregelRecord& regel, const Factuurkop& kop);
    // Rewrites the invoice's VAT line on `regel.BTW_REK`.
    void ReplaceBTWFacturenVanuitBoeken(const BoekingsregelRecord& regel, const Factuurkop& kop);
    void DeleteMutatieBoekenobvFactuurNr(const std::string& strMutatieBoekenId);

    // ---- Selections ----

    // How a selection reads its rows: all rows with every column (the default; a selection
    // in order keeps the keys of its rows and reads their values a block at a time as the
    // reader reaches them, going through them in order from the selection run once more);
    // only the columns named in `Kolommen`, for a screen that shows a few of them; or,
    // with `Vooruit`, read from the file as the reader moves forward and never kept,
    // for a report, print or export that walks them once (it has no count; where its
    // statement allows, it too reads only the columns named in `Kolommen`).
    std::vector<std::string> Kolommen;
    bool Vooruit = false;
    // The invoice number the invoice selections look for, and the ledger account of the
    // account selection ("menuknop71"), as the caller holds them; a text that is no
    // number is refused when a selection needs it.
    std::string Factuur;
    std::string Rekening;

    // The search terms of the last selection: journal code, kind, own account ("0" for
    // none), relation-kind filter or bank account, invoice search. The search in the
    // open journal looks in the journal of place 0.
    std::array<std::string, 5> Zoekterm;

    // The lines a screen shows, chosen by `HuidigeMenuknop` and the five search terms,
    // which become `Zoekterm`.
    RecordRef GetMutatieBoeken(const std::string& strzoekterm0, const std::string& strzoekterm1,
        const std::string& strZoekterm2, const std::string& strzoekterm3, const std::string& strzoekterm4);
    RecordRef ZoekMutatieRegels(const std::string& zoekwoord);
    // The columns of the lines found, as the booking screen's search shows them: set as
    // `Kolommen`, the search reads only these.
    static std::vector<std::string> ZoekKolommen()
    {
        return { "REGEL", "S", "REKEN", "NAAMREKENI", "FAKTUUR", "KOSTPLAATS", "DATUM", "BEDRAG", "BTW_REK",
            "BTW_BEDRAG", "OMSCHRIJV" };
    }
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
    // Kept rows of a selection in order are held as their keys and read a block at a
    // time, unless `heel` (a few rows asked by number).
    RecordRef lees(const std::string& sql, const db::Params& waarden, bool heel = false);
    // The statement and values of the selection GetMutatieBoeken chose last.
    std::string selectie_;
    db::Params selectieWaarden_;
};

} // namespace tkr
