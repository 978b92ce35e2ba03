#include "service/history/ServiceOpslag.h"

#include "common/routines/Module1ext.h"
#include "common/state/Bewerking.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/Machine.h"
#include "service/records/Planning.h"
#include "service/records/ServHis.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"

#include <exception>
#include <stdexcept>

namespace tkr::service {

namespace {

// Both screens take input again when the store ends, whichever way it ends (the entry
// only while it is still loaded).
struct SchermenWeerAan {
    const InvoerVerwijzing& invoer;
    ~SchermenWeerAan()
    {
        if (ServiceInvoerOmgeving* o = InvoerVan(invoer))
            o->ZetSchermenAan();
    }
};

// The values a service visit's plan-week step changes in memory, to put back when the
// store is undone.
struct PlanWeekStand {
    std::string week1 = HuidigeSessie().PlanWeken().week1, week2 = HuidigeSessie().PlanWeken().week2;
    int16_t doorgeschoven1 = HuidigeSessie().PlanWeken().doorgeschoven1,
            doorgeschoven2 = HuidigeSessie().PlanWeken().doorgeschoven2;
    std::string machine1 = HuidigeSessie().PlanWeken().machineWeek1,
                machine2 = HuidigeSessie().PlanWeken().machineWeek2;
    void zetTerug() const
    {
        PlanWeekWaarden weken = HuidigeSessie().PlanWeken();
        weken.week1 = week1;
        weken.week2 = week2;
        weken.doorgeschoven1 = doorgeschoven1;
        weken.doorgeschoven2 = doorgeschoven2;
        weken.machineWeek1 = machine1;
        weken.machineWeek2 = machine2;
        HuidigeSessie().ZetPlanWeken(std::move(weken));
    }
};

const char* const kInvoerFout = "Controleer de invoer, want er zit een fout in.";

} // namespace

lijsten::Bewerking BezoekModus(const InvoerVerwijzing& invoer)
{
    const ServiceInvoerOmgeving* o = InvoerVan(invoer);
    return o ? o->Modus() : lijsten::Bewerking::Geen;
}

bool ServiceInvoerenofAanpassen(const std::string& soort, const InvoerVerwijzing& invoer)
{
    const SchermenWeerAan aan { invoer };
    const bool servicebeurt = soort == "SB";
    if (!servicebeurt && !soort.empty())
        return true;
    if (!HuidigeSessie().HeeftKlant()) {
        Hoofdvenster().Mededeling(kGeenKlantMelding, Rood, Wit, 0);
        return false;
    }
    const bool opslaan
        = BezoekModus(invoer) == lijsten::Bewerking::Invoeren || HuidigeSessie().Herkomst().agenda == -1;
    const PlanWeekStand stand;
    try {
        db::Transaction tx(Con());
        if (servicebeurt) {
            Klanten().UpdateSBinKlanten(
                HuidigeSessie().Klant().Nummer(), "SB", HuidigeSessie().GekozenPlanWeek());
            module1ext::SchuifPlanWeekKlantDoor(HuidigeSessie().Klant().Nummer());
        }
        if (opslaan) {
            // The row first: the last visits follow only a stored visit.
            ServHis historie;
            if (historie.InSertServHis(HuidigeSessie().Klant().Nummer(), HuidigeSessie().MachineNummer())
                    .IsNiets())
                throw std::runtime_error(kInvoerFout);
            Machine().PutLaatsteBezoekInMachine(
                HuidigeSessie().Klant().Nummer(), HuidigeSessie().MachineNummer());
            Klanten().PutLaatsteBezoekInKlanten(HuidigeSessie().Klant().Nummer());
        }
        tx.commit();
    } catch (const std::exception&) {
        // Nothing of the visit stays: the plan weeks in memory and on the home screen as
        // they were.
        stand.zetTerug();
        if (servicebeurt) {
            module1ext::ToonMachineGegevens();
            module1ext::ToonServiceHistorie();
        }
        Hoofdvenster().Mededeling(kInvoerFout, Rood, Wit, 0);
        return false;
    }
    if (opslaan) {
        // The machine's last visit changed, and its history has the new visit.
        HuidigeSessie().MeldMachine();
        HuidigeSessie().MeldBezoekOpgeslagen();
    }
    if (HuidigeSessie().AgendaID() != 0 && HuidigeSessie().Herkomst().agenda == -1) {
        ServiceInvoerOmgeving* o = InvoerVan(invoer);
        const bool ja = o && o->VraagJaNee("Wilt u dit bericht nu verwijderen uit het agenda-overzicht?");
        Agenda().VerwijderBerichtuitAgenda(ja ? 6 : 7);
    }
    if (ServiceInvoerOmgeving* o = InvoerVan(invoer))
        o->SluitInvoer();
    return true;
}

} // namespace tkr::service
