/*
 * Finds the library's built-in resources in one fixed table: three 20-byte interface records
 * computed at compile time and the banner picture. Callers get a pointer into that static table,
 * so they must not free it.
 */
#include "downloader/lib/Library.h"

#include <array>
#include <strings.h>

namespace tkr::downloader {

namespace {

// A 32-bit length 16 and the interface identifier in its in-memory byte order.
constexpr std::array<uint8_t, 20> interfaceRecord(const GUID& g)
{
    // The shifts put the low byte first on any host: Data1 0xD28C53B8 becomes B8 53 8C D2, while
    // Data4 is copied in order.
    return { 16, 0, 0, 0, uint8_t(g.Data1), uint8_t(g.Data1 >> 8), uint8_t(g.Data1 >> 16),
        uint8_t(g.Data1 >> 24), uint8_t(g.Data2), uint8_t(g.Data2 >> 8), uint8_t(g.Data3),
        uint8_t(g.Data3 >> 8), g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5],
        g.Data4[6], g.Data4[7] };
}

constexpr auto iniRecord = interfaceRecord(IID__cInifile);
constexpr auto class1Record = interfaceRecord(IID__Class1);
constexpr auto gradientRecord = interfaceRecord(IID__clsGradient);

} // namespace

const Resource* FindResource(int32_t id, const std::string& type)
{
    static const Resource resources[] = {
        { "_IID_CINIFILE", 1, iniRecord.data(), iniRecord.size() },
        { "_IID_CLASS1", 1, class1Record.data(), class1Record.size() },
        { "_IID_CLSGRADIENT", 1, gradientRecord.data(), gradientRecord.size() },
        { "CUSTOM", 101, BannerJpeg, BannerJpegSize },
    };
    // Number and type must both match, as three entries share the number 1.
    for (const Resource& r : resources)
        if (r.id == id && ::strcasecmp(r.type, type.c_str()) == 0)
            return &r;
    return nullptr;
}

} // namespace tkr::downloader
