#include "bookkeeping/ledger/Grootboektotalen.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "bookkeeping/ledger/GrootboekGroepen.h"
#include "data/AdminKenmerken.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <optional>
#include <set>

namespace tkr::boekhouding {

namespace {

constexpr const char* kTotalenMislukt = "De grootboekrekeningen konden niet worden berekend.";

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

void groepeer(db::Connection& c, const std::string& van, const std::string& tot)
{
    c.execute("DROP TABLE IF EXISTS temp.grootboek_groepen");
    RegistreerGrootboekGroepen(c.handle());
    c.execute(kGroepeer, { van, tot });
}

// The first account that a line books on (own, counter or VAT account) and the ledger lacks.
constexpr const char* kOntbrekend = R"(
SELECT x FROM (SELECT r AS x FROM grootboek_groepen
               UNION SELECT t FROM grootboek_groepen WHERE t<>0
               UNION SELECT v FROM grootboek_groepen WHERE v<>0)
WHERE NOT EXISTS (SELECT 1 FROM TABELR WHERE TABELR.REKEN=x) ORDER BY x LIMIT 1)";

// What the groups put on each account, and from that the total of every account (?3
// NULL) or of the accounts of the JSON array ?3; an account nothing is booked on gets 0.
// A group puts its amounts on its own account, its counter-account and its VAT account;
// ?1 is the creditors', ?2 the debtors' control account.
constexpr const char* kSchrijf = R"(
UPDATE TABELR SET BEDRAG = totaal.som / 100.0 FROM (
  SELECT k.reken, COALESCE(SUM(x.c), 0) AS som
    FROM (SELECT DISTINCT REKEN AS reken FROM TABELR
           WHERE ?3 IS NULL OR REKEN IN (SELECT value FROM json_each(?3))) AS k
    LEFT JOIN (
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
    ) AS x ON x.reken = k.reken
   GROUP BY k.reken) AS totaal
WHERE TABELR.REKEN = totaal.reken)";

// The columns TABELR and its report copy TABELK have in common, as a column list.
std::string gedeeldeKolommen(db::Connection& c)
{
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
    if (isPeriodeCode(code)) {
        AdministratieKenmerken.VanDatum = data::Tekst(c.scalar("SELECT VanDatum FROM TABELA"));
        AdministratieKenmerken.TotDatum = data::Tekst(c.scalar("SELECT TotDatum FROM TABELA"));
        van = AdministratieKenmerken.VanDatum;
        tot = AdministratieKenmerken.TotDatum;
    }
    const auto vanIso = totaalDatum(van);
    const auto totIso = totaalDatum(tot);
    if (!vanIso || !totIso)
        return false;

    try {
        db::Transaction tx(c);
        VerwijderOnvolledigeRekeningen();
        groepeer(c, *vanIso, *totIso);
        const auto ontbreekt = c.scalar(kOntbrekend);
        if (!ontbreekt.isNull()) {
            c.execute("DROP TABLE temp.grootboek_groepen");
            tx.commit();
            venster.Mededeling("Het rekeningnummer " + ontbreekt.toText()
                    + " ontbreekt in het grootboek.Voer deze eerst in.",
                Groen, Zwart, 0);
            RekeningOntbreekt = -1;
            return false;
        }
        RekeningOntbreekt = 0;
        BepalenCenDSubAdminRekening();
        c.execute(kSchrijf, { CenDSubAdminRekening[0], CenDSubAdminRekening[1], db::Value() });
        c.execute("DROP TABLE temp.grootboek_groepen");
        const std::string kolommen = gedeeldeKolommen(c);
        c.execute("DELETE FROM TABELK");
        c.execute("INSERT INTO TABELK (" + kolommen + ") SELECT " + kolommen + " FROM TABELR");
        tx.commit();
    } catch (const std::exception&) {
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
    c.execute("UPDATE TABELA SET UpdateDel=0");
    return true;
}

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
        // Every account the line can have put something on, before and after a change:
        // its account and its former one, the journal's own account (the counter-account
        // of its lines), the two control accounts and the VAT accounts. Each is set by the
        // rules of the recompute, so it reads what a recompute would give it.
        std::string rekeningen = "[";
        auto voegToe = [&](int64_t reken) {
            if (reken != 0)
                rekeningen += (rekeningen.size() > 1 ? "," : "") + std::to_string(reken);
        };
        voegToe(data::LeesGeheel(data::Trim(Boekingsregel.REKEN)).value_or(0));
        voegToe(data::LeesGeheel(data::Trim(VorigeRekening)).value_or(0));
        voegToe(data::LeesGeheel(data::Trim(HuidigDagboek[2])).value_or(0));
        voegToe(CenDSubAdminRekening[0]);
        voegToe(CenDSubAdminRekening[1]);
        for (auto rs = c.query("SELECT DISTINCT BTW_REK FROM TABELW WHERE BTW_REK<>0"); !rs.eof();
             rs.moveNext())
            voegToe(rs[0].toInt());
        rekeningen += "]";
        // Every open line counts, whatever its date.
        groepeer(c, "", "9999-12-31");
        c.execute(kSchrijf, { CenDSubAdminRekening[0], CenDSubAdminRekening[1], rekeningen });
        c.execute("DROP TABLE temp.grootboek_groepen");
        tx.commit();
    } catch (const std::exception&) {
        try {
            c.execute("DROP TABLE IF EXISTS temp.grootboek_groepen");
        } catch (const std::exception&) {
        }
        Hoofdvenster().Mededeling(kTotalenMislukt, Rood, Wit, 0);
        return false;
    }
    return true;
}

} // namespace tkr::boekhouding
