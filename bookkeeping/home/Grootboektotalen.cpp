/*
 * Recomputes the ledger balances in TABELR from the booking lines in TABELB. BerekenPeriodeCijfers
 * does the whole ledger for a date range: it groups the lines in a temporary table, stops when an
 * account is missing, and otherwise writes the totals and copies them to TABELK.
 * MaakPeriodeKlaarvoorPeriodieken stores the period in TABELA before it runs that calculation.
 * PasGrootBoekRekeningenaan redoes just the accounts that one booking line touches. Both
 * calculations call BepalenCenDSubAdminRekening before they read CenDSubAdminRekening, which holds
 * the creditors' control account at 0 and the debtors' at 1.
 */
#include "bookkeeping/home/Grootboektotalen.h"

#include "bookkeeping/home/BoekhoudingStatus.h"
#include "bookkeeping/home/Controlerekeningen.h"
#include "bookkeeping/home/GrootboekGroepen.h"
#include "data/AdminKenmerken.h"
#include "data/BTW.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <optional>
#include <set>

namespace tkr::boekhouding {

namespace {

constexpr const char* kTotalenMislukt = "De grootboekrekeningen konden niet worden berekend.";

// The first test is on the prefix, so "menuknop4", "menuknop41" and "menuknop49" all count, while
// "menuknop14" does not.
bool isPeriodeCode(const std::string& code)
{
    return code.rfind("menuknop4", 0) == 0 || code == "menuknop113" || code == "menuknop114";
}

// The booking lines grouped by everything that decides where their amounts go, in one
// pass over the booking file; `telt` marks the open lines inside the range (?1..?2).
// The grouping runs in the aggregate `grootboek_groepen` (below), which keeps one sum
// per group instead of sorting a million lines.
constexpr const char* kGroepeer = R"(
CREATE TEMP TABLE grootboek_groepen AS
SELECT j.value->>0 AS s, j.value->>1 AS r, j.value->>2 AS t, j.value->>3 AS v, j.value->>4 AS rel,
       j.value->>5 AS telt, j.value->>6 AS b, j.value->>7 AS bt
FROM json_each((SELECT grootboek_groepen(DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT, DATUM, BEDRAG,
                                          BTW_BEDRAG, ?1, ?2) FROM TABELB)) AS j)";

// The first account that a line books on (own, counter or VAT account) and the ledger lacks.
constexpr const char* kOntbrekend = R"(
SELECT x FROM (SELECT r AS x FROM grootboek_groepen
               UNION SELECT t FROM grootboek_groepen WHERE t<>0
               UNION SELECT v FROM grootboek_groepen WHERE v<>0)
WHERE NOT EXISTS (SELECT 1 FROM TABELR WHERE TABELR.REKEN=x) ORDER BY x LIMIT 1)";

// What each group puts on its own account, its counter-account and its VAT account
// (?1 the creditors', ?2 the debtors' control account).
constexpr const char* kSchrijf = R"(
UPDATE TABELR SET BEDRAG = som / 100.0 FROM (
  SELECT reken, SUM(c) AS som FROM (
    SELECT r AS reken,
           CASE WHEN s IN ('I','V') AND rel AND t<>0 AND t<>r THEN
                CASE WHEN (s='I' AND ?1<>0 AND t=?1) OR (s='V' AND ?2<>0 AND t=?2) THEN b+bt ELSE 0 END
           ELSE b END AS c
      FROM grootboek_groepen WHERE telt AND r<>0
    UNION ALL
    SELECT t, CASE WHEN s='N' THEN -(b+bt) ELSE -b END
      FROM grootboek_groepen WHERE telt AND s IN ('N','I','V') AND t<>0 AND t<>r
    UNION ALL
    SELECT v, CASE WHEN (s='I' AND rel AND r<>?1) OR (s='V' AND rel AND r<>?2) THEN -bt ELSE bt END
      FROM grootboek_groepen WHERE telt AND s<>'B' AND v<>0 AND v<>r
       AND v IN (SELECT BTW_REK FROM TABELW)
  ) GROUP BY reken) AS totaal
WHERE TABELR.REKEN = totaal.reken)";

// The columns TABELR and its report copy TABELK have in common, as a column list.
std::string gedeeldeKolommen(db::Connection& c)
{
    // Names are compared in capitals, so a difference in case between the two tables does not drop
    // a column. The list follows the order of TABELR and serves both the INSERT and the SELECT,
    // which keeps the values in their own columns.
    std::set<std::string> kopie;
    for (const auto& k : c.columns("TABELK"))
        kopie.insert(data::Hoofdletters(k.name));
    std::string lijst;
    for (const auto& k : c.columns("TABELR"))
        if (kopie.count(data::Hoofdletters(k.name)))
            lijst += (lijst.empty() ? "" : ",") + db::Connection::quoteIdentifier(k.name);
    return lijst;
}

std::optional<std::string> totaalDatum(const std::string& tekst)
{
    return data::IsoDatum(tekst);
}

} // namespace

bool BerekenPeriodeCijfers()
{
    const std::string code = HuidigeMenuknop;
    auto& venster = Hoofdvenster();
    if (code == "menuknop1")
        venster.Mededeling("De grootboekrekeningen worden berekend voor alle boekingen.", Groen, Zwart, 0);
    else if (code == "menuknop41")
        venster.Mededeling(
            "De grootboekrekeningen worden berekend voor de geselecteerde periode.", Groen, Zwart, 0);

    auto& c = db::DatabaseConnectie();
    std::string van = BoekjaarVan;
    std::string tot = BoekjaarTot;
    // The period codes take their range from TABELA, not from the booking year, and refresh the
    // shared fields on the way. MaakPeriodeKlaarvoorPeriodieken therefore has to write its dates
    // to TABELA before it calls this.
    if (isPeriodeCode(code)) {
        AdministratieKenmerken.VanDatum = data::Tekst(c.scalar("SELECT VanDatum FROM TABELA"));
        AdministratieKenmerken.TotDatum = data::Tekst(c.scalar("SELECT TotDatum FROM TABELA"));
        van = AdministratieKenmerken.VanDatum;
        tot = AdministratieKenmerken.TotDatum;
    }
    const auto vanIso = totaalDatum(van);
    const auto totIso = totaalDatum(tot);
    // Without two readable dates there is no range to compare with; the ledger is left as it was
    // and RekeningOntbreekt keeps its value.
    if (!vanIso || !totIso)
        return false;

    try {
        db::Transaction tx(c);
        VerwijderOnvolledigeRekeningen();
        // A temporary table lives as long as the connection, so one left by an earlier run would
        // make the CREATE fail.
        c.execute("DROP TABLE IF EXISTS temp.grootboek_groepen");
        // kGroepeer calls this aggregate by name, so it has to be registered on the same
        // connection first.
        RegistreerGrootboekGroepen(c.handle());
        c.execute(kGroepeer, { *vanIso, *totIso });
        // A null result means that every account the groups use exists in TABELR; otherwise this
        // is the lowest missing number.
        const auto ontbreekt = c.scalar(kOntbrekend);
        if (!ontbreekt.isNull()) {
            c.execute("DROP TABLE temp.grootboek_groepen");
            // The commit keeps what VerwijderOnvolledigeRekeningen did. The balances have not been
            // touched at this point, so the ledger still shows its previous totals.
            tx.commit();
            venster.Mededeling("Het rekeningnummer " + ontbreekt.toText()
                    + " ontbreekt in het grootboek.Voer deze eerst in.",
                Groen, Zwart, 0);
            RekeningOntbreekt = -1;
            return false;
        }
        RekeningOntbreekt = 0;
        BepalenCenDSubAdminRekening();
        // kSchrijf updates just the accounts that have a group in the range; without this reset
        // the others would keep the total of an earlier range.
        c.execute("UPDATE TABELR SET BEDRAG=0");
        // Example with debtors' account 1300: a V group with rel set, own account 8000,
        // counter-account 1300, VAT account 1500, b 10000 and bt 2100 cents. Account 8000 gets
        // b+bt = 121.00, 1300 gets -100.00 and, if TABELW lists 1500, that gets -21.00; together
        // they are zero.
        c.execute(kSchrijf, { CenDSubAdminRekening[0], CenDSubAdminRekening[1] });
        c.execute("DROP TABLE temp.grootboek_groepen");
        const std::string kolommen = gedeeldeKolommen(c);
        // The copy is replaced in the same transaction as the balances, so TABELK and TABELR
        // change together.
        c.execute("DELETE FROM TABELK");
        c.execute("INSERT INTO TABELK (" + kolommen + ") SELECT " + kolommen + " FROM TABELR");
        tx.commit();
    } catch (const std::exception&) {
        // The transaction object is already gone when this handler runs. A failure of the drop is
        // swallowed so that the message below is still shown.
        try {
            c.execute("DROP TABLE IF EXISTS temp.grootboek_groepen");
        } catch (const std::exception&) {
        }
        venster.Mededeling(kTotalenMislukt, Rood, Wit, 0);
        return false;
    }
    if (code != "menuknop113" && code != "menuknop114")
        venster.VerwijderMededeling();
    return true;
}

// Prepares the period and then calculates. Without a settings row the period is the full booking
// year, so 2023 gives 01-01-2023 to 31-12-2023; otherwise the stored dates are rewritten in one
// notation, and a date that cannot be read stays as it is.
bool MaakPeriodeKlaarvoorPeriodieken()
{
    AdminKenmerken kenmerken;
    auto rij = kenmerken.GetAdministratieKenmerken();
    auto& a = AdministratieKenmerken;
    const std::string jaar = data::Trim(a.BOEKJAAR);
    if (rij->eof()) {
        a.VanDatum = "01-01-" + jaar;
        a.TotDatum = "31-12-" + jaar;
    } else {
        a.VanDatum = data::DatumTekst(totaalDatum(a.VanDatum).value_or(a.VanDatum));
        a.TotDatum = data::DatumTekst(totaalDatum(a.TotDatum).value_or(a.TotDatum));
    }
    Hoofdvenster().Mededeling(
        "De periodieken en grootboekrekeningen worden berekend. Even geduld alstublieft... ", Groen, Zwart,
        0);
    auto& c = db::DatabaseConnectie();
    try {
        c.execute("UPDATE TABELA SET VanDatum=?, TotDatum=?", { a.VanDatum, a.TotDatum });
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kTotalenMislukt, Rood, Wit, 0);
        return false;
    }
    if (!BerekenPeriodeCijfers() || RekeningOntbreekt == -1)
        return false;
    // Reached after a successful calculation; on a failure or a missing account UpdateDel keeps
    // its value.
    c.execute("UPDATE TABELA SET UpdateDel=0");
    return true;
}

namespace {

int64_t som(db::Connection& c, const char* sql, const db::Params& p)
{
    return c.scalar(sql, p).toInt();
}

// Booking lines hold cents and TABELR holds whole units with decimals, so 12100 is stored as
// 121.00. An account that TABELR lacks matches no row and is passed over.
void zetTotaal(db::Connection& c, int64_t reken, int64_t centen)
{
    c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { Money::fromCents(centen).toDouble(), reken });
}

// A control account: what is booked on it, less what lines on other accounts book
// against it as counter-account.
void zetControleRekening(db::Connection& c, int64_t rekening)
{
    const int64_t eigen = som(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN=?", { rekening });
    // Lines that have the account on both sides are left out here, as they already count in the
    // first sum. With 500.00 booked on the account and 200.00 against it, the balance is 300.00.
    const int64_t tegen
        = som(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN<>? AND TEGEN_REKE=?", { rekening, rekening });
    zetTotaal(c, rekening, eigen - tegen);
}

} // namespace

// Works after a change to one booking line, with the line in Boekingsregel and the journal kind in
// HuidigDagboek[1]. The sums have no date range: they take in the whole of TABELB. Empty elements
// 7 and 9 become "0" in the caller's own array.
bool PasGrootBoekRekeningenaan(std::array<std::string, 13>& oudeRegel)
{
    if (oudeRegel[9].empty())
        oudeRegel[9] = "0";
    if (oudeRegel[7].empty())
        oudeRegel[7] = "0";
    auto& c = db::DatabaseConnectie();
    try {
        db::Transaction tx(c);
        BepalenCenDSubAdminRekening();
        const int64_t crediteuren = CenDSubAdminRekening[0];
        const int64_t debiteuren = CenDSubAdminRekening[1];

        // The VAT accounts of the codes in force on the line's date.
        std::vector<int64_t> btwRekeningen;
        BTW btw;
        for (int code = 1; code <= 8; ++code) {
            auto r = btw.GetBTW(code);
            if (!r.IsOpen())
                continue;
            for (r->moveFirst(); !r->eof(); r->moveNext()) {
                const int64_t v = (*r)["BTW_REK"].toInt();
                if (v != 0)
                    btwRekeningen.push_back(v);
            }
        }
        // An account shared by several codes comes by more than once; each pass computes the same
        // total again, so the repeat does no harm.
        for (int64_t v : btwRekeningen) {
            const int64_t t = som(c, "SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'B' AND REKEN=?", { v });
            const int64_t relatieBtw = som(c,
                "SELECT SUM(BTW_BEDRAG) FROM TABELB WHERE DB_SOORT<>'B' AND ((SUBADMIN='D' AND REKEN=?) OR "
                "(SUBADMIN='C' AND REKEN=?)) AND BTW_REK=?",
                { debiteuren, crediteuren, v });
            zetTotaal(c, v, t - relatieBtw);
        }

        const std::string& soort = HuidigDagboek[1];
        const int64_t rekening = data::LeesGeheel(Boekingsregel.REKEN).value_or(0);
        const int64_t factuur = data::LeesGeheel(Boekingsregel.FAKTUUR).value_or(0);
        // With VAT, both amounts go through COALESCE because a NULL in either would make the whole
        // addition NULL and drop that line from the sum.
        auto eigenRekening = [&](int64_t reken, bool metBtw) {
            zetTotaal(c, reken,
                som(c,
                    metBtw ? "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE REKEN=?"
                           : "SELECT SUM(BEDRAG) FROM TABELB WHERE REKEN=?",
                    { reken }));
        };
        if (soort == "V" || soort == "I") {
            const bool relatieFactuur = HuidigRelatieNummer != 0 && factuur != 0;
            eigenRekening(rekening, relatieFactuur);
            // The control accounts come after the line's own account: if that account is itself a
            // control account, the total with the counter-bookings taken off has to be the one
            // that stays.
            if (relatieFactuur && soort == "V") {
                zetControleRekening(c, debiteuren);
                zetControleRekening(c, crediteuren);
            } else {
                zetControleRekening(c, crediteuren);
                zetControleRekening(c, debiteuren);
            }
        } else if (soort == "N" || soort == "B") {
            eigenRekening(rekening, false);
            const std::string vorige = data::Trim(VorigeRekening);
            // A line moved to another account changes two balances, so the account it left is
            // summed again too. A previous number that cannot be read is skipped.
            if (!vorige.empty() && vorige != data::Trim(Boekingsregel.REKEN)) {
                if (auto v = data::LeesGeheel(vorige))
                    eigenRekening(*v, false);
            }
        }
        tx.commit();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kTotalenMislukt, Rood, Wit, 0);
        return false;
    }
    return true;
}

} // namespace tkr::boekhouding
