#include "admin/layout/AdministratieLayout.h"
#include "admin/upgrade/DatabaseAanpassen.h"
#include "admin/upgrade/TabelVorm.h"

namespace tkr::admin {

namespace {

// The tables every chosen administration must have complete, in the order of the
// repair; their columns are those of the layout of a new administration.
constexpr const char* kHersteldeTabellen[] = { "TABELA", "TABELB", "TABELC", "TABELD", "TABELI", "TABELS",
    "TABELE", "TABELF", "TABELG", "TABELH", "TABELJ", "TABELR", "TABELW" };

} // namespace

int HerstelAlleTabellen(const std::filesystem::path& bestand)
{
    db::Connection c;
    c.open(bestand);
    db::Transaction tx(c);
    int toegevoegd = 0;
    for (const char* tabel : kHersteldeTabellen) {
        if (!c.tableExists(tabel))
            continue;
        for (const auto& k : ZoekTabel(tabel)->kolommen)
            if (VoegKolomToeAlsNodig(c, tabel, k.naam, k.type))
                ++toegevoegd;
    }
    tx.commit();
    return toegevoegd;
}

void CreateandUpdateField33(db::Connection& c)
{
    db::Transaction tx(c);
    VoegKolomToeAlsNodig(c, "Klanten", "Field33", "Char(4)");
    const auto klanten = c.query("SELECT DISTINCT Field1 FROM Klanten ORDER BY Field1");
    for (const auto& klant : klanten.rows()) {
        // One plan week counts one visit a year, two plan weeks count two.
        const auto aantal
            = c.scalar("SELECT coalesce(sum(CASE WHEN trim(coalesce(Field19,''))='' THEN 0 "
                       "WHEN instr(trim(Field19),' ')>0 THEN 2 ELSE 1 END),0) FROM Machine WHERE Field2=?",
                { klant[0] });
        c.execute("UPDATE Klanten SET Field33=? WHERE Field1=?", { aantal.toText(), klant[0] });
    }
    tx.commit();
}

} // namespace tkr::admin
