#pragma once
// The layout upgrade as the program's doors run it: with the banner and the progress
// bar over status panel 3.
#include "admin/upgrade/DatabaseAanpassen.h"

namespace tkr::admin {

// Upgrades `bestand` (see PasDatabaseAan) while the main window shows the green banner
// and a progress bar that moves, at least a few times a second, also while one long
// statement runs; the main window is painted meanwhile, without taking input. Afterwards
// the bar is gone and the banner is back at rest, or shows the red banner when the
// upgrade failed. Every door that upgrades an administration goes through here.
// `interval` is how often the bar is painted at most.
AanpasResultaat PasAanMetVoortgang(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo = Money(),
    std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100));

} // namespace tkr::admin
