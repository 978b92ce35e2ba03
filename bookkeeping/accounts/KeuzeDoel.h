#pragma once
// The booking line that the pick lists of the chart of accounts answer: the account
// list and the cost-centre list, opened as pickers (command code menuknop::Boeken) from the
// line of the booking grid. The booking screen hands itself to the list it opens; a list
// without one, or whose screen is gone, only closes on a choice.
#include "grid/RasterStaat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tkr::grootboek {

class BoekingsRegelDoel {
public:
    virtual ~BoekingsRegelDoel() = default;
    // The line's account cell as it is now.
    virtual std::string Rekening() const = 0;
    // The relation kind the chart marks the chosen account with ("D", "C", "S" or
    // empty) becomes the line's, before the account goes in.
    virtual void ZetRelatieSoort(const std::string& /*letter*/) { }
    // The chosen account (number and name as the list shows them) into the line, which
    // goes on with its next field. False when the line does not take it (it shows its
    // own banner, as for an account that does not fit the journal); the list stays open.
    virtual bool NeemRekeningOver(const std::string& reken, const std::string& naam) = 0;
    // The list refused the account: the line's account cell gets back what it held when
    // the list opened (the list stays open for another choice).
    virtual void HerstelRekening(const std::string& reken) = 0;
    // The chosen cost centre into the line's cost-centre cell ("0" when the list was
    // empty); the line goes on with its next field.
    virtual void NeemKostenPlaatsOver(const std::string& code) = 0;
    // The list closed without a choice: the line goes on in the cell that opened it
    // (column 1 the account, column 5 the cost centre).
    virtual void KeuzeGesloten(int kolom) = 0;
    // The editing state of the grid the line is on; none when the target has no grid.
    virtual RasterStaat* Bewerkstaat() { return nullptr; }
    // The kind of the journal the line is booked in ("N", "I", "V", "B" ...).
    virtual std::string DagboekSoort() const { return {}; }
};

// What a booking line hands the account or cost-centre list it opens as its picker: the
// line it answers, and what the list starts on once shown. Empty (opened by its name
// alone), the list answers no line and starts on nothing.
struct RegelVraag {
    std::weak_ptr<BoekingsRegelDoel> doel;
    // The list starts on the line: the account list as a picker seeks the account number
    // the line holds (`zoekRekening`), or else starts its search on the name with the
    // character typed there (`toets`; 0 or Enter: none).
    bool starten = false;
    int toets = 0;
    int64_t zoekRekening = 0;
    // The line's grid takes the focus back after the key that opened the list: the list
    // takes it once the events in hand have run (LijstScherm::NeemFocusNaOpener).
    bool focusNaToets = false;
};

} // namespace tkr::grootboek
