#pragma once
// The banners of the home routines: green notices and red refusals in the main window.
#include "common/state/MainWindowPort.h"

#include <string>

namespace tkr::boekhouding {

inline void GroeneMelding(const std::string& tekst, int beep = 0)
{
    Hoofdvenster().Mededeling(tekst, Groen, Zwart, beep);
}

inline void RodeMelding(const std::string& tekst, int beep = 0)
{
    Hoofdvenster().Mededeling(tekst, Rood, Wit, beep);
}

} // namespace tkr::boekhouding
