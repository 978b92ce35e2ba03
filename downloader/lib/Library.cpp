// The frame of the library: its exports, the class factories and the entries
// it records in the component registry.
#include "downloader/lib/Library.h"
#include "downloader/lib/ComponentRegistry.h"

#include <dlfcn.h>
#include <filesystem>

namespace tkr::downloader {

// Kept inside a function so that the counter is made on first use and is ready even for objects
// constructed during static initialisation.
std::atomic<int32_t>& LibraryReferences()
{
    static std::atomic<int32_t> references { 0 };
    return references;
}

namespace {

// The create function must return a new object that already holds one reference, because
// CreateInstance releases exactly one. The iid is only written to the registry; queries are
// answered by the object itself.
struct ClassEntry {
    const char* name;
    GUID clsid;
    GUID iid;
    IUnknown* (*create)();
};

// In the order of the library's classes.
const ClassEntry classes[] = {
    { "clsGradient", CLSID_clsGradient, IID__clsGradient, CreateGradient },
    { "cInifile", CLSID_cInifile, IID__cInifile, CreateIniFile },
    { "Class1", CLSID_Class1, IID__Class1, CreateClass1 },
};

// A factory is counted in LibraryReferences like any other object, so a client that holds one
// keeps DllCanUnloadNow at S_FALSE.
class ClassFactory final : public UnknownObject<IClassFactory> {
public:
    explicit ClassFactory(const ClassEntry& entry)
        : UnknownObject({ IID_IClassFactory })
        , entry_(entry)
    {
    }
    HRESULT CreateInstance(IUnknown* pUnkOuter, const GUID& riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = nullptr;
        if (pUnkOuter)
            return CLASS_E_NOAGGREGATION;
        IUnknown* object = entry_.create();
        // The new object starts with one reference. A successful query raises it to 2 and the
        // Release below leaves 1 for the client; a failed query leaves 1, so the Release deletes
        // the object and *ppv stays null.
        const HRESULT hr = object->QueryInterface(riid, ppv);
        object->Release();
        return hr;
    }
    HRESULT LockServer(int32_t fLock) override
    {
        // Locks share the counter with live objects, so each lock has to be paired with one
        // unlock.
        if (fLock)
            ++LibraryReferences();
        else
            --LibraryReferences();
        return S_OK;
    }

private:
    // Refers to an entry of the static classes table, which outlives every factory.
    const ClassEntry& entry_;
};

std::string libraryFile()
{
    // Looks up the loaded file that contains one of the library's own functions. The path is then
    // made canonical, so that the registry entry does not depend on the working directory; the
    // result is empty when the lookup fails.
    Dl_info info {};
    if (!::dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) || !info.dli_fname)
        return {};
    std::error_code ec;
    const auto canonical = std::filesystem::weakly_canonical(info.dli_fname, ec);
    return ec ? std::string(info.dli_fname) : canonical.string();
}

constexpr const char* automationMarshaller = "{00020424-0000-0000-C000-000000000046}";

// Builds one TypeLib section and three sections per class, ten for the three classes. Registering
// and unregistering both use this list, so the section names match on removal.
std::vector<components::Section> registryEntries()
{
    const std::string file = libraryFile();
    const std::string libid = GuidText(LIBID_Downloader);
    std::vector<components::Section> entries;
    entries.push_back({ "TypeLib " + libid,
        { { "Name", "Downloader" }, { "Version", "1.0" }, { "Locale", "0" }, { "Path", file } } });
    for (const ClassEntry& c : classes) {
        const std::string progId = std::string("Downloader.") + c.name;
        entries.push_back({ "CLSID " + GuidText(c.clsid),
            { { "Name", c.name }, { "ProgID", progId }, { "InprocServer", file },
                { "ThreadingModel", "Apartment" }, { "TypeLib", libid } } });
        entries.push_back({ "ProgID " + progId, { { "CLSID", GuidText(c.clsid) } } });
        entries.push_back({ "Interface " + GuidText(c.iid),
            { { "Name", std::string("_") + c.name }, { "ProxyStub", automationMarshaller },
                { "TypeLib", libid }, { "Version", "1.0" } } });
    }
    return entries;
}

} // namespace

} // namespace tkr::downloader

using namespace tkr::downloader;

extern "C" {

__attribute__((visibility("default"))) HRESULT DllCanUnloadNow()
{
    return LibraryReferences().load() == 0 ? S_OK : S_FALSE;
}

__attribute__((visibility("default"))) HRESULT DllGetClassObject(
    const GUID* rclsid, const GUID* riid, void** ppv)
{
    if (!rclsid || !riid || !ppv)
        return E_POINTER;
    *ppv = nullptr;
    for (const ClassEntry& c : classes) {
        if (c.clsid != *rclsid)
            continue;
        // Same handover as in CreateInstance: the query takes the client's reference and the
        // Release drops the one from construction.
        auto* factory = new ClassFactory(c);
        const HRESULT hr = factory->QueryInterface(*riid, ppv);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

__attribute__((visibility("default"))) HRESULT DllRegisterServer()
{
    return tkr::components::UpdateRegistry(registryEntries(), false) ? S_OK : E_ACCESSDENIED;
}

__attribute__((visibility("default"))) HRESULT DllUnregisterServer()
{
    return tkr::components::UpdateRegistry(registryEntries(), true) ? S_OK : E_ACCESSDENIED;
}
}
