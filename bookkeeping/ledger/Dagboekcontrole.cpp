#include "bookkeeping/ledger/Dagboekcontrole.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "common/schermnamen/Dagboeken.h"
#include "common/state/MainWindowPort.h"
#include "data/Gedeeld.h"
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
std::pair<std::string, std::string> boekjaar()
{
    return { data::IsoDatum(BoekjaarVan).value_or("9999-12-31"),
        data::IsoDatum(BoekjaarTot).value_or("0000-01-01") };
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
};
Saldostand saldostand;

struct Regelstand {
    int64_t regels = 0;
    Stempel stempel;
};
Regelstand regelstand;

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

// The balance of the open journal from its sums: read anew, or, where `bijgewerkt` says
// the last ones still hold, those moved by a line's difference.
std::optional<std::string> zetDagboeksaldo(
    const std::string& scherm, const std::function<bool(Saldostand&)>& bijgewerkt)
{
    auto& c = db::DatabaseConnectie();
    const auto [van, tot] = boekjaar();
    Saldostand s;
    s.code = data::Trim(HuidigDagboek[0]);
    s.soort = HuidigDagboek[1];
    s.rekening = data::LeesGeheel(HuidigDagboek[2]).value_or(0);
    s.van = van;
    s.tot = tot;
    if (s.soort == "N" || s.soort == "I" || s.soort == "V" || s.soort == "B") {
        if (!bijgewerkt(s))
            leesSaldo(c, s);
        saldostand = s; // holds once the balance below is written
        SaldoAndereDagboeken = s.andere;
        SaldoEigenDagboek = s.eigen;
        Dagboeksaldo = SaldoEigenDagboek + SaldoAndereDagboeken;
        if (s.soort != "N" || s.rekening == 0) {
            HuidigDagboekSaldo = Dagboeksaldo;
        } else {
            if (c.scalar("SELECT COUNT(REKEN) FROM TABELR").toInt() == 0)
                return std::nullopt;
            auto rij = c.query("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { s.rekening });
            if (!rij.eof()) {
                HuidigDagboekSaldo = Dagboeksaldo - Money::fromDouble(rij[0].toDouble());
                c.execute(
                    "UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { Dagboeksaldo.toDouble(), s.rekening });
            }
        }
        saldostand.stempel = huidigStempel(c);
    }
    if (scherm.rfind("frmBalans1", 0) != 0)
        return std::nullopt;
    return "Saldo  " + s.code + "  " + Dagboeksaldo.toDisplay(decimaalTeken());
}

} // namespace

std::optional<std::string> BerekenDagboeksaldo(const std::string& scherm)
{
    return zetDagboeksaldo(scherm, [](Saldostand&) { return false; });
}

Boekstand NeemBoekstand()
{
    const Stempel nu = huidigStempel(db::DatabaseConnectie());
    return { .saldo = saldostand.stempel == nu, .regels = regelstand.stempel == nu };
}

std::optional<std::string> BerekenDagboeksaldoNa(const Boekstand& stand, const std::string& scherm,
    const std::optional<GeboekteRegel>& oud, const std::optional<GeboekteRegel>& nieuw)
{
    return zetDagboeksaldo(scherm, [&](Saldostand& s) {
        const auto& vorig = saldostand;
        if (!stand.saldo || s.code != vorig.code || s.soort != vorig.soort || s.rekening != vorig.rekening
            || s.van != vorig.van || s.tot != vorig.tot)
            return false;
        s.eigen = vorig.eigen;
        s.andere = vorig.andere;
        if (oud)
            telSaldo(s, *oud, -1, s.eigen, s.andere);
        if (nieuw)
            telSaldo(s, *nieuw, 1, s.eigen, s.andere);
        return true;
    });
}

int64_t AantalBoekingsregelsNa(const Boekstand& stand, int64_t verschil)
{
    auto& c = db::DatabaseConnectie();
    regelstand.regels
        = stand.regels ? regelstand.regels + verschil : c.scalar("SELECT COUNT(*) FROM TABELB").toInt();
    regelstand.stempel = huidigStempel(c);
    return regelstand.regels;
}

bool ControleerRekeningen(int toetsCode)
{
    auto& c = db::DatabaseConnectie();
    HuidigeMenuknop = "menuknop1";
    DagboekVerschillen.assign(1, Money());
    DagboekenMetVerschil.assign(1, std::string());
    bool verschil = false;

    auto factuurDagboek
        = c.query("SELECT BOEK, TEGENREKEN FROM TABELC WHERE DB_SOORT='F' ORDER BY rowid LIMIT 1");
    const std::string code
        = factuurDagboek.eof() ? std::string() : data::Trim(data::Tekst(factuurDagboek[0]));
    const std::string rekening
        = factuurDagboek.eof() ? std::string() : data::Trim(data::Tekst(factuurDagboek[1]));
    HuidigDagboek[0] = code;
    HuidigDagboek[2] = rekening;
    if (code.empty() || rekening.empty())
        return false;

    // Invoices of debtors in the booking year that do not add up to zero; opposite
    // differences of two invoices do not cancel out.
    const auto [van, tot] = boekjaar();
    auto facturen = c.query(
        "SELECT FAKTUUR, SUM(COALESCE(BEDRAG,0)) FROM TABELB JOIN TABELD ON TABELD.NUM=TABELB.RELAT "
        "WHERE S=? AND DB_SOORT='F' AND DATUM BETWEEN ? AND ? GROUP BY FAKTUUR "
        "HAVING SUM(COALESCE(BEDRAG,0))<>0",
        { code, van, tot });
    for (; !facturen.eof(); facturen.moveNext())
        DagboekVerschillen[0] += centenVan(facturen[1]).abs();
    if (!DagboekVerschillen[0].isZero()) {
        DagboekenMetVerschil[0] = code;
        verschil = true;
    }

    auto dagboeken = c.query("SELECT BOEK, DB_SOORT, TEGENREKEN FROM TABELC ORDER BY DB_SOORT, BOEK");
    for (; !dagboeken.eof(); dagboeken.moveNext()) {
        const std::string soort = data::Tekst(dagboeken[1]);
        if (soort == "F")
            continue;
        const std::string boek = data::Trim(data::Tekst(dagboeken[0]));
        const int64_t eigen = dagboeken[2].toInt();
        HuidigDagboek[0] = boek;
        HuidigDagboek[1] = soort;
        HuidigDagboek[2] = std::to_string(eigen);
        Money verwacht;
        if (soort == "N") {
            SaldoAndereDagboeken = eigen == 0
                ? Money()
                : centenVan(
                    c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'N' AND REKEN=?", { eigen }));
            SaldoEigenDagboek = -centenVan(
                c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE S=? AND DB_SOORT=? AND TEGEN_REKE=?",
                    { boek, soort, eigen }));
            if (eigen != 0)
                verwacht = Money::fromDouble(
                    c.scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { eigen }).toDouble());
        } else {
            SaldoAndereDagboeken = Money();
            SaldoEigenDagboek = centenVan(
                c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE S=? AND DB_SOORT=?", { boek, soort }));
        }
        Dagboeksaldo = SaldoAndereDagboeken + SaldoEigenDagboek;
        if (Dagboeksaldo == verwacht)
            continue;
        const auto totaal = c.scalar("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { eigen });
        if (totaal.isNull())
            continue;
        const Money buitenFacturen = centenVan(
            c.scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE DB_SOORT<>'F' AND REKEN=?", { eigen }));
        if (buitenFacturen == verwacht)
            continue;
        DagboekenMetVerschil.push_back(boek);
        DagboekVerschillen.push_back(Dagboeksaldo - verwacht);
        verschil = true;
    }

    if (verschil) {
        if (Hoofdvenster().PanelText(3).rfind("Uit welke administratie", 0) != 0)
            Hoofdvenster().OpenScherm(schermnaam::ControleRekeningen);
    } else if (toetsCode != 0) {
        Hoofdvenster().Mededeling("De Grootboekrekeningen en dagboeken zijn in evenwicht.", Groen, Zwart, 0);
    }
    return verschil;
}

} // namespace tkr::boekhouding
