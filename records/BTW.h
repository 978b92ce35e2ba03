#pragma once
// VAT codes with their rate per period of validity (TABELW), the VAT code of each
// revenue account, and the default relation settings of the settings row.
#include "common/state/BtwLezing.h"
#include "data/RecordFrame.h"

#include <array>
#include <cstdint>
#include <optional>

namespace tkr {

// The VAT account of one code and its rate in basis points (1850 for 18.5%); both 0 for a
// code that is not offered (no row, or no account).
struct BtwTarief {
    int64_t rekening = 0;
    int64_t basisPunten = 0;
};
// The codes by number, 1 to 20 (code 0 is never offered).
using BtwTarieven = std::array<BtwTarief, 21>;

class BTW {
public:
    RecordRef CurrentRecord;
    // The rate column chosen by the last lookup that keeps it (0: none).
    int cpKolomNr = 0;
    // The date the last lookup looked at: `datum`, or the date `lezing` puts in its place.
    // The booking line keeps it as its date.
    std::string Peildatum;
    // The account and the rate (basis points, 1850 for 18.5%) of the one code last looked
    // up; both 0 when it is not offered, and after a lookup of all codes.
    int64_t Rekening = 0;
    int64_t Percentage = 0;

    // The account and rate valid on `datum` (which `lezing` may replace), for one code
    // (1-20) or all (0). Columns BTW_ID, BTW_REK and BTW_PERC. A code above 20 returns
    // nothing.
    RecordRef GetBTW(int64_t btwcode, const std::string& datum, const BtwLezing& lezing);
    // The account and rate of every code valid on `datum` (which `lezing` may replace), read
    // as GetBTW reads all codes; nothing when no rate column holds on that date.
    std::optional<BtwTarieven> Tarieven(const std::string& datum, const BtwLezing& lezing);
    // Writes the account and the rate (in basis points, 1850 for 18.5%) of the column in
    // force on `datum`.
    void ReplaceBTW(int64_t rekeningnr, int64_t basisPunten, int64_t recordnummer, const std::string& datum);

    // The column of TABELW in force on `datum` ("yyyy-mm-dd" or "dd-mm-yyyy"); 0 for none.
    static int KolomOpDatum(const std::string& datum, bool voorWijzigen = false);
    // The account is a VAT account with a rate above 0 in rate column `kolomNr` (1-12).
    static bool HeeftTarief(int64_t rekening, int kolomNr);
};

class BTWIndeling {
public:
    RecordRef CurrentRecord;
    // Every revenue account with its group, by account number.
    RecordRef GetBTWIndeling();
};

class DebCreSubAdm {
public:
    RecordRef CurrentRecord;
    // Reads the defaults into `RelatieStandaarden`, the info-text flags of the three
    // current relation records and the cost-centre flag.
    RecordRef GetDebCreSubAdm();
    // Writes them back, creating the settings row when it is missing.
    void ReplaceDebCreSubAdm();
};

} // namespace tkr
