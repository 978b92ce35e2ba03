/*
 * Maps an application name to its own INI file and reads, stores and removes values there through
 * the profile functions. Each operation gets its path from SettingsFile, so a bad name throws
 * SettingsError before any file is used. Storing and removing also turn a result of 0 into
 * SettingsError.
 */
#include "platform/settings/AppSettings.h"

#include "platform/ini/IniFile.h"

#include <cstdlib>
#include <system_error>

namespace tkr::settings {

namespace {

// Settings values are paths and names; the registry they stand in for had no 254-character
// limit, so read with a large buffer.
constexpr uint32_t ReadBuffer = 32768;

// An unset variable reads as empty, since a std::string cannot be made from a null pointer. Unset
// and empty thus both lead to the default folder.
std::string env(const char* name)
{
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

} // namespace

std::filesystem::path SettingsFolder()
{
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty())
        config = env("HOME") + "/.config";
    return std::filesystem::path(config) / "telkaro";
}

std::filesystem::path SettingsFile(const std::string& appName)
{
    if (appName.empty() || appName == "." || appName == ".." || appName.find('/') != std::string::npos
        || appName.find('\0') != std::string::npos)
        throw SettingsError("Ongeldige naam voor de instellingen: " + appName);
    // The extension is appended as text, so a dot in the name survives: "a.b" gives "a.b.ini".
    return SettingsFolder() / (appName + ".ini");
}

std::string GetSetting(
    const std::string& appName, const std::string& section, const std::string& key, const std::string& def)
{
    std::string value;
    profile::GetPrivateProfileString(section, key, def, value, ReadBuffer, SettingsFile(appName).string());
    return value;
}

void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
    const std::string& setting)
{
    std::filesystem::path file = SettingsFile(appName);
    std::error_code ec;
    // The error code overload keeps this from throwing; a folder that could not be made shows up
    // as a failed write just below.
    std::filesystem::create_directories(file.parent_path(), ec);
    if (profile::WritePrivateProfileString(section, key, setting, file.string()) == 0)
        throw SettingsError("De instelling " + key + " kon niet worden opgeslagen in " + file.string());
}

void DeleteSetting(const std::string& appName, const std::string& section, const std::string& key)
{
    std::filesystem::path file = SettingsFile(appName);
    if (profile::WritePrivateProfileString(section, key, std::nullopt, file.string()) == 0)
        throw SettingsError("De instelling " + key + " kon niet worden verwijderd uit " + file.string());
}

} // namespace tkr::settings
