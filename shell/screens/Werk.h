#pragma once
// The work a command opens a screen for, as the grid editor follows it: each screen
// gives it in its rules (SchermRegels::werk) from the command it was opened with.
#include "common/state/Menuknoppen.h"
#include "grid/GridHost.h"

#include <string_view>

namespace tkr::lijsten {

constexpr SchermRegels::Werk WerkVoor(std::string_view opdracht)
{
    auto is = [&](std::string_view code) { return opdracht == code; };
    auto reeks = [&](std::string_view begin) { return opdracht.starts_with(begin); };
    SchermRegels::Werk w;
    w.boeken = is(menuknop::Boeken);
    w.mutaties = reeks(menuknop::ReeksMutaties);
    w.mutatiesPerRekening = is(menuknop::MutatiesOpRegel) || is(menuknop::MutatiesOpDatum);
    w.mutatiesZoeken = is(menuknop::MutatiesZoeken);
    w.relaties = reeks(menuknop::ReeksRelaties);
    w.facturen = reeks(menuknop::ReeksFacturen);
    w.facturenBekijken = is(menuknop::FacturenBekijken);
    w.aanmanen = is(menuknop::Aanmanen);
    w.grootboek = reeks(menuknop::ReeksGrootboek);
    w.afdrukken = reeks(menuknop::ReeksAfdrukken);
    w.instellingen = reeks(menuknop::ReeksInstellingen);
    w.btw = reeks(menuknop::ReeksBtw);
    w.periodiek = reeks(menuknop::ReeksPeriodiek);
    w.artikelen = is(menuknop::Artikelen);
    w.grootboekOnderhoud = is(menuknop::Grootboeken);
    w.rekeningInstellingen = is(menuknop::InstellingGrootboeken);
    w.btwIndeling = is(menuknop::BtwIndeling);
    w.relatieVoorkeuren = is(menuknop::VoorkeurenRelaties);
    w.stamLijst = is(menuknop::Artikelen) || is(menuknop::ArtikelGroepen) || is(menuknop::Grootboeken)
        || is(menuknop::GrootboekGroepen) || is(menuknop::KostenPlaatsen);
    return w;
}

} // namespace tkr::lijsten
