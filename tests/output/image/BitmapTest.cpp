/*
 * Checks bitmaps held in memory: their layout, colour tables and file form, and the copying,
 * turning, stretching and painting of their pixels. Most pictures are filled from a colour
 * function of x and y, so the expected pixel can be worked out again wherever an operation should
 * have put it. A cImage gets its bitmap from Create or a copy call, and hDC() hands the surface to
 * the dib functions that read and write it; it is null when there is no bitmap. Where a test needs
 * a depth that Create refuses, it wraps its own byte buffer in a DibSurface, and that buffer must
 * outlive the surface.
 */
#include "output/image/cImage.h"

#include "tests/output/image/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using tkr::BmpGen;
using tkr::cImage;
using tkr::Rgb;
using tkr::RgbQuad;
namespace dib = tkr::dib;

namespace {

// A distinct colour for every pixel of a small picture.
Rgb marker(int32_t x, int32_t y)
{
    // Red follows x alone and green y alone, so swapped axes show at once: (1, 2) gives 50, 120,
    // 13. The values stay distinct up to x 6 and y 4; beyond that a byte wraps round.
    return { uint8_t(10 + 40 * x), uint8_t(20 + 50 * y), uint8_t(7 * x + 3 * y) };
}

// A 24-bit bitmap filled from a colour function.
std::unique_ptr<cImage> filled(int32_t w, int32_t h, const std::function<Rgb(int32_t, int32_t)>& colour)
{
    auto img = std::make_unique<cImage>();
    // The ASSERT macros return without a value and cannot be used in a function that returns one,
    // so a failed Create is only recorded here.
    EXPECT_TRUE(img->Create(w, h, 24));
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            dib::setPixel(*img->hDC(), x, y, colour(x, y));
    return img;
}

uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    // The top byte is widened to unsigned before its shift, because a byte of 0x80 or more moved
    // up 24 places would run into the sign bit of an int. The caller must leave four bytes from at
    // onwards.
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}

} // namespace

TEST(BitmapTest, ScanLineSizes)
{
    // A row is rounded up to whole groups of 32 bits. At 1 bit, 33 pixels need 33 bits and take 8
    // bytes; at 24 bits, 5 pixels need 120 bits and take 16 bytes, while 4 pixels need exactly 96
    // and take 12.
    struct Case {
        int16_t bits;
        int32_t width, bytes;
    } cases[] = { { 1, 1, 4 }, { 1, 32, 4 }, { 1, 33, 8 }, { 4, 8, 4 }, { 4, 9, 8 }, { 8, 5, 8 },
        { 24, 5, 16 }, { 24, 4, 12 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bits) + " bits, width " + std::to_string(c.width));
        cImage img;
        ASSERT_TRUE(img.Create(c.width, 3, c.bits));
        EXPECT_EQ(img.BytesPerScanLine(), c.bytes);
        EXPECT_EQ(img.hDC()->stride, c.bytes);
    }
}

TEST(BitmapTest, CreateRefusesOtherDepthsAndReleasesTheOldBitmap)
{
    for (int16_t bits : { int16_t(16), int16_t(32), int16_t(0) }) {
        cImage img;
        // A valid bitmap comes first, so the null results below show that a refused Create drops
        // the old one instead of keeping it.
        ASSERT_TRUE(img.Create(10, 10, 8));
        EXPECT_FALSE(img.Create(10, 10, bits));
        EXPECT_EQ(img.hDC(), nullptr);
        EXPECT_EQ(img.DIBitsPtr(), nullptr);
    }
    cImage img;
    EXPECT_FALSE(img.Create(0, 10, 24));
    EXPECT_FALSE(img.Create(10, -1, 24));
    // One row would take 300000 bytes and the whole picture 30,000,000,000, far past a 32-bit
    // size.
    EXPECT_FALSE(img.Create(100000, 100000, 24)); // beyond what a bitmap can hold
    EXPECT_EQ(img.hDC(), nullptr);
}

TEST(BitmapTest, GreyColourTables)
{
    struct Case {
        int16_t bits;
        // The step spreads the entries evenly from black to white: 1 x 255, 15 x 17 and 255 x 1
        // all end at 255.
        int step;
    } cases[] = { { 1, 255 }, { 4, 17 }, { 8, 1 } };
    for (const Case& c : cases) {
        cImage img;
        ASSERT_TRUE(img.Create(4, 4, c.bits));
        for (int i = 0; i < (1 << c.bits); ++i) {
            const RgbQuad& q = img.ColourTable()[i];
            ASSERT_EQ(q.rgbRed, i * c.step) << c.bits << " bits, entry " << i;
            ASSERT_EQ(q.rgbGreen, q.rgbRed);
            ASSERT_EQ(q.rgbBlue, q.rgbRed);
        }
    }
}

TEST(BitmapTest, RowsAreStoredBottomUp)
{
    auto img = filled(2, 3, marker);
    // The first byte in memory belongs to the lowest row, and a pixel is stored blue, green, red.
    // For marker(0, 2) that is 6, 120, 10.
    const uint8_t* first = img->DIBitsPtr();
    const Rgb bottomLeft = marker(0, 2);
    EXPECT_EQ(first[0], bottomLeft.blue);
    EXPECT_EQ(first[1], bottomLeft.green);
    EXPECT_EQ(first[2], bottomLeft.red);
}

TEST(BitmapTest, MakeMonoFiles)
{
    // The size is 62 bytes of headers and colours plus the padded rows. 33 x 2 needs 8 bytes a
    // row, so 62 + 16 = 78; a width of 0 leaves the 62 bytes alone.
    struct Case {
        int32_t width, height;
        size_t size;
    } cases[] = { { 1, 1, 66 }, { 33, 2, 78 }, { 0, 5, 62 }, { 32, 1, 66 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const auto file = BmpGen::MakeMono(0, c.width, c.height);
        ASSERT_EQ(file.size(), c.size);
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(le32(file, 2), c.size);
        // The pixels start after a file header of 14 bytes, an info header of 40 and two colour
        // entries of 4 each: 14 + 40 + 8 = 62.
        EXPECT_EQ(le32(file, 10), 62u);
        EXPECT_EQ(le32(file, 14), 40u);
        EXPECT_EQ(le32(file, 18), uint32_t(c.width));
        EXPECT_EQ(le32(file, 22), uint32_t(c.height));
        // The two 16-bit fields are the number of planes and the bits per pixel, both 1 here.
        EXPECT_EQ(file[26] | (file[27] << 8), 1);
        EXPECT_EQ(file[28] | (file[29] << 8), 1);
        EXPECT_EQ(le32(file, 30), 0u);
        EXPECT_EQ(le32(file, 34), c.size - 62);
        // Horizontal and vertical resolution, in pixels per metre.
        EXPECT_EQ(le32(file, 38), 3780u);
        EXPECT_EQ(le32(file, 42), 3780u);
        EXPECT_EQ(le32(file, 46), 2u);
        EXPECT_EQ(le32(file, 50), 0u);
        // Colour 0 makes the first entry black like the second, so both entries and all the pixels
        // must be zero.
        for (size_t i = 54; i < file.size(); ++i)
            ASSERT_EQ(file[i], 0) << "byte " << i;
    }
    // The colour's bytes are written from the highest down and only into the first entry. A bitmap
    // stores blue first, so 0x12 is the blue part and 0x56 the red.
    const auto coloured = BmpGen::MakeMono(0x123456, 4, 4);
    EXPECT_EQ(std::vector<uint8_t>(coloured.begin() + 54, coloured.begin() + 62),
        std::vector<uint8_t>({ 0x12, 0x34, 0x56, 0x00, 0, 0, 0, 0 }));

    EXPECT_THROW(BmpGen::MakeMono(0, -1, 5), std::invalid_argument);
    EXPECT_THROW(BmpGen::MakeMono(0, 5, -1), std::invalid_argument);
    // Rounding this width up to a multiple of 32 gives 2^31, one more than a signed 32-bit number
    // holds.
    EXPECT_THROW(BmpGen::MakeMono(0, 0x7FFFFFF0, 1), std::overflow_error);
    // Each row is 262144 / 8 = 32768 bytes, and 65536 of them make 2^31, again one too many.
    EXPECT_THROW(BmpGen::MakeMono(0, 262144, 65536), std::overflow_error);
}

TEST(BitmapTest, CopyHdcChoosesTheDepthFromTheColourTable)
{
    // A 2-colour source makes a 1-bit copy with its colours; a source without
    // a colour table makes a 24-bit copy.
    cImage mono;
    ASSERT_TRUE(mono.Create(9, 2, 1));
    // RgbQuad is filled blue first, while the Rgb values compared below start with red.
    RgbQuad two[2] = { { 0, 0, 255, 0 }, { 255, 255, 0, 0 } }; // red, cyan
    ASSERT_EQ(dib::setColourTable(*mono.hDC(), 0, 2, two), 2);
    // Only this pixel uses entry 1. At 1 bit per pixel, x 8 is the first pixel of the row's second
    // byte, so the copy has to go past one byte.
    dib::setIndex(*mono.hDC(), 8, 1, 1);

    cImage copy;
    // The fourth argument is the depth, and 0 leaves the choice to the source; the last two give
    // the corner in the source where copying starts.
    ASSERT_TRUE(copy.CopyHDC(mono.hDC(), 9, 2, 0, 0, 0));
    EXPECT_EQ(copy.BitCount(), 1);
    EXPECT_EQ(dib::pixel(*copy.hDC(), 8, 1), (Rgb { 0, 255, 255 }));
    EXPECT_EQ(dib::pixel(*copy.hDC(), 0, 0), (Rgb { 255, 0, 0 }));

    auto colour = filled(4, 3, marker);
    cImage part;
    // Starting at (1, 1) shifts the picture, so pixel (0, 0) of the copy must be marker(1, 1).
    ASSERT_TRUE(part.CopyHDC(colour->hDC(), 2, 2, 0, 1, 1));
    EXPECT_EQ(part.BitCount(), 24);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(dib::pixel(*part.hDC(), x, y), marker(x + 1, y + 1));

    // A depth of the caller's own: the grey table stays.
    cImage grey;
    ASSERT_TRUE(grey.CopyHDC(mono.hDC(), 9, 2, 8, 0, 0));
    EXPECT_EQ(grey.ColourTable()[200].rgbRed, 200);
}

TEST(BitmapTest, CopyStdPictureTakesThePicturesDepth)
{
    // 16-bit picture (5-5-5): copied as 24 bits.
    std::vector<uint8_t> bits16(4 * 2, 0);
    tkr::DibSurface pic16 { 2, 2, 16, 4, true, bits16.data(), nullptr, 0 };
    // 248 is 31 x 8, the largest value that five bits can hold, so widening it to eight bits must
    // give the full 255.
    dib::setPixel(pic16, 1, 0, { 248, 0, 0 });
    cImage a;
    // The depth goes in as 0 and comes back as the depth that was used.
    int16_t depth = 0;
    ASSERT_TRUE(a.CopyStdPicture(pic16, depth));
    EXPECT_EQ(depth, 24);
    EXPECT_EQ(a.BitCount(), 24);
    EXPECT_EQ(dib::pixel(*a.hDC(), 1, 0).red, 255);

    // 8-bit picture: its own colour table comes along with the indexes.
    std::vector<uint8_t> bits8(4 * 2, 0);
    std::vector<RgbQuad> table(256);
    table[5] = { 10, 20, 30, 0 };
    // Three pixels of one byte are padded to a row of 4 bytes.
    tkr::DibSurface pic8 { 3, 2, 8, 4, true, bits8.data(), table.data(), 256 };
    dib::setIndex(pic8, 2, 1, 5);
    cImage b;
    depth = 0;
    ASSERT_TRUE(b.CopyStdPicture(pic8, depth));
    EXPECT_EQ(depth, 8);
    EXPECT_EQ(b.ColourTable()[5].rgbBlue, 10);
    EXPECT_EQ(dib::index(*b.hDC(), 2, 1), 5u);

    // A 32-bit picture has no accepted depth.
    std::vector<uint8_t> bits32(16, 0);
    tkr::DibSurface pic32 { 2, 2, 32, 8, true, bits32.data(), nullptr, 0 };
    cImage c;
    depth = 0;
    EXPECT_FALSE(c.CopyStdPicture(pic32, depth));
    EXPECT_EQ(c.hDC(), nullptr);
}

TEST(BitmapTest, CopyPalletHdc)
{
    cImage src, dst;
    ASSERT_TRUE(src.Create(2, 2, 4));
    ASSERT_TRUE(dst.Create(2, 2, 4));
    RgbQuad q { 1, 2, 3, 0 };
    // Writes one entry, number 7. The third value in the quad is red, so the copied table must
    // show 3 there.
    dib::setColourTable(*src.hDC(), 7, 1, &q);
    EXPECT_TRUE(dst.CopyPalletHDC(src.hDC()));
    EXPECT_EQ(dst.ColourTable()[7].rgbRed, 3);

    cImage colour;
    ASSERT_TRUE(colour.Create(2, 2, 24));
    EXPECT_FALSE(dst.CopyPalletHDC(colour.hDC())); // nothing to read
    EXPECT_FALSE(colour.CopyPalletHDC(src.hDC())); // nothing can be written
}

TEST(BitmapTest, GreyscaleAveragesTheChannels)
{
    const Rgb colours[] = { { 255, 0, 0 }, { 10, 20, 30 }, { 255, 255, 255 }, { 0, 0, 0 } };
    // The lambda refers to the local array, which is fine because filled calls it before
    // returning.
    auto img = filled(4, 1, [&](int32_t x, int32_t) { return colours[x]; });
    auto grey = img->Greyscale();
    ASSERT_NE(grey->hDC(), nullptr);
    EXPECT_EQ(grey->BitCount(), 8);
    // A plain mean without weights: (255 + 0 + 0) / 3 = 85 and (10 + 20 + 30) / 3 = 20. With the
    // grey table, the index is also the grey value.
    const uint32_t expected[] = { 85, 20, 255, 0 };
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(dib::index(*grey->hDC(), x, 0), expected[x]) << x;
    // The original is untouched.
    EXPECT_EQ(dib::pixel(*img->hDC(), 0, 0), colours[0]);
}

TEST(BitmapTest, Resample)
{
    // Red rises by 60 with each column and green by 100 with each row, so the means below can be
    // checked by hand.
    auto img = filled(4, 2, [](int32_t x, int32_t y) {
        return Rgb { uint8_t(x * 60), uint8_t(y * 100), 0 };
    });
    auto same = img->Resample(4, 2);
    // At the same size nothing is averaged and each pixel comes through as it was; the smaller
    // copy below is made with HALFTONE.
    EXPECT_EQ(same->hDC()->stretchMode, tkr::BLACKONWHITE);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dib::pixel(*same->hDC(), x, y), dib::pixel(*img->hDC(), x, y));

    auto half = img->Resample(2, 1);
    ASSERT_EQ(half->Width(), 2);
    EXPECT_EQ(half->hDC()->stretchMode, tkr::HALFTONE);
    EXPECT_EQ(dib::pixel(*half->hDC(), 0, 0), (Rgb { 30, 50, 0 })); // mean of x 0..1, y 0..1
    // Columns 2 and 3 have red 120 and 180, mean 150; rows 0 and 1 have green 0 and 100, mean 50.
    EXPECT_EQ(dib::pixel(*half->hDC(), 1, 0), (Rgb { 150, 50, 0 }));

    // Doubling gives each source pixel a block of two by two, so halving the coordinates leads
    // back to it.
    auto twice = img->Resample(8, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dib::pixel(*twice->hDC(), x, y), dib::pixel(*img->hDC(), x / 2, y / 2));

    // An indexed bitmap keeps its colour table.
    cImage indexed;
    ASSERT_TRUE(indexed.Create(4, 4, 8));
    RgbQuad red { 0, 0, 255, 0 };
    dib::setColourTable(*indexed.hDC(), 9, 1, &red);
    auto copy = indexed.Resample(2, 2);
    EXPECT_EQ(copy->ColourTable()[9].rgbRed, 255);
}

TEST(BitmapTest, MirrorAndRotateMovePixels)
{
    // Width and height differ, so a turn that forgets to swap them is caught by the size checks.
    const int32_t W = 3, H = 2;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<cImage>(const cImage&)> op;
        int32_t width, height;
        // Where source pixel (x, y) lands.
        std::function<std::pair<int32_t, int32_t>(int32_t, int32_t)> to;
    } cases[] = {
        { "mirror vertical", [](const cImage& i) { return i.Mirror(true); }, W, H,
            [&](int32_t x, int32_t y) {
                return std::pair { x, H - 1 - y };
            } },
        { "mirror horizontal", [](const cImage& i) { return i.Mirror(false); }, W, H,
            [&](int32_t x, int32_t y) {
                return std::pair { W - 1 - x, y };
            } },
        { "rotate 90", [](const cImage& i) { return i.Rotate(90); }, H, W,
            [&](int32_t x, int32_t y) {
                // Positive angles turn anticlockwise: the top right pixel (2, 0) lands at (0, 0).
                return std::pair { y, W - 1 - x };
            } },
        { "rotate 180", [](const cImage& i) { return i.Rotate(180); }, W, H,
            [&](int32_t x, int32_t y) {
                return std::pair { W - 1 - x, H - 1 - y };
            } },
        { "rotate 270", [](const cImage& i) { return i.Rotate(270); }, H, W,
            [&](int32_t x, int32_t y) {
                // Three quarters anticlockwise is one quarter clockwise, so the top left pixel (0,
                // 0) lands at (1, 0).
                return std::pair { H - 1 - y, x };
            } },
        { "rotate -90", [](const cImage& i) { return i.Rotate(-90); }, H, W,
            [&](int32_t x, int32_t y) {
                // -90 + 360 = 270, so the places are those of 270 degrees.
                return std::pair { H - 1 - y, x };
            } },
        { "rotate 630", [](const cImage& i) { return i.Rotate(630); }, H, W,
            [&](int32_t x, int32_t y) {
                // 630 - 360 = 270, so a full turn too many is taken off.
                return std::pair { H - 1 - y, x };
            } },
    };
    auto img = filled(W, H, marker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto out = c.op(*img);
        ASSERT_NE(out, nullptr);
        ASSERT_EQ(out->Width(), c.width);
        ASSERT_EQ(out->Height(), c.height);
        for (int32_t y = 0; y < H; ++y)
            for (int32_t x = 0; x < W; ++x) {
                // The mapping is one to one and the pixel counts are equal, so walking over the
                // source also covers the whole result.
                const auto [tx, ty] = c.to(x, y);
                EXPECT_EQ(dib::pixel(*out->hDC(), tx, ty), marker(x, y)) << x << "," << y;
            }
    }
    // A full turn or an angle that is not a multiple of 90 returns no image at all, so the caller
    // has to test the pointer.
    for (int32_t angle : { 0, 360, 45, -45 })
        EXPECT_EQ(img->Rotate(angle), nullptr) << angle;

    cImage wide;
    ASSERT_TRUE(wide.Create(200, 100, 24));
    auto turned = wide.Rotate(90);
    EXPECT_EQ(turned->Width(), 100);
    EXPECT_EQ(turned->Height(), 200);
}

TEST(BitmapTest, IndexedTransformsKeepTheIndexes)
{
    cImage img;
    ASSERT_TRUE(img.Create(5, 3, 4));
    RgbQuad table[16];
    // The table differs from the grey one that Create makes, and no two entries are alike.
    for (int i = 0; i < 16; ++i)
        table[i] = { uint8_t(i), uint8_t(i), uint8_t(200 - i), 0 };
    dib::setColourTable(*img.hDC(), 0, 16, table);
    // The indexes run from 0 to 14 and fit in 4 bits. Two pixels share a byte and a row has five,
    // so turning it cannot be done by moving whole bytes.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            dib::setIndex(*img.hDC(), x, y, uint32_t(x + 5 * y));
    auto rotated = img.Rotate(180);
    ASSERT_EQ(rotated->BitCount(), 4);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dib::index(*rotated->hDC(), 4 - x, 2 - y), uint32_t(x + 5 * y));
}

TEST(BitmapTest, PaintHdcWithRasterOperations)
{
    // The three channels hold different bit patterns, so each operation leaves its own result on a
    // target of 0x3C; SRCINVERT, for example, turns 0xF0 into 0xCC.
    auto img = filled(2, 2, [](int32_t, int32_t) { return Rgb { 0xF0, 0x0F, 0x55 }; });
    struct Case {
        uint32_t rop;
        Rgb expected;
    } cases[] = {
        { tkr::SRCCOPY, { 0xF0, 0x0F, 0x55 } },
        { tkr::SRCINVERT, { 0xF0 ^ 0x3C, 0x0F ^ 0x3C, 0x55 ^ 0x3C } },
        { tkr::SRCAND, { 0xF0 & 0x3C, 0x0F & 0x3C, 0x55 & 0x3C } },
        { tkr::SRCPAINT, { 0xF0 | 0x3C, 0x0F | 0x3C, 0x55 | 0x3C } },
        { tkr::NOTSRCCOPY, { 0x0F, 0xF0, 0xAA } },
        { tkr::BLACKNESS, { 0, 0, 0 } },
        { tkr::WHITENESS, { 255, 255, 255 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rop);
        auto target = filled(4, 4, [](int32_t, int32_t) { return Rgb { 0x3C, 0x3C, 0x3C }; });
        // The 2 x 2 picture covers (1, 2) to (2, 3); the first two checks below read its opposite
        // corners.
        img->PaintHDC(target->hDC(), 1, 2, c.rop);
        EXPECT_EQ(dib::pixel(*target->hDC(), 1, 2), c.expected);
        EXPECT_EQ(dib::pixel(*target->hDC(), 2, 3), c.expected);
        EXPECT_EQ(dib::pixel(*target->hDC(), 0, 2), (Rgb { 0x3C, 0x3C, 0x3C })); // outside the painted area
    }
    // Painting beyond the edge is clipped.
    auto target = filled(2, 2, [](int32_t, int32_t) { return Rgb {}; });
    // Only the source's pixel (0, 0) still falls inside the target; the other three lie past the
    // edge.
    img->PaintHDC(target->hDC(), 1, 1, tkr::SRCCOPY);
    EXPECT_EQ(dib::pixel(*target->hDC(), 1, 1), (Rgb { 0xF0, 0x0F, 0x55 }));
}

TEST(BitmapTest, EmptyBitmapTransformsAreEmpty)
{
    // Without a bitmap these calls still return an image object, itself without a bitmap, so the
    // result can be used without a null test.
    cImage empty;
    EXPECT_EQ(empty.Greyscale()->hDC(), nullptr);
    EXPECT_EQ(empty.Mirror(true)->hDC(), nullptr);
    EXPECT_EQ(empty.Resample(3, 3)->hDC(), nullptr);
}

// Halving a 24-bit picture takes a shortcut of its own; it must give the
// averages the general stretch gives (the 32-bit destination takes that one),
// rounding halves up, also for a part of the source and a place in the target.
TEST(StretchBlt, HalvingGivesTheGeneralAverages)
{
    // Mixes x and y into values without a visible pattern but equal on each run, so a wrong
    // neighbour in an average is unlikely to go unnoticed. Unsigned overflow simply wraps.
    const auto source = filled(38, 26, [](int32_t x, int32_t y) {
        const uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
        return Rgb { uint8_t(h), uint8_t(h >> 8), uint8_t(h >> 16) };
    });
    struct Case {
        int32_t dx, dy, sx, sy, sw, sh;
    };
    // The second case halves the 30 x 18 part that starts at (4, 6) into 15 x 9 pixels at (3, 2),
    // well within the 25 x 17 target.
    for (const Case c : { Case { 0, 0, 0, 0, 38, 26 }, Case { 3, 2, 4, 6, 30, 18 } }) {
        cImage fast;
        ASSERT_TRUE(fast.Create(25, 17, 24));
        std::vector<uint8_t> bits(25 * 17 * 4);
        tkr::DibSurface general { 25, 17, 32, 25 * 4, false, bits.data(), nullptr, 0 };
        // The stretch mode belongs to the destination, so both targets need it for the averages to
        // be comparable.
        fast.hDC()->stretchMode = general.stretchMode = tkr::HALFTONE;
        dib::stretchBlt(*fast.hDC(), c.dx, c.dy, c.sw / 2, c.sh / 2, *source->hDC(), c.sx, c.sy, c.sw, c.sh);
        dib::stretchBlt(general, c.dx, c.dy, c.sw / 2, c.sh / 2, *source->hDC(), c.sx, c.sy, c.sw, c.sh);
        // The whole target is compared, so a pixel written outside the stretched area by just one
        // of the two ways fails as well.
        for (int32_t y = 0; y < 17; ++y)
            for (int32_t x = 0; x < 25; ++x)
                ASSERT_EQ(dib::pixel(*fast.hDC(), x, y), dib::pixel(general, x, y))
                    << "case " << c.dx << " at " << x << "," << y;
    }
    // Two by two pixels of 1, 2, 2 and 2 (sum 7) average to 2; 1, 1, 2, 2 (sum 6) round up to 2.
    const auto pairs = filled(4, 2, [](int32_t x, int32_t y) {
        // The left block has its single 1 at (0, 0), and the right block has 1 in its upper row
        // and 2 in its lower. The means are 1.75 and 1.5; cutting off the fraction would give 1
        // for both.
        const uint8_t v = x < 2 ? uint8_t(x == 0 && y == 0 ? 1 : 2) : uint8_t(y == 0 ? 1 : 2);
        return Rgb { v, v, v };
    });
    cImage half;
    ASSERT_TRUE(half.Create(2, 1, 24));
    half.hDC()->stretchMode = tkr::HALFTONE;
    dib::stretchBlt(*half.hDC(), 0, 0, 2, 1, *pairs->hDC(), 0, 0, 4, 2);
    EXPECT_EQ(dib::pixel(*half.hDC(), 0, 0), (Rgb { 2, 2, 2 }));
    EXPECT_EQ(dib::pixel(*half.hDC(), 1, 0), (Rgb { 2, 2, 2 }));
}
