#pragma once
// Makes the backup and restore screen and the booking-file maintenance screen known
// to the main window, so that its menu opens them.

namespace tkr::onderhoud {

void RegistreerOnderhoudSchermen();

} // namespace tkr::onderhoud
