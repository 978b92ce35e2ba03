#include "bookkeeping/ledger/Dagboekcontrole.h"

#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"

#include <sqlite3.h>

namespace tkr::boekhouding {

namespace {

Money centenVan(const db::Value& v)
{
    return Money::fromCents(v.toInt());
}

// The booking year as "yyyy-mm-dd"; an end that is no date leaves nothing in range.
std::pair<std::string, std::string> isoJaar(const Boekjaar& jaar)
{
    return { data::IsoDatum(jaar.van).value_or("9999-12-31"),
        data::IsoDatum(jaar.tot).value_or("0000-01-01") };
}

char decimaalTeken()
{
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

} // namespace

namespace {

// The state of the file as the program's connection sees it: which opening, the rows it
// has written since, and the version that a commit of another connection raises.
struct Stempel {
    uint64_t opening = 0;
    int64_t wijzigingen = -1;
    int64_t versie = -1;
    bool operator==(const Stempel&) const = default;
};

Stempel huidigStempel(db::Connection& c)
{
    return { c.opening(), sqlite3_total_changes64(c.handle()), c.scalar("PRAGMA data_version").toInt() };
}

// The sums of the balance last computed, for which journal and booking year, and the
// state of the file they hold for.
struct Saldostand {
    std::string code;
    std::string soort;
    int64_t rekening = 0;
    std::string van;
    std::string tot;
    Money eigen;
    Money andere;
    Stempel stempel;
    // Computed outside a change that could still be undone, or in one that was committed
    // since: the sums may serve a later opening of the journal.
    bool bevestigd = false;

    bool zelfdeDagboek(const Saldostand& o) const
    {
        return code == o.code && soort == o.soort && rekening == o.rekening && van == o.van && tot == o.tot;
    }
};

// Where the sums of a balance come from.
enum class Herkomst {
    Regels, // the journal's lines
    Bewaard, // kept, in memory or in the file, as they stand
    Verschoven, // the last ones, moved by a line's difference
};

struct Regelstand {
    int64_t regels = 0;
    Stempel stempel;
};

// Cache of the journal balances and the count of booking lines last computed, in the
// program's connection: an entry serves only while the file's stamp is the one it was
// computed at, and is replaced at the next computation of its journal or count.
struct Boekcache {
    Saldostand laatste; // the balance last computed, for the next line's difference
    std::vector<Saldostand> perDagboek; // the last of each journal and booking year
    Regelstand regels;
};
Boekcache boekCache;

void bewaarStand(const Saldostand& s)
{
    for (Saldostand& b : boekCache.perDagboek)
        if (b.zelfdeDagboek(s)) {
            b = s;
            return;
        }
    boekCache.perDagboek.push_back(s);
}

// What one line adds to the sums of the balance of the journal of `s` (taken out with
// `teken` -1), by the selections of the sums below.
void telSaldo(const Saldostand& s, const GeboekteRegel& g, int64_t teken, Money& eigen, Money& andere)
{
    const bool inJaar = !g.datum.empty() && g.datum >= s.van && g.datum <= s.tot;
    const Money bedrag = Money::fromCents(teken * (g.bedrag + g.btw));
    const bool eigenDagboek = g.dagboek == s.code && g.soort == s.soort;
    if (s.soort == "N") {
        if (g.soort != "N" && g.soort != "F" && g.reken == s.rekening && inJaar)
            andere += bedrag;
        if (eigenDagboek && g.tegen == s.rekening && inJaar)
            eigen -= bedrag;
    } else if (s.soort == "B") {
        if (eigenDagboek)
            eigen -= bedrag;
    } else if (eigenDagboek && inJaar && (g.tegen == 0 || !g.subadmin.empty())) {
        eigen -= bedrag;
    }
}

// The two sums of the balance of the open journal, read from the journal's lines.
void leesSaldo(db::Connection& c, Saldostand& s)
{
    if (s.soort == "N") {
        s.andere = centenVan(c.scalar(
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE DB_SOORT<>'N' AND "
            "DB_SOORT<>'F' AND REKEN=? AND DATUM BETWEEN ? AND ?",
            { s.rekening, s.van, s.tot }));
        s.eigen = -centenVan(c.scalar(
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND DB_SOORT=? AND "
            "TEGEN_REKE=? AND DATUM BETWEEN ? AND ?",
            { s.code, s.soort, s.rekening, s.van, s.tot }));
    } else if (s.soort == "B") {
        s.andere = Money();
        s.eigen = -centenVan(c.scalar(
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND DB_SOORT=?",
            { s.code, s.soort }));
    } else {
        s.andere = Money();
        s.eigen = -centenVan(c.scalar(
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE (TEGEN_REKE=0 OR "
            "(TEGEN_REKE<>0 AND SUBADMIN<>'')) AND S=? AND DB_SOORT=? AND DATUM BETWEEN ? AND ?",
            { s.code, s.soort, s.van, s.tot }));
    }
}

// The sums of each journal and booking year are kept in the file as well, so that the
// first opening in a program need not read the journal's lines. Triggers on the booking
// lines drop the sums a line may change, whoever writes it; a line written while the
// triggers were missing (the booking lines made anew) leaves no sums standing, since the
// triggers are made again only with every kept sum dropped.
constexpr const char* kBewaardeSaldi = "DAGBOEKSALDI";
constexpr const char* kTriggers[] = { "DagboeksaldiRegelNieuw", "DagboeksaldiRegelGewijzigd",
    "DagboeksaldiRegelWeg" };

bool triggersStaan(db::Connection& c)
{
    return c.scalar("SELECT COUNT(*) FROM sqlite_master WHERE type='trigger' AND tbl_name='TABELB' COLLATE "
                    "NOCASE AND name IN (?,?,?)",
               { kTriggers[0], kTriggers[1], kTriggers[2] })
               .toInt()
        == 3;
}

// The sums kept in the file for the journal and booking year of `s`.
bool leesBewaardSaldo(db::Connection& c, Saldostand& s)
{
    if (!c.tableExists(kBewaardeSaldi) || !triggersStaan(c))
        return false;
    auto rij = c.query(std::string("SELECT EIGEN, ANDERE FROM ") + kBewaardeSaldi
            + " WHERE S=? AND DB_SOORT=? AND REKENING=? AND VAN=? AND TOT=?",
        { s.code, s.soort, s.rekening, s.van, s.tot });
    if (rij.eof() || rij[0].type() != db::Value::Type::Integer || rij[1].type() != db::Value::Type::Integer)
        return false;
    s.eigen = Money::fromCents(rij[0].toInt());
    s.andere = Money::fromCents(rij[1].toInt());
    return true;
}

// What drops the sums a line of TABELB (NEW or OLD) may change: those of its journal, and
// those of the financial journals whose account it is booked on.
std::string vervalt(const char* regel)
{
    return std::string("DELETE FROM ") + kBewaardeSaldi + " WHERE S=" + regel + ".S COLLATE NOCASE OR (DB_SOORT='N' AND REKENING=" + regel + ".REKEN);";
}

// Keeps the sums of `s` in the file, in the change under way if there is one. A file
// that cannot be written keeps nothing; the lines are read again next time.
void houSaldoBij(db::Connection& c, const Saldostand& s)
{
    try {
        if (Saldostand bewaard = s; leesBewaardSaldo(c, bewaard)) {
            if (bewaard.eigen == s.eigen && bewaard.andere == s.andere)
                return;
        } else if (!triggersStaan(c)) {
            c.execute(std::string("CREATE TABLE IF NOT EXISTS ") + kBewaardeSaldi
                + " (S TEXT, DB_SOORT TEXT, REKENING INTEGER, VAN TEXT, TOT TEXT, EIGEN INTEGER, ANDERE "
                  "INTEGER, PRIMARY KEY (S, DB_SOORT, REKENING, VAN, TOT))");
            c.execute(std::string("DELETE FROM ") + kBewaardeSaldi);
            c.execute(std::string("CREATE TRIGGER IF NOT EXISTS ") + kTriggers[0]
                + " AFTER INSERT ON TABELB BEGIN " + vervalt("NEW") + " END");
            c.execute(std::string("CREATE TRIGGER IF NOT EXISTS ") + kTriggers[1]
                + " AFTER UPDATE OF S, DB_SOORT, REKEN, TEGEN_REKE, SUBADMIN, DATUM, BEDRAG, BTW_BEDRAG ON "
                  "TABELB BEGIN "
                + vervalt("OLD") + vervalt("NEW") + " END");
            c.execute(std::string("CREATE TRIGGER IF NOT EXISTS ") + kTriggers[2]
                + " AFTER DELETE ON TABELB BEGIN " + vervalt("OLD") + " END");
        }
        c.execute(std::string("INSERT OR REPLACE INTO ") + kBewaardeSaldi
                + " (S, DB_SOORT, REKENING, VAN, TOT, EIGEN, ANDERE) VALUES (?,?,?,?,?,?,?)",
            { s.code, s.soort, s.rekening, s.van, s.tot, s.eigen.cents(), s.andere.cents() });
    } catch (const db::DbError&) {
    }
}

// The balance of `dagboek` from its sums: read anew, kept, or moved by a line's
// difference, as `bijgewerkt` finds them.
template <typename Bijgewerkt>
Dagboekbalans zetDagboeksaldo(const Dagboek& dagboek, const Boekjaar& jaar, const Bijgewerkt& bijgewerkt)
{
    auto& c = db::DatabaseConnectie();
    const auto [van, tot] = isoJaar(jaar);
    Saldostand s;
    s.code = data::Trim(dagboek.code);
    s.soort = dagboek.soort;
    s.rekening = dagboek.rekening;
    s.van = van;
    s.tot = tot;
    Dagboekbalans b;
    if (!(s.soort == "N" || s.soort == "I" || s.soort == "V" || s.soort == "B"))
        return b;
    const Herkomst herkomst = bijgewerkt(s);
    if (herkomst == Herkomst::Regels)
        leesSaldo(c, s);
    if (herkomst != Herkomst::Bewaard)
        houSaldoBij(c, s);
    boekCache.laatste = s; // holds once the balance below is written
    boekCache.laatste.bevestigd = !c.inTransaction();
    b.berekend = true;
    b.andere = s.andere;
    b.eigen = s.eigen;
    b.saldo = b.eigen + b.andere;
    if (s.soort != "N" || s.rekening == 0) {
        b.verschil = b.saldo;
    } else {
        if (c.scalar("SELECT COUNT(REKEN) FROM TABELR").toInt() == 0)
            return b;
        auto rij = c.query("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { s.rekening });
        if (!rij.eof()) {
            b.verschil = b.saldo - Money::fromDouble(rij[0].toDouble());
            // Written only when it differs: an unchanged file keeps the sums kept of
            // the other journals.
            if (rij[0].isNull() || rij[0].toDouble() != b.saldo.toDouble())
                c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { b.saldo.toDouble(), s.rekening });
        }
    }
    boekCache.laatste.stempel = huidigStempel(c);
    bewaarStand(boekCache.laatste);
    return b;
}

} // namespace

Dagboek DagboekVan(const Boekingsdagboek& gekozen)
{
    return { data::Trim(gekozen.code), gekozen.soort, data::LeesGeheel(gekozen.rekening).value_or(0) };
}

std::string SaldoRegel(const std::string& code, const Money& saldo)
{
    return "Saldo  " + data::Trim(code) + "  " + saldo.toDisplay(decimaalTeken());
}

Dagboekbalans BerekenDagboeksaldo(const Dagboek& dagboek, const Boekjaar& jaar, Saldobron bron)
{
    return zetDagboeksaldo(dagboek, jaar, [bron](Saldostand& s) {
        if (bron == Saldobron::Regels)
            return Herkomst::Regels;
        auto& c = db::DatabaseConnectie();
        for (const Saldostand& b : boekCache.perDagboek)
            if (b.zelfdeDagboek(s) && b.bevestigd && b.stempel == huidigStempel(c)) {
                s.eigen = b.eigen;
                s.andere = b.andere;
                return Herkomst::Bewaard;
            }
        return leesBewaardSaldo(c, s) ? Herkomst::Bewaard : Herkomst::Regels;
    });
}

void BevestigDagboeksaldo()
{
    auto& c = db::DatabaseConnectie();
    if (c.inTransaction() || boekCache.laatste.stempel != huidigStempel(c))
        return;
    boekCache.laatste.bevestigd = true;
    bewaarStand(boekCache.laatste);
}

Boekstand NeemBoekstand()
{
    const Stempel nu = huidigStempel(db::DatabaseConnectie());
    return { .saldo = boekCache.laatste.stempel == nu, .regels = boekCache.regels.stempel == nu };
}

Dagboekbalans BerekenDagboeksaldoNa(const Boekstand& stand, const Dagboek& dagboek, const Boekjaar& jaar,
    const std::optional<GeboekteRegel>& oud, const std::optional<GeboekteRegel>& nieuw)
{
    return zetDagboeksaldo(dagboek, jaar, [&](Saldostand& s) {
        const auto& vorig = boekCache.laatste;
        if (!stand.saldo || s.code != vorig.code || s.soort != vorig.soort || s.rekening != vorig.rekening
            || s.van != vorig.van || s.tot != vorig.tot)
            return Herkomst::Regels;
        s.eigen = vorig.eigen;
        s.andere = vorig.andere;
        if (oud)
            telSaldo(s, *oud, -1, s.eigen, s.andere);
        if (nieuw)
            telSaldo(s, *nieuw, 1, s.eigen, s.andere);
        return Herkomst::Verschoven;
    });
}

int64_t AantalBoekingsregelsNa(const Boekstand& stand, int64_t verschil)
{
    auto& c = db::DatabaseConnectie();
    boekCache.regels.regels
        = stand.regels ? boekCache.regels.regels + verschil : c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    boekCache.regels.stempel = huidigStempel(c);
    return boekCache.regels.regels;
}

Rekeningcontrole VergelijkDagboeken(const Boekjaar& jaar)
{
    auto& c = db::DatabaseConnectie();
    Rekeningcontrole uit;
    uit.verschillen.assign(1, Money());
    uit.dagboeken.assign(1, std::string());

    auto factuurDagboek
        = c.query("SELECT BOEK, TEGENREKEN FROM TABELC WHERE DB_SOORT='F' ORDER BY rowid LIMIT 1");
    const std::string code
        = factuurDagboek.eof() ? std::string() : data::Trim(data::Tekst(factuurDagboek[0]));
    const std::string rekening
        = factuurDagboek.eof() ? std::string() : data::Trim(data::Tekst(factuurDagboek[1]));
    if (code.empty() || rekening.empty())
        return uit;
    uit.gecontroleerd = true;

    // Invoices of debtors in the booking year that do not add up to zero; opposite
    // differences of two invoices do not cancel out.
    const auto [van, tot] = isoJaar(jaar);
    auto facturen = c.query(
        "SELECT FAKTUUR, SUM(COALESCE(BEDRAG,0)) FROM TABELB JOIN TABELD ON TABELD.NUM=TABELB.RELAT "
        "WHERE S=? AND DB_SOORT='F' AND DATUM BETWEEN ? AND ? GROUP BY FAKTUUR "
        "HAVING SUM(COALESCE(BEDRAG,0))<>0",
        { code, van, tot });
    for (; !facturen.eof(); facturen.moveNext())
        uit.verschillen[0] += centenVan(facturen[1]).abs();
    if (!uit.verschillen[0].isZero()) {
        uit.dagboeken[0] = code;
        uit.verschil = true;
    }

    auto dagboeken = c.query("SELECT BOEK, DB_SOORT, TEGENREKEN FROM TABELC ORDER BY DB_SOORT, BOEK");
    for (; !dagboeken.eof(); dagboeken.moveNext()) {
        const std::string soort = data::Tekst(dagboeken[1]);
        if (soort == "F")
            continue;
        const std::string boek = data::Trim(data::Tekst(dagboeken[0]));
        const int64_t eigen = dagboeken[2].toInt();
        Money verwacht;
        Money andere;
        Money eigenSaldo;
        if (soort == "N") {
            andere = eigen == 0
                ? Money()
                : centenVan(
                    c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'N' AND REKEN=?", { eigen }));
            eigenSaldo = -centenVan(
                c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE S=? AND DB_SOORT=? AND TEGEN_REKE=?",
                    { boek, soort, eigen }));
            if (eigen != 0)
                verwacht = Money::fromDouble(
                    c.scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { eigen }).toDouble());
        } else {
            eigenSaldo = centenVan(
                c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE S=? AND DB_SOORT=?", { boek, soort }));
        }
        const Money saldo = andere + eigenSaldo;
        if (saldo == verwacht)
            continue;
        const auto totaal = c.scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { eigen });
        if (totaal.isNull())
            continue;
        const Money buitenFacturen = centenVan(
            c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'F' AND REKEN=?", { eigen }));
        if (buitenFacturen == verwacht)
            continue;
        uit.dagboeken.push_back(boek);
        uit.verschillen.push_back(saldo - verwacht);
        uit.verschil = true;
    }
    return uit;
}

} // namespace tkr::boekhouding
