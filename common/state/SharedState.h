#pragma once
// The shared values of the application shell: the state object (the command code, the
// edit mode, the screen state of the list screens, the open administration) and the
// start-up values read from the user's locale.
#include "common/state/Administratiestaat.h"
#include "platform/core/Money.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Registry.h"

#include <cstdint>
#include <string>

namespace tkr {

// Start-up values read from the user's locale and the edition of the system.
using locale::DecimaalTeken;
using locale::LijstScheidingsteken;
using locale::ServerModus;
using locale::WerkstationModus;

// The service product's one database file in its folder, without the extension; the
// status bar names this file.
inline constexpr const char* kServiceDatabaseBestand = "Zept";

} // namespace tkr
