#pragma once
// Makes the administration screens and the layout upgrade known to the main window,
// so that its menu and its start-up open and run them.

namespace tkr::admin {

void RegistreerAdministratieSchermen();

} // namespace tkr::admin
