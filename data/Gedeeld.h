#pragma once
// The main window's banner and message box, as the record classes may show them; the
// state of the open administration and the locale values come along.
#include "common/state/Administratiestaat.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "platform/core/Money.h"
#include "platform/settings/Registry.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tkr {

// The banner of the main window, for the few messages the record classes own
// (colours Groen, Rood, Zwart, Wit of the main window).
void ToonMededeling(const std::string& tekst, long achtergrond, long voorgrond);

namespace data {
// The message box, which the main window connects at start (the record classes
// themselves show no windows).
inline std::function<void(const std::string& tekst)> MeldingsVenster;
} // namespace data
void ToonMeldingsVenster(const std::string& tekst);

} // namespace tkr
