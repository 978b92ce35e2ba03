#pragma once
// Makes the administration screens known to the main window, so that its menu and its
// start-up open them.

namespace tkr::admin {

void RegistreerAdministratieSchermen();

} // namespace tkr::admin
