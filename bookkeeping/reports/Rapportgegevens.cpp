/*
 * Moves ledger figures between the database and the structs the reports are built from. One path
 * reads accounts and groups from TABELK and TABELG. The other sums the booking lines of TABELB per
 * account in BerekenSaldi and stores the results in TABELR, where LeesSaldi picks them up, so the
 * recompute has to run first for current balances. Booking lines are summed in whole cents, while
 * the balances are stored in euros.
 */
#include "bookkeeping/reports/Rapportgegevens.h"

#include "records/AdminKenmerken.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <map>

namespace tkr::periodieken {

namespace {

db::Connection& c()
{
    return db::DatabaseConnectie();
}

// An empty amount stays distinct from 0.00, because the sum over a kind is empty only when none of
// its accounts has an amount.
std::optional<Money> bedrag(const db::Value& v)
{
    if (v.isNull())
        return std::nullopt;
    return Money::fromDouble(v.toDouble());
}

db::Value euro(int64_t centen)
{
    return static_cast<double>(centen) / 100.0;
}

} // namespace

void ZetKostplaatsenInRapportKopie()
{
    c().execute("UPDATE TABELK SET KostPlaats=0 WHERE KostPlaats IS NULL");
}

Grootboek LeesRapportKopie()
{
    Grootboek g;
    // The fields are read by position, so the SELECT list and the indexes below must change
    // together.
    const auto rs1
        = c().query("SELECT REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV, KostPlaats FROM TABELK "
                    "ORDER BY SOORT, GROEP, REKEN");
    for (const auto& r : rs1.rows())
        g.rekeningen.push_back({ .reken = r[0].toInt(),
            .naam = data::Tekst(r[1]),
            .soort = data::Tekst(r[2]),
            .groep = r[3].toInt(),
            .bedrag = bedrag(r[4]),
            .bedragv = bedrag(r[5]),
            .kostplaats = r[6].toInt() });
    const auto rs2 = c().query("SELECT REKEN_SOOR, GROEP_NUM, GROEP_NAAM FROM TABELG ORDER BY GROEP_NUM");
    for (const auto& r : rs2.rows())
        g.groepen.push_back({ data::Tekst(r[0]), r[1].toInt(), data::Tekst(r[2]) });
    return g;
}

void BewaarPeriode(const std::string& van, const std::string& tot)
{
    c().execute("UPDATE TABELA SET VanDatum=?, TotDatum=?", { van, tot });
}

void MarkeerPeriodeCijfers()
{
    AdminKenmerken::ZetPeriodeCijfersVerouderd(c());
}

void BerekenSaldi(const std::string& vanIso, const std::string& totIso)
{
    struct Omzet {
        int64_t begin = 0, debet = 0, credit = 0;
    };
    // One entry per account, created with zeros on first use, gathers the results of all four
    // queries, since an account can be the own, VAT and counter-account of different lines. Credit
    // turnover is kept as a negative number.
    std::map<int64_t, Omzet> omzet;
    const db::Params periode { vanIso, totIso };
    // The opening balance: the opening-balance lines.
    const auto rs3 = c().query("SELECT REKEN, SUM(BEDRAG) FROM TABELB WHERE DB_SOORT='B' AND DATUM BETWEEN ? "
                               "AND ? GROUP BY REKEN",
        periode);
    for (const auto& r : rs3.rows())
        omzet[r[0].toInt()].begin += r[1].toInt();
    // The lines of every other kind, on their own account, and their VAT on the VAT account.
    const auto rs4 = c().query("SELECT REKEN, SUM(CASE WHEN BEDRAG>0 THEN BEDRAG ELSE 0 END), "
                               "SUM(CASE WHEN BEDRAG<0 THEN BEDRAG ELSE 0 END) FROM TABELB "
                               "WHERE DB_SOORT<>'B' AND DATUM BETWEEN ? AND ? GROUP BY REKEN",
        periode);
    for (const auto& r : rs4.rows()) {
        omzet[r[0].toInt()].debet += r[1].toInt();
        omzet[r[0].toInt()].credit += r[2].toInt();
    }
    const auto rs5 = c().query("SELECT BTW_REK, SUM(CASE WHEN BTW_BEDRAG>0 THEN BTW_BEDRAG ELSE 0 END), "
                               "SUM(CASE WHEN BTW_BEDRAG<0 THEN BTW_BEDRAG ELSE 0 END) FROM TABELB "
                               "WHERE DB_SOORT<>'B' AND BTW_REK>0 AND DATUM BETWEEN ? AND ? GROUP BY BTW_REK",
        periode);
    for (const auto& r : rs5.rows()) {
        omzet[r[0].toInt()].debet += r[1].toInt();
        omzet[r[0].toInt()].credit += r[2].toInt();
    }
    // The counter-account gets the mirror image of the lines, gross of VAT (invoices
    // excepted): their debits as its credit turnover, their credits as its debit turnover.
    const auto rs6 = c().query(
        "SELECT TEGEN_REKE, SUM(CASE WHEN BEDRAG>0 THEN BEDRAG+COALESCE(BTW_BEDRAG,0) ELSE 0 END), "
        "SUM(CASE WHEN BEDRAG<0 THEN BEDRAG+COALESCE(BTW_BEDRAG,0) ELSE 0 END) FROM TABELB "
        "WHERE DB_SOORT NOT IN ('B','F') AND TEGEN_REKE<>0 AND TEGEN_REKE<>REKEN "
        "AND BEDRAG IS NOT NULL AND DATUM BETWEEN ? AND ? GROUP BY TEGEN_REKE",
        periode);
    // A debit line of 10000 cents with 2100 VAT puts 10000 on its own account and 2100 on the VAT
    // account, and here takes 12100 off the counter-account's credit, so the three cancel out. The
    // credit sum is negative, so subtracting it raises the debit. COALESCE keeps a line without
    // VAT in the sum, as adding NULL would drop its amount.
    for (const auto& r : rs6.rows()) {
        omzet[r[0].toInt()].credit -= r[1].toInt();
        omzet[r[0].toInt()].debet -= r[2].toInt();
    }

    db::Transaction tx(c());
    // Accounts without lines in the period get no update below and would otherwise keep the
    // balances of an earlier run.
    c().execute("UPDATE TABELR SET BEG_BAL=0, JAR_DEB=0, JAR_CRE=0, SAL_DEB=0, SAL_CRE=0");
    for (const auto& [reken, o] : omzet) {
        // An opening of 5000, debits of 10000 and credits of -12000 give 3000, stored as 30.00 in
        // SAL_DEB and 0 in SAL_CRE. A negative balance goes to SAL_CRE with its sign.
        const int64_t saldo = o.begin + o.debet + o.credit;
        c().execute("UPDATE TABELR SET BEG_BAL=?, JAR_DEB=?, JAR_CRE=?, SAL_DEB=?, SAL_CRE=? WHERE REKEN=?",
            { euro(o.begin), euro(o.debet), euro(o.credit), euro(saldo > 0 ? saldo : 0),
                euro(saldo > 0 ? 0 : saldo), reken });
    }
    tx.commit();
}

std::vector<Saldo> LeesSaldi()
{
    std::vector<Saldo> saldi;
    const auto rs7 = c().query("SELECT REKEN, NAAMREKENI, BEDRAGV, BEG_BAL, JAR_DEB, JAR_CRE, SAL_DEB, "
                               "SAL_CRE FROM TABELR ORDER BY REKEN, SOORT, GROEP");
    for (const auto& r : rs7.rows())
        saldi.push_back({ r[0].toInt(), data::Tekst(r[1]), bedrag(r[2]), bedrag(r[3]), bedrag(r[4]),
            bedrag(r[5]), bedrag(r[6]), bedrag(r[7]) });
    return saldi;
}

int64_t AantalBoekingsregels()
{
    // Counts over the whole table, whatever the booking year, unlike the balances.
    return c().scalar("SELECT COUNT(REGEL) FROM TABELB").toInt();
}

int64_t AantalRekeningen()
{
    return c().scalar("SELECT COUNT(REKEN) FROM TABELR").toInt();
}

} // namespace tkr::periodieken
