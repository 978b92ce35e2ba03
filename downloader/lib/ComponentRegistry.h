#pragma once
// The program's component registry: a text file in the settings folder that
// records, per class identifier, the library that serves the class, and the
// programmatic names, interfaces and type libraries beside it. Libraries
// write their own entries when registered; clients create classes through it.
#include "downloader/lib/Downloader.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tkr::components {

// $TKR_COMPONENT_REGISTRY when set, else components.ini in the "telkaro"
// folder of $XDG_CONFIG_HOME (~/.config).
std::filesystem::path RegistryPath();

struct Section {
    std::string name;
    std::vector<std::pair<std::string, std::string>> values;
};

std::vector<Section> ReadRegistry(const std::filesystem::path& file);
std::string Lookup(const std::vector<Section>& sections, const std::string& section, const std::string& key);

// Replaces the sections of the same names (or, with `remove`, only removes
// them), keeping every other entry; the file is replaced in one step, under
// a lock against other writers. Returns false when the file could not be written.
bool UpdateRegistry(const std::vector<Section>& entries, bool remove);

// Creates a class by its class identifier ("{...}") or programmatic name
// ("Library.Class") and asks it for the interface. Fails with
// REGDB_E_CLASSNOTREG when the registry does not know the class, and with
// CLASS_E_CLASSNOTAVAILABLE when its library cannot be loaded.
downloader::HRESULT CreateObject(const std::string& classIdOrProgId, const downloader::GUID& iid, void** ppv);

} // namespace tkr::components
