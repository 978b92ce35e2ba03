/*
 * Adds a column to a table in place, or rebuilds a table when columns must go or change their
 * storage. Table names are first resolved to the spelling the database holds, then a list of
 * column definitions is derived, and that list alone decides whether a rebuild happens. The
 * rebuild makes a second table, copies the converted rows, drops the old table and takes over its
 * name and indexes. No transaction is opened here, so a caller that wants these steps to hold or
 * fail together must have one open.
 */
#include "admin/upgrade/TabelVorm.h"
#include "common/routines/Tekst.h"

#include "admin/layout/AdministratieLayout.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>

namespace tkr::admin {

namespace {

bool gelijk(std::string_view a, std::string_view b)
{
    return tekst::LCase(std::string(a)) == tekst::LCase(std::string(b));
}

enum class Opslag { Integer, Real, Text, Numeric, Blob };

// SQLite's own rules for the storage a declared type gives a column.
Opslag OpslagVan(std::string_view declared)
{
    const std::string t = tekst::LCase(std::string(declared));
    // The order of the tests matters, because the first match wins: a type holding both "int" and
    // "char" is Integer. A type such as "decimal(10,2)" matches none of them and ends as Numeric.
    if (t.find("int") != std::string::npos)
        return Opslag::Integer;
    if (t.find("char") != std::string::npos || t.find("clob") != std::string::npos
        || t.find("text") != std::string::npos)
        return Opslag::Text;
    if (t.empty() || t.find("blob") != std::string::npos)
        return Opslag::Blob;
    if (t.find("real") != std::string::npos || t.find("floa") != std::string::npos
        || t.find("doub") != std::string::npos)
        return Opslag::Real;
    return Opslag::Numeric;
}

// Only a scale of exactly two counts, written without a space: "decimal(12,2)" is an amount,
// "decimal(12,4)" is not.
bool isBedragType(std::string_view oudType, std::string_view kolom)
{
    const std::string t = tekst::LCase(std::string(oudType));
    // The layout version stamp is a decimal column that holds the plain number.
    return t.rfind("decimal", 0) == 0 && t.find(",2)") != std::string::npos && !gelijk(kolom, "versienum");
}

// The expression that brings a value of the old storage into the new type.
std::string omzetting(const std::string& kolom, Opslag oud, std::string_view nieuwOudType)
{
    const std::string q = db::Connection::quoteIdentifier(kolom);
    const Opslag nieuw = OpslagVan(SqliteType(nieuwOudType));
    if (nieuw == Opslag::Integer) {
        // Amounts become cents: 12.34 is multiplied to about 1234, rounded and stored as 1234.
        // Without ROUND the cast would cut off a product that lands just below the whole number.
        // NULL stays NULL, but an empty text is read as 0.
        if (isBedragType(nieuwOudType, kolom))
            return oud == Opslag::Integer ? q
                                          : "CASE WHEN " + q + " IS NULL THEN NULL ELSE CAST(ROUND(CAST(" + q
                    + " AS REAL)*100) AS INTEGER) END";
        // Other whole-number columns are rounded without scaling, so 2.5 becomes 3 where a bare
        // cast would give 2.
        return oud == Opslag::Integer ? q
                                      : "CASE WHEN " + q + " IS NULL THEN NULL ELSE CAST(ROUND(CAST(" + q
                + " AS REAL)) AS INTEGER) END";
    }
    if (nieuw == Opslag::Real)
        return oud == Opslag::Real ? q
                                   : "CASE WHEN " + q + " IS NULL THEN NULL ELSE CAST(" + q + " AS REAL) END";
    // A whole number read from a numeric field becomes "2008", not "2008.0".
    if (oud != Opslag::Text)
        return "CASE WHEN typeof(" + q + ")='real' AND " + q + "=CAST(" + q + " AS INTEGER) THEN CAST(CAST("
            + q + " AS INTEGER) AS TEXT) ELSE " + q + " END";
    return q;
}

// One column of the rebuilt table. Its place in the list fixes its place in the CREATE, INSERT and
// SELECT lists alike.
struct KolomDef {
    std::string naam;
    std::string declaratie; // type and collation as the new table declares it
    std::string bron; // expression over the old table
};

} // namespace

std::optional<std::string> WerkelijkeTabelNaam(db::Connection& c, std::string_view tabel)
{
    // The stored spelling is returned, not the caller's, because HerbouwTabel compares it with
    // tbl_name in sqlite_master, where letter case counts.
    for (const auto& t : c.tables())
        if (gelijk(t, tabel))
            return t;
    return std::nullopt;
}

bool VoegKolomToeAlsNodig(
    db::Connection& c, std::string_view tabel, std::string_view kolom, std::string_view type)
{
    const auto naam = WerkelijkeTabelNaam(c, tabel);
    // A missing table gives the same false as a column that is already there, so callers can count
    // the true results as columns added.
    if (!naam || c.columnExists(*naam, kolom))
        return false;
    // SQLite puts an added column at the end of the table, whatever its place in the layout.
    c.execute("ALTER TABLE " + db::Connection::quoteIdentifier(*naam) + " ADD COLUMN "
        + db::Connection::quoteIdentifier(kolom) + " " + SqliteType(type));
    return true;
}

namespace {

// The columns of the rebuilt table, or nothing when no rebuild is needed.
std::optional<std::vector<KolomDef>> nieuweKolommen(db::Connection& c, const std::string& naam,
    const std::vector<std::string>& weg, const std::vector<NieuwType>& nieuweTypen)
{
    const auto kolommen = c.columns(naam);
    std::vector<KolomDef> defs;
    bool nodig = false;
    for (const auto& k : kolommen) {
        // Dropping goes before retyping: a column named in both lists disappears.
        if (std::any_of(weg.begin(), weg.end(), [&](const std::string& w) { return gelijk(w, k.name); })) {
            nodig = true;
            continue;
        }
        const char* type = nullptr;
        const char* collatie = nullptr;
        int notNull = 0, pk = 0, auto_ = 0;
        sqlite3_table_column_metadata(
            c.handle(), "main", naam.c_str(), k.name.c_str(), &type, &collatie, &notNull, &pk, &auto_);
        // BINARY is SQLite's default and is left out; a NOCASE column gets " COLLATE NOCASE"
        // behind its type. The text is copied at once because the pointer belongs to SQLite.
        std::string coll = collatie && !gelijk(collatie, "BINARY") ? std::string(" COLLATE ") + collatie : "";
        KolomDef d { k.name, k.type + coll, db::Connection::quoteIdentifier(k.name) };
        const auto nt = std::find_if(nieuweTypen.begin(), nieuweTypen.end(),
            [&](const NieuwType& n) { return gelijk(n.kolom, k.name); });
        if (nt != nieuweTypen.end()) {
            const std::string doel = SqliteType(nt->type);
            // Storage is compared, not the wording of the type. This also keeps amounts from being
            // multiplied by 100 twice: after one rebuild the column is Integer, equals its target
            // and is left as it is.
            if (OpslagVan(doel) != OpslagVan(k.type)) {
                nodig = true;
                d.declaratie = doel;
                d.bron = omzetting(k.name, OpslagVan(k.type), nt->type);
            }
        }
        defs.push_back(std::move(d));
    }
    if (!nodig)
        return std::nullopt;
    return defs;
}

} // namespace

bool HerbouwNodig(db::Connection& c, std::string_view tabel, const std::vector<std::string>& weg,
    const std::vector<NieuwType>& nieuweTypen)
{
    const auto naam = WerkelijkeTabelNaam(c, tabel);
    // Uses the same decision as HerbouwTabel but writes nothing; a missing table needs no rebuild.
    return naam && nieuweKolommen(c, *naam, weg, nieuweTypen).has_value();
}

bool HerbouwTabel(db::Connection& c, std::string_view tabel, const std::vector<std::string>& weg,
    const std::vector<NieuwType>& nieuweTypen)
{
    const auto naam = WerkelijkeTabelNaam(c, tabel);
    if (!naam)
        return false;
    const auto kolommen = nieuweKolommen(c, *naam, weg, nieuweTypen);
    if (!kolommen)
        return false;
    const auto& defs = *kolommen;

    // The indexes are made again afterwards, those over a dropped column excepted.
    std::vector<std::string> indexen;
    // The index statements are read now because dropping the table takes its indexes along.
    // Indexes that SQLite makes itself for a constraint have no sql text and are passed over.
    const auto rs
        = c.query("SELECT name, sql FROM sqlite_master WHERE type='index' AND tbl_name=? AND sql IS NOT NULL",
            { *naam });
    for (const auto& rij : rs.rows()) {
        bool over = false;
        // One dropped column is enough to leave out the whole index: an index over A and B is not
        // made again when B goes.
        const auto info = c.query("SELECT name FROM pragma_index_info(?)", { rij[0].toText() });
        for (const auto& ki : info.rows())
            over = over || std::any_of(weg.begin(), weg.end(), [&](const std::string& w) {
                return gelijk(w, ki[0].toText());
            });
        if (!over)
            indexen.push_back(rij[1].toText());
    }

    const std::string nieuw = db::Connection::quoteIdentifier("tkr_herbouw_" + *naam);
    std::string create = "CREATE TABLE " + nieuw + " (";
    std::string doelKolommen, bronnen;
    // The three lists grow in step, so the n-th source expression fills the n-th target column.
    for (size_t i = 0; i < defs.size(); ++i) {
        const std::string sep = i ? ", " : "";
        create += sep + db::Connection::quoteIdentifier(defs[i].naam) + " " + defs[i].declaratie;
        doelKolommen += sep + db::Connection::quoteIdentifier(defs[i].naam);
        bronnen += sep + defs[i].bron;
    }
    c.execute(create + ")");
    if (!defs.empty())
        c.execute("INSERT INTO " + nieuw + " (" + doelKolommen + ") SELECT " + bronnen + " FROM "
            + db::Connection::quoteIdentifier(*naam));
    // The old table may go only after the copy, and must go before the rename, since its name has
    // to be free.
    c.execute("DROP TABLE " + db::Connection::quoteIdentifier(*naam));
    c.execute("ALTER TABLE " + nieuw + " RENAME TO " + db::Connection::quoteIdentifier(*naam));
    // Last, because the saved statements name the table by its own name and the index names are
    // free only once the old table is gone.
    for (const auto& sql : indexen)
        c.execute(sql);
    return true;
}

} // namespace tkr::admin
