#pragma once
// The period dialog without its widgets: two date boxes ("dd-mm-yyyy", typed digit by
// digit from the box's own typing position), the acceptance of each date on Enter, and
// the storing of the period of the periodic figures, with the ledger totals recomputed
// at once when the period begins on 1 January.
#include <array>
#include <string>

namespace tkr::periodieken {

inline constexpr const char* kLeegDatumVak = "__-__-____";

// "1-1-2018" as "01-01-2018", "05-3-2018" as "05-03-2018": a one-digit day or month
// gets its leading zero.
std::string VulDagEnMaandAan(std::string datum);
// True when the box holds a date of the calendar as day-month-year.
bool IsGeldigVak(const std::string& vak);

class PeriodeDialoog {
public:
    enum class Plek { Begin, Eind, Opslaan, Afsluiten };
    enum class Gevolg { Niets, Sluit, Help };

    // Reads the stored period (or the booking year without a settings row) into the
    // boxes; a date that is none gives an empty box. Marks the ledger totals for
    // recomputation, whether or not anything is stored.
    void Laad();

    const std::string& Vak(int i) const { return vakken_.at(static_cast<size_t>(i)); }
    bool EindAan() const { return eindAan_; }
    bool OpslaanAan() const { return opslaanAan_; }
    // Where the focus belongs after the last action.
    Plek Focus() const { return focus_; }
    int CursorPositie() const { return cursor_; }

    // A box gets the focus: typing goes on at its end.
    void VakKrijgtFocus(int vak);
    // A key in box `vak` (a key code of the one vocabulary).
    Gevolg Toets(int vak, int toets);
    // "&Opslaan": both boxes checked again, the end not before the begin, the period
    // stored and, for a period from 1 January, the ledger totals recomputed. True when
    // stored.
    bool Opslaan();

private:
    void Typ(int vak, char cijfer);
    void Accepteer(int vak);
    std::array<std::string, 2> vakken_ { kLeegDatumVak, kLeegDatumVak };
    bool eersteToets_ = true;
    int cursor_ = 10;
    bool eindAan_ = false;
    bool opslaanAan_ = false;
    Plek focus_ = Plek::Begin;
};

} // namespace tkr::periodieken
