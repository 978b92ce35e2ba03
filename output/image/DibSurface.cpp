/*
 * Copies, combines, scales and skews pixel blocks between bitmaps of 1 to 32 bits per pixel. In
 * general readRow turns source pixels into Rgb values and writeRgb stores them, asking a
 * ColourMatcher for the nearest table entry when the destination is indexed. Shortcuts avoid that
 * trip: bitBlt and plgBlt pass indices on directly when both colour tables are equal, and 24-bit
 * rows are handled as raw bytes. Source positions outside the surface count as black, or as index
 * 0 when indices are passed on, and destination positions outside it are skipped. The shortcuts on
 * raw bytes do no clipping themselves, so their conditions must prove beforehand that the whole
 * span lies inside.
 */
#include "output/image/DibSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace tkr::dib {

namespace {

uint32_t packed(Rgb c)
{
    // Red is in the lowest byte. The value serves as a cache key and for comparing colours, and is
    // not written to a surface.
    return c.red | (c.green << 8) | (c.blue << 16);
}

// The fourth byte of the table entry is dropped, so two tables that differ only there compare as
// equal.
Rgb fromQuad(const RgbQuad& q)
{
    return { q.rgbRed, q.rgbGreen, q.rgbBlue };
}

// Finds the nearest colour-table entry for colours written into an indexed
// surface; remembers the answers, since pictures repeat their colours.
class ColourMatcher {
public:
    // Holds a reference, so the surface must outlive the matcher. Its colour table must not change
    // meanwhile either, or remembered answers would point at old colours.
    explicit ColourMatcher(const DibSurface& s)
        : surface_(s)
    {
    }
    uint32_t operator()(Rgb c)
    {
        const uint32_t key = packed(c);
        if (auto it = cache_.find(key); it != cache_.end())
            return it->second;
        uint32_t best = 0;
        int64_t bestDistance = INT64_MAX;
        // Entries beyond what the bit depth can express are left out: a 4-bit surface with a table
        // of 256 colours is searched in its first 16, since setIndex would cut a higher index down
        // to another colour. An empty table gives index 0.
        const int32_t n = std::min<int32_t>(surface_.colourCount, 1 << surface_.bitCount);
        for (int32_t i = 0; i < n; ++i) {
            const RgbQuad& q = surface_.colours[i];
            const int64_t dr = int(q.rgbRed) - c.red, dg = int(q.rgbGreen) - c.green,
                          db = int(q.rgbBlue) - c.blue;
            const int64_t d = dr * dr + dg * dg + db * db;
            // The strict comparison lets the lowest index win a tie, for instance between two
            // equal table entries.
            if (d < bestDistance) {
                bestDistance = d;
                best = static_cast<uint32_t>(i);
            }
        }
        // Past 1,048,576 remembered colours the answer is still worked out but no longer stored,
        // which bounds the memory for pictures with very many colours.
        if (cache_.size() < (1u << 20))
            cache_.emplace(key, best);
        return best;
    }

private:
    const DibSurface& surface_;
    std::unordered_map<uint32_t, uint32_t> cache_;
};

// Equal tables let a copy pass indices on unchanged, without the search for the nearest colour.
// That also keeps apart two entries with the same colour, which a match by colour would merge into
// the first.
bool sameColourTables(const DibSurface& a, const DibSurface& b)
{
    if (!a.indexed() || !b.indexed() || a.bitCount != b.bitCount || a.colourCount != b.colourCount)
        return false;
    for (int32_t i = 0; i < a.colourCount; ++i)
        if (packed(fromQuad(a.colours[i])) != packed(fromQuad(b.colours[i])))
            return false;
    return true;
}

// The colours of n pixels of row y from column x0 on.
// Not inlined: with a constant count of 1 the compiler warns about its own
// widened stores.
[[gnu::noinline]] void readRow(const DibSurface& s, int32_t y, int32_t x0, int32_t n, Rgb* out)
{
    // Checked before s.row is called, so no address is worked out for a row that does not exist.
    if (y < 0 || y >= s.height) {
        std::fill(out, out + n, Rgb {});
        return;
    }
    const uint8_t* row = s.row(y);
    if (s.bitCount == 24 || s.bitCount == 32) {
        // The pixels inside the surface in one loop, black on either side.
        const int32_t bytes = s.bitCount / 8;
        // With x0 = -3, n = 10 and a width of 5, first is 3 and last is 8: three black pixels, the
        // five of the surface, then two black ones. The 64-bit arithmetic keeps extreme values of
        // x0 from overflowing.
        const int32_t first = std::clamp<int64_t>(-int64_t(x0), 0, n);
        const int32_t last = std::clamp<int64_t>(int64_t(s.width) - x0, first, n);
        for (int32_t i = 0; i < first; ++i)
            out[i] = Rgb {};
        const uint8_t* p = row + static_cast<int64_t>(bytes) * (x0 + first);
        // Pixels lie in memory as blue, green, red, hence the reversed order; of 32-bit pixels the
        // fourth byte is ignored.
        for (int32_t i = first; i < last; ++i, p += bytes)
            out[i] = { p[2], p[1], p[0] };
        for (int32_t i = last; i < n; ++i)
            out[i] = Rgb {};
        return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t x = x0 + i;
        if (x < 0 || x >= s.width) {
            out[i] = Rgb {};
            continue;
        }
        switch (s.bitCount) {
        case 24: {
            const uint8_t* p = row + 3 * static_cast<int64_t>(x);
            out[i] = { p[2], p[1], p[0] };
            break;
        }
        case 32: {
            const uint8_t* p = row + 4 * static_cast<int64_t>(x);
            out[i] = { p[2], p[1], p[0] };
            break;
        }
        case 16: {
            const uint16_t v = static_cast<uint16_t>(row[2 * x] | (row[2 * x + 1] << 8));
            // Repeats the top bits of the five in the low bits, so that the range ends exactly at
            // 0 and 255: 31 gives 255 and 16 gives 132, where a bare shift would stop at 248.
            auto expand = [](int five) { return static_cast<uint8_t>((five << 3) | (five >> 2)); };
            out[i] = { expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31) };
            break;
        }
        default: {
            // An index past the end of the colour table gives black instead of reading beyond the
            // table.
            const uint32_t k = index(s, x, y);
            out[i] = (k < static_cast<uint32_t>(s.colourCount)) ? fromQuad(s.colours[k]) : Rgb {};
        }
        }
    }
}

// The position must lie inside the surface, since nothing is checked here. `matcher` is needed for
// the indexed depths and belongs to the same surface `s`.
void writeRgb(DibSurface& s, int32_t x, int32_t y, Rgb c, ColourMatcher* matcher)
{
    uint8_t* row = s.row(y);
    switch (s.bitCount) {
    case 24: {
        uint8_t* p = row + 3 * static_cast<int64_t>(x);
        p[0] = c.blue, p[1] = c.green, p[2] = c.red;
        return;
    }
    case 32: {
        uint8_t* p = row + 4 * static_cast<int64_t>(x);
        p[0] = c.blue, p[1] = c.green, p[2] = c.red, p[3] = 0xFF;
        return;
    }
    case 16: {
        // Keeps the upper five bits of each colour, so the stored value is coarser: 200 is stored
        // as 25, which readRow expands to 206. Low byte first, matching the way readRow puts it
        // together.
        const uint16_t v
            = static_cast<uint16_t>(((c.red >> 3) << 10) | ((c.green >> 3) << 5) | (c.blue >> 3));
        row[2 * x] = static_cast<uint8_t>(v & 0xFF);
        row[2 * x + 1] = static_cast<uint8_t>(v >> 8);
        return;
    }
    default:
        setIndex(s, x, y, (*matcher)(c));
    }
}

// One bit of a ternary raster operation per combination of pattern, source
// and destination bits; the pattern is the white brush of a fresh surface.
uint8_t rop3(uint8_t code, uint8_t src, uint8_t dst)
{
    const uint8_t pat = 0xFF;
    uint8_t r = 0;
    // In bit number i, the 4 stands for the pattern, the 2 for the source and the 1 for the
    // destination. With the pattern all ones, bits 0 to 3 add nothing. Code 0xCC has bits 6 and 7
    // set there, source with destination 0 or 1, which gives the source itself; 0x66 has 5 and 6,
    // the exclusive or.
    for (int i = 0; i < 8; ++i) {
        if (!((code >> i) & 1))
            continue;
        const uint8_t p = (i & 4) ? pat : static_cast<uint8_t>(~pat);
        const uint8_t s = (i & 2) ? src : static_cast<uint8_t>(~src);
        const uint8_t d = (i & 1) ? dst : static_cast<uint8_t>(~dst);
        r |= static_cast<uint8_t>(p & s & d);
    }
    return r;
}

bool validSurface(const DibSurface& s)
{
    return s.bits && s.width > 0 && s.height > 0;
}

} // namespace

// The leftmost pixel sits in the highest bits of a byte: at 1 bit, x = 10 is in byte 1 after a
// shift of 5, and at 4 bits an even x takes the upper half. Deeper surfaces give 0. The caller has
// to keep x and y inside the surface.
uint32_t index(const DibSurface& s, int32_t x, int32_t y)
{
    const uint8_t* row = s.row(y);
    switch (s.bitCount) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8:
        return row[x];
    default:
        return 0;
    }
}

// Several pixels can share a byte, so the old byte is read and only the bits of this pixel are
// changed. At 4 bits, x = 3 with index 5 replaces the lower half of byte 1 and leaves x = 2 alone.
// Higher bits of `i` are cut off, and deeper surfaces are left unchanged.
void setIndex(DibSurface& s, int32_t x, int32_t y, uint32_t i)
{
    uint8_t* row = s.row(y);
    switch (s.bitCount) {
    case 1: {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
        row[x >> 3] = static_cast<uint8_t>((i & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
        break;
    }
    case 4: {
        const int shift = (x & 1) ? 0 : 4;
        row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(15 << shift)) | ((i & 15) << shift));
        break;
    }
    case 8:
        row[x] = static_cast<uint8_t>(i);
        break;
    default:
        break;
    }
}

Rgb pixel(const DibSurface& s, int32_t x, int32_t y)
{
    Rgb c;
    if (validSurface(s))
        readRow(s, y, x, 1, &c);
    return c;
}

void setPixel(DibSurface& s, int32_t x, int32_t y, Rgb c)
{
    if (!validSurface(s) || !s.contains(x, y))
        return;
    // The matcher lives for this one call, so its memory does not help when many pixels are set
    // one by one; the block operations share one matcher over the whole block.
    ColourMatcher matcher(s);
    writeRgb(s, x, y, c, &matcher);
}

int32_t getColourTable(const DibSurface& s, int32_t start, int32_t count, RgbQuad* out)
{
    if (!s.colours || start < 0 || count <= 0 || start >= s.colourCount)
        return 0;
    // The count is cut at the end of the table, and the result says how many entries were copied:
    // 10 entries from 250 on in a table of 256 give 6. `out` needs room for that many.
    const int32_t n = std::min(count, s.colourCount - start);
    std::copy(s.colours + start, s.colours + start + n, out);
    return n;
}

int32_t setColourTable(DibSurface& s, int32_t start, int32_t count, const RgbQuad* in)
{
    if (!s.colours || !s.indexed() || start < 0 || count <= 0 || start >= s.colourCount)
        return 0;
    const int32_t n = std::min(count, s.colourCount - start);
    // Pixels keep their indices, so those that use a replaced entry show the new colour without
    // being touched.
    std::copy(in, in + n, s.colours + start);
    return n;
}

void bitBlt(DibSurface& dst, int32_t dx, int32_t dy, int32_t w, int32_t h, const DibSurface& src, int32_t sx,
    int32_t sy, uint32_t rop)
{
    if (!validSurface(dst) || !validSurface(src) || w <= 0 || h <= 0)
        return;
    // Clip to the destination; the source is read with black outside it.
    const int32_t x0 = std::max(0, dx), y0 = std::max(0, dy);
    // Added in 64 bits, since dx + w could pass the 32-bit range for a block placed far to the
    // right.
    const int32_t x1 = std::min<int64_t>(dst.width, int64_t(dx) + w),
                  y1 = std::min<int64_t>(dst.height, int64_t(dy) + h);
    if (x0 >= x1 || y0 >= y1)
        return;
    // The operation itself is in bits 16 to 23: SRCCOPY, 0x00CC0020, gives 0xCC, which the
    // shortcuts below test for.
    const uint8_t code = static_cast<uint8_t>((rop >> 16) & 0xFF);
    const int32_t n = x1 - x0;
    const bool indexCopy = sameColourTables(dst, src);
    std::vector<Rgb> line(static_cast<size_t>(n));
    ColourMatcher matcher(dst);
    for (int32_t y = y0; y < y1; ++y) {
        // The source start moves along with what was clipped off: with dx = -5 and sx = 10 the
        // first visible column is 0 and comes from source column 15.
        const int32_t srcY = sy + (y - dy);
        const int32_t srcX = sx + (x0 - dx);
        if (indexCopy) {
            // rop3 works on whole bytes and its complements set high bits; the mask brings the
            // result back to the bits of one index. In this branch the operation combines indices,
            // not colours.
            const uint32_t mask = (1u << dst.bitCount) - 1;
            for (int32_t i = 0; i < n; ++i) {
                const uint32_t s = src.contains(srcX + i, srcY) ? index(src, srcX + i, srcY) : 0;
                const uint32_t d = index(dst, x0 + i, y);
                setIndex(dst, x0 + i, y, code == 0xCC ? s : (rop3(code, uint8_t(s), uint8_t(d)) & mask));
            }
            continue;
        }
        // Raw bytes bring no black border, so the source span must lie wholly inside; otherwise
        // readRow below takes over.
        if (code == 0xCC && dst.bitCount == 24 && src.bitCount == 24 && srcY >= 0 && srcY < src.height
            && srcX >= 0 && int64_t(srcX) + n <= src.width) {
            // memmove because source and destination can be the same surface, with spans that
            // overlap within the row.
            std::memmove(dst.row(y) + 3 * static_cast<int64_t>(x0),
                src.row(srcY) + 3 * static_cast<int64_t>(srcX), 3 * static_cast<size_t>(n));
            continue;
        }
        readRow(src, srcY, srcX, n, line.data());
        if (code == 0xCC && dst.bitCount == 24) {
            uint8_t* p = dst.row(y) + 3 * static_cast<int64_t>(x0);
            for (int32_t i = 0; i < n; ++i, p += 3)
                p[0] = line[i].blue, p[1] = line[i].green, p[2] = line[i].red;
            continue;
        }
        // Operations other than a plain copy also need the old destination pixels, read here
        // before the row is overwritten. Each colour is combined on its own, so a destination with
        // a colour table gets the entry nearest to the combined colour.
        if (code != 0xCC) {
            std::vector<Rgb> old(static_cast<size_t>(n));
            readRow(dst, y, x0, n, old.data());
            for (int32_t i = 0; i < n; ++i)
                line[i] = { rop3(code, line[i].red, old[i].red), rop3(code, line[i].green, old[i].green),
                    rop3(code, line[i].blue, old[i].blue) };
        }
        for (int32_t i = 0; i < n; ++i)
            writeRgb(dst, x0 + i, y, line[i], &matcher);
    }
}

namespace {

// For each destination position along one axis: the source positions it
// covers with their overlap, in units where one destination pixel is
// `srcLen` long and one source pixel `dstLen` long. Position i covers
// `count[i]` source positions from `first[i]` on, with the weights from
// `offset[i]` on in `weights`.
struct Taps {
    std::vector<int32_t> first, count, offset;
    std::vector<uint32_t> weights;
};

// Works in whole numbers, so no rounding builds up along the axis. For 5 source pixels onto 2,
// position 0 covers the units 0 to 5 and takes source 0, 1 and 2 with weights 2, 2 and 1; position
// 1 takes 2, 3 and 4 with 1, 2 and 2. The weights of a position add up to srcLen.
Taps areaTaps(int32_t srcLen, int32_t dstLen)
{
    Taps t;
    t.first.resize(static_cast<size_t>(dstLen));
    t.count.resize(static_cast<size_t>(dstLen));
    t.offset.resize(static_cast<size_t>(dstLen));
    t.weights.reserve(static_cast<size_t>(srcLen) + static_cast<size_t>(dstLen));
    for (int32_t i = 0; i < dstLen; ++i) {
        const int64_t start = int64_t(i) * srcLen, end = int64_t(i + 1) * srcLen;
        const int32_t p0 = static_cast<int32_t>(start / dstLen);
        // The - 1 keeps a position that ends exactly on a pixel border from taking in the next
        // source pixel with weight 0, which at the last position would lie beyond the source.
        const int32_t p1 = static_cast<int32_t>((end - 1) / dstLen);
        t.first[i] = p0;
        t.count[i] = p1 - p0 + 1;
        t.offset[i] = static_cast<int32_t>(t.weights.size());
        for (int32_t p = p0; p <= p1; ++p) {
            const int64_t lo = std::max(start, int64_t(p) * dstLen),
                          hi = std::min(end, int64_t(p + 1) * dstLen);
            t.weights.push_back(static_cast<uint32_t>(hi - lo));
        }
    }
    return t;
}

} // namespace

void stretchBlt(DibSurface& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const DibSurface& src,
    int32_t sx, int32_t sy, int32_t sw, int32_t sh)
{
    if (!validSurface(dst) || !validSurface(src) || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    ColourMatcher matcher(dst);
    std::vector<Rgb> line(static_cast<size_t>(sw));
    std::vector<Rgb> out(static_cast<size_t>(dw));
    if (dst.stretchMode != HALFTONE) {
        // Each destination pixel takes the source pixel under its centre.
        for (int32_t j = 0; j < dh; ++j) {
            const int32_t y = dy + j;
            if (y < 0 || y >= dst.height)
                continue;
            // The doubled values put the centre at half a pixel without fractions: from 4 rows to
            // 2, j = 0 gives row 1 and j = 1 gives row 3.
            readRow(src, sy + static_cast<int32_t>((int64_t(2 * j + 1) * sh) / (2 * int64_t(dh))), sx, sw,
                line.data());
            for (int32_t i = 0; i < dw; ++i) {
                const int32_t x = dx + i;
                if (x >= 0 && x < dst.width)
                    writeRgb(dst, x, y, line[(int64_t(2 * i + 1) * sw) / (2 * int64_t(dw))], &matcher);
            }
        }
        return;
    }
    // Every destination pixel is the rounded average of the source area it
    // covers, weighted by overlap. The rows of a destination row are summed
    // per source column first (the weights down sum to sh, so a column's sum
    // fits 32 bits), then the columns of each destination pixel.
    // Halving both sides between 24-bit surfaces (the colour planes of a
    // JPEG): each destination pixel covers two by two whole source pixels of
    // equal weight, so the average is (sum + 2) / 4.
    if (sw == 2 * dw && sh == 2 * dh && src.bitCount == 24 && dst.bitCount == 24 && sx >= 0 && sy >= 0
        && int64_t(sx) + sw <= src.width && int64_t(sy) + sh <= src.height && dx >= 0 && dy >= 0
        && int64_t(dx) + dw <= dst.width && int64_t(dy) + dh <= dst.height) {
        // `a` and `b` are the two source rows, and k + 3 is the same colour in the pixel to the
        // right. Values 10, 11, 12 and 12 add up to 45, and 47 shifted by two gives 11.
        for (int32_t j = 0; j < dh; ++j) {
            const uint8_t* a = src.row(sy + 2 * j) + 3 * static_cast<int64_t>(sx);
            const uint8_t* b = src.row(sy + 2 * j + 1) + 3 * static_cast<int64_t>(sx);
            uint8_t* p = dst.row(dy + j) + 3 * static_cast<int64_t>(dx);
            for (int32_t i = 0; i < 3 * dw; i += 3, a += 6, b += 6)
                for (int k = 0; k < 3; ++k)
                    p[i + k] = static_cast<uint8_t>((a[k] + a[k + 3] + b[k] + b[k + 3] + 2) >> 2);
        }
        return;
    }
    const Taps across = areaTaps(sw, dw), down = areaTaps(sh, dh);
    // The weights across add up to sw and those down to sh, so each destination pixel divides by
    // the same total. Adding half of it first rounds to nearest with halves upward: a sum of 10
    // over a total of 4 gives 12 / 4 = 3.
    const uint64_t total = uint64_t(sw) * uint64_t(sh);
    const uint64_t half = total / 2;
    const double inverse = 1.0 / static_cast<double>(total);
    // (sum + half) / total, exactly: the estimate from the reciprocal is off
    // by at most one, the sums being far below 2^53.
    auto average = [&](uint64_t sum) {
        const uint64_t a = sum + half;
        uint64_t q = static_cast<uint64_t>(static_cast<double>(a) * inverse);
        if (q * total > a)
            --q;
        else if ((q + 1) * total <= a)
            ++q;
        return static_cast<uint8_t>(q);
    };
    // Settles the columns once for the whole block; whether a row exists is tested per row below.
    const bool rawRows = src.bitCount == 24 && sx >= 0 && int64_t(sx) + sw <= src.width;
    std::vector<uint32_t> column(3 * static_cast<size_t>(sw)); // blue, green, red per source column
    for (int32_t j = 0; j < dh; ++j) {
        const int32_t y = dy + j;
        if (y < 0 || y >= dst.height)
            continue;
        // The sums belong to one destination row and must start again from 0.
        std::fill(column.begin(), column.end(), 0);
        for (int32_t r = 0; r < down.count[j]; ++r) {
            const int32_t srcY = sy + down.first[j] + r;
            const uint32_t wy = down.weights[static_cast<size_t>(down.offset[j] + r)];
            if (rawRows && srcY >= 0 && srcY < src.height) {
                const uint8_t* p = src.row(srcY) + 3 * static_cast<int64_t>(sx);
                for (size_t k = 0; k < column.size(); ++k)
                    column[k] += p[k] * wy;
                continue;
            }
            // Reached when part of the span lies outside the source. Those pixels add black but
            // keep their weight, so the average darkens towards such an edge.
            readRow(src, srcY, sx, sw, line.data());
            for (int32_t k = 0; k < sw; ++k) {
                column[3 * k] += line[k].blue * wy;
                column[3 * k + 1] += line[k].green * wy;
                column[3 * k + 2] += line[k].red * wy;
            }
        }
        for (int32_t i = 0; i < dw; ++i) {
            // `c` starts at the first source column this pixel covers and steps three sums at a
            // time, while `w` runs through the matching weights. The products are widened to 64
            // bits because the column sums can already fill much of 32.
            const uint32_t* c = column.data() + 3 * static_cast<size_t>(across.first[i]);
            const uint32_t* w = across.weights.data() + across.offset[i];
            uint64_t blue = 0, green = 0, red = 0;
            for (int32_t k = 0; k < across.count[i]; ++k, c += 3) {
                blue += uint64_t(c[0]) * w[k], green += uint64_t(c[1]) * w[k], red += uint64_t(c[2]) * w[k];
            }
            // The sums are held as blue, green, red, but Rgb takes red first.
            out[i] = { average(red), average(green), average(blue) };
        }
        // With the whole row inside the destination the bytes are written directly; otherwise the
        // loop below tests each pixel.
        if (dst.bitCount == 24 && dx >= 0 && int64_t(dx) + dw <= dst.width) {
            uint8_t* p = dst.row(y) + 3 * static_cast<int64_t>(dx);
            for (int32_t i = 0; i < dw; ++i, p += 3)
                p[0] = out[i].blue, p[1] = out[i].green, p[2] = out[i].red;
            continue;
        }
        for (int32_t i = 0; i < dw; ++i) {
            const int32_t x = dx + i;
            if (x >= 0 && x < dst.width)
                writeRgb(dst, x, y, out[i], &matcher);
        }
    }
}

void plgBlt(DibSurface& dst, const Point corners[3], const DibSurface& src, int32_t sx, int32_t sy, int32_t w,
    int32_t h)
{
    if (!validSurface(dst) || !validSurface(src) || w <= 0 || h <= 0)
        return;
    // dest = P0 + u * (P1 - P0) + v * (P2 - P0), with u and v from 0 to 1 over the source.
    const double ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
    const double bx = corners[2].x - corners[0].x, by = corners[2].y - corners[0].y;
    // Zero means that the three corners lie on one line. The parallelogram then has no area, and
    // the division for u and v would be by zero.
    const double det = ax * by - ay * bx;
    if (det == 0)
        return;
    // The fourth corner is P1 + P2 - P0 and is needed for the bounding box: corners (0,0), (4,2)
    // and (1,5) give (5,7), which lies outside the box of the other three.
    const double fourthX = corners[1].x + bx, fourthY = corners[1].y + by;
    const double minX
        = std::min({ double(corners[0].x), double(corners[1].x), double(corners[2].x), fourthX });
    const double maxX
        = std::max({ double(corners[0].x), double(corners[1].x), double(corners[2].x), fourthX });
    const double minY
        = std::min({ double(corners[0].y), double(corners[1].y), double(corners[2].y), fourthY });
    const double maxY
        = std::max({ double(corners[0].y), double(corners[1].y), double(corners[2].y), fourthY });
    const int32_t x0 = std::max(0, static_cast<int32_t>(std::floor(minX)));
    const int32_t x1 = std::min(dst.width, static_cast<int32_t>(std::ceil(maxX)));
    const int32_t y0 = std::max(0, static_cast<int32_t>(std::floor(minY)));
    const int32_t y1 = std::min(dst.height, static_cast<int32_t>(std::ceil(maxY)));
    const bool indexCopy = sameColourTables(dst, src);
    ColourMatcher matcher(dst);
    for (int32_t y = y0; y < y1; ++y) {
        for (int32_t x = x0; x < x1; ++x) {
            // Tests the centre of the pixel, half a unit in from its corner, measured from the
            // first corner.
            const double px = x + 0.5 - corners[0].x, py = y + 0.5 - corners[0].y;
            // Solves the two equations of the mapping for u and v. With corners (0,0), (4,0) and
            // (0,2) det is 8, and pixel (1,1) has its centre at (1.5,1.5), so u = 0.375 and v =
            // 0.75. A source block of 8 by 4 then gives column 3 and row 3.
            const double u = (px * by - py * bx) / det, v = (ax * py - ay * px) / det;
            // 0 belongs to the area and 1 does not, so the column stays below w and the row below
            // h.
            if (u < 0 || u >= 1 || v < 0 || v >= 1)
                continue;
            const int32_t srcX = sx + static_cast<int32_t>(std::floor(u * w));
            const int32_t srcY = sy + static_cast<int32_t>(std::floor(v * h));
            if (indexCopy) {
                setIndex(dst, x, y, src.contains(srcX, srcY) ? index(src, srcX, srcY) : 0);
                continue;
            }
            writeRgb(dst, x, y, pixel(src, srcX, srcY), &matcher);
        }
    }
}

} // namespace tkr::dib
