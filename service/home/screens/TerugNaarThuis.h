#pragma once
// What the loaded home screen hands the lists and dialogues that open over it. Such a
// screen is registered here rather than with the menu alone: it is made with the home
// screen's hand-back and call side, and keeps them as its own.
#include "common/state/Bewerking.h"
#include "schermnamen/Deur.h"
#include "service/home/ThuisTerug.h"
#include "shell/menu/Menus.h"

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

// What the loaded home screen hands the screens over it now; empty when none is loaded.
Thuis HuidigThuis();

using OverThuisMaker = std::function<QWidget*(const menu::Opening&, const Thuis&)>;
// Registers the screen with the menu. It is made with the Thuis of the home screen loaded
// when it opens (an empty one when none is). An empty maker removes the screen.
void RegistreerOverThuis(const std::string& naam, OverThuisMaker maker);

// A screen over the home screen that opens on a value behind its door: made with the
// opening, the Thuis and the value.
template <typename Waarde>
using OverThuisDeurMaker = std::function<QWidget*(const menu::Opening&, const Thuis&, const Waarde&)>;
namespace detail {
// The door's maker: the screen is made with the Thuis of the home screen loaded when it
// opens. It makes the screen `maker` makes, so that the rule of a loaded screen
// (menu::Geladen) is checked against it.
template <typename Waarde, typename Maker> auto metThuis(Maker maker)
{
    return [maker = std::move(maker)](const menu::Opening& o, const Waarde& w) {
        return maker(o, HuidigThuis(), w);
    };
}
} // namespace detail

// The same for a screen that opens on a value behind its door (a card in the mode its
// opener asks, the report entry on an agenda message), with what a loaded one does when
// the door hands it a new value (menu::Geladen).
template <typename Waarde, typename Regel, typename Maker>
void RegistreerOverThuis(schermnaam::Deur<Waarde> deur, Regel regel, Maker maker)
{
    menu::RegistreerScherm(deur, regel, detail::metThuis<Waarde>(std::move(maker)));
}
// A second door into a screen registered already (menu::RegistreerOokDeur): opened by its
// name alone, the screen stays as the first registration made it.
template <typename Waarde, typename Regel, typename Maker>
void RegistreerOokOverThuis(schermnaam::Deur<Waarde> deur, Regel regel, Maker maker)
{
    menu::RegistreerOokDeur(deur, regel, detail::metThuis<Waarde>(std::move(maker)));
}

} // namespace tkr::service
