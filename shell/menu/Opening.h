#pragma once
// What a screen is opened with: the command its menu entry or opener hands it, and what
// goes with it. The screen takes it when it is made and keeps it as its own.
#include "shell/menu/MenuTabel.h"

#include <string>

class QWidget;

namespace tkr::menu {

struct Opening {
    // The command the screen is opened for: the menu entry's code, or the one its opener
    // hands on; empty when it is opened for none.
    std::string opdracht {};
    // The command the screen returns its opener to when it closes (an entry with
    // Ook::vorigeMenuknop, or an overview that opens one of its lines).
    std::string terug {};
    // The other values the menu entry hands on.
    Ook ook {};
    // The control that takes the focus back when the screen closes (the opener's own);
    // when null, the control that had the focus when the screen was made. The screen
    // guards it as it is made. A value the screen opens on goes through its door
    // (schermnaam::Deur), not here.
    QWidget* terugFocus = nullptr;
};

namespace detail {
// What every NeemtOpnieuw is, whatever its value: the menu finds a loaded screen's by it.
class NeemtOpnieuwBasis {
public:
    // Once the menu has shown and placed the screen its door handed a value (made now or
    // loaded), the screen starts its work on that value here: a picker seeks what the line
    // that opened it typed. Nothing by default.
    virtual void Getoond() { }

protected:
    virtual ~NeemtOpnieuwBasis() = default;
};
} // namespace detail

// A screen that, loaded, takes a new value of its door (schermnaam::Deur) in place and
// keeps what the user typed, or asks first (kVraagOpnieuwOpenen) where the value brings a
// text of its own for a box the user typed in: registered so (menu::Geladen::NeemtWaarde),
// the menu hands a loaded one the value instead of making it anew. `opening` carries the
// command it is shown again for (empty for none), which it takes up first. Opened again by
// its name alone (a menu entry), it is handed its door's empty value, as a new one is made
// with. A screen that cannot take the value now (a mail form still sending) says so itself.
template <typename Waarde> class NeemtOpnieuw : public virtual detail::NeemtOpnieuwBasis {
public:
    virtual void NeemOpnieuw(const Opening& opening, const Waarde& waarde) = 0;

protected:
    ~NeemtOpnieuw() = default;
};

// The question before what the user typed in a screen goes for a new value: the screen
// made anew for it, or a screen that takes it in place over text the user typed.
inline constexpr const char* kVraagOpnieuwOpenen
    = "Wat u in dit scherm hebt getypt is niet opgeslagen. Wilt u het scherm toch opnieuw openen?";

// A screen that holds what the user typed and did not store says so: one that is made
// anew for a new value (menu::Geladen::NieuwNaVraag) asks the user first.
class HeeftOngeslagenInvoer {
public:
    virtual bool NietOpgeslagen() const = 0;

protected:
    ~HeeftOngeslagenInvoer() = default;
};

} // namespace tkr::menu
