#pragma once
// The booking lines of the rows a list shows, read by their line numbers a page at a
// time; a few pages are kept, so a long list holds no more than its line numbers.
#include "overviews/Overzichtsregels.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace tkr::overzichten {

class LijnPaginas {
public:
    using RegelVan = std::function<int64_t(size_t rij)>;
    // A new list of `aantal` rows; row i shows line `regelVan(i)`.
    void Zet(size_t aantal, RegelVan regelVan);
    // The line of row `rij` (from 0); nullptr outside the list or when the line is gone.
    const Lijn* LijnVan(size_t rij);

private:
    static constexpr size_t kPagina = 128;
    static constexpr size_t kPaginas = 8;
    size_t aantal_ = 0;
    RegelVan regelVan_;
    std::map<size_t, std::vector<Lijn>> paginas_; // per page its lines, in row order
    std::deque<size_t> volgorde_; // the pages kept, the oldest first
};

} // namespace tkr::overzichten
