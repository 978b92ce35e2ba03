// The document as a file: header, objects, cross-reference table, trailer,
// pages and the number, colour and path texts written into content.
#include "tests/pdf/support/PdfTestSupport.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>
#include <unistd.h>

using tkr::PdfWriter;
using tkr::PdfWriterProbe;
using tkrtest::readFile;
using tkrtest::TempDir;

// Drives the writer through its public calls and compares the file it leaves, byte for byte where
// layout matters. Content of a page still open and the internal text helpers are reached through a
// probe on the same writer. The usual order is BeginDoc, BeginPage, drawing, EndDoc, and then
// reading the file back; outside programs judge whether the result is valid. Two tests change the
// process environment, TZ and PATH, and put it back before they end.
TEST(PdfDocument, NewWriterStartsClean)
{
    PdfWriter w;
    EXPECT_EQ(w.ErrNumber(), 0);
    EXPECT_EQ(w.GetPages(), 0);
    EXPECT_EQ(w.FileSize(), 0);
    EXPECT_EQ(w.Version(), "2016.1");
}

TEST(PdfDocument, EmptyDocumentHasItsObjectsInOrderAndAnExactTable)
{
    TempDir dir;
    auto path = dir / "empty.pdf";
    PdfWriter w;
    EXPECT_EQ(w.BeginDoc(path.string()), path.string());
    // No page was begun, yet the file must have one: page 4 with content 5 appears in the order
    // below.
    w.EndDoc();
    const std::string f = readFile(path);
    // The length 40 is 9 bytes of version line, 6 of the binary marker line and 25 of the library
    // line. The bytes above 127 tell transfer programs that the file is binary.
    EXPECT_EQ(f.substr(0, 40), std::string("%PDF-1.3\n%\xFF\xFF\xFF\xFF\n% Folvane Library 2016.1\n", 40));
    EXPECT_EQ(w.FileSize(), static_cast<std::int32_t>(f.size()));

    // Objects in file order: content 5, metadata 6, resources 3 and 2, page 4,
    // page tree 1, catalog 7, information 8.
    std::vector<int> order;
    for (std::size_t at = f.find(" 0 obj\n"); at != std::string::npos; at = f.find(" 0 obj\n", at + 1)) {
        // The object number stands between the previous line end and the match, so the search goes
        // backwards from there.
        std::size_t start = f.rfind('\n', at) + 1;
        order.push_back(std::stoi(f.substr(start, at - start)));
    }
    EXPECT_EQ(order, (std::vector<int> { 5, 6, 3, 2, 4, 1, 7, 8 }));

    // The leading line end keeps the search from stopping at startxref; adding 1 steps over it, so
    // the offset is that of the x itself.
    const std::size_t xref = f.find("\nxref\n") + 1;
    EXPECT_NE(f.find("startxref\n" + std::to_string(xref) + "\n%%EOF\n"), std::string::npos);
    // The 29 bytes are 5 for the keyword line, 4 for the range line and 20 for the free entry of
    // object 0. The range 0 9 counts that entry and the eight objects.
    EXPECT_EQ(f.substr(xref, 29), std::string("xref\n0 9\n0000000000 65535 f\r\n"));
    for (int n = 1; n <= 8; ++n) {
        // Entries are exactly 20 bytes, line end included, which lets a reader compute their
        // place: object 3 is at xref + 29 + 40. A one-byte line end would shift the entries after
        // it.
        std::string entry = f.substr(xref + 29 + (n - 1) * 20, 20);
        ASSERT_EQ(entry.substr(10), std::string(" 00000 n\r\n")) << n;
        std::size_t offset = std::stoul(entry.substr(0, 10));
        // The offset must point at the first digit of the object number; 6 is the length of the
        // text after the number.
        EXPECT_EQ(f.substr(offset, std::to_string(n).size() + 6), std::to_string(n) + " 0 obj") << n;
    }
    EXPECT_NE(f.find("trailer\n<< /Size 9 /Info 8 0 R /Root 7 0 R\n"), std::string::npos);
    const std::size_t idAt = f.find("/ID [<");
    ASSERT_NE(idAt, std::string::npos);
    // The cut starts after the first angle bracket and stops before the last, leaving two
    // identifiers of 46 hex digits with two brackets between them. The second therefore starts at
    // 48, and in a new file it equals the first.
    const std::string ids = f.substr(idAt + 6, f.find(">] ", idAt) - idAt - 6);
    EXPECT_EQ(ids.size(), 46u * 2 + 2);
    EXPECT_EQ(ids.substr(0, 46), ids.substr(48));
    EXPECT_EQ(ids.find_first_not_of("0123456789ABCDEF<>"), std::string::npos);
    EXPECT_NE(
        f.find("/Parent 1 0 R \r/MediaBox [0 0 596 842]\r/CropBox [0 0 596 842]\r/BleedBox [0 0 596 842]\r"
               "/Resources 2 0 R>>"),
        std::string::npos);
    EXPECT_NE(f.find("/ViewerPreferences <<  >>"), std::string::npos);
    // The default title contains parentheses, which are escaped inside a PDF string.
    EXPECT_NE(f.find("/Title (\\(senza titolo\\))"), std::string::npos);
    EXPECT_EQ(pdftest::outsideCheck(path), "");

    w.Abort();
    EXPECT_EQ(w.FileSize(), 0);
}

TEST(PdfDocument, FileErrorsAreRecordedOrRaised)
{
    TempDir dir;
    auto bad = (dir / "missing" / "x.pdf").string();
    PdfWriter w;
    // BeginDoc does not throw on a path it cannot open: it records the error, and the exception
    // comes from EndDoc with the same number.
    w.BeginDoc(bad);
    EXPECT_EQ(w.ErrNumber(), 52);
    EXPECT_EQ(w.ErrSource(), "Folvane.BeginDoc");
    EXPECT_EQ(w.ErrDescription(), "Bad file name or number - " + bad);
    try {
        w.EndDoc();
        // FAIL leaves the test at once. The catch is written out because the number in the
        // exception is checked too.
        FAIL() << "EndDoc without a file";
    } catch (const tkr::PdfError& e) {
        EXPECT_EQ(e.number(), 52);
    }

    auto good = dir / "ok.pdf";
    PdfWriter v;
    v.BeginDoc(good.string());
    v.EndDoc();
    const std::string before = readFile(good);
    // The document is already closed, so the second call must throw without touching the finished
    // file.
    EXPECT_THROW(v.EndDoc(), tkr::PdfError);
    EXPECT_EQ(readFile(good), before);
}

TEST(PdfDocument, VersionIsRaisedInPlace)
{
    struct Case {
        std::function<void(PdfWriter&)> use;
        const char* header;
    };
    // The settings are made after BeginDoc, and the header must still show the version they need.
    // The version lines here are all nine bytes long, so replacing one moves no object and leaves
    // the offsets in the cross-reference table right.
    const Case cases[] = {
        { [](PdfWriter&) {}, "%PDF-1.3" },
        { [](PdfWriter& w) { w.SetPDFa(true); }, "%PDF-1.4" },
        { [](PdfWriter& w) { w.SetViewerPreferences(8); }, "%PDF-1.5" },
        { [](PdfWriter& w) { w.SetViewerPreferences(16 + 512); }, "%PDF-1.6" },
        { [](PdfWriter& w) { w.SetProtection(4096 + 4); }, "%PDF-1.4" },
    };
    for (const auto& c : cases) {
        TempDir dir;
        PdfWriter w;
        w.BeginDoc((dir / "v.pdf").string());
        c.use(w);
        w.EndDoc();
        const std::string f = readFile(dir / "v.pdf");
        EXPECT_EQ(f.substr(0, 9), std::string(c.header) + "\n");
        // The size the writer counted must agree with the real file after the header was replaced.
        EXPECT_EQ(static_cast<std::int32_t>(f.size()), w.FileSize());
    }
}

TEST(PdfDocument, NumbersFollowThePrecision)
{
    PdfWriter w;
    PdfWriterProbe probe(w);
    struct Case {
        int precision;
        float value;
        const char* text;
    };
    // Within the seven digits a tie goes away from zero: 1.25 at one decimal gives 1.3 and -10.5
    // at none gives -11. Trailing zeros are dropped, and a negative value that rounds to nothing
    // is written as 0 without a sign. Large values are written out without an exponent, which PDF
    // numbers do not allow; 1e12 shows the nearest value a float can hold.
    const Case cases[] = { { 3, 28.346457f, "28.346" }, { 3, 842, "842" }, { 3, 0.5f, "0.5" },
        { 1, 1.25f, "1.3" }, { 1, -1.25f, "-1.3" }, { 0, 2.5f, "3" }, { 0, 0.4f, "0" }, { 0, 10.5f, "11" },
        { 0, -10.5f, "-11" }, { 3, -0.0001f, "0" }, { 6, 0.000001f, "0.000001" }, { 3, 813.6535f, "813.654" },
        // Seven significant digits at most; a tie on the exact value goes to
        // the even digit, as printf rounds.
        { 6, 1234566.5f, "1234566" }, { 6, 1234567.5f, "1234568" }, { 5, 123456.25f, "123456.2" },
        { 5, -123456.75f, "-123456.8" }, { 3, 9999999.0f, "9999999" }, { 3, 10000000.0f, "10000000" },
        { 0, 1e12f, "999999995904" }, { 6, 1e-7f, "0" } };
    for (const auto& c : cases) {
        w.SetPrecision(c.precision);
        EXPECT_EQ(probe.formatReal(c.value), c.text) << c.value;
    }
    w.SetPrecision(3);
    w.SetPrecision(7); // ignored
    // Three decimals show that the 7 changed nothing; with more places the result would have been
    // 1.2345.
    EXPECT_EQ(probe.formatReal(1.2345f), "1.235");
}

TEST(PdfDocument, PagesStartWithTheirTransformationAndKeepTheirOrder)
{
    TempDir dir;
    auto path = dir / "pages.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    // One unit is now 28.346457 points, a centimetre. The margins of 1 thus give the 28.346 in the
    // expected matrix, and 842 - 28.346 gives its 813.654. The clipping rectangle is the page less
    // two margins, 596 - 56.693 = 539.307 wide and 842 - 56.693 = 785.307 high. The -1 in the
    // matrix makes y run downwards.
    w.SetScale(3);
    w.SetMargins(1, 1, 1, 1);
    EXPECT_EQ(w.BeginPage(), 1);
    w.EndPage();
    w.SetMargins();
    // The custom size is given in the current unit: 10 by 20 becomes 283.465 by 566.929 points.
    w.SetPaperSize(255, 10, 20);
    w.BeginPage();
    w.EndPage();
    w.SetPaperSize(0);
    // Neither 0 nor the unknown code 99 keeps the custom size in force, as the page height of 842
    // points checked below shows.
    w.SetPaperSize(99);
    // Inserting at position 1 pushes the two earlier pages back. Object numbers follow creation
    // and not position, so this page is object 8 although it comes first.
    std::int32_t front = w.BeginPage(1);
    EXPECT_EQ(front, 1);
    EXPECT_EQ(w.GetPages(), 3);
    w.SetPageView(3);
    w.EndPage();
    // A position beyond the end appends.
    EXPECT_EQ(w.BeginPage(9), 4);
    w.EndPage();
    // Position 0 does not exist and a page swapped with itself stays put, so only the last of the
    // three calls changes anything. Before it the order is 8, 4, 6, 10 and after it 8, 4, 10, 6.
    w.SwapPages(0, 2);
    w.SwapPages(2, 2);
    w.SwapPages(3, 4);
    EXPECT_NEAR(w.GetPageHeight(false), 842 / 28.346457f, 1e-3);
    w.EndDoc();
    const std::string f = readFile(path);
    EXPECT_NE(f.find("1 0 0 -1 28.346 813.654 cm \r0 0 539.307 785.307 re W n\r"), std::string::npos);
    EXPECT_NE(f.find("/MediaBox [0 0 283.465 566.929]"), std::string::npos);
    EXPECT_NE(f.find("/Rotate 90\r"), std::string::npos);
    // Pages in the tree: the inserted one first, then page 1, the appended
    // one and the user-sized one after the swap of positions 3 and 4.
    EXPECT_NE(f.find("/Kids [8 0 R 4 0 R 10 0 R 6 0 R ]"), std::string::npos);
    EXPECT_EQ(pdftest::outsideCheck(path), "");
}

TEST(PdfDocument, ContentGoesOnlyWhereSomethingIsOpen)
{
    PdfWriter w;
    PdfWriterProbe probe(w);
    w.DrawLine(0, 0, 1, 1); // nothing open: dropped
    TempDir dir;
    w.BeginDoc((dir / "c.pdf").string());
    w.BeginPage();
    // The opening transformation of a page is not part of what the probe returns, so the tests
    // compare drawing commands alone. The line drawn before BeginDoc must not turn up here either.
    EXPECT_EQ(probe.pageContent(), "");
    w.DrawRect(1, 2, 3, 4);
    EXPECT_EQ(probe.pageContent(), "\r1 2 3 4 re\rS");
    w.EndDoc();
}

TEST(PdfDocument, ColourNotations)
{
    PdfWriter w;
    PdfWriterProbe probe(w);
    struct Case {
        const char* given;
        const char* internal;
        const char* base;
    };
    // A percent value is ink, so %25 becomes a grey of 0.75. After an at sign, three numbers are
    // RGB out of 255 and four are CMYK in percent, with a decimal comma allowed: 0,5 percent
    // becomes 0.005. Two numbers give no colour. A name that is not a known colour is taken as a
    // pattern name in capitals, and what follows the bar becomes its base colour; for a known
    // colour that part is ignored.
    const Case cases[] = { { "red", "#1 0 0", "" }, { "  Red ", "#1 0 0", "" }, { "red|blue", "#1 0 0", "" },
        { "#808080", "#0.502 0.502 0.502", "" }, { "#FF000012", "#1 0 0", "" }, { "%0", "%1", "" },
        { "%100", "%0", "" }, { "%25", "%0.75", "" }, { "%150", "%-0.5", "" },
        { "@0;100;100;0", "@0 1 1 0", "" }, { "@0,5;0;0;0", "@0.005 0 0 0", "" },
        { "@255;0;0", "#1 0 0", "" }, { "@1;2", "", "" }, { "mygrad", "MYGRAD", "" },
        { "dots|@0;0;0;100", "DOTS", "@0 0 0 1" }, { " #FF0000", "#FF0000", "" }, { "", "", "" } };
    for (const auto& c : cases) {
        std::string base;
        EXPECT_EQ(probe.parseColor(c.given, &base), c.internal) << c.given;
        EXPECT_EQ(base, c.base) << c.given;
    }
    // Components are rounded to the current precision while parsing: 128 / 255 is 0.502 at three
    // places and 0.5 at one.
    w.SetPrecision(1);
    EXPECT_EQ(probe.parseColor("#808080"), "#0.5 0.5 0.5");
    EXPECT_THROW(probe.parseColor("#GG0000"), tkr::PdfError);

    TempDir dir;
    w.BeginDoc((dir / "c.pdf").string());
    w.SetPrecision(3);
    w.BeginPage();
    // An empty colour writes nothing, so the expected content starts with the blue.
    w.SetColorFill("");
    w.SetColorFill("blue");
    w.SetColorLine("@0;50;100;0");
    // A pattern without colours of its own needs the base colour first: the colour space is
    // selected, then its four components and the pattern name go before scn.
    w.SetColorFill("dots|@0;0;0;100");
    w.SetColorLine("%25");
    // Pattern names in the content carry the writer's tag, so the test asks for it and does not
    // spell it out.
    const std::string tag = probe.tag();
    EXPECT_EQ(
        probe.pageContent(), "\r0 0 1 rg\r0 0.5 1 0 K\r/CS-CMYK cs 0 0 0 1 /" + tag + "DOTS scn\r0.75 G");
    w.EndDoc();
}

TEST(PdfDocument, PathTexts)
{
    TempDir dir;
    PdfWriter w;
    PdfWriterProbe probe(w);
    w.BeginDoc((dir / "p.pdf").string());
    struct Case {
        std::function<void(PdfWriter&)> draw;
        const char* content;
    };
    // Of the two rectangle cases, the fifth argument 4 fills the shape and the sixth picks the
    // edges to stroke, 4 being the edge at the given y. An arc that ends before it starts draws no
    // segment. An arc of 90 degrees in steps of 90 is one straight line, and a step of 0 must
    // still come to an end. A polygon of four sides with radius 10 has its corners on the axes,
    // starting at 10 0. A full turn writes nothing, while a scaling by 1 still writes its matrix.
    const Case cases[] = {
        { [](PdfWriter& p) { p.DrawRect(0, 0, 10, 10, 0, 4); }, "\r0 0 m\r10 0 l S\r" },
        { [](PdfWriter& p) { p.DrawRect(0, 0, 10, 10, 4, 4); },
            "\r0 0 m\r10 0 l\r10 10 l\r0 10 l\r0 0 l\r\rf*\r0 0 m\r10 0 l S\r" },
        { [](PdfWriter& p) { p.DrawArc(0, 0, 1, 90, 0); }, "\r0 0 m\rS" },
        { [](PdfWriter& p) { p.DrawArc(0, 0, 10, 0, 90, 1, false, 90); },
            "\r0 0 m\r10 0 m\r10 0 l\r0 10 l\rS" },
        { [](PdfWriter& p) { p.DrawArc(0, 0, 10, 0, 0, 1, false, 0); }, "\r0 0 m\r10 0 m\r10 0 l\rS" },
        { [](PdfWriter& p) { p.DrawCurve(4, 1, 1, 2, 2); }, "\rS" },
        { [](PdfWriter& p) { p.DrawPolygon(0, 0, 10, 4); }, "\r10 0 m\r0 10 l\r-10 0 l\r0 -10 l\rh S" },
        { [](PdfWriter& p) {
             // The strings are read in pairs, so these four give two points; the expected text
             // ends in a fill without a stroke.
             p.DrawPolyline(std::vector<std::string> { "1", "2", "3.5", "4" }, 5);
         },
            "\r1 2 m\r3.5 4 l\r\rf*" },
        { [](PdfWriter& p) { p.SetDash("dash"); }, "\r[0.1 ] 0 d" },
        { [](PdfWriter& p) { p.SetDash("2;1"); }, "\r[ 2 1 ] 0 d" },
        { [](PdfWriter& p) { p.SetDash("SOLID", 5); }, "\r[ ] 0 d" },
        { [](PdfWriter& p) { p.SetLineStyle(34); }, "\r1 J\r1 j" },
        { [](PdfWriter& p) { p.SetLineStyle(48, 2); }, "\r2 J\r0 j\r2 M" },
        { [](PdfWriter& p) { p.SetLineStyle(112 + 7); }, "\r2 J\r2 j" },
        { [](PdfWriter& p) { p.SetLineWidth(-1); }, "" },
        { [](PdfWriter& p) { p.AxisRotation(360); }, "" },
        { [](PdfWriter& p) { p.AxisRotation(90); }, "\r0 -1 1 0 0 0 cm" },
        { [](PdfWriter& p) { p.AxisScaling(1, 1); }, "\r1 0 0 1 0 0 cm" },
        { [](PdfWriter& p) { p.BeginSpace(2, 3); }, "\rq\r1 0 0 1 2 3 cm" },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // A fresh page for each case keeps its content apart from that of the case before;
        // BeginPage needs no EndPage in between.
        w.BeginPage();
        cases[i].draw(w);
        EXPECT_EQ(probe.pageContent(), cases[i].content) << "case " << i;
    }
    // A polygon of fewer than three sides is refused with an error.
    w.BeginPage();
    w.DrawPolygon(0, 0, 10, 0);
    EXPECT_EQ(probe.pageContent(), "");
    // The refused polygon records its number and leaves the page empty, whereas the odd number of
    // coordinates in the next call throws, as the last x has no y.
    EXPECT_EQ(w.ErrNumber(), 5);
    EXPECT_THROW(w.DrawPolyline(std::vector<float> { 1, 2, 3 }), tkr::PdfError);
    w.EndDoc();
}

TEST(PdfDocument, TextHelpers)
{
    PdfWriter w;
    PdfWriterProbe probe(w);
    // Neighbouring separators keep the empty part between them, and splitting an empty text gives
    // one empty part, so the result has a first element in these cases.
    EXPECT_EQ(probe.split("a|b||c", "|"), (std::vector<std::string> { "a", "b", "", "c" }));
    EXPECT_EQ(probe.split("abc", "|"), (std::vector<std::string> { "abc" }));
    EXPECT_EQ(probe.split("", "|"), (std::vector<std::string> { "" }));
    EXPECT_EQ(probe.replace("1,5", ",", "."), "1.5");
    // An empty search text would match everywhere; the text comes back unchanged.
    EXPECT_EQ(probe.replace("1,5", "", "."), "1,5");
    // Parentheses and the backslash have a meaning in PDF strings, and a bare line end would be
    // read differently, so they become escapes. The backslash must not be doubled again for the
    // escapes added here.
    EXPECT_EQ(probe.escape("a(b)\\c\r\n"), "a\\(b\\)\\\\c\\r\\n");
}

TEST(PdfDocument, PropertiesAndMetadata)
{
    TempDir dir;
    auto path = dir / "props.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    w.SetDocProperty("Rekening <Jansen> & Zn", "", "Boekhouder");
    // The later call replaces the title, but its empty author leaves the earlier one standing, so
    // the file has both Overzicht and Boekhouder.
    w.SetDocProperty("Overzicht café", "onderwerp", "", "", "", "sleutel");
    w.EndDoc();
    const std::string f = readFile(path);
    EXPECT_NE(f.find("/Title (Overzicht caf\xE9)"), std::string::npos);
    EXPECT_NE(f.find("/Author (Boekhouder)"), std::string::npos);
    EXPECT_NE(f.find("/Subject (onderwerp)"), std::string::npos);
    EXPECT_NE(f.find("<pdf:Keywords>sleutel</pdf:Keywords>"), std::string::npos);

    // Markup characters of a title are escaped in the metadata.
    PdfWriter v;
    auto second = dir / "markup.pdf";
    v.BeginDoc(second.string());
    v.SetDocProperty("A < B & C");
    v.EndDoc();
    const std::string g = readFile(second);
    EXPECT_NE(g.find("<rdf:li xml:lang='x-default'>A &lt; B &amp; C</rdf:li>"), std::string::npos);
    // The information dictionary is no XML, so there the same characters stay as they are.
    EXPECT_NE(g.find("/Title (A < B & C)"), std::string::npos);
}

// The metadata packet is XML in UTF-8: a title with é, € or – keeps them there, and
// xmllint reads the extracted packet as well-formed. The document information
// dictionary keeps the PDF text encoding.
TEST(PdfDocument, MetadataIsWellFormedUtf8)
{
    TempDir dir;
    auto path = dir / "xmp.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    w.SetDocProperty("Overzicht café – 12 €", "Ünïcode & <meer>", "Boekhouder Müller", "", "", "sleutel");
    w.EndDoc();
    const std::string f = readFile(path);
    // Here é, the dash and the euro sign are single bytes, E9, 96 and 80, while the packet below
    // has them in UTF-8.
    EXPECT_NE(f.find("/Title (Overzicht caf\xE9 \x96 12 \x80)"), std::string::npos);
    const int object = pdftest::objectWith(f, "/Subtype /XML");
    // Stop here if no metadata object was found, because the stream is fetched by that number.
    ASSERT_GT(object, 0);
    const std::string packet = pdftest::decodedStream(path, object);
    EXPECT_NE(packet.find("<rdf:li xml:lang='x-default'>Overzicht café – 12 €</rdf:li>"), std::string::npos);
    EXPECT_NE(packet.find("Ünïcode &amp; &lt;meer&gt;"), std::string::npos);
    EXPECT_NE(packet.find("<rdf:li>Boekhouder Müller</rdf:li>"), std::string::npos);
    const auto xml = dir / "xmp.xml";
    tkrtest::writeFile(xml, packet);
    std::string uit;
    // A nonzero exit means the packet is not well-formed; the program's messages then go into the
    // failure text.
    EXPECT_EQ(pdftest::run({ "xmllint", "--noout", xml.string() }, &uit), 0) << uit;
}

// The creation date is the clock's moment in local time with that time's offset from
// UTC, in the information dictionary and in the metadata, whatever the time zone.
TEST(PdfDocument, CreationDateIsTheLocalTimeWithItsOffset)
{
    TempDir dir;
    const char* eerder = std::getenv("TZ");
    // The value is copied because setenv may overwrite the text that getenv points to. Later the
    // pointer serves only to tell whether the variable was set.
    const std::string bewaard = eerder ? eerder : "";
    const struct {
        const char* tz;
        const char* offset; // as the information dictionary writes it
        long seconden;
    } gevallen[] = {
        { "<+0530>-5:30", "+05'30'", 5 * 3600 + 1800 },
        { "<-03>3", "-03'00'", -3 * 3600 },
        { "UTC0", "+00'00'", 0 },
        { "<+01>-1", "+01'00'", 3600 },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.tz);
        setenv("TZ", g.tz, 1);
        // Makes the C library read the changed variable before the writer asks for the local time.
        tzset();
        const auto path = dir / "datum.pdf";
        PdfWriter w;
        w.BeginDoc(path.string());
        w.EndDoc();
        // Taken after the document ended, so the creation moment lies at or a little before it;
        // the five seconds below allow for a slow run.
        const std::time_t nu = std::time(nullptr);
        const std::string f = readFile(path);
        const size_t plek = f.find("/CreationDate (D:");
        ASSERT_NE(plek, std::string::npos);
        // The 17 characters searched for are skipped; the value has 14 digits of date and time and
        // 7 characters of offset.
        const std::string datum = f.substr(plek + 17, 21);
        EXPECT_EQ(datum.substr(14), g.offset);
        std::tm t {};
        ASSERT_NE(strptime(datum.substr(0, 14).c_str(), "%Y%m%d%H%M%S", &t), nullptr);
        // timegm reads the fields as if they were UTC, so the zone's offset is taken off to get
        // the real moment: 12:00 at +05'30' is 06:30 UTC.
        const std::time_t moment = timegm(&t) - g.seconden;
        EXPECT_LE(std::labs(static_cast<long>(nu - moment)), 5L) << datum;
        const int object = pdftest::objectWith(f, "/Subtype /XML");
        ASSERT_GT(object, 0);
        const std::string xmp = pdftest::decodedStream(path, object);
        // The metadata has the same moment in ISO form. The apostrophes of the offset are left
        // out, at positions 17 and 20, so +05'30' becomes +05:30.
        const std::string iso = datum.substr(0, 4) + "-" + datum.substr(4, 2) + "-" + datum.substr(6, 2) + "T"
            + datum.substr(8, 2) + ":" + datum.substr(10, 2) + ":" + datum.substr(12, 2) + datum.substr(14, 3)
            + ":" + datum.substr(18, 2);
        EXPECT_NE(xmp.find("<xap:CreateDate>" + iso + "</xap:CreateDate>"), std::string::npos) << iso;
    }
    // A variable that was not set must be removed again, since an empty TZ does not mean the same
    // as none.
    if (eerder)
        setenv("TZ", bewaard.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

namespace {

// Processes of this one that have ended and were not reaped.
int zombieChildren()
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(e.path() / "stat");
        std::string stat;
        // Entries of /proc that are no process give no readable line and are passed over, as are
        // processes that end during the walk.
        if (!in || !std::getline(in, stat))
            continue;
        // The program name stands in parentheses and may contain blanks or parentheses itself, so
        // the fields are counted from the last closing one. Two characters further is the state,
        // followed by the parent's number.
        const auto close = stat.rfind(')');
        std::istringstream rest(stat.substr(close + 2));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        n += state == 'Z' && parent == static_cast<long>(getpid());
    }
    return n;
}

} // namespace

// The viewer is started with the file and not waited for; once it ends it does
// not stay behind as a finished process.
TEST(PdfDocument, OpenDocStartsTheViewerWithoutWaiting)
{
    TempDir dir;
    const auto viewer = dir / "xdg-open";
    const auto seen = dir / "seen.txt";
    tkrtest::writeFile(viewer,
        "#!/bin/sh\necho \"$1\" > " + seen.string() + ".tmp\nmv " + seen.string() + ".tmp " + seen.string()
            + "\nsleep 2\n");
    // Without the execute permission the search along PATH would pass the script by.
    std::filesystem::permissions(viewer, std::filesystem::perms::owner_all);
    const std::string oldPath = getenv("PATH") ? getenv("PATH") : "";
    // The directory goes in front, so the script is found before an installed xdg-open.
    setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

    auto path = dir / "open.pdf";
    PdfWriter w;
    w.BeginDoc(path.string());
    w.EndDoc();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(w.OpenDoc());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // The started process has its own copy of the environment, so PATH can go back before the
    // viewer is done.
    setenv("PATH", oldPath.c_str(), 1);

    // Waits up to 100 times 50 ms, five seconds, for the renamed file to appear.
    for (int i = 0; i < 100 && !std::filesystem::exists(seen); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFile(seen), std::filesystem::absolute(path).string() + "\n");
    // Longer than the script's two seconds, so it has ended by the time the children are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(zombieChildren(), 0);
}

TEST(PdfDocument, FieldsAndDestinationsOfTheInteractiveMembers)
{
    TempDir dir;
    auto path = dir / "form.pdf";
    PdfWriter w;
    PdfWriterProbe probe(w);
    w.BeginDoc(path.string());
    w.BeginPage();
    tkr::FieldRecord text;
    text.name = "naam";
    // The dictionary is left open on purpose: the writer adds the other entries and the closing
    // brackets.
    text.widget = "<< /Type /Annot /Subtype /Widget /Rect [10 10 200 30] /FT /Tx ";
    text.appearance = "0 g";
    text.value = "Jansen (BV)";
    text.tooltip = "Naam van de relatie";
    // This field is listed under /CO in the form dictionary, the calculation order; the list field
    // with 0 is not.
    text.calculate = -1;
    probe.addField(text);
    // The copy also takes over the appearance and tooltip; the fields that differ are set below.
    tkr::FieldRecord list = text;
    list.name = "land";
    list.type = 3;
    list.widget = "<< /Type /Annot /Subtype /Widget /Rect [10 40 200 60] /FT /Ch /Ff 131072 ";
    // The options are separated by bars, and the selection counts from 1: 2 picks BE as value and
    // default.
    list.value = "NL|BE|DE";
    list.selected = 2;
    list.calculate = 0;
    probe.addField(list);
    probe.addDestination("eerste", "#PREV"); // before page 1: the first page
    w.BeginPage();
    // Page 2 is open at this point, yet the destination must name page 3, object 10, so the target
    // is worked out when the document ends.
    probe.addDestination("laatste", "#LAST");
    w.BeginPage();
    w.EndDoc();
    const std::string f = readFile(path);
    // Widgets 4 and 5 name their page 6, whose content follows as 7.
    EXPECT_NE(f.find("/Tx  /DA (0 g) /T (naam) /TU (Naam van de relatie) /MK <<>> \r /V (Jansen \\(BV\\))"),
        std::string::npos);
    EXPECT_NE(f.find("/Opt [ (NL)(BE)(DE) ]  /DV (BE) /V (BE) /P 6 0 R >>"), std::string::npos);
    EXPECT_NE(f.find("/Annots [ 4 0 R 5 0 R  ] "), std::string::npos);
    EXPECT_NE(
        f.find("/AcroForm <</NeedAppearances true /Fields [4 0 R 5 0 R ] /CO [4 0 R ]"), std::string::npos);
    EXPECT_NE(f.find("/eerste [6 0 R /FitB] "), std::string::npos);
    EXPECT_NE(f.find("/laatste [10 0 R /FitB] "), std::string::npos);
    // Rendering needs the field's font, which the text members register.
    EXPECT_EQ(pdftest::outsideCheck(path, {}, false), "");
}
