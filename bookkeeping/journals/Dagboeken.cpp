/*
 * Lists the journal definitions of TABELC with their line counts from TABELB, judges the choice of
 * one, and checks and stores a new or changed definition. The Controleer functions only read and
 * hand back what they found; BewaarNieuw and BewaarWijziging run their checks first and open a
 * transaction once these have passed. A change also reaches the booking lines and the balance of
 * the counter-account in TABELR, and marks the period totals stale, which WerkPeriodeCijfersBij is
 * there to bring up to date. BankSjabloon stands apart: it keeps the text and cursor of the
 * account-number box and never touches the database.
 */
#include "bookkeeping/journals/Dagboeken.h"

#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "data/RecordFrame.h"

#include <algorithm>
#include <cctype>

namespace tkr::dagboeken {

namespace {

std::string hoofdletters(std::string s)
{
    // The lambda takes an unsigned char because toupper is undefined for negative values, which a
    // byte outside ASCII would be as a plain char.
    std::transform(
        s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

// Booking amounts (TABELB) are whole cents; a sum over no rows is 0.
Money somCenten(db::Connection& c, const std::string& sql, const db::Params& p)
{
    db::Recordset rs = c.query(sql, p);
    // SUM over no rows still returns one row, holding NULL, so it is the null test that turns "no
    // lines" into 0.
    return rs.empty() || rs[0].isNull() ? Money() : Money::fromCents(rs[0].toInt());
}

// Brings the 22-character form of an account number back to the 18 characters without its four
// dots.
std::string zonderPunten(const std::string& s)
{
    std::string uit;
    for (char ch : s)
        if (ch != '.')
            uit += ch;
    return uit;
}

} // namespace

std::vector<DagboekRij> LeesDagboekLijst(
    db::Connection& c, const std::string& van, const std::string& tot, bool alleenFacturen)
{
    // A date that cannot be read opens its own end of the period instead of failing, so two
    // unreadable dates count the lines from 1900 up to 9999.
    const std::string vanIso = data::IsoDatum(van).value_or("1900-01-01");
    const std::string totIso = data::IsoDatum(tot).value_or("9999-12-31");
    std::vector<DagboekRij> uit;
    db::Recordset rs
        = c.query("SELECT BOEK, DB_SOORT, TEGENREKEN, BANK_REKEN FROM TABELC ORDER BY DB_SOORT, BOEK");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        DagboekRij r;
        r.boek = data::Tekst(rs[0]);
        r.soort = data::Trim(data::Tekst(rs[1]));
        r.tegenreken = rs[2].isNull() ? std::string() : std::to_string(rs[2].toInt());
        r.bankReken = data::Trim(data::Tekst(rs[3]));
        // The filter comes before the count, so a journal that is left out costs no query on
        // TABELB.
        if (alleenFacturen && r.soort != "F")
            continue;
        // The opening-balance count looks at neither S nor van: it takes the kind "B" lines of the
        // whole table, and one with a null SUBADMIN counts whatever its date. The other kinds are
        // counted by journal code, with kind "B" lines kept out. Both ends of BETWEEN are
        // included.
        db::Recordset n = r.soort == "B"
            ? c.query(
                "SELECT COUNT(*) FROM TABELB WHERE DB_SOORT='B' AND ((DATUM BETWEEN '1900-01-01' AND ? AND "
                "SUBADMIN IS NOT NULL) OR SUBADMIN IS NULL)",
                { totIso })
            : c.query("SELECT COUNT(*) FROM TABELB WHERE DB_SOORT<>'B' AND S=? AND DATUM BETWEEN ? AND ?",
                { data::Trim(r.boek), vanIso, totIso });
        // COUNT without GROUP BY gives exactly one row, so n[0] needs no test for an empty result.
        r.regels = n[0].toInt();
        uit.push_back(std::move(r));
    }
    return uit;
}

// The numbering flag is read before the counter-account is checked, so a refusal carries it as
// well; an unknown journal or a blank flag leaves the default "J". A counter-account text that is
// not a number is read as 0, which means none and passes.
Keuze ControleerKeuze(db::Connection& c, const std::string& boek, const std::string& tegenreken)
{
    Keuze k;
    db::Recordset doc = c.query("SELECT DB_DOC_NR FROM TABELC WHERE TRIM(BOEK)=?", { data::Trim(boek) });
    if (!doc.empty() && !data::Trim(data::Tekst(doc[0])).empty())
        k.docNr = data::Trim(data::Tekst(doc[0]));
    const int64_t tegen = data::LeesGeheel(tegenreken).value_or(0);
    if (tegen != 0 && c.query("SELECT REKEN FROM TABELR WHERE REKEN=?", { tegen }).empty()) {
        k.melding = "De tegenrekening komt nog niet voor in het grootboek.";
        return k;
    }
    k.openen = true;
    return k;
}

// Only the column is trimmed in the comparison, so boek has to come in without surrounding blanks.
// The counter-account must match too: a journal found under the code but with another TEGENREKEN
// gives an empty text, just like one without a date.
std::string LaatsteImport(db::Connection& c, const std::string& boek, const std::string& tegenreken)
{
    const int64_t tegen = data::LeesGeheel(tegenreken).value_or(0);
    db::Recordset d
        = c.query("SELECT DATUM FROM TABELC WHERE TEGENREKEN=? AND TRIM(BOEK)=?", { tegen, boek });
    return d.empty() || d[0].isNull() ? std::string() : data::DatumTekst(d[0].toText());
}

// The order of the tests decides which banner shows: a missing format is reported first, then the
// wrong kind, then the missing account. An account of "0" counts as none, because
// LeesDefinitieVelden uses that text for an empty field.
BankKeuze ControleerBankKeuze(db::Connection& c, const std::string& boek, const std::string& soort,
    const std::string& tegenreken, const std::string& bankReken)
{
    BankKeuze k;
    const int64_t tegen = data::LeesGeheel(tegenreken).value_or(0);
    db::Recordset f
        = c.query("SELECT TRIM(BANKFORMAT) FROM TABELC WHERE TRIM(BOEK)=? AND TEGENREKEN=? AND DB_SOORT='N'",
            { boek, tegen });
    // TRIM of NULL stays NULL, so this finds a format that was never filled in. The stored text
    // "GEEN FORMAAT" is not NULL and passes, and so does an empty result, which leaves the verdict
    // to the tests on soort and bankReken.
    if (!f.empty() && f[0].isNull()) {
        k.melding = "U heeft het Bankformaat nog niet aangegeven. Kies wijzigen om dat nu te doen.";
        k.stoppen = true;
    } else if (soort != "N") {
        k.melding = "Dit dagboek is niet van soort N.";
    } else if (!bankReken.empty() && bankReken != "0") {
        k.laatsteImport = LaatsteImport(c, boek, tegenreken);
        k.openen = true;
    } else {
        k.melding = "Er is geen bankrekening opgegeven in het dagboek.";
    }
    return k;
}

bool HeeftBoekingen(db::Connection& c, const std::string& boek)
{
    // One line is enough for the answer, so the query stops at the first it finds.
    return !c.query("SELECT 1 FROM TABELB WHERE S=? LIMIT 1", { data::Trim(boek) }).empty();
}

// Removes the definition alone; booking lines in TABELB and the mark on the counter-account in
// TABELR are not touched. HeeftBoekingen tells beforehand whether lines would be left without
// their journal.
void VerwijderDagboek(db::Connection& c, const std::string& boek)
{
    c.execute("DELETE FROM TABELC WHERE BOEK=?", { data::Trim(boek) });
}

void WerkPeriodeCijfersBij(db::Connection& c, bool heelBoekjaar, const std::function<bool()>& bereken)
{
    db::Recordset a = c.query("SELECT UpdateDel FROM TABELA");
    if (a.empty() || a[0].toBool())
        return;
    // These dates are written as dd-mm-yyyy text, unlike the ISO dates used to select on TABELB.
    // They are stored before the calculation runs and stay stored when it fails.
    if (heelBoekjaar)
        c.execute("UPDATE TABELA SET Boekja_van='01-01-1900', Boekja_tot='31-12-9999'");
    // An empty bereken counts as success. When it returns false the flag stays unset, so the next
    // call calculates again.
    if (!bereken || bereken())
        AdminKenmerken::ZetPeriodeCijfersBijgewerkt(c);
}

std::optional<int64_t> GekozenRij(db::Connection& c)
{
    db::Recordset s = c.query("SELECT S FROM TABELA");
    if (s.empty())
        return std::nullopt;
    return s[0].toInt();
}

void BewaarGekozenRij(db::Connection& c, int rij)
{
    // There is no WHERE because TABELA is used as a table of one settings row; without that row
    // nothing is stored.
    c.execute("UPDATE TABELA SET S=?", { rij });
}

std::optional<std::array<std::string, 8>> LeesDefinitieVelden(db::Connection& c, const std::string& boek)
{
    db::Recordset rs = c.query("SELECT BOEK, DATUM, BOEKBEDRAG, TEGENREKEN, DB_SOORT, DB_DOC_NR, "
                               "BANKFORMAT, BANK_REKEN FROM TABELC WHERE TRIM(BOEK)=?",
        { boek });
    if (rs.empty())
        return std::nullopt;
    // The fallback texts stand in the order of the SELECT, and the loop below treats places 1
    // (date) and 3 (counter-account) by number. A column added or moved has to be changed in all
    // of these places.
    static const char* const leeg[8] = { "", "", "0", "0", "", "N", "GEEN FORMAAT", "0" };
    std::array<std::string, 8> velden;
    for (size_t i = 0; i < velden.size(); ++i) {
        std::string w = data::Trim(data::Tekst(rs[i], leeg[i]));
        if (i == 1)
            w = w.empty() ? data::VandaagTekst() : data::DatumTekst(w);
        // A stored counter-account is written from its integer value, so it shows as a whole
        // number; a null one keeps the fallback.
        if (i == 3 && !rs[3].isNull())
            w = std::to_string(rs[3].toInt());
        velden[i] = w;
    }
    return velden;
}

// The comparison is exact in upper and lower case. The list is wider than kBankFormaatKeuzes:
// three formats here are not offered there, yet are still accepted when a definition holds them.
bool IsBekendBankFormaat(const std::string& formaat)
{
    static const char* const bekend[]
        = { "SNS-BANK MT940", "ING-BANK MT940", "RABOBANK MT940", "ING-BANK CSV", "SNS-BANK CSV",
              "RABOBANK CSV", "RABOBANK ASCII", "ABN-AMROBANK TAB", "ING-BANK ASCII" };
    const std::string f = data::Trim(formaat);
    return std::any_of(std::begin(bekend), std::end(bekend), [&](const char* b) { return f == b; });
}

std::string BankFormaatOfGeen(const std::string& formaat)
{
    return IsBekendBankFormaat(formaat) ? data::Trim(formaat) : std::string("GEEN FORMAAT");
}

// Keeps the format's text up to and including "BANK". With "BANK" at index 4, n is 5 + 3 = 8
// characters; without it n is 3. The search runs on an upper-case copy, which has the same length,
// so the position also holds for f, whose own case is kept.
std::string BankPad(const std::string& programmaMap, const std::string& formaat)
{
    const std::string f = data::Trim(formaat);
    const size_t plek = hoofdletters(f).find("BANK");
    // The position of "BANK" counted from 1, plus 3: the folder name ends with "BANK".
    const size_t n = (plek == std::string::npos ? 0 : plek + 1) + 3;
    return programmaMap + "/telebank/" + data::Trim(f.substr(0, std::min(n, f.size())));
}

std::vector<std::string> TegenRekeningKeuzes(db::Connection& c)
{
    // Left-aligned in n characters (not bytes), cut when longer.
    auto vak = [](const std::string& tekst, size_t n) {
        std::string t = data::Knip(tekst, n);
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted: "Café" is 5
        // bytes but 4 characters, and gets 26 blanks in a field of 30. The subtraction is
        // unsigned, so it relies on Knip leaving at most n characters.
        const size_t tekens = static_cast<size_t>(
            std::count_if(t.begin(), t.end(), [](unsigned char ch) { return (ch & 0xC0) != 0x80; }));
        return t + std::string(n - tekens, ' ');
    };
    auto regel = [&](const std::string& nummer, const std::string& naam) {
        return vak(nummer, 5) + " " + vak(naam, 30);
    };
    std::vector<std::string> uit;
    db::Recordset rs = c.query("SELECT REKEN, NAAMREKENI FROM TABELR ORDER BY REKEN, SOORT, GROEP");
    uit.push_back(regel("0", "Geen Tegenrekening"));
    // A null account number leaves its five places blank, so the names stay aligned.
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        uit.push_back(
            regel(rs[0].isNull() ? "" : std::to_string(rs[0].toInt()), data::Trim(data::Tekst(rs[1]))));
    return uit;
}

// Has three outcomes: nothing when the name is free, a banner when it is taken, and an empty
// string when no name was given. The caller words that last case itself, as BewaarNieuw does.
std::optional<std::string> ControleerNaam(db::Connection& c, const std::string& naam)
{
    const std::string n = data::Trim(naam);
    if (n.empty())
        return std::string();
    db::Recordset rs = c.query("SELECT BOEK FROM TABELC WHERE UPPER(TRIM(BOEK))=?", { hoofdletters(n) });
    if (!rs.empty())
        return "Dit dagboek bestaat al. Kies een andere naam.";
    return std::nullopt;
}

std::optional<std::string> ControleerTegenrekening(
    db::Connection& c, int64_t tegenreken, const std::string& huidig)
{
    if (tegenreken == 0)
        return std::nullopt;
    if (c.query("SELECT REKEN FROM TABELR WHERE REKEN=?", { tegenreken }).empty())
        return "De tegenrekening komt nog niet voor in het grootboek.";
    // The kind of the journal being saved plays no part here: an account held by a kind N journal
    // is refused to a journal of any kind. The journal under huidig is left out, so it can keep
    // its own account.
    if (!c.query("SELECT BOEK FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=? AND TRIM(BOEK)<>?",
              { tegenreken, data::Trim(huidig) })
             .empty())
        return "Er is al een dagboek van het soort N met deze tegenrekening aanwezig.";
    return std::nullopt;
}

std::optional<std::string> ControleerSoort(
    db::Connection& c, const std::string& soort, int64_t tegenreken, const std::string& huidig)
{
    // Only the first letter counts, so both "b" and the list entry "B = Balans" give "B".
    const std::string k = hoofdletters(data::Trim(soort)).substr(0, 1);
    // The test for empty has to stand beside the search, because find of an empty string returns 0
    // and would pass as a known kind.
    if (k.empty() || std::string("BFINV").find(k) == std::string::npos)
        return "Kies de soort van het dagboek uit de lijst.";
    const std::string code = data::Trim(huidig);
    // For kinds B and F one other journal is enough for a refusal, whatever its counter-account;
    // the other kinds are only compared on the same account, and not at all when it is 0.
    if (k == "B" && !c.query("SELECT 1 FROM TABELC WHERE DB_SOORT='B' AND TRIM(BOEK)<>?", { code }).empty())
        return "U kunt maar 1 dagboek van de soort balans en deze tegenrekening aanmaken.";
    if (k == "F" && !c.query("SELECT 1 FROM TABELC WHERE DB_SOORT='F' AND TRIM(BOEK)<>?", { code }).empty())
        return "U kunt maar 1 dagboek van de soort Factuur aanmaken.";
    if (tegenreken != 0
        && !c.query("SELECT 1 FROM TABELC WHERE DB_SOORT=? AND TEGENREKEN=? AND TRIM(BOEK)<>?",
                 { k, tegenreken, code })
                .empty())
        return "U kunt maar 1 dagboek van het soort " + k + " met deze tegenrekening invoeren.";
    return std::nullopt;
}

// Looks at the length alone; which characters stand where is checked by BankSjabloon as they are
// typed or loaded.
bool BankRekeningGeldig(const std::string& bankReken)
{
    const std::string b = data::Trim(bankReken);
    return b.empty() || b.size() == 18 || b.size() == 22;
}

namespace {

// A dot in the mask takes no character at all, so Typ and Laad have to deal with the dots
// themselves.
bool neemtAan(char plaats, char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return plaats == '#' ? std::isdigit(u) != 0 : plaats == 'A' && std::isalnum(u) != 0;
}

} // namespace

// When the first place does not take c, the box opens as the untouched template with the cursor at
// 0.
BankSjabloon BankSjabloon::Begin(char c)
{
    BankSjabloon s;
    s.Typ(c);
    return s;
}

BankSjabloon BankSjabloon::Laad(const std::string& opgeslagen)
{
    BankSjabloon s;
    std::string t = data::Trim(opgeslagen);
    // The dots go in after each group of four, so "AB12CDEF3456789012" becomes
    // "AB12.CDEF.3456.7890.12".
    if (t.size() == 18 && t.find('.') == std::string::npos)
        t = t.substr(0, 4) + "." + t.substr(4, 4) + "." + t.substr(8, 4) + "." + t.substr(12, 4) + "."
            + t.substr(16);
    if (t.size() != static_cast<size_t>(kLengte))
        return s;
    for (int i = 0; i < kLengte; ++i) {
        const char plaats = kMasker[i];
        // A dot must stand exactly where the mask has one, and elsewhere "#" is accepted as an
        // emptied place. s is filled only after the whole text has passed, so one wrong character
        // gives the empty template and never half a number.
        if (plaats == '.' ? t[static_cast<size_t>(i)] != '.'
                          : !neemtAan(plaats, t[static_cast<size_t>(i)]) && t[static_cast<size_t>(i)] != '#')
            return s;
    }
    s.tekst = data::Hoofdletters(t);
    return s;
}

// Dots are stepped over before the character is placed: with the cursor at 4 it lands on place 5
// and the cursor moves to 6. A refused character changes neither text nor cursor, and a full box
// refuses everything.
bool BankSjabloon::Typ(char c)
{
    int i = cursor;
    while (i < kLengte && kMasker[i] == '.')
        ++i;
    if (i >= kLengte || !neemtAan(kMasker[i], c))
        return false;
    tekst[static_cast<size_t>(i)] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    cursor = i + 1;
    return true;
}

// Steps back over dots as Typ steps forward: from cursor 5 the dot at 4 is skipped, place 3 is
// emptied and the cursor stops there. At the start nothing happens.
void BankSjabloon::Terug()
{
    int i = cursor - 1;
    while (i >= 0 && kMasker[i] == '.')
        --i;
    if (i < 0)
        return;
    tekst[static_cast<size_t>(i)] = '#';
    cursor = i;
}

void BankSjabloon::Wis()
{
    // The cursor stays where it is; on a dot or past the last place there is nothing to empty.
    if (cursor < kLengte && kMasker[cursor] != '.')
        tekst[static_cast<size_t>(cursor)] = '#';
}

std::string BankSjabloon::Rekening() const
{
    std::string t = tekst;
    std::replace(t.begin(), t.end(), '#', '0');
    return t;
}

// The checks run in a fixed order and the first refusal is returned before anything is written.
// The empty huidig stands for a journal that does not exist yet.
std::optional<std::string> BewaarNieuw(db::Connection& c, const Definitie& d, const std::string& vandaag)
{
    if (auto fout = ControleerNaam(c, d.boek))
        return fout->empty() ? std::string("Geef het dagboek een naam.") : *fout;
    if (auto fout = ControleerTegenrekening(c, d.tegenreken, {}))
        return fout;
    if (auto fout = ControleerSoort(c, d.soort, d.tegenreken, {}))
        return fout;
    if (!BankRekeningGeldig(d.bankReken))
        return "Het bankrekeningnummer moet 18 tekens lang zijn.";
    const std::string bank = zonderPunten(data::Trim(d.bankReken));
    db::Transaction t(c);
    // Without an account number both BANK_REKEN and BANKFORMAT are stored as NULL, and that null
    // format is what ControleerBankKeuze stops on for a kind N journal. The code is cut to 8
    // characters.
    c.execute("INSERT INTO TABELC (BOEK, DATUM, BOEKBEDRAG, TEGENREKEN, DB_SOORT, DB_DOC_NR, BANK_REKEN, "
              "BANKFORMAT) "
              "VALUES (?, ?, 0, ?, ?, ?, ?, ?)",
        { data::Knip(data::Trim(d.boek), 8), data::IsoDatum(vandaag).value_or(vandaag), d.tegenreken,
            hoofdletters(d.soort).substr(0, 1), d.docNr, bank.empty() ? db::Value() : db::Value(bank),
            bank.empty() ? db::Value() : db::Value(BankFormaatOfGeen(d.bankFormaat)) });
    if (d.tegenreken != 0)
        c.execute("UPDATE TABELR SET TEGEN_REKE='T' WHERE REKEN=?", { d.tegenreken });
    t.commit();
    return std::nullopt;
}

// The journal is found by oudeCode and keeps that code; d.boek is not used.
std::optional<std::string> BewaarWijziging(
    db::Connection& c, const Definitie& d, const std::string& oudeCode, const std::string& programmaMap)
{
    const std::string code = data::Trim(oudeCode);
    // The old kind and counter-account have to be read before the UPDATE overwrites them: the
    // booking lines and the new balance further down depend on them.
    db::Recordset oud = c.query("SELECT DB_SOORT, TEGENREKEN FROM TABELC WHERE TRIM(BOEK)=?", { code });
    if (oud.empty())
        return "Dit dagboek bestaat niet meer.";
    const std::string oudeSoort = data::Trim(data::Tekst(oud[0]));
    const int64_t oudeTegen = oud[1].isNull() ? 0 : oud[1].toInt();
    const std::string soort = hoofdletters(data::Trim(d.soort)).substr(0, 1);
    const int64_t nieuw = d.tegenreken;
    if (auto fout = ControleerTegenrekening(c, nieuw, code))
        return fout;
    // Journals of one kind may share the kind's first counter-account.
    if (nieuw != 0) {
        // The lowest rowid decides which journal of the kind is first. If that one has 1300,
        // others of its kind may take 1300 too, but an account that only a later one holds is
        // refused. For an account held by a kind N journal ControleerTegenrekening has already
        // refused.
        db::Recordset eerste
            = c.query("SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT=? ORDER BY rowid LIMIT 1", { soort });
        const bool isEerste = !eerste.empty() && eerste[0].toInt() == nieuw;
        if (!isEerste
            && !c.query("SELECT 1 FROM TABELC WHERE DB_SOORT=? AND TEGENREKEN=? AND TRIM(BOEK)<>?",
                     { soort, nieuw, code })
                    .empty())
            return "Deze tegenrekening is al gebruikt. Kies een ander numer.";
    }
    if (!BankRekeningGeldig(d.bankReken))
        return "Het bankrekeningnummer moet 18 tekens lang zijn.";
    const std::string formaat = BankFormaatOfGeen(d.bankFormaat);

    db::Transaction t(c);
    c.execute("UPDATE TABELC SET BANK_PAD=? WHERE TRIM(BOEK)=?", { BankPad(programmaMap, formaat), code });
    c.execute(
        "UPDATE TABELC SET BOEKBEDRAG=0, TEGENREKEN=?, DB_SOORT=?, DB_DOC_NR=?, BANK_REKEN=?, BANKFORMAT=? "
        "WHERE TRIM(BOEK)=?",
        { nieuw, soort, d.docNr, zonderPunten(data::Trim(d.bankReken)), formaat, code });
    // The lines are changed before the sums below are taken, since those select on DB_SOORT, S and
    // REKEN in TABELB.
    mutatieboeken::ZetDagboekSoort(c, code, oudeSoort, soort, nieuw);
    AdminKenmerken::ZetPeriodeCijfersVerouderd(c);
    if (nieuw != 0) {
        mutatieboeken::ZetDagboekTegenrekening(c, code, nieuw);
        const Money begin
            = somCenten(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN=? AND DB_SOORT='B'", { nieuw });
        const Money som = oudeTegen != 0
            ? somCenten(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE S=?", { code })
            : somCenten(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN=?", { nieuw });
        // The counter-account takes the other side of the journal's lines, as the ledger
        // recompute books it for every kind: a sales line credited to revenue is debited
        // to the debtors' account.
        const Money saldo = begin - som;
        // With 100.00 in opening lines and -250.00 in som the account gets 350.00. TABELR takes
        // the amount as a decimal number, while TABELB holds cents.
        c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { saldo.toDouble(), nieuw });
    } else if (oudeTegen != 0) {
        // The journal gives up its counter-account, so its lines get 0 and the old account is
        // totalled anew. When there was none before and none now, no ledger balance is written.
        mutatieboeken::ZetDagboekTegenrekening(c, code, 0);
        const Money begin
            = somCenten(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN=? AND DB_SOORT<>'N'", { oudeTegen });
        const Money som = somCenten(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE S=?", { code });
        c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { (begin + som).toDouble(), oudeTegen });
    }
    t.commit();
    return std::nullopt;
}

std::vector<Verschil> ControleRijen(const Verschillen& v)
{
    std::vector<Verschil> uit;
    // The two lists belong together by place; what the longer one has extra is ignored, so 3
    // journals with 2 differences give at most 2 rows.
    const size_t n = std::min(v.dagboeken.size(), v.verschillen.size());
    for (size_t i = 0; i < n; ++i)
        if (!v.verschillen[i].isZero())
            uit.push_back({ v.dagboeken[i], v.verschillen[i] });
    return uit;
}

} // namespace tkr::dagboeken
