// RunLength, ASCII85 and ASCIIHex encoders, and the hexadecimal reader.
#include "pdf/filters/Filters.h"

namespace tkr::pdffilters {

// Writes a run as 257 - length and the byte, other bytes as count - 1 and the bytes themselves,
// each piece at most 128 long, and 128 as the end mark. "AAAB" becomes 254, 'A', 0, 'B', 128;
// empty input gives only the 128.
Bytes encodeRunLength(const Bytes& in)
{
    Bytes out;
    const std::size_t n = in.size();
    out.reserve(n * 4 / 3 + 3);
    std::size_t i = 0;
    while (i < n) {
        if (i == n - 1) {
            out.push_back(0);
            out.push_back(in[i]);
            ++i;
        } else if (in[i] == in[i + 1]) {
            std::size_t run = 1;
            while (run < 128 && i + run < n && in[i + run] == in[i])
                ++run;
            out.push_back(static_cast<std::uint8_t>(257 - run));
            out.push_back(in[i]);
            i += run;
        } else {
            std::size_t start = i;
            std::size_t count = 0;
            while (count < 128 && i < n - 1 && in[i] != in[i + 1]) {
                ++i;
                ++count;
            }
            // The last byte has no successor to compare with, so it joins the open piece if there
            // is room; otherwise the next round writes it alone.
            if (i == n - 1 && count < 128) {
                ++i;
                ++count;
            }
            out.push_back(static_cast<std::uint8_t>(count - 1));
            out.insert(out.end(), in.begin() + start, in.begin() + start + count);
        }
    }
    out.push_back(128);
    return out;
}

Bytes encodeAscii85(const Bytes& in)
{
    Bytes out;
    const std::size_t n = in.size();
    out.reserve(n / 4 * 5 + 8);
    for (std::size_t i = 0; i < n; i += 4) {
        std::size_t have = std::min<std::size_t>(4, n - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 4; ++k)
            v = (v << 8) | (k < have ? in[i + k] : 0);
        // Only a full group of zeros that ends the input is shortened to 'z'; an earlier one goes
        // out as "!!!!!".
        if (v == 0 && have == 4 && i + 4 == n) {
            out.push_back('z');
            continue;
        }
        char digits[5];
        // The remainders come lowest digit first, so the array is filled from the back.
        for (int k = 4; k >= 0; --k) {
            digits[k] = static_cast<char>(v % 85 + 33);
            v /= 85;
        }
        // A group of k bytes gives k + 1 digits: the single byte 0x41, padded with zeros, becomes
        // "5l".
        out.insert(out.end(), digits, digits + have + 1);
    }
    out.push_back('~');
    out.push_back('>');
    return out;
}

Bytes encodeAsciiHex(const Bytes& in)
{
    static const char digits[] = "0123456789ABCDEF";
    Bytes out;
    out.reserve(in.size() * 2);
    for (std::uint8_t b : in) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

// Takes digits in pairs, high half first, in either case: "4a" gives 74. Any other character in a
// pair, a space included, throws std::invalid_argument.
Bytes hexToBytes(const std::string& hex)
{
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        throw std::invalid_argument("not a hexadecimal digit");
    };
    Bytes out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(value(hex[i]) * 16 + value(hex[i + 1])));
    return out;
}

} // namespace tkr::pdffilters
