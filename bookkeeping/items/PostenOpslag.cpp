#include "bookkeeping/items/PostenOpslag.h"

#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"

#include <cmath>

namespace tkr::posten {

namespace {

// The columns every item list reads, in this order.
#define POST_KOLOMMEN                                                                                        \
    "TABELB.S, TABELB.REGEL, TABELB.RELAT, TABELB.FAKTUUR, TABELB.TEGEN_REKE, TABELB.DATUM, TABELB.BEDRAG, " \
    "TABELB.OMSCHRIJV, TABELB.DB_SOORT, TABELB.SUBADMIN"
// A line of a debtor or creditor: of its kind, or without kind with a counter-account.
#define VAN_DEBITEUR "(SUBADMIN='D' OR (TRIM(IFNULL(SUBADMIN,''))='' AND TEGEN_REKE<>0)) "
#define VAN_CREDITEUR "(SUBADMIN='C' OR (TRIM(IFNULL(SUBADMIN,''))='' AND TEGEN_REKE<>0)) "
// Most lines of a file lie in the booking year: the + keeps the date index out.
#define TOT_DATUM "+TABELB.DATUM BETWEEN '1900-01-01' AND ? "

int64_t geheel(const db::Value& v)
{
    return v.isNull() ? 0 : v.toInt();
}

// "yyyy-mm-dd" as "dd-mm-yyyy"; other text as the program reads a date.
std::string datum(const db::Value& v)
{
    const std::string t = data::Tekst(v);
    if (t.size() == 10 && t[4] == '-' && t[7] == '-')
        return t.substr(8, 2) + "-" + t.substr(5, 2) + "-" + t.substr(0, 4);
    return data::DatumTekst(t);
}

Lijn lijnUit(const std::vector<db::Value>& r)
{
    Lijn l;
    l.S = data::Trim(data::Tekst(r[0]));
    l.regel = geheel(r[1]);
    l.relat = geheel(r[2]);
    l.faktuur = geheel(r[3]);
    l.tegenReke = geheel(r[4]);
    l.datum = datum(r[5]);
    if (!r[6].isNull())
        l.bedrag = r[6].toMoney();
    l.omschrijv = data::Tekst(r[7]);
    l.dbSoort = data::Trim(data::Tekst(r[8]));
    l.subadmin = data::Trim(data::Tekst(r[9]));
    return l;
}

void lees(db::Connection& c, const std::string& sql, const db::Params& p, const LijnLezer& lijn)
{
    c.forEach(sql, p, [&](const std::vector<db::Value>& r) {
        lijn(lijnUit(r));
        return true;
    });
}

const char* tabel(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return "TABELD";
    case Soort::Crediteur:
        return "TABELI";
    case Soort::Sub:
        break;
    }
    return "TABELS";
}

// The lines of the kind as the item lists select them.
std::string vanSoort(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return "DB_SOORT<>'I' AND " VAN_DEBITEUR;
    case Soort::Crediteur:
        return "DB_SOORT<>'V' AND " VAN_CREDITEUR;
    case Soort::Sub:
        break;
    }
    return "SUBADMIN='S' ";
}

std::string tekst(const db::Recordset& rs, const char* kolom)
{
    return data::Trim(data::Tekst(rs[kolom]));
}

const char* laatsteKolom(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return "LAST_DEBNR";
    case Soort::Crediteur:
        return "LAST_CRENR";
    case Soort::Sub:
        break;
    }
    return "LAST_SUBNR";
}

} // namespace

char Letter(Soort soort)
{
    switch (soort) {
    case Soort::Debiteur:
        return 'D';
    case Soort::Crediteur:
        return 'C';
    case Soort::Sub:
        break;
    }
    return 'S';
}

std::optional<Soort> SoortVanCode(const std::string& menuknop)
{
    if (menuknop.size() < 10 || menuknop.compare(0, 9, menuknop::ReeksRelaties) != 0)
        return std::nullopt;
    switch (menuknop[9]) {
    case '1':
        return Soort::Debiteur;
    case '2':
        return Soort::Crediteur;
    case '3':
        return Soort::Sub;
    default:
        return std::nullopt;
    }
}

std::string TotDatum()
{
    return data::IsoDatumOfWeiger(Staat().BoekjaarTot, "einddatum van het boekjaar");
}

void LeesRelatieLijnen(
    db::Connection& c, Soort soort, int64_t relatie, const std::string& tot, const LijnLezer& lijn)
{
    lees(c,
        std::string("SELECT " POST_KOLOMMEN " FROM TABELB JOIN ") + tabel(soort)
            + " ON TABELB.RELAT=" + tabel(soort) + ".NUM WHERE " + vanSoort(soort)
            + "AND RELAT=? AND " TOT_DATUM "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { relatie, tot }, lijn);
}

void LeesAlleLijnen(db::Connection& c, Soort soort, const std::string& tot, const LijnLezer& lijn)
{
    lees(c,
        "SELECT " POST_KOLOMMEN " FROM TABELB WHERE " + vanSoort(soort)
            + "AND " TOT_DATUM "ORDER BY RELAT, FAKTUUR, DB_SOORT, REGEL",
        { tot }, lijn);
}

void LeesFactuurLijnenVanRelatie(
    db::Connection& c, Soort soort, int64_t relatie, const std::string& tot, const LijnLezer& lijn)
{
    std::string waar;
    switch (soort) {
    case Soort::Debiteur:
        waar = VAN_DEBITEUR "AND DB_SOORT IN ('B','F','N','V') ";
        break;
    case Soort::Crediteur:
        waar = VAN_CREDITEUR "AND DB_SOORT IN ('B','I','N') ";
        break;
    case Soort::Sub:
        waar = "SUBADMIN='S' AND DB_SOORT IN ('B','F','I','V') ";
        break;
    }
    lees(c,
        "SELECT " POST_KOLOMMEN " FROM TABELB WHERE " + waar
            + "AND RELAT=? AND " TOT_DATUM "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { relatie, tot }, lijn);
}

void LeesLijnenPerFactuur(db::Connection& c, Soort soort, const std::string& tot, const LijnLezer& lijn)
{
    lees(c,
        std::string("SELECT " POST_KOLOMMEN " FROM TABELB JOIN ") + tabel(soort)
            + " ON TABELB.RELAT=" + tabel(soort) + ".NUM WHERE " + vanSoort(soort)
            + "AND " TOT_DATUM "ORDER BY FAKTUUR, RELAT, DB_SOORT, REGEL",
        { tot }, lijn);
}

void LeesLijnenVanFactuur(db::Connection& c, Soort soort, int64_t factuur, std::optional<int64_t> relatie,
    bool metLegeSoort, const std::string& tot, const LijnLezer& lijn)
{
    std::string waar = vanSoort(soort);
    if (soort == Soort::Sub && metLegeSoort)
        waar = "(SUBADMIN='S' OR (TRIM(IFNULL(SUBADMIN,''))='' AND TEGEN_REKE<>0)) ";
    db::Params p;
    if (relatie) {
        waar += "AND RELAT=? ";
        p.emplace_back(*relatie);
    }
    p.emplace_back(factuur);
    p.emplace_back(tot);
    lees(c,
        "SELECT " POST_KOLOMMEN " FROM TABELB WHERE " + waar
            + "AND FAKTUUR=? AND " TOT_DATUM "ORDER BY REGEL, DATUM",
        p, lijn);
}

void LeesPrintLijnen(db::Connection& c, Soort soort, int64_t relatie, int64_t tegenrekening,
    const std::string& tot, const LijnLezer& lijn)
{
    const std::string letter(1, Letter(soort));
    std::string waar = "(SUBADMIN=?1 OR (TRIM(IFNULL(SUBADMIN,''))='' AND TEGEN_REKE=?2)) ";
    if (soort == Soort::Sub)
        waar = "SUBADMIN=?1 AND ?2=?2 ";
    lees(c,
        std::string("SELECT " POST_KOLOMMEN " FROM TABELB JOIN ") + tabel(soort)
            + " ON TABELB.RELAT=" + tabel(soort) + ".NUM WHERE " + waar
            + "AND RELAT=?3 AND +TABELB.DATUM BETWEEN '1900-01-01' AND ?4 "
              "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { letter, tegenrekening, relatie, tot }, lijn);
}

std::string OmschrijvingVanFactuur(db::Connection& c, int64_t factuur)
{
    return data::Tekst(
        c.scalar("SELECT OMSCHRIJV FROM TABELB WHERE FAKTUUR=? AND TRIM(IFNULL(OMSCHRIJV,''))<>'' "
                 "ORDER BY REGEL LIMIT 1",
            { factuur }));
}

Money FactuurSom(db::Connection& c, int64_t factuur)
{
    return c
        .scalar("SELECT SUM(BEDRAG) FROM TABELB WHERE FAKTUUR=? AND IFNULL(SUBADMIN,'')<>'F'", { factuur })
        .toMoney();
}

std::optional<Rekening> ControleRekening(db::Connection& c, Soort soort)
{
    auto rs = c.query(
        "SELECT REKEN, NAAMREKENI FROM TABELR WHERE SUBADMIN=? LIMIT 1", { std::string(1, Letter(soort)) });
    if (rs.eof())
        return std::nullopt;
    return Rekening { geheel(rs[0]), data::Trim(data::Tekst(rs[1])) };
}

int64_t DagboekTegenrekening(db::Connection& c, Soort soort)
{
    const char* dbSoort = soort == Soort::Crediteur ? "I" : "V";
    return geheel(c.scalar("SELECT TEGENREKEN FROM TABELC WHERE DB_SOORT=? LIMIT 1", { dbSoort }));
}

std::optional<Relatie> LeesRelatie(db::Connection& c, Soort soort, int64_t num)
{
    auto rs = c.query(std::string("SELECT * FROM ") + tabel(soort) + " WHERE NUM=? LIMIT 1", { num });
    if (rs.eof())
        return std::nullopt;
    Relatie r;
    r.num = num;
    r.naam = tekst(rs, "NAAM");
    r.init = tekst(rs, "INIT");
    r.sleutel = tekst(rs, "SLEUTEL_1");
    r.adres = tekst(rs, "ADRES");
    r.pc = tekst(rs, "PC");
    r.plaats = tekst(rs, "PLAATS");
    r.pa = tekst(rs, "PA");
    r.paPc = tekst(rs, "PA_PC");
    r.paPlaats = tekst(rs, "PA_PLAATS");
    r.telefoon = tekst(rs, "TELEFOON");
    r.telefax = tekst(rs, "TELEFAX");
    r.email = tekst(rs, "E_MAIL");
    r.internet = tekst(rs, "INTERNET");
    r.kontPers = tekst(rs, "KONT_PERS1");
    const std::string pak = data::Hoofdletters(tekst(rs, "DEB_PAK_PA"));
    r.pakPa = pak.empty() ? "N" : pak;
    return r;
}

std::optional<int64_t> RelatieVanFactuur(db::Connection& c, Soort soort, int64_t factuur)
{
    auto v = c.scalar(
        "SELECT RELAT FROM TABELB WHERE " + vanSoort(soort) + "AND FAKTUUR=? LIMIT 1", { factuur });
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

std::optional<int64_t> LaatsteRelatie(db::Connection& c, Soort soort)
{
    auto v = c.scalar(std::string("SELECT ") + laatsteKolom(soort) + " FROM TABELA LIMIT 1");
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

void BewaarLaatsteRelatie(db::Connection& c, Soort soort, int64_t num)
{
    c.execute(std::string("UPDATE TABELA SET ") + laatsteKolom(soort) + "=?", { num });
}

bool IsFactuurDagboek(db::Connection& c, const std::string& dagboek)
{
    return data::Trim(data::Tekst(c.scalar("SELECT DB_SOORT FROM TABELC WHERE BOEK=? LIMIT 1", { dagboek })))
        == "F";
}

bool HeeftArtikelRegels(db::Connection& c, int64_t factuur)
{
    return !c.scalar("SELECT 1 FROM TABELB WHERE SUBADMIN='F' AND FAKTUUR=? LIMIT 1", { factuur }).isNull();
}

bool IsFactuurRegel(db::Connection& c, int64_t regel)
{
    return data::Trim(data::Tekst(c.scalar("SELECT DB_SOORT FROM TABELB WHERE REGEL=? LIMIT 1", { regel })))
        == "F";
}

std::vector<ArtikelRegel> LeesArtikelRegels(db::Connection& c, int64_t factuur)
{
    std::vector<ArtikelRegel> regels;
    c.forEach(
        "SELECT TABELB.ART_NUMMER, TABELF.ART_NAAMLA, TABELF.ART_VRKPRY, TABELB.OMSCHRIJV, TABELB.BTW_CODE, "
        "TABELB.BEDRAG FROM TABELB LEFT JOIN TABELF ON TABELF.ART_NUMMER=TABELB.ART_NUMMER WHERE "
        "TABELB.SUBADMIN='F' AND TABELB.FAKTUUR=? AND IFNULL(TABELB.BTW_REK,0)<>IFNULL(TABELB.REKEN,0) "
        "ORDER BY TABELB.REGEL",
        { factuur }, [&](const std::vector<db::Value>& r) {
            ArtikelRegel a;
            a.nummer = geheel(r[0]);
            a.artikel = a.nummer != -1;
            const std::string omschrijving = data::Tekst(r[3]);
            if (a.artikel) {
                a.naam = data::Trim(data::Tekst(r[1]));
                if (!r[2].isNull())
                    a.prijs = Money::fromDouble(r[2].toDouble());
                const auto deel = [&](size_t van, size_t n) {
                    return omschrijving.size() > van ? data::Trim(omschrijving.substr(van, n))
                                                     : std::string();
                };
                a.aantal = deel(0, 11);
                a.korting = deel(23, 6);
                a.btwCode = static_cast<int>(data::LeesGeheel(deel(29, 1)).value_or(0));
            } else {
                a.naam = data::Trim(data::Knip(omschrijving, 29));
                a.btwCode = static_cast<int>(geheel(r[4]));
            }
            a.bedrag = -r[5].toMoney();
            regels.push_back(std::move(a));
            return true;
        });
    return regels;
}

// julianday(DATUM) + BET_TERMIJ < julianday(today) holds for a date exactly when DATUM
// lies before today minus the whole days of the term.
#define ACHTERSTALLIG                                                                                        \
    "((TABELB.BEDRAG>=0 AND TABELB.DATUM<date(?1, (-CAST(IFNULL(TABELD.BET_TERMIJ,0) AS INTEGER)) || ' "     \
    "days')) "                                                                                               \
    "OR (TABELB.BEDRAG<0 AND TABELB.DATUM<=?1)) "

std::vector<AanmaanDebiteur> LeesAanmaanDebiteuren(db::Connection& c, const std::string& vandaag)
{
    std::vector<AanmaanDebiteur> lijst;
    c.forEach(
        "SELECT TABELD.NUM, SLEUTEL_1, NAAM, ADRES, PC, PLAATS, C_AANMANEN, SUM(TABELB.BEDRAG) FROM TABELD "
        "JOIN TABELB ON TABELB.RELAT=TABELD.NUM WHERE C_AANMANEN='J' AND " VAN_DEBITEUR "AND " ACHTERSTALLIG
        "GROUP BY TABELD.NUM ORDER BY TABELD.NUM",
        { vandaag }, [&](const std::vector<db::Value>& r) {
            AanmaanDebiteur d;
            d.num = geheel(r[0]);
            d.sleutel = data::Trim(data::Tekst(r[1]));
            d.naam = data::Trim(data::Tekst(r[2]));
            d.adres = data::Trim(data::Tekst(r[3]));
            d.pc = data::Trim(data::Tekst(r[4]));
            d.plaats = data::Trim(data::Tekst(r[5]));
            d.aanmanen = data::Trim(data::Tekst(r[6]));
            d.totaal = r[7].toMoney();
            if (!d.totaal.isZero() && (lijst.empty() || lijst.back().num != d.num))
                lijst.push_back(std::move(d));
            return true;
        });
    return lijst;
}

void LeesAchterstalligeLijnen(
    db::Connection& c, int64_t relatie, const std::string& vandaag, const LijnLezer& lijn)
{
    lees(c,
        "SELECT " POST_KOLOMMEN " FROM TABELB JOIN TABELD ON TABELB.RELAT=TABELD.NUM WHERE DB_SOORT IN "
        "('B','F','N','V') AND " VAN_DEBITEUR "AND RELAT=?2 AND " ACHTERSTALLIG
        "ORDER BY FAKTUUR, DB_SOORT, REGEL",
        { vandaag, relatie }, lijn);
}

std::vector<AanmaanFactuur> LeesAanmaanFacturen(db::Connection& c, int64_t relatie)
{
    std::vector<AanmaanFactuur> facturen;
    for (const char* soort : { "F", "V" }) {
        const bool verkoop = soort[0] == 'V';
        c.forEach(
            std::string("SELECT FAKTUUR, MIN(DATUM), SUM(BEDRAG), (SELECT SUM(N.BEDRAG) FROM TABELB N WHERE "
                        "N.RELAT=?1 AND N.SUBADMIN='D' AND N.DB_SOORT='N' AND N.FAKTUUR=B.FAKTUUR) FROM "
                        "TABELB B WHERE RELAT=?1 AND SUBADMIN='D' AND DB_SOORT=?2 ")
                + (verkoop ? "AND BEDRAG<>0 " : "") + "GROUP BY FAKTUUR ORDER BY FAKTUUR",
            { relatie, soort }, [&](const std::vector<db::Value>& r) {
                AanmaanFactuur f;
                f.factuur = geheel(r[0]);
                f.datum = data::DatumTekst(data::Tekst(r[1]));
                f.bedrag = r[2].toMoney();
                f.betaald = r[3].toMoney();
                f.verkoop = verkoop;
                facturen.push_back(std::move(f));
                return true;
            });
    }
    return facturen;
}

int LeesPositie(db::Connection& c)
{
    const auto v = c.scalar("SELECT Positie FROM TABELA LIMIT 1");
    return v.isNull() ? 30 : static_cast<int>(v.toInt());
}

} // namespace tkr::posten
