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

// A screen that, kept loaded out of sight, takes up the work of the command it is shown
// again for.
class OpentOpnieuw {
public:
    virtual void OpenOpnieuw(const Opening& opening) = 0;

protected:
    ~OpentOpnieuw() = default;
};

namespace detail {
// What every NeemtOpnieuw is, whatever its value: the menu finds a loaded screen's by it.
class NeemtOpnieuwBasis {
protected:
    virtual ~NeemtOpnieuwBasis() = default;
};
} // namespace detail

// A screen that, loaded, takes a new value through its door (schermnaam::Deur) and goes
// on with it, where making it anew would cost what keeping it loaded saves.
template <typename Waarde> class NeemtOpnieuw : public virtual detail::NeemtOpnieuwBasis {
public:
    virtual void NeemOpnieuw(const Opening& opening, const Waarde& waarde) = 0;

protected:
    ~NeemtOpnieuw() = default;
};

} // namespace tkr::menu
