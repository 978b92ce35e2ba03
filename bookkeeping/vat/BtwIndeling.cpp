#include "bookkeeping/vat/BtwIndeling.h"

#include "records/BTW.h"
#include "bookkeeping/vat/BtwGetallen.h"
#include "common/state/MainWindowPort.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"

namespace tkr::btw {

std::vector<std::string> BtwIndeling::Keuzelijst()
{
    BTW btw;
    btw.GetBTW(0, {}, BtwLezingVoor(menuknop::BtwIndeling));
    std::vector<std::string> lijst { "0" };
    for (int code = 1; code <= 8; ++code)
        if (LeesBasisPunten(Staat().BTWPercentagePerCode[static_cast<size_t>(code)]).value_or(0) > 0)
            lijst.push_back(std::to_string(code));
    return lijst;
}

int BtwIndeling::HoogsteCode()
{
    BTW btw;
    btw.GetBTW(0, {}, BtwLezingVoor(menuknop::BtwIndeling));
    int h = 0;
    for (int code = 1; code <= 8; ++code) {
        const auto i = static_cast<size_t>(code);
        if (LeesBasisPunten(Staat().BTWPercentagePerCode[i]).value_or(0) == 0
            || data::LeesGeheel(Staat().BTWRekeningPerCode[i]).value_or(0) == 0)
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
