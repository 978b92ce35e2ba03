#include "service/report/ServiceMailContext.h"

#include "data/RecordFrame.h"
#include "service/records/ServiceGedeeld.h"
#include "service/records/Sessie.h"
#include "service/report/ServiceRapport.h"

namespace tkr::service {

void VulServiceMailContext(mail::MailContext& c)
{
    if (c.product != Product::Service)
        return;
    // The addressee is the session's current customer; with none, nobody.
    const KlantRecord& klant = HuidigeSessie().Klant();
    if (!data::Trim(klant.Nummer()).empty()) {
        c.klantNaam = data::Trim(klant.Naam());
        c.klantContactPersoon = data::Trim(klant.ContactPersoon());
        c.klantEmail = data::Trim(klant.Email());
    }
    c.bedrijfsNaam = EigenBedrijfsNaam;
    c.bedrijfsEmail2 = EigenBedrijfsEmail2;
    if (ServiceRapportModus == 0)
        return;
    mail::AfspraakGegevens a;
    a.contactPersoon = HuidigeSessie().Klant().ContactPersoon();
    a.klantNaam = HuidigeSessie().Klant().Naam();
    a.monteurNaam = HuidigeMonteurNaam;
    a.monteurTelefoon = HuidigeMonteurTelefoon;
    a.bezoekDatum = RouteDatum;
    a.redenBezoek = HuidigeRedenOmschrijving;
    a.serviceBeurten = RouteSB;
    a.voorFilters = AantalVoorFilters;
    a.naFilters = AantalNaFilters;
    a.ontsmettingsMiddel = RouteDSF;
    a.kgZout = RouteZOUT;
    a.vrijProduct = VrijProduct.Naam;
    a.vrijHoeveelheid = VrijProduct.Hoeveelheid;
    a.vrijEenheid = VrijProduct.Eenheid;
    a.opmerkingen = RouteOpmerking;
    a.bedrijfsNaam = EigenBedrijfsNaam;
    a.bedrijfsStraat = EigenBedrijfsAdres;
    a.bedrijfsPostcode = EigenBedrijfsPostcode;
    a.bedrijfsPlaats = EigenBedrijfsPlaats;
    a.bedrijfsTelefoon = EigenBedrijfsTelefoon;
    a.bedrijfsEmail2 = EigenBedrijfsEmail2;
    a.extraLocatie = EigenBedrijfsExtraLocatie;
    a.extraAdres = EigenBedrijfsExtraAdres;
    a.extraTelefoon = EigenBedrijfsExtraTelefoon;
    a.website = EigenBedrijfsWebsite;
    c.afspraak = a;
}

} // namespace tkr::service
