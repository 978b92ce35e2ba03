#pragma once
#include <cstdint>

namespace tkr::lijsten {

// The program-wide screen state of the screen underneath (its current column), kept while a
// pick list works over it and given back when the list closes. Its command, and the editing
// state of its grid, its edit mode and row copy included, are its own and need no keeping.
struct SchermStaat {
    int64_t kolomIndex = 0;
    static SchermStaat Bewaar();
    void Herstel() const;
};

} // namespace tkr::lijsten
