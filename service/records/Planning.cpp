#include "service/records/Planning.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "service/records/ServiceVelden.h"

namespace tkr::service {

RecordRef ToonWeek::Gettoonweek(int16_t /*id*/)
{
    try {
        db::Recordset rs = Con().query("SELECT * FROM ToonWeek WHERE ID = 1");
        if (rs.eof() || rs["Field1"].isNull() || rs["Field2"].isNull()) {
            return RecordRef();
        }
        ToonWeekVan = rs["Field1"].toText();
        ToonWeekTot = rs["Field2"].toText();
        CurrentRecord = RecordRef::Open(std::move(rs));
        return CurrentRecord;
    } catch (const std::exception&) {
        return RecordRef();
    }
}

RecordRef ToonWeek::Replacetoonweek(const std::string& van, const std::string& tot)
{
    ToonWeekVan = data::Trim(van);
    ToonWeekTot = data::Trim(tot);
    Con().execute("UPDATE ToonWeek SET Field1 = ?, Field2 = ? WHERE ID = 1", { ToonWeekVan, ToonWeekTot });
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

RecordRef Rapport::GetRapport(int& intRapportID)
{
    db::Recordset rs = Con().query("SELECT * FROM Rapport");
    std::string* doelen[] = { &RapportDatum, &VorigeMonteur, &VorigeStatus, &VorigeReden, &VorigeFacturatie };
    for (size_t r = 0; r < rs.recordCount(); ++r) {
        rs.move(r);
        const auto sleutel = data::LeesGeheel(Veld(rs, "Field1"));
        if (sleutel && *sleutel >= 1 && *sleutel <= 5)
            *doelen[*sleutel - 1] = rs["Field3"].toText();
        ++intRapportID;
    }
    rs.moveFirst();
    CurrentRecord = RecordRef::Open(std::move(rs));
    return CurrentRecord;
}

RecordRef Rapport::ReplaceRapport(int intRapportID)
{
    const std::string* waarden[] = { &RouteDatum, &HuidigeMonteurNaam, &HuidigeStatusOmschrijving,
        &HuidigeRedenOmschrijving, &HuidigeFactuurOmschrijving };
    if (intRapportID < 0 || intRapportID > 4)
        return CurrentRecord = RecordRef::Ongeopend();
    Con().execute("UPDATE Rapport SET Field3 = ? WHERE Field1 = ?",
        { data::Trim(*waarden[intRapportID]), std::to_string(intRapportID + 1) });
    CurrentRecord = RecordRef::Ongeopend();
    return CurrentRecord;
}

} // namespace tkr::service
