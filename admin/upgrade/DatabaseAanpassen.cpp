#include "admin/upgrade/DatabaseAanpassen.h"
#include "common/routines/Tekst.h"

#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/TabelVorm.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <set>

namespace tkr::admin {

namespace {

using db::Connection;

// The type a column gets: the one of the current layout where the layout has the
// column, so that one column has one storage in every administration (amounts in
// cents or in units, numbers or text); otherwise the type the upgrade names.
std::string typeVoor(std::string_view tabel, std::string_view kolom, std::string_view anders)
{
    if (const Tabel* t = ZoekTabel(tabel))
        for (const auto& k : t->kolommen)
            if (tekst::UCase(k.naam) == tekst::UCase(std::string(kolom)))
                return k.type;
    return std::string(anders);
}

// Runs a statement of the upgrade only when the table has every column it names: a
// column that an older layout never had is not there to be filled or cut.
bool heeft(Connection& c, const std::string& tabel, std::initializer_list<const char*> kolommen)
{
    for (const char* k : kolommen)
        if (!c.columnExists(tabel, k))
            return false;
    return true;
}

void alsKolommen(Connection& c, const std::string& tabel, std::initializer_list<const char*> kolommen,
    const std::string& sql, const db::Params& p = {})
{
    if (heeft(c, tabel, kolommen))
        c.execute(sql, p);
}

void maakAlsNodig(Connection& c, const char* tabel)
{
    if (!c.tableExists(tabel))
        c.execute(CreateStatement(*ZoekTabel(tabel)));
}

void voegToe(
    Connection& c, const char* tabel, std::initializer_list<std::pair<const char*, const char*>> kolommen)
{
    for (const auto& [kolom, type] : kolommen)
        VoegKolomToeAlsNodig(c, tabel, kolom, typeVoor(tabel, kolom, type));
}

std::vector<NieuwType> typenVoor(
    const char* tabel, std::initializer_list<std::pair<const char*, const char*>> nieuweTypen)
{
    std::vector<NieuwType> typen;
    for (const auto& [kolom, type] : nieuweTypen)
        typen.push_back({ kolom, typeVoor(tabel, kolom, type) });
    return typen;
}

void herbouw(Connection& c, const char* tabel, std::vector<std::string> weg,
    std::initializer_list<std::pair<const char*, const char*>> nieuweTypen)
{
    HerbouwTabel(c, tabel, weg, typenVoor(tabel, nieuweTypen));
}

// The columns of the booking lines that go, and those that get another type.
const std::vector<std::string> kBoekingenWeg { "Boekgedaa", "TEMP_GETAL", "BOEK_SALDO" };
std::vector<NieuwType> boekingenTypen()
{
    return typenVoor("TABELB",
        { { "Tegen_Reke", "single" }, { "REKEN", "single" }, { "REGEL", "single" }, { "FAKTUUR", "single" },
            { "BEDRAG", "decimal(12,2)" }, { "BTW_Bedrag", "decimal(12,2)" }, { "RELAT", "single" },
            { "ART_NUMMER", "single" }, { "Periode", "short" }, { "S", "char(8)" } });
}

void dropTabelAlsDaar(Connection& c, const std::string& tabel)
{
    if (const auto naam = WerkelijkeTabelNaam(c, tabel))
        c.execute("DROP TABLE " + Connection::quoteIdentifier(*naam));
}

// Old tables that no part of the program uses any more. The two named after the
// administration are dropped only when that name cannot be the name of one of the
// program's own tables.
void dropOudeTabellen(Connection& c, std::string_view naam)
{
    dropTabelAlsDaar(c, "TABELV");
    if (!naam.empty() && tekst::UCase(std::string(naam)) != "TABEL")
        dropTabelAlsDaar(c, std::string(naam) + "H");
    dropTabelAlsDaar(c, "TABELM");
    if (!naam.empty() && tekst::UCase(std::string(naam)) != "TABEL")
        dropTabelAlsDaar(c, std::string(naam) + "W");
}

void pasTabelAAan(Connection& c)
{
    maakAlsNodig(c, "TABELA");
    voegToe(c, "TABELA",
        { { "last_tb_01", "char(6)" }, { "last_tb_02", "char(6)" }, { "DEB_INCLUS", "char(1)" },
            { "VanDatum", "char(10)" }, { "TotDatum", "char(10)" }, { "BTW_NUMMER", "char(15)" },
            { "Boekja_van", "char(10)" }, { "Boekja_tot", "char(10)" }, { "Positie", "number" },
            { "NummersopFactuur", "char(1)" }, { "MVORIG", "yesno" }, { "UpdateDel", "yesno" },
            { "KostPlaats", "char(1)" }, { "periode", "short" }, { "wachtwoord", "char(10)" },
            { "deb_g_perc", "decimal(6,2)" }, { "logoperiode", "yesno" }, { "logofactuur", "yesno" },
            { "logoaanmaning", "yesno" }, { "logodagboek", "yesno" }, { "logogrootboek", "yesno" },
            { "logosaldivdrekeningen", "yesno" }, { "logoopenposten", "yesno" }, { "DEBBTWRek", "number" },
            { "CREBTWRek", "number" }, { "SUBBTWRek", "number" }, { "VroegsteDatum", "char(10)" },
            { "ToonAlleBoekingen", "yesno" }, { "BBalansBerekend", "yesno" } });
    herbouw(c, "TABELA", { "afdruk_1", "afdruk_2", "afdruk_3", "afdruk_4", "DatabaseNaam" },
        { { "Bankrek", "char(18)" }, { "PostBank", "char(18)" }, { "Boekja_van", "char(10)" },
            { "Boekja_tot", "char(10)" }, { "VersieNum", "decimal(10,2)" }, { "Boekjaar", "char(10)" },
            { "Telefoon", "char(15)" }, { "Telefax", "char(15)" }, { "BTW_Nummer", "char(15)" },
            { "S", "number" }, { "vandatum", "char(10)" }, { "totdatum", "char(10)" },
            { "Deb_taal", "char(3)" }, { "deb_G_rekr", "char(18)" } });

    // The booking period gets its widest default only where the first row has none.
    const auto eerste = c.query("SELECT boekja_van, boekja_tot FROM TABELA LIMIT 1");
    if (!eerste.empty() && eerste[0].isNull())
        c.execute("UPDATE TABELA SET boekja_van='01-01-1900'");
    if (!eerste.empty() && eerste[1].isNull())
        c.execute("UPDATE TABELA SET boekja_tot='31-12-2100'");
    c.execute("UPDATE TABELA SET Positie=30 WHERE Positie IS NULL");
    c.execute("UPDATE TABELA SET NummersopFactuur='J' WHERE NummersopFactuur IS NULL");
    alsKolommen(c, "TABELA", { "Boekjaar" }, "UPDATE TABELA SET Boekjaar=substr(trim(Boekjaar),1,4)");
    alsKolommen(c, "TABELA", { "S" }, "UPDATE TABELA SET S=1");
    c.execute("UPDATE TABELA SET VanDatum='01-01-1900', TotDatum='31-12-9999'");
    c.execute("UPDATE TABELA SET Kostplaats='J'");
    c.execute("UPDATE TABELA SET VroegsteDatum='01-01-1900'");
    c.execute("UPDATE TABELA SET ToonAlleBoekingen=1");
}

// The parts of a run that may take long on a large file, in their order.
enum class Deel : size_t {
    Vorm, // the shape of every table (the booking lines copied when a column changes type)
    Tellen, // which counter-accounts differ
    Schrijven, // the counter-accounts written (their indexes dropped first when most change)
    Indexen, // the indexes that hold the counter-account made again
    Vullen, // empty numbers made 0 and the missing booking indexes made
    Btw, // the VAT codes and the lines on VAT accounts, and the commit
    Aantal
};

// How far the run is, for a progress bar that moves also while one long statement runs.
// Each part gets a share of the bar after the time it is expected to take, planned from
// the booking lines and their indexes before the run starts, and planned again for the
// parts still to come once it is known how many lines change; within a part the bar
// follows the statement steps the database engine takes against the steps expected. A
// part that takes longer than expected goes on creeping towards its end, never past it;
// one that ends early lets the bar jump to the next. The engine's progress handler hears
// every kStappen steps; the listener hears at most once per interval, and only the
// handler's own count and a look at the clock run in between.
class Voortgangsteller {
public:
    static constexpr int kStappen = 1000;

    Voortgangsteller(Connection& c, const AanpasVoortgang& v)
        : c_(c)
        , balk_(&v, static_cast<size_t>(Deel::Aantal))
    {
        if (balk_.luistert())
            sqlite3_progress_handler(c_.handle(), kStappen, &Voortgangsteller::stap, this);
    }
    ~Voortgangsteller()
    {
        if (balk_.luistert())
            sqlite3_progress_handler(c_.handle(), 0, nullptr, nullptr);
    }
    Voortgangsteller(const Voortgangsteller&) = delete;
    Voortgangsteller& operator=(const Voortgangsteller&) = delete;

    bool luistert() const { return balk_.luistert(); }

    // What the run will find, as far as it can be told before it starts.
    struct Plan {
        int64_t regels = 0; // booking lines
        int64_t indexen = 0; // indexes of the booking lines
        int64_t indexKolommen = 0; // their columns, all together
        int64_t tegenIndexen = 0; // the indexes that hold the counter-account
        int64_t tegenKolommen = 0; // their columns
        int64_t ontbrekend = 0; // the program's booking indexes the file lacks
        int64_t ontbrekendKolommen = 0; // their columns
        bool herbouwen = false; // the booking lines are copied into a new table
        bool alleSchrijven = true; // most counter-accounts change: their indexes are made again
    };
    void plan(const Plan& p)
    {
        plan_ = p;
        verdeel(0);
    }
    // Once it is known whether most lines change: the parts still to come share what is
    // left of the bar anew.
    void alleSchrijven(bool alle)
    {
        if (!luistert() || plan_.alleSchrijven == alle)
            return;
        plan_.alleSchrijven = alle;
        verdeel(balk_.deel() + 1);
    }
    // Part `d` begins: the bar stands at least at the start of its share.
    void begin(Deel d)
    {
        stappen_ = 0;
        balk_.begin(static_cast<size_t>(d), false);
    }
    void klaar() { balk_.klaar(); }

private:
    static int stap(void* zelf)
    {
        static_cast<Voortgangsteller*>(zelf)->stap();
        return 0; // never interrupts the statement
    }
    void stap()
    {
        stappen_ += kStappen;
        // Linear up to three quarters of the part's share, then ever slower towards its end.
        const size_t d = balk_.deel();
        balk_.binnen(d < verwacht_.size() ? static_cast<double>(stappen_) / verwacht_[d] : 0, 0.75, 0.75);
    }

    // The time each part takes and the statement steps it takes, per booking line, as
    // measured on files of one and five million lines. An index entry costs some
    // (columns + 8) steps, and its time grows with the logarithm of the lines (the sort);
    // the index builds are two thirds of a run in which every line changes.
    void verdeel(size_t vanaf)
    {
        const Plan& p = plan_;
        const double r = static_cast<double>(p.regels);
        const double index = 0.0056 * std::log2(std::max(r, 2.0)); // microseconds a step
        const double alle = static_cast<double>(p.indexKolommen + 8 * p.indexen),
                     tegen = static_cast<double>(p.tegenKolommen + 8 * p.tegenIndexen),
                     ontbrekend = static_cast<double>(p.ontbrekendKolommen + 8 * p.ontbrekend);
        std::vector<double> gewicht(verwacht_.size());
        const auto zet = [&](Deel d, double stappen, double tijd) {
            verwacht_[static_cast<size_t>(d)] = 20'000 + r * stappen;
            gewicht[static_cast<size_t>(d)] = 1'000 + r * tijd;
        };
        zet(Deel::Vorm, p.herbouwen ? 28 + alle : 0, p.herbouwen ? 1.0 + index * alle : 0);
        zet(Deel::Tellen, 17, 0.85);
        if (p.alleSchrijven) {
            zet(Deel::Schrijven, 51, 1.9 + 0.15 * static_cast<double>(p.tegenIndexen));
            zet(Deel::Indexen, tegen, index * tegen);
        } else {
            zet(Deel::Schrijven, 17, 0.85);
            zet(Deel::Indexen, 0, 0);
        }
        zet(Deel::Vullen, 13 + ontbrekend, 0.2 + index * ontbrekend);
        zet(Deel::Btw, 0, 0.5); // with the commit, which takes no steps
        balk_.verdeel(gewicht, vanaf);
    }

    Connection& c_;
    DelenBalk balk_;
    Plan plan_;
    std::array<double, static_cast<size_t>(Deel::Aantal)> verwacht_ {};
    int64_t stappen_ = 0;
};

// One update of the counter-accounts of a journal's lines: the lines of `regels` (over S,
// RELAT and FAKTUUR, with its values) get `rekening`, when the journal has lines of its
// kind (`journaal`, a question answered once, with its values; empty: always).
struct TegenRekeningStap {
    std::string regels;
    db::Params regelWaarden;
    std::string journaal;
    db::Params journaalWaarden;
    int64_t rekening = 0;
};

// Every line of a journal gets the journal's own account as counter-account; in the
// purchase and sales journals only the lines with a relation and an invoice, the
// others 0; invoice journals 0. A journal without a code ends the walk.
std::vector<TegenRekeningStap> tegenRekeningStappen(Connection& c)
{
    std::vector<TegenRekeningStap> stappen;
    const auto dagboeken = c.query("SELECT TEGENREKEN, BOEK, DB_SOORT FROM TABELC ORDER BY TEGENREKEN");
    for (const auto& rij : dagboeken.rows()) {
        if (!rij[1].isNull() && rij[1].toText().empty())
            break;
        if (rij[1].isNull() || rij[2].isNull())
            continue;
        const std::string code = tekst::Trim(rij[1].toText());
        const std::string soort = tekst::Trim(rij[2].toText());
        const bool heeftRekening = !rij[0].isNull();
        const int64_t rekening = rij[0].toInt();
        if (soort == "I" || soort == "V") {
            if (heeftRekening)
                stappen.push_back({ "S=? AND (RELAT<>0 AND FAKTUUR<>0)", { code },
                    "SELECT EXISTS (SELECT 1 FROM TABELB b WHERE b.DB_SOORT=? AND trim(b.S)=?)",
                    { soort, code }, rekening });
            stappen.push_back({ "S=? AND (RELAT=0 OR FAKTUUR=0)", { code },
                "SELECT EXISTS (SELECT 1 FROM TABELB b WHERE b.DB_SOORT=? AND b.S=?)", { soort, code }, 0 });
        } else if (soort == "F") {
            stappen.push_back({ "S=?", { code }, {}, {}, 0 });
        } else if (heeftRekening) {
            stappen.push_back({ "S=?", { code }, {}, {}, rekening });
        }
    }
    return stappen;
}

// The indexes of the booking lines that hold the counter-account: name and declaration.
std::vector<std::pair<std::string, std::string>> tegenRekeningIndexen(Connection& c)
{
    std::vector<std::pair<std::string, std::string>> indexen;
    const auto rs
        = c.query("SELECT m.name, m.sql FROM sqlite_master m WHERE m.type='index' AND m.sql IS NOT NULL "
                  "AND upper(m.tbl_name)='TABELB' AND EXISTS (SELECT 1 FROM pragma_index_info(m.name) "
                  "i WHERE upper(i.name)='TEGEN_REKE') ORDER BY m.name");
    for (const auto& rij : rs.rows())
        indexen.emplace_back(rij[0].toText(), rij[1].toText());
    return indexen;
}

// The steps run in one pass over the lines, as one expression: a line gets the account
// of the last step that selects it, as the steps run one after the other would leave it,
// and a line that no step selects keeps its own. Whether a journal has lines of its kind
// is asked once, before: no step changes a line's journal or kind. Only the lines whose
// counter-account differs are written, so a file that holds the right accounts already
// writes nothing (and its rollback journal stays small). Where more than a quarter of the
// lines change, the indexes that hold the counter-account are dropped first and made
// again once at the end: moving a line's entry in each of them costs about as much as a
// quarter of the lines cost to build them afresh.
void herberekenTegenRekeningen(Connection& c, Voortgangsteller& voortgang)
{
    if (!heeft(c, "TABELC", { "TEGENREKEN", "BOEK", "DB_SOORT" })
        || !heeft(c, "TABELB", { "S", "DB_SOORT", "RELAT", "FAKTUUR", "TEGEN_REKE" }))
        return;
    voortgang.begin(Deel::Tellen);
    std::string gevallen;
    db::Params waarden;
    const auto stappen = tegenRekeningStappen(c);
    for (auto s = stappen.rbegin(); s != stappen.rend(); ++s) {
        if (!s->journaal.empty() && !c.scalar(s->journaal, s->journaalWaarden).toBool())
            continue;
        gevallen += " WHEN " + s->regels + " THEN ?";
        waarden.insert(waarden.end(), s->regelWaarden.begin(), s->regelWaarden.end());
        waarden.push_back(s->rekening);
    }
    if (gevallen.empty())
        return;
    const std::string nieuw = "CASE" + gevallen + " ELSE TEGEN_REKE END";
    db::Params tweeKeer = waarden;
    tweeKeer.insert(tweeKeer.end(), waarden.begin(), waarden.end());
    const std::string waar = " WHERE TEGEN_REKE IS NOT (" + nieuw + ")";
    const int64_t teSchrijven = c.scalar("SELECT count(*) FROM TABELB" + waar, waarden).toInt();
    const int64_t regels = c.scalar("SELECT count(*) FROM TABELB").toInt();
    const bool alle = teSchrijven * 4 > regels;
    voortgang.alleSchrijven(alle);
    if (teSchrijven == 0)
        return;
    std::vector<std::pair<std::string, std::string>> indexen;
    if (alle)
        indexen = tegenRekeningIndexen(c);
    voortgang.begin(Deel::Schrijven);
    for (const auto& [naam, sql] : indexen)
        c.execute("DROP INDEX " + Connection::quoteIdentifier(naam));
    c.execute("UPDATE TABELB SET TEGEN_REKE=(" + nieuw + ")" + waar, tweeKeer);
    voortgang.begin(Deel::Indexen);
    for (const auto& [naam, sql] : indexen)
        c.execute(sql);
}

void pasTabelBAan(Connection& c)
{
    maakAlsNodig(c, "TABELB");
    // Lines of a layout whose counter-account was still a mark, not an account.
    alsKolommen(c, "TABELB", { "TEGEN_REKE" }, "DELETE FROM TABELB WHERE TEGEN_REKE='T'");
    c.execute("DROP INDEX IF EXISTS TEMP_GETAL");
    voegToe(c, "TABELB",
        { { "BTW_CODE", "short" }, { "BTW_REK", "single" }, { "BTW_BEDRAG", "decimal(12,2)" },
            { "KOSTPLAATS", "single" }, { "DICHT", "yesno" } });
    HerbouwTabel(c, "TABELB", kBoekingenWeg, boekingenTypen());
}

void vulTabelBAan(Connection& c, Voortgangsteller& voortgang)
{
    herberekenTegenRekeningen(c, voortgang);
    voortgang.begin(Deel::Vullen);
    // Empty numbers become 0. One look tells whether any line lacks one, so that a file
    // whose lines are complete is read once and not once a column.
    std::vector<std::string> kolommen;
    for (const char* k : { "ART_NUMMER", "BTW_CODE", "BTW_REK", "BTW_BEDRAG", "KOSTPLAATS", "PERIODE" })
        if (c.columnExists("TABELB", k))
            kolommen.push_back(k);
    std::string leeg;
    for (const auto& k : kolommen)
        leeg += (leeg.empty() ? "" : " OR ") + k + " IS NULL";
    if (!kolommen.empty() && !c.scalar("SELECT 1 FROM TABELB WHERE " + leeg + " LIMIT 1").isNull())
        for (const auto& k : kolommen)
            c.execute("UPDATE TABELB SET " + k + "=0 WHERE " + k + " IS NULL");
    // Made after the lines are filled in, so each index is built once.
    MaakBoekingsIndexen(c);
}

void pasTabelCAan(Connection& c)
{
    maakAlsNodig(c, "TABELC");
    voegToe(c, "TABELC", { { "BANKFORMAT", "char(50)" } });
    herbouw(c, "TABELC", { "BANK_FORMAAT" },
        { { "Boek", "char(8)" }, { "TEGENREKEN", "single" }, { "BANK_REKEN", "char(18)" } });
}

// The older layout split each phone number in an area code and a subscriber number.
// The parts are joined into the one field; an empty part counts as empty text.
void voegTelefoonSamen(
    Connection& c, const std::string& tabel, const char* doel, const char* netnummer, const char* abonnee)
{
    std::vector<std::string> delen;
    for (const char* deel : { netnummer, abonnee })
        if (c.columnExists(tabel, deel))
            delen.push_back(Connection::quoteIdentifier(deel));
    if (delen.empty())
        return;
    std::string som, nietLeeg;
    for (size_t i = 0; i < delen.size(); ++i) {
        som += (i ? " || " : "") + std::string("coalesce(trim(") + delen[i] + "),'')";
        nietLeeg += (i ? " OR " : "") + delen[i] + " IS NOT NULL";
    }
    c.execute("UPDATE " + Connection::quoteIdentifier(tabel) + " SET " + Connection::quoteIdentifier(doel)
        + "=CASE WHEN " + nietLeeg + " THEN " + som + " END");
}

void pasRelatieTabelAan(Connection& c, const std::string& tabel)
{
    const char* t = tabel.c_str();
    if (!c.tableExists(tabel))
        c.execute(CreateStatement(Tabel { t, ZoekTabel("TABELD")->kolommen }));
    voegToe(c, t,
        { { "Telefoon", "char(15)" }, { "Telefax", "char(15)" }, { "Pa_Telefax", "char(15)" },
            { "BTW_Reken", "char(5)" }, { "pa_Telefoon", "char(15)" }, { "Deb_Inclus", "char(1)" },
            { "IBAN_1", "char(18)" }, { "IBAN_1_BIC", "char(8)" }, { "IBAN_2", "char(18)" },
            { "IBAN_2_BIC", "char(8)" } });
    voegTelefoonSamen(c, tabel, "telefoon", "netn", "abon");
    voegTelefoonSamen(c, tabel, "telefax", "netn_fax", "abon_fax");
    voegTelefoonSamen(c, tabel, "pa_telefax", "pa_netnfax", "pa_abonfax");
    voegTelefoonSamen(c, tabel, "pa_telefoon", "pa_netn", "pa_abon");
    herbouw(c, t,
        { "netn", "abon", "netn_fax", "abon_fax", "pa_netnfax", "pa_abonfax", "pa_netn", "pa_abon" },
        { { "auto_tel", "char(15)" }, { "BTW_IDENTI", "char(14)" }, { "pa_autotel", "char(15)" },
            { "BANK", "char(18)" } });
    const std::string q = Connection::quoteIdentifier(tabel);
    for (const char* kolom :
        { "telefoon", "telefax", "auto_tel", "pa_telefax", "pa_autotel", "pa_telefoon" }) {
        const std::string k = Connection::quoteIdentifier(kolom);
        alsKolommen(c, tabel, { kolom },
            "UPDATE " + q + " SET " + k + "=substr(" + k + ",1,15) WHERE " + k + " IS NOT substr(" + k
                + ",1,15)");
    }
    alsKolommen(
        c, tabel, { "PLAATS" }, "UPDATE " + q + " SET PLAATS=trim(PLAATS) WHERE PLAATS IS NOT trim(PLAATS)");
    // The IBAN columns start from the old account numbers: "AA" and the number in 16 digits.
    for (const auto& [kolom, van] : { std::pair { "IBAN_1", "bank" }, std::pair { "IBAN_2", "giro" } }) {
        const std::string iban = Connection::quoteIdentifier(kolom), oud = Connection::quoteIdentifier(van);
        alsKolommen(c, tabel, { van },
            "UPDATE " + q + " SET " + iban + "=CASE WHEN trim(" + oud + ")<>'' AND trim(" + oud
                + ") NOT GLOB '*[^0-9]*' AND length(trim(" + oud
                + "))<=16 THEN 'AA' || substr('0000000000000000' || trim(" + oud + "), -16) ELSE " + oud
                + " END WHERE " + iban + " IS NULL");
    }
}

void pasTabelRAan(Connection& c)
{
    maakAlsNodig(c, "TABELR");
    voegToe(c, "TABELR", { { "BTWReken", "number" }, { "PlusofMin", "char(1)" } });
    herbouw(c, "TABELR", { "TEL_Veld", "BEDR_VOORK" },
        { { "bedrag", "decimal(12,2)" }, { "bedragv", "decimal(12,2)" } });
    alsKolommen(c, "TABELR", { "bedragv" }, "UPDATE TABELR SET bedragv=0 WHERE bedragv IS NULL");
    alsKolommen(c, "TABELR", { "NAAMREKENI", "REKEN" },
        "UPDATE TABELR SET NAAMREKENI=CASE WHEN REKEN=CAST(REKEN AS INTEGER) THEN CAST(CAST(REKEN AS "
        "INTEGER) "
        "AS TEXT) ELSE CAST(REKEN AS TEXT) END WHERE NAAMREKENI IS NULL");
    alsKolommen(c, "TABELR", { "GROEP" }, "UPDATE TABELR SET GROEP=0 WHERE GROEP IS NULL");
    alsKolommen(c, "TABELR", { "Soort" }, "UPDATE TABELR SET Soort='O' WHERE Soort IS NULL");
    // The account totals are amounts of two decimals.
    alsKolommen(c, "TABELR", { "bedrag", "bedragv" },
        "UPDATE TABELR SET bedrag=ROUND(bedrag,2), bedragv=ROUND(bedragv,2) WHERE typeof(bedrag)='real' OR "
        "typeof(bedragv)='real'");
    alsKolommen(c, "TABELR", { "REKEN" }, "CREATE INDEX IF NOT EXISTS indxReken ON TABELR(REKEN)");
}

void pasTabelHAan(Connection& c)
{
    if (c.tableExists("TABELH"))
        return;
    c.execute(CreateStatement(*ZoekTabel("TABELH")));
    for (int n = 1; n <= 75; ++n)
        c.execute("INSERT INTO TABELH (Regelnummer) VALUES (?)", { n });
}

// The standard VAT codes with thirteen rate columns, the oldest period first.
void maakStandaardBtwTabel(Connection& c)
{
    dropTabelAlsDaar(c, "TABELW");
    c.execute(CreateStatement(*ZoekTabel("TABELW")));
    VoegKolomToeAlsNodig(c, "TABELW", "BTW_PERC13", "number");
    static const double hoog[13] = { 0, 12, 14, 16, 18, 19, 20, 18.5, 17.5, 19, 21, 21, 21 };
    static const double laag[13] = { 0, 4, 4, 4, 4, 5, 6, 6, 6, 6, 6, 9, 9 };
    std::string sql = "INSERT INTO TABELW (BTW_ID,BTW_REK";
    for (int k = 1; k <= 13; ++k)
        sql += ",BTW_PERC" + std::to_string(k);
    sql += ") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)";
    for (int code = 1; code <= 8; ++code) {
        db::Params p { static_cast<double>(code), static_cast<double>(1700 + code) };
        for (int k = 0; k < 13; ++k)
            p.push_back(code > 4 ? 0.0 : (code % 2 == 1 ? hoog[k] : laag[k]));
        c.execute(sql, p);
    }
}

void pasBtwCodesAan(Connection& c)
{
    // A table in the current layout keeps the codes and rates the user entered.
    if (!c.tableExists("TABELW") || !c.columnExists("TABELW", "BTW_PERC13"))
        maakStandaardBtwTabel(c);
    else
        c.execute("UPDATE TABELW SET BTW_PERC13=BTW_PERC12 WHERE BTW_PERC13 IS NULL");
    // Lines booked on a VAT account carry that account and its code.
    const auto codes = c.query("SELECT BTW_ID, BTW_REK FROM TABELW ORDER BY rowid");
    for (const auto& rij : codes.rows()) {
        if (!rij[1].isNull() && heeft(c, "TABELB", { "REKEN" })) {
            c.execute(
                "UPDATE TABELB SET BTW_REK=REKEN WHERE REKEN=? AND BTW_REK IS NOT REKEN", { rij[1].toInt() });
            c.execute("UPDATE TABELB SET BTW_CODE=?1 WHERE REKEN=?2 AND BTW_CODE IS NOT ?1",
                { rij[0].toInt(), rij[1].toInt() });
        }
        if (rij[0].toInt() == 9)
            break;
    }
}

Voortgangsteller::Plan planVoor(Connection& c)
{
    Voortgangsteller::Plan p;
    if (!c.tableExists("TABELB"))
        return p;
    p.regels = c.scalar("SELECT count(*) FROM TABELB").toInt();
    const auto rs = c.query("SELECT upper(m.name), EXISTS (SELECT 1 FROM pragma_index_info(m.name) i WHERE "
                            "upper(i.name)='TEGEN_REKE'), (SELECT count(*) FROM pragma_index_info(m.name)) "
                            "FROM sqlite_master m WHERE m.type='index' AND upper(m.tbl_name)='TABELB'");
    std::set<std::string> namen;
    for (const auto& rij : rs.rows()) {
        ++p.indexen;
        p.indexKolommen += rij[2].toInt();
        if (rij[1].toInt()) {
            ++p.tegenIndexen;
            p.tegenKolommen += rij[2].toInt();
        }
        namen.insert(rij[0].toText());
    }
    for (const auto& i : BoekingsIndexen())
        if (std::string(i.tabel) == "TABELB" && !namen.count(tekst::UCase(i.naam))) {
            ++p.ontbrekend;
            p.ontbrekendKolommen += 1 + std::count(i.kolommen, i.kolommen + std::strlen(i.kolommen), ',');
        }
    p.herbouwen = HerbouwNodig(c, "TABELB", kBoekingenWeg, boekingenTypen());
    return p;
}

void pasAlleTabellenAan(Connection& c, std::string_view naam, Voortgangsteller& voortgang)
{
    HernoemOudeTabellen(c, naam);
    if (voortgang.luistert())
        voortgang.plan(planVoor(c));
    voortgang.begin(Deel::Vorm);
    pasTabelAAan(c);
    pasTabelBAan(c);
    pasTabelCAan(c);
    pasRelatieTabelAan(c, "TABELD");
    maakAlsNodig(c, "TABELE");
    voegToe(c, "TABELE", { { "ART_GR_BT5", "number" }, { "ART_GR_BT6", "number" } });
    maakAlsNodig(c, "TABELF");
    maakAlsNodig(c, "TABELG");
    pasRelatieTabelAan(c, "TABELI");
    maakAlsNodig(c, "TABELJ");
    herbouw(c, "TABELJ", { "KPNUM" }, {});
    maakAlsNodig(c, "TABELK");
    herbouw(c, "TABELK", { "kostenplaats" }, {});
    voegToe(c, "TABELK", { { "kostplaats", "number" } });
    pasTabelRAan(c);
    pasRelatieTabelAan(c, "TABELS");
    pasTabelHAan(c);
    vulTabelBAan(c, voortgang);
    voortgang.begin(Deel::Btw);
    pasBtwCodesAan(c);
    // The counter-accounts and VAT accounts of the booking lines were rewritten: the
    // ledger totals are recomputed at the next open.
    alsKolommen(c, "TABELA", { "UpdateDel" }, "UPDATE TABELA SET UpdateDel=0");
    voegToe(c, "TABELA", { { "versienum", "decimal(10,2)" } }); // the stamp needs its column
    c.execute("UPDATE TABELA SET VERSIENUM=?", { std::stoll(DatabaseVersie) });
}

} // namespace

bool IsOuderDanHuidigeVersie(const db::Value& versienum)
{
    return tekst::Trim(versienum.isNull() ? std::string() : versienum.toText()) < std::string(DatabaseVersie);
}

int HernoemOudeTabellen(Connection& c, std::string_view naam)
{
    if (naam.empty() || tekst::UCase(std::string(naam)) == "TABEL")
        return 0;
    int aantal = 0;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const auto oud = WerkelijkeTabelNaam(c, std::string(naam) + letter);
        const std::string nieuw = std::string("TABEL") + letter;
        if (oud && !c.tableExists(nieuw)) {
            c.execute("ALTER TABLE " + Connection::quoteIdentifier(*oud) + " RENAME TO " + nieuw);
            ++aantal;
        }
    }
    return aantal;
}

void ControleerTabelNamen(const std::filesystem::path& bestand, std::string_view administratieNaam)
{
    Connection c;
    c.open(bestand);
    if (c.tableExists("TABELA"))
        return;
    db::Transaction tx(c);
    HernoemOudeTabellen(c, administratieNaam);
    if (c.tableExists("TABELA"))
        c.execute("UPDATE TABELA SET VERSIENUM=1 WHERE rowid=(SELECT min(rowid) FROM TABELA)");
    tx.commit();
}

AanpasResultaat PasDatabaseAan(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo, const Voortgang& voortgang)
{
    AanpasVoortgang v;
    v.melding = voortgang;
    return PasDatabaseAan(bestand, administratieNaam, dagboekSaldo, v);
}

AanpasResultaat PasDatabaseAan(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo, const AanpasVoortgang& voortgang, Schrijfwijze wijze)
{
    AanpasResultaat r;
    try {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(bestand, ec))
            throw db::DbError(0, "Het bestand " + bestand.filename().string() + " bestaat niet.");
        Connection c;
        c.open(bestand);
        if (wijze == Schrijfwijze::NieuweKopie)
            // No journal and no waiting for the disk, and the engine's own small page cache:
            // without a journal a page written out early costs nothing more, and a large
            // cache makes the indexes slower to sort. A second thread helps sort them.
            c.executeScript("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA locking_mode=EXCLUSIVE; "
                            "PRAGMA threads=2");
        db::Transaction tx(c);
        dropOudeTabellen(c, administratieNaam);
        if (!dagboekSaldo.isZero()) {
            tx.commit();
            r.uitkomst = AanpasUitkomst::DagboekNietInBalans;
            return r;
        }
        // A page cache that holds the lines being changed, so that they reach the file
        // once at the commit (the rollback journal takes each page that leaves it early).
        if (wijze == Schrijfwijze::InGebruik)
            c.executeScript("PRAGMA cache_size=-65536");
        Voortgangsteller teller(c, voortgang);
        pasAlleTabellenAan(c, administratieNaam, teller);
        tx.commit();
        teller.klaar();
        r.uitkomst = AanpasUitkomst::Aangepast;
    } catch (const std::exception& e) {
        r.uitkomst = AanpasUitkomst::Mislukt;
        r.fout = e.what();
    }
    return r;
}

DelenBalk::DelenBalk(const AanpasVoortgang* v, size_t delen)
    : v_(v)
    , begin_(delen + 1, 0)
{
    begin_[delen] = kTotaal;
    if (luistert())
        laatst_ = nu();
}

void DelenBalk::verdeel(const std::vector<double>& gewichten, size_t vanaf)
{
    const size_t n = begin_.size() - 1;
    double som = 0;
    for (size_t d = vanaf; d < n; ++d)
        som += gewichten[d];
    const double van = static_cast<double>(std::max(begin_[vanaf], stand_)), ruimte = kTotaal - van;
    double begin = 0;
    for (size_t d = vanaf; d < n; ++d) {
        begin_[d] = static_cast<int64_t>(van + (som > 0 ? begin / som : 0) * ruimte);
        begin += gewichten[d];
    }
    begin_[n] = kTotaal;
    if (vanaf > 0 && v_ && v_->deel)
        v_->deel(begin_[deel_ + 1], kTotaal);
}

void DelenBalk::begin(size_t d, bool melden)
{
    deel_ = d;
    zet(begin_[d]);
    if (melden)
        meld(true);
    if (v_ && v_->deel)
        v_->deel(begin_[d + 1], kTotaal);
}

void DelenBalk::binnen(double x, double knik, double schaal)
{
    if (deel_ + 1 < begin_.size()) {
        const double f = x <= knik ? x : 1.0 - (1.0 - knik) * std::exp(-(x - knik) / schaal);
        zet(begin_[deel_] + static_cast<int64_t>(f * static_cast<double>(begin_[deel_ + 1] - begin_[deel_])));
    }
    meld(false);
}

void DelenBalk::klaar()
{
    deel_ = begin_.size() - 1;
    zet(kTotaal);
    meld(true);
}

std::chrono::steady_clock::time_point DelenBalk::nu() const
{
    return v_->klok ? v_->klok() : std::chrono::steady_clock::now();
}

void DelenBalk::zet(int64_t stand)
{
    stand_ = std::max(stand_, std::min(stand, kTotaal));
}

void DelenBalk::meld(bool altijd)
{
    if (!luistert())
        return;
    const auto t = nu();
    if (!altijd && t - laatst_ < v_->interval)
        return;
    laatst_ = t;
    v_->melding(stand_, kTotaal);
}

} // namespace tkr::admin
