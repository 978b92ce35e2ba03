#pragma once
// Per-user application settings: one INI file per application name in the user's
// settings folder ($XDG_CONFIG_HOME/telkaro, by default ~/.config/telkaro), with sections
// and values inside it. Value and section names match in any case. Values are texts;
// a value never written reads as the default.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace tkr::settings {

class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::filesystem::path SettingsFolder();

// The file of an application name. The name becomes a file name, so it must be one plain
// name: not empty, no "/", no NUL, not "." or ".."; otherwise SettingsError.
std::filesystem::path SettingsFile(const std::string& appName);

std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
    const std::string& def = {});

// Stores the value, creating folder and file as needed; SettingsError when it cannot be
// written (a value holding a line break cannot be stored either).
void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
    const std::string& setting);

// Removes the value; nothing happens when it is not there.
void DeleteSetting(const std::string& appName, const std::string& section, const std::string& key);

} // namespace tkr::settings
