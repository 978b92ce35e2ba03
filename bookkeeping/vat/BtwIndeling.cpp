/*
 * Offers the VAT codes a revenue account may take and stores the one chosen. The offered list and
 * the upper limit both start from the rates read for 1 January of the booking year. A chosen
 * number is held against the limit before ZetBtwCode writes it; a refusal puts up a banner, which
 * a later accepted number or empty choice takes away.
 */
#include "bookkeeping/vat/BtwIndeling.h"

#include "records/BTW.h"
#include "common/state/MainWindowPort.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"

namespace tkr::btw {

namespace {

// The codes as the screen reads them, on 1 January of the booking year; none offered when
// no rate column holds then.
BtwTarieven tarieven()
{
    BTW btw;
    return btw.Tarieven({}, BtwLezingVoor(menuknop::BtwIndeling)).value_or(BtwTarieven {});
}

} // namespace

std::vector<std::string> BtwIndeling::Keuzelijst()
{
    const BtwTarieven t = tarieven();
    std::vector<std::string> lijst { "0" };
    for (int code = 1; code <= 8; ++code)
        if (t[static_cast<size_t>(code)].basisPunten > 0)
            lijst.push_back(std::to_string(code));
    return lijst;
}

int BtwIndeling::HoogsteCode()
{
    const BtwTarieven t = tarieven();
    int h = 0;
    for (int code = 1; code <= 8; ++code) {
        const BtwTarief& c = t[static_cast<size_t>(code)];
        // The scan stops at a gap: with codes 1, 2 and 4 usable the result is 2, so Kies refuses
        // 4.
        if (c.basisPunten == 0 || c.rekening == 0)
            break;
        h = code;
    }
    return h;
}

bool BtwIndeling::Kies(int64_t reken, const std::string& code)
{
    const std::string c = data::Trim(code);
    const auto getal = data::LeesGeheel(c);
    if (!c.empty() && !getal) {
        ZetBtwCode(reken, "");
        return true;
    }
    if (getal && *getal > HoogsteCode()) {
        Hoofdvenster().Mededeling(
            "De ingevoerde BTW-Code komt niet voor in de BTW-tabel. Voer een andere waarde in.", Groen, Zwart,
            0);
        return false;
    }
    ZetBtwCode(reken, getal ? std::to_string(*getal) : "");
    Hoofdvenster().VerwijderMededeling();
    return true;
}

} // namespace tkr::btw
