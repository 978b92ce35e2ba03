#pragma once
// The interfaces of the support library Downloader (libDownloader.so), as
// its clients see them: class and interface identifiers, result codes, and
// the three classes' interfaces with their members in slot order.
//
// Every interface starts with the three reference-counting members and the
// four dispatch members; the first member of a class's own interface is slot 7.
// A member returns a result code; its value travels in the last argument.
// Booleans are 16-bit: -1 true, 0 false.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QImage;
class QPaintDevice;

namespace tkr {
class IniWindow;
}

namespace tkr::downloader {

using HRESULT = int32_t;
using VARIANT_BOOL = int16_t;
constexpr VARIANT_BOOL VARIANT_TRUE = -1;
constexpr VARIANT_BOOL VARIANT_FALSE = 0;

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
constexpr HRESULT CLASS_E_NOAGGREGATION = static_cast<HRESULT>(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = static_cast<HRESULT>(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = static_cast<HRESULT>(0x80040154);
constexpr HRESULT DISP_E_UNKNOWNNAME = static_cast<HRESULT>(0x80020006);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);
constexpr HRESULT DISP_E_OVERFLOW = static_cast<HRESULT>(0x8002000A);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
constexpr HRESULT E_ACCESSDENIED = static_cast<HRESULT>(0x80070005);

// A failure code that carries an error number of the classes' own (facility
// "control", as automation errors do).
constexpr HRESULT ErrorResult(int32_t number)
{
    return static_cast<HRESULT>(0x800A0000u | (number & 0xFFFF));
}

struct GUID {
    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    uint8_t Data4[8] = {};
    bool operator==(const GUID&) const = default;
};

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string GuidText(const GUID& g);
std::optional<GUID> ParseGuid(const std::string& text);

constexpr GUID IID_IUnknown { 0x00000000, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
constexpr GUID IID_IDispatch { 0x00020400, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
constexpr GUID IID_IClassFactory { 0x00000001, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
constexpr GUID IID_IPicture { 0x7BF80980, 0xBF32, 0x101A,
    { 0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };

constexpr GUID LIBID_Downloader { 0x3C29FF6E, 0x12CE, 0x4ACA,
    { 0x9F, 0xD8, 0x35, 0x01, 0x5C, 0x8B, 0xAE, 0x39 } };
constexpr GUID CLSID_clsGradient { 0x091A24EE, 0x3849, 0x44DA,
    { 0xB2, 0x55, 0xAE, 0x62, 0x1B, 0x86, 0xC0, 0xD2 } };
constexpr GUID IID__clsGradient { 0xF790BEC0, 0x51E4, 0x4C8C,
    { 0x8D, 0x66, 0x03, 0x09, 0x52, 0x74, 0xAD, 0x3A } };
constexpr GUID CLSID_cInifile { 0xA1D3BE9B, 0xB4F3, 0x49D1,
    { 0xB7, 0xD6, 0x54, 0xC2, 0x2F, 0xFC, 0xAF, 0x67 } };
constexpr GUID IID__cInifile { 0xD28C53B8, 0x3B7F, 0x401C,
    { 0xA9, 0xC5, 0x99, 0x87, 0xE9, 0x2C, 0x7E, 0xE9 } };
constexpr GUID CLSID_Class1 { 0x90F04D7A, 0x9B60, 0x45CD,
    { 0xAD, 0x3A, 0xCB, 0xB6, 0x45, 0xF0, 0x28, 0xF3 } };
constexpr GUID IID__Class1 { 0x30C47B09, 0x7B35, 0x4BE0, { 0xB0, 0xB3, 0x21, 0xF1, 0x42, 0xFA, 0xCF, 0x71 } };

class IUnknown {
public:
    virtual HRESULT QueryInterface(const GUID& riid, void** ppvObject) = 0;
    virtual uint32_t AddRef() = 0;
    virtual uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

class IUnknown;

// A value of any type for calls by dispatch id. Pointer alternatives pass an
// argument by reference: the member writes its result there.
using VARIANT = std::variant<std::monostate, int16_t, int32_t, float, double, bool, std::string, IUnknown*,
    QPaintDevice*, tkr::IniWindow*, std::string*, int32_t*, std::vector<int32_t>*, std::vector<std::string>*>;

// The arguments of a call, first argument first.
struct DISPPARAMS {
    std::vector<VARIANT> args;
};

constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr HRESULT DISP_E_TYPEMISMATCH = static_cast<HRESULT>(0x80020005);
constexpr HRESULT DISP_E_BADPARAMCOUNT = static_cast<HRESULT>(0x8002000E);

// Late binding: names resolve to the dispatch ids of the interface tables,
// and Invoke calls the member of that id as its slot would.
class IDispatch : public IUnknown {
public:
    virtual HRESULT GetTypeInfoCount(uint32_t* pctinfo) = 0;
    virtual HRESULT GetTypeInfo(uint32_t iTInfo, uint32_t lcid, void** ppTInfo) = 0;
    virtual HRESULT GetIDsOfNames(
        const GUID& riid, const char* const* rgszNames, uint32_t cNames, uint32_t lcid, int32_t* rgDispId)
        = 0;
    // The result of a get or a function goes to pVarResult (may be null).
    virtual HRESULT Invoke(int32_t dispIdMember, const GUID& riid, uint32_t lcid, uint16_t wFlags,
        DISPPARAMS* pDispParams, VARIANT* pVarResult, void* pExcepInfo, uint32_t* puArgErr)
        = 0;

protected:
    ~IDispatch() = default;
};

class IClassFactory : public IUnknown {
public:
    virtual HRESULT CreateInstance(IUnknown* pUnkOuter, const GUID& riid, void** ppvObject) = 0;
    virtual HRESULT LockServer(int32_t fLock) = 0;

protected:
    ~IClassFactory() = default;
};

// A loaded picture, reference-counted.
class IPicture : public IUnknown {
public:
    virtual HRESULT get_Width(int32_t* pWidth) = 0; // pixels
    virtual HRESULT get_Height(int32_t* pHeight) = 0;
    virtual HRESULT get_Image(QImage* pImage) = 0;

protected:
    ~IPicture() = default;
};

// The gradient painter.
class _clsGradient : public IDispatch {
public:
    // Paints the whole device; the device may be a widget, a pixmap or an image.
    virtual HRESULT Draw(QPaintDevice** picObj, VARIANT_BOOL* pResult) = 0; // slot 7
    virtual HRESULT BlendColors(
        int32_t lColor1, int32_t lColor2, int32_t lSteps, std::vector<int32_t>* laRetColors, int32_t* pResult)
        = 0;
    virtual HRESULT put_Color1(int32_t lData) = 0;
    virtual HRESULT get_Color1(int32_t* pResult) = 0;
    virtual HRESULT put_Color2(int32_t lData) = 0;
    virtual HRESULT get_Color2(int32_t* pResult) = 0;
    virtual HRESULT put_Angle(float fData) = 0;
    virtual HRESULT get_Angle(float* pResult) = 0; // slot 14

protected:
    ~_clsGradient() = default;
};

// The INI-file class; an unset text is std::nullopt.
using IniText = std::optional<std::string>;
class _cInifile : public IDispatch {
public:
    virtual HRESULT get_LastReturnCode(int32_t* pResult) = 0; // slot 7
    virtual HRESULT get_success(VARIANT_BOOL* pResult) = 0;
    virtual HRESULT put_Default(const IniText* sDefault) = 0;
    virtual HRESULT get_Default(IniText* pResult) = 0;
    virtual HRESULT put_Path(const IniText* sPath) = 0;
    virtual HRESULT get_Path(IniText* pResult) = 0;
    virtual HRESULT put_Key(const IniText* sKey) = 0;
    virtual HRESULT get_Key(IniText* pResult) = 0;
    virtual HRESULT put_Section(const IniText* sSection) = 0;
    virtual HRESULT get_Section(IniText* pResult) = 0;
    virtual HRESULT get_Value(std::string* pResult) = 0;
    virtual HRESULT put_Value(const IniText* sValue) = 0;
    virtual HRESULT DeleteKey() = 0;
    virtual HRESULT DeleteSection() = 0;
    virtual HRESULT get_INISection(std::string* pResult) = 0;
    virtual HRESULT put_INISection(const IniText* sValue) = 0;
    virtual HRESULT get_Sections(std::string* pResult) = 0;
    virtual HRESULT EnumerateCurrentSection(std::vector<std::string>* sKey, int32_t* iCount) = 0;
    virtual HRESULT EnumerateAllSections(std::vector<std::string>* sSections, int32_t* iCount) = 0;
    virtual HRESULT SaveFormPosition(IniWindow* frmThis) = 0;
    // Null minimum sizes are omitted and count as 3000.
    virtual HRESULT LoadFormPosition(IniWindow* frmThis, const double* lMinWidth, const double* lMinHeight)
        = 0;
    // A null default is omitted and counts as 0.
    virtual HRESULT CLngDefault(const std::string& sString, const int32_t* lDefault, int32_t* pResult)
        = 0; // slot 28

protected:
    ~_cInifile() = default;
};

// The resource-to-disk class.
class _Class1 : public IDispatch {
public:
    // A null TempFile is omitted. *pResult is null when the resource could not be written.
    virtual HRESULT LoadPictureResource(
        int32_t ResourceID, const std::string& sResourceType, const std::string* TempFile, IPicture** pResult)
        = 0; // slot 7
    virtual HRESULT SaveResItemToDisk(int16_t iResourceNum, const std::string& sResourceType,
        const std::string& sDestFileName, int32_t* pResult)
        = 0;
    virtual HRESULT GetTempFile(const std::string& strDestPath, const std::string& lpPrefixString,
        int16_t wUnique, std::string* lpTempFilename, VARIANT_BOOL* pResult)
        = 0;
    virtual HRESULT StripTerminator(const std::string& strString, std::string* pResult) = 0;
    virtual HRESULT ErrHandler(std::string* loc, std::string* num, std::string* dscr) = 0; // slot 11

protected:
    ~_Class1() = default;
};

} // namespace tkr::downloader

// The four exports of the library.
extern "C" {
tkr::downloader::HRESULT DllCanUnloadNow();
tkr::downloader::HRESULT DllGetClassObject(
    const tkr::downloader::GUID* rclsid, const tkr::downloader::GUID* riid, void** ppv);
tkr::downloader::HRESULT DllRegisterServer();
tkr::downloader::HRESULT DllUnregisterServer();
}
