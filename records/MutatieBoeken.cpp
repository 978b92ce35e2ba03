/*
 * Stores, changes, renumbers and removes the lines of the booking table TABELB for the booking
 * screen, invoices, bank import and opening balance. Text fields are converted to numbers and ISO
 * dates before they reach SQL, mostly by way of a Regelwaarden record. REGEL is the running line
 * number, so inserting between lines first moves later ones up and removing a single line moves
 * them down. Functions that take a connection leave the transaction to their caller; the others
 * use the shared connection and open a transaction themselves when they change more than one
 * thing.
 */
#include "records/MutatieBoeken.h"
#include "data/Gedeeld.h"

#include <cmath>

namespace tkr {

namespace {

// The columns of one booking line as it is stored.
struct Regelwaarden {
    int64_t periode = 0;
    std::string s, dbSoort;
    int64_t regel = 0, reken = 0, tegenReke = 0;
    std::string subAdmin;
    int64_t relat = 0, faktuur = 0;
    std::string datum; // "yyyy-mm-dd"
    Money bedrag;
    std::string omschrijv;
    int64_t artNummer = 0, btwCode = 0, btwRek = 0;
    Money btwBedrag;
    int64_t kostplaats = 0;
};

// Writes REGEL exactly as given and moves no other line, so a caller that inserts between lines
// makes room first. The values must stay in the order of the column list. DICHT is not in that
// list and gets the column's default.
void voegRegelIn(db::Connection& c, const Regelwaarden& r)
{
    c.execute("INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
              "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { r.periode, r.s, r.dbSoort, r.regel, r.reken, r.tegenReke, r.subAdmin, r.relat, r.faktuur, r.datum,
            r.bedrag, data::Knip(r.omschrijv, 30), r.artNummer, r.btwCode, r.btwRek, r.btwBedrag,
            r.kostplaats });
}

int64_t regelNummer(const BoekingsregelRecord& b)
{
    return data::GeheelOfWeiger(b.REGEL, "regelnummer");
}

// The journal's own account ("0" or empty for none).
int64_t eigenRekening(const Boekingsdagboek& d)
{
    if (data::Trim(d.rekening).empty())
        return 0;
    return data::GeheelOfWeiger(d.rekening, "tegenrekening");
}

bool isVofI(const std::string& k)
{
    return k == "V" || k == "I";
}

// Two texts that both read as whole numbers are compared by value, so different spellings of one
// account match; otherwise the trimmed texts decide.
bool zelfdeRekening(const std::string& a, const std::string& b)
{
    auto x = data::LeesGeheel(a);
    auto y = data::LeesGeheel(b);
    if (x && y)
        return *x == *y;
    return data::Trim(a) == data::Trim(b);
}

struct Voorbereiding {
    int64_t A = 0; // the journal's own account
    int64_t T = 0; // counter-account of the line
};

// The preparation every line writer runs on the line: an empty document number is "0",
// the counter-account the booking screen reads goes to `uit`, and a relation's line on
// another account than the journal's loses its relation kind where the journal's account
// is the default. Step 4 (the counter-account stored) only where `metTegenrekening` is set.
Voorbereiding bereidRegelVoor(const Boekingsdagboek& d, bool metTegenrekening, OpgeslagenRegel& uit)
{
    auto& b = uit.regel;
    const std::string& K = d.soort;
    const int64_t R = b.RELAT;
    Voorbereiding v;
    v.A = eigenRekening(d);
    if (data::Trim(b.FAKTUUR).empty())
        b.FAKTUUR = "0";
    // Example: a V journal with default account 1300 and a line on 8000 for relation 12 gives 1300
    // here. Without a relation the result is 0.
    uit.tegenRekening = (R != 0 && (d.standaardRekening || b.SUBADMIN.empty())) ? v.A : 0;
    if (metTegenrekening) {
        if (!isVofI(K))
            v.T = v.A;
        else
            v.T = (R != 0 && (b.SUBADMIN.empty() || d.standaardRekening)) ? v.A : 0;
    }
    // On the journal's own account the line keeps its relation kind. In the example with 8000
    // against 1300, a kind "D" becomes empty.
    if (isVofI(K) && d.standaardRekening && !zelfdeRekening(b.REKEN, d.rekening))
        b.SUBADMIN.clear();
    return v;
}

// Runs after bereidRegelVoor, so it judges the kind that will be stored. The "F" of invoice
// article lines is refused here; those lines are written by InsertFactuurinMutatieBoeken4, which
// does not pass this check.
void controleerRelatieSoort(const BoekingsregelRecord& b)
{
    const std::string& s = b.SUBADMIN;
    if (!(s.empty() || s == "D" || s == "C" || s == "S"))
        throw db::DbError(0, "Onbekende relatiesoort '" + s + "'");
}

// The columns of line N as the line gives them; the counter-account and amount are the
// writer's own.
Regelwaarden kolommen(const BoekingsregelRecord& b, const Boekingsdagboek& d, int64_t tegenReke, Money bedrag)
{
    // Journal code and kind come from the journal, not from the line. The date is stored as
    // yyyy-mm-dd because the date ranges further down compare it as text, and in that form text
    // order is date order.
    Regelwaarden r;
    r.periode = b.PERIODE;
    r.s = data::Trim(d.code);
    r.dbSoort = d.soort;
    r.regel = regelNummer(b);
    r.reken = data::GeheelOfWeiger(b.REKEN, "rekeningnummer");
    r.tegenReke = tegenReke;
    r.subAdmin = b.SUBADMIN;
    r.relat = b.RELAT;
    r.faktuur = data::GeheelOfWeiger(b.FAKTUUR, "factuurnummer");
    r.datum = data::IsoDatumOfWeiger(b.DATUM, "boekingsdatum");
    r.bedrag = bedrag;
    r.omschrijv = data::Trim(b.OMSCHRIJV);
    r.artNummer = b.ART_NUMMER;
    r.btwCode = b.BTW_CODE;
    r.btwRek = b.BTW_REK;
    r.btwBedrag = b.BTW_BEDRAG;
    r.kostplaats = b.KOSTPLAATS;
    return r;
}

// Leaves S, DB_SOORT and ART_NUMMER as they are in the table. InsertExtraBoekingsRegel relies on
// this: the journal, kind and article it copied from the line above survive this update. A REGEL
// that is not in the table changes nothing.
void werkRegelBij(db::Connection& c, const Regelwaarden& r)
{
    c.execute("UPDATE TABELB SET PERIODE=?, REKEN=?, TEGEN_REKE=?, SUBADMIN=?, RELAT=?, FAKTUUR=?, "
              "KOSTPLAATS=?, DATUM=?, BEDRAG=?, OMSCHRIJV=?, BTW_CODE=?, BTW_REK=?, BTW_BEDRAG=? "
              "WHERE REGEL=?",
        { r.periode, r.reken, r.tegenReke, r.subAdmin, r.relat, r.faktuur, r.kostplaats, r.datum, r.bedrag,
            data::Knip(r.omschrijv, 30), r.btwCode, r.btwRek, r.btwBedrag, r.regel });
}

// The invoice journal's own lines of an invoice: the journal in hand, kind F.
#define FACTUUR_DAGBOEK " AND S=? AND DB_SOORT='F'"

} // namespace

// ---------------------------------------------------------------- storing lines

OpgeslagenRegel mutatieboeken::InSertMutatieBoeken(
    const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek)
{
    OpgeslagenRegel uit { regel };
    auto& b = uit.regel;
    const Voorbereiding v = bereidRegelVoor(dagboek, true, uit);
    // Changes the returned record too, so the caller sees the stored amount: 121.00 with 21.00 VAT
    // becomes 100.00. A line with a relation keeps its gross amount.
    if (dagboek.soort == "N" && b.SUBADMIN.empty())
        b.BEDRAG -= b.BTW_BEDRAG; // a financial line without relation is stored net of VAT
    controleerRelatieSoort(b);
    // Built before the transaction opens, so a conversion that throws leaves the table untouched.
    const Regelwaarden r = kolommen(b, dagboek, v.T, b.BEDRAG);

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // Frees number N for the new line: when inserting at 5, the old 5 becomes 6 and the old 6
    // becomes 7.
    SchuifOp(c, r.regel);
    voegRegelIn(c, r);
    tx.commit();
    return uit;
}

OpgeslagenRegel mutatieboeken::InsertExtraBoekingsRegel(
    const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek)
{
    OpgeslagenRegel uit { regel };
    auto& b = uit.regel;
    const Voorbereiding v = bereidRegelVoor(dagboek, false, uit);
    controleerRelatieSoort(b);
    const std::string& K = dagboek.soort;
    // Reads SUBADMIN after the preparation may have cleared it. A V line for a relation on another
    // account than the default therefore gets the journal's account, while one that kept its kind
    // "D" gets 0.
    const int64_t tegen = (K == "N" || (isVofI(K) && b.RELAT != 0 && b.SUBADMIN.empty())) ? v.A : 0;
    // Kind N is stored net here with or without a relation, and the returned record keeps the
    // gross amount; InSertMutatieBoeken differs on both points.
    const Money bedrag = K == "N" ? b.BEDRAG - b.BTW_BEDRAG : b.BEDRAG;
    Regelwaarden r = kolommen(b, dagboek, tegen, bedrag);
    const int64_t N = r.regel;

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The line above gives journal, kind and article; without it nothing is moved.
    if (c.query("SELECT REGEL FROM TABELB WHERE REGEL=? LIMIT 1", { N - 1 }).eof())
        throw db::DbError(0, "Regel " + std::to_string(N - 1) + " bestaat niet.");
    // Must precede the copy, or two lines would carry number N and the update by REGEL below would
    // hit both.
    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>?", { N - 1 });
    c.execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, TEGEN_REKE, REKEN, KOSTPLAATS, SUBADMIN, RELAT, "
        "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG) "
        "SELECT PERIODE, S, DB_SOORT, ?, TEGEN_REKE, REKEN, KOSTPLAATS, SUBADMIN, RELAT, FAKTUUR, DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG FROM TABELB WHERE REGEL=?",
        { N, N - 1 });
    // Replaces the copied values with those of the new line, except journal, kind and article.
    werkRegelBij(c, r);
    tx.commit();
    b.REGEL = std::to_string(N + 1);
    return uit;
}

// Rewrites an existing line, found by its REGEL, with the same preparation as a new one. For kind
// N the net amount goes to the table, while the returned record keeps the gross amount. One
// statement does the work, so no transaction is opened.
OpgeslagenRegel mutatieboeken::ReplaceMutatieBoekenVanuitBoekingengeenFactuur(
    const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek)
{
    OpgeslagenRegel uit { regel };
    auto& b = uit.regel;
    const Voorbereiding v = bereidRegelVoor(dagboek, true, uit);
    controleerRelatieSoort(b);
    const Money bedrag = dagboek.soort == "N" ? b.BEDRAG - b.BTW_BEDRAG : b.BEDRAG;
    werkRegelBij(db::DatabaseConnectie(), kolommen(b, dagboek, v.T, bedrag));
    return uit;
}

void mutatieboeken::VerwijderBoekingsRegel(int64_t regel)
{
    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The deletion has to come first: closing the gap earlier would give the next line this same
    // number, and both would be deleted.
    c.execute("DELETE FROM TABELB WHERE REGEL=?", { regel });
    SluitGat(c, regel);
    tx.commit();
}

// Returns the number for the next line, not the highest one in use: 1 for an empty table, where
// MAX gives NULL, and 58 when the highest is 57.
int64_t mutatieboeken::BepaalHoogsteRegelNr()
{
    const auto hoogste = db::DatabaseConnectie().scalar("SELECT MAX(REGEL) FROM TABELB");
    return (hoogste.isNull() || hoogste.toInt() == 0) ? 1 : hoogste.toInt() + 1;
}

// ---------------------------------------------------------------- invoices

std::optional<std::string> mutatieboeken::BepaalHoogsteFactuurNr()
{
    // Looks at debtor lines only, since each new invoice gets one from
    // InsertFactuurinMutatieBoeken1. The result is the highest number plus one, or "1" without
    // invoices, so gaps lower down are not filled.
    const auto hoogste = db::DatabaseConnectie().scalar(
        "SELECT MAX(FAKTUUR) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D'");
    if (!hoogste.isNull() && hoogste.toInt() == 999999) {
        // Handing out 999999 again would merge the new invoice into the existing one.
        ToonMededeling("Het hoogst mogelijke factuurnummer 999999 is al gebruikt. Er kan geen nieuwe factuur "
                       "worden gemaakt.",
            Rood, Wit);
        return std::nullopt;
    }
    std::string nummer = hoogste.isNull() ? "1" : std::to_string(hoogste.toInt() + 1);
    if (nummer == "1000000") {
        nummer = "999999";
        ToonMededeling("Dit is het hoogst mogelijke factuurnummer.", Groen, Zwart);
    }
    return nummer;
}

// A text that is no whole number cannot match an invoice and gives false without a query.
// Otherwise the debtor line decides; other lines with the number do not count.
bool mutatieboeken::KijkOfDeFactuurAlBestaat(const std::string& lclfactuurnr)
{
    const auto nr = data::LeesGeheel(lclfactuurnr);
    if (!nr)
        return false;
    return !db::DatabaseConnectie()
                .query("SELECT FAKTUUR FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=? LIMIT 1",
                    { *nr })
                .eof();
}

namespace {

// The columns every line of an invoice takes from its head: journal, number, date.
Regelwaarden factuurRegel(const BoekingsregelRecord& b, const Factuurkop& kop)
{
    // Fields not set here keep their zero or empty defaults, among them the counter-account, so
    // each caller fills in only what differs for its kind of line.
    Regelwaarden r;
    r.periode = b.PERIODE;
    r.datum = data::IsoDatumOfWeiger(kop.datum, "factuurdatum");
    r.s = kop.dagboek;
    r.dbSoort = "F";
    r.regel = regelNummer(b);
    r.faktuur = data::GeheelOfWeiger(kop.nummer, "factuurnummer");
    r.relat = kop.relatie;
    return r;
}

// The head lines of a new invoice: the debtor line and the two VAT lines.
Regelwaarden factuurKopregel(const BoekingsregelRecord& b, const Factuurkop& kop, const std::string& reken,
    const std::string& subAdmin, Money bedrag, int64_t btwCode, int64_t btwRek)
{
    Regelwaarden r = factuurRegel(b, kop);
    r.reken = data::GeheelOfWeiger(reken, "rekeningnummer");
    r.subAdmin = subAdmin;
    r.bedrag = bedrag;
    r.btwCode = btwCode;
    r.btwRek = btwRek;
    r.omschrijv = data::Trim(b.OMSCHRIJV);
    // Head lines carry the delivery address in ART_NUMMER, the column where article lines hold
    // their article. WijzigFactuurkop updates the debtor line on the same footing.
    r.artNummer = kop.afleveradres;
    return r;
}

// A VAT head line after `b`: line N + 1 on `reken`.
BoekingsregelRecord btwKopregel(
    const BoekingsregelRecord& b, const Factuurkop& kop, const char* reken, int64_t btwCode)
{
    // Works on a copy and returns it with its new number, so calls can be chained: a debtor line
    // on 10 is followed by 1701 on 11 and 1702 on 12. Nothing is shifted, so number N + 1 should
    // still be unused.
    BoekingsregelRecord uit = b;
    uit.REKEN = reken;
    uit.REGEL = std::to_string(regelNummer(b) + 1);
    // The amount starts at zero and can be filled later by ZetBtwregel, which finds the line by
    // account, invoice number and empty relation kind. The account serves as both REKEN and
    // BTW_REK.
    voegRegelIn(
        db::DatabaseConnectie(), factuurKopregel(uit, kop, reken, "", Money(), btwCode, std::stoll(reken)));
    return uit;
}

} // namespace

// The kind "D" given here is what makes the invoice visible to BepaalHoogsteFactuurNr and
// KijkOfDeFactuurAlBestaat. The amount keeps its sign, and VAT code and VAT account are 0.
void mutatieboeken::InsertFactuurinMutatieBoeken1(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    voegRegelIn(db::DatabaseConnectie(), factuurKopregel(regel, kop, regel.REKEN, "D", regel.BEDRAG, 0, 0));
}

BoekingsregelRecord mutatieboeken::InsertFactuurinMutatieBoeken2(
    const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    return btwKopregel(regel, kop, "1701", 1);
}

// Expects the record returned by InsertFactuurinMutatieBoeken2; given the debtor line instead, it
// would use the number of the first VAT line again.
BoekingsregelRecord mutatieboeken::InsertFactuurinMutatieBoeken3(
    const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    return btwKopregel(regel, kop, "1702", 2);
}

void mutatieboeken::InsertFactuurinMutatieBoeken4(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    Regelwaarden r = factuurRegel(regel, kop);
    r.reken = data::GeheelOfWeiger(regel.REKEN, "rekeningnummer");
    // Article lines take the opposite sign of the debtor line: a debtor amount of 121.00 stands
    // against -100.00 here and -21.00 VAT.
    r.bedrag = -regel.BEDRAG;
    // Marks the line as an article line; FactuurregelsVanGroep selects on this value.
    r.subAdmin = "F";
    r.btwCode = regel.BTW_CODE;
    r.btwRek = regel.BTW_REK;
    r.kostplaats = regel.KOSTPLAATS;
    // Left untrimmed because FactuurregelsVanGroep reads the VAT code from position 30; removing
    // leading blanks would move it.
    r.omschrijv = regel.OMSCHRIJV; // the 30-character line record, blanks included
    r.artNummer = regel.ART_NUMMER;
    voegRegelIn(db::DatabaseConnectie(), r);
}

// Places a VAT line right below article line N, unless the invoice already has a line on that VAT
// account. A VAT code of 0 or less needs no such line and returns at once.
void mutatieboeken::InsertFactuurBTWinMutatieBoeken(
    const BoekingsregelRecord& regel, const Factuurkop& kop, int64_t basisPunten)
{
    if (regel.BTW_CODE <= 0)
        return;
    auto& c = db::DatabaseConnectie();
    Regelwaarden r = factuurRegel(regel, kop);
    const int64_t N = r.regel;

    db::Transaction tx(c);
    const int64_t btwRek = c.scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?", { regel.BTW_CODE }).toInt();
    // Searches by account, together with invoice, relation and journal, so the test comes before
    // any line number is moved.
    CurrentRecord = RecordRef::Open(c.query("SELECT REKEN FROM TABELB WHERE FAKTUUR=? AND RELAT=? "
                                            "AND REKEN=?" FACTUUR_DAGBOEK,
        { r.faktuur, kop.relatie, btwRek, kop.dagboek }));
    if (!CurrentRecord->eof())
        return; // the invoice has its VAT line for this code already

    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>?", { N });
    r.reken = btwRek;
    // The opposite sign matches the article lines: 100.00 at 2100 basis points (21%) gives -21.00.
    r.bedrag = -regel.BEDRAG.percentOf(basisPunten);
    r.regel = N + 1;
    r.btwCode = regel.BTW_CODE;
    r.btwRek = btwRek;
    r.kostplaats = regel.KOSTPLAATS;
    r.omschrijv = kop.omschrijving;
    voegRegelIn(c, r);
    tx.commit();
}

// Updates one invoice line and gives the whole invoice the debtor of the header, in one
// transaction. A record without line number is ignored, and an empty invoice number counts as 0.
// The amount is stored with the sign it has, unlike in ReplaceFacturenVanuitBoeken.
void mutatieboeken::ReplaceMutatieBoekenVanuitBoekingenFactuur(
    const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    if (data::Trim(regel.REGEL).empty())
        return;
    const std::string faktuurTekst = data::Trim(regel.FAKTUUR).empty() ? "0" : regel.FAKTUUR;
    const int64_t N = regelNummer(regel);
    const int64_t faktuur = data::GeheelOfWeiger(faktuurTekst, "factuurnummer");
    const std::string datum = data::IsoDatumOfWeiger(kop.datum, "factuurdatum");

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // Sets the invoice number first, because the next statement finds its lines by that number; a
    // line that just changed number would otherwise miss the new debtor.
    c.execute("UPDATE TABELB SET REKEN=?, TEGEN_REKE=0, SUBADMIN=?, FAKTUUR=? WHERE REGEL=?",
        { data::GeheelOfWeiger(regel.REKEN, "rekeningnummer"), regel.SUBADMIN, faktuur, N });
    // The debtor of the header goes to this invoice's own lines, not to other journals'
    // lines that happen to carry the same number.
    c.execute(
        "UPDATE TABELB SET RELAT=? WHERE FAKTUUR=?" FACTUUR_DAGBOEK, { kop.relatie, faktuur, kop.dagboek });
    c.execute("UPDATE TABELB SET DATUM=?, OMSCHRIJV=?, BEDRAG=?, ART_NUMMER=? WHERE REGEL=?",
        { datum, data::Knip(regel.OMSCHRIJV, 30), regel.BEDRAG, regel.ART_NUMMER, N });
    tx.commit();
}

void mutatieboeken::ReplaceFacturenVanuitBoeken(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    const std::string faktuur = data::Trim(regel.FAKTUUR).empty() ? "0" : regel.FAKTUUR;
    // Turns the sign around, as article lines are stored opposite to the debtor line. Period,
    // relation kind and cost centre are not in the list and keep their stored values.
    db::DatabaseConnectie().execute(
        "UPDATE TABELB SET REKEN=?, RELAT=?, FAKTUUR=?, DATUM=?, DB_SOORT=?, BEDRAG=?, "
        "OMSCHRIJV=?, ART_NUMMER=?, BTW_REK=?, BTW_CODE=? WHERE REGEL=?",
        { data::GeheelOfWeiger(regel.REKEN, "rekeningnummer"), kop.relatie,
            data::GeheelOfWeiger(faktuur, "factuurnummer"), data::IsoDatumOfWeiger(kop.datum, "factuurdatum"),
            "F", -regel.BEDRAG, data::Knip(regel.OMSCHRIJV, 30), regel.ART_NUMMER, regel.BTW_REK,
            regel.BTW_CODE, regelNummer(regel) });
}

// Finds the VAT line by invoice, relation, account and journal, as its line number is not known
// here. BTW_REK is therefore passed twice, as the value to store and as the account to search. The
// VAT itself becomes the line's amount with the sign reversed, and BTW_BEDRAG goes to 0.
void mutatieboeken::ReplaceBTWFacturenVanuitBoeken(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    const std::string faktuur = data::Trim(regel.FAKTUUR).empty() ? "0" : regel.FAKTUUR;
    db::DatabaseConnectie().execute(
        "UPDATE TABELB SET DATUM=?, DB_SOORT=?, BEDRAG=?, BTW_CODE=?, BTW_REK=?, BTW_BEDRAG=0, "
        "PERIODE=? WHERE FAKTUUR=? AND RELAT=? AND REKEN=?" FACTUUR_DAGBOEK,
        { data::IsoDatumOfWeiger(kop.datum, "factuurdatum"), "F", -regel.BTW_BEDRAG, regel.BTW_CODE,
            regel.BTW_REK, regel.PERIODE, data::GeheelOfWeiger(faktuur, "factuurnummer"), kop.relatie,
            regel.BTW_REK, kop.dagboek });
}

void mutatieboeken::DeleteMutatieBoekenobvFactuurNr(const std::string& strMutatieBoekenId)
{
    // An empty text stops here instead of counting as 0, which would delete the kind F lines that
    // carry invoice number 0.
    if (data::Trim(strMutatieBoekenId).empty())
        return;
    db::DatabaseConnectie().execute("DELETE FROM TABELB WHERE DB_SOORT='F' AND FAKTUUR=?",
        { data::GeheelOfWeiger(strMutatieBoekenId, "factuurnummer") });
}

} // namespace tkr

namespace tkr {

// ---------------------------------------------------------------- changes of other screens

void mutatieboeken::SchuifOp(db::Connection& c, int64_t vanaf)
{
    // Line `vanaf` itself moves too, which leaves its number free for the caller's new line.
    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>=?", { vanaf });
}

// Line `regel` itself does not move, so it must be deleted beforehand; otherwise the next line
// would come to share its number.
void mutatieboeken::SluitGat(db::Connection& c, int64_t regel)
{
    c.execute("UPDATE TABELB SET REGEL=REGEL-1 WHERE REGEL>?", { regel });
}

// NULL would otherwise spread: a sum with NULL is NULL, so TelBewegingenBijBeginregels could not
// add to such a line, and a test on BEDRAG=0 passes it by.
void mutatieboeken::ZetLegeBedragenOpNul(db::Connection& c)
{
    c.execute("UPDATE TABELB SET BEDRAG=0 WHERE BEDRAG IS NULL");
}

// The total is stored as given, without a change of sign, and the period goes along in the same
// statement.
void mutatieboeken::ZetDebiteurregel(db::Connection& c, int64_t faktuur, Money totaal, int periode)
{
    c.execute("UPDATE TABELB SET BEDRAG=?, PERIODE=? WHERE SUBADMIN='D' AND DB_SOORT='F' AND FAKTUUR=?",
        { totaal, periode, faktuur });
}

// An article line on the same account has kind "F" and is left alone. COALESCE lets NULL and an
// empty kind both count as a VAT line. The caller supplies the amount with its sign.
void mutatieboeken::ZetBtwregel(db::Connection& c, int64_t faktuur, int64_t btwRekening, Money bedrag)
{
    c.execute("UPDATE TABELB SET BEDRAG=? WHERE REKEN=? AND FAKTUUR=? AND DB_SOORT='F' "
              "AND COALESCE(SUBADMIN,'')=''",
        { bedrag, btwRekening, faktuur });
}

void mutatieboeken::ZetFactuurPeriode(db::Connection& c, int64_t faktuur, int periode)
{
    c.execute("UPDATE TABELB SET PERIODE=? WHERE DB_SOORT='F' AND FAKTUUR=?", { periode, faktuur });
}

// Without a period the stored one is kept, not reset.
void mutatieboeken::ZetBedrag(db::Connection& c, int64_t regel, Money bedrag, std::optional<int> periode)
{
    if (periode)
        c.execute("UPDATE TABELB SET BEDRAG=?, PERIODE=? WHERE REGEL=?", { bedrag, *periode, regel });
    else
        c.execute("UPDATE TABELB SET BEDRAG=? WHERE REGEL=?", { bedrag, regel });
}

// Also sets the kind to "F", so that the line is found as an article line by
// FactuurregelsVanGroep.
void mutatieboeken::ZetFactuurregelPeriode(db::Connection& c, int64_t regel, int periode)
{
    c.execute("UPDATE TABELB SET PERIODE=?, SUBADMIN='F' WHERE REGEL=?", { periode, regel });
}

// Spreads changed header data over an invoice in steps, because each column belongs to different
// lines. The description goes to the debtor and VAT lines only: article lines keep their own,
// which has the VAT code at position 30. The delivery address goes to the debtor line alone, as
// ART_NUMMER is the article on article lines. The relation goes to every line of the invoice.
void mutatieboeken::WijzigFactuurkop(db::Connection& c, int64_t faktuur, const std::string& omschrijving,
    const std::string& isoDatum, int64_t relatie, int64_t afleveradres)
{
    c.execute("UPDATE TABELB SET OMSCHRIJV=?, DATUM=? WHERE FAKTUUR=? AND SUBADMIN='D' AND DB_SOORT='F'",
        { data::Knip(omschrijving, 30), isoDatum, faktuur });
    c.execute("UPDATE TABELB SET OMSCHRIJV=?, DATUM=? WHERE FAKTUUR=? AND COALESCE(SUBADMIN,'')='' "
              "AND DB_SOORT='F'",
        { data::Knip(omschrijving, 30), isoDatum, faktuur });
    c.execute("UPDATE TABELB SET RELAT=?, ART_NUMMER=? WHERE SUBADMIN='D' AND FAKTUUR=? AND DB_SOORT='F'",
        { relatie, afleveradres, faktuur });
    c.execute("UPDATE TABELB SET RELAT=? WHERE DB_SOORT='F' AND FAKTUUR=?", { relatie, faktuur });
}

// Only lines that still have the old kind are changed, so lines of another kind under the same
// journal code keep both kind and counter-account.
void mutatieboeken::ZetDagboekSoort(db::Connection& c, const std::string& code, const std::string& oudeSoort,
    const std::string& soort, int64_t tegen)
{
    c.execute("UPDATE TABELB SET TEGEN_REKE=?, DB_SOORT=? WHERE DB_SOORT=? AND S=?",
        { tegen, soort, oudeSoort, code });
}

void mutatieboeken::ZetDagboekTegenrekening(db::Connection& c, const std::string& code, int64_t tegen)
{
    c.execute("UPDATE TABELB SET TEGEN_REKE=? WHERE S=?", { tegen, code });
}

// Removes all lines of the journal, but only if TABELC gives that journal a bank account; for
// another journal nothing is deleted. BOEK is trimmed in the comparison because the booking
// screen's lines are stored with a trimmed code.
int64_t mutatieboeken::VerwijderBankregels(db::Connection& c, const std::string& boek)
{
    return c.execute("DELETE FROM TABELB WHERE S=? AND EXISTS (SELECT 1 FROM TABELC WHERE "
                     "TRIM(TABELC.BOEK)=TABELB.S AND COALESCE(TRIM(TABELC.BANK_REKEN),'')<>'')",
        { boek });
}

// A comparison with NULL is never true, so a test such as SUBADMIN='' would miss these lines until
// they hold an empty text.
void mutatieboeken::ZetLegeRelatiesoort(db::Connection& c, const std::string& dagboekSoort)
{
    c.execute("UPDATE TABELB SET SUBADMIN='' WHERE SUBADMIN IS NULL AND DB_SOORT=?", { dagboekSoort });
}

// A shared tail for queries, to be put behind a SELECT. Its three parameters are bound in this
// order: VAT code, current account, article group.
const char* mutatieboeken::FactuurregelsVanGroep()
{
    return " FROM TABELB WHERE SUBSTR(OMSCHRIJV,30,1)=? AND REKEN=? AND SUBADMIN='F' AND "
           "ART_NUMMER IN (SELECT ART_NUMMER FROM TABELF WHERE ART_GROEP=?)";
}

void mutatieboeken::VerplaatsFactuurregels(
    db::Connection& c, const std::string& btwCode, int64_t van, int64_t groep, int64_t naar)
{
    // The new account is bound first, as its placeholder stands before those of the shared tail.
    c.execute(
        std::string("UPDATE TABELB SET REKEN=? WHERE ROWID IN (SELECT ROWID") + FactuurregelsVanGroep() + ")",
        { naar, btwCode, van, groep });
}

// Lines with an empty code stay, and so do those with NULL, for which the comparison is not true.
void mutatieboeken::VerwijderDagboekregels(db::Connection& c)
{
    c.execute("DELETE FROM TABELB WHERE S<>''");
}

void mutatieboeken::OpenPeriodes(db::Connection& c, const std::string& van, const std::string& tot)
{
    // Only lines of this booking year: other years' lines with the same period numbers stay closed.
    c.execute(
        "UPDATE TABELB SET DICHT=0 WHERE PERIODE IN (SELECT PERIODE FROM TABELB WHERE DATUM BETWEEN ? AND ?) "
        "AND DATUM BETWEEN ? AND ?",
        { van, tot, van, tot });
}

// ---------------------------------------------------------------- the bank import

mutatieboeken::Bankinvoer::Bankinvoer(db::Connection& c, std::string s, bool metKostenplaats)
    : c_(c)
    , s_(std::move(s))
    , sql_(metKostenplaats ? "INSERT INTO TABELB "
                             "(PERIODE,S,DB_SOORT,REGEL,REKEN,SUBADMIN,RELAT,FAKTUUR,DATUM,BEDRAG,TEGEN_REKE,"
                             "OMSCHRIJV,ART_NUMMER,KOSTPLAATS,BTW_CODE,BTW_REK,BTW_BEDRAG) VALUES "
                             "(0,?,'N',?,?,?,?,?,?,?,?,?,-2,0,0,0,0)"
                           : "INSERT INTO TABELB "
                             "(PERIODE,S,DB_SOORT,REGEL,REKEN,SUBADMIN,RELAT,FAKTUUR,DATUM,BEDRAG,TEGEN_REKE,"
                             "OMSCHRIJV,ART_NUMMER,BTW_CODE,BTW_REK,BTW_BEDRAG) VALUES "
                             "(0,?,'N',?,?,?,?,?,?,?,?,?,-2,0,0,0)")
{
}

// Runs the statement chosen once in the constructor. Its two forms differ only in the KOSTPLAATS
// column, filled with a fixed 0, so the placeholders are the same and this one list serves both;
// TEGEN_REKE comes after BEDRAG here. Imported lines get period 0, kind N and article -2, the
// number by which Saneren spares them.
void mutatieboeken::Bankinvoer::VoegToe(const Bankregel& r)
{
    c_.execute(sql_,
        { s_, r.regel, r.reken, r.subAdmin, r.relat, r.faktuur, r.datum, r.bedrag, r.tegen, r.omschrijving });
}

// ---------------------------------------------------------------- the opening balance

namespace {
// Covers NULL, empty and blank kinds alike, so the deletion and the adding of movements treat the
// same opening lines as having no relation.
constexpr const char* kRelatieloos = "(SUBADMIN IS NULL OR TRIM(SUBADMIN)='')";
} // namespace

// Stores a ready opening line with kind B. Counter-account and VAT columns are 0, and DICHT is set
// to 0 explicitly, so the line is open.
void mutatieboeken::VoegBeginregelIn(db::Connection& c, const Beginregel& r)
{
    c.execute("INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
              "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
              "VALUES (?, ?, 'B', ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, 0)",
        { r.periode, r.s, r.regel, r.reken, r.subAdmin, r.relat, r.faktuur, r.datum, r.bedrag, r.omschrijving,
            r.artNummer, r.kostplaats });
}

// With the flag set, lines that carry an amount stay; without it all opening lines without
// relation go, so that they can be built anew.
void mutatieboeken::VerwijderBeginregelsZonderRelatie(db::Connection& c, bool alleenZonderBedrag)
{
    c.execute(std::string("DELETE FROM TABELB WHERE DB_SOORT='B' AND ") + kRelatieloos
        + (alleenZonderBedrag ? " AND BEDRAG=0" : ""));
}

// Makes one opening line for each A or P account without relation kind, from the previous-year
// column. TABELR holds whole units and TABELB cents, and rounding comes before the cast because
// 0.29*100 can come out just below 29 and would be cut to 28. REGEL stays 0 until
// NummerBeginregels runs.
void mutatieboeken::VoegBeginregelsVanBalansrekeningenIn(
    db::Connection& c, const std::string& s, const std::string& datum)
{
    c.execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT 0, ?, 'B', 0, REKEN, 0, NULL, 0, 0, ?, CAST(ROUND(COALESCE(BEDRAGV,0)*100) AS INTEGER), "
        "NAAMREKENI, 0, 0, 0, 0, 0, 0 FROM TABELR WHERE SOORT IN ('A','P') AND "
        "(TRIM(SUBADMIN)='' OR SUBADMIN IS NULL) ORDER BY REKEN",
        { s, datum });
}

// Adds to what is already there, so running it twice counts the movements twice. COALESCE gives 0
// for an account without movements; a NULL sum would wipe its opening amount. Both dates are
// included.
void mutatieboeken::TelBewegingenBijBeginregels(
    db::Connection& c, const std::string& van, const std::string& tot)
{
    c.execute(
        std::string("UPDATE TABELB SET BEDRAG=BEDRAG+COALESCE((SELECT SUM(o.BEDRAG) FROM TABELB o WHERE "
                    "o.DB_SOORT<>'B' AND o.REKEN=TABELB.REKEN AND o.DATUM BETWEEN ? AND ?),0) "
                    "WHERE DB_SOORT='B' AND ")
            + kRelatieloos,
        { van, tot });
}

// Takes the other side of financial lines off the opening amount of their counter-account. VAT is
// added back because those lines can be stored net: 100.00 with 21.00 VAT lowers the
// counter-account by 121.00. Only counter-accounts that TABELC lists for a journal of kind N take
// part. Like the step above, it is cumulative.
void mutatieboeken::TrekFinancieleTegenboekingenAf(
    db::Connection& c, const std::string& van, const std::string& tot)
{
    c.execute("UPDATE TABELB SET BEDRAG=BEDRAG-COALESCE((SELECT SUM(o.BEDRAG+COALESCE(o.BTW_BEDRAG,0)) FROM "
              "TABELB o WHERE "
              "o.DB_SOORT='N' AND o.TEGEN_REKE=TABELB.REKEN AND o.DATUM BETWEEN ? AND ? AND EXISTS "
              "(SELECT 1 FROM TABELC WHERE TABELC.DB_SOORT='N' AND TABELC.TEGENREKEN>0 AND "
              "TABELC.TEGENREKEN=o.TEGEN_REKE)),0) WHERE DB_SOORT='B'",
        { van, tot });
}

// Relation kind, relation and invoice number together identify the item. Its amount is replaced,
// not added to, and an item without opening line is not created.
void mutatieboeken::ZetBeginregelVanPost(
    db::Connection& c, const std::string& soort, int64_t relat, int64_t faktuur, Money bedrag)
{
    c.execute("UPDATE TABELB SET BEDRAG=? WHERE DB_SOORT='B' AND SUBADMIN=? AND RELAT=? AND FAKTUUR=?",
        { bedrag, soort, relat, faktuur });
}

// Includes lines dated on `datum` itself; the date must be yyyy-mm-dd for the text comparison to
// follow the calendar.
void mutatieboeken::VerwijderBeginregelsVanaf(
    db::Connection& c, const std::string& soort, const std::string& datum)
{
    c.execute("DELETE FROM TABELB WHERE DB_SOORT='B' AND SUBADMIN=? AND DATUM>=?", { soort, datum });
}

// Clears the way for VoegBtwBeginregelsIn with the same group, which would otherwise add a second
// line for each account.
void mutatieboeken::VerwijderBtwBeginregels(db::Connection& c, int64_t groep)
{
    c.execute(
        "DELETE FROM TABELB WHERE DB_SOORT='B' AND REKEN IN (SELECT REKEN FROM TABELR WHERE GROEP=? AND "
        "SOORT='P')",
        { groep });
}

// Lines start at amount 0 and number 0: TelBtwBijBeginregels supplies the amounts and
// NummerBeginregels the numbers. The former handles group 91 only, so lines of another group would
// keep their 0.
void mutatieboeken::VoegBtwBeginregelsIn(
    db::Connection& c, const std::string& s, const std::string& datum, int64_t groep)
{
    c.execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
        "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS, DICHT) "
        "SELECT 0, ?, 'B', 0, REKEN, 0, NULL, 0, 0, ?, 0, 'BTW-bedrag begin boekjaar', 0, 0, 0, 0, 0, 0 "
        "FROM TABELR WHERE SOORT='P' AND GROEP=? ORDER BY REKEN",
        { s, datum, groep });
}

// Replaces the opening amount with the computed sum, so a repeat gives the same result. Lines
// booked on their own VAT account are excluded from the second sum, as the first has them already.
// With 21.00 VAT, a line on 4000 without relation adds 21.00, while a V line of a relation on 8000
// subtracts it. The numbered parameters let each date and control account be used several times.
void mutatieboeken::TelBtwBijBeginregels(db::Connection& c, const std::string& van, const std::string& tot,
    int64_t debiteuren, int64_t crediteuren)
{
    // What was booked on the account itself, and the VAT that lines put on it as their VAT
    // account, with the sign the ledger gives it. The VAT of a debtor's or creditor's line
    // on its control account, and of a purchase or sales line of a relation booked on
    // another account, counts against the account; an invoice's VAT also stands on the
    // account as a line of its own.
    c.execute(
        "UPDATE TABELB SET BEDRAG=COALESCE((SELECT SUM(o.BEDRAG) FROM TABELB o WHERE o.DB_SOORT<>'B' AND "
        "o.REKEN=TABELB.REKEN AND o.DATUM BETWEEN ?1 AND ?2),0) + COALESCE((SELECT SUM(CASE WHEN "
        "(COALESCE(o.SUBADMIN,'')='D' AND o.REKEN=?3) OR (COALESCE(o.SUBADMIN,'')='C' AND o.REKEN=?4) OR "
        "(o.DB_SOORT='V' AND o.RELAT<>0 AND o.REKEN<>?3) OR (o.DB_SOORT='I' AND o.RELAT<>0 AND o.REKEN<>?4) "
        "THEN -COALESCE(o.BTW_BEDRAG,0) ELSE COALESCE(o.BTW_BEDRAG,0) END) FROM TABELB o WHERE "
        "o.DB_SOORT<>'B' AND o.BTW_REK=TABELB.REKEN AND o.REKEN<>o.BTW_REK AND o.DATUM BETWEEN ?1 AND ?2 "
        "AND o.BTW_REK IN (SELECT BTW_REK FROM TABELW)),0) "
        "WHERE DB_SOORT='B' AND REKEN IN (SELECT REKEN FROM TABELR WHERE SOORT='P' AND GROEP=91)",
        { van, tot, debiteuren, crediteuren });
}

// Sets every opening line of the account to this amount, so it suits an account that has just one.
void mutatieboeken::ZetBeginregelVanRekening(db::Connection& c, int64_t reken, Money bedrag)
{
    c.execute("UPDATE TABELB SET BEDRAG=? WHERE DB_SOORT='B' AND REKEN=?", { bedrag, reken });
}

// Numbers the opening lines from 1 by account, relation and invoice; rowid settles ties, so the
// order is fixed even for equal lines.
void mutatieboeken::NummerBeginregels(db::Connection& c)
{
    c.execute("UPDATE TABELB SET REGEL=n.nr FROM (SELECT rowid AS id, ROW_NUMBER() OVER "
              "(ORDER BY REKEN, RELAT, FAKTUUR, rowid) AS nr FROM TABELB WHERE DB_SOORT='B') AS n "
              "WHERE TABELB.rowid=n.id");
}

// Run this after NummerBeginregels, because counting starts from the highest opening number: with
// 40 opening lines the first other line gets 41. The remaining lines keep their mutual order, with
// rowid deciding between equal numbers.
void mutatieboeken::NummerNaBeginregels(db::Connection& c)
{
    c.execute("UPDATE TABELB SET REGEL=n.nr FROM (SELECT rowid AS id, ROW_NUMBER() OVER (ORDER BY REGEL, "
              "rowid) "
              "+ (SELECT COALESCE(MAX(REGEL),0) FROM TABELB WHERE DB_SOORT='B') AS nr FROM TABELB WHERE "
              "DB_SOORT<>'B') AS n WHERE TABELB.rowid=n.id");
}

} // namespace tkr

namespace tkr {

// ---------------------------------------------------------------- a new administration

void mutatieboeken::VerwijderAlleRegels(db::Connection& c)
{
    // The prefix main pins the deletion to the administration being filled, since a source
    // database is attached as bron in the steps below.
    c.execute("DELETE FROM main.TABELB");
}

// Works like VoegBeginregelIn, but names the main database and leaves DICHT to the column's
// default.
void mutatieboeken::VoegOvergenomenBeginregelIn(db::Connection& c, const Beginregel& r)
{
    c.execute("INSERT INTO main.TABELB (Periode, S, DB_Soort, Regel, Tegen_Reke, Reken, SubAdmin, Relat, "
              "Faktuur, Datum, Bedrag, Omschrijv, Art_Nummer, BTW_Code, BTW_Rek, BTW_Bedrag, Kostplaats) "
              "VALUES (?, ?, 'B', ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?)",
        { r.periode, r.s, r.regel, r.reken, r.subAdmin, r.relat, r.faktuur, r.datum, r.bedrag, r.omschrijving,
            r.artNummer, r.kostplaats });
}

// Needs the source database attached as bron. It takes the current balance BEDRAG, not the
// previous-year column, converts it to cents and skips balances that round to 0. DISTINCT merges
// identical account rows. Accounts with a relation kind are left to VoegOvergenomenRestregelsIn.
void mutatieboeken::VoegOvergenomenBalansregelsIn(
    db::Connection& c, const std::string& s, const std::string& datum)
{
    c.execute(
        "INSERT INTO main.TABELB (Periode, S, DB_Soort, Regel, Reken, Tegen_Reke, SubAdmin, Relat, Faktuur, "
        "Datum, Bedrag, Omschrijv, Art_Nummer, BTW_Code, BTW_Rek, BTW_Bedrag, Kostplaats) "
        "SELECT DISTINCT 0, ?, 'B', 0, REKEN, 0, NULL, 0, 0, ?, CAST(ROUND(BEDRAG*100) AS INTEGER), "
        "NAAMREKENI, "
        "0, 0, 0, 0, 0 FROM bron.TABELR WHERE (Soort='A' OR Soort='P') AND (trim(SubAdmin)='' OR SubAdmin IS "
        "NULL) AND ROUND(BEDRAG*100)<>0",
        { s, datum });
}

// Books what the items taken over do not explain of a relation account's balance. With a balance
// of 500.00, so 50000 cents, and items of 48000, one line of 2000 is added; a difference of 0 adds
// none. Only lines with a rowid above `naRowid` count as items, so pass the highest rowid from
// before they were inserted.
void mutatieboeken::VoegOvergenomenRestregelsIn(
    db::Connection& c, const std::string& s, const std::string& datum, int64_t naRowid)
{
    c.execute(
        "INSERT INTO main.TABELB (Periode, S, DB_Soort, Regel, Reken, Tegen_Reke, SubAdmin, Relat, Faktuur, "
        "Datum, Bedrag, Omschrijv, Art_Nummer, BTW_Code, BTW_Rek, BTW_Bedrag, Kostplaats) "
        "SELECT 0, ?, 'B', 0, REKEN, 0, NULL, 0, 0, ?, rest, NAAMREKENI, 0, 0, 0, 0, 0 FROM (SELECT REKEN, "
        "NAAMREKENI, CAST(ROUND(BEDRAG*100) AS INTEGER) - COALESCE((SELECT SUM(b.Bedrag) FROM main.TABELB b "
        "WHERE b.Reken=r.REKEN AND b.rowid>?),0) AS rest FROM bron.TABELR r WHERE (Soort='A' OR Soort='P') "
        "AND trim(SubAdmin)<>'' GROUP BY REKEN) WHERE rest<>0",
        { s, datum, naRowid });
}

// Runs last, as it numbers every line in the main table from 1 by account, relation kind, relation
// and invoice, and then puts them all in period `maand`. Lines added afterwards would keep number
// 0 or their own number.
void mutatieboeken::NummerOvergenomenRegels(db::Connection& c, int maand)
{
    const auto volgorde
        = c.query("SELECT rowid FROM main.TABELB ORDER BY Reken, SubAdmin, Relat, Faktuur, rowid");
    int64_t nummer = 0;
    for (const auto& r : volgorde.rows())
        c.execute("UPDATE main.TABELB SET Regel=? WHERE rowid=?", { ++nummer, r[0] });
    c.execute("UPDATE main.TABELB SET Periode=?", { maand });
}

} // namespace tkr
