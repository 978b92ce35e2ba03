/*
 * Holds the layout of the service database as data and builds a new database from it.
 * ServiceTabellen gives the tables with their columns, and ServiceCreateStatement turns one of
 * them into SQL, also for the label tables made later on demand. MaakServiceLayout runs these
 * statements, adds the indexes and the starting rows in one transaction. MaakServiceBestand does
 * this in a new file and removes that file again when a step fails.
 */
#include "service/layout/ServiceLayout.h"

#include <system_error>

namespace tkr::service {

namespace {

// Columns Field1 .. FieldN of one text width each, after a counter ID.
std::vector<ServiceKolom> velden(std::vector<const char*> typen)
{
    // There are 34 names, so typen may hold at most 34 widths; Klanten uses them all. A table with
    // more columns needs more names here first.
    static const char* namen[] = { "Field1", "Field2", "Field3", "Field4", "Field5", "Field6", "Field7",
        "Field8", "Field9", "Field10", "Field11", "Field12", "Field13", "Field14", "Field15", "Field16",
        "Field17", "Field18", "Field19", "Field20", "Field21", "Field22", "Field23", "Field24", "Field25",
        "Field26", "Field27", "Field28", "Field29", "Field30", "Field31", "Field32", "Field33", "Field34" };
    std::vector<ServiceKolom> k { { "ID", "counter" } };
    // The place in the list decides the name: for Rapport, "char(1)" becomes Field1, "char(30)"
    // Field2 and "char(50)" Field3. A width put in the middle renames all columns after it.
    for (size_t i = 0; i < typen.size(); ++i)
        k.push_back({ namen[i], typen[i] });
    return k;
}

std::vector<ServiceTabel> maakTabellen()
{
    std::vector<ServiceTabel> t;
    // Customers. The bank, giro and VAT numbers are kept without their points (18 and
    // 14 characters); Field34 tells that the customer has a notes file.
    t.push_back({ "Klanten",
        velden({ "char(6)", "char(30)", "char(24)", "char(7)", "char(20)", "char(20)", "char(20)", "char(15)",
            "char(15)", "char(15)", "char(20)", "char(20)", "char(20)", "char(20)", "char(35)", "char(20)",
            "char(24)", "char(7)", "char(20)", "char(18)", "char(18)", "char(20)", "char(20)", "char(14)",
            "char(30)", "char(200)", "char(11)", "char(30)", "char(5)", "char(5)", "char(5)", "char(4)",
            "char(4)", "yesno" }) });
    // Machines, by customer number (Field2) and machine number (Field3).
    t.push_back({ "Machine",
        velden({ "char(8)", "char(6)", "char(4)", "char(20)", "char(20)", "char(20)", "char(20)", "char(10)",
            "char(10)", "char(10)", "char(4)", "char(1)", "char(1)", "char(4)", "char(4)", "char(10)",
            "char(20)", "char(20)", "char(20)" }) });
    // Service history: the date year first in Field4, so that it sorts by date.
    t.push_back({ "ServHis",
        velden({ "char(8)", "char(6)", "char(4)", "char(10)", "char(2)", "char(4)", "char(2)", "char(2)",
            "char(2)", "char(3)", "char(3)", "char(3)", "char(4)", "char(90)", "char(15)" }) });
    // The choices of the last service report, one row per choice ('1' to '5').
    t.push_back({ "Rapport", velden({ "char(1)", "char(30)", "char(50)" }) });
    t.push_back({ "Articles",
        { { "ArticleNummer", "char(8)" }, { "ArticleOmschrijving", "char(16)" },
            { "ArticleMerk", "char(17)" }, { "ArticleType", "char(21)" } } });
    // An "integer" ID, here and in the tables below, does not become the counting key, so an
    // insert has to give the number itself.
    t.push_back({ "Factuur", { { "ID", "integer" }, { "FactuurOmschrijving", "char(24)" } } });
    t.push_back({ "Monteur",
        { { "ID", "integer" }, { "MonteurNaam", "char(30)" }, { "MonteurKort", "char(4)" },
            { "MonteurTelefoon", "char(26)" } } });
    t.push_back({ "KantoorMW", { { "ID", "integer" }, { "KMNaam", "char(30)" }, { "KMKort", "char(2)" } } });
    t.push_back({ "Reden", { { "ID", "integer" }, { "RedenOmschrijving", "char(35)" } } });
    t.push_back({ "Status", { { "ID", "integer" }, { "StatusOmschrijving", "char(30)" } } });
    t.push_back({ "Telefoonboek",
        { { "ID", "integer" }, { "Naam", "char(25)" }, { "TelefoonNummer", "char(16)" },
            { "Omschrijving", "char(26)" } } });
    // Has no ID: zaaiRijen puts in its single row.
    t.push_back({ "Telefoon", { { "PoortNummer", "short" }, { "VoorCijfer", "char(1)" } } });
    t.push_back(
        { "OVERIGE", { { "ID", "integer" }, { "Omschrijving", "char(25)" }, { "Waarde", "char(35)" } } });
    // Not made with velden, because that would give a counter ID, while zaaiRijen sets this ID to
    // 1 itself.
    t.push_back({ "ToonWeek", { { "ID", "integer" }, { "Field1", "char(5)" }, { "Field2", "char(5)" } } });
    t.push_back({ "RouteLijst",
        { { "ID", "integer" }, { "Sleutelveld", "char(20)" }, { "Klant", "char(24)" },
            { "Straat", "char(24)" }, { "Woonplaats", "char(20)" }, { "Monteur", "char(4)" },
            { "SB", "char(10)" }, { "ST", "char(10)" }, { "LV", "char(10)" }, { "FI", "char(10)" },
            { "DSF", "char(10)" }, { "ZOUT", "char(10)" }, { "Opmerkingen", "char(30)" } } });
    // The ID is a counter again: SQLite numbers the entries and does not use the number of a
    // deleted one again.
    t.push_back({ "Agenda",
        { { "ID", "counter" }, { "DatumInvoer", "char(10)" }, { "DatumLimiet", "char(10)" },
            { "MedeWerker", "char(2)" }, { "Bedrijfsnr", "char(6)" }, { "BedrijfsNaam", "char(30)" },
            { "Plaats", "char(20)" }, { "Bericht", "char(200)" }, { "AgendaKleur", "char(1)" } } });
    t.push_back({ "mailadres",
        { { "ID", "integer" }, { "Naam", "char(25)" }, { "mailAdres", "char(35)" },
            { "Omschrijving", "char(26)" } } });
    t.push_back({ "mailboek",
        { { "ID", "integer" }, { "Naam", "char(25)" }, { "mailboek", "char(40)" },
            { "Omschrijving", "char(26)" } } });
    return t;
}

// The rows the service screens update but never insert: the five report choices, the
// one modem row, the planning period (empty until a period is chosen) and the service
// visit as visit reason 1.
void zaaiRijen(db::Connection& c)
{
    // Only Field1 is given. The counter fills the ID, and Field2 and Field3 stay NULL until a
    // screen updates the row.
    for (const char* sleutel : { "1", "2", "3", "4", "5" })
        c.execute("INSERT INTO Rapport (Field1) VALUES (?)", { sleutel });
    c.execute("INSERT INTO Telefoon (PoortNummer, VoorCijfer) VALUES (1, '')");
    // Field1 and Field2 are left out and so are NULL, not empty texts.
    c.execute("INSERT INTO ToonWeek (ID) VALUES (1)");
    c.execute("INSERT INTO Reden (ID, RedenOmschrijving) VALUES (1, 'Servicebeurt/Levering producten')");
}

} // namespace

const std::vector<ServiceTabel>& ServiceTabellen()
{
    // Built at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<ServiceTabel> tabellen = maakTabellen();
    return tabellen;
}

// For Rapport the text starts "CREATE TABLE Rapport (ID INTEGER PRIMARY KEY AUTOINCREMENT, Field1
// ". Names go in without quotes, so they must be plain SQL identifiers. There is no IF NOT EXISTS:
// the table must not be there yet.
std::string ServiceCreateStatement(const ServiceTabel& tabel)
{
    std::string sql = std::string("CREATE TABLE ") + tabel.naam + " (";
    bool eerste = true;
    for (const auto& k : tabel.kolommen) {
        if (!eerste)
            sql += ", ";
        eerste = false;
        sql += k.naam;
        sql += " ";
        // The string_view makes this compare the characters; two const char pointers would be
        // compared by address. Only "counter" is handled here, the other types go through
        // SqliteType.
        sql += std::string_view(k.type) == "counter" ? "INTEGER PRIMARY KEY AUTOINCREMENT"
                                                     : admin::SqliteType(k.type);
    }
    return sql + ")";
}

// Expects a database without these tables. The tables come first, since the indexes and the
// starting rows refer to them; nothing is kept unless the commit at the end is reached.
void MaakServiceLayout(db::Connection& c)
{
    db::Transaction tx(c);
    for (const auto& t : ServiceTabellen())
        c.execute(ServiceCreateStatement(t));
    // The lookups by customer and by customer and machine.
    c.execute("CREATE INDEX indxKlantNummer ON Klanten(Field1)");
    // Also serves a search on the customer number alone, as that is the leading column. The index
    // is not unique and does not stop a double machine number.
    c.execute("CREATE INDEX indxMachineKlant ON Machine(Field2, Field3)");
    // With the date last, the history of one machine can be read from the index in date order.
    c.execute("CREATE INDEX indxServHisKlant ON ServHis(Field2, Field3, Field4)");
    zaaiRijen(c);
    tx.commit();
}

void MaakServiceBestand(const std::filesystem::path& bestand)
{
    std::error_code ec;
    // This test stands before the try block, so that the clean-up below does not remove the file
    // that was found here.
    if (std::filesystem::exists(bestand, ec))
        throw db::DbError(0, "Het bestand " + bestand.string() + " bestaat al.");
    // An error is not looked at here, for instance with a bare file name, which has no parent
    // folder. A folder that is really missing shows when the file is opened.
    std::filesystem::create_directories(bestand.parent_path(), ec);
    try {
        // Declared inside the try block, so the connection is gone before the handler removes the
        // file; Windows does not delete a file that is still held open.
        db::Connection c;
        c.open(bestand, db::Connection::Mode::Create);
        MaakServiceLayout(c);
    } catch (...) {
        // With ec a failed removal does not throw, so the caller gets the first error. Folders
        // made above stay.
        std::filesystem::remove(bestand, ec);
        throw;
    }
}

} // namespace tkr::service
