/*
 * Keeps the state behind the period dialog: the text of two date boxes, one typing position, the
 * place of the focus and which controls are open. Laad() sets it up from the stored settings,
 * Toets() changes it key by key, and Accepteer() opens the next control once a date is valid.
 * Opslaan() checks both boxes again, stores the period, recomputes the ledger totals where the
 * period calls for it and reports through banners in the main window.
 */
#include "bookkeeping/reports/PeriodeDialoog.h"

#include "bookkeeping/ledger/BoekhoudingStatus.h"
#include "bookkeeping/ledger/Grootboektotalen.h"
#include "records/AdminKenmerken.h"
#include "bookkeeping/reports/Rapportgegevens.h"
#include "common/routines/Module1ext.h"
#include "common/state/MainWindowPort.h"
#include "common/state/Menuknoppen.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"
#include "platform/db/Database.h"
#include "platform/ui/VirtualKeys.h"

#include <exception>

namespace tkr::periodieken {

namespace {

constexpr const char* kOpslaanMislukt = "De periode kon niet worden opgeslagen.";

bool cijfer(char c)
{
    return c >= '0' && c <= '9';
}

// std::stoi throws on text that does not start with a number, so the callers come here after the
// digits have been checked.
int getal(const std::string& s, size_t van, size_t n)
{
    return std::stoi(s.substr(van, n));
}

// yyyymmdd of a box holding a valid date.
int volgorde(const std::string& vak)
{
    // Text with the day in front does not sort by date, so 05-03-2018 becomes 20180305 for the
    // comparison.
    return getal(vak, 6, 4) * 10000 + getal(vak, 3, 2) * 100 + getal(vak, 0, 2);
}

void groen(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
}

} // namespace

std::string VulDagEnMaandAan(std::string datum)
{
    // The day is padded first, because the month test counts from position 3: "1-1-2018" becomes
    // "01-1-2018", and its second dash at 4 then leads to "01-01-2018". Text without dashes passes
    // unchanged.
    if (datum.find('-') == 1)
        datum = "0" + datum;
    if (datum.size() >= 5 && datum.find('-', 3) == 4)
        datum = datum.substr(0, 3) + "0" + datum.substr(3);
    return datum;
}

bool IsGeldigVak(const std::string& v)
{
    // The length test guards the fixed positions read after it, and the digit test guards getal().
    // The blank mask fails on its underscores.
    if (v.size() != 10 || v[2] != '-' || v[5] != '-')
        return false;
    for (size_t i : { 0, 1, 3, 4, 6, 7, 8, 9 })
        if (!cijfer(v[i]))
            return false;
    const int dag = getal(v, 0, 2);
    const int maand = getal(v, 3, 2);
    const int jaar = getal(v, 6, 4);
    if (maand < 1 || maand > 12 || dag < 1 || jaar < 1)
        return false;
    static constexpr int dagen[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    // 2000 is a leap year because 400 divides it, 1900 is not because only 100 does. So 29-02-2000
    // passes and 29-02-1900 is refused.
    const bool schrikkel = (jaar % 4 == 0 && jaar % 100 != 0) || jaar % 400 == 0;
    return dag <= dagen[maand - 1] + (maand == 2 && schrikkel ? 1 : 0);
}

void PeriodeDialoog::Laad()
{
    auto& a = Staat().AdministratieKenmerken;
    AdminKenmerken kenmerken;
    std::string van, tot;
    try {
        // The settings are read before the booking year and the dates are taken from the shared
        // state. Without a row the period is the whole booking year, and it is not stored here.
        const bool rij = !kenmerken.GetAdministratieKenmerken()->eof();
        const std::string jaar = data::Trim(a.BOEKJAAR);
        van = rij ? data::Trim(a.VanDatum) : "01-01-" + jaar;
        tot = rij ? data::Trim(a.TotDatum) : "31-12-" + jaar;
        if (rij)
            BewaarPeriode(van, tot);
        MarkeerPeriodeCijfers();
    } catch (const std::exception&) {
        // Loading goes on after the banner, with van and tot as far as they were filled, so that
        // the boxes and the typing state are set in this case too.
        Hoofdvenster().Mededeling(kOpslaanMislukt, Rood, Wit, 0);
    }
    std::string leeg;
    van = VulDagEnMaandAan(van);
    tot = VulDagEnMaandAan(tot);
    a.VanDatum = module1ext::ZetMaandNaamOm(van, leeg);
    a.TotDatum = module1ext::ZetMaandNaamOm(tot, leeg);
    vakken_ = { IsGeldigVak(a.VanDatum) ? a.VanDatum : kLeegDatumVak,
        IsGeldigVak(a.TotDatum) ? a.TotDatum : kLeegDatumVak };
    // Position 10 is past the last character. The flag makes a first digit after loading start at
    // 0 and replace the whole date.
    eersteToets_ = true;
    cursor_ = 10;
    eindAan_ = opslaanAan_ = false;
    focus_ = Plek::Begin;
}

void PeriodeDialoog::VakKrijgtFocus(int vak)
{
    // eersteToets_ is left alone, as it counts for both boxes together. Once it is used up, a
    // digit at position 10 is ignored until Backspace makes room.
    cursor_ = 10;
    focus_ = vak == 0 ? Plek::Begin : Plek::Eind;
}

PeriodeDialoog::Gevolg PeriodeDialoog::Toets(int vak, int toets)
{
    toets = vk::ZonderNumeriekBlok(toets);
    if (toets >= '0' && toets <= '9') {
        Typ(vak, static_cast<char>(toets));
    } else if (toets == vk::Backspace) {
        // A Backspace as first key ends the overwriting and works from the end: "05-03-2018"
        // becomes "05-03-201_" with the position at 9.
        if (eersteToets_) {
            eersteToets_ = false;
            cursor_ = 10;
        }
        if (cursor_ > 0)
            --cursor_;
        auto& v = vakken_.at(static_cast<size_t>(vak));
        v = v.substr(0, static_cast<size_t>(cursor_))
            + std::string(kLeegDatumVak).substr(static_cast<size_t>(cursor_));
    } else if (toets == vk::Escape) {
        return Gevolg::Sluit;
    } else if (toets == vk::F1) {
        return Gevolg::Help;
    } else if (toets == vk::Enter) {
        Accepteer(vak);
    }
    return Gevolg::Niets;
}

void PeriodeDialoog::Typ(int vak, char c)
{
    auto& v = vakken_.at(static_cast<size_t>(vak));
    if (eersteToets_) {
        eersteToets_ = false;
        cursor_ = 0;
    }
    if (cursor_ >= 10)
        return;
    // Reached when Backspace has stopped on a dash; typing by itself jumps over it below.
    if (cursor_ == 2 || cursor_ == 5) {
        ++cursor_; // past the dash: nothing is written
        return;
    }
    const size_t p = static_cast<size_t>(cursor_);
    // Whatever stood after the digit is blanked: a 0 at position 3 of "05-03-2018" gives
    // "05-0_-____".
    v = v.substr(0, p) + c + std::string(kLeegDatumVak).substr(p + 1);
    cursor_ += (cursor_ == 1 || cursor_ == 4) ? 2 : 1;
}

void PeriodeDialoog::Accepteer(int vak)
{
    auto& v = vakken_.at(static_cast<size_t>(vak));
    if (!IsGeldigVak(v)) {
        v = kLeegDatumVak;
        focus_ = vak == 0 ? Plek::Begin : Plek::Eind;
        return;
    }
    Hoofdvenster().VerwijderMededeling();
    // The two flags are cleared in Laad() alone, so a control stays open when its date is changed
    // after Enter.
    if (vak == 0) {
        eindAan_ = true;
        focus_ = Plek::Eind;
    } else {
        opslaanAan_ = true;
        focus_ = Plek::Opslaan;
    }
}

bool PeriodeDialoog::Opslaan()
{
    // A box changed after its Enter is checked again, as Enter checks it.
    for (int i = 0; i < 2; ++i)
        if (!IsGeldigVak(vakken_[static_cast<size_t>(i)])) {
            vakken_[static_cast<size_t>(i)] = kLeegDatumVak;
            focus_ = i == 0 ? Plek::Begin : Plek::Eind;
            return false;
        }
    const std::string& van = vakken_[0];
    const std::string& tot = vakken_[1];
    // Equal dates pass: a period of one day.
    if (volgorde(tot) < volgorde(van)) {
        groen("De einddatum valt eerder dan de begindatum. Corrigeer dat nu.");
        return false;
    }
    Staat().AdministratieKenmerken.VanDatum = van;
    Staat().AdministratieKenmerken.TotDatum = tot;
    groen("De periodieken en grootboekrekeningen worden berekend. Even geduld alstublieft... ");
    try {
        BewaarPeriode(van, tot);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kOpslaanMislukt, Rood, Wit, 0);
        return false;
    }
    // Searching back from position 0 tests just the beginning of the text: 01-01-2018 matches,
    // 01-02-2018 does not. The period is already stored here, also when a failed recomputation
    // makes the result false.
    if (van.rfind("01-01", 0) == 0) {
        const bool berekend = boekhouding::BerekenPeriodeCijfers(menuknop::PeriodeCijfers);
        // A missing account keeps its banner, a failure its own; neither is followed by
        // the closing banner.
        if (!berekend)
            return false;
    }
    try {
        MarkeerPeriodeCijfers();
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling(kOpslaanMislukt, Rood, Wit, 0);
        return false;
    }
    groen("U kunt de resultaten van de berekeningen zien in het menu-onderdeel Periodieken.");
    return true;
}

} // namespace tkr::periodieken
