/*
 * Keeps the chart of accounts, the cost centres and the account groups of an administration, and
 * writes the chart as text for printing. Screen text goes through a check that returns a Dutch
 * message, or nothing when all is well, and the save and delete functions then write without
 * repeating that check. So a caller checks first, and asks the matching "why not" or "is it
 * booked" question before deleting. Nothing is cached: each answer comes from the connection
 * passed in, and the tables are the only shared state. Accounts point to groups by kind and
 * number, and booking lines point to accounts and cost centres by number, which is what the delete
 * checks look at.
 */
#include "bookkeeping/accounts/Grootboek.h"

#include "common/routines/Module1ext.h"
#include "common/routines/Tekst.h"
#include "data/RecordFrame.h"

#include <algorithm>
#include <cctype>

namespace tkr::grootboek {

namespace {

// The total columns of TABELR are plain numbers (units), never cents.
Money bedragUit(const db::Value& v)
{
    // A NULL total counts as zero, so rows with unfilled amounts can still be read and summed.
    return v.isNull() ? Money() : Money::fromDouble(v.toDouble());
}

std::string hoofdletters(std::string s)
{
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can give for bytes above 127. The conversion goes byte by byte, so it is meant
    // for the letter codes.
    std::transform(
        s.begin(), s.end(), s.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    return s;
}

// Both bounds are included. Text that is not a whole number and a number outside the range give
// the same empty result, so callers have one message for both.
std::optional<int64_t> geheelTussen(const std::string& tekst, int64_t laagste, int64_t hoogste)
{
    const auto n = data::LeesGeheel(tekst);
    if (!n || *n < laagste || *n > hoogste)
        return std::nullopt;
    return n;
}

} // namespace

namespace {

// Columns are taken by position, so the order here must stay equal to that of kRekeningKolommen; a
// column added in the middle there shifts every field after it.
std::vector<Rekening> rekeningenUit(db::Recordset rs)
{
    std::vector<Rekening> uit;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        Rekening r;
        r.reken = rs[0].toInt();
        r.naam = data::Trim(data::Tekst(rs[1]));
        r.soort = data::Trim(data::Tekst(rs[2]));
        r.groep = rs[3].toInt();
        r.bedrag = bedragUit(rs[4]);
        r.bedragv = bedragUit(rs[5]);
        r.subadmin = data::Trim(data::Tekst(rs[6]));
        r.btwReken = rs[7].toInt();
        r.plusofMin = data::Trim(data::Tekst(rs[8]));
        uit.push_back(std::move(r));
    }
    return uit;
}

// Shared by the full list and the search, so that both fit rekeningenUit. It ends after the table
// name because the callers append their own WHERE and ORDER BY.
const char* const kRekeningKolommen
    = "SELECT REKEN, NAAMREKENI, SOORT, GROEP, BEDRAG, BEDRAGV, SUBADMIN, BTWReken, PlusofMin FROM TABELR";

} // namespace

std::vector<Rekening> LeesRekeningen(db::Connection& c, bool alleenOpbrengst)
{
    return rekeningenUit(c.query(std::string(kRekeningKolommen) + (alleenOpbrengst ? " WHERE SOORT='O'" : "")
        + " ORDER BY REKEN, SOORT, GROEP"));
}

std::vector<Rekening> ZoekRekeningen(db::Connection& c, const std::string& tekst)
{
    // The user's text is searched literally: likeLiteral has to escape % and _ with the same
    // backslash that the ESCAPE clause names. A row with a NULL name never matches LIKE.
    return rekeningenUit(
        c.query(std::string(kRekeningKolommen) + " WHERE NAAMREKENI LIKE ? ESCAPE '\\' ORDER BY REKEN",
            { "%" + db::Connection::likeLiteral(tekst) + "%" }));
}

// Two conditions in turn. The daybook kind must occur in TABELC and not be 'B'; then the account
// must be the contra-account of a row of kind 'N'. The kind passed in only decides whether the
// second question is asked, it does not select the row searched.
bool IsTegenRekeningVanDagboek(db::Connection& c, const std::string& dagboekSoort, int64_t reken)
{
    if (c.query("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT<>'B' AND DB_SOORT=? LIMIT 1", { dagboekSoort })
            .empty())
        return false;
    return !c.query("SELECT DB_SOORT FROM TABELC WHERE DB_SOORT='N' AND TEGENREKEN=? LIMIT 1", { reken })
                .empty();
}

std::string SubadminVan(db::Connection& c, int64_t reken)
{
    return data::Trim(data::Tekst(c.scalar("SELECT SUBADMIN FROM TABELR WHERE REKEN=?", { reken })));
}

// Stored in units as a double, the form bedragUit reads back. An account number that does not
// exist changes nothing and gives no message.
void BewaarVorigJaar(db::Connection& c, int64_t reken, Money bedrag)
{
    c.execute("UPDATE TABELR SET BEDRAGV=? WHERE REKEN=?", { bedrag.toDouble(), reken });
}

// BewaarRekening leaves BTWReken and PlusofMin alone, so an edited account keeps them; this
// function and BewaarPlusofMin write them separately.
void BewaarBTWReken(db::Connection& c, int64_t reken, int64_t btwReken)
{
    c.execute("UPDATE TABELR SET BTWReken=? WHERE REKEN=?", { btwReken, reken });
}

void BewaarPlusofMin(db::Connection& c, int64_t reken, const std::string& teken)
{
    c.execute("UPDATE TABELR SET PlusofMin=? WHERE REKEN=?", { teken, reken });
}

// Only positive account numbers are offered. Two VAT codes on one account give that number twice,
// and no order is imposed.
std::vector<std::string> BTWRekeningKeuzes(db::Connection& c)
{
    std::vector<std::string> uit;
    db::Recordset rs = c.query("SELECT BTW_REK FROM TABELW WHERE BTW_ID>0");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs[0].toInt() > 0)
            uit.push_back(std::to_string(rs[0].toInt()));
    return uit;
}

// A missing amount is repaired to 0 and is no ground for deletion; a missing number, name, kind or
// group is. The three statements are committed together.
void VerwijderOnvolledigeRekeningen(db::Connection& c)
{
    db::Transaction t(c);
    c.execute("UPDATE TABELR SET BEDRAG=0 WHERE BEDRAG IS NULL");
    c.execute("UPDATE TABELR SET BEDRAGV=0 WHERE BEDRAGV IS NULL");
    c.execute(
        "DELETE FROM TABELR WHERE REKEN IS NULL OR NAAMREKENI IS NULL OR SOORT IS NULL OR GROEP IS NULL");
    t.commit();
}

// Empty means nothing stands in the way. The VAT table and the daybooks are skipped for account 0,
// since a 0 in those columns would otherwise match it; the booking lines are checked for every
// number. The first obstacle found gives the message, so a user may meet them one after another.
std::optional<std::string> WaaromNietVerwijderen(db::Connection& c, int64_t reken)
{
    if (reken != 0 && !c.query("SELECT BTW_REK FROM TABELW WHERE BTW_REK=?", { reken }).empty())
        return "U kunt deze grootboekrekening verwijderen als u die eerst uit de BTW-tabel verwijderd.";
    if (reken != 0 && !c.query("SELECT TEGENREKEN FROM TABELC WHERE TEGENREKEN=?", { reken }).empty())
        return "U moet eerst de tegenrekening uit boekingen verwijderen om te kunnen verwijderen.";
    if (!c.query("SELECT 1 FROM TABELB WHERE REKEN=? LIMIT 1", { reken }).empty())
        return "Deze grootboekrekening kan niet verwijderd worden omdat er bedragen op zijn geboekt.";
    return std::nullopt;
}

// Deletes without asking; WaaromNietVerwijderen has to be consulted beforehand.
void VerwijderRekening(db::Connection& c, int64_t reken)
{
    c.execute("DELETE FROM TABELR WHERE REKEN=?", { reken });
}

std::optional<int64_t> LeesRekenNummer(const std::string& tekst)
{
    return geheelTussen(tekst, 1, kHoogsteRekening);
}

// Only the first letter counts, in either case: " debiteur" gives "D", while "x" and blank text
// give an empty string, meaning no sub-administration.
std::string NormaliseerRel(const std::string& tekst)
{
    const std::string t = hoofdletters(data::Trim(tekst)).substr(0, 1);
    return (t == "C" || t == "D" || t == "S") ? t : std::string();
}

// The first letter of each choice is the stored kind. These letters must stay the same as the
// "AKOPQV" set in ControleerRegel and ControleerGroep.
const std::vector<std::string>& SoortKeuzes()
{
    static const std::vector<std::string> keuzes = { "A Activa", "K Kosten", "O Opbrengsten", "P Passiva",
        "Q BeginVermogen Boekjaar", "V Prive-uitgaven -en inkomsten" };
    return keuzes;
}

// The kind must be the bare letter: it is trimmed but not shortened, so a whole choice such as "K
// Kosten" finds no groups.
std::vector<std::string> GroepKeuzes(db::Connection& c, const std::string& soort)
{
    std::vector<std::string> uit;
    db::Recordset rs
        = c.query("SELECT GROEP_NUM, GROEP_NAAM FROM TABELG WHERE REKEN_SOOR=? ORDER BY GROEP_NUM",
            { data::Trim(soort) });
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        uit.push_back(std::to_string(rs[0].toInt()) + " " + data::Trim(data::Tekst(rs[1])));
    return uit;
}

bool RekeningBestaat(db::Connection& c, int64_t reken)
{
    return !c.query("SELECT REKEN FROM TABELR WHERE REKEN=?", { reken }).empty();
}

bool RekeningGeboekt(db::Connection& c, int64_t reken)
{
    return !c.query("SELECT 1 FROM TABELB WHERE REKEN=? LIMIT 1", { reken }).empty();
}

// COUNT over a column leaves out rows where it is NULL, so lines without a REGEL are not counted;
// AantalRekeningen does the same with REKEN.
int64_t AantalBoekingsregels(db::Connection& c)
{
    return c.scalar("SELECT COUNT(REGEL) FROM TABELB").toInt();
}

int64_t AantalRekeningen(db::Connection& c)
{
    return c.scalar("SELECT COUNT(REKEN) FROM TABELR").toInt();
}

// Gives either a filled account with an empty message, or no account with the first message that
// applies. The VAT account and the plus/minus sign are not filled in, which is harmless because
// BewaarRekening does not write them.
Controle ControleerRegel(db::Connection& c, const RegelTekst& regel)
{
    static const std::string onvolledig = "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";
    // The previous year's amount is left out of this list on purpose of the check: it may stay
    // blank.
    for (const std::string* veld : { &regel.reken, &regel.naam, &regel.soort, &regel.groep, &regel.totaal })
        if (data::Trim(*veld).empty())
            return { std::nullopt, onvolledig };
    Rekening r;
    const auto reken = LeesRekenNummer(regel.reken);
    if (!reken)
        return { std::nullopt,
            "Het rekeningnummer moet een getal van 1 tot en met " + std::to_string(kHoogsteRekening)
                + " zijn." };
    r.reken = *reken;
    // Group 0 is accepted here, though ControleerGroep lets groups start at 1.
    const auto groep = geheelTussen(regel.groep, 0, kHoogsteGroep);
    if (!groep)
        return { std::nullopt,
            "Het groepsnummer moet een getal van 0 tot en met " + std::to_string(kHoogsteGroep) + " zijn." };
    r.groep = *groep;
    r.soort = hoofdletters(data::Trim(regel.soort)).substr(0, 1);
    // The kind cannot be empty here, as blank fields were refused above; find would accept an
    // empty string at position 0. A full choice such as "K Kosten" has already been cut to "K".
    if (std::string("AKOPQV").find(r.soort) == std::string::npos)
        return { std::nullopt, "De soort moet A, K, O, P, Q of V zijn." };
    r.naam = data::Knip(data::Trim(regel.naam), 30);
    r.bedrag = Money::parse(regel.totaal).value_or(Money());
    r.bedragv = Money::parse(regel.vorigJaar).value_or(Money());
    r.subadmin = NormaliseerRel(regel.rel);
    // Each of C, D and S may stand on one account at most. The account's own number is excluded,
    // otherwise saving it again unchanged would be refused.
    if (!r.subadmin.empty()
        && !c.query("SELECT REKEN FROM TABELR WHERE SUBADMIN=? AND REKEN<>?", { r.subadmin, r.reken })
                .empty())
        return { std::nullopt, "Er kan maar een " + r.subadmin + " worden ingevoerd in het rekeningschema." };
    return { r, {} };
}

// Adds or changes: a new number first gets a bare row, which the UPDATE then fills. The
// transaction keeps the two together, because a bare row is one that
// VerwijderOnvolledigeRekeningen would delete. Each save also sets the opening balance and the
// year and balance columns to 0.
void BewaarRekening(db::Connection& c, const Rekening& r)
{
    db::Transaction t(c);
    if (!RekeningBestaat(c, r.reken))
        c.execute("INSERT INTO TABELR (REKEN) VALUES (?)", { r.reken });
    c.execute("UPDATE TABELR SET NAAMREKENI=?, SOORT=?, GROEP=?, BEDRAG=?, BEDRAGV=?, BEG_BAL=0, JAR_DEB=0, "
              "JAR_CRE=0, SAL_DEB=0, SAL_CRE=0, SUBADMIN=? WHERE REKEN=?",
        { r.naam, r.soort, r.groep, r.bedrag.toDouble(), r.bedragv.toDouble(), r.subadmin, r.reken });
    t.commit();
}

// The previous year's column must balance. The message shows the sum with its sign reversed: 1000
// and -750 add up to 250 and are reported as -250. An empty chart passes, and NULL amounts count
// as 0.
std::optional<std::string> ControleVorigJaar(db::Connection& c, char decimaal)
{
    db::Recordset rs = c.query("SELECT BEDRAGV FROM TABELR");
    if (rs.empty())
        return std::nullopt;
    Money som;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        som += bedragUit(rs[0]);
    if (som.isZero())
        return std::nullopt;
    return "Het totaalbedrag van kolom 'Vorig Jaar' moet 0 zijn, maar het is momenteel "
        + (-som).toDisplay(decimaal) + " groot.";
}

// ---- cost centres ----

std::vector<KostenPlaatsRegel> LeesKostenPlaatsen(db::Connection& c)
{
    // Reading also tidies up, so the connection must be writable. Without this, rows lacking a
    // code or text would appear in the list.
    c.execute("DELETE FROM TABELJ WHERE KPTEKST IS NULL OR KPCODE IS NULL");
    std::vector<KostenPlaatsRegel> uit;
    db::Recordset rs = c.query("SELECT KPCODE, KPTEKST FROM TABELJ ORDER BY KPCODE");
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        uit.push_back({ rs[0].toInt(), data::Trim(data::Tekst(rs[1])) });
    return uit;
}

// Looks only at the text typed in, not at the table; whether a code is already taken is for
// KostenPlaatsBestaat to tell.
std::optional<std::string> ControleerKostenPlaats(const std::string& code, const std::string& tekst)
{
    if (data::Trim(code).empty() || data::Trim(tekst).empty())
        return "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";
    if (!geheelTussen(code, 1, kHoogsteKostenPlaats))
        return "De code van de kostenplaats moet een getal van 1 tot en met "
            + std::to_string(kHoogsteKostenPlaats) + " zijn.";
    return std::nullopt;
}

// The caller decides whether the code is new. With nieuw false and an unknown code, the UPDATE
// touches no row and nothing is saved.
void BewaarKostenPlaats(db::Connection& c, int64_t code, const std::string& tekst, bool nieuw)
{
    db::Transaction t(c);
    if (nieuw)
        c.execute("INSERT INTO TABELJ (KPCODE) VALUES (?)", { code });
    c.execute("UPDATE TABELJ SET KPTEKST=? WHERE KPCODE=?", { data::Knip(data::Trim(tekst), 30), code });
    t.commit();
}

bool KostenPlaatsBestaat(db::Connection& c, int64_t code)
{
    return !c.query("SELECT 1 FROM TABELJ WHERE KPCODE=?", { code }).empty();
}

bool KostenPlaatsGeboekt(db::Connection& c, int64_t code)
{
    return !c.query("SELECT 1 FROM TABELB WHERE KOSTPLAATS=? LIMIT 1", { code }).empty();
}

// Does not look at the booking lines; KostenPlaatsGeboekt answers that beforehand.
void VerwijderKostenPlaats(db::Connection& c, int64_t code)
{
    c.execute("DELETE FROM TABELJ WHERE KPCODE=?", { code });
}

// ---- account groups ----

std::vector<Groep> LeesGroepen(db::Connection& c, const std::string& soort)
{
    std::vector<Groep> uit;
    // An empty kind means all kinds, ordered by kind first so that the groups of one kind stay
    // together.
    db::Recordset rs = soort.empty()
        ? c.query("SELECT REKEN_SOOR, GROEP_NUM, GROEP_NAAM FROM TABELG ORDER BY REKEN_SOOR, GROEP_NUM")
        : c.query(
            "SELECT REKEN_SOOR, GROEP_NUM, GROEP_NAAM FROM TABELG WHERE REKEN_SOOR=? ORDER BY GROEP_NUM",
            { soort });
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        uit.push_back({ data::Trim(data::Tekst(rs[0])), rs[1].toInt(), data::Trim(data::Tekst(rs[2])) });
    return uit;
}

std::optional<std::string> ControleerGroep(db::Connection& c, const Groep& g, bool nieuw)
{
    if (g.soort.empty() || g.naam.empty())
        return "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";
    // The length test is needed beside find, which looks for a substring: "KO" occurs in "AKOPQV"
    // and would pass as a kind.
    if (g.soort.size() != 1 || std::string("AKOPQV").find(g.soort) == std::string::npos)
        return "Deze letter mag hier niet ingevoerd worden, alleen de letters A,K,O,P,Q of V";
    if (g.nummer < 1 || g.nummer > kHoogsteGroep)
        return "Het groepsnummer moet een getal van 1 tot en met " + std::to_string(kHoogsteGroep) + " zijn.";
    if (nieuw
        && !c.query("SELECT 1 FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?", { g.soort, g.nummer }).empty())
        return "Deze groep bestaat al.";
    return std::nullopt;
}

std::optional<std::string> WaaromGroepNietVerwijderen(
    db::Connection& c, const std::string& soort, int64_t nummer)
{
    // Group 91 is refused under every kind, whether or not accounts use it.
    if (nummer == 91)
        return "Deze grootboekgroep kan niet verwijderd worden, want is nodig voor de BTW-Rekening.";
    if (GroepInGebruik(c, soort, nummer))
        return "Deze rekening kan niet verwijderd, omdat die voorkomt in de grootboekrekeningen.";
    return std::nullopt;
}

// Adds the group when kind and number are not there yet, and otherwise only renames it. A caller
// who wants a new group should therefore pass nieuw to ControleerGroep, or an existing one is
// silently renamed.
void BewaarGroep(db::Connection& c, const Groep& g)
{
    db::Transaction t(c);
    if (c.query("SELECT 1 FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?", { g.soort, g.nummer }).empty())
        c.execute("INSERT INTO TABELG (REKEN_SOOR, GROEP_NUM) VALUES (?, ?)", { g.soort, g.nummer });
    c.execute("UPDATE TABELG SET GROEP_NAAM=? WHERE REKEN_SOOR=? AND GROEP_NUM=?",
        { data::Knip(g.naam, 30), g.soort, g.nummer });
    t.commit();
}

void VerwijderOnvolledigeGroepen(db::Connection& c)
{
    c.execute("DELETE FROM TABELG WHERE REKEN_SOOR IS NULL OR GROEP_NUM IS NULL OR GROEP_NAAM IS NULL");
}

bool GroepBestaat(db::Connection& c, const std::string& soort, int64_t nummer)
{
    return !c.query("SELECT 1 FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?", { soort, nummer }).empty();
}

// Changes a group found by its old kind and number. While accounts use it, only the name is saved
// and a new kind or number is ignored without a message; otherwise all three may change. The
// refusals all come before any write, so returning without a commit loses nothing.
std::optional<std::string> WijzigGroep(
    db::Connection& c, const std::string& oudeSoort, int64_t oudNummer, const Groep& g)
{
    db::Transaction t(c);
    const char* bestaat = "SELECT 1 FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?";
    if (c.query(bestaat, { oudeSoort, oudNummer }).empty())
        return "Deze grootboekgroep bestaat niet meer.";
    if (GroepInGebruik(c, oudeSoort, oudNummer)) {
        // Accounts point to the group by kind and number: only its name changes.
        if (g.naam.empty())
            return "U kunt de gegevens pas bewaren als alle velden zijn ingevuld.";
        c.execute("UPDATE TABELG SET GROEP_NAAM=? WHERE REKEN_SOOR=? AND GROEP_NUM=?",
            { data::Knip(g.naam, 30), oudeSoort, oudNummer });
        t.commit();
        return std::nullopt;
    }
    // Passed as not new, because the check for new groups would refuse a group that keeps its own
    // kind and number. The clash test below covers the other case: A 10 may be saved again as A
    // 10, but not as A 12 when that exists.
    if (auto f = ControleerGroep(c, g, false))
        return f;
    if ((g.soort != oudeSoort || g.nummer != oudNummer) && !c.query(bestaat, { g.soort, g.nummer }).empty())
        return "Het rekeningnummer " + std::to_string(oudNummer)
            + " kan niet gewijzigd worden want komt al voor in de boekingen.";
    c.execute("UPDATE TABELG SET REKEN_SOOR=?, GROEP_NUM=?, GROEP_NAAM=? WHERE REKEN_SOOR=? AND GROEP_NUM=?",
        { g.soort, g.nummer, data::Knip(g.naam, 30), oudeSoort, oudNummer });
    t.commit();
    return std::nullopt;
}

bool GroepInGebruik(db::Connection& c, const std::string& soort, int64_t nummer)
{
    return !c.query("SELECT 1 FROM TABELR WHERE SOORT=? AND GROEP=? LIMIT 1", { soort, nummer }).empty();
}

void VerwijderGroep(db::Connection& c, const std::string& soort, int64_t nummer)
{
    c.execute("DELETE FROM TABELG WHERE REKEN_SOOR=? AND GROEP_NUM=?", { soort, nummer });
}

// ---- chart-of-accounts print ----

std::vector<SchemaRegel> LeesSchemaRegels(db::Connection& c, bool alleenOpbrengst)
{
    std::vector<SchemaRegel> uit;
    for (const Rekening& r : LeesRekeningen(c, alleenOpbrengst))
        uit.push_back({ r.soort, std::to_string(r.groep), std::to_string(r.reken), r.naam });
    return uit;
}

namespace {

// Right-aligned and left-aligned fixed widths (the common module's two column routines).
std::string rechts(std::string tekst, int n)
{
    // The names cross: the right-aligned column uses LijnUitLinks and the left-aligned one
    // LijnUitRechts. Exchanging the calls would turn the print's columns around.
    return module1ext::LijnUitLinks(n, tekst);
}
std::string links(std::string tekst, int n)
{
    return module1ext::LijnUitRechts(n, tekst);
}

} // namespace

// Builds the whole print in memory, with CR LF line ends. Texts from the administration go through
// CsvVeld with the separator in use, so that a separator inside a name does not start a new
// column. The company line is a single field, its parts set apart by tabs.
std::string RekeningSchemaTekst(const std::vector<SchemaRegel>& regels, const Bedrijf& bedrijf,
    const std::string& scheiding, const std::string& datum, const std::string& tijd)
{
    const std::string crlf = "\r\n";
    const std::string& s = scheiding;
    std::string t = crlf;
    t += rechts("Rekeningschema", 20) + crlf + crlf;
    t += tekst::CsvVeld(links("Bedrijfsnaam: ", 13) + "\t" + bedrijf.naam + "\t" + bedrijf.adres + "\t"
                 + bedrijf.postcode + "\t" + bedrijf.plaats,
             s)
        + crlf;
    // Date and time stand apart by a tab, as on the ledger screen's print.
    t += tekst::CsvVeld(links("Tijdstip afdrukken: ", 19) + "\t\t" + datum + "\t" + links(tijd, 13), s) + crlf
        + crlf;
    // The doubled separator leaves an empty column between number and description. The rows below
    // have the same one, and the two must change together to keep the names under their heading.
    t += rechts("Soort", 15) + s + links("Groep", 10) + s + links("Reken            ", 16) + s + s
        + rechts("  Omschrijving", 35) + crlf;
    for (const SchemaRegel& r : regels)
        t += tekst::CsvVeld(rechts(r.soort, 15), s) + s + tekst::CsvVeld(links(r.groep, 6), s) + s
            + tekst::CsvVeld(links(r.reken, 20), s) + s + s + tekst::CsvVeld(rechts("   " + r.naam, 35), s)
            + crlf;
    return t;
}

} // namespace tkr::grootboek
