// GIF pictures, Windows metafiles and EPS/AI drawings.
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>
#include <random>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;
using tkrtest::readFile;
using tkrtest::TempDir;
using tkrtest::writeFile;
using Bytes = std::vector<std::uint8_t>;
using pdftest::str;

namespace {

// Builds a repeatable row-by-row pattern of values from 0 to colours - 1; colours is a divisor and
// must not be zero. With w = 8, colours = 4 and seed = 0, row 0 starts 0 3 2 1 and row 1 starts 1
// 0 3 2. There the i / w term alone keeps the rows from being equal, so swapped rows show up.
std::vector<std::uint8_t> indexes(int w, int h, int colours, int seed)
{
    std::vector<std::uint8_t> px;
    for (int i = 0; i < w * h; ++i)
        px.push_back(static_cast<std::uint8_t>((i * 7 + seed + i / w) % colours));
    return px;
}

// Spreads n greys evenly from black to white, dividing before the factor 0x010101 copies the level
// into all three channels. For n = 4 the levels are 0, 85, 170 and 255, giving 0x000000, 0x555555,
// 0xAAAAAA and 0xFFFFFF. With equal channels, a swap of red and blue would not be noticed. The max
// keeps n = 1 from dividing by zero.
std::vector<std::uint32_t> greys(int n)
{
    std::vector<std::uint32_t> p;
    for (int i = 0; i < n; ++i)
        p.push_back(static_cast<std::uint32_t>((i * 255 / std::max(1, n - 1)) * 0x010101));
    return p;
}

// The decoded samples and the file text of a document with one picture.
std::pair<std::string, std::string> drawn(const TempDir& dir, const std::string& name, const Bytes& data,
    std::int16_t frame = 1, bool outside = true)
{
    // Picture and PDF are both named after name, so a second call with the same name in the same
    // directory replaces them.
    writeFile(dir / name, str(data));
    auto path = dir / (name + ".pdf");
    PdfWriter w;
    w.BeginDoc(path.string());
    w.SetCompression(0, 4);
    w.BeginPage();
    w.DrawImage((dir / name).string(), 1, 1, 50, 0, frame);
    w.EndDoc();
    EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
    // Callers pass false for twin pictures whose samples are merely compared with a result already
    // checked.
    if (outside) {
        EXPECT_EQ(pdftest::outsideCheck(path), "");
    }
    const std::string f = readFile(path);
    // Must follow EndDoc, since it works on the finished file. When no image object is found obj
    // is 0 and the samples come back empty, so the caller's comparison fails instead of a wrong
    // object being read.
    int obj = pdftest::objectWith(f, "/Subtype /Image");
    return { obj ? pdftest::decodedStream(path, obj) : std::string(), f };
}

} // namespace

TEST(PdfGif, DepthsFramesAndInterlacing)
{
    struct Case {
        int colours;
        int bits;
        const char* colourSpace;
    };
    // PDF samples are 1, 2, 4 or 8 bits here, so index widths are rounded up: 8 colours need 3
    // bits and get 4, 32 need 5 and get 8. The number after /DeviceRGB is the highest index of
    // that depth, 15 or 255, and not the number of colours less one.
    const Case cases[] = {
        { 2, 1, "/BitsPerComponent 1 /ColorSpace [/Indexed /DeviceRGB 1 " },
        { 4, 2, "/BitsPerComponent 2 /ColorSpace [/Indexed /DeviceRGB 3 " },
        { 8, 4, "/BitsPerComponent 4 /ColorSpace [/Indexed /DeviceRGB 15 " },
        { 16, 4, "/BitsPerComponent 4 /ColorSpace [/Indexed /DeviceRGB 15 " },
        { 32, 8, "/BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 255 " },
        { 256, 8, "/BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 255 " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colours);
        TempDir dir;
        // At 1 bit a row takes 13 bits, thus 2 bytes with 3 bits of padding; at 4 bits it takes
        // 52, thus 7 bytes with 4 left over. Eleven rows are enough for all four passes of GIF
        // interlacing to hold at least one row.
        const int w = 13, h = 11; // rows that end inside a byte
        auto px = indexes(w, h, c.colours, 1);
        auto [samples, file]
            = drawn(dir, "p.gif", pdftest::gif(w, h, greys(c.colours), { px }, false, "GIF89a", 3));
        EXPECT_TRUE(samples == str(pdftest::packedRows(w, h, c.bits, px)));
        EXPECT_NE(file.find(c.colourSpace), std::string::npos);
        // The 3 given last to gif() is the transparent index, and it returns as a colour key range
        // whose lowest and highest values are the same.
        EXPECT_NE(file.find("/Mask [3 3 ]"), std::string::npos);
        // GIF87a and interlaced twins give the same picture.
        auto [old, f87]
            = drawn(dir, "q.gif", pdftest::gif(w, h, greys(c.colours), { px }, false, "GIF87a", 3), 1, false);
        EXPECT_TRUE(old == samples);
        auto [inter, fi]
            = drawn(dir, "r.gif", pdftest::gif(w, h, greys(c.colours), { px }, true, "GIF89a", 3), 1, false);
        EXPECT_TRUE(inter == samples);
    }
    TempDir dir;
    // The seeds differ by 2 modulo 4 colours, so the frames disagree at every pixel and the wrong
    // frame cannot pass. Frames are counted from 1.
    auto first = indexes(8, 8, 4, 0), second = indexes(8, 8, 4, 2);
    Bytes two = pdftest::gif(8, 8, greys(4), { first, second });
    EXPECT_TRUE(drawn(dir, "a.gif", two, 2).first == str(pdftest::packedRows(8, 8, 2, second)));
    EXPECT_TRUE(drawn(dir, "a.gif", two, 1).first == str(pdftest::packedRows(8, 8, 2, first)));
}

TEST(PdfGif, ACompressedStreamFillsTheTable)
{
    // Codes written by hand: min code size 2, no clear after the start, so
    // the table grows and codes widen; the KwKwK case is included.
    Bytes b = { 'G', 'I', 'F', '8', '9', 'a', 4, 0, 2, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x2C, 0, 0, 0,
        0, 4, 0, 2, 0, 0, 2 };
    // Pairs of code and width in bits. 4 clears the table and 5 ends the data, so new entries
    // start at 6. Once entry 7 is made the next one is 8, which no longer fits 3 bits, and the
    // width becomes 4.
    std::vector<std::pair<int, int>> codes
        = { { 4, 3 }, { 1, 3 }, { 6, 3 }, { 7, 3 }, { 0, 4 }, { 9, 4 }, { 5, 4 } };
    Bytes data;
    std::uint32_t acc = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        // GIF packs codes from the lowest bit up. The first three codes give 4 + (1 << 3) + (6 <<
        // 6) = 396, or 0x18C, so 0x8C goes out and one bit stays in acc.
        acc |= static_cast<std::uint32_t>(code) << bits;
        bits += width;
        while (bits >= 8) {
            data.push_back(acc & 255);
            acc >>= 8;
            bits -= 8;
        }
    }
    // The widths add up to 24 bits, exactly three bytes, so this flush matters only if the code
    // list is changed.
    if (bits)
        data.push_back(acc & 255);
    // A sub-block starts with its length in one byte, so data must stay within 255 bytes. The zero
    // length below ends the image data and 0x3B ends the file.
    b.push_back(static_cast<std::uint8_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(0);
    b.push_back(0x3B);
    // The codes yield nine pixels for a 4 by 2 picture; the ninth is expected to be dropped. The
    // samples are 1 bit deep because the colour table has two entries, although the minimum code
    // size is 2.
    TempDir dir;
    // 1, 11, 111 (KwKwK), then 0, 00 (KwKwK): rows 1 1 1 1 / 1 1 0 0 0.
    EXPECT_EQ(drawn(dir, "t.gif", b).first, str(pdftest::packedRows(4, 2, 1, { 1, 1, 1, 1, 1, 1, 0, 0 })));
}

TEST(PdfWmf, RecordsBecomePaths)
{
    using pdftest::wmfRecord;
    const Bytes pen = wmfRecord(0x02FA, { 0, 20, 0, 0x00FF, 0 }); // solid red, 20 units wide
    // Never selected, but it occupies an object slot: in the second case the pen is 0, the font 1
    // and dashPen 2, which is why 2 is selected there.
    const Bytes font = wmfRecord(0x02FB, std::vector<int>(9, 0));
    const Bytes brush = wmfRecord(0x02FC, { 0, 0xFF00, 0, 0 }); // solid green
    const Bytes dashPen = wmfRecord(0x02FA, { 6, 0, 0, 0, 0x80 });
    // Window records give y before x: this origin is x = 100, y = 50, and the extent below is 400
    // wide and 200 high.
    const Bytes origin = wmfRecord(0x020B, { 50, 100 });
    const Bytes extent = wmfRecord(0x020C, { 200, 400 });
    // Three points as x, y pairs: (0,0), (10,0), (10,10). The expected paths run from the last
    // point back to the first.
    const Bytes triangle = wmfRecord(0x0324, { 3, 0, 0, 10, 0, 10, 10 });
    struct Case {
        std::vector<Bytes> records;
        float width, height;
        std::string content;
    };
    // In the first case the width is 0, so the scale comes from the height, 100 / 200 = 0.5, and
    // the triangle after record 0x0000 is not drawn. In the second, origin and extent follow the
    // drawing and leave no cm behind; its brush has style 1, so the path is stroked without a
    // fill. In the third, the point counts 2 and 1 split three points into two subpaths, and the
    // last record adds nothing.
    const Case cases[] = {
        { { origin, extent, pen, brush, wmfRecord(0x012D, { 0 }), wmfRecord(0x012D, { 1 }),
              wmfRecord(0x0106, { 1 }), triangle, wmfRecord(0x0000, {}), triangle },
            0, 100,
            "\rq\r0.5 0 0 0.5 10 20 cm\r1 0 0 1 -100 -50 cm\r[ ] 0 d\r1 0 0 RG\r72 w\r0 1 0 rg\r10 10 m\r10 "
            "0 l\r0 0 l\r"
            "b*\rQ" },
        { { pen, font, dashPen, wmfRecord(0x012D, { 2 }), wmfRecord(0x02FC, { 1, 0, 0, 0 }),
              wmfRecord(0x012D, { 3 }), wmfRecord(0x0106, { 2 }), triangle, origin, extent },
            10, 10, "\rq\r0 0 0.502 RG\r0 w\r10 10 m\r10 0 l\r0 0 l\rs\rQ" },
        { { wmfRecord(0x02FA, { 5, 0, 0, 0, 0 }), brush, wmfRecord(0x012D, { 0 }), wmfRecord(0x012D, { 1 }),
              wmfRecord(0x0538, { 2, 2, 1, 1, 2, 3, 4, 5, 6 }), wmfRecord(0x0325, { 2, 0, 0, 5, 5 }),
              wmfRecord(0x0418, { 1, 2, 3, 4 }) },
            10, 10, "\rq\r0 1 0 rg\r3 4 m\r1 2 l\r5 6 m\rf\r5 5 m\r0 0 l\rS\rQ" },
    };
    // The same content is expected with and without the placeable header, so that header must not
    // affect scale or position.
    for (bool placeable : { false, true }) {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE("case " + std::to_string(i) + (placeable ? " placeable" : ""));
            TempDir dir;
            writeFile(dir / "t.wmf", str(pdftest::wmf(cases[i].records, placeable)));
            PdfWriter w;
            PdfWriterProbe probe(w);
            auto path = dir / "w.pdf";
            w.BeginDoc(path.string());
            w.BeginPage();
            w.DrawImage((dir / "t.wmf").string(), 10, 20, cases[i].width, cases[i].height);
            EXPECT_EQ(probe.pageContent(), cases[i].content);
            EXPECT_EQ(w.ErrNumber(), 0);
            w.EndDoc();
            EXPECT_EQ(pdftest::outsideCheck(path), "");
        }
    }
}

TEST(PdfEps, LinesAreTranslatedBetweenTheMarkers)
{
    // Covers what the translator has to drop or rewrite: the line before EndSetup, the text line,
    // the second f and all that follows PageTrailer leave no output, while L becomes l and f
    // becomes f*.
    const std::string eps
        = "%!PS-Adobe-3.0 EPSF-3.0\r\n%%BoundingBox: 0 0 100 50\r\n/def dict\r\n%%EndSetup\r\n"
          "0 0 m\r\n100 0 L\r\n(tekst) show\r\n50 50 l\r\nf\r\nf\r\n0.5 0.2 0.1 Xa\r\n0 XR\r\n"
          "1 0 0 1 Xk\r\n0 0 m\r\n10 10 l\r\nS\r\nb\r\ns\r\n%%PageTrailer\r\n10 10 m\r\nS\r\n";
    TempDir dir;
    writeFile(dir / "tekening.eps", eps);
    PdfWriter w;
    PdfWriterProbe probe(w);
    auto path = dir / "e.pdf";
    w.BeginDoc(path.string());
    // In this scale a unit is 28.346 points, a centimetre. Width 2 over a box 100 wide gives 56.69
    // / 100 = 0.567, and height 0 keeps the same factor for y. The second cm turns the y axis
    // over, with the top of the box, 50, as offset.
    w.SetScale(3);
    w.BeginPage();
    w.DrawImage((dir / "tekening.eps").string(), 1, 1, 2, 0);
    EXPECT_EQ(probe.pageContent(),
        "\rq\r0.567 0 0 0.567 28.346 28.346 cm\r1 0 0 -1 0 50 cm\r0 0 m\r100 0 l\r50 50 l\rf*\r0.5 0.2 0.1 "
        "rg\r0 G"
        "\r0 0 m\r10 10 l\rS\rb*\rQ");
    // Without EndSetup the drawing starts after the box; a showpage line ends it.
    writeFile(dir / "kort.ai", "%%BoundingBox: 10 10 20 20\n5 5 m\n6 6 l\nS\nshowpage\n7 7 m\n");
    w.BeginPage();
    w.DrawImage((dir / "kort.ai").string(), 0, 0, 10, 10);
    // The content starts afresh with the new page. The box is 10 wide and drawn 10 units wide, so
    // the factor is 28.346, and its left edge 10 and top 20 become the offsets -10 and 20.
    EXPECT_EQ(probe.pageContent(), "\rq\r28.346 0 0 28.346 0 0 cm\r1 0 0 -1 -10 20 cm\r5 5 m\r6 6 l\rS\rQ");
    w.EndDoc();
    EXPECT_EQ(w.ErrNumber(), 0);
    EXPECT_EQ(pdftest::outsideCheck(path), "");
}

TEST(PdfImport, BrokenFilesAreRecorded)
{
    Bytes gif = pdftest::gif(8, 8, greys(4), { indexes(8, 8, 4, 0) });
    // 40 bytes are the 13 of the header, 12 for four colours and 15 more, which stops just before
    // the first image descriptor.
    Bytes cut(gif.begin(), gif.begin() + 40);
    Bytes noTable = gif;
    // Byte 10 holds the flags, so zero says there is no global colour table although its bytes are
    // still present.
    noTable[10] = 0;
    Bytes wrongSignature = gif;
    wrongSignature[4] = '8';
    Bytes badCodeSize = gif;
    // Skips those 40 bytes and the 10 of the image descriptor to reach the minimum code size. GIF
    // codes are at most 12 bits, while a size of 12 would already need 13.
    badCodeSize[13 + 12 + 15 + 10] = 12;
    Bytes hugeGif = gif;
    // Width and height both become 65535, with data for just 8 by 8 pixels.
    hugeGif[6] = hugeGif[7] = hugeGif[8] = hugeGif[9] = 0xFF;
    struct Case {
        const char* name;
        std::string data;
    };
    // The first WMF has a record of size zero, on which a reader stepping by size would never
    // advance; the next claims 500 points but holds one, and the third selects an object that was
    // not created. plat.eps has a box without width, which cannot serve as a divisor for the
    // scale.
    const Case cases[] = {
        { "leeg.gif", "" },
        { "kort.gif", str(cut) },
        { "kop.gif", "GIF89a" },
        { "geentabel.gif", str(noTable) },
        { "handtekening.gif", str(wrongSignature) },
        { "codes.gif", str(badCodeSize) },
        { "groot.gif", str(hugeGif) },
        { "geenframe.gif", str(Bytes(gif.begin(), gif.begin() + 13 + 12 + 15)) + ";" },
        { "nul.wmf", str(pdftest::wmf({ Bytes { 0, 0, 0, 0, 0x24, 3 } })) },
        { "te.wmf", str(pdftest::wmf({ pdftest::wmfRecord(0x0324, { 500, 1, 2 }) })) },
        { "index.wmf", str(pdftest::wmf({ pdftest::wmfRecord(0x012D, { 7 }) })) },
        { "leeg.eps", "" },
        { "geenbox.eps", "%%EndSetup\r0 0 m\rS\r" },
        { "plat.eps", "%%BoundingBox: 0 0 0 10\r0 0 m\r" },
        { "weg.eps", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // This name is left unwritten so that DrawImage meets a missing file.
        if (std::string(c.name) != "weg.eps")
            writeFile(dir / c.name, c.data);
        auto path = dir / "b.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.BeginPage();
        ASSERT_NO_THROW(w.DrawImage((dir / c.name).string(), 1, 1, 10, 10));
        EXPECT_NE(w.ErrNumber(), 0);
        EXPECT_EQ(w.ErrSource(), "Folvane.DrawImage");
        // The document must still close properly after the failed picture, without the picture
        // being placed.
        w.EndDoc();
        EXPECT_EQ(readFile(path).find("IMG_1 Do"), std::string::npos);
        EXPECT_EQ(pdftest::outsideCheck(path, {}, false), "");
    }
}

TEST(PdfImport, FuzzedImportsStayBounded)
{
    using pdftest::wmfRecord;
    const std::vector<std::pair<std::string, Bytes>> seeds = {
        { "f.gif", pdftest::gif(9, 7, greys(16), { indexes(9, 7, 16, 1), indexes(9, 7, 16, 2) }, true) },
        { "f.gif", pdftest::gif(5, 5, greys(256), { indexes(5, 5, 256, 3) }) },
        { "f.wmf",
            pdftest::wmf({ wmfRecord(0x020B, { 0, 0 }), wmfRecord(0x020C, { 100, 100 }),
                wmfRecord(0x02FA, { 1, 5, 0, 255, 0 }), wmfRecord(0x012D, { 0 }),
                wmfRecord(0x0538, { 2, 3, 2, 0, 0, 9, 0, 9, 9, 1, 1, 5, 5 }), wmfRecord(0x0000, {}) }) },
        { "f.eps",
            Bytes({ '%', '%', 'B', 'o', 'u', 'n', 'd', 'i', 'n', 'g', 'B', 'o', 'x', ':', ' ', '0', ' ', '0',
                ' ', '9', ' ', '9', '\r', '1', ' ', '1', ' ', 'm', '\r', '2', ' ', '2', ' ', 'L', '\r', 'f',
                '\r', 's', 'h', 'o', 'w', 'p', 'a', 'g', 'e', '\r' }) },
    };
    // A fixed seed repeats the same damage on each run of a build, so a failing round can be
    // reproduced.
    std::mt19937 gen(1721);
    TempDir dir;
    for (int round = 0; round < 200; ++round) {
        const auto& seed = seeds[round % seeds.size()];
        Bytes data = seed.second;
        // Makes one to five edits. The empty check must come before the next edit, because cutting
        // can leave no bytes and the size is used as a divisor below.
        for (int e = 1 + static_cast<int>(gen() % 5); e > 0 && !data.empty(); --e) {
            switch (gen() % 3) {
            case 0:
                data[gen() % data.size()] = static_cast<std::uint8_t>(gen());
                break;
            case 1:
                data.resize(gen() % data.size());
                break;
            default:
                // Inserts before an existing byte, and about one time in four the value is forced
                // to zero, which favours zero lengths and counts.
                data.insert(
                    data.begin() + gen() % data.size(), static_cast<std::uint8_t>(gen() % 4 ? gen() : 0));
            }
        }
        writeFile(dir / seed.first, str(data));
        PdfWriter w;
        auto path = dir / "z.pdf";
        w.BeginDoc(path.string());
        w.BeginPage();
        // The damage may leave a readable file, so no error number is checked: both outcomes pass
        // as long as nothing is thrown. The second GIF falls on odd rounds, so a file made with
        // one frame is asked for frame 2.
        ASSERT_NO_THROW(w.DrawImage((dir / seed.first).string(), 1, 1, 10, 10, 1 + round % 2));
        if (seed.first == "f.gif") {
            ASSERT_NO_THROW(w.AddImage("f.gif", data, 1));
        }
        w.EndDoc();
        // Holds for rounds 0, 40, 80, 120 and 160, all of them with the first seed, which keeps
        // the number of outside checks at five.
        if (round % 40 == 0 && seed.first == "f.gif") {
            EXPECT_EQ(pdftest::outsideCheck(path), "") << round;
        }
    }
}
