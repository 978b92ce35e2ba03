/*
 * Stores and changes the booking lines in TABELB, for ordinary journals and for sales invoices.
 * The ordinary writers first adjust the shared buffer Boekingsregel, using the search terms in
 * Zoekterm and the current relation, then copy it into a Regelwaarden and write that. The invoice
 * writers skip that preparation and take number, date and account from the shared Factuur
 * variables. REGEL numbers the lines across the whole table, so inserting in the middle first
 * moves up the lines behind it. Callers set the shared state beforehand, REGEL above all, and
 * several methods leave changed values in the buffer for the next call.
 */
#include "data/mutatieboeken.h"
#include "data/Gedeeld.h"

#include <cmath>

namespace tkr {

namespace {

// The columns of one booking line as it is stored.
struct Regelwaarden {
    int64_t periode = 0;
    std::string s, dbSoort;
    // A tegenReke of 0 means the line has no counter-account; the invoice writers leave it so.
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

// Does not make room for the line: the caller must have moved the later lines or supply a number
// past the end. The values stand in the order of the column list, so a column added to one must go
// to the same place in the other.
void voegRegelIn(db::Connection& c, const Regelwaarden& r)
{
    c.execute("INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, REKEN, TEGEN_REKE, SUBADMIN, RELAT, FAKTUUR, "
              "DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG, KOSTPLAATS) "
              "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        { r.periode, r.s, r.dbSoort, r.regel, r.reken, r.tegenReke, r.subAdmin, r.relat, r.faktuur, r.datum,
            r.bedrag, data::Knip(r.omschrijv, 30), r.artNummer, r.btwCode, r.btwRek, r.btwBedrag,
            r.kostplaats });
}

int64_t regelNummer()
{
    return data::GeheelOfWeiger(Boekingsregel.REGEL, "regelnummer");
}

// The journal's own account (`Zoekterm` 2, "0" or empty for none).
int64_t eigenRekening()
{
    if (data::Trim(Zoekterm[2]).empty())
        return 0;
    return data::GeheelOfWeiger(Zoekterm[2], "tegenrekening");
}

// For these two kinds the counter-account depends on the relation; the other kinds take the
// journal's own account.
bool isVofI(const std::string& k)
{
    return k == "V" || k == "I";
}

// Compares as numbers when both texts read as whole numbers, otherwise as trimmed text, so that
// "1300 " and "1300" count as the same account.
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

// The preparation every line writer runs on the buffer; step 4 (the counter-account)
// only where `metTegenrekening` is set.
Voorbereiding bereidRegelVoor(bool metTegenrekening)
{
    auto& b = Boekingsregel;
    const std::string& K = Zoekterm[1];
    const int64_t R = HuidigRelatieNummer;
    Voorbereiding v;
    v.A = eigenRekening();
    if (data::Trim(b.FAKTUUR).empty())
        b.FAKTUUR = "0";
    // Set on each call, whatever the journal kind, so no value of an earlier line lingers.
    RegelTegenRekening = (R != 0 && (StandaardRekening == "J" || b.SUBADMIN.empty())) ? v.A : 0;
    if (metTegenrekening) {
        if (!isVofI(K))
            v.T = v.A;
        else
            v.T = (R != 0 && (b.SUBADMIN.empty() || StandaardRekening == "J")) ? v.A : 0;
    }
    // A line on another account than the journal's own loses its relation kind here. Callers that
    // test SUBADMIN after the preparation therefore see the cleared value.
    if (isVofI(K) && StandaardRekening == "J" && !zelfdeRekening(b.REKEN, Zoekterm[2]))
        b.SUBADMIN.clear();
    return v;
}

// Refuses a relation kind other than empty, D, C or S before anything is written. The article
// lines of an invoice carry "F" and do not pass through here.
void controleerRelatieSoort()
{
    const std::string& s = Boekingsregel.SUBADMIN;
    if (!(s.empty() || s == "D" || s == "C" || s == "S"))
        throw db::DbError(0, "Onbekende relatiesoort '" + s + "'");
}

// The columns of line N as the buffer gives them; the counter-account and amount are
// the writer's own.
Regelwaarden uitBuffer(int64_t tegenReke, Money bedrag)
{
    const auto& b = Boekingsregel;
    Regelwaarden r;
    r.periode = b.PERIODE;
    r.s = data::Trim(Zoekterm[0]);
    r.dbSoort = Zoekterm[1];
    r.regel = regelNummer();
    r.reken = data::GeheelOfWeiger(b.REKEN, "rekeningnummer");
    r.tegenReke = tegenReke;
    r.subAdmin = b.SUBADMIN;
    // The relation comes from the shared current number, not from the buffer.
    r.relat = HuidigRelatieNummer;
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

// Leaves S, DB_SOORT and ART_NUMMER as they are stored, so an update cannot move a line to another
// journal. A number that is not in the table changes nothing.
void werkRegelBij(db::Connection& c, const Regelwaarden& r)
{
    c.execute("UPDATE TABELB SET PERIODE=?, REKEN=?, TEGEN_REKE=?, SUBADMIN=?, RELAT=?, FAKTUUR=?, "
              "KOSTPLAATS=?, DATUM=?, BEDRAG=?, OMSCHRIJV=?, BTW_CODE=?, BTW_REK=?, BTW_BEDRAG=? "
              "WHERE REGEL=?",
        { r.periode, r.reken, r.tegenReke, r.subAdmin, r.relat, r.faktuur, r.kostplaats, r.datum, r.bedrag,
            data::Knip(r.omschrijv, 30), r.btwCode, r.btwRek, r.btwBedrag, r.regel });
}

// The invoice date of the screen the invoice is handled on.
std::string factuurDatum(bool vanuitOverzicht)
{
    return vanuitOverzicht ? FactuurDatumMutatieOverzicht : FactuurDatumKoptekst;
}

// Compares the first nine characters, so "menuknop31", "menuknop32" and "menuknop33" all match.
bool opMutatieOverzicht()
{
    return HuidigeMenuknop.substr(0, 9) == "menuknop3";
}

// The invoice journal's own lines of an invoice: the journal in hand, kind F.
#define FACTUUR_DAGBOEK " AND S=? AND DB_SOORT='F'"

} // namespace

// ---------------------------------------------------------------- storing lines

RecordRef mutatieboeken::InSertMutatieBoeken()
{
    auto& b = Boekingsregel;
    const Voorbereiding v = bereidRegelVoor(true);
    // This lowers the amount in the buffer itself, so a BEDRAG of 121.00 with 21.00 VAT reads
    // 100.00 afterwards. The other two writers work out the net amount in a local value and leave
    // the buffer alone.
    if (Zoekterm[1] == "N" && b.SUBADMIN.empty())
        b.BEDRAG -= b.BTW_BEDRAG; // a financial line without relation is stored net of VAT
    NietGevonden = 0;
    controleerRelatieSoort();
    const Regelwaarden r = uitBuffer(v.T, b.BEDRAG);

    auto& c = db::DatabaseConnectie();
    // Moving the lines and inserting the new one form one change, so the numbering never shows a
    // gap without its line.
    db::Transaction tx(c);
    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>=?", { r.regel });
    voegRegelIn(c, r);
    tx.commit();
    return CurrentRecord;
}

// Adds a line directly below line N-1 by copying that line and then overwriting the copy from the
// buffer. What the update does not touch, namely journal, kind and article, stays as copied.
void mutatieboeken::InsertExtraBoekingsRegel()
{
    auto& b = Boekingsregel;
    const Voorbereiding v = bereidRegelVoor(false);
    controleerRelatieSoort();
    const std::string& K = Zoekterm[1];
    const int64_t R = HuidigRelatieNummer;
    // Evaluated after the preparation, so a SUBADMIN cleared there counts as empty. On a V line
    // with a relation, that gives the journal's own account; a SUBADMIN that is still filled gives
    // 0.
    const int64_t tegen = (K == "N" || (isVofI(K) && R != 0 && b.SUBADMIN.empty())) ? v.A : 0;
    const Money bedrag = K == "N" ? b.BEDRAG - b.BTW_BEDRAG : b.BEDRAG;
    Regelwaarden r = uitBuffer(tegen, bedrag);
    const int64_t N = r.regel;

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // The line above gives journal, kind and article; without it nothing is moved.
    if (c.query("SELECT REGEL FROM TABELB WHERE REGEL=? LIMIT 1", { N - 1 }).eof())
        throw db::DbError(0, "Regel " + std::to_string(N - 1) + " bestaat niet.");
    // Moves line N and everything after it, which frees N for the copy.
    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>?", { N - 1 });
    c.execute(
        "INSERT INTO TABELB (PERIODE, S, DB_SOORT, REGEL, TEGEN_REKE, REKEN, KOSTPLAATS, SUBADMIN, RELAT, "
        "FAKTUUR, DATUM, BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG) "
        "SELECT PERIODE, S, DB_SOORT, ?, TEGEN_REKE, REKEN, KOSTPLAATS, SUBADMIN, RELAT, FAKTUUR, DATUM, "
        "BEDRAG, OMSCHRIJV, ART_NUMMER, BTW_CODE, BTW_REK, BTW_BEDRAG FROM TABELB WHERE REGEL=?",
        { N, N - 1 });
    werkRegelBij(c, r);
    tx.commit();
    // Only after the commit does the buffer move on, so a failure leaves REGEL on the line that
    // was not stored.
    b.REGEL = std::to_string(N + 1);
}

// Overwrites the existing line with the number in REGEL; no lines move. For kind N the amount is
// stored net of VAT, regardless of whether there is a relation.
void mutatieboeken::ReplaceMutatieBoekenVanuitBoekingengeenFactuur()
{
    auto& b = Boekingsregel;
    const Voorbereiding v = bereidRegelVoor(true);
    controleerRelatieSoort();
    const Money bedrag = Zoekterm[1] == "N" ? b.BEDRAG - b.BTW_BEDRAG : b.BEDRAG;
    werkRegelBij(db::DatabaseConnectie(), uitBuffer(v.T, bedrag));
}

// Sets REGEL to the number after the last line of the whole table: a highest number of 41 gives
// "42", an empty table "1".
void mutatieboeken::BepaalHoogsteRegelNr()
{
    const auto hoogste = db::DatabaseConnectie().scalar("SELECT MAX(REGEL) FROM TABELB");
    Boekingsregel.REGEL
        = (hoogste.isNull() || hoogste.toInt() == 0) ? "1" : std::to_string(hoogste.toInt() + 1);
}

// ---------------------------------------------------------------- invoices

bool mutatieboeken::BepaalHoogsteFactuurNr()
{
    // Only the debtor lines of invoices count, so numbers on other kinds of booking do not push
    // the series up.
    const auto hoogste = db::DatabaseConnectie().scalar(
        "SELECT MAX(FAKTUUR) FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D'");
    if (!hoogste.isNull() && hoogste.toInt() == 999999) {
        // Handing out 999999 again would merge the new invoice into the existing one.
        FactuurNummer.clear();
        ToonMededeling("Het hoogst mogelijke factuurnummer 999999 is al gebruikt. Er kan geen nieuwe factuur "
                       "worden gemaakt.",
            Rood, Wit);
        return false;
    }
    FactuurNummer = hoogste.isNull() ? "1" : std::to_string(hoogste.toInt() + 1);
    if (FactuurNummer == "1000000") {
        FactuurNummer = "999999";
        ToonMededeling("Dit is het hoogst mogelijke factuurnummer.", Groen, Zwart);
    }
    Boekingsregel.FAKTUUR = FactuurNummer;
    return true;
}

// Leaves its answer in FactuurBestaat. Text that is no whole number gives false, and the search
// covers the debtor lines of every invoice journal, not just the one in hand.
void mutatieboeken::KijkOfDeFactuurAlBestaat(const std::string& lclfactuurnr)
{
    FactuurBestaat = false;
    const auto nr = data::LeesGeheel(lclfactuurnr);
    if (!nr)
        return;
    FactuurBestaat
        = !db::DatabaseConnectie()
               .query("SELECT FAKTUUR FROM TABELB WHERE DB_SOORT='F' AND SUBADMIN='D' AND FAKTUUR=? "
                      "LIMIT 1",
                   { *nr })
               .eof();
}

namespace {

// The head lines of a new invoice: the debtor line and the two VAT lines.
Regelwaarden factuurKopregel(
    const std::string& reken, const std::string& subAdmin, Money bedrag, int64_t btwCode, int64_t btwRek)
{
    const auto& b = Boekingsregel;
    Regelwaarden r;
    r.periode = b.PERIODE;
    r.reken = data::GeheelOfWeiger(reken, "rekeningnummer");
    r.datum = data::IsoDatumOfWeiger(factuurDatum(false), "factuurdatum");
    r.s = Zoekterm[0];
    r.dbSoort = Zoekterm[1];
    r.regel = regelNummer();
    r.subAdmin = subAdmin;
    r.faktuur = data::GeheelOfWeiger(FactuurNummer, "factuurnummer");
    r.relat = FactuurRelatie;
    r.bedrag = bedrag;
    r.btwCode = btwCode;
    r.btwRek = btwRek;
    r.omschrijv = data::Trim(b.OMSCHRIJV);
    // On the head lines the article column holds the delivery address.
    r.artNummer = FactuurAfleveradres;
    return r;
}

} // namespace

// Stores the debtor line at the current REGEL with the amount as it stands, and does not advance
// REGEL. The two VAT line methods step on by themselves.
RecordRef mutatieboeken::InsertFactuurinMutatieBoeken1()
{
    NietGevonden = 0;
    voegRegelIn(
        db::DatabaseConnectie(), factuurKopregel(Boekingsregel.REKEN, "D", Boekingsregel.BEDRAG, 0, 0));
    return CurrentRecord;
}

RecordRef mutatieboeken::InsertFactuurinMutatieBoeken2()
{
    NietGevonden = 0;
    const int64_t N = regelNummer();
    Boekingsregel.REKEN = "1701";
    Boekingsregel.REGEL = std::to_string(N + 1);
    voegRegelIn(db::DatabaseConnectie(), factuurKopregel("1701", "", Money(), 1, 1701));
    return CurrentRecord;
}

// The same step for VAT code 2 on account 1702.
RecordRef mutatieboeken::InsertFactuurinMutatieBoeken3()
{
    NietGevonden = 0;
    const int64_t N = regelNummer();
    Boekingsregel.REKEN = "1702";
    Boekingsregel.REGEL = std::to_string(N + 1);
    voegRegelIn(db::DatabaseConnectie(), factuurKopregel("1702", "", Money(), 2, 1702));
    return CurrentRecord;
}

RecordRef mutatieboeken::InsertFactuurinMutatieBoeken4()
{
    auto& b = Boekingsregel;
    NietGevonden = 0;
    // Amount and date are put in the buffer as well, where they remain after the call.
    b.BEDRAG = RegelBedrag;
    b.DATUM = factuurDatum(opMutatieOverzicht());
    Regelwaarden r;
    r.reken = FactuurRegelRekening;
    r.datum = data::IsoDatumOfWeiger(b.DATUM, "factuurdatum");
    // Turnover is stored with the opposite sign to the debtor line: 100.00 in the buffer becomes
    // -100.00.
    r.bedrag = -b.BEDRAG;
    r.periode = b.PERIODE;
    r.s = Zoekterm[0];
    r.dbSoort = Zoekterm[1];
    r.regel = regelNummer();
    r.subAdmin = "F";
    r.faktuur = data::GeheelOfWeiger(FactuurNummer, "factuurnummer");
    r.relat = HuidigRelatieNummer;
    r.btwCode = b.BTW_CODE;
    r.btwRek = b.BTW_REK;
    r.kostplaats = b.KOSTPLAATS;
    r.omschrijv = b.OMSCHRIJV; // the 30-character line record, blanks included
    r.artNummer = b.ART_NUMMER;
    voegRegelIn(db::DatabaseConnectie(), r);
    return CurrentRecord;
}

// Adds the VAT line for the buffer's code directly below the current line, unless the invoice
// already has a line on that VAT account. A code of zero or less means no VAT and does nothing.
void mutatieboeken::InsertFactuurBTWinMutatieBoeken()
{
    auto& b = Boekingsregel;
    if (b.BTW_CODE <= 0)
        return;
    auto& c = db::DatabaseConnectie();
    // The texts are converted before the transaction starts, so an unusable number or date is
    // refused before any line moves.
    const int64_t faktuur = data::GeheelOfWeiger(b.FAKTUUR, "factuurnummer");
    const int64_t N = regelNummer();
    const std::string datum = data::IsoDatumOfWeiger(factuurDatum(false), "factuurdatum");
    const int64_t nummer = data::GeheelOfWeiger(FactuurNummer, "factuurnummer");

    db::Transaction tx(c);
    b.BTW_REK = c.scalar("SELECT BTW_REK FROM TABELW WHERE BTW_ID=?", { b.BTW_CODE }).toInt();
    // FACTUUR_DAGBOEK ends in a placeholder of its own, so Zoekterm[0] must stay last in the value
    // list.
    CurrentRecord = RecordRef::Open(c.query("SELECT REKEN FROM TABELB WHERE FAKTUUR=? AND RELAT=? "
                                            "AND REKEN=?" FACTUUR_DAGBOEK,
        { faktuur, HuidigRelatieNummer, b.BTW_REK, Zoekterm[0] }));
    if (!CurrentRecord->eof())
        return; // the invoice has its VAT line for this code already
    NietGevonden = 0;
    b.BEDRAG = RegelBedrag;
    b.BTW_BEDRAG = b.BEDRAG.percentOf(HuidigBTWPercentage);

    c.execute("UPDATE TABELB SET REGEL=REGEL+1 WHERE REGEL>?", { N });
    Regelwaarden r;
    r.reken = b.BTW_REK;
    r.datum = datum;
    // VAT of 42.00 is stored as -42.00, on the same side as the article lines.
    r.bedrag = -b.BTW_BEDRAG;
    r.periode = b.PERIODE;
    r.s = Zoekterm[0];
    r.dbSoort = Zoekterm[1];
    r.regel = N + 1;
    r.faktuur = nummer;
    r.relat = HuidigRelatieNummer;
    r.btwCode = b.BTW_CODE;
    r.btwRek = b.BTW_REK;
    r.kostplaats = b.KOSTPLAATS;
    r.omschrijv = FactuurOmschrijving;
    voegRegelIn(c, r);
    tx.commit();
}

void mutatieboeken::ReplaceMutatieBoekenVanuitBoekingenFactuur()
{
    auto& b = Boekingsregel;
    if (data::Trim(b.FAKTUUR).empty())
        b.FAKTUUR = "0";
    if (data::Trim(b.REGEL).empty())
        return;
    const int64_t N = regelNummer();
    const int64_t faktuur = data::GeheelOfWeiger(b.FAKTUUR, "factuurnummer");
    const std::string datum = data::IsoDatumOfWeiger(factuurDatum(false), "factuurdatum");

    auto& c = db::DatabaseConnectie();
    db::Transaction tx(c);
    // Goes first, because it gives line N its invoice number; the relation update below selects on
    // that number and so reaches this line too.
    c.execute("UPDATE TABELB SET REKEN=?, TEGEN_REKE=0, SUBADMIN=?, FAKTUUR=? WHERE REGEL=?",
        { FactuurRegelRekening, b.SUBADMIN, faktuur, N });
    // The debtor of the header goes to this invoice's own lines, not to other journals'
    // lines that happen to carry the same number.
    c.execute("UPDATE TABELB SET RELAT=? WHERE FAKTUUR=?" FACTUUR_DAGBOEK,
        { HuidigRelatieNummer, faktuur, Zoekterm[0] });
    c.execute("UPDATE TABELB SET DATUM=?, OMSCHRIJV=?, BEDRAG=?, ART_NUMMER=? WHERE REGEL=?",
        { datum, data::Knip(b.OMSCHRIJV, 30), b.BEDRAG, b.ART_NUMMER, N });
    tx.commit();
}

namespace {
// Matches "menuknop1" in full, since codes such as "menuknop101" begin the same way. On other
// screens the date already in the buffer stands.
void zetDatumVoorFactuurwijziging()
{
    if (HuidigeMenuknop == "menuknop1")
        Boekingsregel.DATUM = FactuurDatumKoptekst;
    else if (opMutatieOverzicht())
        Boekingsregel.DATUM = FactuurDatumMutatieOverzicht;
}
} // namespace

// Rewrites one article line, found by REGEL, with the sign turned as on insertion. Journal, period
// and relation kind keep their stored values.
void mutatieboeken::ReplaceFacturenVanuitBoeken()
{
    auto& b = Boekingsregel;
    if (data::Trim(b.FAKTUUR).empty())
        b.FAKTUUR = "0";
    zetDatumVoorFactuurwijziging();
    db::DatabaseConnectie().execute(
        "UPDATE TABELB SET REKEN=?, RELAT=?, FAKTUUR=?, DATUM=?, DB_SOORT=?, BEDRAG=?, "
        "OMSCHRIJV=?, ART_NUMMER=?, BTW_REK=?, BTW_CODE=? WHERE REGEL=?",
        { FactuurRegelRekening, FactuurRelaties[0], data::GeheelOfWeiger(b.FAKTUUR, "factuurnummer"),
            data::IsoDatumOfWeiger(b.DATUM, "factuurdatum"), Zoekterm[1], -b.BEDRAG,
            data::Knip(b.OMSCHRIJV, 30), b.ART_NUMMER, b.BTW_REK, b.BTW_CODE, regelNummer() });
}

// Finds the VAT line by invoice, relation, account and journal instead of by number, so REGEL
// plays no part. The VAT amount goes into BEDRAG with its sign turned, and BTW_BEDRAG is set to 0.
// Without a matching line nothing changes.
void mutatieboeken::ReplaceBTWFacturenVanuitBoeken()
{
    auto& b = Boekingsregel;
    if (data::Trim(b.FAKTUUR).empty())
        b.FAKTUUR = "0";
    zetDatumVoorFactuurwijziging();
    db::DatabaseConnectie().execute(
        "UPDATE TABELB SET DATUM=?, DB_SOORT=?, BEDRAG=?, BTW_CODE=?, BTW_REK=?, BTW_BEDRAG=0, "
        "PERIODE=? WHERE FAKTUUR=? AND RELAT=? AND REKEN=?" FACTUUR_DAGBOEK,
        { data::IsoDatumOfWeiger(b.DATUM, "factuurdatum"), Zoekterm[1], -b.BTW_BEDRAG, b.BTW_CODE, b.BTW_REK,
            b.PERIODE, data::GeheelOfWeiger(b.FAKTUUR, "factuurnummer"), HuidigRelatieNummer, b.BTW_REK,
            Zoekterm[0] });
}

// Removes all lines of kind F with this number, in whichever journal they stand. The remaining
// lines keep their numbers, so REGEL may have gaps afterwards. An empty number deletes nothing.
void mutatieboeken::DeleteMutatieBoekenobvFactuurNr(const std::string& strMutatieBoekenId)
{
    if (data::Trim(strMutatieBoekenId).empty())
        return;
    db::DatabaseConnectie().execute("DELETE FROM TABELB WHERE DB_SOORT='F' AND FAKTUUR=?",
        { data::GeheelOfWeiger(strMutatieBoekenId, "factuurnummer") });
}

} // namespace tkr
