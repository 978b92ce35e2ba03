#include "service/customers/KlantenOverzicht.h"

#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "service/home/ServiceThuisOmgeving.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceGedeeld.h"
#include "service/records/ServiceVelden.h"

#include <cstdint>
#include <cstdio>
#include <exception>

namespace tkr::service {

KlantenRijen LeesKlantenLijst()
{
    Klanten klanten;
    const RecordRef lijst = klanten.GetKlanten("", 0);
    KlantenRijen rijen;
    if (!lijst.IsOpen())
        return rijen;
    for (const auto rij : lijst->rows()) {
        auto& r = rijen.emplace_back();
        r.reserve(rij.size());
        for (const db::Value& v : rij)
            r.emplace_back(v.isNull() ? std::string() : v.toText());
    }
    return rijen;
}

int TelKlanten(int vorig)
{
    try {
        return static_cast<int>(Con().scalar("Select count(*) from Klanten").toInt());
    } catch (const std::exception&) {
        return vorig;
    }
}

std::optional<std::string> VolgendKlantNummer(const std::string& hoogste)
{
    const std::string nummer = data::Trim(hoogste);
    const auto kop = data::LeesGeheel(nummer.substr(0, 2));
    const auto staart
        = nummer.size() == 6 && nummer[2] == '.' ? data::LeesGeheel(nummer.substr(3)) : std::nullopt;
    if (!kop || !staart || *kop < 0 || *staart < 0)
        return std::nullopt;
    const int64_t volgend = *kop * 1000 + *staart + 1;
    if (volgend > 99999)
        return std::nullopt;
    char tekst[8];
    std::snprintf(
        tekst, sizeof tekst, "%02d.%03d", static_cast<int>(volgend / 1000), static_cast<int>(volgend % 1000));
    return std::string(tekst);
}

bool KiesKlantUitLijst(const std::string& nummer)
{
    module1ext::ZetZoekMethode(4);
    if (ServiceThuisOmgeving* thuis = ServiceThuis())
        thuis->ToonGarantieMelding("");
    HuidigeSessie().MachineNummer() = 0;
    HuidigeSessie().Klant().Nummer() = nummer;
    HuidigeSessie().PlanWeken().gekozen.clear();
    HuidigeSessie().Machine().Soort().clear();
    if (nummer.empty())
        return false;
    module1ext::ToonKlantGegevens();
    HuidigeSessie().MeldKlant();
    return true;
}

void VerlaatKlantenLijst(const std::string& nummer)
{
    HuidigeSessie().Klant().Nummer() = nummer;
    HuidigeSessie().PlanWeken().gekozen.clear();
    HuidigeSessie().Machine().Soort().clear();
    Staat().BewerkModus.clear();
}

void SluitKlantenLijst(const std::string& nummer)
{
    try {
        Registry::Instance().RegSave("BedrijfsNrZEPT", nummer);
    } catch (const std::exception&) {
        // The overview closes all the same; the home screen then brings back the one before.
    }
    KolomIndex = 0;
    Staat().BewerkModus.clear();
    Staat().HuidigeMenuknop.clear();
}

} // namespace tkr::service
