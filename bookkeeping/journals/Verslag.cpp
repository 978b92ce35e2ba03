/*
 * Turns booking lines into two texts, a CSV export and a printed overview in fixed columns.
 * LeesVerslagRegels copies the records into plain lines, and both reports then let KlasseVan
 * decide per line whether it takes part and how it counts. The overview also prints a head with
 * two record counts, so TelVerslagKop has to fill these in the VerslagKop before OverzichtsVerslag
 * runs.
 */
#include "bookkeeping/journals/Verslag.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "data/RecordFrame.h"

#include <iterator>

namespace tkr::dagboeken {

namespace {

const std::string kCrLf = "\r\n";

// Right-aligned in n positions, cut when longer.
std::string R(int n, std::string tekst)
{
    return module1ext::LijnUitLinks(n, tekst);
}

// A field that holds an amount: right-aligned, and wider when the amount does not fit.
// At least one blank stays before it, so that an amount filling its field never runs
// into the field on its left.
std::string RBedrag(int n, const std::string& tekst)
{
    const std::string t = data::Trim(tekst);
    // In a field of 21 a text of 20 keeps one blank in front; a text of 21 becomes 22 wide and
    // pushes the rest of the line one place to the right.
    return static_cast<int>(t.size()) >= n ? " " + t : R(n, t);
}

std::string L(int n, std::string tekst)
{
    return module1ext::LijnUitRechts(n, tekst);
}

std::string F(Money m, char decimaal)
{
    return m.toDisplay(decimaal);
}

std::string tekstVan(const db::Value& v)
{
    if (v.isNull())
        return {};
    // Numbers are written as whole numbers, which suits line, relation and account numbers but
    // would lose the cents of an amount; amounts are therefore read with toMoney.
    if (v.type() == db::Value::Type::Integer || v.type() == db::Value::Type::Real)
        return std::to_string(v.toInt());
    return v.toText();
}

} // namespace

// The order of the tests matters. A kind N line with an account is N in any journal, even one of
// kind N; without an account it can only be E, in a kind N journal. An opening line is B in a kind
// N journal and E in an opening-balance journal.
Klasse KlasseVan(const VerslagRegel& r, const std::string& dagboekSoort)
{
    if (r.dbSoort == "N" && !r.reken.empty())
        return Klasse::N;
    if (r.dbSoort == "B" && dagboekSoort == "N")
        return Klasse::B;
    if (r.dbSoort == dagboekSoort)
        return Klasse::E;
    return Klasse::Geen;
}

std::vector<VerslagRegel> LeesVerslagRegels(db::Recordset& rs)
{
    std::vector<VerslagRegel> uit;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        VerslagRegel r;
        r.regel = tekstVan(rs["REGEL"]);
        r.s = data::Trim(tekstVan(rs["S"]));
        r.datum = data::DatumTekst(tekstVan(rs["DATUM"]));
        r.relat = tekstVan(rs["RELAT"]);
        r.faktuur = tekstVan(rs["FAKTUUR"]);
        r.reken = tekstVan(rs["REKEN"]);
        r.artNummer = tekstVan(rs["ART_NUMMER"]);
        // Kept apart because tekstVan turns null into an empty text, while the overview prints the
        // article number only when the description is really null.
        r.zonderOmschrijving = rs["OMSCHRIJV"].isNull();
        r.omschrijving = tekstVan(rs["OMSCHRIJV"]);
        r.dbSoort = data::Trim(tekstVan(rs["DB_SOORT"]));
        r.bedrag = rs["BEDRAG"].toMoney();
        r.btwBedrag = rs["BTW_BEDRAG"].toMoney();
        uit.push_back(std::move(r));
    }
    return uit;
}

std::string DagboekCsv(const std::vector<VerslagRegel>& regels, const std::string& dagboekSoort,
    const std::string& scheiding, char decimaal)
{
    const std::string& s = scheiding;
    std::string t = "Regel" + s + "Dagboek" + s + "Datum" + s + "Relatie" + s + "Factuur" + s + "Bedrag" + s
        + "Reken" + s + "Omschrijving" + kCrLf;
    Money totaal;
    for (const VerslagRegel& r : regels) {
        const Klasse k = KlasseVan(r, dagboekSoort);
        if (k == Klasse::Geen)
            continue;
        const Money bedrag = k == Klasse::N ? -r.bedrag : r.bedrag;
        // The total includes BTW_BEDRAG, the column does not, and class N changes sign in both: a
        // line of 100.00 with 21.00 shows -100.00 and adds -121.00.
        totaal += k == Klasse::N ? -(r.bedrag + r.btwBedrag) : r.bedrag + r.btwBedrag;
        const std::string velden[]
            = { r.regel, r.s, r.datum, r.relat, r.faktuur, F(bedrag, decimaal), r.reken, r.omschrijving };
        for (size_t i = 0; i < std::size(velden); ++i)
            t += (i ? s : std::string()) + tekst::CsvVeld(velden[i], s);
        t += kCrLf;
    }
    t += std::string(100, '-') + kCrLf;
    // The five separators put the total in the sixth column, under "Bedrag".
    t += "Totaal: " + s + s + s + s + s + F(totaal, decimaal) + kCrLf;
    return t;
}

std::string OverzichtsVerslag(const std::vector<VerslagRegel>& regels, const std::string& dagboekSoort,
    const VerslagKop& kop, char decimaal)
{
    std::string t = kCrLf + kCrLf;
    t += R(26, "OVERZICHTSVERSLAG") + kCrLf;
    t += R(23, "Bedrijfsnaam: ") + kop.bedrijf.naam + "\t" + kop.bedrijf.adres + "\t" + kop.bedrijf.postcode
        + "\t" + kop.bedrijf.plaats + kCrLf;
    t += R(31, "Tijdstip afdrukken: ") + kop.datum + "\t" + kop.tijd + kCrLf + kCrLf;
    t += R(47, "Aantal records in het mutatiebestand   ") + std::to_string(kop.mutaties) + kCrLf;
    t += R(49, "Aantal records in het grootboekbestand ") + std::to_string(kop.rekeningen) + kCrLf;
    t += R(62, "Regel  Dagboek       Datum        Relatie   Boekst.")
        + "  ----------Bedrag----------  Reken  Omschrijving" + kCrLf + kCrLf;
    int64_t aantal = 0;
    Money saldoN, saldoE;
    for (const VerslagRegel& r : regels) {
        const Klasse k = KlasseVan(r, dagboekSoort);
        if (k == Klasse::Geen)
            continue;
        ++aantal;
        // The two sets of widths differ per column but both add up to 95, so the description
        // starts at the same position for every class as long as the amounts fit. A width changed
        // in one set has to be made good within it.
        const bool eigen = k == Klasse::E;
        std::string regel = R(14, r.regel) + R(10, r.s) + R(eigen ? 14 : 17, r.datum)
            + R(eigen ? 14 : 9, r.relat) + R(eigen ? 10 : 9, r.faktuur) + RBedrag(21, F(r.bedrag, decimaal))
            + R(eigen ? 12 : 15, r.reken);
        if (k == Klasse::N)
            regel += r.zonderOmschrijving ? r.artNummer : "\t" + L(35, data::Trim(r.omschrijving));
        else if (k == Klasse::B)
            regel += "\t" + L(30, r.zonderOmschrijving ? r.artNummer : r.omschrijving);
        else
            regel += "\t" + L(30, r.zonderOmschrijving ? r.artNummer : data::Trim(r.omschrijving));
        t += regel + kCrLf;
        // Class B lines are printed and counted in aantal but enter neither balance. The amount
        // above is printed with its stored sign; only the balance turns it for class N.
        if (k == Klasse::N)
            saldoN -= r.bedrag + r.btwBedrag;
        else if (k == Klasse::E)
            saldoE += r.bedrag + r.btwBedrag;
    }
    // The 103 dashes stand behind ten blanks.
    const std::string streep = R(113, std::string(103, '-'));
    t += streep + kCrLf;
    t += R(29, "Aantal regels: " + std::to_string(aantal)) + RBedrag(35, "saldo: " + F(saldoN, decimaal))
        + RBedrag(24, F(saldoE, decimaal)) + RBedrag(14, "saldo: " + F(saldoN + saldoE, decimaal)) + kCrLf;
    t += streep + kCrLf + R(113, "Einde overzicht") + kCrLf + streep + kCrLf;
    return t;
}

// Fills only the two counts of kop and leaves its other fields alone. The first covers the period,
// where an unreadable date leaves that end open; the second covers the whole ledger. COUNT always
// gives a row, so [0] exists.
void TelVerslagKop(db::Connection& c, VerslagKop& kop, const std::string& van, const std::string& tot)
{
    kop.mutaties
        = c.query("SELECT COUNT(REGEL) FROM TABELB WHERE DATUM BETWEEN ? AND ?",
               { data::IsoDatum(van).value_or("1900-01-01"), data::IsoDatum(tot).value_or("9999-12-31") })[0]
              .toInt();
    kop.rekeningen = c.query("SELECT COUNT(REKEN) FROM TABELR")[0].toInt();
}

} // namespace tkr::dagboeken
