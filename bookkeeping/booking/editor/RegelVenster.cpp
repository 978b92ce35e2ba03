/*
 * Supplies the text of grid cells from a list of line numbers, reading rows only on demand. A cell
 * request goes through `cel` to `rij`, which takes the row from a kept block or has `leesBlok`
 * fetch that block through the selection. `Ingevoegd` and `Verwijderd` change only the number list
 * and the deletion marks, so kept blocks stay usable after an edit. Positions in `regels_`, `weg_`
 * and the blocks therefore have to keep matching.
 */
#include "bookkeeping/booking/editor/RegelVenster.h"

#include "bookkeeping/booking/editor/BoekingsEditor.h"
#include "bookkeeping/booking/editor/EditorHulp.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string_view>

namespace tkr::boeking {

using namespace hulp;

namespace {

bool gelijk(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        // `toupper` is undefined for negative values, which a plain char above 127 may be; hence
        // the cast.
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

// `oplopend_` is computed from the member `regels_`, so `regels_` must stay declared before it.
// Equal neighbours still count as rising.
RegelVenster::RegelVenster(mutatieboeken selectie, std::deque<int64_t> regels, bool bedragMetBtw)
    : selectie_(std::move(selectie))
    , regels_(std::move(regels))
    , oplopend_(std::is_sorted(regels_.begin(), regels_.end()))
    , metBtw_(bedragMetBtw)
{
}

std::string RegelVenster::cel(int i, int k)
{
    if (i < 0 || static_cast<size_t>(i) >= regels_.size())
        return {};
    // Answered from the list, since the REGEL value in a kept block goes stale once lines are
    // renumbered.
    if (k == kRegel)
        return std::to_string(regels_[static_cast<size_t>(i)]);
    if (k == kId)
        return std::to_string(i + 1);
    const Rij r = rij(i);
    auto geheelOfLeeg = [](const db::Value& v) { return v.isNull() || v.toInt() == 0 ? "" : v.toText(); };
    switch (k) {
    case kReken:
        return std::to_string(r[REKEN].toInt());
    case kNaam:
        return data::Trim(data::Tekst(r[NAAM]));
    case kRelatie:
        return geheelOfLeeg(r[RELAT]);
    case kDocument:
        return geheelOfLeeg(r[FAKTUUR]);
    case kKostplaats:
        return geheelOfLeeg(r[KOSTPLAATS]);
    case kDatum:
        return data::DatumTekst(data::Trim(data::Tekst(r[DATUM])));
    case kBedrag: {
        // With `metBtw_` the VAT is added even where its own column shows zero: 100.00 with 21.00
        // VAT gives 121.00.
        const Money bedrag = centen(r[BEDRAG]);
        return bedragTekst(metBtw_ ? bedrag + centen(r[BTW_BEDRAG]) : bedrag);
    }
    case kBtwCode:
        return btwTonen(r) ? std::to_string(r[BTW_CODE].toInt()) : "0";
    case kBtwBedrag:
        return bedragTekst(btwTonen(r) ? centen(r[BTW_BEDRAG]) : Money());
    case kOmschrijving: {
        const std::string oms = data::Tekst(r[OMSCHRIJV]);
        // A run of four spaces keeps the whole text untrimmed, leading and trailing spaces
        // included.
        return oms.find("    ") != std::string::npos ? oms : data::Trim(oms);
    }
    default:
        return {};
    }
}

int RegelVenster::verborgen(int i, int k)
{
    if (k != kDocument && k != kKostplaats && k != kBtwCode && k != kBtwBedrag)
        return -1;
    // Judged by the displayed text, so VAT that `btwTonen` suppresses counts as zero; text that is
    // no amount gives -1.
    const auto b = leesBedrag(cel(i, k));
    return b ? (b->isZero() ? 1 : 0) : -1;
}

// The blocks read stay: a line keeps its place in the list and its values, only its
// number moves, and the number is taken from the list. A deleted line's place keeps a
// number that does not break the order.
void RegelVenster::Ingevoegd(int64_t regel)
{
    auto it = oplopend_ ? std::lower_bound(regels_.begin(), regels_.end(), regel) : regels_.begin();
    for (; it != regels_.end(); ++it)
        if (*it >= regel)
            ++*it;
}

void RegelVenster::Verwijderd(int64_t regel)
{
    const auto begin = oplopend_ ? std::lower_bound(regels_.begin(), regels_.end(), regel) : regels_.begin();
    for (auto it = begin; it != regels_.end(); ++it) {
        const auto i = static_cast<size_t>(it - regels_.begin());
        // A place marked earlier can carry the same number as a live line; skipping it lets the
        // mark land on the live one.
        if (*it == regel && !weg(i)) {
            if (weg_.empty())
                weg_.resize(regels_.size());
            weg_[i] = true;
        } else if (*it > regel) {
            --*it;
        }
    }
}

RegelVenster::Rij RegelVenster::rij(int i)
{
    const int begin = i / kBlok * kBlok;
    auto it = std::find_if(blokken_.begin(), blokken_.end(), [&](const Blok& b) { return b.begin == begin; });
    if (it == blokken_.end()) {
        // Makes room by dropping the block with the lowest clock value, the one used longest ago.
        if (blokken_.size() >= kBewaardeBlokken)
            blokken_.erase(std::min_element(blokken_.begin(), blokken_.end(),
                [](const Blok& a, const Blok& b) { return a.gebruikt < b.gebruikt; }));
        blokken_.push_back(leesBlok(begin));
        it = blokken_.end() - 1;
    }
    it->gebruikt = ++klok_;
    // The pointer goes into a kept block, so use it before another `rij` call, which may drop or
    // move blocks.
    return it->waarden.data() + static_cast<size_t>(i - begin) * kAantalVelden;
}

// A line the file no longer has (another program deleted it) reads as empty: the grid
// asks while it paints, where nothing may throw.
RegelVenster::Blok RegelVenster::leesBlok(int begin)
{
    // The last block may be shorter: with 150 lines, the block from 128 holds 22.
    const int einde = std::min(begin + kBlok, static_cast<int>(regels_.size()));
    Blok blok { begin, 0, std::vector<db::Value>(static_cast<size_t>(einde - begin) * kAantalVelden) };
    std::vector<int64_t> gevraagd;
    for (int i = begin; i < einde; ++i)
        if (!weg(static_cast<size_t>(i)))
            gevraagd.push_back(regels_[static_cast<size_t>(i)]);
    if (gevraagd.empty())
        return blok;
    try {
        const RecordRef r = selectie_.RegelsUitSelectie(gevraagd);
        if (!r.IsOpen())
            return blok;
        const db::Recordset& rs = *r;
        std::array<size_t, kAantalVelden> veld;
        veld.fill(kGeen);
        // Columns are matched by name, so their order in the result is free. An absent one keeps
        // `kGeen` and its values stay unset.
        for (size_t c = 0; c < rs.fieldCount(); ++c)
            for (size_t v = 0; v < kAantalVelden; ++v)
                if (veld[v] == kGeen && gelijk(rs.fieldName(c), kVelden[v]))
                    veld[v] = c;
        if (veld[REGEL] == kGeen)
            return blok;
        std::vector<bool> gevuld(static_cast<size_t>(einde - begin), false);
        // Rows may arrive in any order; each goes to the first unfilled, undeleted place with its
        // number.
        for (const auto rij : rs.rows()) {
            const int64_t regel = rij[veld[REGEL]].toInt();
            for (int i = begin; i < einde; ++i) {
                const auto p = static_cast<size_t>(i - begin);
                if (gevuld[p] || weg(static_cast<size_t>(i)) || regels_[static_cast<size_t>(i)] != regel)
                    continue;
                gevuld[p] = true;
                for (size_t v = 0; v < kAantalVelden; ++v)
                    if (veld[v] != kGeen)
                        blok.waarden[p * kAantalVelden + v] = rij[veld[v]];
                break;
            }
        }
    } catch (const std::exception&) {
        // Read while the grid paints: the lines show empty.
    }
    return blok;
}

bool RegelVenster::btwTonen(Rij r)
{
    const int64_t code = r[BTW_CODE].isNull() ? 0 : r[BTW_CODE].toInt();
    return code != 0 && r[BTW_REK].toInt() != r[REKEN].toInt();
}

} // namespace tkr::boeking
