#include "admin/upgrade/AanpassenMetVoortgang.h"

#include "common/state/MainWindowPort.h"

#include <algorithm>
#include <atomic>
#include <future>

namespace tkr::admin {

namespace {

// The bar as the window shows it, in thousandths, one step each tick of the window. It
// follows how far the run says it is. While the run says nothing (one statement can take
// seconds: sorting an index, writing the file out at the commit) it goes on at half the
// pace the run has told so far, and by one at least every other tick, up to one short of
// the end of the part that runs; past that end, where a part takes longer than planned,
// by one every five ticks. So it never stands long, and it runs ahead of the work only by
// what half the run's pace allows.
class Balk {
public:
    int Volgende()
    {
        ++tik_;
        const int gemeld = gemeld_.load(), grens = grens_.load();
        const int was = getoond_;
        if (gemeld > getoond_) {
            getoond_ = gemeld;
        } else if (getoond_ < grens - 1) {
            kruip_ += std::max(gemeld / static_cast<double>(tik_) / 2, 0.5);
            const int stap = static_cast<int>(kruip_);
            kruip_ -= stap;
            getoond_ = std::min(grens - 1, getoond_ + std::max(stap, stil_ >= 4 ? 1 : 0));
        } else if (getoond_ < 999 && stil_ >= 4) {
            ++getoond_;
        }
        stil_ = getoond_ == was ? stil_ + 1 : 0;
        return std::min(getoond_, 1000);
    }
    void Meld(int64_t gedaan, int64_t totaal)
    {
        if (totaal > 0)
            gemeld_ = static_cast<int>(gedaan * 1000 / totaal);
    }
    void Grens(int64_t grens, int64_t totaal)
    {
        if (totaal > 0)
            grens_ = static_cast<int>(grens * 1000 / totaal);
    }

private:
    std::atomic<int> gemeld_ { 0 };
    std::atomic<int> grens_ { 0 };
    int getoond_ = 0;
    int tik_ = 0;
    int stil_ = 0; // ticks since the bar last moved
    double kruip_ = 0;
};

} // namespace

void MetVoortgangsbalk(
    const std::function<void(const AanpasVoortgang&)>& werk, std::chrono::steady_clock::duration interval)
{
    auto& venster = Hoofdvenster();
    venster.ToonVoortgang(0);
    Balk balk;
    AanpasVoortgang voortgang;
    voortgang.interval = interval;
    voortgang.melding = [&balk](int64_t gedaan, int64_t totaal) { balk.Meld(gedaan, totaal); };
    voortgang.deel = [&balk](int64_t grens, int64_t totaal) { balk.Grens(grens, totaal); };
    auto klaar = std::async(std::launch::async, [&] { werk(voortgang); });
    while (klaar.wait_for(interval) != std::future_status::ready)
        venster.ToonVoortgang(balk.Volgende());
    klaar.get();
}

AanpasResultaat PasAanMetVoortgang(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo, std::chrono::steady_clock::duration interval, Schrijfwijze wijze)
{
    auto& venster = Hoofdvenster();
    venster.Mededeling(kMeldingAanpassen, Groen, Zwart, 0);
    struct Weg {
        MainWindowPort& v;
        ~Weg() { v.VerbergVoortgang(); }
    } weg { venster };

    // The file is changed on a thread of its own, on a connection of its own; this one
    // paints the window, its banner and the bar meanwhile.
    const std::string naam(administratieNaam);
    AanpasResultaat r;
    MetVoortgangsbalk(
        [&](const AanpasVoortgang& voortgang) {
            r = PasDatabaseAan(bestand, naam, dagboekSaldo, voortgang, wijze);
        },
        interval);
    if (r.uitkomst == AanpasUitkomst::Aangepast)
        venster.ToonVoortgang(1000);
    if (r.uitkomst == AanpasUitkomst::Mislukt)
        venster.Mededeling(kMeldingAanpassenMislukt, Rood, Wit, 0);
    else if (r.uitkomst == AanpasUitkomst::Aangepast)
        venster.VerwijderMededeling();
    return r;
}

} // namespace tkr::admin
