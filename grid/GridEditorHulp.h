#pragma once
// What the files of the grid editor share: its colours, the program values it reads,
// and short conversions between std::string and QString.
#include "common/state/Bewerking.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "grid/GridHost.h"
#include "grid/GridStatus.h"
#include "platform/locale/Locale.h"

#include <QString>
#include <string>

namespace tkr::gridhulp {

inline constexpr long Plain = 0xDFFFFF; // cells outside the current row
inline constexpr long RijKleur = 0x80FFFF; // current row, overlay grid
inline constexpr long CelKleur = 0xC0C0; // current cell, edit box
inline constexpr long Gemarkeerd = 0xFF0000;

inline QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
inline std::string S(const QString& s)
{
    return s.toStdString();
}
inline GridHoofdvenster& MDI()
{
    return GridVenster();
}
inline bool boekhouding()
{
    return MDI().HuidigProduct() == Product::Boekhouding;
}
inline bool servicePlanning()
{
    return MDI().HuidigProduct() == Product::Service;
}
// A key is numeric when its one-character text is a number: the digit keys.
inline bool numeriekeToets(int k)
{
    return k >= '0' && k <= '9';
}
inline QString decimaal()
{
    return Q(locale::DecimaalTeken.empty() ? std::string(",") : locale::DecimaalTeken);
}

} // namespace tkr::gridhulp
