#pragma once
// The printed invoice and packing slip: fixed-width text, lines ending in CR LF, built
// from the header and footer text lines, the addressee, the invoice's lines and its VAT
// totals. The invoice is 81 characters wide (article lines carry a VAT marker in column
// 84), the packing slip 79.
#include "bookkeeping/invoicing/FactuurOpslag.h"

#include <array>
#include <string>
#include <vector>

namespace tkr::facturen {

struct TekstInvoer {
    bool pakbon = false;
    // Printed right after entry: the packing slip's delivery place is followed by two
    // empty lines.
    bool naInvoer = false;
    std::string kopTekst; // the header lines block
    std::string voetTekst; // the footer lines block (invoice only)
    int adresPositie = 30;
    std::string adresNaam, adresNaam2, adresStraat, adresPostcode, adresPlaats;
    std::string afleverAdres, afleverPostcode, afleverPlaats;
    std::array<std::string, 2> factuurRelatieNaam; // name, initials as the header set them
    std::array<std::string, 2> afleverRelatieNaam;
    std::string afdrukDebNr = "N";
    std::string afleveradresToepassen = "N";
    std::string artikelprijsInclBTW = "N";
    std::string relatieBTWNummer;
    int64_t debiteurNummer = 0;
    std::string factuurNummer;
    std::string betreft;
    std::string datum; // "dd-mm-yyyy"
    std::vector<opslag::FactuurRegelRij> regels;
    std::array<int64_t, 21> btwPercentages {}; // basis points per code
    char decimaal = '.';
};

// The column layout of the invoice's lines: 0 none, 1 with discount, 2 with quantities,
// 3 descriptions and amounts only.
int Regelopmaak(const std::vector<opslag::FactuurRegelRij>& regels);

std::string FactuurTekst(const TekstInvoer& t);
std::string PakbonTekst(const TekstInvoer& t);

} // namespace tkr::facturen
