/*
 * Builds the grid of the accounts report from the stored balances: one row per account, added into
 * seven column totals along the way, then a row of dashes and the totals row. Without accounts the
 * grid keeps just its set-up rows.
 */
#include "bookkeeping/reports/Rapporten.h"

#include <array>

namespace tkr::periodieken {

Raster BouwSaldi(const std::vector<Saldo>& saldi)
{
    Raster r = SaldiRaster();
    if (saldi.empty())
        return r;
    // Columns 2 to 7 add the stored values (an empty one adds nothing); the balance
    // column adds what the row shows.
    std::array<Money, 7> totalen {};
    int rij = 0;
    for (const Saldo& s : saldi) {
        r.VoegRijToe();
        ++rij;
        r.Zet(rij, 0, std::to_string(s.reken));
        r.Zet(rij, 1, s.naam);
        const std::optional<Money>* bedragen[]
            = { &s.vorigJaar, &s.beginBalans, &s.jaarDebet, &s.jaarCredit, &s.saldoDebet, &s.saldoCredit };
        for (size_t k = 0; k < 6; ++k) {
            r.Zet(rij, static_cast<int>(k) + 2, Bedrag(bedragen[k]->value_or(Money())));
            totalen[k] += bedragen[k]->value_or(Money());
        }
        const Money saldo = s.saldoDebet.value_or(Money()) + s.saldoCredit.value_or(Money());
        r.Zet(rij, 8, Bedrag(saldo));
        totalen[6] += saldo;
    }
    // The fresh grid's empty row keeps it one row ahead of the loop: after 3 accounts row 4
    // already exists and takes the dashes, and Zet adds row 5 for the totals.
    ++rij;
    r.Zet(rij, 0, "");
    r.Zet(rij, 1, std::string(46, '-'));
    for (int k = 2; k <= 8; ++k)
        r.Zet(rij, k, std::string(11, '-'));
    ++rij;
    r.Zet(rij, 1, "Totaal");
    for (int k = 2; k <= 8; ++k)
        r.Zet(rij, k, Bedrag(totalen[static_cast<size_t>(k - 2)]));
    return r;
}

} // namespace tkr::periodieken
