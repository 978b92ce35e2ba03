// LZW as the PDF LZWDecode filter reads it by default (early code-width change).
#include "pdf/filters/Filters.h"

namespace tkr::pdffilters {

namespace {

// A prime size, so a probe with any step from 1 to 5020 reaches every slot. At most 3838 codes
// (258 to 4095) are stored between two clears, so a search always meets a match or a free slot.
constexpr int kTableSize = 5021;
constexpr int kClear = 256;
constexpr int kEndOfData = 257;

class CodeWriter {
public:
    explicit CodeWriter(Bytes& out)
        : out_(out)
    {
    }
    void put(int code, int width)
    {
        // Fewer than 8 bits remain between calls, so adding a 12-bit code cannot overflow the
        // accumulator.
        acc_ = (acc_ << width) | static_cast<std::uint32_t>(code);
        count_ += width;
        while (count_ >= 8) {
            count_ -= 8;
            out_.push_back(static_cast<std::uint8_t>((acc_ >> count_) & 255));
        }
        acc_ &= (1u << count_) - 1;
    }
    void flush()
    {
        if (count_ > 0)
            out_.push_back(static_cast<std::uint8_t>((acc_ << (8 - count_)) & 255));
        count_ = 0;
        acc_ = 0;
    }

private:
    Bytes& out_;
    std::uint32_t acc_ = 0;
    int count_ = 0;
};

} // namespace

Bytes encodeLzw(const Bytes& in, int level)
{
    if (level < 0 || level > 3)
        throw UnsupportedLevel("LZW level " + std::to_string(level));
    Bytes out;
    out.reserve(in.size() * 3 / 2 + 8);
    CodeWriter writer(out);
    // Empty input still gives a complete stream: 256 and 257 in 9 bits each, zero-padded to 80 40
    // 40.
    if (in.empty()) {
        writer.put(kClear, 9);
        writer.put(kEndOfData, 9);
        writer.flush();
        return out;
    }
    const int limit = (1 << (9 + level)) - 1;
    const int multiplier = 1 << (level + 1);
    struct Entry {
        std::uint16_t codePlusOne;
        std::uint16_t prefix;
        std::uint8_t byte;
    };
    std::vector<Entry> table(kTableSize + 1);
    // Starting at the limit makes the first pass write the clear code.
    int last = limit;
    int width = 9;
    int current = in[0];
    const std::size_t n = in.size();
    for (std::size_t pos = 0; pos < n; ++pos) {
        // Only writing a code raises last, so current is a single byte here and stays valid once
        // the table is emptied.
        if (last == limit) {
            writer.put(kClear, width);
            std::fill(table.begin(), table.end(), Entry { 0, 0, 0 });
            last = kEndOfData;
            width = 9;
        }
        const bool atLast = pos == n - 1;
        int c = 0;
        int h = 0;
        bool found = false;
        if (!atLast) {
            c = in[pos + 1];
            h = ((c * multiplier) ^ current) & 0xFFFF;
            int step = h == 0 ? 1 : kTableSize - h;
            for (;;) {
                const Entry& e = table[h];
                if (e.codePlusOne == 0)
                    break;
                if (e.prefix == current && e.byte == c) {
                    found = true;
                    break;
                }
                h -= step;
                if (h < 0)
                    h += kTableSize;
            }
        }
        if (found) {
            current = table[h].codePlusOne - 1;
            continue;
        }
        // Counted even for the final code, which adds no entry, so that the end-of-data code gets
        // the width the decoder expects. Three bytes of 65 become 256, 65, 258, 257.
        ++last;
        if (!atLast)
            table[h] = Entry { static_cast<std::uint16_t>(last + 1), static_cast<std::uint16_t>(current),
                static_cast<std::uint8_t>(c) };
        writer.put(current, width);
        // The early change: codes widen once 511 is assigned, although 511 still fits in 9 bits.
        if (last == 511 || last == 1023 || last == 2047)
            ++width;
        current = c;
    }
    writer.put(kEndOfData, width);
    writer.flush();
    return out;
}

} // namespace tkr::pdffilters
