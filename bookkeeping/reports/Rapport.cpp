/*
 * Turns a filled report grid into text for the screen and rows for a spreadsheet. VormVan() maps a
 * menu code to the kind of report and its full or short form. MaakAfdruk() has bouw() compose the
 * report twice, because headings can differ between the two outputs, and takes one half of each
 * result. Opbouw collects each line in both shapes at once. Raster is the grid the reports are
 * read from, with its column heads in row 0, and Rechts() and Links() bring texts to a fixed
 * width.
 */
#include "bookkeeping/reports/Rapport.h"

#include "common/routines/Tekst.h"
#include "common/state/Menuknoppen.h"
#include "platform/locale/Locale.h"

#include <array>

namespace tkr::periodieken {

namespace {

using tekst::Len;
using tekst::Space;

const std::string kCrLf = "\r\n";

// One column of the output: which grid column, its width and alignment.
struct Uitvoerkolom {
    int kolom;
    int breedte;
    bool rechts;
};

// Grid column 6 is left out of the output. The widths differ from kExploitatieUitvoer in column 4
// alone, 18 against 14, which tweezijdig() makes up for in its heading line.
constexpr std::array<Uitvoerkolom, 9> kBalansUitvoer
    = { { { 1, 18, false }, { 2, 14, true }, { 3, 14, true }, { 4, 18, true }, { 5, 14, false },
        { 7, 18, false }, { 8, 14, true }, { 9, 14, true }, { 10, 14, true } } };
constexpr std::array<Uitvoerkolom, 9> kExploitatieUitvoer
    = { { { 1, 18, false }, { 2, 14, true }, { 3, 14, true }, { 4, 14, true }, { 5, 14, false },
        { 7, 18, false }, { 8, 14, true }, { 9, 14, true }, { 10, 14, true } } };
// All nine grid columns in order. Position i belongs to kSaldiKoppen[i], so the two lists have to
// be changed together.
constexpr std::array<Uitvoerkolom, 9> kSaldiUitvoer = { { { 0, 5, false }, { 1, 34, false }, { 2, 10, true },
    { 3, 14, true }, { 4, 14, true }, { 5, 10, true }, { 6, 10, true }, { 7, 14, true }, { 8, 14, true } } };
constexpr std::array<const char*, 9> kSaldiKoppen = { "Reken", "Omschrijving", "Vorig Jaar", "Begin.Bal",
    "Jaar-Deb", "Jaar-Cre", "Saldo-Deb", "Saldo-Cre", "Saldo" };

// "-12345,67": a sign, digits and one decimal separator.
bool isBedrag(const std::string& t)
{
    // For an empty string t[0] is the null character, so an empty text runs through without a
    // digit and gives false.
    size_t i = t[0] == '-' ? 1 : 0;
    bool cijfers = false;
    // Dots and commas may occur more than once, so "1.234.567,89" counts as an amount. A sign or
    // separators without a digit do not.
    for (; i < t.size(); ++i) {
        if (t[i] >= '0' && t[i] <= '9')
            cijfers = true;
        else if (t[i] != '.' && t[i] != ',')
            return false;
    }
    return cijfers;
}

std::string cel(const Uitvoerkolom& k, const std::string& tekst)
{
    return k.rechts ? Rechts(k.breedte, tekst) : Links(k.breedte, tekst);
}

std::string samen(const std::vector<std::string>& velden)
{
    std::string regel;
    for (const auto& v : velden)
        regel += v;
    return regel;
}

// Collects the report: each line once as text and once as a spreadsheet row.
struct Opbouw {
    Afdruk uit;
    void titelregel(const std::string& regel)
    {
        // The whole line becomes a single spreadsheet cell, with the tabs in it kept.
        uit.tekst += regel + kCrLf;
        uit.csv.push_back({ regel });
    }
    void velden(std::vector<std::string> v, const std::string& schermregel)
    {
        uit.tekst += schermregel + kCrLf;
        uit.csv.push_back(std::move(v));
    }
    void velden(std::vector<std::string> v)
    {
        // The line is composed before v is moved from; afterwards the fields would no longer be
        // there to read.
        const std::string regel = samen(v);
        velden(std::move(v), regel);
    }
};

std::string soortTitel(const Vorm& v)
{
    switch (v.soort) {
    case Soort::Balans:
        return v.kort ? "Balans verkort" : "Balans";
    case Soort::Exploitatie:
        return v.kort ? "ExploitatieRekening verkort" : "ExploitatieRekening";
    case Soort::Vermogen:
        return v.kort ? "Vermogensverloop verkort" : "Vermogensverloop";
    case Soort::Saldi:
        break;
    }
    return "Saldi van de Rekeningen";
}

void periodiekeTitel(Opbouw& o, const Vorm& v, const Titel& t)
{
    const std::string gat = v.soort == Soort::Balans ? "  " : "\t";
    o.titelregel("");
    o.titelregel(soortTitel(v));
    o.titelregel("Bedrijfsnaam: " + t.bedrijf + gat + t.adres + gat + t.woonplaats);
    o.titelregel("Dit betreft de periode " + t.periodeVan + " - " + t.periodeTot);
    o.titelregel("Tijdstip afdrukken: " + t.datum + "\t" + t.tijd);
    o.titelregel("");
    o.titelregel(v.soort == Soort::Balans   ? "Balans"
            : v.soort == Soort::Exploitatie ? "EXPLOITATIEREKENING"
                                            : "Vermogensverloop");
}

void tweezijdig(Opbouw& o, const Vorm& v, const Raster& r, const Titel& t, bool scherm)
{
    const bool balans = v.soort == Soort::Balans;
    const std::string regel(135, '-');
    o.titelregel(regel);
    const std::string links = balans ? "ACTIVA" : "KOSTEN";
    const std::string rechts = balans ? "PASSIVA" : "OPBRENGSTEN";
    const std::string jaar = Rechts(14, t.boekjaar);
    const std::string vjaar = Rechts(14, "V.JAAR");
    // On screen the heading is one string whose spaces put the right-hand title above grid column
    // 7. For the balance that is 6 + 24 + 14 + 14 + 20 = 78, the sum of the first five widths 18 +
    // 14 + 14 + 18 + 14; otherwise it is 58 + 16 = 74. The spreadsheet gets nine cells, one per
    // output column.
    if (scherm)
        o.velden({ links + Space(24) + jaar + vjaar + Space(balans ? 20 : 16) + rechts
            + Rechts(32, t.boekjaar) + vjaar });
    else
        o.velden({ balans ? links : Links(18, links), "", jaar, vjaar, "",
            balans ? rechts : Links(18, rechts), "", Rechts(32, t.boekjaar), vjaar });
    o.titelregel(regel);
    const auto& kolommen = balans ? kBalansUitvoer : kExploitatieUitvoer;
    // Row 0 holds the grid's own heads, which the heading line above replaces, so the data begins
    // at row 1.
    for (int i = 1; i < r.Rijen(); ++i) {
        std::vector<std::string> velden;
        for (const auto& k : kolommen)
            velden.push_back(cel(k, r.Cel(i, k.kolom)));
        o.velden(std::move(velden));
    }
}

void vermogen(Opbouw& o, const Vorm& v, const Raster& r, bool scherm)
{
    const std::string regel(106, '-');
    o.titelregel(regel);
    // The short form drops the "Bedrag" heading, but the rows keep its 16 positions: 12 + 56 = 68
    // is where a description of 52 and one amount column end, so "Subtotaal" stays above grid
    // column 3.
    if (scherm)
        o.velden({ v.kort ? "Omschrijving" + Space(56) + Rechts(16, "Subtotaal") + Rechts(16, "Totaal")
                          : "Omschrijving" + Space(39) + Rechts(16, "Bedrag") + Rechts(16, "Subtotaal")
                    + Rechts(16, "Totaal") });
    else
        o.velden({ "Omschrijving", v.kort ? "" : "Bedrag", "Subtotaal", "Totaal" });
    o.titelregel(regel);
    for (int i = 1; i < r.Rijen(); ++i) {
        if (scherm) {
            // The description is never cut: a longer one moves the amounts on.
            const std::string& omschrijving = r.Cel(i, 1);
            const size_t n = Len(omschrijving);
            // The lengths are unsigned: without the test, 52 - n would wrap round to a huge count
            // for a description longer than 52.
            o.velden({ omschrijving + Space(n < 52 ? 52 - n : 0) + Rechts(16, r.Cel(i, 2))
                + Rechts(16, r.Cel(i, 3)) + Rechts(16, r.Cel(i, 4)) });
        } else {
            // The spreadsheet takes the cells without padding, and also grid column 5, which the
            // screen line leaves out.
            o.velden({ r.Cel(i, 1), r.Cel(i, 2), r.Cel(i, 3), r.Cel(i, 4), r.Cel(i, 5) });
        }
    }
}

void saldi(Opbouw& o, const Raster& r, const Titel& t)
{
    o.titelregel("");
    o.titelregel(Links(30, "Saldi van de Rekeningen"));
    o.titelregel("");
    o.titelregel("Bedrijfsnaam:  " + t.bedrijf + "  " + t.adres + "\t" + t.postcode + "\t" + t.woonplaats);
    o.titelregel("Tijdstip afdrukken:  " + t.datum + Rechts(13, t.tijd));
    o.titelregel(
        "Aantal records in het mutatiebestand: " + t.database + " TABELB " + std::to_string(t.aantalRegels));
    o.titelregel("Aantal records in het grootboekbestand:" + t.database + " TABELR "
        + std::to_string(t.aantalRekeningen));
    o.titelregel("Dit betreft de periode " + t.periodeVan + " - " + t.periodeTot);
    o.titelregel("");
    std::vector<std::string> kop;
    // The heads go through cel() like the data, which gives them the width and alignment of their
    // columns. The layout is the same for both outputs, so this function needs no scherm flag.
    for (size_t i = 0; i < kSaldiUitvoer.size(); ++i)
        kop.push_back(cel(kSaldiUitvoer[i], kSaldiKoppen[i]));
    o.velden(std::move(kop));
    for (int i = 1; i < r.Rijen(); ++i) {
        std::vector<std::string> velden;
        for (const auto& k : kSaldiUitvoer)
            velden.push_back(cel(k, r.Cel(i, k.kolom)));
        o.velden(std::move(velden));
    }
}

Afdruk bouw(const Vorm& v, const Raster& r, const Titel& t, bool scherm)
{
    Opbouw o;
    // This report writes a title block of its own, so it is finished before periodiekeTitel()
    // comes into play.
    if (v.soort == Soort::Saldi) {
        saldi(o, r, t);
        return o.uit;
    }
    periodiekeTitel(o, v, t);
    if (v.soort == Soort::Vermogen)
        vermogen(o, v, r, scherm);
    else
        tweezijdig(o, v, r, t, scherm);
    return o.uit;
}

} // namespace

// Finds the form by exact comparison with the menu codes. Showing and printing a report have
// separate codes that lead to the same form; Saldi has just the printing one here. An unknown code
// gives nullopt, which the caller has to handle.
std::optional<Vorm> VormVan(const std::string& m)
{
    struct Code {
        std::string_view code;
        Vorm vorm;
    };
    static const Code codes[] = {
        { menuknop::Exploitatie, { Soort::Exploitatie, false } },
        { menuknop::ExploitatieAfdrukken, { Soort::Exploitatie, false } },
        { menuknop::ExploitatieKort, { Soort::Exploitatie, true } },
        { menuknop::ExploitatieKortAfdrukken, { Soort::Exploitatie, true } },
        { menuknop::Balans, { Soort::Balans, false } },
        { menuknop::BalansAfdrukken, { Soort::Balans, false } },
        { menuknop::BalansKort, { Soort::Balans, true } },
        { menuknop::BalansKortAfdrukken, { Soort::Balans, true } },
        { menuknop::Vermogen, { Soort::Vermogen, false } },
        { menuknop::VermogenAfdrukken, { Soort::Vermogen, false } },
        { menuknop::VermogenKort, { Soort::Vermogen, true } },
        { menuknop::VermogenKortAfdrukken, { Soort::Vermogen, true } },
        { menuknop::SaldiAfdrukken, { Soort::Saldi, false } },
    };
    for (const auto& c : codes)
        if (m == c.code)
            return c.vorm;
    return std::nullopt;
}

// The heads fix the number of columns and become row 0. One empty row follows, so filling can
// start at row 1 without appending, and a grid that nobody fills still prints that blank row.
Raster::Raster(std::vector<std::string> koppen)
    : koppen_(std::move(koppen))
{
    cellen_.push_back(koppen_);
    VoegRijToe();
}

void Raster::VoegRijToe()
{
    cellen_.emplace_back(koppen_.size());
}

void Raster::Zet(int rij, int kolom, const std::string& tekst)
{
    // Rows are added until rij exists: writing to row 5 of a grid of two rows appends four.
    // Columns do not grow: one outside the heads makes at() throw std::out_of_range, as does a
    // negative row, which turns into a huge size_t.
    while (rij >= Rijen())
        VoegRijToe();
    cellen_.at(static_cast<size_t>(rij)).at(static_cast<size_t>(kolom)) = tekst;
}

const std::string& Raster::Cel(int rij, int kolom) const
{
    // Reading adds no rows, so a row past the end throws here where Zet() would append it.
    return cellen_.at(static_cast<size_t>(rij)).at(static_cast<size_t>(kolom));
}

std::string Bedrag(Money m)
{
    // A comma is used as long as the locale has no separator; of a longer one the first character
    // counts.
    return m.toDisplay(locale::DecimaalTeken.empty() ? ',' : locale::DecimaalTeken[0]);
}

std::string Bedrag(const std::optional<Money>& m)
{
    // No amount gives an empty cell, which keeps it apart from an amount of zero.
    return m ? Bedrag(*m) : std::string();
}

// Trims the text and pads it on the left. When a cut is needed it is made in the untrimmed text,
// so leading spaces use up width: "  abcdef" at width 4 is cut to "  ab", trimmed to "ab" and
// padded to "  ab" again.
std::string Rechts(int breedte, const std::string& tekst)
{
    const size_t b = static_cast<size_t>(breedte);
    std::string t = tekst::Trim(tekst);
    // Only an amount keeps every character; any other text is cut to the width first.
    if (Len(t) > b && !isBedrag(t))
        t = tekst::Trim(tekst::Left(tekst, b));
    const size_t n = Len(t);
    // An amount may be wider than its column: "123456789,00" in 10 positions comes back in its
    // full 12 and moves the rest of the line on. The test also keeps the unsigned b - n from
    // wrapping round.
    return n >= b ? t : Space(b - n) + t;
}

std::string Links(int breedte, const std::string& tekst)
{
    const size_t b = static_cast<size_t>(breedte);
    const std::string t = tekst::Left(tekst, b);
    // The text has been cut to at most b, so the subtraction cannot go below zero. Unlike
    // Rechts(), this cuts amounts too and keeps leading spaces.
    return t + Space(b - Len(t));
}

Afdruk MaakAfdruk(const Vorm& vorm, const Raster& raster, const Titel& titel)
{
    // Both passes fill text and rows alike; the rows of the first and the text of the second are
    // dropped.
    Afdruk scherm = bouw(vorm, raster, titel, true);
    Afdruk spreadsheet = bouw(vorm, raster, titel, false);
    spreadsheet.csv.push_back({}); // the file ends with an empty line
    return { std::move(scherm.tekst), std::move(spreadsheet.csv) };
}

std::string VensterTitel(const Vorm& v)
{
    switch (v.soort) {
    case Soort::Balans:
        return v.kort ? "PeriodeCijfers BalansVerKort" : "PeriodeCijfers Balans";
    case Soort::Exploitatie:
        return v.kort ? "PeriodeCijfers ExploitatieRekening Verkort" : "PeriodeCijfers ExploitatieRekening";
    case Soort::Vermogen:
        return v.kort ? "PeriodeCijfers Vermogensverloop Verkort" : "PeriodeCijfers Vermogensverloop";
    case Soort::Saldi:
        // Leaves the switch for the title after it, the same text that soortTitel() gives for this
        // kind.
        break;
    }
    return "Saldi van de Rekeningen";
}

} // namespace tkr::periodieken
