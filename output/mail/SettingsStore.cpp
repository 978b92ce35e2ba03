/*
 * Passes the program's store calls on unchanged to the shared settings functions, while the memory
 * store keeps its texts in a map keyed by application, section and value name. A read uses find,
 * so asking for an absent name adds no entry; saving the same three names again replaces the text.
 */
#include "output/mail/SettingsStore.h"

#include "platform/settings/AppSettings.h"

namespace tkr::mail {

std::string ProgramSettingsStore::GetSetting(
    const std::string& appName, const std::string& section, const std::string& key, const std::string& def)
{
    return settings::GetSetting(appName, section, key, def);
}

void ProgramSettingsStore::SaveSetting(
    const std::string& appName, const std::string& section, const std::string& key, const std::string& value)
{
    settings::SaveSetting(appName, section, key, value);
}

std::string MemorySettingsStore::GetSetting(
    const std::string& appName, const std::string& section, const std::string& key, const std::string& def)
{
    auto it = values.find({ appName, section, key });
    return it == values.end() ? def : it->second;
}

void MemorySettingsStore::SaveSetting(
    const std::string& appName, const std::string& section, const std::string& key, const std::string& value)
{
    values[{ appName, section, key }] = value;
}

} // namespace tkr::mail
