/*
 * Decodes raw deflate data block by block into one growing output buffer. The function at the end
 * reads each block header and hands the body to a Decoder, which keeps the input position, the
 * leftover bits and the output across blocks, so that back-references can reach into earlier ones.
 * Compressed blocks first build a literal and a distance code and then share one symbol loop,
 * while stored blocks copy bytes directly. Corrupt input throws, but a reserved block type or a
 * failed stored length check only sets the returned status.
 */
#include "pdf/reader/Inflate.h"

#include <array>

namespace tkr::pdfreader {

namespace {

// The value of a symbol is base plus the number held in the next extra bits, so { 1, 13 } covers
// 13 and 14.
struct Code {
    std::uint16_t extra;
    std::uint32_t base;
};

constexpr std::array<Code, 32> kLengths = { { { 0, 3 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 7 }, { 0, 8 },
    { 0, 9 }, { 0, 10 }, { 1, 11 }, { 1, 13 }, { 1, 15 }, { 1, 17 }, { 2, 19 }, { 2, 23 }, { 2, 27 },
    { 2, 31 }, { 3, 35 }, { 3, 43 }, { 3, 51 }, { 3, 59 }, { 4, 67 }, { 4, 83 }, { 4, 99 }, { 4, 115 },
    { 5, 131 }, { 5, 163 }, { 5, 195 }, { 5, 227 }, { 0, 258 }, { 0, 0 }, { 0, 0 }, { 0, 0 } } };

// The last two entries are reached only with deflate64, where 49153 plus 14 extra bits gives
// distances up to 65536.
constexpr std::array<Code, 32> kDistances = { { { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 1, 5 }, { 1, 7 },
    { 2, 9 }, { 2, 13 }, { 3, 17 }, { 3, 25 }, { 4, 33 }, { 4, 49 }, { 5, 65 }, { 5, 97 }, { 6, 129 },
    { 6, 193 }, { 7, 257 }, { 7, 385 }, { 8, 513 }, { 8, 769 }, { 9, 1025 }, { 9, 1537 }, { 10, 2049 },
    { 10, 3073 }, { 11, 4097 }, { 11, 6145 }, { 12, 8193 }, { 12, 12289 }, { 13, 16385 }, { 13, 24577 },
    { 14, 32769 }, { 14, 49153 } } };

// A dynamic block sends its 3-bit lengths in this order and may stop early; symbols it does not
// reach keep length 0.
constexpr std::array<std::uint8_t, 19> kCodeLengthOrder
    = { 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15 };

// A canonical Huffman code: the number of codes of each length and the
// symbols in code order.
struct Huffman {
    // Slot 0 counts the symbols without a code; decoding starts at length 1 and never looks at it.
    std::array<std::uint16_t, 17> count {};
    std::vector<std::uint16_t> symbols;
    bool built = false;
};

// Builds the code; returns the Kraft balance (0 complete, above 0
// incomplete, below 0 over-subscribed and not built).
int build(Huffman& h, const std::uint8_t* lengths, int n)
{
    h = Huffman {};
    for (int s = 0; s < n; ++s)
        ++h.count[lengths[s]];
    // Counts the codes still free at each length: a further bit doubles them and each code takes
    // one. Two codes of length 1 leave 2 * 1 - 2 = 0, a complete code; a third would give -1.
    int left = 1;
    for (int len = 1; len <= 16; ++len) {
        left = 2 * left - h.count[len];
        if (left < 0)
            return left;
    }
    // Start of each length's run in symbols. Filling in symbol order then sorts by length first
    // and symbol second, the order decode relies on.
    std::array<std::uint16_t, 17> offsets {};
    for (int len = 1; len < 16; ++len)
        offsets[len + 1] = static_cast<std::uint16_t>(offsets[len] + h.count[len]);
    h.symbols.assign(static_cast<std::size_t>(n), 0);
    for (int s = 0; s < n; ++s) {
        if (lengths[s] != 0)
            h.symbols[offsets[lengths[s]]++] = static_cast<std::uint16_t>(s);
    }
    h.built = true;
    return left;
}

class Decoder {
public:
    Decoder(const std::vector<std::uint8_t>& in, std::size_t hint, std::size_t cap)
        : in_(in)
        , cap_(cap)
    {
        out_.reserve(std::min(hint + 1, cap));
    }

    // Takes the low bits first and loads a byte only when too few are left, so fewer than 8 bits
    // remain after a call. With 0xB5 loaded, bits(3) returns 5 and keeps 0x16 as 5 bits.
    std::uint32_t bits(int n)
    {
        while (count_ < n) {
            if (pos_ >= in_.size())
                throw InflateError("deflate data ends early");
            buffer_ |= static_cast<std::uint32_t>(in_[pos_++]) << count_;
            count_ += 8;
        }
        const std::uint32_t v = n == 0 ? 0 : buffer_ & ((1u << n) - 1);
        buffer_ = n == 32 ? 0 : buffer_ >> n;
        count_ -= n;
        return v;
    }

    // Extends the code one bit at a time and compares it with the range of codes of that length,
    // where first is the lowest code and index its place in symbols. With lengths 1, 2, 2 the bits
    // 1, 0 fail at length 1 (1 - 1 is not below 0), then give code 2, first 2, index 1 and so
    // symbol 1.
    int decode(const Huffman& h)
    {
        if (!h.built)
            throw InflateError("no decoding table");
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= 16; ++len) {
            code |= static_cast<int>(bits(1));
            const int count = h.count[len];
            if (code - count < first)
                return h.symbols[static_cast<std::size_t>(index + (code - first))];
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw InflateError("no such code");
    }

    void put(std::uint8_t b)
    {
        if (out_.size() >= cap_)
            throw InflateError("decoded data too large");
        out_.push_back(b);
    }

    // Dropping the leftover bits aligns to the next byte, as bits never holds a whole unread one.
    // The second length word is the complement of the first, 0xFFFA for 5. A mismatch still copies
    // the bytes and is only reported.
    std::int32_t stored()
    {
        buffer_ = 0;
        count_ = 0;
        if (pos_ + 4 > in_.size())
            throw InflateError("deflate data ends early");
        const unsigned len = in_[pos_] | (in_[pos_ + 1] << 8);
        const unsigned nlen = in_[pos_ + 2] | (in_[pos_ + 3] << 8);
        pos_ += 4;
        if (pos_ + len > in_.size())
            throw InflateError("deflate data ends early");
        for (unsigned i = 0; i < len; ++i)
            put(in_[pos_ + i]);
        pos_ += len;
        return len != (~nlen & 0xFFFF) ? InflateStoredLength : 0;
    }

    void codes(const Huffman& literals, const Huffman& distances, bool deflate64)
    {
        for (;;) {
            const int symbol = decode(literals);
            if (symbol < 256) {
                put(static_cast<std::uint8_t>(symbol));
                continue;
            }
            if (symbol == 256)
                return;
            const int k = symbol - 257;
            if (k >= 29)
                throw InflateError("bad length code");
            std::uint32_t length = kLengths[static_cast<std::size_t>(k)].base
                + bits(kLengths[static_cast<std::size_t>(k)].extra);
            // The table entry for this symbol has no extra bits, so nothing was consumed yet and
            // the 16-bit length can still be read.
            if (deflate64 && k == 28)
                length = 3 + bits(16);
            const int d = decode(distances);
            if (d >= 30 && !deflate64)
                throw InflateError("bad distance code");
            const std::size_t distance = kDistances[static_cast<std::size_t>(d)].base
                + bits(kDistances[static_cast<std::size_t>(d)].extra);
            if (distance > out_.size())
                throw InflateError("distance before the start");
            // Copies byte by byte because the source may overlap the output being written:
            // distance 1 and length 4 repeat the last byte four times.
            for (std::uint32_t i = 0; i < length; ++i)
                put(out_[out_.size() - distance]);
        }
    }

    void fixed(bool deflate64)
    {
        std::array<std::uint8_t, 288> lengths {};
        for (int s = 0; s < 288; ++s)
            lengths[static_cast<std::size_t>(s)] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
        Huffman literals, distances;
        if (build(literals, lengths.data(), 288) == 0) {
            std::array<std::uint8_t, 32> d {};
            d.fill(5);
            build(distances, d.data(), 32);
        }
        codes(literals, distances, deflate64);
    }

    // Reads the code that describes the two real codes, then their lengths as one list, literals
    // first. At most 288 + 32 lengths fit, which is the size of the array.
    void dynamic(bool deflate64)
    {
        const int hlit = static_cast<int>(bits(5)) + 257;
        const int hdist = static_cast<int>(bits(5)) + 1;
        const int hclen = static_cast<int>(bits(4)) + 4;
        std::array<std::uint8_t, 19> order {};
        for (int i = 0; i < hclen; ++i)
            order[kCodeLengthOrder[static_cast<std::size_t>(i)]] = static_cast<std::uint8_t>(bits(3));
        Huffman lengthCode;
        std::array<std::uint8_t, 320> lengths {};
        bool clean = false;
        if (build(lengthCode, order.data(), 19) == 0) {
            clean = true;
            int i = 0;
            while (i < hlit + hdist) {
                const int symbol = decode(lengthCode);
                if (symbol < 16) {
                    lengths[static_cast<std::size_t>(i++)] = static_cast<std::uint8_t>(symbol);
                    continue;
                }
                int repeat = 0;
                std::uint8_t value = 0;
                if (symbol == 16) {
                    if (i == 0) {
                        clean = false;
                        break;
                    }
                    value = lengths[static_cast<std::size_t>(i - 1)];
                    repeat = 3 + static_cast<int>(bits(2));
                } else if (symbol == 17) {
                    repeat = 3 + static_cast<int>(bits(3));
                } else {
                    repeat = 11 + static_cast<int>(bits(7));
                }
                // A run may cross from the literal into the distance lengths, but not past the end
                // of both.
                if (i + repeat > hlit + hdist) {
                    clean = false;
                    break;
                }
                while (repeat--)
                    lengths[static_cast<std::size_t>(i++)] = value;
            }
        }
        Huffman literals, distances;
        // Without a complete literal code and a well-formed list the distance code stays unbuilt,
        // and decode throws at the first length symbol.
        if (build(literals, lengths.data(), hlit) == 0 && clean)
            build(distances, lengths.data() + hlit, hdist);
        codes(literals, distances, deflate64);
    }

    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    const std::vector<std::uint8_t>& in_;
    std::size_t pos_ = 0;
    std::uint32_t buffer_ = 0;
    int count_ = 0;
    std::size_t cap_;
    std::vector<std::uint8_t> out_;
};

} // namespace

std::int32_t inflate(
    std::vector<std::uint8_t>& data, std::int32_t sizeHint, bool deflate64, std::size_t outputCap)
{
    Decoder decoder(data, static_cast<std::size_t>(std::max(sizeHint, 0)), outputCap);
    std::int32_t status = 0;
    bool last = false;
    while (!last) {
        last = decoder.bits(1) == 1;
        switch (decoder.bits(2)) {
        case 0:
            if (const std::int32_t s = decoder.stored())
                status = s;
            break;
        case 1:
            decoder.fixed(deflate64);
            break;
        case 2:
            decoder.dynamic(deflate64);
            break;
        default:
            status = InflateReservedBlock;
            break;
        }
    }
    // The decoder reads from data until here, so it is replaced only at the end; if decoding
    // throws, the caller still has the compressed bytes.
    data = decoder.take();
    return status;
}

} // namespace tkr::pdfreader
