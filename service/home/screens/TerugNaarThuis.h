#pragma once
// What the loaded home screen hands the lists and dialogues that open over it. Such a
// screen is registered here rather than with the menu alone: it is made with the home
// screen's hand-back and call side, and keeps them as its own.
#include "service/home/ThuisTerug.h"

#include <functional>
#include <string>

class QWidget;

namespace tkr::menu {
struct Opening;
}

namespace tkr::service {

class ServiceActieOmgeving;

// The home screen's call side (the line, the call button and the call label), asked for
// at each use: nothing once the home screen has closed, so that no screen over it keeps
// the home screen beyond its life.
using BelZijde = std::function<ServiceActieOmgeving*()>;

// The home screen under a list: its hand-back (safe to call after the home screen closed:
// it does nothing then) and its call side. Both empty while no home screen is loaded.
struct Thuis {
    NaarThuis terug;
    BelZijde belzijde;
};

using OverThuisMaker = std::function<QWidget*(const menu::Opening&, const Thuis&)>;
// Registers the screen with the menu. Until a home screen is loaded, and after it closed,
// the screen is made with an empty Thuis; the loaded home screen hands its own. An empty
// maker removes the screen.
void RegistreerOverThuis(const std::string& naam, OverThuisMaker maker);

} // namespace tkr::service
