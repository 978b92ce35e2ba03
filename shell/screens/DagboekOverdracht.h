#pragma once
// A screen that works on the journal chosen in another screen (the journal list, the
// mutation overview): the opener hands the journal over before the screen loads, and the
// screen keeps it as its own and hands it on to what it opens.
#include "records/MutatieBoeken.h"
#include "shell/menu/Menus.h"

#include <QWidget>
#include <string>
#include <string_view>

namespace tkr::lijsten {

class OpentOpDagboek {
public:
    virtual ~OpentOpDagboek() = default;
    virtual void NeemDagboekOver(const Boekingsdagboek& dagboek) = 0;
};

// Hands the journal to a screen that takes it (before its load when it is made now).
inline void GeefDagboek(QWidget* w, const Boekingsdagboek& dagboek)
{
    if (auto* scherm = dynamic_cast<OpentOpDagboek*>(w))
        scherm->NeemDagboekOver(dagboek);
}

// Shows the screen as menu::ToonScherm does, handing it the journal first.
inline QWidget* ToonOpDagboek(
    const std::string& naam, const Boekingsdagboek& dagboek, bool eerstOntladen = false)
{
    return menu::ToonScherm(naam, eerstOntladen, [&](QWidget* w) { GeefDagboek(w, dagboek); });
}

// The same for a command of the caller's, as menu::ToonSchermVoor.
inline QWidget* ToonOpDagboekVoor(const std::string& naam, std::string_view opdracht,
    const Boekingsdagboek& dagboek, bool eerstOntladen = false)
{
    return menu::ToonSchermVoor(naam, opdracht, eerstOntladen, [&](QWidget* w) { GeefDagboek(w, dagboek); });
}

} // namespace tkr::lijsten
