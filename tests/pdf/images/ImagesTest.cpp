// Pictures: the page bitmaps of the print preview, each reader, the image
// table, malformed files and a bounded fuzz run of the readers.
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>
#include <random>

using tkr::PdfWriter;
using tkrtest::readFile;
using tkrtest::TempDir;
using tkrtest::writeFile;
using Bytes = std::vector<std::uint8_t>;
using pdftest::str;

namespace {

// Builds a w x h picture as 0xRRGGBB values, top row first. Red rises from left to right, green
// from top to bottom, and blue is x ^ y, so swapped rows, columns or colour channels change the
// values. In a picture of 6 x 4 the pixel at (5, 3) has red 5 * 255 / 6 = 212, green 3 * 255 / 4 =
// 191 and blue 5 ^ 3 = 6.
std::vector<std::uint32_t> picture(int w, int h)
{
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(
                static_cast<std::uint32_t>(((x * 255 / w) << 16) | ((y * 255 / h) << 8) | ((x ^ y) & 255)));
    return px;
}

// Pixels top row first as the RGB bytes pdfimages gives back.
Bytes rgbTopFirst(const std::vector<std::uint32_t>& px)
{
    Bytes b;
    for (auto p : px) {
        b.push_back((p >> 16) & 255);
        b.push_back((p >> 8) & 255);
        b.push_back(p & 255);
    }
    return b;
}

} // namespace

// The program's own use: one 24-bit (or 32-bit) page bitmap per page, the
// centimetre as unit, LZW for every stream, the zoom script.
TEST(PdfImages, PreviewPagesRenderBackToTheirPixels)
{
    // A row of 37 pixels takes 111 bytes at 24 bits and is padded to 112; at 32 bits it takes 148,
    // already a multiple of 4. Only the first pass therefore shows that the padding is left out of
    // the picture.
    for (int bits : { 24, 32 }) {
        SCOPED_TRACE(bits);
        TempDir dir;
        const int w = 37, h = 53; // rows with padding
        auto px = picture(w, h);
        auto path = dir / "Afdruk.pdf";
        PdfWriter writer;
        ASSERT_EQ(writer.ErrNumber(), 0);
        writer.BeginDoc(path.string());
        writer.SetScale(3, 1.0f);
        writer.SetCompression(4, 4, 4);
        for (int page = 1; page <= 3; ++page) {
            auto file = dir / ("Pagina" + std::to_string(page) + ".bmp");
            writeFile(file, str(pdftest::bmp(w, h, bits, px)));
            std::int32_t n = page;
            writer.BeginPage(n);
            // The height of 0 asks for one that follows from the width: 19 cm times 53 / 37.
            writer.DrawImage(file.string(), 1, 1, 19, 0, 1);
            writer.EndPage();
        }
        writer.OnDocEvent(2, "this.zoom = 100;");
        writer.EndDoc();
        EXPECT_EQ(writer.ErrNumber(), 0);
        ASSERT_EQ(pdftest::outsideCheck(path), "");
        const std::string f = readFile(path);
        EXPECT_NE(f.find("/Filter [/LZWDecode ]"), std::string::npos);
        EXPECT_NE(f.find("/OpenAction << /S /JavaScript /JS "), std::string::npos);
        // 19 cm wide, the height from the proportions, 1 cm from the corner.
        const std::string content
            = pdftest::decodedStream(path, pdftest::objectWith(f, "/Subtype /Image") + 2);
        // In points, 19 cm is 19 * 72 / 2.54 = 538.583, the height is 538.583 * 53 / 37 = 771.483,
        // and the corner at 1 cm is 28.346. A change in the scale, the proportions or the rounding
        // to three decimals shows here.
        EXPECT_NE(content.find("q 538.583 0 0 771.483 28.346 28.346 cm /"), std::string::npos) << content;
        int iw = 0, ih = 0;
        Bytes back = pdftest::extractedImage(path, &iw, &ih);
        EXPECT_EQ(iw, w);
        EXPECT_EQ(ih, h);
        // Rows are stored bottom first and placed with a positive height, so
        // the extracted image is the bitmap's rows from the bottom up.
        Bytes expect;
        for (int y = h - 1; y >= 0; --y) {
            auto row = rgbTopFirst(std::vector<std::uint32_t>(px.begin() + y * w, px.begin() + (y + 1) * w));
            expect.insert(expect.end(), row.begin(), row.end());
        }
        // The vectors are compared as one truth value, so a failure tells that they differ but not
        // at which byte.
        EXPECT_TRUE(back == expect);
    }
}

// Extracting the image gives the rows as they are stored, whatever way up they are placed. Only a
// rendered page shows whether the storage order and the placement matrix together put the top row
// at the top.
TEST(PdfImages, RenderedPageShowsThePictureTheRightWayUp)
{
    // Top half red, bottom half blue, drawn one point per pixel at (0, 0).
    TempDir dir;
    const int w = 40, h = 40;
    std::vector<std::uint32_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.push_back(y < h / 2 ? 0xFF0000u : 0x0000FFu);
    writeFile(dir / "p.bmp", str(pdftest::bmp(w, h, 24, px)));
    auto path = dir / "p.pdf";
    PdfWriter writer;
    writer.BeginDoc(path.string());
    // The page is as large as the picture, 40 x 40 points. Rendered at 72 dots per inch it gives
    // one pixel per point, which the pixel offsets below count on.
    writer.SetPaperSize(255, 40, 40);
    writer.SetCompression(4, 4, 4);
    writer.BeginPage();
    writer.DrawImage((dir / "p.bmp").string(), 0, 0);
    // The page is still open here: EndDoc has to finish it, as no EndPage came before.
    writer.EndDoc();
    std::string out;
    ASSERT_EQ(pdftest::run({ "pdftoppm", "-r", "72", path.string(), (dir / "r").string() }, &out), 0);
    std::string ppm = readFile(dir / "r-1.ppm");
    ASSERT_GT(ppm.size(), 40u * 40u * 3u);
    // The pixels are the last 4,800 bytes of the file, 40 * 40 * 3, so the text header before them
    // need not be parsed. The assertion above keeps the subtraction from going below zero.
    std::string pixels = ppm.substr(ppm.size() - 40 * 40 * 3);
    // Gives the three colour bytes of one pixel, counted from the top left: (20, 5) starts at (5 *
    // 40 + 20) * 3 = 660.
    auto at = [&](int x, int y) { return pixels.substr((y * 40 + x) * 3, 3); };
    // The length is given because a string made from the literal alone would end at its first zero
    // byte.
    EXPECT_EQ(at(20, 5), std::string("\xFF\x00\x00", 3));
    EXPECT_EQ(at(20, 35), std::string("\x00\x00\xFF", 3));
}

TEST(PdfImages, EachFormatAndDepth)
{
    const std::vector<std::uint32_t> palette2 = { 0x000000, 0xFFFFFF };
    std::vector<std::uint32_t> palette16, palette256;
    for (int i = 0; i < 16; ++i)
        palette16.push_back(static_cast<std::uint32_t>(i * 0x111111));
    for (int i = 0; i < 256; ++i)
        palette256.push_back(static_cast<std::uint32_t>(i * 0x010101));
    // Palette indexes in steps of 7, which has no factor in common with 2, 16 or 256, so the
    // sequence passes every index before it repeats. For 16 it starts 0, 7, 14, 5.
    auto indexes = [](int w, int h, int mod) {
        std::vector<std::uint32_t> px;
        for (int i = 0; i < w * h; ++i)
            px.push_back(static_cast<std::uint32_t>((i * 7) % mod));
        return px;
    };
    // RLE8: a run of 3, end of line, an absolute run of 3 (with padding), end of bitmap.
    const Bytes rle8 = { 3, 65, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1 };
    // RLE4: a run of five values, an absolute run of 3 values, end of bitmap.
    const Bytes rle4 = { 5, 0x12, 0, 0, 0, 3, 0x12, 0x30, 0, 1 };
    Bytes tgaBody;
    for (int i = 0; i < 4; ++i) {
        tgaBody.push_back(static_cast<std::uint8_t>(10 * i));
        tgaBody.push_back(20);
        tgaBody.push_back(30);
        // Only the third pixel is fully transparent. Its bytes are stored as blue 20, green 20,
        // red 30, and the reader has to turn that colour into the mask [30 30 20 20 20 20 ]
        // expected below.
        tgaBody.push_back(i == 2 ? 0 : 255);
    }
    // Packet 0x81 repeats one pixel twice and packet 0x01 brings two separate pixels. That makes
    // four pixels for a picture of 3 x 1: the last packet runs one past the end, and the file must
    // still be read without an error.
    const Bytes tgaRle = { 0x81, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9 };
    struct Case {
        const char* file;
        Bytes data;
        const char* expectInFile;
    };
    const std::vector<Case> cases = {
        { "a.bmp", pdftest::bmp(5, 3, 24, picture(5, 3)), "/BitsPerComponent 8 /ColorSpace /DeviceRGB" },
        { "b.bmp", pdftest::bmp(5, 3, 32, picture(5, 3)), "/BitsPerComponent 8 /ColorSpace /DeviceRGB" },
        { "c.bmp", pdftest::bmp(5, 3, 16, picture(5, 3)), "/BitsPerComponent 8 /ColorSpace /DeviceRGB" },
        { "d.bmp", pdftest::bmp(10, 3, 1, indexes(10, 3, 2), palette2),
            "/ColorSpace [/Indexed /DeviceRGB 1 " },
        { "e.bmp", pdftest::bmp(7, 3, 4, indexes(7, 3, 16), palette16),
            "/ColorSpace [/Indexed /DeviceRGB 15 " },
        { "f.bmp", pdftest::bmp(7, 3, 8, indexes(7, 3, 256), palette256),
            "/ColorSpace [/Indexed /DeviceRGB 255 " },
        { "g.bmp", pdftest::bmp(3, 2, 8, {}, palette256, 1, rle8),
            "/BitsPerComponent 8 /ColorSpace [/Indexed" },
        { "h.bmp", pdftest::bmp(8, 2, 4, {}, palette16, 2, rle4),
            "/BitsPerComponent 4 /ColorSpace [/Indexed" },
        { "i.tga", pdftest::tga(2, 2, 32, 2, tgaBody, 8), "/Mask [30 30 20 20 20 20 ]" },
        { "j.tga", pdftest::tga(3, 1, 24, 10, tgaRle), "/Width 3 /Height 1" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        writeFile(dir / c.file, str(c.data));
        auto path = dir / "img.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.SetCompression(0, 4);
        w.BeginPage();
        w.DrawImage((dir / c.file).string(), 10, 10, 100, 0);
        w.EndDoc();
        EXPECT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
        EXPECT_EQ(w.ImageCount(), 1);
        EXPECT_EQ(pdftest::outsideCheck(path), "");
        EXPECT_NE(readFile(path).find(c.expectInFile), std::string::npos);
    }
}

TEST(PdfImages, DecodedSamplesOfTheReaders)
{
    TempDir dir;
    // Draws one picture into a new document and returns the decoded image stream together with the
    // text of the whole file. Each call writes the same s.pdf again, so the file is read before
    // the lambda returns.
    auto samplesOf = [&](const std::string& name, const Bytes& data, const std::string& mask = {}) {
        writeFile(dir / name, str(data));
        auto path = dir / "s.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.BeginPage();
        w.DrawImage((dir / name).string(), 0, 0, 10, 10, 1, mask);
        w.EndDoc();
        const std::string f = readFile(path);
        return std::make_pair(pdftest::decodedStream(path, pdftest::objectWith(f, "/Subtype /Image")), f);
    };
    // 24 bits, 3 x 2: rows bottom first, padding removed, RGB order.
    auto [s24, f24]
        = samplesOf("a.bmp", pdftest::bmp(3, 2, 24, { 1, 2, 3, 0x040506, 0x070809, 0x0A0B0C }), "white");
    // The bottom row comes first, and each row gives 9 bytes although it takes 12 in the bitmap.
    // The length of 18 is needed for the zero bytes.
    EXPECT_EQ(
        s24, std::string("\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x00\x00\x01\x00\x00\x02\x00\x00\x03", 18));
    EXPECT_NE(f24.find("/Mask [255 255 255 255 255 255 ]"), std::string::npos);
    // An 8-bit file with a palette of four entries, shorter than a full
    // palette would be: the indexes are kept and the palette is completed.
    Bytes full = pdftest::bmp(2, 2, 8, { 0, 1, 2, 3 }, { 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF });
    // Keeps the 54 header bytes and four palette entries of 4 bytes. The pixel offset, stored low
    // byte first from byte 10 on, then has to become 70. Byte 11 is cleared as well, because
    // behind a full palette of 256 entries the offset is 1078, or 0x436. The last 8 bytes are the
    // two rows, each of 2 indexes padded to 4.
    Bytes small(full.begin(), full.begin() + 54 + 16);
    small[10] = 54 + 16;
    small[11] = 0;
    small.insert(small.end(), full.end() - 8, full.end());
    auto [s8, f8] = samplesOf("klein.bmp", small);
    EXPECT_EQ(s8, std::string("\x02\x03\x00\x01", 4));
    EXPECT_NE(f8.find("/ColorSpace [/Indexed /DeviceRGB 255 "), std::string::npos);
    // 16 bits: five bits per component.
    Bytes b16 = pdftest::bmp(1, 1, 16, { 0 });
    // The pixel becomes 0x7FFF, low byte first, with all three components at their highest value,
    // 31. Each is shifted up three bits without filling the low ones, so white comes out as 31 * 8
    // = 0xF8 and not 0xFF.
    b16[54] = 0xFF;
    b16[55] = 0x7F;
    EXPECT_EQ(samplesOf("b.bmp", b16).first, "\xF8\xF8\xF8");
    // RLE8 on a 3-pixel-wide image: row 0 is 65 65 65, row 1 is 1 2 3.
    std::vector<std::uint32_t> pal(256, 0);
    // The mask colour stands in the palette twice. The mask must name the last match, 200,
    // although 3 is the index that the pixels use.
    pal[3] = 0x102030;
    pal[200] = 0x102030;
    auto [rle, frle] = samplesOf(
        "c.bmp", pdftest::bmp(3, 2, 8, {}, pal, 1, { 3, 65, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1 }), "#102030");
    EXPECT_EQ(rle, "AAA\x01\x02\x03");
    EXPECT_NE(frle.find("/Mask [200 200 ]"), std::string::npos);
    // RLE4: 1 2 1 2 1 then 1 2 3 on the next row, 8 pixels wide.
    auto [r4, f4]
        = samplesOf("d.bmp", pdftest::bmp(8, 2, 4, {}, {}, 2, { 5, 0x12, 0, 0, 0, 3, 0x12, 0x30, 0, 1 }));
    // Two pixels share a byte, so a row takes 4 bytes. The first run covers 5 of the 8 pixels and
    // the second row gets only 3; the pixels that no run reaches keep index 0.
    EXPECT_EQ(r4, std::string("\x12\x12\x10\x00\x12\x30\x00\x00", 8));
}

TEST(PdfImages, JpegPassesThroughUnchanged)
{
    Bytes colour = pdftest::jpeg(64, 48, picture(64, 48));
    // Without cjpeg the helper gives an empty picture, and the whole test is skipped, the part on
    // the unfiltered stream included.
    if (colour.empty())
        GTEST_SKIP() << "cjpeg is not installed";
    Bytes grey = pdftest::jpeg(16, 8, std::vector<std::uint32_t>(128, 0x80), true);
    // Three bytes before the start marker: the reader has to look for the marker further on and
    // still find 64 x 48.
    Bytes junk = { 1, 2, 3 };
    junk.insert(junk.end(), colour.begin(), colour.end());
    struct Case {
        const char* name;
        Bytes data;
        const char* dict;
    };
    const Case cases[] = {
        { "kleur.jpg", colour, "/Width 64 /Height 48\n/BitsPerComponent 8 /ColorSpace /DeviceRGB" },
        { "grijs.JPG", grey, "/Width 16 /Height 8\n/BitsPerComponent 8 /ColorSpace /DeviceGray" },
        { "rommel.jpg", junk, "/Width 64 /Height 48" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        writeFile(dir / c.name, str(c.data));
        auto path = dir / "j.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.SetCompression(0, 2 + 4 + 8);
        w.BeginPage();
        w.DrawImage((dir / c.name).string(), 2, 2, 3, 3);
        w.EndDoc();
        EXPECT_EQ(w.ErrNumber(), 0);
        const std::string f = readFile(path);
        EXPECT_NE(f.find(c.dict), std::string::npos);
        EXPECT_NE(f.find("/Filter [/ASCII85Decode /DCTDecode ]"), std::string::npos);
        // Placed with a negative height: d = -3, f = 5.
        EXPECT_NE(f.find("q 3 0 0 -3 2 5 cm /"), std::string::npos);
        EXPECT_EQ(pdftest::outsideCheck(path), "");
    }
    // Without ASCII filters the stream is the file itself.
    TempDir dir;
    auto path = dir / "raw.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    w.SetCompression(0, 4);
    // No page is begun and nothing is drawn: a picture that was only added must still be written
    // to the file.
    w.AddImage("kleur.jpg", colour);
    w.EndDoc();
    const std::string f = readFile(path);
    // The length and the bytes are matched in one piece, so a byte changed, added or lost in the
    // stream makes the search fail.
    EXPECT_NE(f.find("/Filter [/DCTDecode ]\n/Length " + std::to_string(colour.size()) + " >>\rstream\n"
                  + str(colour)),
        std::string::npos);
}

TEST(PdfImages, TheImageTableReadsEachPictureOnce)
{
    TempDir dir;
    writeFile(dir / "logo.Bmp", str(pdftest::bmp(4, 4, 24, picture(4, 4))));
    auto path = dir / "t.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    w.BeginPage();
    w.DrawImage((dir / "logo.Bmp").string(), 0, 0);
    w.BeginPage();
    // Another place and size on another page use the entry that is already there.
    w.DrawImage((dir / "logo.Bmp").string(), 10, 10, 5, 5);
    EXPECT_EQ(w.ImageCount(), 1);
    // The same file with a last argument of 2 gets an entry of its own, so the path alone does not
    // identify a picture in the table.
    w.DrawImage((dir / "logo.Bmp").string(), 10, 10, 5, 5, 2);
    EXPECT_EQ(w.ImageCount(), 2);
    // Bytes that cannot be read give an empty name back but still take up an entry, so the count
    // goes to 3.
    EXPECT_EQ(w.AddImage("foto.png", { 1, 2, 3 }), "");
    EXPECT_EQ(w.ImageCount(), 3);
    // The byte 0x40 holds the bits 0 and 1 for the two pixels, black and red. The mask colour red
    // is palette entry 1, hence /Mask [1 1 ] below.
    EXPECT_EQ(w.AddImagePattern("twee", 2, 1, { 0x40 }, { 0, 0, 0, 255, 0, 0 }, "red"), "twee");
    // Three colours no longer fit in one bit, so the pixels come as one byte each and the image is
    // written with 8 bits and a palette up to index 255.
    EXPECT_EQ(w.AddImagePattern("drie", 2, 1, { 0, 1 }, { 0, 0, 0, 255, 0, 0, 0, 255, 0 }), "drie");
    // With an empty palette the bytes are the RGB values themselves, and the mask gives a lowest
    // and highest value for each component: [255 255 0 0 0 0 ].
    EXPECT_EQ(w.AddImagePattern("rgb", 1, 1, { 255, 0, 0 }, {}, "red"), "rgb");
    w.DrawImage("twee", 0, 20, 10, 5);
    // The picture was added as "drie"; the capitals ask for the same entry.
    w.DrawImage("DRIE", 0, 30, 10, 5);
    w.DrawImage("rgb", 0, 40, 10, 5);
    w.EndDoc();
    const std::string f = readFile(path);
    EXPECT_NE(f.find("/BitsPerComponent 1 /ColorSpace [/Indexed /DeviceRGB 1 "), std::string::npos);
    EXPECT_NE(f.find("/Mask [1 1 ]"), std::string::npos);
    EXPECT_NE(f.find("/BitsPerComponent 8 /ColorSpace [/Indexed /DeviceRGB 255 "), std::string::npos);
    EXPECT_NE(f.find("/Mask [255 255 0 0 0 0 ]"), std::string::npos);
    EXPECT_EQ(pdftest::outsideCheck(path), "");
}

namespace {

// A picture file by name and content. The fuzz run further on uses the type too, for readable
// pictures that it then damages.
struct Broken {
    const char* name;
    Bytes data;
};

// Each entry goes wrong in one place, so that it reaches one check of a reader. Most of the
// bitmaps start from a good one of 6 x 4 at 24 bits: 54 header bytes and 4 rows of 20, 134 bytes
// in all.
std::vector<Broken> brokenFiles()
{
    Bytes good = pdftest::bmp(6, 4, 24, picture(6, 4));
    // Leaves 16 of the 80 pixel bytes, less than one row.
    Bytes truncated(good.begin(), good.begin() + 70);
    Bytes hugeBmp = good;
    // Bytes 18 to 21 hold the width, low byte first. It becomes 0x7FFFFFFF, so that multiplying it
    // by the bytes per pixel no longer fits in 32 bits.
    hugeBmp[18] = 0xFF;
    hugeBmp[19] = 0xFF;
    hugeBmp[20] = 0xFF;
    hugeBmp[21] = 0x7F;
    Bytes farOffset = good;
    // The pixel offset becomes 0xFFFFF0, some 16 million bytes past the start of a file of 134.
    farOffset[10] = 0xF0;
    farOffset[11] = 0xFF;
    farOffset[12] = 0xFF;
    Bytes topDown = good;
    // The height becomes 0xFFFFFFFC, which is -4 as a signed number: a bitmap stored from the top
    // row down, which is refused.
    topDown[22] = 0xFC;
    topDown[23] = topDown[24] = topDown[25] = 0xFF;
    // Two hundred runs of 200 pixels each, for a picture that has room for 8.
    Bytes rleRunaway = pdftest::bmp(4, 2, 8, {}, {}, 1, Bytes(400, 200));
    // Announces 9 separate pixels, but only 2 bytes follow.
    Bytes rleCut = pdftest::bmp(4, 2, 8, {}, {}, 1, { 0, 9, 1, 2 });
    Bytes tgaShort = pdftest::tga(50, 50, 24, 2, Bytes(30, 1));
    // At 3 bytes per pixel this size asks for more than 12 thousand million bytes, from a file
    // with 10 bytes of data.
    Bytes tgaHuge = pdftest::tga(0xFFFF, 0xFFFF, 24, 10, Bytes(10, 255));
    // Packet 0xFF repeats a pixel 128 times, but only one of its three colour bytes is there.
    Bytes tgaRleCut = pdftest::tga(10, 10, 24, 10, { 0xFF, 1 });
    // All 16 pixels are present; it is the greyscale type that the reader does not take.
    Bytes tgaGrey = pdftest::tga(4, 4, 8, 3, Bytes(16, 1));
    Bytes jpegNoFrame = { 0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0,
        0xFF, 0xD9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    // The segment gives its length as 0xFFF0, 65,520 bytes, far past the end of the data.
    Bytes jpegLongSegment = { 0xFF, 0xD8, 0xFF, 0xE0, 0xFF, 0xF0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    // The frame has a usable size, 16 x 16, but its number of components is 0, so no colour space
    // follows from it.
    Bytes jpegNoComponents
        = { 0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0, 16, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    return {
        { "leeg.bmp", {} },
        { "een.bmp", { 'B' } },
        { "geen.bmp", { 'X', 'Y', 1, 2, 3, 4 } },
        { "kort.bmp", truncated },
        { "groot.bmp", hugeBmp },
        { "ver.bmp", farOffset },
        { "omgekeerd.bmp", topDown },
        { "rle.bmp", rleRunaway },
        { "rlekort.bmp", rleCut },
        { "kort.tga", tgaShort },
        { "groot.tga", tgaHuge },
        { "rle.tga", tgaRleCut },
        { "grijs.tga", tgaGrey },
        { "leeg.jpg", {} },
        { "geenframe.jpg", jpegNoFrame },
        { "lang.jpg", jpegLongSegment },
        { "nul.jpg", jpegNoComponents },
        { "anders.png", { 1, 2, 3 } },
    };
}

} // namespace

TEST(PdfImages, MalformedFilesAreRecordedNeverDrawn)
{
    for (const auto& b : brokenFiles()) {
        SCOPED_TRACE(b.name);
        TempDir dir;
        auto file = dir / b.name;
        writeFile(file, str(b.data));
        auto path = dir / "m.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.BeginPage();
        ASSERT_NO_THROW(w.DrawImage(file.string(), 1, 1, 0, 10));
        EXPECT_NE(w.ErrNumber(), 0);
        EXPECT_EQ(w.ErrSource(), "Folvane.DrawImage");
        std::string upperPath = file.string();
        // The cast to unsigned char is needed: std::toupper is undefined for the negative values
        // that a plain char can have.
        for (auto& c : upperPath)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(w.ErrDescription().substr(w.ErrDescription().size() - upperPath.size()), upperPath);
        w.EndDoc();
        // The operator Do paints an image, so its absence shows that the failed picture left
        // nothing on the page. The document itself must still be finished properly.
        EXPECT_EQ(readFile(path).find(" Do Q"), std::string::npos);
        EXPECT_EQ(pdftest::outsideCheck(path, {}, false), "");
    }
    // A missing file is error 53.
    TempDir dir;
    PdfWriter w;
    w.BeginDoc((dir / "n.pdf").string());
    w.BeginPage();
    w.DrawImage((dir / "weg.bmp").string(), 0, 0);
    EXPECT_EQ(w.ErrNumber(), 53);
    w.EndDoc();
}

// Each unreadable picture records one error, its first cause: a negative bitmap
// height is an overflow (6) and a header cut short a subscript out of range (9),
// and they stay so; a picture whose layout cannot be read, a GIF without its
// signature and a JPEG without a frame among them, is 321.
TEST(PdfImages, AnUnreadablePictureRecordsItsFirstCause)
{
    // With 22 bytes the file stops just before the height, which starts at byte 22, so reading it
    // goes past the end.
    Bytes kop(22, 0);
    kop[0] = 'B';
    kop[1] = 'M';
    Bytes diep = pdftest::bmp(6, 4, 24, picture(6, 4));
    // Byte 28 is the number of bits per pixel, and 7 is not a depth that a bitmap can have.
    diep[28] = 7;
    Bytes omgekeerd = pdftest::bmp(6, 4, 24, picture(6, 4));
    omgekeerd[22] = 0xFC; // height -4
    omgekeerd[23] = omgekeerd[24] = omgekeerd[25] = 0xFF;
    Bytes gif = pdftest::gif(2, 2, { 0, 0xFFFFFF }, { { 0, 1, 1, 0 } });
    gif[4] = '8'; // "GIF88a"
    const Bytes jpegZonderFrame = { 0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1,
        0, 0, 0xFF, 0xD9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    struct Geval {
        const char* naam;
        Bytes data;
        std::int32_t fout;
    };
    const Geval gevallen[] = {
        { "omgekeerd.bmp", omgekeerd, 6 },
        { "kop.bmp", kop, 9 },
        { "diep.bmp", diep, 321 },
        { "handtekening.gif", gif, 321 },
        { "geenframe.jpg", jpegZonderFrame, 321 },
        { "anders.bmp", { 'X', 'Y', 1, 2, 3, 4 }, 53 },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.naam);
        TempDir dir;
        writeFile(dir / g.naam, str(g.data));
        PdfWriter w;
        w.BeginDoc((dir / "f.pdf").string());
        w.BeginPage();
        w.DrawImage((dir / g.naam).string(), 1, 1, 0, 10);
        EXPECT_EQ(w.ErrNumber(), g.fout) << w.ErrDescription();
        w.EndDoc();
        EXPECT_EQ(readFile(dir / "f.pdf").find("/Subtype /Image"), std::string::npos);
    }
}

TEST(PdfImages, FuzzedPicturesNeverBreakTheWriter)
{
    std::vector<std::uint32_t> pal(256, 0x808080);
    std::vector<Broken> seeds = {
        { "f.bmp", pdftest::bmp(9, 5, 24, picture(9, 5)) },
        { "f.bmp", pdftest::bmp(9, 5, 8, std::vector<std::uint32_t>(45, 3), pal) },
        { "f.bmp",
            pdftest::bmp(8, 4, 8, {}, pal, 1, { 4, 1, 0, 0, 0, 4, 1, 2, 3, 4, 0, 2, 1, 1, 2, 2, 0, 1 }) },
        { "f.bmp", pdftest::bmp(8, 4, 4, {}, pal, 2, { 4, 0x12, 0, 0, 0, 5, 0x12, 0x34, 0x50, 0, 0, 1 }) },
        { "f.tga",
            pdftest::tga(4, 3, 24, 10, { 0x82, 1, 2, 3, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0x83, 9, 9, 9 }) },
        { "f.tga", pdftest::tga(2, 2, 32, 2, Bytes(16, 7), 8) },
    };
    Bytes j = pdftest::jpeg(16, 16, picture(16, 16));
    if (!j.empty())
        seeds.push_back({ "f.jpg", j });
    // The fixed seed makes a build repeat the same damage in each run, so a failing round can be
    // found again by its number. With or without the JPEG seed the rounds differ, since the number
    // of seeds decides which picture a round takes.
    std::mt19937 gen(20101);
    TempDir dir;
    for (int round = 0; round < 240; ++round) {
        const Broken& seed = seeds[round % seeds.size()];
        Bytes data = seed.data;
        int edits = 1 + static_cast<int>(gen() % 6);
        // The check for empty data has to come before each edit: cutting may leave nothing, and
        // the edits divide by the size.
        for (int e = 0; e < edits && !data.empty(); ++e) {
            switch (gen() % 4) {
            case 0:
                data[gen() % data.size()] = static_cast<std::uint8_t>(gen());
                break;
            case 1:
                // The new size is less than the old one, and may be 0.
                data.resize(gen() % data.size());
                break;
            case 2:
                // Aims at the first 40 bytes, where sizes, offsets and depths stand. The minimum
                // keeps the index inside data that was already cut shorter.
                data[gen() % std::min<std::size_t>(data.size(), 40)] = 0xFF;
                break;
            default:
                data.insert(data.begin() + gen() % data.size(), static_cast<std::uint8_t>(gen()));
            }
        }
        PdfWriter w;
        auto path = dir / "z.pdf";
        w.BeginDoc(path.string());
        w.BeginPage();
        // Both ways in: a file by name and bytes held in memory.
        writeFile(dir / seed.name, str(data));
        // No error number is checked, because a damaged picture may still be readable. What counts
        // is that neither call throws and that the document can be finished after them.
        ASSERT_NO_THROW(w.DrawImage((dir / seed.name).string(), 1, 1, 10, 10));
        ASSERT_NO_THROW(w.AddImage(seed.name, data));
        w.EndDoc();
        // Rounds 0, 60, 120 and 180 also have their finished file checked from outside.
        if (round % 60 == 0) {
            EXPECT_EQ(pdftest::outsideCheck(path), "") << "round " << round;
        }
    }
}
