// The INI-file class of the library: the shared INI-file code behind the
// library's interface.
#include "downloader/lib/Library.h"
#include "platform/ini/IniFile.h"

namespace tkr::downloader {

namespace {

// Offers one cInifile object through two routes: the interface slots, called directly, and
// CallMember, reached through Invoke by dispatch id. Both work on the same ini_, so a client may
// mix them. The slots turn null pointers into E_POINTER; CallMember checks the kind of call and
// the argument count, and leaves wrong argument types to the exceptions that Invoke turns into
// result codes.
class IniFileClass final : public DispatchObject<_cInifile> {
public:
    IniFileClass()
        : DispatchObject(IID__cInifile,
            { { "LastReturnCode", 0x68030008 }, { "success", 0x68030007 }, { "Default", 0x68030006 },
                { "Path", 0x68030005 }, { "Key", 0x68030004 }, { "Section", 0x68030003 },
                { "Value", 0x68030002 }, { "DeleteKey", 0x60030009 }, { "DeleteSection", 0x6003000A },
                { "INISection", 0x68030001 }, { "Sections", 0x68030000 },
                { "EnumerateCurrentSection", 0x6003000B }, { "EnumerateAllSections", 0x6003000C },
                { "SaveFormPosition", 0x6003000D }, { "LoadFormPosition", 0x6003000E },
                { "CLngDefault", 0x6003000F } })
    {
    }

    // The getters evaluate the value before give checks the pointer, so ini_ is called even when
    // the result is E_POINTER.
    HRESULT get_LastReturnCode(int32_t* p) override { return give(ini_.LastReturnCode(), p); }
    HRESULT get_success(VARIANT_BOOL* p) override
    {
        return give(ini_.success() ? VARIANT_TRUE : VARIANT_FALSE, p);
    }
    // In the setters a null pointer is an error and leaves ini_ untouched, while a pointer to
    // std::nullopt is valid and passes on an unset text.
    HRESULT put_Default(const IniText* s) override { return s ? (ini_.Default(*s), S_OK) : E_POINTER; }
    HRESULT get_Default(IniText* p) override { return give(ini_.Default(), p); }
    HRESULT put_Path(const IniText* s) override { return s ? (ini_.Path(*s), S_OK) : E_POINTER; }
    HRESULT get_Path(IniText* p) override { return give(ini_.Path(), p); }
    HRESULT put_Key(const IniText* s) override { return s ? (ini_.Key(*s), S_OK) : E_POINTER; }
    HRESULT get_Key(IniText* p) override { return give(ini_.Key(), p); }
    HRESULT put_Section(const IniText* s) override { return s ? (ini_.Section(*s), S_OK) : E_POINTER; }
    HRESULT get_Section(IniText* p) override { return give(ini_.Section(), p); }
    HRESULT get_Value(std::string* p) override { return give(ini_.Value(), p); }
    HRESULT put_Value(const IniText* s) override { return s ? (ini_.Value(*s), S_OK) : E_POINTER; }
    // S_OK says only that the call was made. The outcome held by ini_ has to be read through
    // LastReturnCode or success.
    HRESULT DeleteKey() override { return ini_.DeleteKey(), S_OK; }
    HRESULT DeleteSection() override { return ini_.DeleteSection(), S_OK; }
    HRESULT get_INISection(std::string* p) override { return give(ini_.INISection(), p); }
    HRESULT put_INISection(const IniText* s) override { return s ? (ini_.INISection(*s), S_OK) : E_POINTER; }
    HRESULT get_Sections(std::string* p) override { return give(ini_.Sections(), p); }
    HRESULT EnumerateCurrentSection(std::vector<std::string>* sKey, int32_t* iCount) override
    {
        return sKey && iCount ? (ini_.EnumerateCurrentSection(*sKey, *iCount), S_OK) : E_POINTER;
    }
    HRESULT EnumerateAllSections(std::vector<std::string>* sSections, int32_t* iCount) override
    {
        return sSections && iCount ? (ini_.EnumerateAllSections(*sSections, *iCount), S_OK) : E_POINTER;
    }
    HRESULT SaveFormPosition(IniWindow* frmThis) override
    {
        return frmThis ? (ini_.SaveFormPosition(*frmThis), S_OK) : E_POINTER;
    }
    HRESULT LoadFormPosition(IniWindow* frmThis, const double* lMinWidth, const double* lMinHeight) override
    {
        if (!frmThis)
            return E_POINTER;
        // Each minimum is defaulted on its own: a width of 4500 with a null height passes 4500 and
        // 3000.
        ini_.LoadFormPosition(*frmThis, lMinWidth ? *lMinWidth : 3000, lMinHeight ? *lMinHeight : 3000);
        return S_OK;
    }
    HRESULT CLngDefault(const std::string& sString, const int32_t* lDefault, int32_t* pResult) override
    {
        // Calls a static function, so neither the path, section and key nor the last return code
        // of this object plays a part.
        return give(cInifile::CLngDefault(sString, lDefault ? *lDefault : 0), pResult);
    }

protected:
    HRESULT CallMember(int32_t dispId, Call& call) override
    {
        // An unset text becomes an empty VARIANT, which a client can tell apart from an empty
        // string.
        auto text = [&](const IniText& value) { call.result = value ? VARIANT(*value) : VARIANT(); };
        // Serves the properties whose getter returns a const IniText&. The parameter types also
        // pick the right overload, since getter and setter share one name. A put takes only a
        // string or a pointer to one; an empty VARIANT throws and ends as DISP_E_TYPEMISMATCH, so
        // a text cannot be unset by this route.
        auto textProperty = [&](const IniText& (cInifile::*get)() const, void (cInifile::*put)(IniText)) {
            if (call.is(DISPATCH_PROPERTYGET, 0))
                return text((ini_.*get)()), S_OK;
            if (call.is(DISPATCH_PROPERTYPUT, 1))
                return (ini_.*put)(call.text(0)), S_OK;
            // Reached for a wrong argument count and also for a wrong kind of call, such as a
            // method call on a property.
            return DISP_E_BADPARAMCOUNT;
        };
        switch (dispId) {
        case 0x68030008:
            return call.is(DISPATCH_PROPERTYGET, 0) ? (call.result = ini_.LastReturnCode(), S_OK)
                                                    : DISP_E_BADPARAMCOUNT;
        case 0x68030007:
            // Stores the value as success() returns it, without the mapping to -1 and 0 that
            // get_success makes.
            return call.is(DISPATCH_PROPERTYGET, 0) ? (call.result = ini_.success(), S_OK)
                                                    : DISP_E_BADPARAMCOUNT;
        case 0x68030006:
            return textProperty(&cInifile::Default, &cInifile::Default);
        case 0x68030005:
            return textProperty(&cInifile::Path, &cInifile::Path);
        case 0x68030004:
            return textProperty(&cInifile::Key, &cInifile::Key);
        case 0x68030003:
            return textProperty(&cInifile::Section, &cInifile::Section);
        case 0x68030002:
            if (call.is(DISPATCH_PROPERTYGET, 0))
                return call.result = ini_.Value(), S_OK;
            if (call.is(DISPATCH_PROPERTYPUT, 1))
                return ini_.Value(call.text(0)), S_OK;
            return DISP_E_BADPARAMCOUNT;
        case 0x60030009:
            return call.is(DISPATCH_METHOD, 0) ? DeleteKey() : DISP_E_BADPARAMCOUNT;
        case 0x6003000A:
            return call.is(DISPATCH_METHOD, 0) ? DeleteSection() : DISP_E_BADPARAMCOUNT;
        case 0x68030001:
            if (call.is(DISPATCH_PROPERTYGET, 0))
                return call.result = ini_.INISection(), S_OK;
            if (call.is(DISPATCH_PROPERTYPUT, 1))
                return ini_.INISection(call.text(0)), S_OK;
            return DISP_E_BADPARAMCOUNT;
        case 0x68030000:
            return call.is(DISPATCH_PROPERTYGET, 0) ? (call.result = ini_.Sections(), S_OK)
                                                    : DISP_E_BADPARAMCOUNT;
        case 0x6003000B:
        case 0x6003000C:
            if (call.is(DISPATCH_METHOD, 2)) {
                // Both arguments must hold exactly these pointer types, or ref throws. The names
                // and the count go straight into the client's variables, and call.result is left
                // alone.
                auto* names = call.ref<std::vector<std::string>*>(0);
                auto* count = call.ref<int32_t*>(1);
                return dispId == 0x6003000B ? EnumerateCurrentSection(names, count)
                                            : EnumerateAllSections(names, count);
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x6003000D:
            return call.is(DISPATCH_METHOD, 1) ? SaveFormPosition(call.ref<IniWindow*>(0))
                                               : DISP_E_BADPARAMCOUNT;
        case 0x6003000E:
            if (call.isBetween(DISPATCH_METHOD, 1, 3)) {
                // The optionals keep the converted numbers alive while LoadFormPosition reads them
                // through pointers. Arguments can be left out only from the end: window and 4000
                // give a width of 4000 and a null height, which the slot turns into 3000.
                std::optional<double> width, height;
                if (call.args.size() > 1)
                    width = call.number(1);
                if (call.args.size() > 2)
                    height = call.number(2);
                return LoadFormPosition(
                    call.ref<IniWindow*>(0), width ? &*width : nullptr, height ? &*height : nullptr);
            }
            return DISP_E_BADPARAMCOUNT;
        case 0x6003000F:
            if (call.isBetween(DISPATCH_METHOD, 1, 2)) {
                std::optional<int32_t> fallback;
                // The fallback is rounded to a whole number, so 7.6 becomes 8; a value outside 32
                // bits throws and Invoke returns DISP_E_OVERFLOW. It is converted before the text
                // is read, so its error comes first.
                if (call.args.size() > 1)
                    fallback = call.integer(1);
                int32_t result = 0;
                const HRESULT hr = CLngDefault(call.text(0), fallback ? &*fallback : nullptr, &result);
                call.result = result;
                return hr;
            }
            return DISP_E_BADPARAMCOUNT;
        default:
            return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    // Common end of the getters. T and U may differ, so a plain value can also be assigned to an
    // optional or a narrower result type.
    template <typename T, typename U> static HRESULT give(const T& value, U* out)
    {
        if (!out)
            return E_POINTER;
        *out = value;
        return S_OK;
    }

    // Owned by this object alone, so settings made on one object do not reach another.
    cInifile ini_;
};

} // namespace

// The object is returned with its initial single reference, which passes to the caller; the class
// factory releases it after its query.
IUnknown* CreateIniFile()
{
    return static_cast<_cInifile*>(new IniFileClass());
}

} // namespace tkr::downloader
