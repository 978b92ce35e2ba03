/*
 * Stores, lists and removes service visits per customer and machine. Insert and rewrite take their
 * values from the session's Bezoek and walk the same column table, so a column added there reaches
 * both statements. Lookups leave their result in CurrentRecord as well as returning it. When a
 * machine is deleted, its history has to go first and the later machine numbers are then shifted
 * down, or two histories would run together.
 */
#include "service/records/ServHis.h"

#include "common/routines/Module1ext.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "service/records/ServiceVelden.h"

#include <array>

namespace tkr::service {

namespace {

// Columns 5 .. 15 of the entry in hand with the length each keeps.
struct ServiceWaarde {
    const char* kolom;
    int nummer;
    size_t lengte;
};
// The names go into the SQL text as they stand, while the values are bound as parameters. nummer
// is the column that ServiceRecord::Tekst expects, which throws outside 4 to 15.
constexpr std::array<ServiceWaarde, 11> kServiceWaarden { {
    { "Field5", 5, 2 },
    { "Field6", 6, 2 },
    { "Field7", 7, 2 },
    { "Field8", 8, 2 },
    { "Field9", 9, 2 },
    { "Field10", 10, 3 },
    { "Field11", 11, 3 },
    { "Field12", 12, 3 },
    { "Field13", 13, 4 },
    { "Field14", 14, 90 },
    { "Field15", 15, 15 },
} };

} // namespace

RecordRef ServHis::GetServHis(const std::string& klantNummer, int16_t machineNummer)
{
    const std::string klant = data::Trim(klantNummer);
    // Only the pair of empty customer and -1 opens nothing; an empty customer with another machine
    // number falls through to the whole table.
    if (klant.empty() && machineNummer == -1) {
        CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    }
    db::Recordset rs;
    if (klant.empty())
        rs = Con().query("SELECT * FROM ServHis");
    else if (machineNummer == -1)
        rs = Con().query("SELECT * FROM ServHis WHERE Field2 = ? ORDER BY Field4 DESC", { klant });
    else
        rs = Con().query("SELECT * FROM ServHis WHERE Field2 = ? AND Field3 = ? ORDER BY Field4 DESC",
            { klant, std::to_string(machineNummer) });
    CurrentRecord = RecordRef::Open(std::move(rs));
    return CurrentRecord;
}

RecordRef ServHis::InSertServHis(const std::string& klantNummer, int16_t machineNummer)
{
    try {
        // A copy, so the conversion works on this text and the session keeps the date as typed.
        std::string datum = HuidigeSessie().Bezoek().Datum();
        const std::string jaarEerst = module1ext::OmkeerDatum(datum, module1ext::DatumVolgorde::JaarEerst);
        std::string kolommen = "Field1, Field2, Field3, Field4";
        std::string vragen = "?, ?, ?, ?";
        db::Params p { data::Knip(HuidigeSessie().Machine().Soort(), 8), klantNummer,
            data::Knip(std::to_string(machineNummer), 2), data::Knip(jaarEerst, 10) };
        // Column, question mark and value are added in one pass to keep them in step: 4 fixed
        // columns and 11 from the table make 15 of each.
        for (const auto& w : kServiceWaarden) {
            kolommen += std::string(", ") + w.kolom;
            vragen += ", ?";
            p.emplace_back(data::Knip(HuidigeSessie().Bezoek().Tekst(w.nummer), w.lengte));
        }
        Con().execute("INSERT INTO ServHis (" + kolommen + ") VALUES (" + vragen + ")", p);
        CurrentRecord = RecordRef::Ongeopend();
        return CurrentRecord;
    } catch (const std::exception&) {
        // A failed insert leaves CurrentRecord as it was; the caller can tell it only by the
        // returned reference.
        return RecordRef();
    }
}

void ServHis::ReplaceServHis(int64_t id)
{
    std::string sql = "UPDATE ServHis SET Field4 = ?";
    db::Params p { data::Knip(HuidigeSessie().Bezoek().Datum(), 10) };
    for (const auto& w : kServiceWaarden) {
        sql += std::string(", ") + w.kolom + " = ?";
        p.emplace_back(data::Knip(HuidigeSessie().Bezoek().Tekst(w.nummer), w.lengte));
    }
    sql += " WHERE ID = ?";
    // Must be added last, because its question mark in the WHERE clause follows those of all the
    // columns.
    p.emplace_back(id);
    Con().execute(sql, p);
}

bool ServHis::DeleteServHis(int64_t id)
{
    try {
        Con().execute("DELETE FROM ServHis WHERE ID = ?", { id });
        // True means that the statement ran. A DELETE that matches no row is no error in SQL, so
        // an unknown id gives true as well.
        return true;
    } catch (const std::exception&) {
        ToonMeldingsVenster("ServHis: het ServHisIDnummer komt niet voor");
        return false;
    }
}

void ServHis::DeleteAlleServHis(
    const std::string& klantNummer, const std::string& /*artikelNummer*/, const std::string& machineNummer)
{
    const std::string nr = data::Trim(machineNummer);
    if (nr.empty())
        Con().execute("DELETE FROM ServHis WHERE Field2 = ?", { data::Trim(klantNummer) });
    else
        Con().execute("DELETE FROM ServHis WHERE Field2 = ? AND Field3 = ?", { data::Trim(klantNummer), nr });
}

void ServHis::VerAnderServHisNrinServHis(const std::string& klantNummer)
{
    // Goes upward so that each number is free before the next machine takes it. With machine 2 of
    // 4 deleted, 3 becomes 2 and then 4 becomes 3; downward, 4 would join 3 and both would end up
    // as 2. A last step past the highest machine matches no rows.
    for (int i = HuidigeSessie().MachineNummer(); i <= HuidigeSessie().Klant().AantalMachines(); ++i)
        Con().execute("UPDATE ServHis SET Field3 = ? WHERE Field2 = ? AND Field3 = ?",
            { std::to_string(i), klantNummer, std::to_string(i + 1) });
}

RecordRef ServHis::GetServHisvoorLaatsteBezoekMachine(const std::string& klantNummer)
{
    const std::string klant = data::Trim(klantNummer);
    try {
        // Sorting on Field3 keeps the visits of one machine together, but sets no order among
        // them. Unlike in GetServHis, a failing query ends in an unopened reference instead of an
        // exception.
        CurrentRecord = RecordRef::Open(klant.empty()
                ? Con().query("SELECT * FROM ServHis")
                : Con().query("SELECT * FROM ServHis WHERE Field2 = ? ORDER BY Field3 ASC", { klant }));
    } catch (const std::exception&) {
        CurrentRecord = RecordRef::Ongeopend();
    }
    return CurrentRecord;
}

} // namespace tkr::service
