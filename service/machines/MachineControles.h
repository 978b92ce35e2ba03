#pragma once
// The four machine check lists: each scans the customer and machine tables for one kind
// of inconsistency and hands every finding over as it comes. Nothing is written.
#include <array>
#include <functional>
#include <string>

namespace tkr::service {

enum class MachineControle {
    Planweek, // customers whose first machine row carries other plan weeks
    Nummers1, // machines whose number differs from their place 1, 2, 3 … of the customer
    Naam, // machines whose kind is no article
    Nummers2, // machines repeating the customer and number of the machine before them
};

// A finding: "Bedrijf", then "PW Klant" / "Machine", "PW Machine" / "MachineNr", "ID",
// as the database holds them.
using ControleVondst = std::array<std::string, 4>;

struct ControleVoortgang {
    // The number of rows the scan walks, once before the first row.
    std::function<void(int aantal)> begin;
    // After each row; false stops the scan (the list was closed).
    std::function<bool(int gedaan)> stap;
    std::function<void(const ControleVondst&)> vondst;
};

// Runs the scan; a failing query or row ends it by its exception, with the findings so
// far handed over. Returns the number of findings.
int VoerControleUit(MachineControle soort, const ControleVoortgang& voortgang);

// The plan weeks as the plan-week check compares them: without empty weeks, dashes and
// the blanks at both ends ("12-15 __-__" gives "1215").
std::string VergelijkbarePlanweek(const std::string& weken);

} // namespace tkr::service
