// The encoder's files, byte for byte, against reference files it wrote for a
// set of pictures, sizes, sampling factors and qualities. Any change to the
// coefficients, the tables or the segments shows up here.
#include "output/image/JpegEncoder.h"

#include "tests/output/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

using tkr::JpegEncoder;
using tkr::Rgb;
using namespace imagetest;

namespace {

// Multiplication binds tighter than ^, so the two products and the seed are xored before the
// shifts spread the bits. All of it is unsigned, where overflow wraps by definition and gives the
// same value everywhere.
uint32_t mix(int32_t x, int32_t y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ seed;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    return h ^ (h >> 15);
}

// Integer-only pictures, so the same pixels come out on every machine.
Rgb gradients(int32_t x, int32_t y)
{
    // Tiles of 13 by 11 pixels alternate: (0,0) gives -40, (13,0) gives 40 and (13,11) gives -40
    // again. These hard steps put sharp edges into the smooth gradients.
    const int32_t edge = ((x / 13 + y / 11) % 2) ? 40 : -40;
    // A plain cast would wrap: red at (0,0) is -40 plus grain, which must become 0 and not a
    // bright value.
    auto clamp = [](int32_t v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
    // The remainder is 0 to 8, so the grain runs from -4 to 4. The cast comes before the
    // subtraction because unsigned 0 - 4 would wrap.
    const int32_t grain = static_cast<int32_t>(mix(x, y, 1) % 9) - 4;
    return { clamp(3 * x + edge + grain), clamp(2 * y + grain), clamp(200 - x - y - edge + grain) };
}

Rgb noise(int32_t x, int32_t y)
{
    // One hash supplies all three channels, each from its own byte.
    const uint32_t h = mix(x, y, 7);
    return { static_cast<uint8_t>(h), static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h >> 16) };
}

Rgb bars(int32_t x, int32_t y)
{
    static const Rgb colours[] = { { 255, 255, 255 }, { 255, 255, 0 }, { 0, 255, 255 }, { 0, 255, 0 },
        { 255, 0, 255 }, { 255, 0, 0 }, { 0, 0, 255 }, { 0, 0, 0 } };
    // Two grey rows open every 16, and the eight 9-pixel bars repeat after 72 pixels: x = 75 gives
    // 75 / 9 = 8, index 0, white again.
    return y % 16 < 2 ? Rgb { 128, 128, 128 } : colours[(x / 9) % 8];
}

struct Case {
    const char* name;
    int32_t width, height;
    Rgb (*colour)(int32_t, int32_t);
    int32_t sampling[6];
    int32_t quality;
    const char* comment;
    int32_t left = 0, top = 0; // area inside a larger picture
};

const Case cases[] = {
    { "default-100x75", 100, 75, gradients, { 2, 2, 1, 1, 1, 1 }, 75, "" },
    { "default-100x70", 100, 70, gradients, { 2, 2, 1, 1, 1, 1 }, 75, "" },
    { "grey-37x23", 37, 23, gradients, { 1, 1, 0, 0, 0, 0 }, 50, "" },
    { "full-64x48-q100", 64, 48, gradients, { 1, 1, 1, 1, 1, 1 }, 100, "" },
    { "h4v4-83x61-q30", 83, 61, gradients, { 4, 4, 1, 1, 1, 1 }, 30, "" },
    { "h3v3-75x45-q90", 75, 45, bars, { 3, 3, 1, 1, 1, 1 }, 90, "" },
    { "h1v2-50x50-q10", 50, 50, gradients, { 1, 2, 1, 1, 1, 1 }, 10, "" },
    { "h2v1-120x90-q85", 120, 90, bars, { 2, 1, 1, 1, 1, 1 }, 85, "" },
    { "chroma-h2v2-40x40", 40, 40, gradients, { 1, 1, 2, 2, 1, 1 }, 75, "" },
    { "noise-160x120-q95", 160, 120, noise, { 2, 2, 1, 1, 1, 1 }, 95, "" },
    { "noise-grey-99x17-q1", 99, 17, noise, { 1, 1, 0, 0, 0, 0 }, 1, "" },
    { "one-pixel", 1, 1, gradients, { 2, 2, 1, 1, 1, 1 }, 75, "" },
    { "comment-area-48x40", 48, 40, gradients, { 2, 2, 1, 1, 1, 1 }, 60, "Werkbon één, €12,50", 17, 9 },
};

} // namespace

TEST(JpegIdentityTest, FilesMatchTheReferenceBytes)
{
    tkrtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The picture reaches 5 columns and 3 rows past the encoded area, so the area never fills
        // it: the last case encodes 48x40 from a 70x52 picture.
        const Picture picture(c.left + c.width + 5, c.top + c.height + 3, c.colour);
        JpegEncoder e;
        e.SetSamplingFrequencies(
            c.sampling[0], c.sampling[1], c.sampling[2], c.sampling[3], c.sampling[4], c.sampling[5]);
        e.Quality(c.quality);
        e.Comment(c.comment);
        ASSERT_EQ(e.SampleHDC(&picture.surface, c.width, c.height, c.left, c.top), 0);
        const auto file = dir / (std::string(c.name) + ".jpg");
        ASSERT_EQ(e.SaveFile(file.string()), JpegEncoder::Written);
        const auto reference = tkrtest::fixture("jpeg/" + std::string(c.name) + ".jpg");
        // A missing reference fails its case but the loop goes on, so one run produces files for
        // all missing references. The failed ASSERT checks above end the whole test.
        if (!std::filesystem::exists(reference)) {
            const auto kept = std::filesystem::temp_directory_path() / file.filename();
            std::filesystem::copy_file(file, kept, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << "no reference file " << reference << "; this run's file is " << kept;
            continue;
        }
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing both binary files, as
        // EXPECT_EQ would.
        EXPECT_TRUE(tkrtest::readFile(file) == tkrtest::readFile(reference))
            << "bytes differ from " << reference;
    }
}
