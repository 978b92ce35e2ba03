#pragma once
#include <cstdint>
#include <string>

namespace tkr::lijsten {

// The program-wide screen state of the screen underneath (its command), kept while a pick
// list works over it and given back when the list closes. The editing state of its grid,
// its edit mode, current column and row copy included, is its own and needs no keeping.
struct SchermStaat {
    std::string menuknop;
    static SchermStaat Bewaar();
    void Herstel() const;
};

} // namespace tkr::lijsten
