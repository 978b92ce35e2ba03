#include "service/records/Sessie.h"

#include "common/state/AdministratieGewijzigd.h"
#include "data/RecordFrame.h"

namespace tkr::service {

Sessie& HuidigeSessie()
{
    static Sessie sessie;
    return sessie;
}

void Sessie::wordtKlant(const std::string& nummer)
{
    if (data::Trim(nummer) == data::Trim(klant_.Nummer()))
        return;
    herkomst_ = {};
    agendaID_ = 0;
    planWeken_.gekozen.clear();
}

void Sessie::MeldKlant()
{
    MeldWijziging({ Wijziging::Klant, {} });
}

void Sessie::MeldKlantOpgeslagen()
{
    MeldWijziging({ Wijziging::KlantOpgeslagen, {} });
}

void Sessie::MeldMachine()
{
    MeldWijziging({ Wijziging::Machine, {} });
}

void Sessie::MeldBezoek()
{
    MeldWijziging({ Wijziging::Bezoek, {} });
}

void Sessie::MeldBezoekOpgeslagen()
{
    MeldWijziging({ Wijziging::BezoekOpgeslagen, {} });
}

void Sessie::MeldPlanWeek()
{
    MeldWijziging({ Wijziging::PlanWeek, {} });
}

void Sessie::Wis()
{
    klant_ = {};
    hoogsteKlantNummer_.clear();
    bewaardKlantNummer_.clear();
    machine_ = {};
    artikel_ = {};
    machineNummer_ = 0;
    bewaardMachineNummer_ = 0;
    garantieTot_.clear();
    uitloopTot_.clear();
    bezoek_ = {};
    bezoekDatum_.clear();
    bezoekMonteur_ = {};
    herkomst_ = {};
    agendaID_ = 0;
    planWeken_ = {};
}

} // namespace tkr::service
