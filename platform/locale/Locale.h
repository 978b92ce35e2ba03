#pragma once
// The user's number conventions and the edition of the system, read once at start.
#include <cstdint>
#include <string>

namespace tkr::locale {

// Decimal separator and list separator of the user's locale (Dutch defaults "," and ";").
// The list separator is never equal to the decimal separator.
extern std::string DecimaalTeken;
extern std::string LijstScheidingsteken;

// -1 on a workstation (and after a login in the hosted mode), 0 on a server edition.
extern int16_t WerkstationModus;
// -1 on a server edition (the hosted mode), 0 on a workstation.
extern int16_t ServerModus;

} // namespace tkr::locale

namespace tkr::GetLocalInfo {

// The items of the user's locale that the program asks for.
enum class LocaleItem { DecimalSeparator, ListSeparator };

// The item as text for the user's locale, taken from the environment (LC_ALL, LC_NUMERIC,
// LANG). Without a usable locale (none set, "C", "POSIX" or one this system does not have)
// the Dutch conventions apply: "," and ";".
std::string GetLocaleText(LocaleItem item);

// Sets DecimaalTeken and LijstScheidingsteken from the user's locale.
void ReadSeparators();

// The rule itself: d and l are the locale's decimal and list separators. A decimal
// separator other than "." or "," leaves the list separator as it was.
void KiesScheidingstekens(const std::string& d, const std::string& l);

} // namespace tkr::GetLocalInfo

namespace tkr::WinVersion {

// Product types: 1 workstation, 2 domain controller, 3 server.
struct VersionRecord {
    int ProductType = 1;
};

// The edition is a setting of the installation: TKR_HOSTED=1 in the environment makes this
// a server edition (the hosted mode, with a login per user); otherwise a workstation.
void GetWindowsVersion();

// Sets WerkstationModus and ServerModus from the record; returns ServerModus.
int16_t SetEditionFlags(const VersionRecord& record);

} // namespace tkr::WinVersion
