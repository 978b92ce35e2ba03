#pragma once
// The invoice in hand: a value each invoice screen keeps for itself. The header fills its
// own and opens the lines screen on it; the browser, the mutation overview and the
// invoice check open it on the invoice they chose; the lines screen opens the print
// screen on its invoice when it closes (schermnaam::FactuurenArtikelenVoor,
// FactuurAfdrukkenVoor). Fields that the booking file's record classes also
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

} // namespace tkr::facturen
