#pragma once
// The invoice in hand: a value each invoice screen keeps for itself. The header fills its
// own and hands it to the lines screen it opens; the browser, the mutation overview and
// the invoice check hand the invoice they chose; the lines screen hands its invoice to
// the print screen when it closes. Fields that the booking file's record classes also
// know carry their names.
#include "platform/core/Money.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tkr::facturen {

// How the header confirms its date and subject: typed by the user, or picked in the
// invoice browser (Herkomst).
enum class KopHerkomst { Getypt, Gekozen };

struct FactuurContext {
    // ---- the invoice ----
    std::string FactuurNummer; // number of the invoice in hand (FAKTUUR)
    bool FactuurBestaat = false; // it stands in the booking file already
    KopHerkomst Herkomst = KopHerkomst::Getypt;
    int64_t DebiteurRegel = 0; // REGEL of its debtor line
    std::string FactuurDatum; // "dd-mm-yyyy"
    int HuidigePeriode = 0; // the invoice month
    int64_t DebiteurenRekening = 0; // REKEN of the debtor line
    std::string FactuurOmschrijving; // the subject
    int64_t FactuurRelatie = 0; // RELAT
    int64_t FactuurAfleveradres = 0; // ART_NUMMER of the debtor line
    std::string Dagboek; // the invoice journal's code (S)
    int64_t Tegenrekening = 0; // the invoice journal's counter-account
    int64_t HuidigeKostenplaats = 0;

    // ---- totals of the last recompute ----
    Money FactuurTotaal; // including VAT
    Money TotaalExclusief;
    std::array<Money, 7> GrondslagBTW {}; // net turnover of codes 0, 1, 2, 5, 6
    std::array<Money, 7> BedragBTW {}; // VAT of codes 1, 2, 5, 6
    std::array<int64_t, 21> BTWPercentages {}; // rate per code on the invoice date, basis points

    // ---- the addresses the header shows, for the print: 0 relation, 1 delivery ----
    std::array<std::string, 2> FactuurRelatieNaam; // name, initials of the relation
    std::array<std::string, 2> AfleverRelatieNaam; // name, initials of the delivery relation
    std::array<std::string, 2> FactuurAdres;
    std::array<std::string, 2> FactuurPostcode;
    std::array<std::string, 2> FactuurPlaats;

    // ---- the debtor read last: what its print settings ask ----
    std::string AfdrukDebNr = "N"; // "J": print the debtor number
    std::string AfleveradresToepassen = "N"; // "J": print the delivery address
    std::string ArtikelprijsInclBTW = "N"; // "J": prices and amounts including VAT
    std::string RelatieBTWNummer;
    bool RelatieGelezen = false; // the header read a debtor for this invoice

    // ---- print ----
    int AdresPositie = 30; // indent of the address block
};

// A screen that opens on an invoice (the lines screen, or the print screen after it): the
// screen that opens it hands the invoice before the load, which takes it.
class OpentOpFactuur {
public:
    virtual ~OpentOpFactuur() = default;
    virtual void NeemFactuurOver(FactuurContext factuur) = 0;
};

// Hands the invoice to a screen that opens on one; for the opener's hand-over of
// menu::ToonScherm.
template <class Scherm> void GeefFactuur(Scherm* scherm, const FactuurContext& factuur)
{
    if (auto* s = dynamic_cast<OpentOpFactuur*>(scherm))
        s->NeemFactuurOver(factuur);
}

} // namespace tkr::facturen
