#pragma once
// The per-user settings store as the mail client sees it: texts under an
// application name, a section and a value name. ProgramSettingsStore is the
// program's own store (one INI file per application name); MemorySettingsStore
// serves tests.
#include <map>
#include <string>
#include <tuple>

namespace tkr::mail {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `def` when the value is absent. May throw.
    virtual std::string GetSetting(const std::string& appName, const std::string& section,
        const std::string& key, const std::string& def)
        = 0;
    // May throw when the store cannot be written.
    virtual void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& value)
        = 0;
};

class ProgramSettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& def) override;
    void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& value) override;
};

class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& def) override;
    void SaveSetting(const std::string& appName, const std::string& section, const std::string& key,
        const std::string& value) override;

    std::map<std::tuple<std::string, std::string, std::string>, std::string> values;
};

} // namespace tkr::mail
