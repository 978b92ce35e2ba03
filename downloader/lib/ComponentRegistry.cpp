/*
 * Keeps a text file of sections that tells which library holds a component, and makes objects from
 * it. CreateObject reads the file afresh on each call and goes from a name to a class id, then to
 * a library and its class factory. UpdateRegistry reads the file under a lock, edits the sections
 * in memory and renames a complete new file into place. Readers take no lock: because of the
 * rename they open either the old file or the new one.
 */
#include "downloader/lib/ComponentRegistry.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace tkr::downloader {

std::string GuidText(const GUID& g)
{
    // Room for 38 characters and the closing NUL. The digits are upper case, and CreateObject
    // looks for section names in exactly this form.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1, g.Data2,
        g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
        g.Data4[7]);
    return text;
}

std::optional<GUID> ParseGuid(const std::string& text)
{
    if (text.size() != 38 || text.front() != '{' || text.back() != '}')
        return std::nullopt;
    std::string hex;
    // Positions 1 to 36 lie between the braces. Without the four dashes exactly 32 hex digits
    // remain, so stoul below cannot fail and the offsets 0, 8, 12 and 16 fit.
    for (size_t i = 1; i < 37; ++i) {
        const char c = text[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != '-')
                return std::nullopt;
            continue;
        }
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        hex.push_back(c);
    }
    auto number = [&](size_t at, size_t digits) { return std::stoul(hex.substr(at, digits), nullptr, 16); };
    GUID g;
    g.Data1 = static_cast<uint32_t>(number(0, 8));
    g.Data2 = static_cast<uint16_t>(number(8, 4));
    g.Data3 = static_cast<uint16_t>(number(12, 4));
    for (size_t i = 0; i < 8; ++i)
        g.Data4[i] = static_cast<uint8_t>(number(16 + 2 * i, 2));
    return g;
}

} // namespace tkr::downloader

namespace tkr::components {

using namespace tkr::downloader;

std::filesystem::path RegistryPath()
{
    if (const char* own = std::getenv("TKR_COMPONENT_REGISTRY"); own && *own)
        return own;
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".config";
    else
        base = std::filesystem::temp_directory_path();
    return base / "telkaro" / "components.ini";
}

std::vector<Section> ReadRegistry(const std::filesystem::path& file)
{
    std::vector<Section> sections;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            sections.push_back({ line.substr(1, line.size() - 2), {} });
            continue;
        }
        const size_t eq = line.find('=');
        // Lines without '=' and values before the first section are dropped, so the next
        // UpdateRegistry does not write them back. Only the first '=' divides: "a=b=c" gives key
        // "a" and value "b=c".
        if (eq == std::string::npos || sections.empty())
            continue;
        sections.back().values.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    return sections;
}

// The first match wins. A missing key and an empty value both come back as an empty text, which
// CreateObject treats as not registered.
std::string Lookup(const std::vector<Section>& sections, const std::string& section, const std::string& key)
{
    for (const Section& s : sections)
        if (s.name == section)
            for (const auto& [k, v] : s.values)
                if (k == key)
                    return v;
    return {};
}

namespace {

// Holds an exclusive lock on a file beside the registry while it lives.
class RegistryLock {
public:
    explicit RegistryLock(const std::filesystem::path& registry)
    {
        // The lock is on a separate file because UpdateRegistry replaces the registry itself by
        // rename: a lock on the old file would not hold back a process that opens the new one.
        fd_ = ::open((registry.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ >= 0)
            ::flock(fd_, LOCK_EX);
    }
    ~RegistryLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegistryLock(const RegistryLock&) = delete;
    RegistryLock& operator=(const RegistryLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace

bool UpdateRegistry(const std::vector<Section>& entries, bool remove)
{
    const std::filesystem::path file = RegistryPath();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    RegistryLock lock(file);
    if (!lock.held())
        return false;
    std::vector<Section> sections = ReadRegistry(file);
    // A section named in entries goes as a whole, also when adding, so registering twice leaves
    // one copy and no old keys. For a removal only the names in entries count.
    std::erase_if(sections, [&](const Section& s) {
        for (const Section& e : entries)
            if (e.name == s.name)
                return true;
        return false;
    });
    if (!remove)
        sections.insert(sections.end(), entries.begin(), entries.end());
    std::ostringstream text;
    for (const Section& s : sections) {
        text << '[' << s.name << "]\n";
        for (const auto& [k, v] : s.values)
            text << k << '=' << v << '\n';
        text << '\n';
    }
    const std::string bytes = text.str();
    std::string temp = file.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // The call stands before ok so that && cannot skip it: sync and close run after a failed write
    // too. Syncing before the rename puts the contents on disk before the file gets its final
    // name.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = std::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

HRESULT CreateObject(const std::string& classIdOrProgId, const GUID& iid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    *ppv = nullptr;
    const std::vector<Section> registry = ReadRegistry(RegistryPath());
    std::string clsidText = classIdOrProgId;
    // Text that is no class id is looked up as a ProgID. Passing the id through ParseGuid and
    // GuidText also brings lower-case digits into the form of the section names.
    if (!ParseGuid(clsidText))
        clsidText = Lookup(registry, "ProgID " + classIdOrProgId, "CLSID");
    const std::optional<GUID> clsid = ParseGuid(clsidText);
    if (!clsid)
        return REGDB_E_CLASSNOTREG;
    const std::string library = Lookup(registry, "CLSID " + GuidText(*clsid), "InprocServer");
    if (library.empty())
        return REGDB_E_CLASSNOTREG;
    // A library once loaded stays loaded for the rest of the run.
    static std::mutex mutex;
    static std::map<std::string, void*> loaded;
    void* handle = nullptr;
    {
        std::lock_guard guard(mutex);
        auto it = loaded.find(library);
        if (it == loaded.end()) {
            handle = ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle)
                return CLASS_E_CLASSNOTAVAILABLE;
            it = loaded.emplace(library, handle).first;
        }
        handle = it->second;
    }
    using GetClassObject = HRESULT (*)(const GUID*, const GUID*, void**);
    auto getClassObject = reinterpret_cast<GetClassObject>(::dlsym(handle, "DllGetClassObject"));
    if (!getClassObject)
        return CLASS_E_CLASSNOTAVAILABLE;
    IClassFactory* factory = nullptr;
    HRESULT hr = getClassObject(&*clsid, &IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (hr != S_OK || !factory)
        return hr != S_OK ? hr : CLASS_E_CLASSNOTAVAILABLE;
    hr = factory->CreateInstance(nullptr, iid, ppv);
    // The factory served this one creation; its reference is given back whether or not
    // CreateInstance succeeded.
    factory->Release();
    return hr;
}

} // namespace tkr::components
