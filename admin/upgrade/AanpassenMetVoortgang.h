#pragma once
// The layout upgrade as the program's doors run it: with the banner and the progress
// bar over status panel 3; and any other long run that holds the program shown so.
#include "admin/upgrade/DatabaseAanpassen.h"

#include <functional>

namespace tkr::admin {

// Upgrades `bestand` (see PasDatabaseAan) while the main window shows the green banner
// and a progress bar that moves, at least a few times a second, also while one long
// statement runs; the main window is painted meanwhile, without taking input. Afterwards
// the bar is gone and the banner is back at rest, or shows the red banner when the
// upgrade failed. Every door that upgrades an administration goes through here.
// `interval` is how often the bar is painted at most; `wijze` says how the file is
// written (see Schrijfwijze).
AanpasResultaat PasAanMetVoortgang(const std::filesystem::path& bestand, std::string_view administratieNaam,
    Money dagboekSaldo = Money(),
    std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100),
    Schrijfwijze wijze = Schrijfwijze::InGebruik);

// Runs `werk` on a thread of its own while this thread shows the progress bar of long
// runs (MainWindowPort::ToonVoortgang) every `interval`, from 0 to where the run ends;
// it leaves the bar standing for the caller to take away. `werk` tells how far it is
// through the AanpasVoortgang it is handed, from its own thread: `melding` how far of
// the whole, `deel` where the part that begins will end. While it tells nothing, the
// bar goes on at half the pace the run has told so far (by one thousandth at least every
// other tick), never past the end of the part that runs, so that it moves through one
// long statement without running ahead of the work. What `werk` throws is thrown here,
// after the bar was painted the last time.
void MetVoortgangsbalk(const std::function<void(const AanpasVoortgang&)>& werk,
    std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100));

} // namespace tkr::admin
