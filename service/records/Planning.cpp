/*
 * Keeps two small tables of remembered settings: row 1 of ToonWeek and the rows of Rapport with
 * keys 1 to 5. Reads hand back plain values; writes are UPDATEs that change rows already there and
 * add none. After a write CurrentRecord is set to an unopened reference, so stored values have to
 * be read again.
 */
#include "service/records/Planning.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "service/records/ServiceVelden.h"

namespace tkr::service {

std::optional<Planningsperiode> ToonWeek::Lees()
{
    try {
        db::Recordset rs = Con().query("SELECT * FROM ToonWeek WHERE ID = 1");
        if (rs.eof() || rs["Field1"].isNull() || rs["Field2"].isNull())
            return std::nullopt;
        return Planningsperiode { rs["Field1"].toText(), rs["Field2"].toText() };
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

RecordRef ToonWeek::Replacetoonweek(const std::string& van, const std::string& tot)
{
    Con().execute(
        "UPDATE ToonWeek SET Field1 = ?, Field2 = ? WHERE ID = 1", { data::Trim(van), data::Trim(tot) });
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

RapportKeuzes Rapport::GetRapport(int& intRapportID)
{
    RapportKeuzes keuzes;
    db::Recordset rs = Con().query("SELECT * FROM Rapport");
    std::string* doelen[]
        = { &keuzes.datum, &keuzes.monteur, &keuzes.status, &keuzes.reden, &keuzes.facturatie };
    for (size_t r = 0; r < rs.recordCount(); ++r) {
        rs.move(r);
        const auto sleutel = data::LeesGeheel(Veld(rs, "Field1"));
        // Key 3 lands in doelen[2], the status. A row with another key fills nothing but still
        // raises intRapportID, which counts on from the caller's value.
        if (sleutel && *sleutel >= 1 && *sleutel <= 5)
            *doelen[*sleutel - 1] = rs["Field3"].toText();
        ++intRapportID;
    }
    rs.moveFirst();
    CurrentRecord = RecordRef::Open(std::move(rs));
    return keuzes;
}

RecordRef Rapport::ReplaceRapport(int intRapportID, const RapportKeuzes& keuzes)
{
    const std::string* waarden[]
        = { &keuzes.datum, &keuzes.monteur, &keuzes.status, &keuzes.reden, &keuzes.facturatie };
    // Has to precede the indexing of waarden. Choice 2 writes the status to key 3, so waarden must
    // keep the order of doelen in GetRapport.
    if (intRapportID < 0 || intRapportID > 4)
        return CurrentRecord = RecordRef::Ongeopend();
    Con().execute("UPDATE Rapport SET Field3 = ? WHERE Field1 = ?",
        { data::Trim(*waarden[intRapportID]), std::to_string(intRapportID + 1) });
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

} // namespace tkr::service
