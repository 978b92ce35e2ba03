#pragma once
// The program object: where the program's files live, its title and its version.
#include <string>

namespace tkr::App {

// The program folder: $TKR_HOME when set, else $XDG_DATA_HOME/telkaro
// (~/.local/share/telkaro). Report files, Database/, telebank/ and mail-map/ live here.
std::string Path();

// The program's title; the settings store files its values under it.
inline constexpr const char* Title = "Morvane";

// The program's version.
inline constexpr int Major = 3;
inline constexpr int Minor = 4;
inline constexpr int Revision = 0;

// The name of this computer (empty when the system cannot tell).
std::string ComputerName();

} // namespace tkr::App
