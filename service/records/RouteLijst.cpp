/*
 * Reads, fills and reorders route lists that share one table and are told apart by the text in
 * Sleutelveld. New rows take their customer from the session and get a provisional ID;
 * HernummerRouteLijst later turns the IDs into places 1, 2, 3 within one list. Changes to single
 * rows go by rowid together with the key, since an ID may occur twice.
 */
#include "service/records/RouteLijst.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "service/records/ServiceVelden.h"

namespace tkr::service {

RecordRef RouteLijst::GetRouteLijst(
    const std::string& strMonteurID, const std::string& strKlantdatum, bool sleutelsAlleen)
{
    const std::string monteur = data::Trim(strMonteurID);
    db::Recordset rs;
    try {
        if (sleutelsAlleen)
            rs = Con().query("SELECT DISTINCT Sleutelveld FROM RouteLijst");
        else if (monteur.empty())
            rs = Con().query("SELECT rowid AS Rij, * FROM RouteLijst ORDER BY Sleutelveld DESC, ID, rowid");
        else
            rs = Con().query(
                "SELECT rowid AS Rij, * FROM RouteLijst WHERE Sleutelveld = ? ORDER BY ID, rowid",
                { data::Trim(strKlantdatum) + " " + strMonteurID });
    } catch (const std::exception&) {
        rs = db::Recordset();
    }
    CurrentRecord = RecordRef::Open(std::move(rs));
    return CurrentRecord;
}

RecordRef RouteLijst::InSertRouteLijst(RouteRegel& regel)
{
    if (regel.datum.empty())
        regel.datum = "01-01-1994";
    // Counted over all lists before the insert: with 7 rows in the table the new one gets ID 7,
    // whatever its list.
    const int64_t id = Con().scalar("SELECT count(ID) FROM RouteLijst").toInt();
    std::string datum = data::Trim(regel.datum);
    // Visit date 05-03-2024 and mechanic AB give the key "2024-03-05 AB".
    const std::string jaarEerst = module1ext::OmkeerDatum(datum, module1ext::DatumVolgorde::JaarEerst);
    const std::string monteur = data::Trim(regel.monteurKort);
    Con().execute(
        "INSERT INTO RouteLijst (ID, Sleutelveld, Klant, Straat, Woonplaats, Monteur, SB, ST, LV, FI, DSF, "
        "ZOUT, Opmerkingen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        { id, jaarEerst + " " + monteur, data::Knip(data::Trim(HuidigeSessie().Klant().Naam()), 24),
            data::Trim(HuidigeSessie().Klant().Adres()), data::Trim(HuidigeSessie().Klant().Plaats()),
            monteur, regel.SB, regel.ST, regel.LV, regel.FI, regel.DSF, regel.ZOUT, regel.Opmerking });
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef RouteLijst::DeleteRouteLijst(int64_t rij, const std::string& sleutel)
{
    // The key is a second condition, so a row number belonging to another list deletes nothing.
    Con().execute("DELETE FROM RouteLijst WHERE rowid = ? AND Sleutelveld = ?", { rij, sleutel });
    CurrentRecord = RecordRef::Open(db::Recordset());
    return CurrentRecord;
}

void VerwijderRouteLijst(const std::string& sleutel)
{
    Con().execute("DELETE FROM RouteLijst WHERE Sleutelveld = ?", { sleutel });
}

void HernummerRouteLijst(const std::string& sleutel, const std::vector<int64_t>& rijen)
{
    db::Transaction t(Con());
    int64_t plaats = 0;
    // Row numbers 12, 7, 9 get the IDs 1, 2, 3. A row of the list that is left out of rijen keeps
    // its old ID.
    for (const int64_t rij : rijen)
        Con().execute(
            "UPDATE RouteLijst SET ID = ? WHERE rowid = ? AND Sleutelveld = ?", { ++plaats, rij, sleutel });
    t.commit();
}

void NeemUitRouteLijst(
    RouteLijst& routes, int64_t rij, const std::string& sleutel, const std::vector<int64_t>& blijven)
{
    // Spans both steps, so the commit comes only after the delete and the renumbering succeeded.
    // blijven must not hold rij: its update would match no row yet use up a number, leaving a gap.
    db::Transaction t(Con());
    routes.DeleteRouteLijst(rij, sleutel);
    HernummerRouteLijst(sleutel, blijven);
    t.commit();
}

int64_t AantalRouteLijsten()
{
    return Con().scalar("SELECT count(DISTINCT Sleutelveld) FROM RouteLijst").toInt();
}

} // namespace tkr::service
