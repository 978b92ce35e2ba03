#include "bookkeeping/ledger/Grootboektotalen.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "records/AdminKenmerken.h"
#include "common/state/Menuknoppen.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace tkr::boekhouding {

namespace {

constexpr const char* kTotalenMislukt = "De grootboekrekeningen konden niet worden berekend.";

bool isPeriodeCode(std::string_view code)
{
    return code.starts_with(menuknop::ReeksPeriodiek) || code == menuknop::BtwOmzetGrootboek
        || code == menuknop::BtwOmzetFactuur;
}

// The columns of a booking line that decide where its amounts go: one line, or a group
// of lines that share them (with their amounts summed).
struct BoekingsSleutel {
    std::string soort;
    int64_t reken = 0;
    int64_t tegen = 0;
    int64_t btwRek = 0;
    bool relatie = false;
};

// The accounts the ledger knows as VAT accounts (TABELW.BTW_REK).
class BtwRekeningen {
public:
    explicit BtwRekeningen(db::Connection& c)
        : c_(c)
    {
    }
    bool bevat(int64_t reken)
    {
        if (!alle_) {
            alle_.emplace();
            for (auto rs = c_.query("SELECT DISTINCT BTW_REK FROM TABELW"); !rs.eof(); rs.moveNext())
                alle_->insert(rs[0].toInt());
        }
        return alle_->count(reken) != 0;
    }

private:
    db::Connection& c_;
    std::optional<std::set<int64_t>> alle_;
};

// What amounts `bedrag` and `btw` on lines of key `k` put on each account, in cents,
// added to `totalen` (taken out with `teken` -1). A line puts its amount on its own
// account, as counter-account and as VAT account:
// - its own account (not 0): the amount; but a purchase or sales line of a relation
//   against another counter-account counts with its VAT when that counter-account is the
//   journal's control account (CenDSubAdminRekening: 0 creditors, 1 debtors), else not;
// - its counter-account, when it has one other than its own account, in a financial,
//   purchase or sales journal: minus the amount, with the VAT in a financial journal;
// - its VAT account, when the ledger knows it as one and it is not the line's own
//   account, outside the opening balance: the VAT amount, with the sign turned for a
//   relation's purchase or sales line that is not on the control account.
void telOp(std::map<int64_t, int64_t>& totalen, const BoekingsSleutel& k, int64_t bedrag, int64_t btw,
    int64_t teken, BtwRekeningen& btwRekeningen)
{
    const int64_t crediteuren = Staat().CenDSubAdminRekening[0];
    const int64_t debiteuren = Staat().CenDSubAdminRekening[1];
    const std::string& s = k.soort;
    const bool inOfVerkoop = s == "I" || s == "V";
    const bool tegenBoeking = k.tegen != 0 && k.tegen != k.reken;
    if (k.reken != 0) {
        int64_t eigen = bedrag;
        if (inOfVerkoop && k.relatie && tegenBoeking) {
            const bool controle = (s == "I" && crediteuren != 0 && k.tegen == crediteuren)
                || (s == "V" && debiteuren != 0 && k.tegen == debiteuren);
            eigen = controle ? bedrag + btw : 0;
        }
        totalen[k.reken] += teken * eigen;
    }
    if (const int64_t tegen = OpTegenrekening(s, k.reken, k.tegen, bedrag, btw); tegen != 0)
        totalen[k.tegen] += teken * tegen;
    if (s != "B" && k.btwRek != 0 && k.btwRek != k.reken && btwRekeningen.bevat(k.btwRek)) {
        const bool relatieBtw
            = k.relatie && ((s == "I" && k.reken != crediteuren) || (s == "V" && k.reken != debiteuren));
        totalen[k.btwRek] += teken * (relatieBtw ? -btw : btw);
    }
}

// The counted booking lines (open, dated inside the range) grouped by their key, in one
// pass over the covering index indxBTotalen: the groups follow its order, so the engine
// sums each group as it passes and sorts nothing. The relation and the closed mark come
// next in that order and are part of the group too, so that they are tested once a group
// and not once a line. The index compares kinds without regard to case and the rules do
// not: a group holding a kind not in capitals (a byte from 'a' on) is read again per kind
// as written.
struct Groep {
    BoekingsSleutel sleutel;
    int64_t bedrag = 0;
    int64_t btw = 0;
};

constexpr const char* kGroepeer = R"(
SELECT DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT, SUM(BEDRAG), SUM(BTW_BEDRAG),
  COUNT(*) FILTER (WHERE DB_SOORT COLLATE BINARY >= 'a')
FROM TABELB WHERE +DATUM BETWEEN ?1 AND ?2
GROUP BY DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT)";

constexpr const char* kGroepPerSchrijfwijze = R"(
SELECT DB_SOORT COLLATE BINARY, SUM(BEDRAG), SUM(BTW_BEDRAG) FROM TABELB
WHERE DB_SOORT=?3 AND REKEN IS ?4 AND TEGEN_REKE IS ?5 AND BTW_REK IS ?6 AND RELAT IS ?7 AND DICHT IS ?8
  AND +DATUM BETWEEN ?1 AND ?2
GROUP BY 1)";

// `uitdrukking` over ?1 for a group's value, as the engine decides it: a number or NULL
// here, a text or blob (which these columns seldom hold) by the engine itself.
bool geldt(db::Connection& c, const db::Value& v, const char* uitdrukking, bool alsNul, bool alsNull)
{
    switch (v.type()) {
    case db::Value::Type::Null:
        return alsNull;
    case db::Value::Type::Integer:
        return (v.toInt() == 0) == alsNul;
    case db::Value::Type::Real:
        return (v.toDouble() == 0) == alsNul;
    default:
        return c.scalar(std::string("SELECT ") + uitdrukking, { v }).toInt() != 0;
    }
}

std::vector<Groep> groepeer(db::Connection& c, const std::string& van, const std::string& tot)
{
    std::vector<Groep> groepen;
    for (auto rs = c.query(kGroepeer, { van, tot }); !rs.eof(); rs.moveNext()) {
        if (!geldt(c, rs[5], "?1 IS NOT TRUE", true, true))
            continue; // closed
        BoekingsSleutel sleutel { .soort = rs[0].toText(),
            .reken = rs[1].toInt(),
            .tegen = rs[2].toInt(),
            .btwRek = rs[3].toInt(),
            .relatie = geldt(c, rs[4], "?1<>0 IS 1", false, false) };
        if (rs[8].toInt() != 0) {
            for (auto deel
                 = c.query(kGroepPerSchrijfwijze, { van, tot, rs[0], rs[1], rs[2], rs[3], rs[4], rs[5] });
                 !deel.eof(); deel.moveNext()) {
                sleutel.soort = deel[0].toText();
                groepen.push_back({ sleutel, deel[1].toInt(), deel[2].toInt() });
            }
            continue;
        }
        groepen.push_back({ std::move(sleutel), rs[6].toInt(), rs[7].toInt() });
    }
    return groepen;
}

// The groups of the booking lines of a range, kept in the file so that the next recompute
// of that range need not read the lines: triggers on the booking lines add what a stored,
// changed or deleted line adds to or takes from its group, whoever writes it. The groups
// of the last two ranges computed are kept. Where a trigger is missing (the booking lines
// made anew) no group stands; the triggers are made again with every group dropped.
constexpr const char* kPerioden = "GROOTBOEKPERIODEN";
constexpr const char* kGroepen = "GROOTBOEKGROEPEN";
constexpr const char* kGroepTriggers[] = { "GrootboekgroepenRegelNieuw", "GrootboekgroepenRegelGewijzigd",
    "GrootboekgroepenRegelWeg" };

bool groepTriggersStaan(db::Connection& c)
{
    return c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND tbl_name='TABELB' COLLATE "
                    "NOCASE AND name IN (?,?,?)",
               { kGroepTriggers[0], kGroepTriggers[1], kGroepTriggers[2] })
               .toInt()
        == 3;
}

// What line `x` (NEW or OLD) adds (`teken` "+") to or takes ("-") from its group in each
// kept range it counts in: open, dated inside the range.
std::string telGroep(const char* x, const char* teken)
{
    const std::string r = std::string(x) + ".";
    return std::string("INSERT INTO ") + kGroepen
        + " (VAN, TOT, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELATIE, BEDRAG, BTW) SELECT VAN, TOT, " + r
        + "DB_SOORT, " + r + "REKEN, " + r + "TEGEN_REKE, " + r + "BTW_REK, " + r + "RELAT<>0 IS 1, " + teken
        + "COALESCE(" + r + "BEDRAG,0), " + teken + "COALESCE(" + r + "BTW_BEDRAG,0) FROM " + kPerioden
        + " WHERE " + r + "DATUM BETWEEN VAN AND TOT AND " + r
        + "DICHT IS NOT TRUE ON CONFLICT (VAN, TOT, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELATIE) DO UPDATE "
          "SET BEDRAG=BEDRAG+excluded.BEDRAG, BTW=BTW+excluded.BTW;";
}

// The groups kept for `van` to `tot`, if they stand.
std::optional<std::vector<Groep>> bewaardeGroepen(db::Connection& c, const std::string& van, const std::string& tot)
{
    if (!c.tableExists(kPerioden) || !c.tableExists(kGroepen) || !groepTriggersStaan(c)
        || c.query(std::string("SELECT 1 FROM ") + kPerioden + " WHERE VAN=? AND TOT=?", { van, tot }).eof())
        return std::nullopt;
    std::vector<Groep> groepen;
    for (auto rs = c.query(std::string("SELECT DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELATIE, SUM(BEDRAG), "
                                       "SUM(BTW) FROM ")
                 + kGroepen + " WHERE VAN=? AND TOT=? GROUP BY 1, 2, 3, 4, 5",
             { van, tot });
         !rs.eof(); rs.moveNext())
        groepen.push_back({ { .soort = rs[0].toText(),
                                .reken = rs[1].toInt(),
                                .tegen = rs[2].toInt(),
                                .btwRek = rs[3].toInt(),
                                .relatie = rs[4].toInt() != 0 },
            rs[5].toInt(), rs[6].toInt() });
    return groepen;
}

// Keeps `groepen`, read from the lines of `van` to `tot`, in the change under way.
void houGroepenBij(db::Connection& c, const std::string& van, const std::string& tot, const std::vector<Groep>& groepen)
{
    c.execute(std::string("CREATE TABLE IF NOT EXISTS ") + kPerioden
        + " (VAN TEXT, TOT TEXT, VOLGORDE INTEGER, PRIMARY KEY (VAN, TOT))");
    c.execute(std::string("CREATE TABLE IF NOT EXISTS ") + kGroepen
        + " (VAN TEXT, TOT TEXT, DB_SOORT TEXT, REKEN INTEGER, TEGEN_REKE INTEGER, BTW_REK INTEGER, RELATIE "
          "INTEGER, BEDRAG INTEGER, BTW INTEGER, UNIQUE (VAN, TOT, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, "
          "RELATIE))");
    if (!groepTriggersStaan(c)) {
        c.execute(std::string("DELETE FROM ") + kPerioden);
        c.execute(std::string("DELETE FROM ") + kGroepen);
        c.execute(std::string("CREATE TRIGGER IF NOT EXISTS ") + kGroepTriggers[0]
            + " AFTER INSERT ON TABELB BEGIN " + telGroep("NEW", "") + " END");
        c.execute(std::string("CREATE TRIGGER IF NOT EXISTS ") + kGroepTriggers[1]
            + " AFTER UPDATE OF DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, DICHT, DATUM, BEDRAG, BTW_BEDRAG ON "
              "TABELB BEGIN "
            + telGroep("OLD", "-") + telGroep("NEW", "") + " END");
        c.execute(std::string("CREATE TRIGGER IF NOT EXISTS ") + kGroepTriggers[2]
            + " AFTER DELETE ON TABELB BEGIN " + telGroep("OLD", "-") + " END");
    }
    const int64_t volgorde
        = c.scalar(std::string("SELECT COALESCE(MAX(VOLGORDE),0)+1 FROM ") + kPerioden).toInt();
    c.execute(std::string("DELETE FROM ") + kGroepen + " WHERE VAN=? AND TOT=?", { van, tot });
    c.execute(std::string("INSERT OR REPLACE INTO ") + kPerioden + " (VAN, TOT, VOLGORDE) VALUES (?,?,?)",
        { van, tot, volgorde });
    c.execute(std::string("DELETE FROM ") + kPerioden + " WHERE VOLGORDE<?", { volgorde - 1 });
    c.execute(std::string("DELETE FROM ") + kGroepen + " WHERE NOT EXISTS (SELECT 1 FROM " + kPerioden + " p WHERE p.VAN="
        + kGroepen + ".VAN AND p.TOT=" + kGroepen + ".TOT)");
    const std::string zet = std::string("INSERT INTO ") + kGroepen
        + " (VAN, TOT, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELATIE, BEDRAG, BTW) VALUES (?,?,?,?,?,?,?,?,?) "
          "ON CONFLICT (VAN, TOT, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELATIE) DO UPDATE SET "
          "BEDRAG=BEDRAG+excluded.BEDRAG, BTW=BTW+excluded.BTW";
    for (const Groep& g : groepen)
        c.execute(zet, { van, tot, g.sleutel.soort, g.sleutel.reken, g.sleutel.tegen, g.sleutel.btwRek,
            int64_t(g.sleutel.relatie ? 1 : 0), g.bedrag, g.btw });
}

// Every value of a column of the booking file (NULL as 0), one step through the index
// that starts with the column for each.
std::set<int64_t> alleWaarden(db::Connection& c, const std::string& kolom)
{
    std::set<int64_t> waarden;
    const std::string sql = "WITH RECURSIVE w(x) AS (SELECT MIN(" + kolom
        + ") FROM TABELB UNION ALL SELECT "
          "(SELECT MIN("
        + kolom + ") FROM TABELB WHERE " + kolom
        + ">w.x) FROM w WHERE w.x IS NOT NULL) "
          "SELECT x FROM w WHERE x IS NOT NULL";
    for (auto rs = c.query(sql); !rs.eof(); rs.moveNext())
        waarden.insert(rs[0].toInt());
    if (!c.scalar("SELECT 1 FROM TABELB WHERE " + kolom + " IS NULL LIMIT 1").isNull())
        waarden.insert(0);
    return waarden;
}

// The first account (by number) that a booking line books on, as its own, counter or
// VAT account, and the ledger lacks; every line counts, closed or out of the range too.
std::optional<int64_t> ontbrekendeRekening(db::Connection& c, const std::set<int64_t>& grootboek)
{
    std::optional<int64_t> eerste;
    const auto kijk = [&](const std::set<int64_t>& rekeningen, bool nulTelt) {
        for (const int64_t reken : rekeningen)
            if ((nulTelt || reken != 0) && !grootboek.count(reken) && (!eerste || reken < *eerste))
                eerste = reken;
    };
    kijk(alleWaarden(c, "REKEN"), true);
    kijk(alleWaarden(c, "TEGEN_REKE"), false);
    kijk(alleWaarden(c, "BTW_REK"), false);
    return eerste;
}

// The columns TABELR and its report copy TABELK have in common, as a column list.
std::string gedeeldeKolommen(db::Connection& c)
{
    std::set<std::string> kopie;
    for (const auto& k : c.columns("TABELK"))
        kopie.insert(data::Hoofdletters(k.name));
    std::string lijst;
    for (const auto& k : c.columns("TABELR"))
        if (kopie.count(data::Hoofdletters(k.name))) {
            if (!lijst.empty())
                lijst += ',';
            lijst += db::Connection::quoteIdentifier(k.name);
        }
    return lijst;
}

std::optional<std::string> totaalDatum(const std::string& tekst)
{
    return data::IsoDatum(tekst);
}

} // namespace

std::map<int64_t, int64_t> GrootboekSaldi(db::Connection& c, const std::string& van, const std::string& tot)
{
    BepalenCenDSubAdminRekening();
    BtwRekeningen btwRekeningen(c);
    std::map<int64_t, int64_t> totalen;
    for (const auto& g : groepeer(c, van, tot))
        telOp(totalen, g.sleutel, g.bedrag, g.btw, 1, btwRekeningen);
    return totalen;
}

int64_t OpTegenrekening(const std::string& soort, int64_t reken, int64_t tegen, int64_t bedrag, int64_t btw)
{
    if (tegen == 0 || tegen == reken || (soort != "N" && soort != "I" && soort != "V"))
        return 0;
    return soort == "N" ? -(bedrag + btw) : -bedrag;
}

Totalen BerekenPeriodeTotalen(std::string_view code)
{
    auto& venster = Hoofdvenster();
    if (code == menuknop::Boeken)
        venster.Mededeling("De grootboekrekeningen worden berekend voor alle boekingen.", Groen, Zwart, 0);
    else if (code == menuknop::PeriodeCijfers)
        venster.Mededeling(
            "De grootboekrekeningen worden berekend voor de geselecteerde periode.", Groen, Zwart, 0);

    auto& c = db::DatabaseConnectie();
    std::string van = Staat().BoekjaarVan;
    std::string tot = Staat().BoekjaarTot;
    if (isPeriodeCode(code)) {
        Staat().AdministratieKenmerken.VanDatum = data::Tekst(c.scalar("SELECT VanDatum FROM TABELA"));
        Staat().AdministratieKenmerken.TotDatum = data::Tekst(c.scalar("SELECT TotDatum FROM TABELA"));
        van = Staat().AdministratieKenmerken.VanDatum;
        tot = Staat().AdministratieKenmerken.TotDatum;
    }
    const auto vanIso = totaalDatum(van);
    const auto totIso = totaalDatum(tot);
    if (!vanIso || !totIso)
        return Totalen::Mislukt;

    try {
        db::Transaction tx(c);
        VerwijderOnvolledigeRekeningen();
        std::set<int64_t> grootboek;
        for (auto rs = c.query("SELECT DISTINCT REKEN FROM TABELR"); !rs.eof(); rs.moveNext())
            grootboek.insert(rs[0].toInt());
        if (const auto ontbreekt = ontbrekendeRekening(c, grootboek)) {
            tx.commit();
            venster.Mededeling("Het rekeningnummer " + std::to_string(*ontbreekt)
                    + " ontbreekt in het grootboek.Voer deze eerst in.",
                Groen, Zwart, 0);
            return Totalen::RekeningOntbreekt;
        }
        // Every account gets what the counted groups put on it; one nothing is booked on, 0.
        // The groups are those kept of the range where they stand, else read and kept.
        auto groepen = bewaardeGroepen(c, *vanIso, *totIso);
        if (!groepen) {
            groepen = groepeer(c, *vanIso, *totIso);
            // A file that cannot keep them (read only) keeps none.
            try {
                db::Transaction bij(c);
                houGroepenBij(c, *vanIso, *totIso, *groepen);
                bij.commit();
            } catch (const db::DbError&) {
            }
        }
        BepalenCenDSubAdminRekening();
        BtwRekeningen btwRekeningen(c);
        std::map<int64_t, int64_t> totalen;
        for (const auto& g : *groepen)
            telOp(totalen, g.sleutel, g.bedrag, g.btw, 1, btwRekeningen);
        for (const int64_t reken : grootboek) {
            const auto t = totalen.find(reken);
            // A total that is already right is left alone: an opening that changes nothing
            // then writes nothing, and need not wait for the disk.
            c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=? AND BEDRAG IS NOT ?1",
                { (t == totalen.end() ? 0 : t->second) / 100.0, reken });
        }
        const std::string kolommen = gedeeldeKolommen(c);
        // The report copy is made anew only when it differs from the ledger (texts compared
        // case and all).
        std::string binair = kolommen;
        for (size_t i = binair.find(','); i != std::string::npos; i = binair.find(',', i + 17))
            binair.replace(i, 1, " COLLATE BINARY,");
        binair += " COLLATE BINARY";
        const bool kopieKlopt
            = c.scalar("SELECT (SELECT COUNT(*) FROM TABELR) = (SELECT COUNT(*) FROM TABELK) AND NOT EXISTS "
                       "(SELECT "
                   + binair + " FROM TABELR EXCEPT SELECT " + binair + " FROM TABELK) AND NOT EXISTS (SELECT "
                   + binair + " FROM TABELK EXCEPT SELECT " + binair + " FROM TABELR)")
                  .toInt()
            != 0;
        if (!kopieKlopt) {
            c.execute("DELETE FROM TABELK");
            c.execute("INSERT INTO TABELK (" + kolommen + ") SELECT " + kolommen + " FROM TABELR");
        }
        tx.commit();
    } catch (const std::exception&) {
        venster.Mededeling(kTotalenMislukt, Rood, Wit, 0);
        return Totalen::Mislukt;
    }
    if (code != menuknop::BtwOmzetGrootboek && code != menuknop::BtwOmzetFactuur)
        venster.VerwijderMededeling();
    return Totalen::Berekend;
}

bool BerekenPeriodeCijfers(std::string_view opdracht)
{
    return BerekenPeriodeTotalen(opdracht) == Totalen::Berekend;
}

Totalen MaakPeriodeKlaarvoorPeriodieken(std::string_view opdracht)
{
    AdminKenmerken kenmerken;
    auto rij = kenmerken.GetAdministratieKenmerken();
    auto& a = Staat().AdministratieKenmerken;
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
        return Totalen::Mislukt;
    }
    if (const Totalen t = BerekenPeriodeTotalen(opdracht); t != Totalen::Berekend)
        return t;
    c.execute("UPDATE TABELA SET UpdateDel=0");
    return Totalen::Berekend;
}

std::optional<GeboekteRegel> LeesGeboekteRegel(int64_t regel)
{
    auto rs
        = db::DatabaseConnectie().query("SELECT S, DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, "
                                        "COALESCE(SUBADMIN,''), DICHT, DATUM, BEDRAG, BTW_BEDRAG FROM TABELB "
                                        "WHERE REGEL=? LIMIT 1",
            { regel });
    if (rs.eof())
        return std::nullopt;
    return GeboekteRegel { .dagboek = rs[0].toText(),
        .soort = rs[1].toText(),
        .reken = rs[2].toInt(),
        .tegen = rs[3].toInt(),
        .btwRek = rs[4].toInt(),
        .relatie = rs[5].toInt() != 0,
        .subadmin = rs[6].toText(),
        .dicht = rs[7].toInt() != 0,
        .datum = rs[8].toText(),
        .bedrag = rs[9].toInt(),
        .btw = rs[10].toInt() };
}

bool PasGrootBoekRekeningenaan(std::array<std::string, 13>& oudeRegel,
    const std::optional<GeboekteRegel>& oud, const std::optional<GeboekteRegel>& nieuw)
{
    if (oudeRegel[9].empty())
        oudeRegel[9] = "0";
    if (oudeRegel[7].empty())
        oudeRegel[7] = "0";
    const auto van = totaalDatum(Staat().BoekjaarVan);
    const auto tot = totaalDatum(Staat().BoekjaarTot);
    if (!van || !tot)
        return true; // no booking year: no line counts
    auto& c = db::DatabaseConnectie();
    try {
        db::Transaction tx(c);
        BepalenCenDSubAdminRekening();
        BtwRekeningen btwRekeningen(c);
        std::map<int64_t, int64_t> verschil;
        // A line counts as in the recompute: open, and dated inside the booking year.
        const auto tel = [&](const std::optional<GeboekteRegel>& g, int64_t teken) {
            if (g && !g->dicht && !g->datum.empty() && g->datum >= *van && g->datum <= *tot)
                telOp(verschil, { g->soort, g->reken, g->tegen, g->btwRek, g->relatie }, g->bedrag, g->btw,
                    teken, btwRekeningen);
        };
        tel(oud, -1);
        tel(nieuw, 1);
        for (const auto& [reken, centen] : verschil)
            if (centen != 0)
                c.execute("UPDATE TABELR SET BEDRAG=(ROUND(COALESCE(BEDRAG,0)*100)+?)/100.0 WHERE REKEN=?",
                    { centen, reken });
        tx.commit();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kTotalenMislukt, Rood, Wit, 0);
        return false;
    }
    return true;
}

} // namespace tkr::boekhouding
