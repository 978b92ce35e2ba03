#include "bookkeeping/ledger/Dagboekcontrole.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"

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

std::optional<std::string> BerekenDagboeksaldo(const std::string& scherm)
{
    auto& c = db::DatabaseConnectie();
    const std::string code = data::Trim(HuidigDagboek[0]);
    const std::string soort = HuidigDagboek[1];
    const int64_t rekening = data::LeesGeheel(HuidigDagboek[2]).value_or(0);
    const auto [van, tot] = boekjaar();
    if (soort == "N") {
        SaldoAndereDagboeken = centenVan(c.scalar(
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE DB_SOORT<>'N' AND "
            "DB_SOORT<>'F' AND REKEN=? AND DATUM BETWEEN ? AND ?",
            { rekening, van, tot }));
        SaldoEigenDagboek = -centenVan(c.scalar(
            "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND DB_SOORT=? AND "
            "TEGEN_REKE=? AND DATUM BETWEEN ? AND ?",
            { code, soort, rekening, van, tot }));
        Dagboeksaldo = SaldoEigenDagboek + SaldoAndereDagboeken;
        if (rekening != 0) {
            if (c.scalar("SELECT COUNT(REKEN) FROM TABELR").toInt() == 0)
                return std::nullopt;
            auto rij = c.query("SELECT BEDRAG FROM TABELR WHERE REKEN=?", { rekening });
            if (!rij.eof()) {
                HuidigDagboekSaldo = Dagboeksaldo - Money::fromDouble(rij[0].toDouble());
                c.execute("UPDATE TABELR SET BEDRAG=? WHERE REKEN=?", { Dagboeksaldo.toDouble(), rekening });
            }
        } else {
            HuidigDagboekSaldo = Dagboeksaldo;
        }
    } else if (soort == "I" || soort == "V" || soort == "B") {
        SaldoAndereDagboeken = Money();
        if (soort == "B")
            SaldoEigenDagboek = -centenVan(c.scalar(
                "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE S=? AND DB_SOORT=?",
                { code, soort }));
        else
            SaldoEigenDagboek = -centenVan(c.scalar(
                "SELECT SUM(COALESCE(BEDRAG,0)+COALESCE(BTW_BEDRAG,0)) FROM TABELB WHERE (TEGEN_REKE=0 OR "
                "(TEGEN_REKE<>0 AND SUBADMIN<>'')) AND S=? AND DB_SOORT=? AND DATUM BETWEEN ? AND ?",
                { code, soort, van, tot }));
        Dagboeksaldo = SaldoEigenDagboek + SaldoAndereDagboeken;
        HuidigDagboekSaldo = Dagboeksaldo;
    }
    if (scherm.rfind("frmBalans1", 0) != 0)
        return std::nullopt;
    return "Saldo  " + code + "  " + Dagboeksaldo.toDisplay(decimaalTeken());
}

std::function<void()>& ToonDagboekControle()
{
    static std::function<void()> toon;
    return toon;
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
        if (Hoofdvenster().PanelText(3).rfind("Uit welke administratie", 0) != 0 && ToonDagboekControle())
            ToonDagboekControle()();
    } else if (toetsCode != 0) {
        Hoofdvenster().Mededeling("De Grootboekrekeningen en dagboeken zijn in evenwicht.", Groen, Zwart, 0);
    }
    return verschil;
}

} // namespace tkr::boekhouding
