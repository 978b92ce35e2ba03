/*
 * Fills a new administration's database from that of an earlier one: settings, relations,
 * journals, VAT codes, articles, ledger and cost centres, or an opening balance worked out from
 * the old booking lines. The copying runs through inTransactie, which attaches the old file as
 * schema "bron" and lets the steps move rows from bron to main in one transaction. The opening
 * balance reads accounts and a type 'B' journal from main, so ledger and journals have to be in
 * place before it is made. The booking year helpers compute on calendar days and read the old file
 * through a read-only connection of their own.
 */
#include "admin/copy/Overnemen.h"
#include "records/MutatieBoeken.h"
#include "records/OpRekening.h"
#include "common/routines/Tekst.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <system_error>

namespace tkr::admin {

namespace {

using db::Connection;
namespace fs = std::filesystem;

// The other administration's file, attached under the name "bron" for as long as
// the object lives. A file that is not there is refused: attaching it would make it.
class BronBestand {
public:
    BronBestand(Connection& c, const fs::path& bron)
        : c_(c)
    {
        std::error_code ec;
        // With the error code a path that cannot be examined counts as not there. The throw comes
        // before the attach, and as a failed constructor runs no destructor, nothing is detached
        // that was never attached.
        if (!fs::is_regular_file(bron, ec))
            throw db::DbError(0, "De administratie " + bron.stem().string() + " bestaat niet.");
        // The fixed name allows one BronBestand at a time on a connection: SQLite refuses a second
        // schema with the same name.
        c_.attach(bron, "bron");
    }
    ~BronBestand()
    {
        try {
            c_.detach("bron");
        } catch (...) {
            // A destructor may not throw; the attachment ends with the connection.
        }
    }
    // A copy would detach "bron" a second time, or while the other object still needs it.
    BronBestand(const BronBestand&) = delete;
    BronBestand& operator=(const BronBestand&) = delete;

private:
    // Not owned: the connection must outlive this object, whose destructor still uses it.
    Connection& c_;
};

// Joins names with commas, {"A","B"} to "A,B", for use as both the INSERT and the SELECT list. The
// names go into the SQL unquoted.
std::string lijst(std::initializer_list<const char*> kolommen)
{
    std::string s;
    for (const char* k : kolommen)
        s += (s.empty() ? "" : ",") + std::string(k);
    return s;
}

// Empties a table of the new administration and fills it with the listed columns of
// the same table of the other administration.
void vervang(Connection& c, const char* tabel, const std::string& kolommen)
{
    const std::string t = Connection::quoteIdentifier(tabel);
    c.execute("DELETE FROM main." + t);
    // The same list on both sides pairs the columns by name, so their order may differ between the
    // two files. A column missing from either file makes the statement fail.
    c.execute("INSERT INTO main." + t + " (" + kolommen + ") SELECT " + kolommen + " FROM bron." + t);
}

// Shared by KopieerGrootboek and KopieerSaldiGegevens, so that both take over the same account
// columns.
const std::string kRekeningKolommen
    = lijst({ "Bedrag", "Bedragv", "Reken", "Naamrekeni", "Soort", "Groep", "Subadmin", "BEG_BAL", "PER_DEB",
        "PER_CRE", "JAR_DEB", "JAR_CRE", "SAL_DEB", "SAL_CRE", "BTW_CODE", "TEGEN_REKE" });

// Locals are destroyed in reverse order, so the transaction ends before BronBestand detaches;
// SQLite will not detach a database that is still in a transaction. Keep b declared before tx.
// When a step throws, commit is not reached.
template <typename F> void inTransactie(Connection& doel, const fs::path& bron, F&& stappen)
{
    BronBestand b(doel, bron);
    db::Transaction tx(doel);
    stappen();
    tx.commit();
}

} // namespace

fs::path AdministratieBestand(const fs::path& databaseDir, std::string_view naam)
{
    // The name is both folder and file name, so it is trimmed once for both: " OUD " gives OUD/OUD
    // plus the extension under databaseDir.
    const std::string n = tekst::Trim(std::string(naam));
    return databaseDir / n / (n + db::kDatabaseExtension);
}

void KopieerKopHoofdenVoetRegels(Connection& doel, const fs::path& bron)
{
    inTransactie(doel, bron, [&] { vervang(doel, "TABELH", "RegelNummer,RegelTekst,LinksofRechts"); });
}

void KopieerBedrijfsKenmerken(Connection& doel, const fs::path& bron)
{
    const std::string kolommen = lijst({ "Versienum", "Versie", "Boekjaar", "Bedrijf", "Adres", "Postcode",
        "Woonplaats", "Postbus", "PB_Adres", "PB_POSTCO", "PB_Plaats", "Telefoon", "Telefax", "NUM_KVK",
        "BankRek", "Postbank", "Controsal", "Updatesal", "Updatemut", "UpdateSoor", "UpdateDel", "UpdateFakt",
        "MVorig", "BTW", "S", "Datum", "Afsluiting", "Rekeningen", "Regels", "Drive_LETT", "Deb_Taal",
        "Deb_Dagen", "Deb_AanMaa", "Deb_BTW", "Deb_Kortin", "Deb_Pak_pa", "Deb_N_Afdr", "Deb_Inclus",
        "Cre_Dagen", "Cre_Aanmaa", "Sub_Dagen", "Sub_Aanmaa", "Deb_Memo", "Cre_Memo", "Sub_Memo",
        "Valuta_Def", "Valuta_1", "Valuta_2", "Valuta_KRS", "Deb_G_Rekr", "Deb_G_Perc", "Last_DebNr",
        "Last_CreNr", "Last_SubNr", "Last_ArtNr", "Last_TB_01", "Last_TB_02", "VanDatum", "TotDatum",
        "BTW_Nummer", "Positie", "NummersopFactuur", "Kostplaats", "Boekja_van", "Boekja_tot", "logoperiode",
        "logofactuur", "logoaanmaning", "logodagboek", "logogrootboek", "logosaldivdrekeningen",
        "logoopenposten", "DebBTWRek", "CreBTWRek", "SubBTWRek", "VroegsteDatum", "Toonalleboekingen" });
    inTransactie(doel, bron, [&] {
        // Removes only a settings row that still has this company name, so that the copied row
        // takes its place.
        doel.execute("DELETE FROM main.TABELA WHERE bedrijf='Nieuwe Administratie'");
        doel.execute("INSERT INTO main.TABELA (" + kolommen + ") SELECT " + kolommen + " FROM bron.TABELA");
        doel.execute("UPDATE main.TABELA SET UpdateDel=0");
    });
}

// Replaces the three relation tables, which share one column list, and then copies the text files.
// The result counts copied text files, not relations.
int KopieerRelaties(Connection& doel, const fs::path& bron)
{
    const std::string kolommen = lijst({ "num", "init", "sleutel_1", "kont_pers1", "naam", "adres", "pc",
        "plaats", "pa", "pa_pc", "pa_plaats", "telefoon", "telefax", "auto_tel", "pa_autotel", "kont_pers2",
        "giro", "bank", "opmerking", "btw_landco", "btw_identi", "bet_termij", "c_aanmanen", "deb_btw",
        "deb_inclus", "deb_kortin", "deb_reken", "BTW_reken", "bank_naam", "bank_plaat", "pa_telefoon",
        "pa_telefax", "pa_afdruk", "bank_giro", "antwoordnr", "antwoordpc", "antwoordpl", "kamervkoop",
        "deb_pak_pa", "e_mail", "internet", "deb_taal", "deb_n_afdr", "deb_memo", "deb_g_rekr", "deb_g_perc",
        "merk", "dat_eerste", "dat_wijzig" });
    inTransactie(doel, bron, [&] {
        for (const char* tabel : { "TABELD", "TABELI", "TABELS" })
            vervang(doel, tabel, kolommen);
    });

    // The information texts of the relations, and the other text files beside them.
    int gekopieerd = 0;
    // The files follow after the commit: one that cannot be copied is left out of the count and
    // does not undo the tables. A source folder that cannot be opened gives 0.
    std::error_code ec;
    const fs::path doelMap = doel.path().parent_path();
    for (const auto& e : fs::directory_iterator(bron.parent_path(), ec)) {
        std::string ext = e.path().extension().string();
        // Lower case lets ".TXT" pass as well. The unsigned char parameter matters, since tolower
        // is undefined for negative char values.
        std::transform(
            ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
        std::error_code fout;
        if (ext != ".txt" || !e.is_regular_file(fout))
            continue;
        if (fs::copy_file(
                e.path(), doelMap / e.path().filename(), fs::copy_options::overwrite_existing, fout))
            ++gekopieerd;
    }
    return gekopieerd;
}

void KopieerDagboeken(Connection& doel, const fs::path& bron)
{
    inTransactie(doel, bron, [&] {
        // Every column of the other administration's journals.
        std::string kolommen;
        // The list comes from the source, so the new TABELC needs all of these columns; otherwise
        // the insert fails and the journals are not replaced.
        for (const auto& k : doel.columns("TABELC", "bron"))
            kolommen += (kolommen.empty() ? "" : ",") + Connection::quoteIdentifier(k.name);
        mutatieboeken::VerwijderAlleRegels(doel);
        doel.execute("DELETE FROM main.TABELC");
        doel.execute("INSERT INTO main.TABELC (" + kolommen + ") SELECT " + kolommen + " FROM bron.TABELC");
        // Type 'B' is the journal that maakBeginBalans looks for; it starts without a contra
        // account.
        doel.execute("UPDATE main.TABELC SET tegenreken=0 WHERE DB_SOORT='B'");
    });
}

void KopieerBTWGegevens(Connection& doel, const fs::path& bron)
{
    // The list stops at BTW_PERC12, so a source that has no BTW_PERC13 can be read too.
    std::string kolommen = "BTW_ID,BTW_REK";
    for (int k = 1; k <= 12; ++k)
        kolommen += ",BTW_PERC" + std::to_string(k);
    inTransactie(doel, bron, [&] {
        vervang(doel, "TABELW", kolommen);
        doel.execute("UPDATE main.TABELW SET BTW_PERC12=BTW_PERC11 WHERE BTW_PERC12=0");
        // The table gets the current layout at once, so that a later layout upgrade of
        // the new administration keeps these codes instead of the standard ones.
        if (!doel.columnExists("TABELW", "BTW_PERC13"))
            doel.execute("ALTER TABLE main.TABELW ADD COLUMN BTW_PERC13 REAL");
        // Must follow the filling of BTW_PERC12 above: with rates 21 in column 11 and 0 in column
        // 12, columns 12 and 13 both end at 21.
        doel.execute("UPDATE main.TABELW SET BTW_PERC13=BTW_PERC12");
    });
}

void KopieerArtikelen(Connection& doel, const fs::path& bron)
{
    inTransactie(doel, bron, [&] {
        doel.execute("DELETE FROM main.TABELE");
        vervang(doel, "TABELF",
            lijst({ "Art_Nummer", "Art_NaamKO", "Art_NaamLa", "Art_VRKPRY", "Art_VRKBTW", "Art_VRKEEN",
                "Art_GROEP", "Merk" }));
        vervang(doel, "TABELE",
            lijst({ "Art_Groep", "Art_GR_NAA", "Art_GR_BT0", "Art_GR_BT1", "Art_GR_BT2", "Art_GR_BT5",
                "Art_GR_BT6" }));
    });
}

// Groups and accounts are replaced in one transaction, so the accounts do not end up beside groups
// of another ledger.
void KopieerGrootboek(Connection& doel, const fs::path& bron)
{
    inTransactie(doel, bron, [&] {
        vervang(doel, "TABELG", "Reken_Soor,Groep_Num,Groep_Naam");
        vervang(doel, "TABELR", kRekeningKolommen);
    });
}

void KopieerKostenPlaatsen(Connection& doel, const fs::path& bron)
{
    inTransactie(doel, bron, [&] { vervang(doel, "TABELJ", "KPTekst,KPCode"); });
}

void KopieerSaldiGegevens(Connection& doel, const fs::path& bron)
{
    inTransactie(doel, bron, [&] {
        vervang(doel, "TABELR", kRekeningKolommen);
        doel.execute("UPDATE main.TABELR SET bedragv=round(bedrag,2)");
        doel.execute("UPDATE main.TABELR SET bedrag=0");
    });
}

namespace {

// The fields an opening line inherits from an old line; the amount is added up separately.
struct OudeRegel {
    int64_t regel = 0, relat = 0, faktuur = 0, artNummer = 0, kostplaats = 0;
    std::string datum, omschrijving;
};

// The open items of one relation kind: the old lines of a relation that book on the kind's
// control account, grouped by relation and invoice; a group that does not net to 0.00 gives
// one line on the control account. Each line counts with what it books on that account, as
// the ledger totals book it, whatever its relation mark: so a sale on a revenue account
// against the debtors' account is owed by the debtor, and the items together carry the
// account's total but for its lines without a relation.
void schrijfOpenPosten(Connection& c, const std::string& dagboek, const char* letter, const char* soorten)
{
    // With several accounts marked for this relation kind, the one with the lowest rowid is the
    // control account.
    const auto controle
        = c.scalar("SELECT Reken FROM main.TABELR WHERE SubAdmin=? ORDER BY rowid", { letter });
    if (controle.isNull())
        throw db::DbError(0,
            std::string("De nieuwe administratie heeft geen rekening voor de ")
                + (letter[0] == 'D' ? "debiteuren." : "crediteuren."));
    // Goes into the SQL as text; coming from an integer, it holds nothing but a number.
    const std::string rekeningC = std::to_string(controle.toInt());
    // The loop below relies on this order to find the lines of a group next to each other, and on
    // the column positions: r[4] is the amount on the control account. The coalesce sorts a null
    // invoice together with invoice 0.
    const auto regels = c.query("SELECT Regel, Relat, Faktuur, Datum, " + data::BedragOpRekening(rekeningC)
        + ", Omschrijv, Art_Nummer, Kostplaats FROM bron.TABELB WHERE coalesce(Relat,0)<>0 AND DB_Soort IN "
        + soorten + " AND " + data::BoektOpRekening(rekeningC)
        + " ORDER BY Relat, coalesce(Faktuur,0), Regel, rowid");

    // The line takes its date, text and numbers from the last line of the group. A sale of 121.00
    // and a payment of -100.00 on one invoice give a single line of 21.00 with the payment's date
    // and description; with a payment of -121.00 nothing is written.
    auto schrijf = [&](const OudeRegel& laatste, Money netto) {
        if (netto.isZero())
            return;
        mutatieboeken::VoegOvergenomenBeginregelIn(c,
            { 0, dagboek, laatste.regel, controle, letter, laatste.relat, laatste.faktuur, laatste.datum,
                netto, laatste.omschrijving, laatste.artNummer, laatste.kostplaats });
    };

    bool inGroep = false;
    OudeRegel laatste;
    Money netto;
    for (const auto& r : regels.rows()) {
        OudeRegel regel;
        regel.regel = r[0].toInt();
        regel.relat = r[1].toInt();
        regel.faktuur = r[2].toInt();
        regel.datum = r[3].toText();
        regel.omschrijving = r[5].toText();
        regel.artNummer = r[6].toInt();
        regel.kostplaats = r[7].toInt();
        // A change of relation or invoice closes the group; inGroep keeps the first row from
        // closing an empty one.
        if (inGroep && (regel.relat != laatste.relat || regel.faktuur != laatste.faktuur)) {
            schrijf(laatste, netto);
            netto = Money();
        }
        netto += r[4].toMoney();
        laatste = regel;
        inGroep = true;
    }
    // The last group has no following row to close it. Without any rows nothing is written.
    if (inGroep)
        schrijf(laatste, netto);
}

// Writes balance accounts, open items and remainders first, then the capital line that balances
// them, and last recomputes the ledger totals from the lines. Dividing by 100.0 keeps the cents,
// 12345 becoming 123.45, and the EXISTS leaves accounts without lines at their old total instead
// of null. Runs inside the caller's transaction with "bron" attached.
BeginBalansUitkomst maakBeginBalans(Connection& c, const Datum& datum)
{
    const auto journaal = c.scalar("SELECT BOEK FROM main.TABELC WHERE DB_SOORT='B' ORDER BY rowid");
    // Returns before the first write, so without a type 'B' journal the database stays as it was.
    if (journaal.isNull())
        return BeginBalansUitkomst::GeenDagboek;
    const std::string dagboek = tekst::Trim(journaal.toText());
    const std::string iso = JaarEerst(datum);

    // Balance-sheet accounts that are no control account and carry a total.
    mutatieboeken::VoegOvergenomenBalansregelsIn(c, dagboek, iso);
    // Taken between the balance lines and the open items: rows with a higher rowid are the open
    // items, which is how the remainder step can tell them apart. An empty table gives 0.
    const int64_t voorOpenPosten = c.scalar("SELECT COALESCE(MAX(rowid),0) FROM main.TABELB").toInt();
    schrijfOpenPosten(c, dagboek, "D", "('N','F','B','V')");
    schrijfOpenPosten(c, dagboek, "C", "('N','I','B')");
    // What no relation item carries of a control account's total (a bank line booked on
    // the creditors' account without a relation) opens as one line of the account
    // without relation, so that the account opens with its whole total.
    mutatieboeken::VoegOvergenomenRestregelsIn(c, dagboek, iso, voorOpenPosten);

    // The capital account keeps the number it had in the old administration; 1999 serves when that
    // has no type 'Q' account.
    const auto eigen = c.scalar("SELECT reken FROM bron.TABELR WHERE Soort='Q' ORDER BY rowid");
    const int64_t vermogen = eigen.isNull() ? 1999 : eigen.toInt();

    const auto som = c.scalar("SELECT SUM(Bedrag) FROM main.TABELB WHERE DB_SOORT='B' AND Reken<>1999");
    // SUM over no rows is null, which differs from lines that add up to 0.00; the latter continue.
    if (som.isNull())
        return BeginBalansUitkomst::GeenRegels;
    // The opposite sign brings the opening to zero: lines of 1000.00 and -400.00 give a capital of
    // -600.00.
    const Money v = -som.toMoney();

    if (c.scalar("SELECT 1 FROM main.TABELR WHERE SOORT='Q'").isNull())
        c.execute("INSERT INTO main.TABELR (bedrag, bedragv, REKEN, NAAMREKENI, SOORT, GROEP) "
                  "VALUES (?, 0.0, ?, 'Vermogen begin boekjaar', 'Q', 19)",
            { v.toDouble(), vermogen });
    else
        c.execute("UPDATE main.TABELR SET bedrag=? WHERE SOORT='Q' AND REKEN=1999", { v.toDouble() });
    mutatieboeken::Beginregel vermogensregel;
    vermogensregel.s = dagboek;
    vermogensregel.reken = vermogen;
    vermogensregel.datum = iso;
    vermogensregel.bedrag = v;
    vermogensregel.omschrijving = "Vermogen begin boekjaar";
    mutatieboeken::VoegOvergenomenBeginregelIn(c, vermogensregel);
    // Comes after the capital line, so that this line is there when the numbering runs.
    mutatieboeken::NummerOvergenomenRegels(c, datum.maand);
    // Ledger totals from the lines (amounts in cents, totals in units).
    c.execute("UPDATE main.TABELR SET bedrag=(SELECT SUM(b.Bedrag) FROM main.TABELB b WHERE "
              "b.Reken=TABELR.REKEN)/100.0 "
              "WHERE EXISTS (SELECT 1 FROM main.TABELB b WHERE b.Reken=TABELR.REKEN)");
    return BeginBalansUitkomst::Gemaakt;
}

} // namespace

namespace {

// Does not check the date: 29 February 2025 comes back as a value whose ok() is false, which
// BoekjaarVanaf uses.
std::chrono::year_month_day kalenderdag(const Datum& d)
{
    using namespace std::chrono;
    return year { d.jaar } / month { static_cast<unsigned>(d.maand) } / day { static_cast<unsigned>(d.dag) };
}

Datum alsDatum(std::chrono::sys_days d)
{
    const std::chrono::year_month_day y { d };
    // The double casts are needed because chrono's month and day convert only to unsigned.
    return { static_cast<int>(y.year()), static_cast<int>(static_cast<unsigned>(y.month())),
        static_cast<int>(static_cast<unsigned>(y.day())) };
}

} // namespace

Boekjaar BoekjaarVanaf(const Datum& begin)
{
    using namespace std::chrono;
    // A year later; 29 February has none and counts as 1 March.
    year_month_day later = kalenderdag(Datum { begin.jaar + 1, begin.maand, begin.dag });
    if (!later.ok())
        later = later.year() / March / 1;
    // A start of 1 July 2024 ends on 30 June 2025. A start of 29 February 2024 goes by way of 1
    // March 2025 and ends on 28 February 2025.
    return { begin, alsDatum(sys_days { later } - days { 1 }) };
}

// Proposes the year that follows the old administration's. A missing file, an empty settings table
// or a failed read gives no proposal instead of an error.
std::optional<Boekjaar> VolgendBoekjaar(const fs::path& bron)
{
    std::optional<Datum> van, tot;
    try {
        std::error_code ec;
        if (!fs::is_regular_file(bron, ec))
            return std::nullopt;
        Connection c;
        c.open(bron, Connection::Mode::ReadOnly);
        const auto rij = c.query("SELECT boekja_van, boekja_tot FROM TABELA");
        if (rij.empty())
            return std::nullopt;
        van = LeesDatum(rij[0].toText());
        tot = LeesDatum(rij[1].toText());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A year that ends before it starts or lasts longer than twelve months is refused; a shorter
    // one is accepted.
    if (!van || !tot || *tot < *van || *tot > BoekjaarVanaf(*van).tot)
        return std::nullopt;
    // Counting in days carries over month and year ends: a year that ended on 31 December 2024 is
    // followed by 1 January to 31 December 2025, also when the old year was a short one.
    return BoekjaarVanaf(alsDatum(std::chrono::sys_days { kalenderdag(*tot) } + std::chrono::days { 1 }));
}

// Makes the opening balance and leaves the booking year in the settings alone. Outcomes other than
// Gemaakt are returned normally, not thrown, so the transaction is committed for them too.
BeginBalansUitkomst MaakBeginBalansAan(Connection& doel, const fs::path& bron, const Datum& datum)
{
    BeginBalansUitkomst uitkomst {};
    inTransactie(doel, bron, [&] { uitkomst = maakBeginBalans(doel, datum); });
    return uitkomst;
}

BeginBalansUitkomst VerwerkBeginBalansDatum(Connection& doel, const fs::path& bron, const Datum& datum)
{
    BeginBalansUitkomst uitkomst {};
    inTransactie(doel, bron, [&] {
        uitkomst = maakBeginBalans(doel, datum);
        // Leaves only the lambda; the commit still follows, with nothing written. GeenRegels does
        // go on to set the booking year.
        if (uitkomst == BeginBalansUitkomst::GeenDagboek)
            return;
        const Boekjaar jaar = BoekjaarVanaf(datum);
        // Boekjaar gets the year in which the period starts, so 1 July 2024 to 30 June 2025 is
        // 2024. These dates are written with DagEerst, whereas the opening lines get theirs from
        // JaarEerst.
        doel.execute("UPDATE main.TABELA SET Boekjaar=?, boekja_van=?, boekja_tot=?",
            { std::to_string(jaar.van.jaar), DagEerst(jaar.van), DagEerst(jaar.tot) });
    });
    return uitkomst;
}

} // namespace tkr::admin
