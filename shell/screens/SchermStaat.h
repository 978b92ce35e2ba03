#pragma once
#include <cstdint>
#include <string>

namespace tkr::lijsten {

// The program-wide screen state of the screen underneath (its current column and its
// command), kept while a pick list works over it and given back when the list closes. The
// editing state of its grid, its edit mode and row copy included, is its own and needs no
// keeping.
struct SchermStaat {
    int64_t kolomIndex = 0;
    std::string menuknop;
    static SchermStaat Bewaar();
    void Herstel() const;
};

} // namespace tkr::lijsten
