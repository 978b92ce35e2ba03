/*
 * Stores and reads the machines of the customers, each found by customer number (Field2) and
 * machine number (Field3), with its article in Field1. Field4 to Field19 travel between the table
 * and a MachineRecord. InSertMachine and ChangeMachine take those values from the session's
 * machine, so it must be filled before they are called. PutServicePlanningInMachine carries
 * changed plan weeks over to the customer's machines, matching them by the weeks they held before.
 */
#include "service/records/Machine.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "service/records/ServiceVelden.h"

namespace tkr::service {

namespace {

// The longest value written into Field4 .. Field19 (0: trimmed, not cut); the serial
// number keeps 10 characters on insert and 20 on change.
constexpr size_t kMachineLengte[] = { 20, 20, 20, 20, 10, 10, 10, 4, 1, 1, 4, 4, 4, 4, 0, 0 };

std::string waarde(int veld, const std::string& v, bool invoegen)
{
    if (veld == 4 && invoegen)
        return data::Knip(v, 10);
    // The table starts at Field4, so `veld` must lie between 4 and 19. Field11 has index 7 and
    // keeps 4 characters; Field18 and Field19 have 0 and are only trimmed.
    const size_t n = kMachineLengte[veld - 4];
    return n == 0 ? data::Trim(v) : data::Knip(v, n);
}

std::string nummer(int64_t n, size_t cijfers)
{
    return data::Knip(std::to_string(n), cijfers);
}

} // namespace

std::array<std::string*, 16> MachineTeksten(MachineRecord& m)
{
    std::array<std::string*, 16> teksten {};
    // Column n goes to index n - 4. The pointers refer into `m` and are valid only as long as it
    // lives.
    for (int kolom = 4; kolom <= 19; ++kolom)
        teksten[static_cast<size_t>(kolom - 4)] = &m.Tekst(kolom);
    return teksten;
}

RecordRef Machine::GetMachine(const std::string& klantNummer, int16_t machineNummer)
{
    // Machine number 0 asks for all machines of the customer.
    db::Recordset rs = machineNummer == 0
        ? Con().query("SELECT * FROM Machine WHERE Field2 = ?", { klantNummer })
        : Con().query("SELECT * FROM Machine WHERE Field2 = ? AND Field3 = ?",
            { klantNummer, std::to_string(machineNummer) });
    // Without a row the caller gets an empty RecordRef and CurrentRecord keeps what an earlier
    // call put there.
    if (rs.eof())
        return RecordRef();
    CurrentRecord = RecordRef::Open(std::move(rs));
    return CurrentRecord;
}

std::optional<MachineRecord> Machine::Lees(const std::string& klantNummer, int16_t machineNummer)
{
    db::Recordset rs = Con().query("SELECT * FROM Machine WHERE Field2 = ? AND Field3 = ?",
        { klantNummer, std::to_string(machineNummer) });
    if (rs.eof())
        return std::nullopt;
    // Only the kind and Field4 to Field19 are copied, because the caller already has the two
    // numbers. Neither CurrentRecord nor the session changes.
    MachineRecord machine;
    machine.Soort() = Veld(rs, "Field1");
    auto teksten = MachineTeksten(machine);
    for (int n = 4; n <= 19; ++n)
        *teksten[n - 4] = Veld(rs, "Field" + std::to_string(n));
    return machine;
}

RecordRef Machine::ControleerMachine(const std::string& artikelNummer)
{
    // Unlike GetMachine, this replaces CurrentRecord even when no machine has the article.
    CurrentRecord = RecordRef::Open(Con().query("SELECT * FROM Machine WHERE Field1 = ?", { artikelNummer }));
    return CurrentRecord;
}

db::Recordset Machine::MachinesVanKlanten()
{
    // Field3 is text, so it is cast to sort as a number; as text, machine 10 would come before
    // machine 2.
    return Con().query("SELECT k.Field1 AS Klant, m.Field1 AS Soort, CAST(m.Field3 AS INTEGER) AS Nummer "
                       "FROM Machine m, Klanten k WHERE m.Field2 = k.Field1 "
                       "ORDER BY k.Field1, CAST(m.Field3 AS INTEGER)");
}

db::Recordset Machine::MachinesMetArtikel(
    const std::string& klantNummer, int16_t machineNummer, const std::string& type)
{
    // The join leaves out a machine whose kind has no row in Articles.
    return Con().query("SELECT m.ID AS MachineID, m.Field1 AS Soort, m.Field2 AS Klant, m.Field3 AS Nummer "
                       "FROM Machine m, Articles a "
                       "WHERE m.Field2 = ? AND m.Field3 = ? AND m.Field1 = a.ArticleNummer "
                       "AND EXISTS (SELECT ArticleNummer FROM Articles WHERE ArticleType = ?)",
        { klantNummer, std::to_string(machineNummer), type });
}

void Machine::InSertMachine(
    const std::string& klantNummer, int16_t machineNummer, const std::string& artikelNummer)
{
    std::string kolommen = "Field1, Field2, Field3";
    std::string vragen = "?, ?, ?";
    db::Params p { data::Knip(artikelNummer, 8), klantNummer, nummer(machineNummer, 4) };
    // The arguments give only the article and the two numbers; everything from Field4 on comes
    // from the session.
    const MachineRecord& machine = HuidigeSessie().Machine();
    for (int n = 4; n <= 19; ++n) {
        kolommen += ", Field" + std::to_string(n);
        vragen += ", ?";
        p.emplace_back(waarde(n, machine.Tekst(n), true));
    }
    Con().execute("INSERT INTO Machine (" + kolommen + ") VALUES (" + vragen + ")", p);
    CurrentRecord = RecordRef::Ongeopend();
}

void Machine::ChangeMachine(
    const std::string& artikelNummer, const std::string& klantNummer, int16_t machineNummer)
{
    std::string sql = "UPDATE Machine SET Field1 = ?, Field2 = ?, Field3 = ?";
    db::Params p { data::Knip(artikelNummer, 8), klantNummer, nummer(machineNummer, 2) };
    const MachineRecord& machine = HuidigeSessie().Machine();
    for (int n = 4; n <= 19; ++n) {
        sql += ", Field" + std::to_string(n) + " = ?";
        p.emplace_back(waarde(n, machine.Tekst(n), false));
    }
    sql += " WHERE Field2 = ? AND Field1 = ? AND Field3 = ?";
    // The keys follow the 19 SET values and must keep the order of the WHERE clause: customer,
    // article, machine number.
    p.emplace_back(klantNummer);
    p.emplace_back(artikelNummer);
    p.emplace_back(std::to_string(machineNummer));
    Con().execute(sql, p);
    CurrentRecord = RecordRef::Ongeopend();
}

void Machine::DeleteMachine(
    const std::string& klantNummer, const std::string& /*artikelNummer*/, const std::string& machineNummer)
{
    const std::string nr = data::Trim(machineNummer);
    // An empty machine number removes every machine of the customer.
    if (nr.empty())
        Con().execute("DELETE FROM Machine WHERE Field2 = ?", { data::Trim(klantNummer) });
    else
        Con().execute("DELETE FROM Machine WHERE Field2 = ? AND Field3 = ?", { data::Trim(klantNummer), nr });
    CurrentRecord = RecordRef::Ongeopend();
}

void Machine::VerAnderMachineNrinMachine(const std::string& klantNummer)
{
    // Closes the gap left by a removed machine, whose number must already be free. With
    // MachineNummer 2 and a count of 3, machine 3 becomes 2 and then 4 becomes 3. The loop must
    // run upward: downward, 4 would become 3 first, and then both would become 2.
    for (int i = HuidigeSessie().MachineNummer(); i <= HuidigeSessie().Klant().AantalMachines(); ++i)
        Con().execute("UPDATE Machine SET Field3 = ? WHERE Field2 = ? AND Field3 = ?",
            { std::to_string(i), klantNummer, std::to_string(i + 1) });
}

void Machine::PutLaatsteBezoekInMachine(const std::string& klantNummer, int16_t machineNummer)
{
    Con().execute("UPDATE Machine SET Field18 = ? WHERE Field2 = ? AND Field3 = ?",
        { HuidigeSessie().Bezoek().Datum(), klantNummer, std::to_string(machineNummer) });
}

void Machine::PutServicePlanningInMachine(const std::string& klantNummer, int16_t machineOpScherm)
{
    // The session's machine number moves along to the machine on the screen.
    HuidigeSessie().ZetMachineNummer(machineOpScherm);
    // `invoer1` and `invoer2` are the weeks as they stood before the change; they are what the
    // machines are searched by.
    const std::string oud1 = data::Trim(HuidigeSessie().PlanWeken().invoer1);
    const std::string oud2 = data::Trim(HuidigeSessie().PlanWeken().invoer2);
    const std::string oud
        = data::Trim(HuidigeSessie().PlanWeken().invoer1 + " " + HuidigeSessie().PlanWeken().invoer2);
    const std::string machine = std::to_string(machineOpScherm);
    // The machine on the screen decides for all: only if it still holds the old weeks are the
    // customer's machines updated.
    const db::Value week = Con().scalar(
        "SELECT Field19 FROM Machine WHERE Field2 = ? AND Field3 = ?", { klantNummer, machine });
    if (data::Trim(week.toText()) == oud && !week.isNull()) {
        // A machine may hold both weeks or just one. If "11111 22222" becomes "33333 22222", a
        // machine with both gets the new pair, one with "11111" gets "33333", and one with "22222"
        // keeps its week. If there was no old week, the first statement gives the new weeks to the
        // customer's machines whose Field19 is blank.
        db::Transaction tx(Con());
        Con().execute("UPDATE Machine SET Field19 = ? WHERE Field2 = ? AND trim(Field19) = ?",
            { HuidigeSessie().PlanWeken().week1 + " " + HuidigeSessie().PlanWeken().week2, klantNummer,
                oud });
        // An old week that was empty names no machine: machines without a plan week keep it.
        if (!oud1.empty())
            Con().execute("UPDATE Machine SET Field19 = ? WHERE Field2 = ? AND trim(Field19) = ?",
                { HuidigeSessie().PlanWeken().week1, klantNummer, oud1 });
        if (!oud2.empty())
            Con().execute("UPDATE Machine SET Field19 = ? WHERE Field2 = ? AND trim(Field19) = ?",
                { HuidigeSessie().PlanWeken().week2, klantNummer, oud2 });
        tx.commit();
        return;
    }
    // From here on nothing is written. A machine that already equals the customer's Field27,
    // compared without trimming, needs no message; a different or NULL week does.
    const db::Value klant = Con().scalar("SELECT Field27 FROM Klanten WHERE Field1 = ?", { klantNummer });
    if (!week.isNull() && week.toText() == klant.toText())
        return;
    Hoofdvenster().Mededeling(
        "De Machine-planweek wijkt af van de Klant-planweek. Pas dit aan.", Rood, Wit, 1);
}

} // namespace tkr::service
