// The file half of the JPEG encoder: Huffman tables fitted to the image's
// symbol counts, the scans and the JFIF segments.
#include "output/image/JpegEncoder.h"
#include "platform/core/Windows1252.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unistd.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tkr {

namespace {
constexpr std::string_view creditLine1 = "Telkaro JPEG writer: baseline DCT/JFIF 1.01";
constexpr std::string_view creditLine2
    = "Huffman tables fitted to the image; 8 bit samples; no restart marks";
constexpr std::string_view creditLine3 = "Written by the Telkaro imaging routines for service pages";
static_assert(creditLine1.size() == 43 && creditLine2.size() == 67 && creditLine3.size() == 57);
} // namespace

// Three lines joined by CR LF, 43 + 2 + 67 + 2 + 57 = 171 bytes, so WriteComment gives this
// segment a length of 173.
const char* const JpegEncoder::CreditText
    = "Telkaro JPEG writer: baseline DCT/JFIF 1.01\r\n"
      "Huffman tables fitted to the image; 8 bit samples; no restart marks\r\n"
      "Written by the Telkaro imaging routines for service pages";

namespace {

// Magnitude category: the number of significant bits of |v|.
inline int Category(int32_t v)
{
    // The value is widened to 64 bits before negation because the lowest int32_t has no positive
    // counterpart. Example: -5 gives 5, binary 101, so category 3.
    const uint32_t a = static_cast<uint32_t>(v < 0 ? -int64_t(v) : v);
    // __builtin_clz is undefined for 0, so zero is answered separately with category 0.
    return a ? 32 - __builtin_clz(a) : 0;
}

// Bit z set for every non-zero AC coefficient z (1 to 63) of a block.
inline uint64_t nonZeroAc(const int16_t* block)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    uint64_t zeros = 0;
    // Each pass covers 16 coefficients. Saturating packing turns an all-ones 16-bit compare result
    // into an all-ones byte, so the byte mask has one bit per coefficient, shifted by 0, 16, 32 or
    // 48.
    for (int i = 0; i < 8; i += 2) {
        const __m128i a
            = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8 * i)), zero);
        const __m128i b
            = _mm_cmpeq_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 8 * i + 8)), zero);
        zeros |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(_mm_packs_epi16(a, b))))
            << (8 * i);
    }
    // The compare marked the zeros, hence the inversion. Bit 0 is dropped because the DC
    // coefficient is coded separately as a difference.
    return ~zeros & ~uint64_t(1);
#else
    uint64_t mask = 0;
    for (int z = 1; z < 64; ++z)
        mask |= uint64_t(block[z] != 0) << z;
    return mask;
#endif
}

// OptimizeHuffman fills bits and huffval, which go into the file; ExpandHuffman derives code and
// size from them for lookup by symbol.
struct HuffmanTable {
    std::array<uint8_t, 17> bits {}; // bits[1..16]: number of codes of each length
    // Symbols by increasing code length, and by value within one length.
    std::vector<uint8_t> huffval;
    std::array<uint32_t, 256> code {};
    std::array<uint8_t, 256> size {}; // 0: the symbol has no code
};

using Counts = std::array<int64_t, 257>;

// Code lengths from symbol counts, limited to 16 bits, with one code point
// reserved so that no code consists of ones only. Leaves the counts at 0.
void OptimizeHuffman(HuffmanTable& table, Counts& freq)
{
    // others chains the symbols that already share a subtree; -1 ends a chain. Example: counts of
    // 5 for symbol 0 and 2 for symbol 1 end with the codes 0 and 10, and 11 stays free.
    std::array<int, 257> codesize {};
    std::array<int, 257> others;
    others.fill(-1);
    // Entry 256 stands for the reserved code point. It is no byte symbol, so it takes part in the
    // tree but never reaches huffval.
    freq[256] = 1;
    for (;;) {
        int v1 = -1, v2 = -1;
        int64_t least = INT64_MAX, second = INT64_MAX;
        // Finds the two smallest non-zero counts. On a tie the higher index becomes v1, so entry
        // 256 with its count of 1 is picked in the first round.
        for (int i = 0; i <= 256; ++i) {
            if (freq[i] == 0)
                continue;
            if (freq[i] <= least) {
                second = least;
                v2 = v1;
                least = freq[i];
                v1 = i;
            } else if (freq[i] <= second) {
                second = freq[i];
                v2 = i;
            }
        }
        // Only one tree is left. Clearing its count is what leaves the whole array at 0.
        if (v2 < 0) {
            if (v1 >= 0)
                freq[v1] = 0;
            break;
        }
        // Merging puts both subtrees one level deeper, so every symbol on either chain gains one
        // bit. The walk along v1 stops at its last member, where the chain of v2 is attached.
        freq[v1] += freq[v2];
        freq[v2] = 0;
        ++codesize[v1];
        while (others[v1] >= 0) {
            v1 = others[v1];
            ++codesize[v1];
        }
        others[v1] = v2;
        ++codesize[v2];
        while (others[v2] >= 0) {
            v2 = others[v2];
            ++codesize[v2];
        }
    }
    std::array<int, 258> bits {};
    int longest = 0;
    for (int i = 0; i <= 256; ++i) {
        if (codesize[i]) {
            ++bits[codesize[i]];
            longest = std::max(longest, codesize[i]);
        }
    }
    // Shortens codes above 16 bits two at a time: one of the pair takes over their common prefix
    // at i - 1, the other joins a shorter code of length j, which becomes two of length j + 1. The
    // number of codes and the code space used stay the same. Example: with i = 17 and j = 15, two
    // codes of 17 and one of 15 become three of 16.
    for (int i = longest; i > 16; --i) {
        while (bits[i] > 0) {
            int j = i - 2;
            while (j >= 1 && bits[j] == 0)
                --j;
            bits[i] -= 2;
            bits[i - 1] += 1;
            bits[j + 1] += 2;
            bits[j] -= 1;
        }
    }
    int i = longest > 16 ? 16 : longest;
    if (i > 0)
        bits[i] -= 1; // the reserved code point has the longest code
    for (int l = 1; l <= 16; ++l)
        table.bits[l] = static_cast<uint8_t>(bits[l]);
    table.huffval.clear();
    // Runs to the unlimited longest length, since symbols beyond 16 bits need listing too.
    // ExpandHuffman hands out the limited lengths in this order, so more frequent symbols still
    // get codes no longer than rarer ones.
    for (int l = 1; l <= longest; ++l)
        for (int s = 0; s <= 255; ++s)
            if (codesize[s] == l)
                table.huffval.push_back(static_cast<uint8_t>(s));
}

void ExpandHuffman(HuffmanTable& table, int largestSymbol)
{
    table.size.fill(0);
    table.code.fill(0);
    auto bad = [] { return JpegEncoderError(1, "Bad Huffman Table"); };
    size_t listed = 0;
    for (int l = 1; l <= 16; ++l)
        listed += table.bits[l];
    // Guards the indexing of huffval below: bits must not announce more symbols than are listed,
    // and an empty table is refused.
    if (listed > 256 || listed > table.huffval.size() || listed == 0)
        throw bad();
    // Codes count upwards within a length and gain a 0 bit on the step to the next. One code of
    // length 1 and one of length 2 come out as 0 and 10.
    uint32_t code = 0;
    size_t k = 0;
    for (int l = 1; l <= 16; ++l) {
        for (int n = 0; n < table.bits[l]; ++n, ++k) {
            const int s = table.huffval[k];
            // A size already set means the symbol is listed twice.
            if (s > largestSymbol || table.size[s] != 0)
                throw bad();
            table.size[s] = static_cast<uint8_t>(l);
            table.code[s] = code++;
        }
        if (code >= (1u << l))
            throw bad(); // no code may consist of ones only
        code <<= 1;
    }
}

int64_t EstimateHuffmanBytes(const HuffmanTable& table, const Counts& counts)
{
    int64_t bitsTotal = 0;
    for (int s = 0; s <= 255; ++s)
        if (counts[s])
            bitsTotal += counts[s] * (table.size[s] - 1 + Category(s));
    // Rounds up to whole bytes, so 9 bits count as 2. The result only sizes the output buffer,
    // which grows when needed.
    return (bitsTotal + 7) / 8;
}

// Bytes of the file in memory, and the bit writer of the scans.
class Output {
public:
    explicit Output(size_t reserve)
        : bytes_(std::max<size_t>(reserve, 1024))
    {
    }

    void byte(uint8_t b)
    {
        // Checks the space itself, unlike WriteBits and stuffed, which rely on an earlier call to
        // room.
        room(1);
        bytes_[size_++] = b;
    }
    void word(uint32_t v)
    {
        // JPEG stores 16-bit numbers high byte first: 0x0102 goes out as 01 02.
        byte(static_cast<uint8_t>((v >> 8) & 0xFF));
        byte(static_cast<uint8_t>(v & 0xFF));
    }
    void marker(uint8_t code)
    {
        // Written without stuffing; a 0xFF followed by a non-zero code is what sets a marker apart
        // from scan data.
        byte(0xFF);
        byte(code);
    }
    // Makes room for n more bytes.
    void room(size_t n)
    {
        // At least doubles the buffer, so a long scan causes few reallocations. A resize moves the
        // bytes, so no pointer into them may be kept across this call.
        if (size_ + n > bytes_.size())
            bytes_.resize(std::max(bytes_.size() * 2, size_ + n));
    }

    void ResetBitWriter() { acc_ = 0, count_ = 0; }
    // The low `size` bits of value (at most 32), most significant first; a
    // 0xFF byte is followed by 0x00. The caller has made room for the bytes.
    void WriteBits(uint32_t value, int size)
    {
        // Fewer than 32 bits are pending on entry, so 32 more still fit the 64-bit accumulator.
        // The mask is built in 64 bits because shifting a 32-bit 1 by 32 is undefined.
        acc_ = (acc_ << size) | (value & static_cast<uint32_t>((uint64_t(1) << size) - 1));
        count_ += size;
        if (count_ >= 32) {
            count_ -= 32;
            // The oldest 32 bits sit just above the count_ bits that stay behind. The test that
            // follows is the usual search for a zero byte, applied to ~w, where a 0xFF byte of w
            // shows up as zero.
            const auto w = static_cast<uint32_t>(acc_ >> count_);
            // No 0xFF byte among the four: they go out as they are.
            if (((~w - 0x01010101u) & w & 0x80808080u) == 0) {
                uint8_t* p = bytes_.data() + size_;
                p[0] = static_cast<uint8_t>(w >> 24), p[1] = static_cast<uint8_t>(w >> 16);
                p[2] = static_cast<uint8_t>(w >> 8), p[3] = static_cast<uint8_t>(w);
                size_ += 4;
            } else {
                for (int shift = 24; shift >= 0; shift -= 8)
                    stuffed(static_cast<uint8_t>(w >> shift));
            }
        }
    }
    // Writes out the whole bytes held and completes a started one with 1 bits.
    void FlushBits()
    {
        // At most 31 bits are held, which padding makes 4 bytes, or 8 if each one needs stuffing.
        room(8);
        // With 13 bits held, three 1 bits complete the second byte. With 29 held, the padding
        // reaches 32 and WriteBits itself puts out all four bytes, leaving nothing for the loop.
        if (count_ % 8)
            WriteBits((1u << (8 - count_ % 8)) - 1, 8 - count_ % 8);
        while (count_ >= 8) {
            count_ -= 8;
            stuffed(static_cast<uint8_t>(acc_ >> count_));
        }
    }

    std::vector<uint8_t> take()
    {
        // Cuts off the reserved but unused tail. The buffer is moved out while size_ keeps its
        // value, so this must be the last call on the object.
        bytes_.resize(size_);
        return std::move(bytes_);
    }

private:
    void stuffed(uint8_t b)
    {
        // The added zero keeps a decoder from reading a data byte 0xFF as the start of a marker.
        // Space for both bytes must already be there.
        bytes_[size_++] = b;
        if (b == 0xFF)
            bytes_[size_++] = 0;
    }

    // Its size is the space available; size_ counts the bytes in use.
    std::vector<uint8_t> bytes_;
    size_t size_ = 0;
    // The low count_ bits are pending; bits above them have already been written and are ignored.
    uint64_t acc_ = 0;
    int count_ = 0;
};

// Windows-1252 for the comment bytes.
std::string toAnsi(const std::string& utf8)
{
    return utf8ToWindows1252(utf8);
}

void writeAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the data, so the loop goes on from where it stopped, and a
        // call interrupted by a signal is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 sets no errno and would repeat for ever, so it is reported as EIO.
        if (n <= 0)
            throw std::system_error(n < 0 ? errno : EIO, std::generic_category(), "write");
        done += static_cast<size_t>(n);
    }
}

} // namespace

// Used for a single save. The constructor plans the scans, BuildHuffmanTables must run next, and
// Write then uses the finished tables. The encoder is held by reference, so it must outlive this
// object and stay unchanged between the two calls.
class JpegWriter {
public:
    explicit JpegWriter(const JpegEncoder& e)
        : e_(e)
    {
        // The first component has table slot 0 to itself; the others share slot 1.
        const size_t n = e.components_.size();
        for (size_t i = 0; i < n; ++i) {
            dcSlot_.push_back(i == 0 ? 0 : 1);
            acSlot_.push_back(i == 0 ? 0 : 1);
        }
        // Scan plan: components in list order, at most three per scan and a
        // sum of H x V of at most 10; a component that does not fit begins
        // the next scan.
        for (size_t i = 0; i < n;) {
            // Factors 2x2, 1x1 and 1x1 sum to 6 and share one scan. With 4x2, 2x1 and 1x1 the
            // first two reach 10 and the third starts a new scan. The limit is tested only for
            // added components, so a first one of 4x4 gets a scan alone.
            std::vector<size_t> scan { i };
            int32_t sum = e.components_[i].H * e.components_[i].V;
            ++i;
            while (i < n && scan.size() < 3 && sum + e.components_[i].H * e.components_[i].V <= 10) {
                sum += e.components_[i].H * e.components_[i].V;
                scan.push_back(i++);
            }
            scans_.push_back(scan);
        }
        // Units of 8 * hmax_ by 8 * vmax_ pixels, rounded up: a width of 100 with hmax_ 2 gives
        // 115 / 16 = 7.
        mcux_ = (e.width_ + 8 * e.hmax_ - 1) / (8 * e.hmax_);
        mcuy_ = (e.height_ + 8 * e.vmax_ - 1) / (8 * e.vmax_);
    }

    int64_t BuildHuffmanTables()
    {
        std::vector<bool> interleaved(e_.components_.size(), false);
        for (const auto& scan : scans_)
            for (size_t c : scan)
                interleaved[c] = scan.size() > 1;
        int64_t estimate = 0;
        // Counts for every component sharing a slot are added up before its table is built. A slot
        // without components keeps an empty table, which Write does not put out.
        for (int j = 0; j < 4; ++j) {
            bool used = false;
            for (size_t c = 0; c < e_.components_.size(); ++c) {
                if (dcSlot_[c] != j)
                    continue;
                used = true;
                countDC(c, interleaved[c]);
            }
            // 11 is the largest DC category of baseline coding with 8-bit samples; a larger one
            // makes ExpandHuffman throw.
            if (used)
                estimate += finishTable(dc_[j], 11);
            used = false;
            for (size_t c = 0; c < e_.components_.size(); ++c) {
                if (acSlot_[c] != j)
                    continue;
                used = true;
                countAC(c, interleaved[c]);
            }
            if (used)
                estimate += finishTable(ac_[j], 255);
        }
        return estimate;
    }

    std::vector<uint8_t> Write(int64_t estimate)
    {
        const std::string comment = toAnsi(e_.comment_);
        // Twice the estimate allows for stuffed bytes and the constant for the headers. This is
        // just a starting size.
        Output out(static_cast<size_t>(comment.size() + 2 * estimate + 1001));
        out.marker(0xD8);
        WriteJFIFHeader(out);
        if (!comment.empty())
            WriteComment(out, comment);
        WriteComment(out, JpegEncoder::CreditText);
        // A greyscale image refers to slot 0 alone, so the tables of slot 1 are left out.
        const bool colour = e_.components_.size() > 1;
        WriteQuantTable(out, 0);
        if (colour)
            WriteQuantTable(out, 1);
        // 0xC0 marks a baseline frame. Quantisation and Huffman tables precede the scans because a
        // decoder needs them there.
        WriteFrameHeader(out, 0xC0);
        WriteHuffmanTable(out, 0, false);
        WriteHuffmanTable(out, 0, true);
        if (colour) {
            WriteHuffmanTable(out, 1, false);
            WriteHuffmanTable(out, 1, true);
        }
        for (const auto& scan : scans_)
            EncodeScan(out, scan);
        out.marker(0xD9);
        return out.take();
    }

private:
    // Calls f(block) for every block of the scan in coding order; a dummy
    // block of an interleaved scan comes as null.
    template <typename F> void forEachBlock(const std::vector<size_t>& scan, F&& f) const
    {
        // A scan of one component is coded block by block in raster order whatever its H and V, so
        // it has no dummy blocks.
        if (scan.size() == 1) {
            const JpegEncoder::Component& c = e_.components_[scan[0]];
            const size_t blocks = c.coefficients.size() / 64;
            for (size_t b = 0; b < blocks; ++b)
                f(scan[0], c.coefficients.data() + 64 * b);
            return;
        }
        for (int32_t my = 0; my < mcuy_; ++my)
            for (int32_t mx = 0; mx < mcux_; ++mx)
                for (size_t k : scan) {
                    const JpegEncoder::Component& c = e_.components_[k];
                    // Whole units can reach past the plane. With H = 2 and two units across, a
                    // plane 24 samples wide has bw = 3, so bcol 3 has no stored block and is
                    // passed as null.
                    const int32_t bw = c.cwp / 8, bh = c.chp / 8;
                    for (int32_t r = 0; r < c.V; ++r)
                        for (int32_t col = 0; col < c.H; ++col) {
                            const int32_t brow = my * c.V + r, bcol = mx * c.H + col;
                            const bool real = brow < bh && bcol < bw;
                            f(k, real ? c.coefficients.data() + 64 * (size_t(brow) * bw + bcol) : nullptr);
                        }
                }
    }

    const std::vector<size_t>& scanOf(size_t component) const
    {
        for (const auto& scan : scans_)
            for (size_t c : scan)
                if (c == component)
                    return scan;
        return scans_.front();
    }

    void countDC(size_t component, bool interleaved)
    {
        // Must follow the same block order and predictor rule as EncodeScan, or a difference could
        // turn up there without a code. DC values 12 and 15 and then a dummy give differences 12,
        // 3 and 0, categories 4, 2 and 0.
        int32_t predictor = 0;
        const std::vector<size_t> alone { component };
        forEachBlock(interleaved ? scanOf(component) : alone, [&](size_t k, const int16_t* block) {
            if (k != component)
                return;
            const int32_t dc = block ? block[0] : predictor;
            ++counts_[Category(dc - predictor)];
            predictor = dc;
        });
    }

    void countAC(size_t component, bool interleaved)
    {
        const JpegEncoder::Component& c = e_.components_[component];
        // AC symbols depend on their own block only, so the stored order will do here.
        const size_t blocks = c.coefficients.size() / 64;
        for (size_t b = 0; b < blocks; ++b) {
            const int16_t* block = c.coefficients.data() + 64 * b;
            int last = 0; // the previous non-zero position
            // Each step takes the lowest set bit and then clears it, so only non-zero coefficients
            // are visited, in zigzag order.
            for (uint64_t mask = nonZeroAc(block); mask; mask &= mask - 1) {
                const int z = __builtin_ctzll(mask);
                // A value of -5 at position 20 with nothing before it has a run of 19: one 0xF0
                // for 16 zeros, then run 3 with category 3, symbol 0x33.
                int run = z - last - 1;
                for (; run > 15; run -= 16)
                    ++counts_[0xF0];
                ++counts_[run * 16 + Category(block[z])];
                last = z;
            }
            // A block whose position 63 is non-zero is full and takes no end of block.
            if (last < 63)
                ++counts_[0x00];
        }
        if (interleaved) {
            // Dummy blocks are coded with an end of block, so that symbol must
            // have a code even when no real block ends in zeros.
            const int64_t covered = int64_t(mcux_) * c.H * int64_t(mcuy_) * c.V;
            // Two by two units with H = V = 2 cover 16 blocks; if 9 are real, 7 more end-of-block
            // symbols are counted.
            counts_[0x00] += covered - static_cast<int64_t>(blocks);
        }
    }

    int64_t finishTable(HuffmanTable& table, int largestSymbol)
    {
        // OptimizeHuffman uses up the counts, and the estimate still needs them.
        const Counts copy = counts_;
        OptimizeHuffman(table, counts_);
        ExpandHuffman(table, largestSymbol);
        counts_.fill(0);
        return EstimateHuffmanBytes(table, copy);
    }

    void EncodeScan(Output& out, const std::vector<size_t>& scan)
    {
        out.marker(0xDA);
        // Two bytes for the length itself, one for the component count, two per component and
        // three closing bytes: 12 for three components.
        out.word(static_cast<uint32_t>(6 + 2 * scan.size()));
        out.byte(static_cast<uint8_t>(scan.size()));
        for (size_t k : scan) {
            out.byte(static_cast<uint8_t>(e_.components_[k].identifier));
            out.byte(static_cast<uint8_t>(dcSlot_[k] * 16 + acSlot_[k]));
        }
        // Coefficients 0 to 63 in one pass without successive approximation, the values baseline
        // requires.
        out.byte(0);
        out.byte(63);
        out.byte(0);
        out.ResetBitWriter();
        // Each scan starts its DC prediction from 0, as countDC does. The index is the component's
        // place in the list, not in the scan.
        std::array<int32_t, 3> predictor {};
        forEachBlock(scan, [&](size_t k, const int16_t* block) {
            EncodeBlock(out, block, predictor[k], dc_[dcSlot_[k]], ac_[acSlot_[k]]);
        });
        out.FlushBits();
    }

    // At most 64 codes of 16 bits with 16 value bits each, every byte stuffed.
    static constexpr size_t blockRoom = 64 * 4 * 2 + 16;

    static void EncodeBlock(
        Output& out, const int16_t* block, int32_t& predictor, const HuffmanTable& dc, const HuffmanTable& ac)
    {
        // Space is reserved once per block, so WriteBits can skip the check.
        out.room(blockRoom);
        const int32_t value = block ? block[0] : predictor;
        const int32_t diff = value - predictor;
        predictor = value;
        const int s = Category(diff);
        out.WriteBits(dc.code[s], dc.size[s]);
        // A negative difference is sent as the low bits of diff - 1: 5 goes out as 101 and -5 as
        // 010. Category 0 has no value bits.
        if (s)
            out.WriteBits(static_cast<uint32_t>(diff > 0 ? diff : diff - 1), s);
        if (!block) {
            // A dummy costs just a zero DC difference and an end of block, the symbols counted for
            // it when the tables were built.
            out.WriteBits(ac.code[0x00], ac.size[0x00]);
            return;
        }
        int last = 0; // the previous non-zero position
        for (uint64_t mask = nonZeroAc(block); mask; mask &= mask - 1) {
            const int z = __builtin_ctzll(mask);
            const int32_t t = block[z];
            int run = z - last - 1;
            for (; run > 15; run -= 16)
                out.WriteBits(ac.code[0xF0], ac.size[0xF0]);
            const int size = Category(t);
            // The run is at most 15 here and fills the high four bits, the category the low four.
            // A code of up to 16 bits and its value bits stay within the 32 that WriteBits takes.
            const int symbol = run * 16 + size;
            // The symbol's code and the value bits in one write.
            out.WriteBits(
                (ac.code[symbol] << size) | (static_cast<uint32_t>(t > 0 ? t : t - 1) & ((1u << size) - 1)),
                ac.size[symbol] + size);
            last = z;
        }
        if (last < 63)
            out.WriteBits(ac.code[0x00], ac.size[0x00]);
    }

    void WriteJFIFHeader(Output& out) const
    {
        out.marker(0xE0);
        out.word(16);
        // The explicit length of 5 keeps the terminating zero, which belongs to the identifier.
        for (char c : std::string_view("JFIF\0", 5))
            out.byte(static_cast<uint8_t>(c));
        // Version 1.1, density without a unit at a 1 to 1 pixel ratio, and no thumbnail.
        out.byte(1);
        out.byte(1);
        out.byte(0);
        out.word(1);
        out.word(1);
        out.byte(0);
        out.byte(0);
    }

    static void WriteComment(Output& out, std::string_view text)
    {
        out.marker(0xFE);
        // The length counts its own two bytes, so 65533 bytes of text is the most its 16 bits can
        // describe.
        out.word(static_cast<uint32_t>(text.size() + 2));
        for (char c : text)
            out.byte(static_cast<uint8_t>(c));
    }

    void WriteQuantTable(Output& out, int slot) const
    {
        out.marker(0xDB);
        // 2 length bytes, 1 slot byte and 64 values. A slot byte with zero high bits announces
        // 8-bit values, so each quantiser must fit in one byte.
        out.word(67);
        out.byte(static_cast<uint8_t>(slot));
        for (uint16_t q : e_.sampledQuant_[slot])
            out.byte(static_cast<uint8_t>(q));
    }

    void WriteFrameHeader(Output& out, uint8_t code) const
    {
        out.marker(code);
        out.word(static_cast<uint32_t>(8 + 3 * e_.components_.size()));
        out.byte(static_cast<uint8_t>(e_.precision_));
        // The frame header has the height before the width.
        out.word(static_cast<uint32_t>(e_.height_));
        out.word(static_cast<uint32_t>(e_.width_));
        out.byte(static_cast<uint8_t>(e_.components_.size()));
        for (const auto& c : e_.components_) {
            out.byte(static_cast<uint8_t>(c.identifier));
            // Both factors share a byte: H = 2 and V = 1 give 0x21.
            out.byte(static_cast<uint8_t>(c.H * 16 + c.V));
            out.byte(static_cast<uint8_t>(c.Tq));
        }
    }

    void WriteHuffmanTable(Output& out, int slot, bool acClass) const
    {
        const HuffmanTable& t = acClass ? ac_[slot] : dc_[slot];
        out.marker(0xC4);
        // 2 length bytes, 1 class and slot byte, 16 length counts, then the symbols.
        out.word(static_cast<uint32_t>(19 + t.huffval.size()));
        out.byte(static_cast<uint8_t>((acClass ? 16 : 0) + slot));
        for (int l = 1; l <= 16; ++l)
            out.byte(t.bits[l]);
        for (uint8_t v : t.huffval)
            out.byte(v);
    }

    const JpegEncoder& e_;
    std::vector<int> dcSlot_, acSlot_;
    std::vector<std::vector<size_t>> scans_;
    int32_t mcux_ = 0, mcuy_ = 0;
    std::array<HuffmanTable, 4> dc_ {}, ac_ {};
    // Shared by all tables in turn; it must be all zero when the counting for a table begins.
    Counts counts_ {};
};

int32_t JpegEncoder::SaveFile(const std::string& FileName)
{
    if (FileName.empty())
        return NoFileName;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as an existing file. An
    // error goes into ec instead of being thrown, and open then has the final say.
    if (std::filesystem::exists(std::filesystem::symlink_status(FileName, ec)))
        return FileExists;
    if (!sampled_)
        return NothingSampled;
    JpegWriter writer(*this);
    // The tables are built while the argument is evaluated, before Write starts. The whole file
    // exists in memory before one is created, so an encoding error leaves nothing on disk.
    const std::vector<uint8_t> bytes = writer.Write(writer.BuildHuffmanTables());
    // Created only now, and never over an existing file.
    const int fd = ::open(FileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Something took the name after the check above; O_EXCL turns that into the same result.
        if (errno == EEXIST)
            return FileExists;
        throw std::system_error(errno, std::generic_category(), "open " + FileName);
    }
    try {
        writeAll(fd, bytes);
    } catch (...) {
        ::close(fd);
        ::unlink(FileName.c_str());
        throw;
    }
    // Some file systems report a failed write only at close. errno is saved first because unlink
    // may change it.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(FileName.c_str());
        throw std::system_error(err, std::generic_category(), "close " + FileName);
    }
    return Written;
}

} // namespace tkr
