/*
 * Turns a command code into a finished report, or into a reason why there is none. MaakRapport
 * settles the variant, has the ledger totals recomputed for the three periodic kinds, reads the
 * title data, lets vul fill the grid and hands grid and title to MaakAfdruk. The order matters:
 * the recompute refills the ledger copy that vul reads, and vul may still change the title, so the
 * output is made last.
 */
#include "bookkeeping/reports/RapportMaken.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "records/AdminKenmerken.h"
#include "bookkeeping/reports/Rapporten.h"
#include "bookkeeping/reports/Rapportgegevens.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"

#include <ctime>
#include <exception>

namespace tkr::periodieken {

namespace {

std::string tijdNu()
{
    const std::time_t nu = std::time(nullptr);
    std::tm t {};
    localtime_r(&nu, &t);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &t);
    return buf;
}

Titel leesTitel()
{
    AdminKenmerken kenmerken;
    kenmerken.GetAdministratieKenmerken();
    const auto& a = Staat().AdministratieKenmerken;
    return Titel { .bedrijf = a.BEDRIJF,
        .adres = a.ADRES,
        .postcode = a.POSTCODE,
        .woonplaats = a.WOONPLAATS,
        .boekjaar = data::Trim(a.BOEKJAAR),
        .periodeVan = a.VanDatum,
        .periodeTot = a.TotDatum,
        .datum = data::VandaagTekst(),
        .tijd = tijdNu(),
        .database = HuidigeDatabaseNaam };
}

// The title goes in and out: the balances branch replaces its period and adds both counts, so it
// must not be rendered before this returns. That branch returns early, which leaves Vermogen as
// the one kind that reaches the default case below.
Raster vul(const Vorm& vorm, Titel& titel)
{
    if (vorm.soort == Soort::Saldi) {
        // Over the booking year, which the period of the periodic figures never replaces.
        const auto van = data::IsoDatum(Staat().BoekjaarVan);
        const auto tot = data::IsoDatum(Staat().BoekjaarTot);
        // A booking year without two usable dates stops here, before BerekenSaldi resets the
        // stored balances.
        if (!van || !tot)
            throw db::DbError(0, "geen boekjaar");
        BerekenSaldi(*van, *tot);
        titel.periodeVan = Staat().BoekjaarVan;
        titel.periodeTot = Staat().BoekjaarTot;
        titel.aantalRegels = AantalBoekingsregels();
        titel.aantalRekeningen = AantalRekeningen();
        return BouwSaldi(LeesSaldi());
    }
    ZetKostplaatsenInRapportKopie();
    const Grootboek g = LeesRapportKopie();
    switch (vorm.soort) {
    case Soort::Balans:
        return BouwBalans(g, vorm.kort, titel.boekjaar);
    case Soort::Exploitatie:
        return BouwExploitatie(g, vorm.kort, titel.boekjaar);
    default:
        return BouwVermogen(g, vorm.kort);
    }
}

} // namespace

std::optional<Rapport> MaakRapport(const std::string& menuknop, Fout& fout)
{
    // Set up front so that each early return carries a reason; Geen follows only once the output
    // exists.
    fout = Fout::Mislukt;
    const auto vorm = VormVan(menuknop);
    if (!vorm)
        return std::nullopt;
    if (vorm->soort != Soort::Saldi) {
        const boekhouding::Totalen t = boekhouding::MaakPeriodeKlaarvoorPeriodieken(menuknop);
        if (t != boekhouding::Totalen::Berekend) {
            if (t == boekhouding::Totalen::RekeningOntbreekt)
                fout = Fout::Ontbreekt;
            return std::nullopt;
        }
    }
    try {
        Titel titel = leesTitel();
        Raster raster = vul(*vorm, titel);
        Afdruk afdruk = MaakAfdruk(*vorm, raster, titel);
        fout = Fout::Geen;
        return Rapport { *vorm, std::move(raster), std::move(afdruk) };
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace tkr::periodieken
