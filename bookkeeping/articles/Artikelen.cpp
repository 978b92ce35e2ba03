/*
 * Holds the SQL and the rules behind the article groups, the articles and the turnover lists. A
 * group or article starts as a bare key row that a later save fills in, and the clean-up routines
 * delete rows left incomplete and unused. For turnover, Opmaak supplies the keys and fields of a
 * list and vouwOmzet folds ordered rows into runs. GroepeerOmzet turns those runs into finished
 * text rows, while OmzetPaginas keeps one booking line and total per run and fetches the other
 * cells by page. Screen and print both depend on the cell order fields, total, position.
 */
#include "bookkeeping/articles/Artikelen.h"

#include "records/AdminKenmerken.h"
#include "records/MutatieBoeken.h"
#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/Menuknoppen.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/locale/Locale.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace tkr::artikelen {

namespace {

// Runs parallel to kGroepBtwCodes: index 3 is ART_GR_BT5 here and code 5 there. GroepRijen and
// BewaarGroep both walk it by index, so a change of order has to be made in both arrays and in the
// cells of GroepWijziging.
const char* const kGroepKolommen[5]
    = { "ART_GR_BT0", "ART_GR_BT1", "ART_GR_BT2", "ART_GR_BT5", "ART_GR_BT6" };

// A number column as the grid shows it: whole numbers without decimals, NULL empty.
std::string getalTekst(const db::Value& v)
{
    if (v.isNull())
        return {};
    if (v.type() == db::Value::Type::Real) {
        // A whole number stored as a real loses its decimals, so 8000.0 shows as 8000. The bound
        // of 9e15 stays below 2^53, where a double still holds integers exactly and the cast
        // cannot overflow; other values fall through to their own text.
        const double d = v.toDouble();
        if (std::floor(d) == d && std::abs(d) < 9e15)
            return std::to_string(static_cast<int64_t>(d));
    }
    return data::Trim(v.toText());
}

std::string tekst(const db::Value& v)
{
    return data::Trim(data::Tekst(v));
}

// The last cell is the row's position and stays empty here, because a single record does not know
// its place; ArtikelRijen fills it in and ZoekArtikelRijen leaves it.
std::vector<std::string> artikelRij(const db::Recordset& rs)
{
    const db::Value& prijs = rs["ART_VRKPRY"];
    const db::Value& btw = rs["ART_VRKBTW"];
    // The price is stored as a real in whole units, so it is scaled and rounded back to
    // thousandths: 12.5 becomes 12500. A NULL price shows as zero, whereas a NULL VAT code gives
    // an empty cell.
    return { getalTekst(rs["ART_NUMMER"]), getalTekst(rs["ART_GROEP"]), tekst(rs["ART_NAAMKO"]),
        tekst(rs["ART_NAAMLA"]), tekst(rs["ART_VRKEEN"]),
        PrijsTekst(prijs.isNull() ? 0 : std::llround(prijs.toDouble() * 1000)),
        btw.isNull() ? std::string() : std::to_string(std::llround(btw.toDouble())), std::string() };
}

bool heeftRij(db::Connection& c, const std::string& sql, const db::Params& p)
{
    return !c.query(sql, p).eof();
}

// The booking year the turnover lists and the total moves cover, as "yyyy-mm-dd".
std::pair<std::string, std::string> boekjaar()
{
    return { data::IsoDatum(Staat().AdministratieKenmerken.BoekjaarVan).value_or(""),
        data::IsoDatum(Staat().AdministratieKenmerken.BoekjaarTot).value_or("") };
}

} // namespace

// ---------------------------------------------------------------- article groups

Rijen GroepRijen(db::Connection& c)
{
    Rijen rijen;
    for (auto rs = c.query("SELECT * FROM TABELE ORDER BY ART_GROEP"); !rs.eof(); rs.moveNext()) {
        std::vector<std::string> r { getalTekst(rs["ART_GROEP"]), tekst(rs["ART_GR_NAA"]) };
        for (const char* k : kGroepKolommen)
            r.push_back(getalTekst(rs[k]));
        // The size is taken before the push, so the first row gets 1.
        r.push_back(std::to_string(rijen.size() + 1));
        rijen.push_back(std::move(r));
    }
    return rijen;
}

bool GroepBestaat(db::Connection& c, int64_t groep)
{
    return heeftRij(c, "SELECT ART_GROEP FROM TABELE WHERE ART_GROEP=? LIMIT 1", { groep });
}

bool GroepInGebruik(db::Connection& c, int64_t groep)
{
    return heeftRij(c, "SELECT ART_GROEP FROM TABELF WHERE ART_GROEP=? LIMIT 1", { groep });
}

void VoegGroepToe(db::Connection& c, int64_t groep)
{
    c.execute("INSERT INTO TABELE (ART_GROEP) VALUES (?)", { groep });
}

// Handles the five account columns one after the other. For each, the column itself is updated
// first, then the amounts on the old account are summed, then the lines are moved, and last the
// ledger totals are corrected by that sum.
int64_t BewaarGroep(db::Connection& c, const GroepWijziging& w)
{
    const auto [van, tot] = boekjaar();
    int64_t verplaatst = 0;
    db::Transaction tx(c);
    if (w.naam)
        c.execute("UPDATE TABELE SET ART_GR_NAA=? WHERE ART_GROEP=?", { *w.naam, w.groep });
    for (size_t i = 0; i < kGroepBtwCodes.size(); ++i) {
        // A cell that yields no number never moves booking lines. If it is blank, columns BT5 and
        // BT6 are set to NULL; BT0 to BT2 keep their stored value, since a group without one of
        // those counts as incomplete.
        const auto nieuw = data::LeesGeheel(w.rekening[i]);
        // A column name cannot be bound as a parameter, so it is built into the statement; it
        // comes from the fixed table above, never from input.
        const std::string kolom = db::Connection::quoteIdentifier(kGroepKolommen[i]);
        if (nieuw)
            c.execute("UPDATE TABELE SET " + kolom + "=? WHERE ART_GROEP=?", { *nieuw, w.groep });
        else if (i >= 3 && data::Trim(w.rekening[i]).empty())
            c.execute("UPDATE TABELE SET " + kolom + "=NULL WHERE ART_GROEP=?", { w.groep });
        if (!nieuw)
            continue;
        // The group's invoice article lines of this VAT code (the code is character 30 of
        // the line's description) on the old account, or on none, go to the new account.
        const auto oud = data::LeesGeheel(w.oudeRekening[i]);
        // Zero stands for no account. A group that gets its first account therefore picks up the
        // lines that had none, while an account that stays the same skips the move.
        const int64_t vanRekening = oud ? *oud : 0;
        if (oud && *oud == *nieuw)
            continue;
        const std::string code = std::to_string(kGroepBtwCodes[i]);
        const std::string regels = mutatieboeken::FactuurregelsVanGroep();
        // The order of these values must follow the placeholders in the text from
        // FactuurregelsVanGroep; the sum below repeats them and adds the two dates for its own
        // condition at the end.
        const db::Params p { code, vanRekening, w.groep };
        // What the moved lines put on the ledger totals: their amounts, when open and
        // dated in the booking year.
        auto som = c.query("SELECT COALESCE(SUM(BEDRAG),0), COUNT(*)" + regels
                + " AND COALESCE(DICHT,0)=0 AND DATUM BETWEEN ? AND ?",
            { code, vanRekening, w.groep, van, tot });
        const int64_t centen = som[0].toInt();
        // The count covers all lines that will move, also closed ones and those outside the
        // booking year, so it can be higher than the number behind the sum. Sum and count must
        // both be read before the move, because afterwards the lines no longer match the old
        // account.
        verplaatst += c.query("SELECT COUNT(*)" + regels, p)[0].toInt();
        mutatieboeken::VerplaatsFactuurregels(c, code, vanRekening, w.groep, *nieuw);
        if (centen != 0) {
            // The ledger holds decimals while the lines add up in cents, so the balance is rounded
            // to whole cents before the addition and divided afterwards. With 125.50 on the
            // account and 2500 cents moved, 12550 + 2500 gives 150.50.
            const char* zet
                = "UPDATE TABELR SET BEDRAG=(ROUND(COALESCE(BEDRAG,0)*100)+?)/100.0 WHERE REKEN=?";
            // Lines without an account were never part of a ledger total, so there is nothing to
            // take off and only the new account changes.
            if (vanRekening != 0)
                c.execute(zet, { -centen, vanRekening });
            c.execute(zet, { centen, *nieuw });
        }
    }
    // One commit after all five columns keeps the group row, the booking lines and the ledger
    // totals in step with each other.
    tx.commit();
    return verplaatst;
}

// Deletes without looking at the articles; whether any still belong to the group is a separate
// question for GroepInGebruik.
void VerwijderGroep(db::Connection& c, int64_t groep)
{
    c.execute("DELETE FROM TABELE WHERE ART_GROEP=?", { groep });
}

void VerwijderOnvolledigeGroepen(db::Connection& c)
{
    // VoegGroepToe inserts a bare key, so a group whose entry was abandoned is recognised by its
    // NULL columns. BT5 and BT6 are not tested, as a group may do without them.
    c.execute(
        "DELETE FROM TABELE WHERE (ART_GR_NAA IS NULL OR ART_GR_BT0 IS NULL OR ART_GR_BT1 IS NULL OR "
        "ART_GR_BT2 IS NULL) AND NOT EXISTS (SELECT 1 FROM TABELF WHERE TABELF.ART_GROEP=TABELE.ART_GROEP)");
}

std::vector<std::string> OmzetRekeningKeuzes(db::Connection& c)
{
    std::vector<std::string> keuzes;
    for (auto rs = c.query("SELECT REKEN, NAAMREKENI FROM TABELR WHERE SOORT='O' ORDER BY REKEN"); !rs.eof();
         rs.moveNext())
        keuzes.push_back(getalTekst(rs[0]) + "  " + data::Knip(tekst(rs[1]), 25));
    return keuzes;
}

bool ArtikelRegelsMetBtwCode(db::Connection& c, int btwCode)
{
    // The comparison with 0 also drops lines whose article number is NULL, because SQL does not
    // count that comparison as true.
    return heeftRij(
        c, "SELECT 1 FROM TABELB WHERE BTW_CODE=? AND ART_NUMMER<>0 LIMIT 1", { int64_t { btwCode } });
}

// ---------------------------------------------------------------- articles

void VerwijderOnvolledigeArtikelen(db::Connection& c)
{
    // The long description and the unit may be missing without making an article incomplete. A row
    // without a number goes at once, since no booking line can refer to it.
    c.execute(
        "DELETE FROM TABELF WHERE (ART_NUMMER IS NULL OR ART_GROEP IS NULL OR ART_NAAMKO IS NULL OR "
        "ART_VRKPRY IS NULL OR ART_VRKBTW IS NULL) AND (ART_NUMMER IS NULL OR NOT EXISTS (SELECT 1 FROM "
        "TABELB WHERE TABELB.ART_NUMMER=TABELF.ART_NUMMER))");
}

Rijen ArtikelRijen(db::Connection& c)
{
    Rijen rijen;
    for (auto rs = c.query("SELECT * FROM TABELF ORDER BY ART_NUMMER"); !rs.eof(); rs.moveNext()) {
        rijen.push_back(artikelRij(rs));
        // Here the row is already in the list, so the size itself is its position, and it lands in
        // the cell artikelRij left empty.
        rijen.back().back() = std::to_string(rijen.size());
    }
    return rijen;
}

Rijen ZoekArtikelRijen(db::Connection& c, const std::string& zoek)
{
    std::string p = "%";
    // likeLiteral makes wildcards in the typed text count as ordinary characters, and the percent
    // signs around it let the text stand anywhere in the field. The statement names the backslash
    // as escape character for this, and ?1 reuses the one bound value for all three columns.
    p += db::Connection::likeLiteral(zoek);
    p += '%';
    Rijen rijen;
    for (auto rs = c.query("SELECT * FROM TABELF WHERE ART_NAAMLA LIKE ?1 ESCAPE '\\' OR ART_NAAMKO LIKE ?1 "
                           "ESCAPE '\\' OR ART_VRKEEN LIKE ?1 ESCAPE '\\' ORDER BY ART_NUMMER",
             { p });
         !rs.eof(); rs.moveNext())
        rijen.push_back(artikelRij(rs));
    return rijen;
}

bool ArtikelBestaat(db::Connection& c, int64_t nummer)
{
    return heeftRij(c, "SELECT ART_NUMMER FROM TABELF WHERE ART_NUMMER=? LIMIT 1", { nummer });
}

bool ArtikelVoltooid(db::Connection& c, int64_t nummer)
{
    // The VAT code serves as the mark of a finished article: VoegArtikelToe leaves it NULL and
    // BewaarArtikel always writes a number there.
    return heeftRij(
        c, "SELECT ART_NUMMER FROM TABELF WHERE ART_NUMMER=? AND ART_VRKBTW IS NOT NULL LIMIT 1", { nummer });
}

void VoegArtikelToe(db::Connection& c, int64_t nummer)
{
    c.execute("INSERT INTO TABELF (ART_NUMMER) VALUES (?)", { nummer });
}

void BewaarArtikel(db::Connection& c, const Artikel& a)
{
    db::Transaction tx(c);
    // This only updates, so the row must exist already through VoegArtikelToe; for an unknown
    // number nothing is stored. The price goes from thousandths to a real, 125 becoming 0.125, and
    // artikelRij reverses that.
    c.execute("UPDATE TABELF SET ART_GROEP=?, ART_NAAMKO=?, ART_NAAMLA=?, ART_VRKEEN=?, ART_VRKPRY=?, "
              "ART_VRKBTW=? WHERE ART_NUMMER=?",
        { a.groep, a.code, a.omschrijving, a.eenheid, static_cast<double>(a.prijs) / 1000, int64_t { a.btw },
            a.nummer });
    tx.commit();
}

bool ArtikelInGebruik(db::Connection& c, int64_t nummer)
{
    // Number 0 is answered without a query, in line with ArtikelRegelsMetBtwCode, which does not
    // see a line with 0 as an article line either.
    return nummer != 0 && heeftRij(c, "SELECT ART_NUMMER FROM TABELB WHERE ART_NUMMER=? LIMIT 1", { nummer });
}

void VerwijderArtikel(db::Connection& c, int64_t nummer)
{
    c.execute("DELETE FROM TABELF WHERE ART_NUMMER=?", { nummer });
}

namespace {

char decimaalTeken()
{
    // Takes the first character of the locale's separator and falls back to a point when there is
    // none.
    return DecimaalTeken.empty() ? '.' : DecimaalTeken[0];
}

} // namespace

std::optional<int64_t> LeesPrijs(const std::string& cel)
{
    const auto getal = data::LeesGetal(data::Trim(cel));
    // The limit keeps the result below 1e15 thousandths, well within 64 bits, and the finite test
    // keeps infinity and NaN away from llround. For example, 12.3456 becomes 12346.
    if (!getal || !std::isfinite(*getal) || std::abs(*getal) >= 1e12)
        return std::nullopt;
    return std::llround(*getal * 1000);
}

std::string PrijsTekst(int64_t duizendsten)
{
    return tekst::PrijsTekst(duizendsten, decimaalTeken());
}

int64_t PrijsInclusief(int64_t duizendsten, int64_t basisPunten)
{
    // Only the VAT is rounded, then added to the untouched price. For 50 thousandths at 2100 the
    // product is 105000; adding 5000 and dividing by 10000 gives 11, so the result is 61. Integer
    // division cuts toward zero, which is why a negative amount needs 5000 subtracted to round the
    // same way. At that rate, prices within the limit of LeesPrijs stay inside 64 bits.
    const int64_t btw = duizendsten * basisPunten;
    const int64_t afgerond = (btw < 0 ? btw - 5000 : btw + 5000) / 10000;
    return duizendsten + afgerond;
}

// ---------------------------------------------------------------- turnover figures

std::optional<OmzetSoort> OmzetSoortVan(const std::string& menuknop)
{
    static constexpr std::pair<std::string_view, OmzetSoort> kSoorten[] = {
        { menuknop::OmzetVerkoopboek, OmzetSoort::Verkoopboek },
        { menuknop::OmzetPerKlant, OmzetSoort::PerKlant },
        { menuknop::OmzetPerKlantFactuur, OmzetSoort::PerKlantFactuur },
        { menuknop::OmzetPerKlantArtikel, OmzetSoort::PerKlantArtikel },
        { menuknop::OmzetPerArtikel, OmzetSoort::PerArtikel },
        { menuknop::OmzetPerArtikelKlant, OmzetSoort::PerArtikelKlant },
        { menuknop::OmzetPerArtikelFactuur, OmzetSoort::PerArtikelFactuur },
        { menuknop::OmzetPerArtikelKlantFactuur, OmzetSoort::PerArtikelKlantFactuur },
        { menuknop::OmzetPerFactuur, OmzetSoort::PerFactuur },
    };
    for (const auto& [code, soort] : kSoorten)
        if (menuknop == code)
            return soort;
    return std::nullopt;
}

const OmzetOpmaak& Opmaak(OmzetSoort soort)
{
    using K = OmzetKolom;
    static const K id { "ID", 1, false };
    // The entries stand in the order of OmzetSoort. In each entry the columns are the fields plus
    // two, for total and ID, and there is one print position per field; the fold, the page reader
    // and the print all index by that rule. Being static, the table outlives the references handed
    // out.
    static const OmzetOpmaak opmaak[9] = {
        { "Omzet via verkoopboek per klant", "VerkoopOmzet per klant",
            { { "RelNr", 700, true }, { "Naam Relatie", 2500, false }, { "Adres", 2500, false },
                { "PC", 1000, false }, { "Plaats", 2500, false }, { "Totaal", 1100, true }, id },
            { "RELAT" }, { "RELAT", "NAAM", "ADRES", "PC", "PLAATS" },
            { { "Rel.Nr", 10 }, { "Naam", 20 }, { "Adres", 50 }, { "Postcode", 80 }, { "Plaats", 95 },
                { "prijs", 120 } },
            { 10, 20, 50, 80, 95 }, 120, 20 },
        { "Gefactureerde Omzet per klant", "Gefactureerde Omzet per klant",
            { { "RelNr", 700, true }, { "Naam Relatie", 2500, false }, { "Adres", 2500, false },
                { "PC", 1000, false }, { "Plaats", 2500, false }, { "Totaal", 1100, true }, id },
            { "RELAT" }, { "RELAT", "NAAM", "ADRES", "PC", "PLAATS" },
            { { "Rel.Nr", 10 }, { "Naam", 20 }, { "Adres", 50 }, { "Postcode", 80 }, { "Plaats", 95 },
                { "prijs", 114 } },
            { 10, 20, 50, 80, 95 }, 120, 20 },
        { "Gefactureerde Omzet per klant per factuur", "Omzet per klant per factuur",
            { { "RelatieNr", 1100, true }, { "Naam Relatie", 3000, false }, { "Factuur", 1500, false },
                { "Datum", 1500, false }, { "Totaal", 1150, true }, id },
            { "RELAT", "FAKTUUR" }, { "RELAT", "NAAM", "FAKTUUR", "DATUM" },
            { { "Rel.Nr", 10 }, { "Naam", 20 }, { "Factuur", 50 }, { "Datum", 80 }, { "prijs", 113 } },
            { 10, 20, 50, 80 }, 118, 20 },
        { "Gefactureerde Omzet per klant per artikel", "Omzet per klant per artikel",
            { { "RelatieNr", 1000, true }, { "Naam Relatie", 3000, false }, { "Art_Nr", 800, true },
                { "Art_Naam Lang", 2700, false }, { "Totaal", 1100, true }, id },
            { "RELAT", "ART_NUMMER" }, { "RELAT", "NAAM", "ART_NUMMER", "ART_NAAMLA" },
            { { "Rel.Nr", 10 }, { "Naam", 20 }, { "Art.Nr", 50 }, { "Artikelomschrijving", 70 },
                { "Prijs", 110 } },
            { 10, 20, 50, 70 }, 115, 20 },
        { "Gefactureerde Omzet per artikel", "Omzet per artikel",
            { { "Art_Nr", 1000, true }, { "Art_Gr", 800, true }, { "Art_Naam Kort", 1500, false },
                { "Art_Naam Lang", 3500, false }, { "Totaal", 1100, true }, id },
            { "ART_NUMMER" }, { "ART_NUMMER", "ART_GROEP", "ART_NAAMKO", "ART_NAAMLA" },
            { { "Art.Nr", 10 }, { "Art.Gr.", 20 }, { "Art.Code", 50 }, { "Art.Omschrijving", 70 },
                { "Prijs", 110 } },
            { 10, 20, 50, 70 }, 115, 20 },
        { "Gefactureerde Omzet per artikel per klant", "Omzet per artikel per klant",
            { { "Art_Nr", 800, true }, { "Art_Naam Lang", 3800, false }, { "Relatie", 900, false },
                { "Naam Relatie", 3000, false }, { "Totaal", 1200, true }, id },
            { "ART_NUMMER", "RELAT" }, { "ART_NUMMER", "ART_NAAMLA", "RELAT", "NAAM" },
            { { "Art.Nr", 10 }, { "Art.Omschrijving", 20 }, { "Rel.Nr.", 50 }, { "Naam", 80 },
                { "prijs", 110 } },
            { 10, 20, 50, 80 }, 115, 20 },
        { "Gefactureerde Omzet per artikel per factuur", "Omzet per artikel per factuur",
            { { "Art_Nr", 800, true }, { "Art_Naam", 3800, false }, { "FactuurNr", 1100, false },
                { "Relat", 700, false }, { "Naam Relatie", 3000, false }, { "Totaal", 1250, true }, id },
            { "ART_NUMMER", "FAKTUUR" }, { "ART_NUMMER", "ART_NAAMLA", "FAKTUUR", "RELAT", "NAAM" },
            { { "Art.Nr", 10 }, { "Omschrijving", 20 }, { "Factuur", 50 }, { "Rel.Nr.", 70 }, { "Naam", 95 },
                { "prijs", 120 } },
            { 10, 20, 50, 70, 85 }, 125, 20 },
        { "Gefactureerde Omzet per artikel per klant per factuur", "Omzet per artikel per klant per factuur",
            { { "Art_Nr", 800, true }, { "Art_Naam Lang", 3800, false }, { "Relat", 900, false },
                { "Naam Relatie", 3000, false }, { "Fac_Nr", 1000, true }, { "Totaal", 1100, true }, id },
            { "ART_NUMMER", "RELAT", "FAKTUUR" }, { "ART_NUMMER", "ART_NAAMLA", "RELAT", "NAAM", "FAKTUUR" },
            { { "Art.Nr", 10 }, { "Omschrijving", 20 }, { "Rel.Nr.", 60 }, { "Naam", 75 }, { "Factuur", 110 },
                { "prijs", 120 } },
            { 10, 20, 60, 75, 110 }, 125, 37 },
        { "Gefactureerde Omzet per factuur", "Omzet per factuur",
            { { "Fac_Nr", 900, true }, { "Datum", 1200, false }, { "Relatie", 1000, false },
                { "Naam Relatie", 3000, false }, { "Totaal", 1200, true }, { "ID", 1, true } },
            { "FAKTUUR" }, { "FAKTUUR", "DATUM", "RELAT", "NAAM" },
            { { "Fac.Nr", 10 }, { "Datum", 20 }, { "Rel.Nr.", 50 }, { "Naam", 65 }, { "prijs", 100 } },
            { 10, 20, 50, 65 }, 105, 0 },
    };
    // The enumeration starts at 80, so PerKlant, 81, picks entry 1. The index is not checked, so
    // the value must be one of the nine lists.
    return opmaak[static_cast<int>(soort) - 80];
}

namespace {

// A field as its cell shows it.
std::string veldTekst(const db::Value& v, std::string_view naam)
{
    // Decides by field name, not by stored type: dates get their display form, names and addresses
    // are just trimmed, and the rest is shown as a number without needless decimals.
    if (naam == "DATUM")
        return data::DatumTekst(data::Tekst(v));
    if (naam == "NAAM" || naam == "ADRES" || naam == "PC" || naam == "PLAATS" || naam == "ART_NAAMLA"
        || naam == "ART_NAAMKO")
        return tekst(v);
    return getalTekst(v);
}

size_t kolomVan(db::Recordset& rs, std::string_view naam)
{
    // Only the column's name is put in capitals, so the name asked for must be in capitals
    // already. When a join returns a name twice, the first one counts.
    for (size_t i = 0; i < rs.fieldCount(); ++i)
        if (data::Hoofdletters(rs.fieldName(i)) == naam)
            return i;
    throw db::DbError(0, "Kolom ontbreekt: " + std::string(naam));
}

// Folds the rows into runs of equal keys: `schrijf` gets the values of `velden` of each
// run's last row and the run's total (the sales journal's amounts turned round). A last
// run that nets to zero is left out.
void vouwOmzet(OmzetSoort soort, db::Recordset& rs, const std::vector<const char*>& velden,
    const std::function<void(const std::vector<db::Value>&, int64_t)>& schrijf)
{
    // An empty result ends here, before any column is looked up.
    if (rs.eof())
        return;
    const OmzetOpmaak& o = Opmaak(soort);
    std::vector<size_t> sleutels, plaatsen;
    for (const char* k : o.sleutels)
        sleutels.push_back(kolomVan(rs, k));
    for (const char* v : velden)
        plaatsen.push_back(kolomVan(rs, v));
    const size_t bedrag = kolomVan(rs, "BEDRAG");
    std::vector<db::Value> vorigeSleutel(sleutels.size()), vorigeVelden(velden.size());
    int64_t totaal = 0;
    const bool verkoopboek = soort == OmzetSoort::Verkoopboek;
    // The flag is needed because the first row is compared with blank keys and usually differs
    // from them, while no run has been finished yet.
    for (bool eerste = true; !rs.eof(); rs.moveNext(), eerste = false) {
        bool anders = false;
        // The loop does not stop at the first difference: every key has to be renewed, or a stale
        // second key would split the next row off as a run of its own.
        for (size_t k = 0; k < sleutels.size(); ++k)
            if (!(rs[sleutels[k]] == vorigeSleutel[k])) {
                anders = true;
                vorigeSleutel[k] = rs[sleutels[k]];
            }
        // Only neighbouring rows are compared, so the order of the query decides the runs. Keys 7,
        // 7, 9 with 1000, 500 and 200 cents write 1500 for key 7 on reaching the third row, and
        // 200 for key 9 after the loop. Writing must come before the fields are overwritten below.
        if (!eerste && anders) {
            schrijf(vorigeVelden, totaal);
            totaal = 0;
        }
        for (size_t i = 0; i < velden.size(); ++i)
            vorigeVelden[i] = rs[plaatsen[i]];
        const int64_t centen = rs[bedrag].toInt();
        // totaalTekst reverses the sign once more, so sales journal amounts appear as booked and
        // those of the other lists reversed: -12100 cents on an invoice line shows as 121.00.
        totaal += verkoopboek ? -centen : centen;
    }
    if (totaal != 0)
        schrijf(vorigeVelden, totaal);
}

// The total cell: the sales journal's amounts as they stand.
std::string totaalTekst(int64_t totaal)
{
    return Money::fromCents(-totaal).toDisplay(decimaalTeken());
}

} // namespace

Rijen GroepeerOmzet(OmzetSoort soort, db::Recordset& rs)
{
    const OmzetOpmaak& o = Opmaak(soort);
    Rijen rijen;
    vouwOmzet(soort, rs, o.velden, [&](const std::vector<db::Value>& velden, int64_t totaal) {
        std::vector<std::string> r;
        r.reserve(velden.size() + 2);
        for (size_t i = 0; i < velden.size(); ++i)
            r.push_back(veldTekst(velden[i], o.velden[i]));
        r.push_back(totaalTekst(totaal));
        r.push_back(std::to_string(rijen.size() + 1));
        rijen.push_back(std::move(r));
    });
    return rijen;
}

bool PerBoekingsregel(OmzetSoort soort)
{
    return soort == OmzetSoort::PerArtikelFactuur || soort == OmzetSoort::PerArtikelKlantFactuur;
}

bool FactuurDagboekAanwezig(db::Connection& c)
{
    return !c.query("SELECT 1 FROM TABELC WHERE DB_SOORT='F' LIMIT 1").eof();
}

db::Recordset LeesOmzetIndex(db::Connection& c, OmzetSoort soort)
{
    // The rows of the list's own statement, in its order, with only what the fold needs.
    // Lines of one article keep the order of their rowid, as the kept list has them, so
    // both fold the same runs.
    std::string sql = "SELECT TABELB.REGEL";
    // The keys are qualified with TABELB because ART_NUMMER also occurs in TABELF.
    for (const char* k : Opmaak(soort).sleutels)
        sql += std::string(", TABELB.") + k;
    // The joins drop lines whose article or relation does not exist, as well as articles in group
    // 0. Sorting by article brings its lines together, which the fold needs.
    sql += ", TABELB.BEDRAG FROM TABELB, TABELD, TABELF WHERE TABELF.ART_NUMMER=TABELB.ART_NUMMER AND "
           "TABELF.ART_GROEP<>0 AND TABELD.NUM=TABELB.RELAT AND SUBADMIN='F' AND (DATUM BETWEEN ? AND ?) "
           "ORDER BY TABELB.ART_NUMMER, TABELB.rowid";
    return c.stream(sql,
        { data::IsoDatumOfWeiger(Staat().AdministratieKenmerken.BoekjaarVan, "begindatum van het boekjaar"),
            data::IsoDatumOfWeiger(
                Staat().AdministratieKenmerken.BoekjaarTot, "einddatum van het boekjaar") });
}

// Must run before cells are asked for. Cached pages are dropped too, since their numbers refer to
// rows of the previous list.
void OmzetPaginas::Laad(OmzetSoort soort, db::Recordset& rs)
{
    soort_ = soort;
    regels_.clear();
    totalen_.clear();
    paginas_.clear();
    volgorde_.clear();
    // REGEL is the only field requested, so each run is represented by its last booking line, the
    // same line whose fields GroepeerOmzet would show.
    vouwOmzet(soort, rs, { "REGEL" }, [&](const std::vector<db::Value>& velden, int64_t totaal) {
        regels_.push_back(velden[0].toInt());
        totalen_.push_back(totaal);
    });
    regels_.shrink_to_fit();
    totalen_.shrink_to_fit();
}

std::string OmzetPaginas::Cel(db::Connection& c, size_t rij, int kolom)
{
    // This test comes before Opmaak because an object that has not been loaded holds no valid list
    // kind; with no rows it always returns here.
    if (rij >= regels_.size() || kolom < 0)
        return {};
    const OmzetOpmaak& o = Opmaak(soort_);
    const auto k = static_cast<size_t>(kolom);
    // The total and the row number come from memory, so showing them causes no query.
    if (k == o.velden.size())
        return totaalTekst(totalen_[rij]);
    if (k == o.velden.size() + 1)
        return std::to_string(rij + 1);
    if (k > o.velden.size())
        return {};
    // Row 300 falls in page 2, which starts at row 256, and is entry 44 there.
    const size_t pagina = rij / kPagina;
    auto it = paginas_.find(pagina);
    if (it == paginas_.end()) {
        // The page read longest ago makes room, even if it was used a moment ago, as a hit does
        // not change the order. At most 8 pages of 128 rows are held.
        if (volgorde_.size() >= kPaginas) {
            paginas_.erase(volgorde_.front());
            volgorde_.pop_front();
        }
        it = paginas_.emplace(pagina, leesPagina(c, pagina)).first;
        // Recorded only after the page has been read and stored, so a failed read leaves no page
        // number in the queue without its page.
        volgorde_.push_back(pagina);
    }
    const auto& rijen = it->second;
    const size_t i = rij - pagina * kPagina;
    return i < rijen.size() && k < rijen[i].size() ? rijen[i][k] : std::string();
}

// The fields of one page's rows, by the booking lines they show.
Rijen OmzetPaginas::leesPagina(db::Connection& c, size_t pagina) const
{
    const OmzetOpmaak& o = Opmaak(soort_);
    const size_t van = pagina * kPagina;
    // The last page may be shorter. Cel has checked the row, so the range holds at least one line
    // and the IN list below is never empty.
    const size_t tot = std::min(regels_.size(), van + kPagina);
    // Field names in the format table are bare, so the owning table is added here. ART_NUMMER is
    // taken from the booking line, where it also serves as key.
    const auto tabel = [](std::string_view veld) {
        if (veld == "NAAM" || veld == "ADRES" || veld == "PC" || veld == "PLAATS")
            return "TABELD.";
        if (veld.starts_with("ART_") && veld != "ART_NUMMER")
            return "TABELF.";
        return "TABELB.";
    };
    std::string sql = "SELECT TABELB.REGEL";
    for (const char* v : o.velden)
        sql += std::string(", ") + tabel(v) + v;
    // Outer joins keep a booking line in the result when its relation or article can no longer be
    // found.
    sql += " FROM TABELB LEFT JOIN TABELD ON TABELD.NUM=TABELB.RELAT LEFT JOIN TABELF ON "
           "TABELF.ART_NUMMER=TABELB.ART_NUMMER WHERE TABELB.REGEL IN (";
    db::Params p;
    for (size_t r = van; r < tot; ++r) {
        sql += r == van ? "?" : ",?";
        p.push_back(regels_[r]);
    }
    sql += ")";
    // An IN list promises no order, so the rows are collected by booking line first and then laid
    // out in the order of the index.
    std::map<int64_t, std::vector<std::string>> perRegel;
    for (auto rs = c.query(sql, p); !rs.eof(); rs.moveNext()) {
        std::vector<std::string> cellen;
        // Column 0 is REGEL, hence the shift by one.
        for (size_t i = 0; i < o.velden.size(); ++i)
            cellen.push_back(veldTekst(rs[i + 1], o.velden[i]));
        perRegel.emplace(rs[0].toInt(), std::move(cellen));
    }
    Rijen rijen;
    // A booking line that is not found still takes an empty row, otherwise the rows after it would
    // move up and Cel would show the wrong ones.
    for (size_t r = van; r < tot; ++r) {
        auto it = perRegel.find(regels_[r]);
        rijen.push_back(it == perRegel.end() ? std::vector<std::string>() : it->second);
    }
    return rijen;
}

std::string OmzetAfdruk(
    OmzetSoort soort, const Rijen& rijen, const std::string& datum, const std::string& tijd)
{
    AlternatieveTab tab;
    const OmzetOpmaak& o = Opmaak(soort);
    const std::string eind = "\r\n";
    std::string s = eind + eind;
    tab.MaakRegelLeeg(400);
    tab.ZetTekstOpKolom(o.afdrukTitel, 10);
    s += tab.GeefRegel() + eind + eind + eind;
    tab.ZetTekstOpKolom("Bedrijfsnaam -en adres: ", 10);
    tab.ZetTekstOpKolom(Staat().AdministratieKenmerken.BEDRIJF, 40);
    tab.ZetTekstOpKolom(Staat().AdministratieKenmerken.ADRES, 70);
    tab.ZetTekstOpKolom(Staat().AdministratieKenmerken.WOONPLAATS, 90);
    s += tab.GeefRegel() + eind;
    tab.ZetTekstOpKolom("Datum en Tijdstip afdrukken: ", 10);
    tab.ZetTekstOpKolom(datum, 40);
    tab.ZetTekstOpKolom(tijd, 52);
    s += tab.GeefRegel() + eind + eind;
    for (const auto& [label, positie] : o.labels)
        tab.ZetTekstOpKolom(label, positie);
    s += tab.GeefRegel() + eind;
    const size_t totaalKolom = o.velden.size();
    for (const auto& rij : rijen) {
        // The loop stops at the shorter of positions and cells, so a short row prints what it has.
        // Only the second cell is cut, and a limit of 0 leaves it whole.
        for (size_t i = 0; i < o.posities.size() && i < rij.size(); ++i)
            tab.ZetTekstOpKolom(i == 1 && o.knip ? data::Knip(rij[i], o.knip) : rij[i], o.posities[i]);
        // Aligns the total on the right by starting earlier for longer text: with an end of 115,
        // the seven characters of 1250.00 start at 108 and fill up to 114. The position cell after
        // it is not printed.
        if (totaalKolom < rij.size() && !rij[totaalKolom].empty())
            tab.ZetTekstOpKolom(rij[totaalKolom], o.totaalEinde - static_cast<int>(rij[totaalKolom].size()));
        s += tab.GeefRegel() + eind;
    }
    return s;
}

} // namespace tkr::artikelen
