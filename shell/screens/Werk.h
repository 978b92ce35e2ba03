#pragma once
// What the grid editor does for the work a command opens a screen for: each screen gives
// it in its rules (SchermRegels::werk) from the command it was opened with.
#include "common/state/Menuknoppen.h"
#include "grid/GridHost.h"

#include <string_view>

namespace tkr::lijsten {

constexpr SchermRegels::Werk WerkVoor(std::string_view opdracht)
{
    auto is = [&](std::string_view code) { return opdracht == code; };
    auto reeks = [&](std::string_view begin) { return opdracht.starts_with(begin); };
    const bool boeken = is(menuknop::Boeken);
    const bool mutaties = reeks(menuknop::ReeksMutaties);
    const bool relaties = reeks(menuknop::ReeksRelaties);
    const bool facturenBekijken = is(menuknop::FacturenBekijken);
    const bool afdrukken = reeks(menuknop::ReeksAfdrukken);
    const bool instellingen = reeks(menuknop::ReeksInstellingen);
    const bool periodiek = reeks(menuknop::ReeksPeriodiek);
    const bool rekeningInstellingen = is(menuknop::InstellingGrootboeken);
    const bool relatieVoorkeuren = is(menuknop::VoorkeurenRelaties);

    SchermRegels::Werk w;
    // Entering bookings, and the overviews and lists that share its keys.
    w.wijzigenBuitenSleutel = boeken;
    w.invoegenStartInvoer = boeken;
    w.kolomWisselSorteertOpArtikelLijst = boeken;
    w.klikSluitNiet = boeken;
    w.typenZoektOpNaam = boeken || relaties;
    w.typenZoektOpArtikelLijst = boeken || mutaties || is(menuknop::Artikelen);
    w.typenZoektOpRekeningLijst = boeken || mutaties || is(menuknop::Grootboeken);
    w.escNaarSchermBijBewerken = boeken || mutaties;
    w.f9F10NaarScherm = boeken || mutaties || reeks(menuknop::ReeksFacturen);
    w.geenWijzigKnopMelding = boeken || mutaties || relaties || afdrukken || rekeningInstellingen;

    // Overviews that are read: the mutations, the relations and their items, invoices
    // viewed, reminders.
    w.omhoogNaarZoekvak = is(menuknop::MutatiesZoeken);
    w.invoegenVerwijderenUit = facturenBekijken;
    w.invoegenVerwijderenAlleenFactuurRegels = mutaties;
    w.enterOpRijNaarScherm = relaties || mutaties || facturenBekijken;
    w.dubbelklikIsEnter = relaties || mutaties || facturenBekijken || is(menuknop::Aanmanen);
    w.klikKiestNiet = mutaties;
    w.f5AlleenMetPostenPerFactuur = relaties;
    w.invoegenVerwijderenGeenRij = relaties || afdrukken || instellingen;
    w.verwijderenUit = reeks(menuknop::ReeksGrootboek);
    w.sleutelTekstVerbergenVoorToets = periodiek;
    w.kopKlikSorteertNiet = periodiek || reeks(menuknop::ReeksBtw) || relatieVoorkeuren;

    // Settings filled in cell by cell.
    w.typenStartWijziging = rekeningInstellingen;
    w.kolom5TypenWijzigt = rekeningInstellingen;
    w.btwNummerInKolom4 = rekeningInstellingen;
    w.kopKlikSorteertNietOpRekeningLijst = rekeningInstellingen;
    w.comboKolomBreedOpRekeningLijst = rekeningInstellingen;
    w.geenZijSprong = rekeningInstellingen;
    w.klikHoudtKolom = rekeningInstellingen || is(menuknop::BtwIndeling);
    w.enterBlijftBijFouteWaarde = relatieVoorkeuren;
    w.lettersNaarScherm = relatieVoorkeuren;

    // The master lists whose rows a drop-down may fill: articles, article groups, ledger
    // accounts, account groups and cost centres.
    w.afbrekenZetZoekenAan = is(menuknop::Artikelen) || is(menuknop::ArtikelGroepen)
        || is(menuknop::Grootboeken) || is(menuknop::GrootboekGroepen) || is(menuknop::KostenPlaatsen);
    return w;
}

} // namespace tkr::lijsten
