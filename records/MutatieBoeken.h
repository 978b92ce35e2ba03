#pragma once
// The booking file (TABELB): booking lines of all journals in one line numbering,
// the invoices posted as groups of lines of the invoice journal, and the
// selections of lines the screens read. Nothing else stores, changes or deletes a
// booking line (the layout upgrade aside): the bank import, the opening balance, the
// invoices and the other screens and runs call the operations here.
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

// The journal a line is stored in, as the journal list gives it: the screen the list
// opens books on it and hands it on.
struct Boekingsdagboek {
    std::string code; // S
    std::string soort; // DB_SOORT: "N", "V", "I", "B" or "F"
    std::string rekening; // the journal's own account; "0" or empty for none
    std::string bankRekening; // a bank journal's bank account number; "0" or empty for none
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

    // ---- Changes of other screens and runs ----
    // Each runs on the caller's connection `c`, inside the caller's transaction, so that a
    // run of several changes stands or falls as a whole as before.

    // Lines from `vanaf` on one line number up, to make room for a line at `vanaf`.
    static void SchuifOp(db::Connection& c, int64_t vanaf);
    // Lines after `regel` one line number down, to close the gap of a deleted line.
    static void SluitGat(db::Connection& c, int64_t regel);
    // Lines without amount (NULL) take 0.
    static void ZetLegeBedragenOpNul(db::Connection& c);

    // Invoices: the debtor line of invoice `faktuur` takes the total and the month; its
    // VAT line on `btwRekening` its amount; every line of it the month.
    static void ZetDebiteurregel(db::Connection& c, int64_t faktuur, Money totaal, int periode);
    static void ZetBtwregel(db::Connection& c, int64_t faktuur, int64_t btwRekening, Money bedrag);
    static void ZetFactuurPeriode(db::Connection& c, int64_t faktuur, int periode);
    // Line `regel` takes `bedrag`, and `periode` when given.
    static void ZetBedrag(db::Connection& c, int64_t regel, Money bedrag, std::optional<int> periode);
    // An invoice's article line `regel` takes the month and stays an invoice line.
    static void ZetFactuurregelPeriode(db::Connection& c, int64_t regel, int periode);
    // The head of invoice `faktuur` changed: the description (at most 30 characters) and the
    // date go to its debtor and VAT lines, the debtor to all its lines and the delivery
    // address to its debtor line.
    static void WijzigFactuurkop(db::Connection& c, int64_t faktuur, const std::string& omschrijving,
        const std::string& isoDatum, int64_t relatie, int64_t afleveradres);

    // Journals: the lines of journal `code` of kind `oudeSoort` take kind `soort` and
    // counter-account `tegen`; every line of the journal counter-account `tegen`.
    static void ZetDagboekSoort(db::Connection& c, const std::string& code, const std::string& oudeSoort,
        const std::string& soort, int64_t tegen);
    static void ZetDagboekTegenrekening(db::Connection& c, const std::string& code, int64_t tegen);
    // The lines of the bank journal `boek` (a journal with a bank account), as a bank import
    // wrote them; returns how many went.
    static int64_t VerwijderBankregels(db::Connection& c, const std::string& boek);
    // Relation kind NULL becomes '' on the lines of journal kind `dagboekSoort`.
    static void ZetLegeRelatiesoort(db::Connection& c, const std::string& dagboekSoort);

    // Articles: the invoice lines of VAT code `btwCode` (the 30th character of the
    // description) on account `van` of the articles of group `groep`. `FactuurregelsVanGroep`
    // is the FROM and WHERE of a statement on them (values: code, van, groep);
    // `VerplaatsFactuurregels` moves them to account `naar`.
    static const char* FactuurregelsVanGroep();
    static void VerplaatsFactuurregels(
        db::Connection& c, const std::string& btwCode, int64_t van, int64_t groep, int64_t naar);

    // Clearing the file: every line of a journal goes; the closed lines of the periods of
    // the booking year from `van` to `tot` ("yyyy-mm-dd") open again.
    static void VerwijderDagboekregels(db::Connection& c);
    static void OpenPeriodes(db::Connection& c, const std::string& van, const std::string& tot);

    // ---- The bank import ----
    // A line of bank journal `s` as the import writes it: kind N, no VAT, article -2 (the
    // mark of an imported line), the date as "yyyy-mm-dd" and the description cut to 30
    // characters by the caller.
    struct Bankregel {
        int64_t regel = 0;
        int64_t reken = 0;
        std::string subAdmin;
        int64_t relat = 0;
        int64_t faktuur = 0;
        std::string datum;
        Money bedrag;
        int64_t tegen = 0;
        std::string omschrijving;
    };
    // Stores the lines of one import one after another in the caller's transaction, through
    // one prepared statement. An MT940 statement's lines get cost centre 0, the others none.
    class Bankinvoer {
    public:
        Bankinvoer(db::Connection& c, std::string s, bool metKostenplaats);
        void VoegToe(const Bankregel& r);

    private:
        db::Connection& c_;
        std::string s_;
        const char* sql_;
    };

    // ---- The opening balance (kind B) ----
    // One opening line of journal `s`: no counter-account, no VAT, not closed. A NULL
    // relation kind stays NULL.
    struct Beginregel {
        db::Value periode = 0;
        db::Value s;
        db::Value regel = 0;
        db::Value reken;
        db::Value subAdmin;
        db::Value relat = 0;
        db::Value faktuur = 0;
        db::Value datum;
        db::Value bedrag;
        db::Value omschrijving;
        db::Value artNummer = 0;
        db::Value kostplaats = 0;
    };
    static void VoegBeginregelIn(db::Connection& c, const Beginregel& r);
    // The opening lines without relation kind go (`alleenZonderBedrag`: only those of 0).
    static void VerwijderBeginregelsZonderRelatie(db::Connection& c, bool alleenZonderBedrag);
    // One opening line of journal `s` dated `datum` for every asset and liability account
    // without relation kind, with its previous-year figure.
    static void VoegBeginregelsVanBalansrekeningenIn(
        db::Connection& c, const std::string& s, const std::string& datum);
    // Adds to the opening lines without relation kind the movements dated `van` to `tot`
    // on their account, and takes off what the financial journals booked against it as
    // their account (an amount with its VAT).
    static void TelBewegingenBijBeginregels(
        db::Connection& c, const std::string& van, const std::string& tot);
    static void TrekFinancieleTegenboekingenAf(
        db::Connection& c, const std::string& van, const std::string& tot);
    // The opening line of item (relation kind `soort`, relation, invoice) takes `bedrag`.
    static void ZetBeginregelVanPost(
        db::Connection& c, const std::string& soort, int64_t relat, int64_t faktuur, Money bedrag);
    // The opening lines of relation kind `soort` dated from `datum` on go.
    static void VerwijderBeginregelsVanaf(
        db::Connection& c, const std::string& soort, const std::string& datum);
    // The VAT accounts (liability accounts of ledger group `groep`): their opening lines go,
    // new ones of 0 dated `datum` come in, and these take the VAT balance of `van` to `tot`
    // (`debiteuren` and `crediteuren` are the control accounts).
    static void VerwijderBtwBeginregels(db::Connection& c, int64_t groep);
    static void VoegBtwBeginregelsIn(
        db::Connection& c, const std::string& s, const std::string& datum, int64_t groep);
    static void TelBtwBijBeginregels(db::Connection& c, const std::string& van, const std::string& tot,
        int64_t debiteuren, int64_t crediteuren);
    // The opening line of account `reken` takes `bedrag`.
    static void ZetBeginregelVanRekening(db::Connection& c, int64_t reken, Money bedrag);
    // The opening lines numbered 1.. by account, relation, invoice; then every other line
    // after them in its former order.
    static void NummerBeginregels(db::Connection& c);
    static void NummerNaBeginregels(db::Connection& c);

    // ---- A new administration taken over from another ----
    // The other administration is attached to `c` as `bron`; these write the lines of the
    // new one (`main`). Every line goes; one opening line of journal `r.s` (no
    // counter-account, no VAT) comes in; every asset and liability account of `bron`
    // without relation kind and with a total gets its opening line dated `datum`; every
    // control account of `bron` its rest beyond the lines added after rowid `naRowid`.
    static void VerwijderAlleRegels(db::Connection& c);
    static void VoegOvergenomenBeginregelIn(db::Connection& c, const Beginregel& r);
    static void VoegOvergenomenBalansregelsIn(
        db::Connection& c, const std::string& s, const std::string& datum);
    static void VoegOvergenomenRestregelsIn(
        db::Connection& c, const std::string& s, const std::string& datum, int64_t naRowid);
    // Every line numbered afresh in account order, and dated in month `maand`.
    static void NummerOvergenomenRegels(db::Connection& c, int maand);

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
    // account selection (menuknop::Grootboeken), as the caller holds them; a text that is no
    // number is refused when a selection needs it.
    std::string Factuur;
    std::string Rekening;
    // The relation of the selections of one relation (its ledger card and items).
    int64_t Relatie = 0;
    // The command of the screen the lines are for: it picks the selection ("ZoekenNaar"
    // arms one search of the open journal).
    std::string Opdracht;

    // The search terms of the last selection: journal code, kind, own account ("0" for
    // none), relation-kind filter or bank account, invoice search. The search in the
    // open journal looks in the journal of place 0.
    std::array<std::string, 5> Zoekterm;

    // The lines a screen shows, chosen by `Opdracht` and the five search terms, which
    // become `Zoekterm`.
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
    // Turnover rows of overview `soort` (80 to 88); nothing at all when the
    // administration has no invoice journal.
    RecordRef OmzetPerKlant(int soort);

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
