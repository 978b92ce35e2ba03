#pragma once
// The planning screens: the planning period, the plan-week entry and the planning overview.

namespace tkr::service {

// Registers the planning screens with the menu table.
void RegistreerPlanningSchermen();

} // namespace tkr::service
