#pragma once
// Makes the backup and restore screen, the booking-file maintenance screen, the update
// screen, the dictionary tool and the help of the Help menus known to the main window, so that its menu opens
// them.

namespace tkr::onderhoud {

void RegistreerOnderhoudSchermen();

} // namespace tkr::onderhoud
