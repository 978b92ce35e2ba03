#include "output/image/JpegEncoder.h"

#include <algorithm>
#include <new>
#include <utility>

namespace tkr {

namespace {

// Natural position (row * 8 + column) of each zigzag position.
constexpr std::array<int, 64> naturalOrder = { 0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19,
    26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30,
    37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63 };

constexpr std::array<int, 64> makeZigzag()
{
    std::array<int, 64> z {};
    for (int i = 0; i < 64; ++i)
        z[naturalOrder[i]] = i;
    return z;
}
// Zigzag position of each natural position.
constexpr std::array<int, 64> zigzag = makeZigzag();

// The example tables of the JPEG standard for luminance and colour
// difference, in natural order.
constexpr std::array<int, 64> luminanceBase = { 16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60,
    55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24,
    35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99 };
constexpr std::array<int, 64> chrominanceBase = { 17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99,
    99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99 };

// Output scale of the transform per natural position, in units of 1/65536.
constexpr std::array<int32_t, 64> scaleTable = {
    16384, 16384, 25080, 23170, 32768, 23170, 21407, 32768, //
    16384, 16384, 25080, 23170, 32768, 23170, 21407, 32768, //
    25080, 25080, 38390, 35468, 50159, 35468, 32768, 50159, //
    23170, 23170, 35468, 32768, 46341, 32768, 30274, 46341, //
    32768, 32768, 50159, 46341, 65536, 46341, 42813, 65536, //
    23170, 23170, 35468, 32768, 46341, 32768, 30274, 46341, //
    21407, 21407, 32768, 30274, 42813, 30274, 27969, 42813, //
    32768, 32768, 50159, 46341, 65536, 46341, 42813, 65536, //
};

// Colour conversion per component position: red, green, blue weights in
// units of 1/65536, and the level shift.
struct Conversion {
    int32_t r, g, b, offset;
};
constexpr std::array<Conversion, 3> conversions = { {
    { 19595, 38470, 7471, 8388608 },
    { -11059, -21709, 32768, 0 },
    { 32768, -27439, -5329, 0 },
} };

int32_t roundUp8(int32_t v)
{
    return (v + 7) / 8 * 8;
}

// The number of characters of a UTF-8 text.
size_t characterCount(const std::string& text)
{
    size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

JpegEncoder::JpegEncoder()
{
    SetSamplingFrequencies(2, 2, 1, 1, 1, 1);
    Quality(75);
}

void JpegEncoder::Quality(int32_t vData)
{
    const int32_t q = (vData >= 1 && vData <= 100) ? vData : 75;
    quality_ = q;
    const int32_t f = q < 50 ? 5000 / q : q < 100 ? 200 - 2 * q : 0;
    for (int n = 0; n < 64; ++n) {
        const int z = zigzag[n];
        auto scaled = [f](int base) {
            const int32_t v = (base * f + 50) / 100;
            return static_cast<uint16_t>(v <= 0 ? 1 : v > 255 ? 255 : v);
        };
        quant_[0][z] = scaled(luminanceBase[n]);
        quant_[1][z] = scaled(chrominanceBase[n]);
    }
    BuildQuantMultipliers(0);
    BuildQuantMultipliers(1);
}

void JpegEncoder::BuildQuantMultipliers(int32_t slot)
{
    for (int n = 0; n < 64; ++n) {
        const int z = zigzag[n];
        const int32_t q = quant_[slot][z];
        multipliers_[slot][z] = (q / 2 + scaleTable[n]) / q;
    }
}

void JpegEncoder::SetSamplingFrequencies(
    int32_t H1, int32_t V1, int32_t H2, int32_t V2, int32_t H3, int32_t V3)
{
    auto check = [](int32_t v) {
        if (v < 1 || v > 4)
            throw JpegEncoderError(1, "Invalid Sampling Value");
    };
    check(H1);
    check(V1);
    const bool grey = H2 == 0 && V2 == 0 && H3 == 0 && V3 == 0;
    if (!grey) {
        check(H2);
        check(H3);
        check(V2);
        check(V3);
    }
    components_.clear();
    if (grey) {
        components_.push_back(Component { 0, 1, 1, 0, {}, 0, 0, 0, 0 });
    } else {
        components_.push_back(Component { 0, H1, V1, 0, {}, 0, 0, 0, 0 });
        components_.push_back(Component { 0, H2, V2, 1, {}, 0, 0, 0, 0 });
        components_.push_back(Component { 0, H3, V3, 1, {}, 0, 0, 0, 0 });
    }
    hmax_ = vmax_ = 1;
    for (const Component& c : components_) {
        hmax_ = std::max(hmax_, c.H);
        vmax_ = std::max(vmax_, c.V);
    }
    sampled_ = false;
}

void JpegEncoder::Comment(const std::string& Value)
{
    if (characterCount(Value) > 65533)
        throw JpegEncoderError(1, "Illegal Comment Length");
    comment_ = Value;
}

int32_t JpegEncoder::SampleHDC(
    const DibSurface* lHDC, int32_t lWidth, int32_t lHeight, int32_t lSrcLeft, int32_t lSrcTop)
{
    precision_ = 8;
    width_ = lWidth;
    height_ = lHeight;
    // Whatever the components held no longer matches the stored size.
    sampled_ = false;
    if (!lHDC || lWidth <= 0 || lHeight <= 0 || lWidth > 65535 || lHeight > 65535)
        return 1;
    const int32_t pw = roundUp8(lWidth), ph = roundUp8(lHeight);
    const int32_t stride = 3 * pw;
    // A 24-bit surface that holds the whole area is read where it lies for the
    // components of full size; the others are stretched into a plane first.
    const bool direct = lHDC->bitCount == 24 && lSrcLeft >= 0 && lSrcTop >= 0
        && int64_t(lSrcLeft) + lWidth <= lHDC->width && int64_t(lSrcTop) + lHeight <= lHDC->height;
    // Every sample the components read from the plane is written first: the
    // picture, then its last column and row repeated into the padding.
    GroteBuffer<uint8_t> plane;
    DibSurface memory;
    memory.width = pw;
    memory.height = ph;
    memory.bitCount = 24;
    memory.stride = stride;
    memory.bottomUp = false;
    memory.stretchMode = HALFTONE;
    int32_t planeWidth = -1, planeHeight = -1; // the size of what the plane holds
    std::vector<const uint8_t*> rows;

    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = components_[i];
        c.identifier = static_cast<int32_t>(i) + 1;
        c.cw = (c.H * lWidth + hmax_ - 1) / hmax_;
        c.ch = (c.V * lHeight + vmax_ - 1) / vmax_;
        c.cwp = roundUp8(c.cw);
        c.chp = roundUp8(c.ch);
        rows.resize(static_cast<size_t>(c.chp));
        if (direct && c.cw == lWidth && c.ch == lHeight) {
            // The rows past the last repeat it; the columns past the last
            // are repeated as the blocks are read.
            for (int32_t j = 0; j < c.chp; ++j)
                rows[size_t(j)] = lHDC->row(lSrcTop + std::min(j, lHeight - 1)) + 3 * size_t(lSrcLeft);
            SampleComponent(c, static_cast<int32_t>(i), multipliers_[c.Tq], rows.data(), lWidth);
            continue;
        }
        if (plane.empty()) {
            try {
                plane.resize(static_cast<size_t>(stride) * static_cast<size_t>(ph));
            } catch (const std::bad_alloc&) {
                return 1;
            }
            memory.bits = plane.data();
        }
        if (c.cw != planeWidth || c.ch != planeHeight) {
            if (c.cw == lWidth && c.ch == lHeight)
                dib::bitBlt(memory, 0, 0, lWidth, lHeight, *lHDC, lSrcLeft, lSrcTop, SRCCOPY);
            else
                dib::stretchBlt(memory, 0, 0, c.cw, c.ch, *lHDC, lSrcLeft, lSrcTop, lWidth, lHeight);
            // Repeat the last column and the last row into the padding.
            if (c.cw < c.cwp)
                dib::stretchBlt(memory, c.cw, 0, c.cwp - c.cw, c.ch, memory, c.cw - 1, 0, 1, c.ch);
            if (c.ch < c.chp)
                dib::stretchBlt(memory, 0, c.ch, c.cwp, c.chp - c.ch, memory, 0, c.ch - 1, c.cwp, 1);
            planeWidth = c.cw;
            planeHeight = c.ch;
        }
        for (int32_t j = 0; j < c.chp; ++j)
            rows[size_t(j)] = plane.data() + static_cast<size_t>(j) * stride;
        SampleComponent(c, static_cast<int32_t>(i), multipliers_[c.Tq], rows.data(), c.cwp);
    }
    sampledQuant_[0] = quant_[0];
    sampledQuant_[1] = quant_[1];
    sampled_ = true;
    return 0;
}

void JpegEncoder::SampleComponent(Component& c, int32_t position, const std::array<int32_t, 64>& multipliers,
    const uint8_t* const* rows, int32_t realWidth)
{
    const Conversion& k = conversions[position];
    c.coefficients.resize(static_cast<size_t>(c.cwp) * static_cast<size_t>(c.chp));
    int16_t* out = c.coefficients.data();
    // The transform leaves its result transposed (index column * 8 + row):
    // the zigzag position and the multiplier of each such index.
    std::array<uint8_t, 64> target;
    std::array<int32_t, 64> factor;
    for (int n = 0; n < 64; ++n) {
        const int t = (n % 8) * 8 + n / 8;
        target[t] = static_cast<uint8_t>(zigzag[n]);
        factor[t] = multipliers[zigzag[n]];
    }
    alignas(32) Block block;
    alignas(32) std::array<int32_t, 64> quantised;
    uint8_t edge[24];
    for (int32_t by = 0; by < c.chp; by += 8) {
        for (int32_t bx = 0; bx < c.cwp; bx += 8) {
            const bool whole = bx + 8 <= realWidth;
            for (int j = 0; j < 8; ++j) {
                const uint8_t* p = rows[by + j] + 3 * static_cast<size_t>(bx);
                if (!whole) {
                    // The last column of the picture, repeated to the block's edge.
                    for (int i = 0; i < 8; ++i) {
                        const int32_t x = std::min(bx + i, realWidth - 1) - bx;
                        edge[3 * i] = p[3 * x], edge[3 * i + 1] = p[3 * x + 1], edge[3 * i + 2] = p[3 * x + 2];
                    }
                    p = edge;
                }
                int32_t* row = block.data() + 8 * j;
                for (int i = 0; i < 8; ++i)
                    row[i] = k.r * p[3 * i + 2] + k.g * p[3 * i + 1] + k.b * p[3 * i] - k.offset;
            }
            ForwardDCT(block);
            // Quantised by one multiplication, rounding the magnitude to the
            // nearest step (half away from zero), so negative coefficients round
            // like positive ones. Truncating them towards zero instead would give
            // uniform black a DC of -1023 (quality 100) or -127 (quality 75)
            // where the exact values are -1024 and -128, and cost 1-2 dB.
            // The magnitude is not negative, so the shifts divide exactly as
            // truncating division does.
            for (int n = 0; n < 64; ++n) {
                const int32_t v = block[n];
                const int32_t magnitude = v < 0 ? -v : v;
                const int32_t q = (((magnitude + 16384) >> 15) * factor[n] + 131072) >> 18;
                quantised[n] = v < 0 ? -q : q;
            }
            for (int n = 0; n < 64; ++n)
                out[target[n]] = static_cast<int16_t>(quantised[n]);
            out += 64;
        }
    }
}

namespace {

// One multiplication-free 8-point transform on each of the eight columns of
// v (row k holds the k-th input of every column). Each quotient truncates by
// itself; the order is part of the result.
inline void transformColumns(int32_t* v)
{
    for (int i = 0; i < 8; ++i) {
        const int32_t x0 = v[i], x1 = v[8 + i], x2 = v[16 + i], x3 = v[24 + i];
        const int32_t x4 = v[32 + i], x5 = v[40 + i], x6 = v[48 + i], x7 = v[56 + i];
        const int32_t s07 = x0 + x7, d07 = x0 - x7, s16 = x1 + x6, d16 = x1 - x6;
        const int32_t s25 = x2 + x5, d25 = x2 - x5, s34 = x3 + x4, d34 = x3 - x4;
        const int32_t X0 = s07 + s34 + s16 + s25;
        const int32_t X4 = X0 / 2 - (s16 + s25);
        const int32_t o = s07 - s34, u = s16 - s25;
        const int32_t X6 = o / 8 + o / 4 + o / 32 - u;
        const int32_t X2 = o - (X6 / 4 + X6 / 16 + X6 / 32);
        const int32_t a1 = d07 - (d34 / 4 + d34 / 32 + d34 / 64);
        const int32_t g1 = d34 + (a1 / 2 + a1 / 16);
        const int32_t a2 = a1 - (g1 / 4 + g1 / 32 + g1 / 64);
        const int32_t c1 = d16 - (d25 / 16 + d25 / 32);
        const int32_t e1 = d25 + (c1 / 8 + c1 / 16);
        const int32_t c2 = c1 - (e1 / 16 + e1 / 32);
        const int32_t X3 = a2 - e1;
        const int32_t X5 = g1 - c2;
        const int32_t X1 = e1 + a2 + c2 + g1;
        const int32_t X7 = X1 / 2 - (c2 + g1);
        v[i] = X0, v[8 + i] = X1, v[16 + i] = X2, v[24 + i] = X3;
        v[32 + i] = X4, v[40 + i] = X5, v[48 + i] = X6, v[56 + i] = X7;
    }
}

} // namespace

void JpegEncoder::ForwardDCT(Block& b)
{
    // The columns, then the rows: the rows are transformed as the columns of
    // the transposed block, which leaves the result transposed.
    transformColumns(b.data());
    for (int r = 0; r < 8; ++r)
        for (int col = r + 1; col < 8; ++col)
            std::swap(b[r * 8 + col], b[col * 8 + r]);
    transformColumns(b.data());
}

} // namespace tkr
