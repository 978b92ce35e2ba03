/*
 * Reads, adds, deletes and marks agenda messages over the shared connection. The session supplies
 * the chosen message and the current customer, so both must be set before
 * VerwijderBerichtuitAgenda handles the answer to the removal question.
 */
#include "service/records/Agenda.h"

#include "common/state/SharedState.h"
#include "service/records/ServiceVelden.h"

#include <exception>

namespace tkr::service {

RecordRef Agenda::GetAgenda(const std::string& /*intKlantId*/)
{
    try {
        CurrentRecord = RecordRef::Open(Con().query("SELECT * FROM Agenda ORDER BY ID DESC"));
    } catch (const std::exception&) {
        CurrentRecord = RecordRef::Open(db::Recordset());
    }
    return CurrentRecord;
}

void Agenda::InSertAgenda(const NieuwAgendaBericht& b)
{
    Con().execute("INSERT INTO Agenda (DatumInvoer, DatumLimiet, MedeWerker, Bedrijfsnr, BedrijfsNaam, "
                  "Plaats, Bericht) VALUES (?, ?, ?, ?, ?, ?, ?)",
        { b.invoerDatum, b.limietDatum, b.medewerker, b.klantNummer, data::Trim(b.klantNaam),
            data::Trim(b.klantPlaats), data::Knip(b.bericht, 200) });
}

void Agenda::DeleteAgenda(int64_t intAgendaId)
{
    Con().execute("DELETE FROM Agenda WHERE ID = ?", { intAgendaId });
}

void Agenda::PutAgendaKleur(const std::string& /*intKlantNr*/)
{
    // The rows are chosen by the customer number in the session, not by the argument.
    Con().execute(
        "UPDATE Agenda SET AgendaKleur = '1' WHERE Bedrijfsnr = ?", { HuidigeSessie().Klant().Nummer() });
}

void Agenda::VerwijderBerichtuitAgenda(int16_t result)
{
    // The ID is copied before the session forgets it, and the session is cleared first, so the
    // message is no longer pending even when the statement that follows throws.
    const int64_t id = HuidigeSessie().AgendaID();
    HuidigeSessie().ZetAgendaID(0);
    if (result == 6)
        DeleteAgenda(id);
    else if (result == 7)
        PutAgendaKleur(HuidigeSessie().Klant().Nummer());
}

} // namespace tkr::service
