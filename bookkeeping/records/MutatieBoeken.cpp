/*
 * Stores, changes and removes the booking lines of TABELB, for two sources: lines entered in a
 * journal and lines written from an invoice head. An entered line is prepared by bereidRegelVoor,
 * checked on its relation kind, turned into columns by kolommen and then inserted or updated.
 * Invoice lines take journal, number, date and relation from the Factuurkop. REGEL is both the key
 * and the position of a line, so a writer that opens or closes a place in the middle shifts the
 * later lines in the same transaction.
 */
#include "bookkeeping/records/MutatieBoeken.h"
#include "data/Gedeeld.h"

#include <cmath>

namespace tkr {

namespace {

// The columns of one booking line as it is stored.
struct Regelwaarden {
    // What a writer does not set is stored as 0 or as empty text; the invoice lines rely on this
    // for TEGEN_REKE and BTW_BEDRAG.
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

// Writes the line at the number it carries and makes no room for it: a caller that inserts between
// existing lines shifts those first. The values follow the order of the column list, so the two
// change together.
void voegRegelIn(db::Connection& c, const Regelwaarden& r)
{
    c.execute("INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
              "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { r.periode, r.s, r.dbSoort, r.regel, r.reken, r.tegenReke, r.subAdmin, r.relat, r.faktuur, r.datum,
            r.bedrag, data::Knip(r.omschrijv, 30), r.artNummer, r.btwCode, r.btwRek, r.btwBedrag,
            r.kostplaats });
}

// The record holds its line number as text; the writers calculate with this integer and put the
// result back as text.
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

// Lines of these two kinds get a counter-account only when they have a relation, and only they can
// lose their relation kind in bereidRegelVoor.
bool isVofI(const std::string& k)
{
    return k == "V" || k == "I";
}

// Compares as numbers when both texts read as one, so that "0130" and "130" are the same account;
// otherwise the trimmed texts decide.
bool zelfdeRekening(const std::string& a, const std::string& b)
{
    auto x = data::LeesGeheel(a);
    auto y = data::LeesGeheel(b);
    if (x && y)
        return *x == *y;
    return data::Trim(a) == data::Trim(b);
}

// T stays 0 when the counter-account was not asked for; InsertExtraBoekingsRegel then works out
// its own from A.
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
    // The changes are made in the copy inside `uit`, which the writers return, so the caller sees
    // the line as it was prepared.
    auto& b = uit.regel;
    const std::string& K = d.soort;
    const int64_t R = b.RELAT;
    Voorbereiding v;
    v.A = eigenRekening(d);
    if (data::Trim(b.FAKTUUR).empty())
        b.FAKTUUR = "0";
    // Example with journal account 1300 and relation 25 of kind "D": 1300 when the journal's
    // account is the default, 0 when it is not. Without a relation it is 0 in both cases.
    uit.tegenRekening = (R != 0 && (d.standaardRekening || b.SUBADMIN.empty())) ? v.A : 0;
    if (metTegenrekening) {
        if (!isVofI(K))
            v.T = v.A;
        else
            v.T = (R != 0 && (b.SUBADMIN.empty() || d.standaardRekening)) ? v.A : 0;
    }
    // Example: in a V journal with default account 1300, a line on 8000 with kind "D" is stored
    // with an empty kind, while a line on 1300 keeps its "D". The relation number stays in both.
    if (isVofI(K) && d.standaardRekening && !zelfdeRekening(b.REKEN, d.rekening))
        b.SUBADMIN.clear();
    return v;
}

// Runs after the preparation, so a kind that was cleared there is no longer judged, and before the
// first statement, so an unknown kind leaves the booking file as it was.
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
    // Text is converted to numbers and dates here, before the writer's first statement, so a value
    // that a conversion refuses changes no line.
    Regelwaarden r;
    r.periode = b.PERIODE;
    r.s = data::Trim(d.code);
    r.dbSoort = d.soort;
    r.regel = regelNummer(b);
    r.reken = data::GeheelOfWeiger(b.REKEN, "rekeningnummer");
    r.tegenReke = tegenReke;
    r.subAdmin = b.SUBADMIN;
    r.relat = b.RELAT;
    // An empty document number has become "0" in bereidRegelVoor by now, so a line without a
    // document can still be converted.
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

// Leaves S, DB_SOORT and ART_NUMMER as the row has them. A line therefore cannot change journal
// this way, and an extra line must get these three from elsewhere.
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
    // The record itself is changed, so the caller gets the net amount back: 121.00 with 21.00 VAT
    // becomes 100.00. With a relation kind the line keeps 121.00.
    if (dagboek.soort == "N" && b.SUBADMIN.empty())
        b.BEDRAG -= b.BTW_BEDRAG; // a financial line without relation is stored net of VAT
    controleerRelatieSoort(b);
    const Regelwaarden r = kolommen(b, dagboek, v.T, b.BEDRAG);

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>=?", { r.regel });
    voegRegelIn(c, r);
    tx.commit();
    return uit;
}

// Adds a line below line N - 1 in two steps: the line above is copied to place N, then
// werkRegelBij writes the new values over the copy.
OpgeslagenRegel mutatieboeken::InsertExtraBoekingsRegel(
    const BoekingsregelRecord& regel, const Boekingsdagboek& dagboek)
{
    OpgeslagenRegel uit { regel };
    auto& b = uit.regel;
    const Voorbereiding v = bereidRegelVoor(dagboek, false, uit);
    controleerRelatieSoort(b);
    const std::string& K = dagboek.soort;
    // The kind is looked at after the preparation may have cleared it. In a V journal with default
    // account 1300, a line of relation 25 on 8000 gets 1300 as counter-account; one on 1300 that
    // still has kind "D" gets 0.
    const int64_t tegen = (K == "N" || (isVofI(K) && b.RELAT != 0 && b.SUBADMIN.empty())) ? v.A : 0;
    // Only the stored amount is net; the returned record keeps the amount with VAT.
    const Money bedrag = K == "N" ? b.BEDRAG - b.BTW_BEDRAG : b.BEDRAG;
    Regelwaarden r = kolommen(b, dagboek, tegen, bedrag);
    const int64_t N = r.regel;

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The line above gives journal, kind and article; without it nothing is moved.
    if (c.query("SELECT REGEL FROM TABELB WHERE REGEL=? LIMIT 1", { N - 1 }).eof())
        throw db::DbError(0, "Regel " + std::to_string(N - 1) + " bestaat niet.");
    // Runs before the copy, since the copy takes number N itself. The line above keeps its number
    // and can still be found as N - 1.
    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>?", { N - 1 });
    // Only S, DB_SOORT and ART_NUMMER of the copy last; the update that follows overwrites every
    // other copied column.
    c.execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, TEGEN_REKE, REKEN, KOSTPLAATS, SUBADMIN, RELAT, "
        "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG) "
        "SELECT PERIODE, S, DB_SOORT, ?, TEGEN_REKE, REKEN, KOSTPLAATS, SUBADMIN, RELAT, FAKTUUR, DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG FROM TABELB WHERE REGEL=?",
        { N, N - 1 });
    werkRegelBij(c, r);
    tx.commit();
    // The returned record already points at the place below the new line, ready for a following
    // one.
    b.REGEL = std::to_string(N + 1);
    return uit;
}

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
    c.execute("DELETE FROM TABELB WHERE REGEL=?", { regel });
    c.execute("UPDATE TABELB SET REGEL=REGEL-1 WHERE REGEL>?", { regel });
    tx.commit();
}

int64_t mutatieboeken::BepaalHoogsteRegelNr()
{
    const auto hoogste = db::DatabaseConnectie().scalar("SELECT MAX(REGEL) FROM TABELB");
    return (hoogste.isNull() || hoogste.toInt() == 0) ? 1 : hoogste.toInt() + 1;
}

// ---------------------------------------------------------------- invoices

std::optional<std::string> mutatieboeken::BepaalHoogsteFactuurNr()
{
    // Counts debtor lines of kind F only, the line that InsertFactuurinMutatieBoeken1 writes for
    // an invoice, over all journals together.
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

// Text that is no whole number counts as an invoice that does not exist. The search looks at
// debtor lines in every journal, as the numbering does.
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
    // Account, amount and relation kind are left to the caller. The VAT amount column stays 0 on
    // invoice lines, because VAT gets lines of its own.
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
    // On head lines ART_NUMMER holds the delivery address of the invoice; on item lines it holds
    // the article.
    r.artNummer = kop.afleveradres;
    return r;
}

// A VAT head line after `b`: line N + 1 on `reken`.
BoekingsregelRecord btwKopregel(
    const BoekingsregelRecord& b, const Factuurkop& kop, const char* reken, int64_t btwCode)
{
    BoekingsregelRecord uit = b;
    uit.REKEN = reken;
    uit.REGEL = std::to_string(regelNummer(b) + 1);
    // The line starts with amount zero and has its own account as VAT account too. No lines are
    // shifted, so number N + 1 must be free.
    voegRegelIn(
        db::DatabaseConnectie(), factuurKopregel(uit, kop, reken, "", Money(), btwCode, std::stoll(reken)));
    return uit;
}

} // namespace

// The debtor amount keeps its sign, while the item and VAT lines of the invoice are stored with
// the sign turned.
void mutatieboeken::InsertFactuurinMutatieBoeken1(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    voegRegelIn(db::DatabaseConnectie(), factuurKopregel(regel, kop, regel.REKEN, "D", regel.BEDRAG, 0, 0));
}

BoekingsregelRecord mutatieboeken::InsertFactuurinMutatieBoeken2(
    const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    // Code and account are fixed for the two head lines; InsertFactuurBTWinMutatieBoeken looks its
    // account up in TABELW instead.
    return btwKopregel(regel, kop, "1701", 1);
}

BoekingsregelRecord mutatieboeken::InsertFactuurinMutatieBoeken3(
    const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    return btwKopregel(regel, kop, "1702", 2);
}

void mutatieboeken::InsertFactuurinMutatieBoeken4(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    Regelwaarden r = factuurRegel(regel, kop);
    r.reken = data::GeheelOfWeiger(regel.REKEN, "rekeningnummer");
    // An item of 100.00 is stored as -100.00, opposite to the debtor line.
    r.bedrag = -regel.BEDRAG;
    // Kind "F" keeps item lines out of the invoice number lookups, which take kind "D" only.
    r.subAdmin = "F";
    r.btwCode = regel.BTW_CODE;
    r.btwRek = regel.BTW_REK;
    r.kostplaats = regel.KOSTPLAATS;
    r.omschrijv = regel.OMSCHRIJV; // the 30-character line record, blanks included
    r.artNummer = regel.ART_NUMMER;
    voegRegelIn(db::DatabaseConnectie(), r);
}

// Adds a VAT line directly below item line N, at most one for each VAT account of an invoice.
// Codes of 0 or less have no VAT line.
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
    // The existing line is recognised by its account, not by its code, so two codes that share a
    // VAT account also share the line. Nothing has been written yet when the method stops here.
    CurrentRecord = RecordRef::Open(c.query("SELECT REKEN FROM TABELB WHERE FAKTUUR=? AND RELAT=? "
                                            "AND REKEN=?" FACTUUR_DAGBOEK,
        { r.faktuur, kop.relatie, btwRek, kop.dagboek }));
    if (!CurrentRecord->eof())
        return; // the invoice has its VAT line for this code already

    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>?", { N });
    r.reken = btwRek;
    // An amount of 100.00 at 2100 basis points gives -21.00.
    r.bedrag = -regel.BEDRAG.percentOf(basisPunten);
    r.regel = N + 1;
    r.btwCode = regel.BTW_CODE;
    r.btwRek = btwRek;
    r.kostplaats = regel.KOSTPLAATS;
    r.omschrijv = kop.omschrijving;
    voegRegelIn(c, r);
    tx.commit();
}

void mutatieboeken::ReplaceMutatieBoekenVanuitBoekingenFactuur(
    const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    // A line that has no number yet is not in the booking file, so there is nothing to change.
    if (data::Trim(regel.REGEL).empty())
        return;
    const std::string faktuurTekst = data::Trim(regel.FAKTUUR).empty() ? "0" : regel.FAKTUUR;
    const int64_t N = regelNummer(regel);
    const int64_t faktuur = data::GeheelOfWeiger(faktuurTekst, "factuurnummer");
    const std::string datum = data::IsoDatumOfWeiger(kop.datum, "factuurdatum");

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The line gets its invoice number first, so that the next statement, which searches by that
    // number, also reaches this line.
    c.execute("UPDATE TABELB SET REKEN=?, TEGEN_REKE=0, SUBADMIN=?, FAKTUUR=? WHERE REGEL=?",
        { data::GeheelOfWeiger(regel.REKEN, "rekeningnummer"), regel.SUBADMIN, faktuur, N });
    // The debtor of the header goes to this invoice's own lines, not to other journals'
    // lines that happen to carry the same number.
    c.execute(
        "UPDATE TABELB SET RELAT=? WHERE FAKTUUR=?" FACTUUR_DAGBOEK, { kop.relatie, faktuur, kop.dagboek });
    // The amount is stored with the sign it has in the record; ReplaceFacturenVanuitBoeken turns
    // it.
    c.execute("UPDATE TABELB SET DATUM=?, OMSCHRIJV=?, BEDRAG=?, ART_NUMMER=? WHERE REGEL=?",
        { datum, data::Knip(regel.OMSCHRIJV, 30), regel.BEDRAG, regel.ART_NUMMER, N });
    tx.commit();
}

// Rewrites one item line found by its number, with the sign turned as when it was inserted.
// Journal, period, relation kind and cost centre stay as stored.
void mutatieboeken::ReplaceFacturenVanuitBoeken(const BoekingsregelRecord& regel, const Factuurkop& kop)
{
    const std::string faktuur = data::Trim(regel.FAKTUUR).empty() ? "0" : regel.FAKTUUR;
    db::DatabaseConnectie().execute(
        "UPDATE TABELB SET REKEN=?, RELAT=?, FAKTUUR=?, DATUM=?, DB_SOORT=?, BEDRAG=?, "
        "OMSCHRIJV=?, ART_NUMMER=?, BTW_REK=?, BTW_CODE=? WHERE REGEL=?",
        { data::GeheelOfWeiger(regel.REKEN, "rekeningnummer"), kop.relatie,
            data::GeheelOfWeiger(faktuur, "factuurnummer"), data::IsoDatumOfWeiger(kop.datum, "factuurdatum"),
            "F", -regel.BEDRAG, data::Knip(regel.OMSCHRIJV, 30), regel.ART_NUMMER, regel.BTW_REK,
            regel.BTW_CODE, regelNummer(regel) });
}

// Finds the VAT line by invoice, relation and VAT account instead of by line number, so the item
// line's own record can be passed. Its VAT amount becomes the line's amount with the sign turned:
// 21.00 is stored as -21.00.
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

// Removes the lines of kind F with this number in every journal. The remaining lines keep their
// numbers, unlike after VerwijderBoekingsRegel. An empty number deletes nothing, not even lines
// with number 0.
void mutatieboeken::DeleteMutatieBoekenobvFactuurNr(const std::string& strMutatieBoekenId)
{
    if (data::Trim(strMutatieBoekenId).empty())
        return;
    db::DatabaseConnectie().execute("DELETE FROM TABELB WHERE DB_SOORT='F' AND FAKTUUR=?",
        { data::GeheelOfWeiger(strMutatieBoekenId, "factuurnummer") });
}

} // namespace tkr
