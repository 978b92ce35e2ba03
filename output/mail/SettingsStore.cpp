#include "output/mail/SettingsStore.h"

namespace tkr::mail {

std::optional<std::string> MemorySettingsStore::GetSetting(
    const std::string& appName, const std::string& section, const std::string& key)
{
    auto it = values.find({ appName, section, key });
    if (it == values.end())
        return std::nullopt;
    return it->second;
}

void MemorySettingsStore::SaveSetting(
    const std::string& appName, const std::string& section, const std::string& key, const std::string& value)
{
    values[{ appName, section, key }] = value;
}

} // namespace tkr::mail
