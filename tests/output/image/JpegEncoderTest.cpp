/*
 * Checks the JPEG encoder at three depths: the tables and coefficients it holds after sampling,
 * the bytes of the files it writes, and how those files look once djpeg has decoded them. Most
 * tests set quality or sampling factors first, then sample a Picture, then save, because the
 * settings in force while sampling shape the coefficients that are saved. Files go to a temporary
 * directory under fresh names, since saving refuses a name that exists. The tests that need djpeg
 * skip themselves when it is not installed.
 */
#include "output/image/JpegEncoder.h"

#include "tests/output/image/ImageTestSupport.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

using tkr::JpegEncoder;
using tkr::JpegEncoderError;
using tkr::Rgb;
using namespace imagetest;

namespace {

// The six arguments of SetSamplingFrequencies in call order, one pair per component with the
// luminance first. Zeros in the last two pairs ask for greyscale.
struct Sampling {
    int32_t f[6];
};

std::string describe(const Sampling& s)
{
    std::string t;
    // The factors used here have one digit each, so they need no separator: the default sampling
    // reads 221111.
    for (int32_t v : s.f)
        t += std::to_string(v);
    return t;
}

// Samples the picture and writes it; returns the file's bytes.
std::string encode(JpegEncoder& e, const Picture& p, const std::filesystem::path& file)
{
    // These are EXPECT checks because the ASSERT forms return without a value and do not compile
    // in a function that returns a string. After a failure the test therefore goes on with
    // whatever the file holds. The encoder keeps its coefficients, so callers can still inspect
    // them or save again.
    EXPECT_EQ(e.SampleHDC(&p.surface, p.surface.width, p.surface.height, 0, 0), 0);
    EXPECT_EQ(e.SaveFile(file.string()), JpegEncoder::Written);
    return tkrtest::readFile(file);
}

// Keeps the file order, which the tests rely on when they index the result, for example to tell
// the first quantisation table from the second.
std::vector<Segment> ofMarker(const std::vector<Segment>& all, uint8_t marker)
{
    std::vector<Segment> r;
    std::copy_if(
        all.begin(), all.end(), std::back_inserter(r), [&](const Segment& s) { return s.marker == marker; });
    return r;
}

Rgb uniform(uint8_t v)
{
    return { v, v, v };
}

} // namespace

TEST(JpegEncoderTest, QualityScalesTheBaseTables)
{
    JpegEncoder e;
    // Luminance position 0 and 1 (16 and 11 in the base table), colour difference position 0 (17).
    struct Case {
        // Quality 75 halves the base values and rounds to nearest: 16 gives 8, 11 gives 6 (from
        // 5.5) and 17 gives 9 (from 8.5). The ends are limited: 100 gives 1 rather than 0, and 1
        // gives 255, the most an 8-bit table entry can hold.
        int32_t set, stored, lum0, lum1, chroma0;
    } cases[] = {
        { 50, 50, 16, 11, 17 },
        { 100, 100, 1, 1, 1 },
        { 1, 1, 255, 255, 255 },
        { 75, 75, 8, 6, 9 },
        { 0, 75, 8, 6, 9 },
        { -5, 75, 8, 6, 9 },
        { 101, 75, 8, 6, 9 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        e.Quality(c.set);
        EXPECT_EQ(e.Quality(), c.stored);
        EXPECT_EQ(e.Quantisers(0)[0], c.lum0);
        EXPECT_EQ(e.Quantisers(0)[1], c.lum1);
        EXPECT_EQ(e.Quantisers(1)[0], c.chroma0);
    }
    e.Quality(75);
    // A multiplier is the transform's scale divided by the quantiser. At quality 75 the first
    // quantiser is 8, so 16384 / 8 = 2048.
    EXPECT_EQ(e.Multipliers(0)[0], 2048);
    e.Quality(1);
    EXPECT_TRUE(
        std::all_of(e.Quantisers(1).begin(), e.Quantisers(1).end(), [](uint16_t q) { return q == 255; }));
    e.Quality(100);
    EXPECT_TRUE(
        std::all_of(e.Quantisers(0).begin(), e.Quantisers(0).end(), [](uint16_t q) { return q == 1; }));
    // With quantisers of 1 the multipliers are the transform's scale: 16384 at
    // the DC position, 65536 at zigzag 63 (row 7, column 7), 25080 at zigzag 5 (row 0, column 2).
    EXPECT_EQ(e.Multipliers(0)[0], 16384);
    EXPECT_EQ(e.Multipliers(0)[63], 65536);
    EXPECT_EQ(e.Multipliers(1)[5], 25080);
}

TEST(JpegEncoderTest, SamplingFactorsAreCheckedBeforeAnythingChanges)
{
    JpegEncoder e;
    // With a single component there is nothing to be sampled relative to, so the requested 2 by 2
    // is stored as 1 by 1.
    e.SetSamplingFrequencies(2, 2, 0, 0, 0, 0);
    ASSERT_EQ(e.ComponentCount(), 1);
    EXPECT_EQ(e.ComponentAt(0).H, 1);
    EXPECT_EQ(e.ComponentAt(0).V, 1);
    EXPECT_EQ(e.ComponentAt(0).Tq, 0);

    // In turn: a zero in only one half of a pair, a first factor above the limit of 4, a luminance
    // pair with a zero, and a last factor above 4. The last case matters most for the order of
    // work, as five good values come before the bad one.
    const Sampling refused[] = { { { 2, 2, 0, 1, 0, 0 } }, { { 5, 1, 1, 1, 1, 1 } }, { { 1, 0, 0, 0, 0, 0 } },
        { { 1, 1, 1, 1, 1, 5 } } };
    for (const Sampling& s : refused) {
        SCOPED_TRACE(describe(s));
        try {
            e.SetSamplingFrequencies(s.f[0], s.f[1], s.f[2], s.f[3], s.f[4], s.f[5]);
            ADD_FAILURE() << "accepted";
        } catch (const JpegEncoderError& err) {
            EXPECT_EQ(err.Number(), 1);
            EXPECT_STREQ(err.what(), "Invalid Sampling Value");
        }
        // The encoder was greyscale before the loop. A count of 3 here would mean that a refused
        // call had already stored part of its values.
        EXPECT_EQ(e.ComponentCount(), 1);
    }
}

TEST(JpegEncoderTest, ComponentPlanesArePaddedToWholeBlocks)
{
    JpegEncoder e;
    Picture p(100, 75, photoLike);
    ASSERT_EQ(e.SampleHDC(&p.surface, 100, 75, 0, 0), 0);
    ASSERT_EQ(e.ComponentCount(), 3);
    const auto& y = e.ComponentAt(0);
    // The width of 100 is padded to 104 and the height of 75 to 80, the next multiples of 8. That
    // makes 13 x 10 = 130 blocks of 64 coefficients.
    EXPECT_EQ(std::vector<int32_t>({ y.identifier, y.cw, y.ch, y.cwp, y.chp }),
        std::vector<int32_t>({ 1, 100, 75, 104, 80 }));
    EXPECT_EQ(y.coefficients.size(), 130u * 64);
    for (int i = 1; i < 3; ++i) {
        const auto& c = e.ComponentAt(i);
        // Under the default 2 by 2 luminance sampling the colour planes are halved with rounding
        // up, so 75 rows give 38. Padding to 56 x 40 then makes 7 x 5 = 35 blocks.
        EXPECT_EQ(std::vector<int32_t>({ c.identifier, c.cw, c.ch, c.cwp, c.chp }),
            std::vector<int32_t>({ i + 1, 50, 38, 56, 40 }));
        EXPECT_EQ(c.coefficients.size(), 35u * 64);
    }
}

// Black gives the exact DC values -1024 and -128: negative coefficients are rounded
// to nearest like positive ones, not truncated towards zero (-1023 and -127).
TEST(JpegEncoderTest, UniformAreasGiveOnlyDcCoefficients)
{
    struct Case {
        uint8_t grey;
        int32_t quality;
        // The DC value is eight times the level-shifted grey, divided by the quantiser. White at
        // quality 100 gives (255 - 128) * 8 = 1016; at 75 the quantiser is 8, which leaves 127.
        int16_t lumaDc;
    } cases[] = { { 255, 100, 1016 }, { 0, 100, -1024 }, { 255, 75, 127 }, { 0, 75, -128 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grey) + " at " + std::to_string(c.quality));
        JpegEncoder e;
        e.Quality(c.quality);
        // Neither 20 nor 17 is a multiple of 8, so the padded edge blocks are tested as well.
        // Padding with anything but the edge colour would produce AC coefficients there.
        Picture p(20, 17, [&](int32_t, int32_t) { return uniform(c.grey); });
        ASSERT_EQ(e.SampleHDC(&p.surface, 20, 17, 0, 0), 0);
        for (int i = 0; i < 3; ++i) {
            const auto& coefficients = e.ComponentAt(i).coefficients;
            for (size_t k = 0; k < coefficients.size(); ++k) {
                // A grey has no colour difference, so components 1 and 2 must be zero even at the
                // DC position, which is the first of each 64 values.
                const int16_t expected = (i == 0 && k % 64 == 0) ? c.lumaDc : 0;
                ASSERT_EQ(coefficients[k], expected) << "component " << i << " value " << k;
            }
        }
    }
}

TEST(JpegEncoderTest, NegativeCoefficientsRoundLikePositiveOnes)
{
    // The inverted picture has the luminance AC coefficients and all the
    // colour-difference coefficients of the picture with their signs turned.
    JpegEncoder a, b;
    a.Quality(90);
    b.Quality(90);
    Picture p(32, 16, photoLike);
    Picture inverted(32, 16, [](int32_t x, int32_t y) {
        const Rgb c = photoLike(x, y);
        return Rgb { uint8_t(255 - c.red), uint8_t(255 - c.green), uint8_t(255 - c.blue) };
    });
    ASSERT_EQ(a.SampleHDC(&p.surface, 32, 16, 0, 0), 0);
    ASSERT_EQ(b.SampleHDC(&inverted.surface, 32, 16, 0, 0), 0);
    size_t nonZero = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& x = a.ComponentAt(i).coefficients;
        const auto& y = b.ComponentAt(i).coefficients;
        ASSERT_EQ(x.size(), y.size());
        for (size_t k = 0; k < x.size(); ++k) {
            // Inverting turns a luminance Y into 255 - Y. After the shift by 128 that is 127 - Y
            // against Y - 128, which is one short of an exact change of sign. The constant offset
            // affects only the DC value.
            if (i == 0 && k % 64 == 0)
                continue; // the level shift makes the luminance DC differ
            ASSERT_EQ(x[k], -y[k]) << "component " << i << " value " << k;
            nonZero += x[k] != 0;
        }
    }
    // Guards against an empty success: planes full of zeros would satisfy every comparison above.
    EXPECT_GT(nonZero, 100u);
}

TEST(JpegEncoderTest, OnePixelIsRepeatedOverItsBlock)
{
    JpegEncoder e;
    e.Quality(100);
    Picture p(1, 1, [](int32_t, int32_t) { return Rgb { 200, 40, 90 }; });
    ASSERT_EQ(e.SampleHDC(&p.surface, 1, 1, 0, 0), 0);
    for (int i = 0; i < 3; ++i) {
        const auto& c = e.ComponentAt(i);
        // Even the subsampled colour planes need one full block, so each component has exactly 64
        // padded samples.
        EXPECT_EQ(c.cwp * c.chp, 64);
        // A uniform block: every AC coefficient is 0.
        EXPECT_TRUE(
            std::all_of(c.coefficients.begin() + 1, c.coefficients.end(), [](int16_t v) { return v == 0; }));
    }
}

TEST(JpegEncoderTest, AreasThatCannotBeSampledLeaveNothingToSave)
{
    tkrtest::TempDir dir;
    Picture p(16, 16, photoLike);
    struct Case {
        const tkr::DibSurface* surface;
        // An empty width or height, no surface at all, and a width beyond 65535, the largest that
        // the 16-bit size field of a JPEG frame header can hold.
        int32_t w, h;
    } cases[]
        = { { &p.surface, 0, 16 }, { &p.surface, 16, 0 }, { nullptr, 16, 16 }, { &p.surface, 70000, 16 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        JpegEncoder e;
        // A good sampling comes first on purpose: the failed one that follows must also make these
        // valid coefficients unavailable for saving.
        ASSERT_EQ(e.SampleHDC(&p.surface, 16, 16, 0, 0), 0);
        EXPECT_EQ(e.SampleHDC(c.surface, c.w, c.h, 0, 0), 1);
        // The earlier image no longer matches the stored size: nothing is written.
        EXPECT_EQ(e.SaveFile((dir / "out.jpg").string()), JpegEncoder::NothingSampled);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.jpg"));
    }
    JpegEncoder fresh;
    EXPECT_EQ(fresh.SaveFile((dir / "fresh.jpg").string()), JpegEncoder::NothingSampled);
}

TEST(JpegEncoderTest, CommentLengthIsLimited)
{
    JpegEncoder e;
    // A segment length is a 16-bit number that includes its own two bytes, so 65535 - 2 = 65533 is
    // the longest comment that fits.
    e.Comment(std::string(65533, 'a'));
    EXPECT_EQ(e.Comment().size(), 65533u);
    e.Comment("kept");
    try {
        e.Comment(std::string(65534, 'a'));
        ADD_FAILURE() << "accepted";
    } catch (const JpegEncoderError& err) {
        EXPECT_EQ(err.Number(), 1);
        EXPECT_STREQ(err.what(), "Illegal Comment Length");
    }
    // The refused text must leave the earlier comment in place.
    EXPECT_EQ(e.Comment(), "kept");
    // The limit counts characters, not bytes.
    std::string accents;
    for (int i = 0; i < 65533; ++i)
        accents += "\xC3\xA9";
    // These 65533 characters take 131066 bytes in UTF-8, yet they fit, because each becomes one
    // byte in the code page used for the file.
    EXPECT_NO_THROW(e.Comment(accents));
}

TEST(JpegEncoderTest, GreyscaleFileLayout)
{
    tkrtest::TempDir dir;
    JpegEncoder e;
    e.SetSamplingFrequencies(1, 1, 0, 0, 0, 0);
    Picture p(30, 20, photoLike);
    const auto all = segments(encode(e, p, dir / "grey.jpg"));
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all.front().marker, 0xD8);
    EXPECT_EQ(all[1].marker, 0xE0);
    EXPECT_EQ(all[1].length, 16u);
    // The explicit length of 5 keeps the terminating zero in the expected string; without it the
    // comparison would stop at four letters.
    EXPECT_EQ(std::string(all[1].body.begin(), all[1].body.begin() + 5), std::string("JFIF\0", 5));
    EXPECT_EQ(all.back().marker, 0xD9);

    const auto dqt = ofMarker(all, 0xDB);
    ASSERT_EQ(dqt.size(), 1u);
    // Two length bytes, one byte for the table's number and 64 quantisers make 67. Greyscale needs
    // only the luminance table.
    EXPECT_EQ(dqt[0].length, 67u);
    EXPECT_EQ(dqt[0].body[0], 0);
    const auto dht = ofMarker(all, 0xC4);
    ASSERT_EQ(dht.size(), 2u);
    // The upper half of this byte is the table class and the lower half its number: 0x00 is DC
    // table 0 and 0x10 is AC table 0.
    EXPECT_EQ(dht[0].body[0], 0x00);
    EXPECT_EQ(dht[1].body[0], 0x10);
    const auto sof = ofMarker(all, 0xC0);
    ASSERT_EQ(sof.size(), 1u);
    EXPECT_EQ(sof[0].length, 11u);
    // Eight bits per sample, height 20 and width 30 as two bytes each, then one component:
    // identifier 1, factors 1 by 1, quantisation table 0. The height comes before the width.
    EXPECT_EQ(sof[0].body, std::vector<uint8_t>({ 8, 0, 20, 0, 30, 1, 1, 0x11, 0 }));
    const auto sos = ofMarker(all, 0xDA);
    ASSERT_EQ(sos.size(), 1u);
    EXPECT_EQ(sos[0].length, 8u);
    // One component, identifier 1, using DC and AC table 0. The closing 0, 63, 0 is the fixed
    // ending of a baseline scan, which covers all the coefficients at once.
    EXPECT_EQ(sos[0].body, std::vector<uint8_t>({ 1, 1, 0x00, 0, 63, 0 }));
}

TEST(JpegEncoderTest, CommentSegments)
{
    tkrtest::TempDir dir;
    Picture p(8, 8, photoLike);
    JpegEncoder e;
    auto coms = ofMarker(segments(encode(e, p, dir / "plain.jpg")), 0xFE);
    ASSERT_EQ(coms.size(), 1u);
    // The length includes its own two bytes, so the credit text is 171 bytes long.
    EXPECT_EQ(coms[0].length, 173u);
    EXPECT_EQ(std::string(coms[0].body.begin(), coms[0].body.end()), JpegEncoder::CreditText);

    // The user's comment comes first, in the Windows code page.
    e.Comment("Caf\xC3\xA9 \xE2\x82\xAC 5 \xE2\x98\x83");
    coms = ofMarker(segments(encode(e, p, dir / "commented.jpg")), 0xFE);
    ASSERT_EQ(coms.size(), 2u);
    // The accented letter becomes E9 and the euro sign 80. The snowman has no place in the code
    // page and turns into a question mark.
    EXPECT_EQ(std::string(coms[0].body.begin(), coms[0].body.end()), "Caf\xE9 \x80 5 ?");
    EXPECT_EQ(coms[1].length, 173u);
}

TEST(JpegEncoderTest, DefaultSamplingCodesOneInterleavedScan)
{
    tkrtest::TempDir dir;
    JpegEncoder e;
    Picture p(100, 75, [](int32_t, int32_t) { return Rgb { 30, 140, 200 }; });
    const std::string bytes = encode(e, p, dir / "uniform.jpg");
    const auto all = segments(bytes);
    const auto sos = ofMarker(all, 0xDA);
    ASSERT_EQ(sos.size(), 1u);
    EXPECT_EQ(sos[0].length, 12u);
    // All three components share the scan: the luminance uses tables 0 (0x00), both colour
    // differences tables 1 (0x11). The length is 6 + 2 * 3 = 12.
    EXPECT_EQ(sos[0].body, std::vector<uint8_t>({ 3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0 }));
    EXPECT_EQ(ofMarker(all, 0xC0)[0].body,
        std::vector<uint8_t>({ 8, 0, 75, 0, 100, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1 }));
    // A uniform picture: each AC table holds the end of block alone, with the one-bit code 0.
    for (const Segment& s : ofMarker(all, 0xC4)) {
        if (!(s.body[0] & 0x10))
            continue;
        EXPECT_EQ(s.body[1], 1) << "one code of length 1";
        // Bytes 1 to 16 of the body count the codes of each length from 1 to 16 bits, and the
        // symbols start at byte 17. With one code of length 1, the other 15 counts must be zero.
        EXPECT_EQ(std::count(s.body.begin() + 2, s.body.begin() + 17, 0), 15);
        EXPECT_EQ(s.body[17], 0x00);
    }
    // Saving again gives the same bytes.
    EXPECT_EQ(e.SaveFile((dir / "again.jpg").string()), JpegEncoder::Written);
    // Saving must therefore leave the coefficients as they were, with no state carried over from
    // the first run.
    EXPECT_EQ(tkrtest::readFile(dir / "again.jpg"), bytes);
}

TEST(JpegEncoderTest, SaveFileNeverTouchesAnExistingFile)
{
    tkrtest::TempDir dir;
    JpegEncoder e;
    Picture p(8, 8, photoLike);
    ASSERT_EQ(e.SampleHDC(&p.surface, 8, 8, 0, 0), 0);
    EXPECT_EQ(e.SaveFile(""), JpegEncoder::NoFileName);

    const auto existing = dir / "existing.jpg";
    tkrtest::writeFile(existing, "old contents");
    const auto readOnly = dir / ".hidden.jpg";
    tkrtest::writeFile(readOnly, "read only");
    ::chmod(readOnly.c_str(), 0444);
    // A link to a missing target looks absent to a check that follows links, and a plain create
    // would make the target through it. The name itself is taken, so the save must be refused.
    std::filesystem::create_symlink(dir / "nowhere", dir / "dangling.jpg");
    EXPECT_EQ(e.SaveFile(existing.string()), JpegEncoder::FileExists);
    EXPECT_EQ(tkrtest::readFile(existing), "old contents");
    EXPECT_EQ(e.SaveFile(readOnly.string()), JpegEncoder::FileExists);
    EXPECT_EQ(tkrtest::readFile(readOnly), "read only");
    EXPECT_EQ(e.SaveFile((dir / "dangling.jpg").string()), JpegEncoder::FileExists);
    // Shows that the refused save did not create the file the link points to.
    EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));

    // A file that cannot be created is an error, and nothing is left behind.
    EXPECT_THROW(e.SaveFile((dir / "missing" / "x.jpg").string()), std::system_error);
}

TEST(JpegEncoderTest, FilesDecodeWithoutWarnings)
{
    if (!tkrtest::haveProgram("djpeg"))
        GTEST_SKIP() << "djpeg is not installed";
    tkrtest::TempDir dir;
    // The sizes run from less than a block, through 7 x 9, which is just over one block high, to
    // pictures of many MCUs.
    const std::pair<int32_t, int32_t> sizes[] = { { 1, 1 }, { 7, 9 }, { 100, 75 }, { 1000, 700 } };
    const Sampling samplings[] = {
        { { 1, 1, 0, 0, 0, 0 } }, // greyscale
        { { 1, 1, 1, 1, 1, 1 } },
        { { 2, 1, 1, 1, 1, 1 } },
        { { 1, 2, 1, 1, 1, 1 } },
        { { 2, 2, 1, 1, 1, 1 } },
        { { 3, 3, 1, 1, 1, 1 } }, // luminance and Cb in one scan, Cr in another
        { { 4, 4, 1, 1, 1, 1 } }, // three scans: one for the luminance, one for both colour differences
        { { 4, 1, 2, 1, 2, 1 } },
        { { 1, 1, 2, 2, 1, 1 } }, // a colour difference sampled finer than the luminance
        { { 4, 2, 1, 1, 1, 1 } },
    };
    const int32_t qualities[] = { 1, 50, 75, 100 };
    // Every size with every sampling; the quality turns with both, so each
    // size and most samplings meet every quality.
    int n = 0;
    for (size_t si = 0; si < std::size(sizes); ++si) {
        const auto [w, h] = sizes[si];
        Picture p(w, h, photoLike);
        for (size_t mi = 0; mi < std::size(samplings); ++mi) {
            const Sampling& s = samplings[mi];
            // The 7 x 9 size (index 1) with the third sampling (index 2) gives (1 + 2) % 4 = 3, so
            // quality 100.
            const int32_t q = qualities[(si + mi) % 4];
            if (w >= 1000 && mi != 0 && mi != 4 && mi != 6)
                continue; // the large size with greyscale, the default and three scans only
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " sampling " + describe(s)
                + " quality " + std::to_string(q));
            JpegEncoder e;
            e.SetSamplingFrequencies(s.f[0], s.f[1], s.f[2], s.f[3], s.f[4], s.f[5]);
            e.Quality(q);
            const auto file = dir / ("f" + std::to_string(n++) + ".jpg");
            encode(e, p, file);
            const Decoded d = decodeWithDjpeg(file, dir.path());
            ASSERT_EQ(d.status, 0) << d.messages;
            EXPECT_EQ(d.messages, "");
            EXPECT_EQ(d.width, w);
            EXPECT_EQ(d.height, h);
            // A zero in the second pair marks the greyscale sampling, which djpeg writes with one
            // channel.
            EXPECT_EQ(d.channels, s.f[2] == 0 ? 1 : 3);
            // Lower qualities lose too much for one common limit, so they are checked only for a
            // warning-free decode and the right shape. The limit of 25 dB allows a typical error
            // of about 14 levels and leaves room for coarse colour sampling.
            if (q == 100) {
                EXPECT_GT(psnr(p, d), 25.0);
            }
            std::filesystem::remove(file);
        }
    }
}

TEST(JpegEncoderTest, PhotoAtQuality90KeepsDetail)
{
    if (!tkrtest::haveProgram("djpeg"))
        GTEST_SKIP() << "djpeg is not installed";
    tkrtest::TempDir dir;
    Picture p(640, 480, photoLike);
    JpegEncoder e;
    e.Quality(90);
    encode(e, p, dir / "photo.jpg");
    const Decoded d = decodeWithDjpeg(dir / "photo.jpg", dir.path());
    ASSERT_EQ(d.status, 0) << d.messages;
    // 35 dB corresponds to a mean square error of about 20.6, or roughly 4.5 levels per sample.
    EXPECT_GE(psnr(p, d), 35.0);
}

TEST(JpegEncoderTest, QualityChangedAfterSamplingWritesTheTablesUsed)
{
    if (!tkrtest::haveProgram("djpeg"))
        GTEST_SKIP() << "djpeg is not installed";
    tkrtest::TempDir dir;
    Picture p(64, 48, photoLike);
    JpegEncoder e;
    e.Quality(90);
    ASSERT_EQ(e.SampleHDC(&p.surface, 64, 48, 0, 0), 0);
    // This has to be a copy taken before the next call, because the change to quality 1 replaces
    // the encoder's current table.
    const auto used = e.Quantisers(0);
    e.Quality(1);
    ASSERT_EQ(e.SaveFile((dir / "q.jpg").string()), JpegEncoder::Written);
    const auto dqt = ofMarker(segments(tkrtest::readFile(dir / "q.jpg")), 0xDB);
    ASSERT_EQ(dqt.size(), 2u);
    // The first body byte is the table's number, so the quantisers start one byte later.
    EXPECT_TRUE(std::equal(used.begin(), used.end(), dqt[0].body.begin() + 1));
    const Decoded d = decodeWithDjpeg(dir / "q.jpg", dir.path());
    ASSERT_EQ(d.status, 0) << d.messages;
    // Coefficients made at quality 90 but scaled with the tables of quality 1 would decode to a
    // badly distorted picture, so this also shows that tables and coefficients belong together.
    EXPECT_GE(psnr(p, d), 35.0);
}

TEST(JpegEncoderTest, DummyBlocksGetAnEndOfBlockCode)
{
    if (!tkrtest::haveProgram("djpeg"))
        GTEST_SKIP() << "djpeg is not installed";
    // Colour differences at full resolution in a checkerboard: at quality 100
    // every real colour-difference block has its last coefficient set, so no
    // real block ends in zeros, while the last MCU column holds dummy blocks.
    tkrtest::TempDir dir;
    // An MCU is 16 pixels wide here and holds two colour-difference blocks side by side. The 24
    // columns give three real blocks, but two MCUs need four, so the fourth is a dummy.
    Picture p(24, 16, [](int32_t x, int32_t y) {
        return (x + y) % 2 ? Rgb { 255, 0, 40 } : Rgb { 0, 60, 255 };
    });
    JpegEncoder e;
    e.SetSamplingFrequencies(1, 1, 2, 2, 2, 2);
    e.Quality(100);
    const std::string bytes = encode(e, p, dir / "dummy.jpg");
    for (int i = 1; i < 3; ++i) {
        const auto& c = e.ComponentAt(i).coefficients;
        // Confirms the premise of the test: if a real block ended in zeros, it would bring in the
        // end-of-block code by itself and the check below would prove nothing.
        for (size_t b = 0; b < c.size(); b += 64)
            ASSERT_NE(c[b + 63], 0) << "component " << i << " block " << b / 64;
    }
    const auto all = segments(bytes);
    for (const Segment& s : ofMarker(all, 0xC4))
        if (s.body[0] == 0x11) {
            // Table 0x11 is the AC table of the colour differences. Its symbols start after the
            // class byte and 16 counts, and 0x00 is end of block. A code missing here would leave
            // the dummy blocks impossible to write.
            EXPECT_NE(std::find(s.body.begin() + 17, s.body.end(), 0x00), s.body.end())
                << "end of block listed";
        }
    const Decoded d = decodeWithDjpeg(dir / "dummy.jpg", dir.path());
    ASSERT_EQ(d.status, 0) << d.messages;
    EXPECT_EQ(d.messages, "");
    EXPECT_GT(psnr(p, d), 30.0);
}

TEST(JpegEncoderTest, LastMcuRowOfDummyBlocks)
{
    if (!tkrtest::haveProgram("djpeg"))
        GTEST_SKIP() << "djpeg is not installed";
    tkrtest::TempDir dir;
    // A height of 70 is chosen because it gives an odd number of block rows; 75 would be padded to
    // 80 and fill all ten.
    Picture p(100, 70, photoLike);
    JpegEncoder e;
    const std::string bytes = encode(e, p, dir / "rows.jpg");
    EXPECT_EQ(e.ComponentAt(0).chp / 8, 9); // 5 MCU rows of two block rows: the tenth is dummy
    const Decoded d = decodeWithDjpeg(dir / "rows.jpg", dir.path());
    ASSERT_EQ(d.status, 0) << d.messages;
    EXPECT_EQ(d.messages, "");
    EXPECT_GT(psnr(p, d), 30.0);
}

TEST(JpegEncoderTest, SamplesTheGivenArea)
{
    // The area at (5, 3) of a larger picture encodes like a picture of that area alone.
    tkrtest::TempDir dir;
    Picture big(40, 30, photoLike);
    Picture part(20, 10, [](int32_t x, int32_t y) { return photoLike(x + 5, y + 3); });
    JpegEncoder a, b;
    // The offset is odd in both directions, so colour averaging must start at the area's corner
    // and not at even picture coordinates. The larger picture also has pixels beyond the area, and
    // these must not leak into the padding of the 20 x 10 planes.
    ASSERT_EQ(a.SampleHDC(&big.surface, 20, 10, 5, 3), 0);
    ASSERT_EQ(b.SampleHDC(&part.surface, 20, 10, 0, 0), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.ComponentAt(i).coefficients, b.ComponentAt(i).coefficients);
}
