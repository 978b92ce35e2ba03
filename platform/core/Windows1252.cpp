/*
 * Converts text between UTF-8 and Windows-1252 one character at a time into a new string. Both
 * directions search the same table for the codes 0x80 to 0x9F, by code point one way and by code
 * the other; elsewhere code and code point are equal and need no lookup. A character replaced by
 * '?' stays a question mark on the way back.
 */
#include "platform/core/Windows1252.h"

#include <cstdint>
#include <utility>

namespace tkr {

namespace {

// The positions 0x80-0x9F that Windows-1252 fills; the rest of the upper half is Latin-1.
const std::pair<char32_t, uint8_t> upper[] = { { 0x20AC, 0x80 }, { 0x201A, 0x82 }, { 0x0192, 0x83 },
    { 0x201E, 0x84 }, { 0x2026, 0x85 }, { 0x2020, 0x86 }, { 0x2021, 0x87 }, { 0x02C6, 0x88 },
    { 0x2030, 0x89 }, { 0x0160, 0x8A }, { 0x2039, 0x8B }, { 0x0152, 0x8C }, { 0x017D, 0x8E },
    { 0x2018, 0x91 }, { 0x2019, 0x92 }, { 0x201C, 0x93 }, { 0x201D, 0x94 }, { 0x2022, 0x95 },
    { 0x2013, 0x96 }, { 0x2014, 0x97 }, { 0x02DC, 0x98 }, { 0x2122, 0x99 }, { 0x0161, 0x9A },
    { 0x203A, 0x9B }, { 0x0153, 0x9C }, { 0x017E, 0x9E }, { 0x0178, 0x9F } };

} // namespace

std::string utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The high bits of the first byte tell how many bytes follow; -1 marks a stray
        // continuation byte or one from 0xF8 up.
        int extra = c < 0x80     ? 0
            : (c & 0xE0) == 0xC0 ? 1
            : (c & 0xF0) == 0xE0 ? 2
            : (c & 0xF8) == 0xF0 ? 3
                                 : -1;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // Tested before the loop, which would otherwise read past the end of text cut off inside a
        // character.
        bool valid = extra >= 0 && i + static_cast<size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(utf8[i + static_cast<size_t>(k)]);
            valid = (n & 0xC0) == 0x80;
            // Each further byte adds six bits: E2 82 AC goes from 0x2 through 0x82 to 0x20AC, the
            // euro sign.
            cp = (cp << 6) | (n & 0x3F);
        }
        if (!valid) {
            out.push_back('?');
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        // Code points 0x80 to 0x9F are left out here and, being absent from the table, end as '?'.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        char mapped = '?';
        for (const auto& [u, b] : upper)
            if (u == cp)
                mapped = static_cast<char>(b);
        out.push_back(mapped);
    }
    return out;
}

std::string windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        if (b >= 0x80 && b < 0xA0) {
            cp = U'?';
            for (const auto& [u, code] : upper)
                if (code == b)
                    cp = u;
        }
        // Three bytes suffice, as the table's highest code point is 0x2122; 0xE9 takes two, C3 A9.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

} // namespace tkr
