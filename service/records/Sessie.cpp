/*
 * Keeps the one session object and guards which customer its marks belong to. Origin, agenda ID
 * and chosen plan weeks are tied to the number in merkKlant_; wordtKlant drops them when that
 * number changes.
 */
#include "service/records/Sessie.h"

#include "common/state/AdministratieGewijzigd.h"
#include "data/RecordFrame.h"
#include "service/records/Klanten.h"

namespace tkr::service {

Sessie& HuidigeSessie()
{
    // Built on the first call; every caller shares this object.
    static Sessie sessie;
    return sessie;
}

bool Sessie::HeeftKlant() const
{
    const std::string nummer = data::Trim(klant_.Nummer());
    // The kVrijKlantNummer number counts as no customer.
    return !nummer.empty() && nummer != kVrijKlantNummer;
}

void Sessie::EisKlant() const
{
    if (!HeeftKlant())
        throw GeenKlantFout();
}

void Sessie::wordtKlant(const std::string& nummer)
{
    std::string klant = data::Trim(nummer);
    // The same customer again keeps its marks; both sides are trimmed, so blanks make no
    // difference.
    if (klant == merkKlant_)
        return;
    herkomst_ = {};
    agendaID_ = 0;
    planWeken_.gekozen.clear();
    merkKlant_ = std::move(klant);
}

void Sessie::merkVoorKlant()
{
    wordtKlant(klant_.Nummer());
}

bool Sessie::merkenVanKlant() const
{
    return data::Trim(klant_.Nummer()) == merkKlant_;
}

const KlantHerkomst& Sessie::Herkomst() const
{
    static const KlantHerkomst geen;
    // Marks of another customer are hidden, not erased. The empty object is static because a
    // reference is returned.
    return merkenVanKlant() ? herkomst_ : geen;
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
    // Cleared together with the marks it vouches for. Wis itself sends no Meld notification.
    merkKlant_.clear();
    planWeken_ = {};
}

} // namespace tkr::service
