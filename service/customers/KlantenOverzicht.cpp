#include "service/customers/KlantenOverzicht.h"

#include "common/state/SharedState.h"
#include "data/RecordFrame.h"
#include "grid/GridStatus.h"
#include "grid/RasterPoort.h"
#include "platform/db/Database.h"
#include "platform/settings/Registry.h"
#include "platform/ui/VirtualKeys.h"
#include "service/home/Weergave.h"
#include "service/records/Klanten.h"
#include "service/records/ServiceVelden.h"
#include "service/records/Sessie.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <utility>

namespace tkr::service {

KlantenRijen LeesKlantenLijst()
{
    Klanten klanten;
    const RecordRef lijst = klanten.GetKlanten("", 0, false, KlantKolommen::Overzicht);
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
    HuidigeSessie().ZetMachine(0);
    HuidigeSessie().KiesKlant(nummer);
    module1ext::ZetZoekMethode(4);
    if (nummer.empty())
        return false;
    module1ext::LeesKlant();
    HuidigeSessie().MeldKlant();
    return true;
}

void VerlaatKlantenLijst(const std::string& nummer)
{
    HuidigeSessie().ZetKlantVoorOgenblik(nummer);
}

void SluitKlantenLijst(const std::string& nummer)
{
    try {
        Registry::Instance().RegSave("BedrijfsNrZEPT", nummer);
    } catch (const std::exception&) {
        // The overview closes all the same; the home screen then brings back the one before.
    }
}

namespace {

// The key code of ".".
constexpr int kPunt = 190;

bool isLetter(int toets)
{
    return toets >= 'A' && toets <= 'Z';
}

bool isCijfer(int toets)
{
    return toets >= '0' && toets <= '9';
}

// The keys that search: a letter, a digit of the top row, Backspace.
bool zoekt(int toets)
{
    return isLetter(toets) || isCijfer(toets) || toets == vk::Backspace;
}

} // namespace

KlantenLijst::KlantenLijst(RasterPoort& raster, KlantenLijstOmgeving& omgeving, NaarThuis thuis)
    : raster_(raster)
    , o_(omgeving)
    , thuis_(std::move(thuis))
{
}

KlantenRijen KlantenLijst::Laad()
{
    Meld(thuis_, ThuisTerug::LijstGeopend);
    KlantenRijen rijen;
    try {
        rijen = LeesKlantenLijst();
    } catch (const std::exception& e) {
        o_.Fout(e.what());
    }
    raster_.Bewerkstaat().AantalKlanten = TelKlanten(raster_.Bewerkstaat().AantalKlanten);
    return rijen;
}

std::string KlantenLijst::HuidigNummer() const
{
    if (raster_.Rij() < 1 || raster_.Rij() >= raster_.Rijen())
        return {};
    return raster_.Cel(raster_.Rij(), 0);
}

void KlantenLijst::RasterToets(int& toets)
{
    if (toets == vk::F1) {
        o_.Help();
        return;
    }
    if (toets >= vk::PageUp && toets <= vk::Down)
        raster_.Bewerkstaat().CelBewerken = -1;
    // A new type-ahead after the cursor moved.
    if ((toets == kPunt || zoekt(toets)) && raster_.Bewerkstaat().CelBewerken == -1) {
        raster_.Bewerkstaat().ZoekTekst.clear();
        raster_.Bewerkstaat().CelBewerken = 0;
    }
    toets = vk::ZonderNumeriekBlok(toets);
    if (toets != vk::Enter || !o_.RasterGebonden())
        return;
    // The customer of the row goes to the home screen as by a click, and the list closes.
    raster_.Bewerkstaat().HuidigeKolom = 0;
    raster_.ZetKolom(0);
    raster_.BetreedCel();
    MuisLos(false);
    if (o_.RasterGebonden())
        o_.EscNaarEditor();
}

bool KlantenLijst::SchermToets(int toets, bool metCtrlOfAlt)
{
    if (toets == vk::F1) {
        o_.Help();
        return true;
    }
    if (toets == vk::F3) {
        o_.ToonZoekVakken();
        return true;
    }
    if (isLetter(toets) && !metCtrlOfAlt && raster_.Kolom() == 0 && o_.RasterGebonden()) {
        // A letter in the number column looks the customer up by name; the key goes on
        // to start the type-ahead there.
        o_.SorteerOpNaam();
        raster_.ZetKolom(2);
    }
    return false;
}

bool KlantenLijst::ZoekVakToets(int vak, int toets, bool ingedrukt)
{
    if (toets == vk::Escape) {
        o_.ZetRasterAan(true);
        o_.RasterFocus();
        return true;
    }
    if (ingedrukt) {
        if (toets != vk::Enter)
            return false;
        o_.Zoek();
        o_.ZetRasterAan(false);
        return true;
    }
    if (!zoekt(toets))
        return false;
    o_.Zoek();
    raster_.BetreedCel();
    o_.ZoekVakFocus(vak);
    o_.ZetRasterAan(false);
    return true;
}

void KlantenLijst::MuisNeer()
{
    raster_.Bewerkstaat().Modus = lijsten::Bewerking::Geen;
}

void KlantenLijst::MuisLos(bool opKop)
{
    // A card that stays keeps its customer current: the click picks no other.
    if (!o_.SluitKlantKaart() || opKop)
        return;
    Meld(thuis_, ThuisTerug::RijGekozen);
    KiesKlantUitLijst(HuidigNummer());
}

void KlantenLijst::Afsluiten()
{
    const NaarThuis thuis = thuis_;
    VerlaatKlantenLijst(HuidigNummer());
    // A list that stays (a refused close) is left as it is, and the home screen under it
    // hears nothing.
    if (!o_.Sluit())
        return;
    module1ext::HerstelMachineNummer();
    Meld(thuis, ThuisTerug::Verlaten);
}

void KlantenLijst::Gesloten()
{
    if (gesloten_)
        return;
    gesloten_ = true;
    o_.WisBanner();
    SluitKlantenLijst(HuidigNummer());
    Meld(thuis_, ThuisTerug::Gesloten);
}

} // namespace tkr::service
