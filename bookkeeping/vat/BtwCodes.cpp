/*
 * Holds the VAT codes in memory and applies the rules for giving a code another account or rate.
 * Laad fills both the shown texts and a baseline of loaded numbers; ControleerRekening judges a
 * typed account against that baseline, and Bewaar writes the row and keeps the ledger in step.
 * Refusals appear as a banner together with the return value. A save leaves the baseline alone, so
 * Laad must run again before later edits are compared with the new values.
 */
#include "bookkeeping/vat/BtwCodes.h"

#include "records/BTW.h"
#include "bookkeeping/vat/BtwGetallen.h"
#include "bookkeeping/vat/BtwOpslag.h"
#include "common/state/MainWindowPort.h"
#include "data/Gedeeld.h"
#include "data/RecordFrame.h"

namespace tkr::btw {

namespace {

void groen(const std::string& tekst)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, 0);
}

} // namespace

const char* BtwCodes::Omschrijving(int code)
{
    return (code == 3 || code == 4 || code == 7 || code == 8) ? " Te verrekenen" : " Af te dragen";
}

void BtwCodes::Laad()
{
    BTW btw;
    // A code without a row or account shows 0 and 0.
    const BtwTarieven t = btw.Tarieven({}, BtwLezingVoor(menuknop::BtwRekeningen)).value_or(BtwTarieven {});
    // The rates are indexed by the code itself, the member arrays by code minus one: code 5 reads
    // t[5] and fills element 4.
    for (int code = 1; code <= kCodes; ++code) {
        geladenRekening_[idx(code)] = t[static_cast<size_t>(code)].rekening;
        geladenBasisPunten_[idx(code)] = t[static_cast<size_t>(code)].basisPunten;
        rekening_[idx(code)] = std::to_string(geladenRekening_[idx(code)]);
        percentage_[idx(code)] = PercentageTekst(geladenBasisPunten_[idx(code)]);
    }
}

bool BtwCodes::MagWijzigen(int code) const
{
    if (code > 4)
        return true;
    groen("U kunt de eerste 4 BTW-codes niet aanpassen.");
    return false;
}

// The order of the tests matters: an account in use is protected before anything else about the
// new number is looked at, and a missing account is created before its kind is tested.
BtwCodes::RekeningUitkomst BtwCodes::ControleerRekening(int code, const std::string& tekst) const
{
    Hoofdvenster().VerwijderMededeling();
    const int64_t oud = geladenRekening_.at(idx(code));
    const std::string oudTekst = std::to_string(oud);
    const auto nieuw = data::LeesGeheel(tekst);
    if (!nieuw || *nieuw < 0) {
        groen("Dit is geen numerieke waarde.");
        return { false, false, tekst };
    }
    const int64_t n = *nieuw;
    if (oud != 0 && n != oud && RekeningGebruikt(oud)) {
        groen("U kunt de BTW-Rekening niet wijzigen, omdat deze al wordt gebruikt in de boekingen.");
        return { false, true, oudTekst };
    }
    // An unchanged account is the one case that can return geldig true, and it must be nonzero and
    // present in the VAT table.
    if (n == oud)
        return { oud != 0 && RekeningInBtwTabel(n), false, tekst };
    if (!RekeningBestaat(n)) {
        // The account is created at once and the cursor returns to the cell, so a further Enter
        // finds it existing and goes on to the later tests.
        MaakBtwGrootboekRekening(n, "omschrijving");
        return { false, true, tekst };
    }
    if (!RekeningVanSoortP(n)) {
        groen("Dit grootboekrekeningnummer is niet van soort 'P'. Kies een ander grootboekrekeningnummer.");
        return { false, true, tekst };
    }
    // Account 0 is exempt, so several codes can be without an account.
    if (n != 0 && RekeningInBtwTabel(n)) {
        groen("U kunt de BTW-Rekening niet gebruiken, omdat deze al voorkomt in de BTW-Tabel.");
        return { false, true, oudTekst };
    }
    return { false, false, tekst };
}

bool BtwCodes::Bewaar(int code, const std::string& rekening, std::string& percentage)
{
    Hoofdvenster().VerwijderMededeling();
    const auto n = data::LeesGeheel(rekening);
    if (!n || *n < 0) {
        groen("Dit is geen numerieke waarde.");
        return false;
    }
    // Overwrites the caller's text before it is parsed, so an unreadable rate does not block
    // clearing an account.
    if (*n == 0)
        percentage = "0";
    const auto bp = LeesBasisPunten(percentage);
    if (!bp || *bp < 0) {
        groen("Dit is geen numerieke waarde.");
        return false;
    }
    // The rate column in force on 1 January of the booking year, as the load showed it.
    const std::string datum = data::Trim(Staat().AdministratieKenmerken.BOEKJAAR) + "-01-01";
    Staat().AdministratieKenmerken.BTW = false;
    const int64_t oud = geladenRekening_.at(idx(code));
    try {
        BTW btw;
        if (*n != oud) {
            btw.ReplaceBTW(*n, *bp, code, datum);
            groen("De BTW-Rekening is aangepast.");
            MaakBTWRekeningAan(*n, code);
            return true;
        }
        if (*bp != geladenBasisPunten_.at(idx(code))) {
            // The banner does not stop the write; the row is replaced all the same.
            if (PercentageGebruikt(*n))
                groen("Het oude BTW_percenage wordt al gebruikt in de boekingen.");
            btw.ReplaceBTW(*n, *bp, code, datum);
            groen("De BTW-Rekening en/of het BTW-PERC zijn aangepast.");
            return true;
        }
        // With nothing changed the row is still rewritten and the ledger account created if it is
        // absent.
        btw.ReplaceBTW(*n, *bp, code, datum);
        MaakBTWRekeningAan(*n, code);
    } catch (const std::exception&) {
        Hoofdvenster().Mededeling("De BTW-Rekening kon niet worden aangepast.", Rood, Wit, 0);
        return false;
    }
    return true;
}

void BtwCodes::MaakBTWRekeningAan(int64_t rekening, int code)
{
    if (rekening == 0) {
        VerwijderRekeningNul();
        return;
    }
    if (!RekeningBestaat(rekening))
        MaakBtwGrootboekRekening(rekening, Omschrijving(code));
}

} // namespace tkr::btw
