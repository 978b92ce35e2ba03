#pragma once
// What every object of the library shares: reference counting, interface
// queries, resolving member names to dispatch ids, and the count of live
// objects and factory locks that decides whether the library may be unloaded.
#include "downloader/lib/Downloader.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <strings.h>
#include <type_traits>
#include <variant>
#include <vector>

namespace tkr::downloader {

// Live objects plus locks on class factories.
std::atomic<int32_t>& LibraryReferences();

struct MemberName {
    const char* name;
    int32_t dispId;
};

// Reference counting and interface queries for an object of the library;
// it answers for IUnknown and the interfaces given.
template <class Interface> class UnknownObject : public Interface {
public:
    explicit UnknownObject(std::initializer_list<GUID> iids)
        : iids_(iids)
    {
        ++LibraryReferences();
    }
    virtual ~UnknownObject() { --LibraryReferences(); }
    UnknownObject(const UnknownObject&) = delete;
    UnknownObject& operator=(const UnknownObject&) = delete;

    HRESULT QueryInterface(const GUID& riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        for (const GUID& iid : iids_)
            if (riid == iid || riid == IID_IUnknown) {
                *ppvObject = static_cast<Interface*>(this);
                AddRef();
                return S_OK;
            }
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    uint32_t AddRef() override { return ++references_; }
    uint32_t Release() override
    {
        const uint32_t left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    std::vector<GUID> iids_;
    std::atomic<uint32_t> references_ { 1 };
};

template <class Interface> class DispatchObject : public UnknownObject<Interface> {
public:
    DispatchObject(const GUID& iid, std::initializer_list<MemberName> names)
        : UnknownObject<Interface>({ IID_IDispatch, iid })
        , names_(names)
    {
    }

    HRESULT GetTypeInfoCount(uint32_t* pctinfo) override
    {
        if (!pctinfo)
            return E_POINTER;
        *pctinfo = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(uint32_t, uint32_t, void** ppTInfo) override
    {
        if (ppTInfo)
            *ppTInfo = nullptr;
        return E_NOTIMPL;
    }
    // Member names are matched without regard to case; argument names are unknown.
    HRESULT GetIDsOfNames(
        const GUID&, const char* const* rgszNames, uint32_t cNames, uint32_t, int32_t* rgDispId) override
    {
        if (!rgszNames || !rgDispId || cNames == 0)
            return E_POINTER;
        HRESULT result = S_OK;
        for (uint32_t i = 0; i < cNames; ++i)
            rgDispId[i] = -1;
        for (const MemberName& m : names_)
            if (rgszNames[0] && ::strcasecmp(rgszNames[0], m.name) == 0)
                rgDispId[0] = m.dispId;
        if (rgDispId[0] == -1 || cNames > 1)
            result = DISP_E_UNKNOWNNAME;
        return result;
    }
    HRESULT Invoke(int32_t dispIdMember, const GUID&, uint32_t, uint16_t wFlags, DISPPARAMS* pDispParams,
        VARIANT* pVarResult, void*, uint32_t*) override
    {
        DISPPARAMS none;
        VARIANT ignored;
        Call call { wFlags, pDispParams ? pDispParams->args : none.args, pVarResult ? *pVarResult : ignored };
        try {
            return CallMember(dispIdMember, call);
        } catch (const std::bad_variant_access&) {
            return DISP_E_TYPEMISMATCH;
        } catch (const std::invalid_argument&) {
            return DISP_E_TYPEMISMATCH; // a text that is no number
        } catch (const std::out_of_range&) {
            return DISP_E_OVERFLOW;
        }
    }

protected:
    // One call by dispatch id: the kind of call, its arguments and its result.
    struct Call {
        uint16_t flags;
        std::vector<VARIANT>& args;
        VARIANT& result;

        bool is(uint16_t kind, size_t count) const { return (flags & kind) && args.size() == count; }
        // Optional arguments may be left out at the end.
        bool isBetween(uint16_t kind, size_t least, size_t most) const
        {
            return (flags & kind) && args.size() >= least && args.size() <= most;
        }
        double number(size_t i) const
        {
            return std::visit(
                [](const auto& v) -> double {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, std::string>)
                        return std::stod(v);
                    else if constexpr (std::is_arithmetic_v<T>)
                        return static_cast<double>(v);
                    else
                        throw std::bad_variant_access();
                },
                args.at(i));
        }
        int32_t integer(size_t i) const
        {
            const double v = std::nearbyint(number(i));
            if (!(v >= -2147483648.0 && v <= 2147483647.0))
                throw std::out_of_range("number");
            return static_cast<int32_t>(v);
        }
        std::string text(size_t i) const
        {
            if (auto* p = std::get_if<std::string*>(&args.at(i)))
                return **p;
            return std::get<std::string>(args.at(i));
        }
        template <typename T> T ref(size_t i) const { return std::get<T>(args.at(i)); }
    };

    // Calls the member of that dispatch id; DISP_E_MEMBERNOTFOUND for an id
    // or a kind of call the interface does not have.
    virtual HRESULT CallMember(int32_t dispId, Call& call) = 0;

private:
    std::vector<MemberName> names_;
};

// Shows a message box when the client has a screen, else writes the text
// to standard error. Returns when the user closed the box.
enum class BoxIcon { None, Exclamation };
void ShowMessage(const std::string& text, const std::string& caption, BoxIcon icon);

} // namespace tkr::downloader
