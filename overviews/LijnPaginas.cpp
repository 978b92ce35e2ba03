/*
 * Reads booking lines in blocks of 128 rows and keeps at most 8 blocks, so 1024 lines. Zet starts
 * a new list and LijnVan loads a block on first use. A returned pointer holds until its block is
 * dropped or Zet is called.
 */
#include "overviews/LijnPaginas.h"

#include "platform/db/Database.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tkr::overzichten {

void LijnPaginas::Zet(size_t aantal, RegelVan regelVan)
{
    aantal_ = aantal;
    regelVan_ = std::move(regelVan);
    paginas_.clear();
    volgorde_.clear();
}

const Lijn* LijnPaginas::LijnVan(size_t rij)
{
    if (rij >= aantal_ || !regelVan_)
        return nullptr;
    // Row 300 lies in page 2, which starts at row 256, at index 44; in a list of 270 rows that
    // page ends after row 269.
    const size_t p = rij / kPagina;
    auto it = paginas_.find(p);
    if (it == paginas_.end()) {
        const size_t begin = p * kPagina;
        const size_t eind = std::min(aantal_, begin + kPagina);
        std::vector<int64_t> regels;
        for (size_t r = begin; r < eind; ++r)
            regels.push_back(regelVan_(r));
        std::unordered_map<int64_t, Lijn> perRegel;
        for (Lijn& l : LijnenMetNummers(db::DatabaseConnectie(), regels))
            perRegel.emplace(l.REGEL, std::move(l));
        std::vector<Lijn> pagina;
        for (int64_t r : regels) {
            auto l = perRegel.find(r);
            // The lines are put back in row order by number. A number not found gives a blank line
            // that carries just REGEL, which keeps the indexes right.
            Lijn lijn = l == perRegel.end() ? Lijn {} : l->second;
            lijn.REGEL = r;
            pagina.push_back(std::move(lijn));
        }
        // The page loaded first goes first; using a page again does not move it back in the queue.
        if (volgorde_.size() >= kPaginas) {
            paginas_.erase(volgorde_.front());
            volgorde_.pop_front();
        }
        volgorde_.push_back(p);
        it = paginas_.emplace(p, std::move(pagina)).first;
    }
    return &it->second[rij - p * kPagina];
}

} // namespace tkr::overzichten
