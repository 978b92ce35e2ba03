#include "bookkeeping/ledger/Grootboektotalen.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Controlerekeningen.h"
#include "bookkeeping/ledger/GrootboekGroepen.h"
#include "data/AdminKenmerken.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <map>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <thread>
#include <vector>

namespace tkr::boekhouding {

int64_t GroepenInDelenVanaf = 200000;

namespace {

constexpr const char* kTotalenMislukt = "De grootboekrekeningen konden niet worden berekend.";

bool isPeriodeCode(const std::string& code)
{
    return code.rfind("menuknop4", 0) == 0 || code == "menuknop113" || code == "menuknop114";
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
    const int64_t crediteuren = CenDSubAdminRekening[0];
    const int64_t debiteuren = CenDSubAdminRekening[1];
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
    if ((s == "N" || inOfVerkoop) && tegenBoeking)
        totalen[k.tegen] -= teken * (s == "N" ? bedrag + btw : bedrag);
    if (s != "B" && k.btwRek != 0 && k.btwRek != k.reken && btwRekeningen.bevat(k.btwRek)) {
        const bool relatieBtw
            = k.relatie && ((s == "I" && k.reken != crediteuren) || (s == "V" && k.reken != debiteuren));
        totalen[k.btwRek] += teken * (relatieBtw ? -btw : btw);
    }
}

// The booking lines grouped by their key, in one pass over the booking file (which
// reads the covering index indxBTotalen, not the lines); `telt` marks the open lines
// inside the range. The grouping runs in the aggregate `grootboek_groepen`, which keeps
// one sum per group instead of sorting a million lines.
struct Groep {
    BoekingsSleutel sleutel;
    bool telt = false;
    int64_t bedrag = 0;
    int64_t btw = 0;
};

constexpr const char* kGroepeer = "SELECT grootboek_groepen(DB_SOORT, REKEN, TEGEN_REKE, BTW_REK, RELAT, "
                                  "DICHT, DATUM, BEDRAG, BTW_BEDRAG, "
                                  "?1, ?2) FROM TABELB";

// The groups of one JSON array of the aggregate, one row each.
constexpr const char* kLeesGroepen = R"(
SELECT j.value->>0, j.value->>1, j.value->>2, j.value->>3, j.value->>4, j.value->>5, j.value->>6, j.value->>7
FROM json_each(?1) AS j)";

constexpr size_t kMeesteDelen = 20000;

// The groups of a large booking file are read in parts at the same time, one per journal
// kind and account, when the machine has more than one core and the file holds no changes of the
// running transaction.
std::optional<std::vector<std::string>> groepenInDelen(
    db::Connection& c, const std::string& van, const std::string& tot, bool zonderWijzigingen)
{
    if (!zonderWijzigingen || std::thread::hardware_concurrency() < 2
        || c.scalar("SELECT MAX(rowid) FROM TABELB").toInt() < GroepenInDelenVanaf)
        return std::nullopt;
    const char* pad = sqlite3_db_filename(c.handle(), "main");
    if (!pad || !*pad)
        return std::nullopt;
    // The kinds and accounts the lines carry, from the index that starts with them: each
    // next one is one step through it (kinds compare without regard to case, as the index
    // does). A part per kind and account, so that the readers share the work evenly.
    std::vector<GroepenDeel> delen;
    for (auto soort = c.scalar("SELECT MIN(DB_SOORT) FROM TABELB WHERE DB_SOORT IS NOT NULL");
         !soort.isNull();
         soort = c.scalar("SELECT MIN(DB_SOORT) FROM TABELB WHERE DB_SOORT>?", { *delen.back().soort })) {
        if (soort.type() != db::Value::Type::Text)
            return std::nullopt;
        const std::string s = soort.toText();
        if (!c.scalar("SELECT 1 FROM TABELB WHERE DB_SOORT=? AND REKEN IS NULL LIMIT 1", { s }).isNull())
            delen.push_back({ s, std::nullopt });
        for (auto reken
             = c.scalar("SELECT MIN(REKEN) FROM TABELB WHERE DB_SOORT=? AND REKEN IS NOT NULL", { s });
             !reken.isNull(); reken = c.scalar("SELECT MIN(REKEN) FROM TABELB WHERE DB_SOORT=? AND REKEN>?",
                                  { s, *delen.back().reken })) {
            if (reken.type() != db::Value::Type::Integer || delen.size() == kMeesteDelen)
                return std::nullopt;
            delen.push_back({ s, reken.toInt() });
        }
    }
    if (!c.scalar("SELECT 1 FROM TABELB WHERE DB_SOORT IS NULL LIMIT 1").isNull())
        delen.push_back({ std::nullopt, std::nullopt });
    return GroepeerInDelen(pad, delen, van, tot);
}

std::vector<Groep> groepeer(
    db::Connection& c, const std::string& van, const std::string& tot, bool zonderWijzigingen)
{
    RegistreerGrootboekGroepen(c.handle());
    std::vector<Groep> groepen;
    const auto lees = [&](db::Recordset rs) {
        for (; !rs.eof(); rs.moveNext())
            groepen.push_back({ .sleutel = { .soort = rs[0].toText(),
                                    .reken = rs[1].toInt(),
                                    .tegen = rs[2].toInt(),
                                    .btwRek = rs[3].toInt(),
                                    .relatie = rs[4].toInt() != 0 },
                .telt = rs[5].toInt() != 0,
                .bedrag = rs[6].toInt(),
                .btw = rs[7].toInt() });
    };
    auto delen = groepenInDelen(c, van, tot, zonderWijzigingen);
    if (!delen)
        delen = std::vector<std::string> { c.scalar(kGroepeer, { van, tot }).toText() };
    for (const std::string& deel : *delen)
        lees(c.query(kLeesGroepen, { deel }));
    return groepen;
}

// The first account (by number) that a line books on, as its own, counter or VAT
// account, and the ledger lacks.
std::optional<int64_t> ontbrekendeRekening(
    const std::vector<Groep>& groepen, const std::set<int64_t>& grootboek)
{
    std::optional<int64_t> eerste;
    const auto kijk = [&](int64_t reken) {
        if (!grootboek.count(reken) && (!eerste || reken < *eerste))
            eerste = reken;
    };
    for (const auto& g : groepen) {
        kijk(g.sleutel.reken);
        if (g.sleutel.tegen != 0)
            kijk(g.sleutel.tegen);
        if (g.sleutel.btwRek != 0)
            kijk(g.sleutel.btwRek);
    }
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

    // Whether the booking file may be read on other connections: nothing is changed yet
    // that they would not see.
    const bool zonderWijzigingen = sqlite3_get_autocommit(c.handle()) != 0;
    try {
        db::Transaction tx(c);
        VerwijderOnvolledigeRekeningen();
        const auto groepen = groepeer(c, *vanIso, *totIso, zonderWijzigingen);
        std::set<int64_t> grootboek;
        for (auto rs = c.query("SELECT DISTINCT REKEN FROM TABELR"); !rs.eof(); rs.moveNext())
            grootboek.insert(rs[0].toInt());
        if (const auto ontbreekt = ontbrekendeRekening(groepen, grootboek)) {
            tx.commit();
            venster.Mededeling("Het rekeningnummer " + std::to_string(*ontbreekt)
                    + " ontbreekt in het grootboek.Voer deze eerst in.",
                Groen, Zwart, 0);
            RekeningOntbreekt = -1;
            return false;
        }
        RekeningOntbreekt = 0;
        BepalenCenDSubAdminRekening();
        // Every account gets what the counted groups put on it; one nothing is booked on, 0.
        BtwRekeningen btwRekeningen(c);
        std::map<int64_t, int64_t> totalen;
        for (const auto& g : groepen)
            if (g.telt)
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
    const auto van = totaalDatum(BoekjaarVan);
    const auto tot = totaalDatum(BoekjaarTot);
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
