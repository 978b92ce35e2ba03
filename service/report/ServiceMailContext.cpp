/*
 * Fills the mail form's context from the session's current customer, the firm's own data and the
 * report being made. AfspraakVoor copies the visit and the customer into an appointment without
 * the firm's fields; VulServiceMailContext adds those once the context holds it. Both read
 * HuidigeSessie when called, so another customer made current in between would give the mail and
 * its appointment different customers.
 */
#include "service/report/ServiceMailContext.h"

#include "data/RecordFrame.h"
#include "service/records/ServiceStamgegevens.h"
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
    // Declared before the try, so a failed read still leaves an empty firm to copy and the
    // customer's fields above stay filled.
    EigenBedrijf bedrijf;
    try {
        bedrijf = LeesEigenBedrijf();
    } catch (const std::exception&) {
        // Without its table the firm stays empty.
    }
    c.bedrijfsNaam = bedrijf.Naam;
    c.bedrijfsEmail2 = bedrijf.Email2;
    if (!c.afspraak)
        return;
    mail::AfspraakGegevens& a = *c.afspraak;
    a.bedrijfsNaam = bedrijf.Naam;
    a.bedrijfsStraat = bedrijf.Adres;
    a.bedrijfsPostcode = bedrijf.Postcode;
    a.bedrijfsPlaats = bedrijf.Plaats;
    a.bedrijfsTelefoon = bedrijf.Telefoon;
    a.bedrijfsEmail2 = bedrijf.Email2;
    a.extraLocatie = bedrijf.ExtraLocatie;
    a.extraAdres = bedrijf.ExtraAdres;
    a.extraTelefoon = bedrijf.ExtraTelefoon;
    a.website = bedrijf.Website;
}

mail::AfspraakGegevens AfspraakVoor(const RapportWaarden& w)
{
    mail::AfspraakGegevens a;
    a.contactPersoon = HuidigeSessie().Klant().ContactPersoon();
    a.klantNaam = HuidigeSessie().Klant().Naam();
    a.monteurNaam = w.monteur;
    a.monteurTelefoon = w.monteurTelefoon;
    a.bezoekDatum = w.datum;
    a.redenBezoek = w.reden;
    a.serviceBeurten = w.route.SB;
    a.voorFilters = w.voorFilters;
    a.naFilters = w.naFilters;
    a.ontsmettingsMiddel = w.route.DSF;
    a.kgZout = w.route.ZOUT;
    a.vrijProduct = w.vrijProduct.Naam;
    a.vrijHoeveelheid = w.vrijProduct.Hoeveelheid;
    a.vrijEenheid = w.vrijProduct.Eenheid;
    // After RapportUitvoer::Printen this is "Zie servicerapport" or empty, not the remark text
    // itself.
    a.opmerkingen = w.route.Opmerking;
    return a;
}

} // namespace tkr::service
