#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tkr::lijsten {

// The program-wide screen state of the screen underneath (the values of its load, its
// edit mode, its current column and its row copy), kept while a pick list works over
// it and given back when the list closes.
struct SchermStaat {
    int64_t keuzeKolom = -1;
    int16_t zoekenAan = 0, celBewerken = 0, kolomWisselen = 0, enterNaarScherm = 0, klikKiestRij = 0;
    std::string bewerkModus, zoekTekst;
    int64_t eersteKolom = 0, kolomIndex = 0;
    std::vector<std::string> regelKopie;
    std::string menuknop;
    static SchermStaat Bewaar();
    void Herstel() const;
};

} // namespace tkr::lijsten
