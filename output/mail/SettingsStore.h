#pragma once
// The per-user settings store as the mail client sees it: texts under an
// application name, a section and a value name. The program wires in its own
// store; MemorySettingsStore serves tools and tests.
#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace tkr::mail {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nothing when the value is absent. May throw.
    virtual std::optional<std::string> GetSetting(
        const std::string& appName, const std::string& section, const std::string& key)
        = 0;
    // May throw when the store cannot be written.
    virtual void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& value)
        = 0;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::optional<std::string> GetSetting(
        const std::string& appName, const std::string& section, const std::string& key) override;
    void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& value) override;

    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

} // namespace tkr::mail
