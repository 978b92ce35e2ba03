#pragma once
// The start-up values read from the user's locale and the edition of the system, the
// name of the service database file, and (through Administratiestaat.h) the state of
// the open administration.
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
