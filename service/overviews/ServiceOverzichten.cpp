/*
 * Builds the service overviews: seven lists of customers or machines, shown in a grid and written
 * out as fixed-width text, spreadsheet rows or a string of mail addresses. One table holds the
 * layout of each kind, and the grid, the text and the spreadsheet rows take their columns from it.
 * LeesOverzicht picks the reader for a kind, and that reader adds loose cells to one
 * OverzichtRijen in the order of the kind's columns. The output functions do not read the database
 * for their rows; they ask the grid for its cells through OverzichtRaster, where row 0 is the
 * head. KiesKlantUitOverzicht goes the other way and makes a listed customer the current one of
 * the session.
 */
#include "service/overviews/ServiceOverzichten.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceStamgegevens.h"
#include "service/records/Sessie.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tkr::service {

namespace {

using lijsten::Kolom;
using lijsten::Uitlijning;
constexpr Uitlijning L = Uitlijning::Links;
constexpr Uitlijning R = Uitlijning::Rechts;

// In these column tables the order is binding: the readers add their cells by position, without
// naming a column. A column added or moved here needs the same change in its reader and in the
// cell widths, the last spreadsheet column and the room-giving columns of Kinden. The last column,
// "ID", is one wide and stays out of the text and the spreadsheet rows.
constexpr Kolom kOverzichtNummerKolommen[]
    = { { "Nummer", 1000, L }, { "Naam", 2900, L }, { "Straat", 2900, L }, { "Postcode", 1100, L },
          { "Plaats", 2900, L }, { "Telefoonnummer", 1600, L }, { "ID", 1, R } };
constexpr Kolom kOverzichtPlanningKolommen[]
    = { { "Nummer", 1000, L }, { "Planweek", 1100, L }, { "Naam", 2700, L }, { "Straat", 2700, L },
          { "Postcode", 1100, L }, { "Plaats", 2400, L }, { "Telefoonnummer", 1500, L }, { "ID", 1, L } };
constexpr Kolom kOverzichtBrancheKolommen[]
    = { { "Nummer", 1000, L }, { "Naam", 2700, L }, { "Straat", 2700, L }, { "Postcode", 1100, L },
          { "Woonplaats", 2700, L }, { "Telefoonnummer", 1300, L }, { "Branche", 1300, L }, { "ID", 1, L } };
constexpr Kolom kOverzichtPostcodeKolommen[] = { { "Nummer", 950, L }, { "Naam", 2600, L },
    { "Straat", 2500, L }, { "Postcode", 1100, L }, { "Woonplaats", 2500, L }, { "Telefoonnr", 1475, L },
    { "Mach.", 715, L }, { "S.B.", 630, L }, { "ID", 1, R } };
constexpr Kolom kOverzichtVerkoperKolommen[]
    = { { "Nummer", 950, L }, { "Naam", 2600, L }, { "Straat", 2500, L }, { "Postcode", 1100, L },
          { "Woonplaats", 2500, L }, { "Telefoonnr", 1475, L }, { "Verkoper", 2000, L }, { "ID", 1, L } };
constexpr Kolom kOverzichtEmailKolommen[]
    = { { "Nummer", 950, L }, { "Naam", 2600, L }, { "Straat", 2500, L }, { "Postcode", 1100, L },
          { "Woonplaats", 2500, L }, { "Telefoonnr", 1475, L }, { "Email", 2000, L }, { "ID", 1, L } };
constexpr Kolom kOverzichtMachineKolommen[] = { { "MachineNr", 3110, L }, { "Omschrijving", 3110, L },
    { "Merknaam", 3110, L }, { "Type", 3110, L }, { "ID", 1, R } };

// How a cell is fitted to its column of the word-processor text.
enum class Pas { Heel, Eerste20, Getrimd };
// The cut named by `pas` is made first and the fitting to `breedte` after it, so a name of 25
// characters under Eerste20 in a column of 32 keeps 20 characters.
struct WordKolom {
    int breedte;
    Pas pas = Pas::Heel;
};

// `soort` is the exact text by which a kind is found. `cellen` runs along the grid columns from 0,
// while `koppen` starts at the second title because `eersteKop` is the first. The widths of titles
// and cells are kept apart and need not be equal.
struct KindGegevens {
    const char* soort;
    std::span<const Kolom> kolommen;
    int rasterBreedte;
    // The word-processor head: the first title as it is, the others at their widths.
    const char* eersteKop;
    std::vector<std::pair<const char*, int>> koppen;
    std::vector<WordKolom> cellen;
    // The last column the spreadsheet file takes.
    int laatsteCsvKolom;
    // The phone number and mail address columns, and the columns that make room for them.
    std::vector<HeleKolom> heel;
};

// The place of an entry is the number of its OverzichtKind, both when looking up and when
// converting a name, so the entries must stay in the order of that enum. The table is built at the
// first call and lives on, which keeps the references and spans handed out from it valid.
const std::array<KindGegevens, 7>& Kinden()
{
    using enum Pas;
    // `cellen` has one entry fewer than the grid has columns, and the spreadsheet column counts
    // from 0. Planning, for example, has 8 columns, 7 cells and last column 6, so "ID" at position
    // 7 falls outside both.
    static const std::array<KindGegevens, 7> kinden { {
        { "RelatieNummer", kOverzichtNummerKolommen, 12660, "Rel.Nr",
            { { "Naam", 32 }, { "Adres", 29 }, { "PostCode", 14 }, { "Plaats", 33 }, { "TelefoonNr", 13 } },
            { { 13 }, { 32, Eerste20 }, { 31 }, { 14 }, { 33 }, { 13 } }, 5, { { 5, { 2 } } } },
        { "Planning", kOverzichtPlanningKolommen, 12770, "Rel.Nr.",
            { { "Planweek", 13 }, { "Naam", 23 }, { "Adres", 31 }, { "Postcode", 14 }, { "Plaats", 33 },
                { "Tel.Nr", 14 } },
            { { 13 }, { 31 }, { 32, Eerste20 }, { 13 }, { 32 }, { 16 }, { 16 } }, 6, { { 6, { 3 } } } },
        { "Branche", kOverzichtBrancheKolommen, 13100, "Rel.Nr.",
            { { "Naam", 32 }, { "Adres", 29 }, { "PostCode", 14 }, { "Plaats", 33 }, { "TelefoonNr", 13 },
                { "Branche", 14 } },
            { { 13 }, { 31, Eerste20 }, { 31, Eerste20 }, { 13 }, { 31 }, { 33 }, { 31 } }, 6,
            { { 5, { 2 } } } },
        // The street is printed whole in the three lists below.
        { "PostCode", kOverzichtPostcodeKolommen, 12800, "Rel.Nr",
            { { "Naam", 32 }, { "Adres", 29 }, { "PostCode", 14 }, { "Plaats", 33 }, { "TelefoonNr", 13 },
                { "Mach.", 7 }, { "S.B.", 14 } },
            { { 13 }, { 31, Eerste20 }, { 31 }, { 14 }, { 31 }, { 31, Getrimd }, { 13 }, { 13 } }, 7,
            { { 5, { 2 } } } },
        { "Verkoper", kOverzichtVerkoperKolommen, 13470, "Rel.Nr",
            { { "Naam", 32 }, { "Adres", 29 }, { "PostCode", 14 }, { "Plaats", 33 }, { "TelefoonNr", 13 },
                { "Verkoper", 14 } },
            { { 13 }, { 10, Eerste20 }, { 31 }, { 31 }, { 13 }, { 33 }, { 13 } }, 6, { { 5, { 2 } } } },
        { "Email", kOverzichtEmailKolommen, 13470, "Rel.Nr",
            { { "Naam", 32 }, { "Adres", 29 }, { "PostCode", 14 }, { "Plaats", 33 }, { "TelefoonNr", 13 },
                { "Email", 14 } },
            { { 13 }, { 10, Eerste20 }, { 31 }, { 31 }, { 31 }, { 33 }, { 31 } }, 6,
            { { 5, { 2 } }, { 6, { 4, 1 } } } },
        { "Machines", kOverzichtMachineKolommen, 12800, "MachineNr.",
            { { "Omschrijving", 37 }, { "Merknaam", 31 }, { "Type", 13 } },
            { { 13 }, { 31, Eerste20 }, { 31 }, { 31 } }, 3, {} },
    } };
    return kinden;
}

const KindGegevens& Gegevens(OverzichtKind kind)
{
    // The cast to an unsigned type turns a negative kind into a very large index, so the single
    // comparison below catches values on either side of the table.
    const auto i = static_cast<size_t>(kind);
    // A kind that is none of the seven keeps the customer number list's grid.
    return Kinden()[i < Kinden().size() ? i : 0];
}

// The position of a column of the recordset by its name, case-insensitive.
size_t Positie(const db::Recordset& rs, std::string_view naam)
{
    // The lengths are compared first because std::equal reads as many characters from `naam` as
    // the field name has. The characters go in as unsigned char, since tolower is undefined for
    // negative values.
    auto gelijk = [naam](const std::string& veld) {
        return veld.size() == naam.size()
            && std::equal(veld.begin(), veld.end(), naam.begin(),
                [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    for (size_t i = 0; i < rs.fieldCount(); ++i)
        if (gelijk(rs.fieldName(i)))
            return i;
    // A missing column stops the whole reading with an error; returning some position instead
    // would put another field's values in the list.
    throw db::DbError(0, "Kolom " + std::string(naam) + " ontbreekt.");
}

// A stored count in the format "00": at least two digits; `leeg` for an empty value. Text
// that is no whole number stays as it is.
std::string TweeCijfers(const std::string& waarde, const char* leeg)
{
    const std::string t = data::Trim(waarde);
    if (t.empty())
        return leeg;
    const auto n = data::LeesGeheel(t);
    if (!n)
        return t;
    // The sign is set apart so that the padding counts digits only: 5 becomes "05", -3 becomes
    // "-03" and 123 stays "123".
    const std::string cijfers = std::to_string(*n < 0 ? -*n : *n);
    return (*n < 0 ? "-" : "") + (cijfers.size() < 2 ? "0" + cijfers : cijfers);
}

// A plan week as the list shows it: two digits of the week, "-", two digits of the year.
std::string PlanweekCel(const std::string& week)
{
    // The third character of the stored week is passed over and replaced by the dash, so "07/24"
    // and "07-24" both give "07-24".
    return tekst::Mid(week, 1, 2) + "-" + tekst::Mid(week, 4, 2);
}

// Serves three kinds from one customer query. The number and branch lists get one row per
// customer; the planning list gets none, one or two, depending on the states of the customer's two
// plan weeks. A list that did not open leaves `uit` without rows.
void LeesKlantenlijst(OverzichtKind kind, OverzichtRijen& uit)
{
    Klanten klanten;
    RecordRef lijst = klanten.GetKlanten("", 0, false, KlantKolommen::Overzichten);
    if (!lijst.IsOpen())
        return;
    const db::Recordset& rs = *lijst;
    // The code below uses the places in this array, not the field names: 0 to 5 are the customer
    // columns shared by the lists, 6 the branch, 7 the text with both plan weeks, 8 and 9 the
    // state of the first and second week. The positions are looked up once, before the rows are
    // walked.
    const char* const namen[] = { "Field1", "Field2", "Field3", "Field4", "Field5", "Field8", "Field25",
        "Field27", "Field30", "Field31" };
    std::array<size_t, std::size(namen)> p {};
    for (size_t i = 0; i < std::size(namen); ++i)
        p[i] = Positie(rs, namen[i]);
    auto cel
        = [&](const db::Recordset::Row& rij, int veld) { return rij[p[static_cast<size_t>(veld)]].toText(); };
    // Gives the number of the row about to be added, so it must be asked before the first cell of
    // that row goes in.
    auto nummer = [&] { return std::to_string(uit.aantal() + 1); };
    for (const db::Recordset::Row rij : rs.rows()) {
        if (kind == OverzichtKind::Planning) {
            const db::Value& weken = rij[p[7]];
            if (weken.isNull())
                continue;
            const std::string tekst = tekst::Trim(weken.toText());
            // The state must equal one of the three words exactly; other capitals or a surrounding
            // space make the week drop out of the list.
            auto staat = [&](size_t veld) {
                const std::string s = rij[p[veld]].toText();
                return s == "klaar" || s == "pland" || s == "wacht";
            };
            // Both weeks stand in one text: the first five characters are the first week, the rest
            // is the second. "12-24 14-24" gives "12-24" and "14-24", with the space between them
            // trimmed off.
            const std::string week[]
                = { tekst::Trim(tekst::Mid(tekst, 1, 5)), tekst::Trim(tekst::Mid(tekst, 6)) };
            // Week w belongs to state field 8 + w, so a customer whose second week alone has a
            // listed state gets one row, with that second week.
            for (size_t w = 0; w < 2; ++w) {
                if (!staat(8 + w))
                    continue;
                const std::string nr = nummer();
                for (const std::string& c : { cel(rij, 0), PlanweekCel(week[w]), cel(rij, 1), cel(rij, 2),
                         cel(rij, 3), cel(rij, 4), cel(rij, 5), nr })
                    uit.Voeg(c);
            }
            continue;
        }
        const std::string nr = nummer();
        for (int veld = 0; veld <= 5; ++veld)
            uit.Voeg(cel(rij, veld));
        if (kind == OverzichtKind::Branche)
            uit.Voeg(cel(rij, 6));
        uit.Voeg(nr);
    }
}

// One row per customer with a machine of another kind than "001.0000", read once per
// such machine by customer and grouped while reading.
void LeesPostcodes(OverzichtRijen& uit)
{
    // Holds the customer being grouped until another number arrives. `gezet` tells an empty start
    // from a customer that was read, so nothing is written before the first one.
    struct Wachtend {
        // Number, name, street, postcode, place, telephone, machines, visits.
        std::array<std::string, 8> velden;
        bool gezet = false;
    } wachtend;
    auto schrijf = [&] {
        if (!wachtend.gezet)
            return;
        auto& v = wachtend.velden;
        // An empty machine count is shown as "00", an empty visit count stays blank. Both add 0 to
        // the totals, as does text that is no whole number, because of the value_or below.
        std::string machines = TweeCijfers(v[6], "00");
        std::string bezoeken = TweeCijfers(v[7], "");
        uit.machines += data::LeesGeheel(machines).value_or(0);
        uit.bezoeken += data::LeesGeheel(bezoeken).value_or(0);
        const std::string nr = std::to_string(uit.aantal() + 1);
        for (const std::string& c : { v[0], v[1], v[2], v[3], v[4], v[5], machines, bezoeken, nr })
            uit.Voeg(c);
    };
    LeesKlantenMetMachines("001.0000", [&](const KlantLijstRij& r) {
        const KlantRecord& k = r.klant;
        // Further machines of the same customer are dropped, so the counts come from the
        // customer's first row and are not added up. This works only while the rows of one
        // customer follow each other; a number that came back later would get a second row.
        if (wachtend.gezet && k.Nummer() == wachtend.velden[0])
            return;
        schrijf();
        wachtend.velden = { k.Nummer(), k.Naam(), k.Adres(), k.Postcode(), k.Plaats(), k.Telefoon1(),
            r.aantalMachines, r.bezoekenPerJaar };
        wachtend.gezet = true;
    });
    // A customer is written when the next one arrives, so the last one still has to be written
    // here.
    schrijf();
    uit.totalen = uit.aantal() > 0;
}

// One row per machine with its customer's columns and the seller.
void LeesVerkopers(OverzichtRijen& uit)
{
    LeesMachineVerkopers([&](const KlantLijstRij& r) {
        const KlantRecord& k = r.klant;
        // The list holds pointers, so the texts are not copied before Voeg takes them. The last
        // cell is the id of the row read, not a running number as in the customer and machine
        // lists.
        for (const std::string* c : { &k.Nummer(), &k.Naam(), &k.Adres(), &k.Postcode(), &k.Plaats(),
                 &k.Telefoon1(), &r.verkoper, &r.id })
            uit.Voeg(*c);
    });
}

// The customers whose address, trimmed, is not empty and holds an at sign.
void LeesEmail(OverzichtRijen& uit)
{
    LeesKlantAdressen([&](const KlantLijstRij& r) {
        const KlantRecord& k = r.klant;
        // The trimmed text serves the test only; the list shows the address as it is stored.
        const std::string getrimd = tekst::Trim(k.Email());
        if (getrimd.empty() || getrimd.find('@') == std::string::npos)
            return;
        for (const std::string* c : { &k.Nummer(), &k.Naam(), &k.Adres(), &k.Postcode(), &k.Plaats(),
                 &k.Telefoon1(), &k.Email(), &r.id })
            uit.Voeg(*c);
    });
}

void LeesMachinepark(OverzichtRijen& uit)
{
    Articles artikelen;
    std::string geen;
    RecordRef lijst = artikelen.GetArticles(geen);
    if (!lijst.IsOpen())
        return;
    const db::Recordset& rs = *lijst;
    const size_t p[] = { Positie(rs, "ArticleNummer"), Positie(rs, "ArticleOmschrijving"),
        Positie(rs, "ArticleMerk"), Positie(rs, "ArticleType") };
    for (const db::Recordset::Row rij : rs.rows()) {
        const std::string nr = std::to_string(uit.aantal() + 1);
        for (size_t k : p)
            uit.Voeg(rij[k].toText());
        uit.Voeg(nr);
    }
}

// A column cell of the word-processor text.
std::string Kolomcel(const std::string& tekst, WordKolom k)
{
    std::string t = k.pas == Pas::Eerste20 ? tekst::Left(tekst, 20)
        : k.pas == Pas::Getrimd            ? tekst::Trim(tekst)
                                           : tekst;
    return module1ext::LijnUitLinks(k.breedte, t);
}

// A customer number as the list shows it: digits with at most one point or comma.
bool IsGetal(const std::string& tekst)
{
    // "1234" and "1234.5" pass. "1.234,5" fails on its second separator, "-5" on its sign, and "."
    // or an empty text for want of a digit.
    const std::string t = data::Trim(tekst);
    int cijfers = 0;
    int scheidingen = 0;
    for (char c : t) {
        if (std::isdigit(static_cast<unsigned char>(c)))
            ++cijfers;
        else if (c == '.' || c == ',')
            ++scheidingen;
        else
            return false;
    }
    return cijfers > 0 && scheidingen <= 1;
}

} // namespace

// The name is compared with its capitals, so "PostCode" is found and "Postcode" gives Onbekend.
OverzichtKind OverzichtKindVan(const std::string& soort)
{
    for (size_t i = 0; i < Kinden().size(); ++i)
        if (soort == Kinden()[i].soort)
            return static_cast<OverzichtKind>(i);
    return OverzichtKind::Onbekend;
}

OverzichtOpmaak OpmaakVan(OverzichtKind kind)
{
    const KindGegevens& g = Gegevens(kind);
    return { g.kolommen, g.rasterBreedte, g.heel };
}

// Works on the text and not on the kind, so a name outside the table also gets a title: "Branche"
// gives "Relatie-Overzicht obv. Branche".
std::string OverzichtTitel(const std::string& soort)
{
    if (soort == "Machines")
        return "Overzicht machinepark";
    return "Relatie-Overzicht obv. " + soort;
}

std::string OverzichtNaam(OverzichtKind kind)
{
    // Onbekend is tested here first because Gegevens would fall back to the first entry and answer
    // "RelatieNummer".
    return kind == OverzichtKind::Onbekend ? std::string() : Gegevens(kind).soort;
}

OverzichtRijen LeesOverzicht(OverzichtKind kind)
{
    OverzichtRijen uit;
    // Set before a reader runs. The readers add cells without marking where a row ends, so each
    // must add exactly this many per row; one cell too few or too many would shift the rows after
    // it.
    uit.kolommen = static_cast<int>(Gegevens(kind).kolommen.size());
    switch (kind) {
    case OverzichtKind::RelatieNummer:
    case OverzichtKind::Planning:
    case OverzichtKind::Branche:
        LeesKlantenlijst(kind, uit);
        break;
    case OverzichtKind::PostCode:
        LeesPostcodes(uit);
        break;
    case OverzichtKind::Verkoper:
        LeesVerkopers(uit);
        break;
    case OverzichtKind::Email:
        LeesEmail(uit);
        break;
    case OverzichtKind::Machines:
        LeesMachinepark(uit);
        break;
    case OverzichtKind::Onbekend: {
        Klanten klanten;
        klanten.GetKlanten("", 0, false, KlantKolommen::Overzichten);
        break;
    }
    }
    return uit;
}

// Makes the customer of a clicked row the session's customer and returns whether it did. A row of
// the machine list or an empty number chooses nobody, but the machine choice and the search method
// are set in that case too.
bool KiesKlantUitOverzicht(OverzichtKind kind, const std::string& nummer)
{
    HuidigeSessie().ZetMachine(0);
    const bool kiest = kind != OverzichtKind::Machines && !data::Trim(nummer).empty();
    if (kiest)
        HuidigeSessie().KiesKlant(nummer);
    module1ext::ZetZoekMethode(1);
    if (!kiest)
        return false;
    // The customer is read only after the session holds the new number, and reported only after
    // the reading, so those who are told find the new customer in place.
    module1ext::LeesKlant();
    HuidigeSessie().MeldKlant();
    return true;
}

// Sets the title block, the column heads and the grid rows under each other at fixed widths.
// `stap` may be empty; otherwise it is called once before each row is added.
std::string OverzichtTekst(OverzichtKind kind, const OverzichtRaster& raster, const std::string& bedrijf,
    const std::function<void()>& stap)
{
    const KindGegevens& g = Gegevens(kind);
    const std::string streep = std::string(170, '-') + "\r\n";
    std::string t = "\n\n" + streep + "Overzicht " + bedrijf + "\r\n" + streep + g.eersteKop;
    for (const auto& [kop, breedte] : g.koppen) {
        std::string k = kop;
        t += module1ext::LijnUitLinks(breedte, k);
    }
    t += "\r\n" + streep;
    // Row 0 holds the grid's own titles, which are replaced here by the heads of the table, so the
    // rows start at 1.
    for (int r = 1; r < raster.rijen; ++r) {
        if (stap)
            stap();
        t += "\r\n";
        for (size_t k = 0; k < g.cellen.size(); ++k)
            t += Kolomcel(raster.cel(r, static_cast<int>(k)), g.cellen[k]);
    }
    // A short list is filled up with line ends to the same height: with 5 grid rows, the head
    // included, 11 are added, with 15 one. The test also keeps the subtraction from going below
    // zero before the cast.
    if (raster.rijen <= 15)
        t += std::string(static_cast<size_t>(16 - raster.rijen), '\n');
    return t + streep + streep;
}

std::vector<std::vector<std::string>> OverzichtCsvRijen(
    OverzichtKind kind, const OverzichtRaster& raster, const std::function<void()>& stap)
{
    const int laatste = Gegevens(kind).laatsteCsvKolom;
    const std::vector<std::string> streep { std::string(127, '-') };
    std::vector<std::vector<std::string>> uit;
    uit.reserve(static_cast<size_t>(raster.rijen) + 2);
    for (int r = 0; r < raster.rijen; ++r) {
        if (stap)
            stap();
        // A dash row goes before the head and before the first data row, so the titles stand
        // between two of them; these are the two extra places reserved above. A grid of 3 rows
        // gives 5, a grid with only its head gives 2.
        if (r <= 1)
            uit.push_back(streep);
        std::vector<std::string> rij;
        for (int k = 0; k <= laatste; ++k)
            rij.push_back(raster.cel(r, k));
        uit.push_back(std::move(rij));
    }
    return uit;
}

// Walks the grid from top to bottom and joins the addresses of the marked customers with
// semicolons. `naarRij`, when given, is called for unmarked rows as well. A row whose first cell
// is no number, or for which `adres` returns nothing, is passed over.
std::string VerzamelAdressen(const OverzichtRaster& raster,
    const std::function<std::optional<std::string>(const std::string& nummer)>& adres,
    const std::function<void(int rij)>& naarRij)
{
    std::string uit;
    // No stored address equals this one, so the first marked customer is always taken.
    std::string vorige = "11";
    for (int r = 1; r < raster.rijen; ++r) {
        if (naarRij)
            naarRij(r);
        if (!raster.gemarkeerd(r))
            continue;
        const std::string nummer = raster.cel(r, 0);
        if (!IsGetal(nummer))
            continue;
        const std::optional<std::string> a = adres(nummer);
        if (!a)
            continue;
        // Only the address taken just before is compared, so marked rows with A, A and B give A
        // once, while A, B and A give A twice.
        if (*a != vorige)
            uit += *a + (r == raster.rijen - 1 ? "" : ";");
        vorige = *a;
    }
    return uit;
}

std::optional<std::string> KlantEmailAdres(const std::string& nummer)
{
    const db::Recordset rs
        = db::DatabaseConnectie().query("SELECT Field15 FROM Klanten WHERE Field1 = ?", { nummer });
    // No such customer and a null address both give nullopt, which VerzamelAdressen passes over. A
    // stored empty text is a value and comes back as an empty string.
    if (rs.eof() || rs[0].isNull())
        return std::nullopt;
    return rs[0].toText();
}

} // namespace tkr::service
