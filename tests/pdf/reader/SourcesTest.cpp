// Existing PDF files: their information, their page sizes and their pages
// placed into a new document; files of other producers, hand-made files with
// the cases that matter, hostile files and a bounded run over damaged ones.
#include "tests/pdf/support/PdfTestSupport.h"

#include <QPainter>
#include <QPdfWriter>
#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

using tkr::PdfWriter;
using tkrtest::readFile;
using tkrtest::TempDir;
using tkrtest::writeFile;

namespace {

// A PDF file of numbered objects (object i + 1 is objects[i]) with a
// classic cross-reference table; `trailer` holds the trailer's entries.
std::string pdfFile(
    const std::vector<std::string>& objects, const std::string& trailer, const char* header = "%PDF-1.4")
{
    // Each offset is noted just before its object is added, so it counts the bytes of the header
    // and of the objects in front. With the default header, object 1 starts at byte 9.
    std::string out = std::string(header) + "\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = out.size();
    // The table begins with the free entry 0, so it has one entry more than there are objects. The
    // caller states /Size in the trailer, which lets a test give a false one.
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t o : offsets) {
        char entry[32];
        // A classic table entry is exactly 20 bytes long, the blank before the line break
        // included, because readers may compute an entry's position from its number.
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", o);
        out += entry;
    }
    out += "trailer\n<< " + trailer + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// /Length counts the data alone; the line break before "endstream" is not part of it.
std::string stream(const std::string& dict, const std::string& data)
{
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Compresses to the zlib format that /FlateDecode expects. The buffer starts at the largest size
// the result can have, compress2 puts the real size in its place, and the string is cut to that.
std::string flate(const std::string& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
        static_cast<uLong>(data.size()), 9);
    out.resize(size);
    return out;
}

// A document of the writer itself: pages with text in a font they share.
void ownDocument(const std::filesystem::path& path, int pages, bool pdfa = false)
{
    // The properties are set before BeginDoc and are what GetInfo should give back later. The page
    // number in the text lets a test tell which page was imported.
    PdfWriter w;
    w.SetPDFa(pdfa);
    w.SetDocProperty("Jaarrekening (2024)", "Balans", "Boekhouder");
    w.SetCompression(2);
    w.BeginDoc(path.string());
    for (int p = 1; p <= pages; ++p) {
        w.BeginPage();
        w.SetFont("Times", 14);
        w.DrawText(72, 100, "Eigen pagina " + std::to_string(p));
    }
    w.EndDoc();
}

// The exit code is not looked at: if pdftotext fails, the searches for expected text in the result
// fail instead.
std::string extracted(const std::filesystem::path& pdf)
{
    std::string out;
    tkrtest::runProgram({ "pdftotext", "-layout", pdf.string(), "-" }, &out);
    return out;
}

// Holds only the directory. Each test makes its own writer, since some read information without
// writing a document.
class Sources : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!tkrtest::haveProgram("qpdf") || !tkrtest::haveProgram("pdftotext"))
            GTEST_SKIP() << "qpdf or poppler-utils missing";
    }
    TempDir dir;
};

// Checks the title, subject, author and page count of a file, that a source once read is kept, and
// how missing and encrypted files are reported.
TEST_F(Sources, InformationOfAFileIsReadOnce)
{
    ownDocument(dir / "eigen.pdf", 3);
    PdfWriter w;
    std::string title, subject, author;
    // Both start as true so that the false expected below can only come from GetInfo itself.
    bool encrypted = true, pdfa = true;
    EXPECT_EQ(w.GetInfo((dir / "eigen.pdf").string(), &title, &subject, &author, &encrypted, &pdfa), 3);
    EXPECT_EQ(title, "Jaarrekening (2024)");
    EXPECT_EQ(subject, "Balans");
    EXPECT_EQ(author, "Boekhouder");
    EXPECT_FALSE(encrypted);
    EXPECT_FALSE(pdfa);
    // Another letter case names the same source, which is not read again.
    writeFile(dir / "eigen.pdf", "no longer a PDF");
    std::string upperPath = (dir / "EIGEN.PDF").string();
    upperPath.replace(0, dir.path().string().size(), dir.path().string());
    // The file under this name is empty and the one under the first name is overwritten, so three
    // pages and the old title can only come from what the writer kept.
    writeFile(upperPath, "");
    EXPECT_EQ(w.GetInfo(upperPath, &title), 3);
    EXPECT_EQ(title, "Jaarrekening (2024)");

    ownDocument(dir / "pdfa.pdf", 1, true);
    EXPECT_EQ(w.GetInfo((dir / "pdfa.pdf").string(), nullptr, nullptr, nullptr, nullptr, &pdfa), 1);
    EXPECT_TRUE(pdfa);

    // A file that cannot be opened gives 0 pages and error 53, without an exception.
    EXPECT_EQ(w.GetInfo((dir / "ontbreekt.pdf").string()), 0);
    EXPECT_EQ(w.ErrNumber(), 53);
    EXPECT_EQ(w.ErrSource(), "Folvane.GetInfo");

    ownDocument(dir / "open.pdf", 1);
    // Makes a copy with a password needed to open it, "a" for the user and "b" for the owner,
    // under a 256-bit key.
    ASSERT_EQ(tkrtest::runProgram({ "qpdf", "--encrypt", "a", "b", "256", "--", (dir / "open.pdf").string(),
                  (dir / "dicht.pdf").string() }),
        0);
    // Without the password the file gives 0 pages and error 321, which sets it apart from a
    // missing file.
    EXPECT_EQ(w.GetInfo((dir / "dicht.pdf").string()), 0);
    EXPECT_EQ(w.ErrNumber(), 321);
    EXPECT_FALSE(w.GetInfoPage((dir / "dicht.pdf").string(), 1));
}

// Builds a file whose page data is spread over parents and a later update, so the right sizes come
// out only if both inheritance and the newest object are followed.
TEST_F(Sources, PageTreesUpdatesAndPageSizes)
{
    // Pages below an intermediate node, a media box and a rotation given on
    // the parents only, a box with blanks inside its brackets, and an
    // indirect /Length.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 3 /MediaBox [0 0 595 842] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 612 792 ] /Contents 6 0 R >>",
        "<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 /Rotate 90 /Resources << /Font << /F1 << /Type "
        "/Font "
        ">> >> >> >>",
        "<< /Type /Page /Parent 4 0 R >>",
        "<< /Length 7 0 R >>\nstream\nBT ET\nendstream",
        "5",
        "<< /Title (Oud) >>",
    };
    std::string file = pdfFile(objects, "/Size 9 /Root 1 0 R /Info 8 0 R");
    // An incremental update: a new Info object and a new object 3.
    const std::size_t previous = std::stoul(file.substr(file.rfind("startxref") + 10));
    // Offsets in an update count from the start of the whole file, so each is taken just before
    // its object is added. The old object 3 and the old table stay in place in front.
    const std::size_t newThree = file.size();
    file += "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] >>\nendobj\n";
    const std::size_t newInfo = file.size();
    // The title is UTF-16 in hexadecimal: FEFF is the byte-order mark, then 004E is "N", 0069 is
    // "i", and so on to "Nieuw". In the author, \) is an escaped bracket that does not end the
    // string.
    file += "9 0 obj\n<< /Title <FEFF004E0069006500750077> /Author (a\\)b) >>\nendobj\n";
    const std::size_t xref = file.size();
    char entries[128];
    // Two subsections of one entry each, "3 1" for object 3 and "9 1" for object 9. Other objects
    // are found through the earlier table.
    std::snprintf(
        entries, sizeof entries, "xref\n3 1\n%010zu 00000 n \n9 1\n%010zu 00000 n \n", newThree, newInfo);
    file += entries;
    // /Prev leads to the first table and /Size is the highest object number plus one, 9 + 1 = 10.
    // The new trailer names object 9 as Info in place of object 8.
    file += "trailer\n<< /Size 10 /Root 1 0 R /Info 9 0 R /Prev " + std::to_string(previous)
        + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    writeFile(dir / "boom.pdf", file);

    PdfWriter w;
    std::string title, author;
    // The root claims /Count 3, but its tree holds only the pages 3 and 5, so 2 shows that the
    // pages themselves are counted.
    EXPECT_EQ(w.GetInfo((dir / "boom.pdf").string(), &title, nullptr, &author), 2);
    EXPECT_EQ(title, "Nieuw"); // UTF-16 with a byte-order mark gives its ASCII letters
    EXPECT_EQ(author, "a)b");
    float width = 0, height = 0;
    std::int16_t rotate = 0;
    ASSERT_TRUE(w.GetInfoPage((dir / "boom.pdf").string(), 1, &width, &height, &rotate));
    // The updated object 3 says 300 by 400, in place of the 612 by 792 of its first form.
    EXPECT_FLOAT_EQ(width, 300);
    EXPECT_FLOAT_EQ(height, 400);
    EXPECT_EQ(rotate, 0);
    w.SetScale(3); // centimetres
    ASSERT_TRUE(w.GetInfoPage((dir / "boom.pdf").string(), 2, &width, &height, &rotate));
    // 595 points are 595 / 72 * 2.54 = 20.99 cm and come out as 20.9: the value is cut after one
    // decimal, as rounding would give 21.0.
    EXPECT_FLOAT_EQ(width, 20.9f);
    EXPECT_FLOAT_EQ(height, 29.7f);
    // The rotation comes from the page's parent and the media box from the root above that. Width
    // and height are given as they stand in the box, not exchanged for the quarter turn.
    EXPECT_EQ(rotate, 90);
    // A page number past the last page gives false.
    EXPECT_FALSE(w.GetInfoPage((dir / "boom.pdf").string(), 3));
}

// Pages of files made by other programs are placed as forms; the result is
// a valid file whose text reads back.
TEST_F(Sources, ImportsPagesOfOtherProducers)
{
    // Each source is kept with a text that its imported page must show. The writer's own file and
    // Qt's are made here in any case; Ghostscript and LibreOffice add theirs if they are
    // installed.
    ownDocument(dir / "eigen.pdf", 3);
    std::vector<std::pair<std::string, std::string>> sources
        = { { (dir / "eigen.pdf").string(), "Eigen pagina 2" } };
    {
        // The block ends the life of the painter and the Qt writer, so the file is complete before
        // it is imported.
        QPdfWriter qt(QString::fromStdString((dir / "qt.pdf").string()));
        QPainter painter(&qt);
        painter.setFont(QFont("Liberation Sans", 14));
        painter.drawText(200, 400, "Qt pagina een");
        qt.newPage();
        painter.drawText(200, 400, "Qt pagina twee");
        painter.drawRect(100, 600, 2000, 800);
        painter.end();
        sources.push_back({ (dir / "qt.pdf").string(), "Qt pagina twee" });
    }
    if (tkrtest::haveProgram("gs")) {
        writeFile(dir / "gs.ps",
            "%!PS\n/Helvetica findfont 18 scalefont setfont\n72 700 moveto (Ghostscript een) show showpage\n"
            "72 700 moveto (Ghostscript twee) show 100 100 200 200 rectfill showpage\n");
        tkrtest::runProgram({ "gs", "-q", "-dNOPAUSE", "-dBATCH", "-sDEVICE=pdfwrite",
            "-sOutputFile=" + (dir / "gs.pdf").string(), (dir / "gs.ps").string() });
        sources.push_back({ (dir / "gs.pdf").string(), "Ghostscript twee" });
    }
    if (tkrtest::haveProgram("soffice")) {
        writeFile(dir / "lo.txt", "LibreOffice een\n\fLibreOffice twee\n");
        // A profile inside the test directory keeps the run apart from the user's own LibreOffice
        // settings and from an instance that is already open.
        tkrtest::runProgram(
            { "soffice", "-env:UserInstallation=file://" + (dir / "profile").string(), "--headless",
                "--convert-to", "pdf", "--outdir", dir.path().string(), (dir / "lo.txt").string() });
        // The conversion may fail without stopping the test, so the file counts as a source only
        // if it was really made.
        if (std::filesystem::exists(dir / "lo.pdf"))
            sources.push_back({ (dir / "lo.pdf").string(), "LibreOffice" });
    }
    // With neither Ghostscript nor LibreOffice producing a source, the test stops here and does
    // not pass on two sources alone.
    ASSERT_GE(sources.size(), 3u);

    PdfWriter w;
    w.BeginDoc((dir / "samen.pdf").string());
    int placed = 0;
    for (const auto& [path, text] : sources) {
        const int pages = w.GetInfo(path);
        ASSERT_GE(pages, 1) << path << " " << w.ErrDescription();
        // The second page is preferred, as picking the wrong page would then show in the text.
        const int page = pages >= 2 ? 2 : 1;
        // The same page twice, on two pages, the second time smaller.
        w.BeginPage();
        w.ImportPage(path, page, 0, 0);
        w.BeginPage();
        w.ImportPage(path, page, 10, 10, 200);
        placed += 2;
    }
    w.EndDoc();
    ASSERT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
    EXPECT_EQ(pdftest::outsideCheck(dir / "samen.pdf"), "");
    const std::string out = readFile(dir / "samen.pdf");
    // Each source page is stored once as a form and drawn twice: three sources give 3 forms and 6
    // " Do" operators.
    EXPECT_EQ(pdftest::occurrences(out, "/Subtype /Form"), static_cast<int>(sources.size()));
    EXPECT_EQ(pdftest::occurrences(out, " Do"), placed);
    const std::string text = extracted(dir / "samen.pdf");
    for (const auto& [path, expected] : sources)
        EXPECT_EQ(pdftest::occurrences(text, expected), 2) << path << "\n" << text;
}

// Imports two pages that share a font, one with its content in three pieces and one with a single
// compressed stream, to see what is copied once, joined, or kept as it was.
TEST_F(Sources, SharedObjectsAreCopiedOnceAndStreamsJoined)
{
    // The font refers to an object the file does not hold: it is copied as null.
    const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Widths 99 0 R >>";
    // No piece of the first page's content is complete alone: the string begins in object 6 and
    // ends in object 7, and the text object closes in object 8. The pieces are compressed, plain,
    // and compressed with the filter given as an array. The first page names font 5 directly, the
    // second through the resources in object 9.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents "
        "[6 0 R 7 0 R 8 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources 9 0 R /Contents 10 0 R >>",
        font,
        stream("/Filter /FlateDecode", flate("BT /F1 12 Tf 10 50 Td (Drie")),
        stream("", " delen) Tj"),
        stream("/Filter [/FlateDecode]", flate("ET")),
        "<< /Font << /F1 5 0 R >> /ProcSet [/PDF /Text] >>",
        stream("/Filter /FlateDecode", flate("BT /F1 12 Tf 10 50 Td (Tweede pagina) Tj ET")),
    };
    writeFile(dir / "delen.pdf", pdfFile(objects, "/Size 11 /Root 1 0 R", "%PDF-1.6"));
    PdfWriter w;
    w.BeginDoc((dir / "uit.pdf").string());
    w.BeginPage();
    w.ImportPage((dir / "delen.pdf").string(), 1, 10, 10);
    w.ImportPage((dir / "delen.pdf").string(), 2, 10, 100, 100);
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(dir / "uit.pdf"), "");
    const std::string out = readFile(dir / "uit.pdf");
    // The new document takes over the higher version in the source's header.
    EXPECT_EQ(out.substr(0, 8), "%PDF-1.6");
    // Both pages use font 5, yet it is written once, because objects already copied are used again
    // for later pages of the same file.
    EXPECT_EQ(pdftest::occurrences(out, "/BaseFont /Helvetica"), 1);
    EXPECT_NE(out.find("/Widths null"), std::string::npos);
    // The text "Drie delen" reads back only if the pieces were unpacked and joined in order.
    const std::string text = extracted(dir / "uit.pdf");
    EXPECT_NE(text.find("Drie delen"), std::string::npos) << text;
    EXPECT_NE(text.find("Tweede pagina"), std::string::npos) << text;
    // The form of the one compressed stream keeps it compressed.
    EXPECT_EQ(pdftest::occurrences(out, "   /Filter /FlateDecode"), 1);
}

// With protection on, the form's stream and the copied streams are
// encrypted with the keys of their new numbers.
TEST_F(Sources, ImportIntoAProtectedDocument)
{
    ownDocument(dir / "bron.pdf", 2);
    PdfWriter w;
    w.BeginDoc((dir / "beveiligd.pdf").string());
    // The second argument is the owner's password and the third the user's; the checks below open
    // the file with the latter.
    w.SetProtection(0, "eigenaar", "gebruiker");
    w.BeginPage();
    w.ImportPage((dir / "bron.pdf").string(), 2, 10, 10, 300);
    w.EndDoc();
    ASSERT_EQ(w.ErrNumber(), 0) << w.ErrDescription();
    EXPECT_EQ(pdftest::outsideCheck(dir / "beveiligd.pdf", "gebruiker"), "");
    std::string text;
    // The page's text comes out only if the imported streams can be decrypted with this password.
    tkrtest::runProgram({ "pdftotext", "-upw", "gebruiker", (dir / "beveiligd.pdf").string(), "-" }, &text);
    EXPECT_NE(text.find("Eigen pagina 2"), std::string::npos) << text;
}

// Hostile files: loops in every chain, lengths and sizes beyond the file,
// a deflate bomb. Each either gives its pages or an error; the document
// being written stays valid.
TEST_F(Sources, HostileFilesEndInAnErrorNotAFault)
{
    const std::string catalog = "<< /Type /Catalog /Pages 2 0 R >>";
    const std::string content = stream("", "BT ET");
    struct Case {
        const char* name;
        std::string file;
    };
    std::string bomb;
    {
        // 100 MiB of one character compress to a small stream. The block releases the large string
        // once the compressed form is made.
        std::string zeros(100u << 20, '0');
        bomb = flate(zeros);
    }
    // Each file breaks one assumption a reader might make. The page that is its own parent has no
    // media box, so looking for one climbs from object 3 to object 3; the kids loop leads from 2
    // to 3 and back; one stream's /Length refers to the stream itself; and a /Size of 2000000000
    // stands over two objects, so it must not decide how much memory is taken.
    std::vector<Case> cases = {
        { "parent of itself",
            pdfFile({ catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 3 0 R /Contents 4 0 R >>", content },
                "/Size 5 /Root 1 0 R") },
        { "kids loop",
            pdfFile({ catalog, "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 1 >>",
                        "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R 3 0 R] >>" },
                "/Size 4 /Root 1 0 R") },
        { "length beyond the file",
            pdfFile({ catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >>",
                        "<< /Length 99999999 >>\nstream\nBT ET\nendstream" },
                "/Size 5 /Root 1 0 R") },
        { "length of itself",
            pdfFile({ catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents 4 0 R >>",
                        "<< /Length 4 0 R >>\nstream\nBT ET\nendstream" },
                "/Size 5 /Root 1 0 R") },
        { "huge size",
            pdfFile({ catalog, "<< /Type /Pages /Kids [] /Count 0 >>" }, "/Size 2000000000 /Root 1 0 R") },
        { "resources in a loop",
            pdfFile({ catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << /XObject << /X 4 0 "
                        "R >> >> >>",
                        "<< /Next 5 0 R >>", "<< /Next 4 0 R /Self 5 0 R >>" },
                "/Size 6 /Root 1 0 R") },
        { "deflate bomb",
            pdfFile({ catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Contents [4 0 R 5 0 R] >>",
                        stream("/Filter /FlateDecode", bomb), content },
                "/Size 6 /Root 1 0 R") },
        { "no media box",
            pdfFile(
                { catalog, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "<< /Type /Page /Parent 2 0 R >>" },
                "/Size 4 /Root 1 0 R") },
        { "not a PDF", "%PDF-1.4\nnothing here\n" },
        { "empty", "" },
    };
    {
        // A /Prev chain that comes back to itself.
        std::string file
            = pdfFile({ catalog, "<< /Type /Pages /Kids [] /Count 0 >>" }, "/Size 3 /Root 1 0 R");
        const std::size_t at = file.rfind("/Root 1 0 R");
        // The number after "startxref" is where the table begins. It is still right after the
        // insertion below, because the trailer lies behind the table.
        const std::string start = file.substr(file.rfind("startxref") + 10);
        // The table now names itself as its predecessor, so a reader that follows /Prev without
        // noting where it has been would never finish.
        file.insert(at, "/Prev " + std::to_string(std::stoul(start)) + " ");
        file.resize(file.rfind("startxref"));
        file += "startxref\n" + start;
        cases.push_back({ "prev loop", file });
        // A cross-reference subsection that claims more entries than the file holds.
        std::string big = pdfFile({ catalog }, "/Size 2 /Root 1 0 R");
        // The 8 characters "xref\n0 2" open the table of a file with one object; the new count
        // claims 999999999 entries where there are two.
        big.replace(big.find("xref\n0 2"), 8, "xref\n0 999999999");
        cases.push_back({ "subsection beyond the file", big });
    }
    // One writer takes all the files, so trouble with one of them must not spoil the document or
    // the files after it.
    PdfWriter w;
    w.BeginDoc((dir / "uit.pdf").string());
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets a file name of its own, since a writer keeps what it read under a name
        // and would not look at a second file there.
        const std::string path = (dir / ("h" + std::to_string(i++) + ".pdf")).string();
        writeFile(path, c.file);
        // GetInfo stands outside the try block: a broken file has to show in its return value, not
        // as an exception. With 0 pages the loop does not run and the page stays empty.
        const int pages = w.GetInfo(path);
        w.BeginPage();
        for (int p = 1; p <= pages; ++p) {
            try {
                w.ImportPage(path, p, 0, 0);
            } catch (const tkr::PdfError& e) {
                // Refusing a page is allowed, but only with 321, the error number also given for
                // an encrypted file.
                EXPECT_EQ(e.number(), 321) << c.name;
            }
        }
        SUCCEED() << c.name << ": " << pages << " pages";
    }
    w.EndDoc();
    EXPECT_EQ(pdftest::outsideCheck(dir / "uit.pdf", {}, false), "");
}

// A bounded run over damaged copies of a real file.
TEST_F(Sources, SurvivesDamagedFiles)
{
    // Damages copies of a valid file in random ways and imports whatever pages are still found,
    // all onto one page of one document.
    ownDocument(dir / "bron.pdf", 2);
    const std::string original = readFile(dir / "bron.pdf");
    // The fixed seed gives the same sequence of random numbers in each run, so a failing round can
    // be repeated.
    std::mt19937 random(1214);
    PdfWriter w;
    w.BeginDoc((dir / "uit.pdf").string());
    w.BeginPage();
    int imported = 0;
    for (int round = 0; round < 300; ++round) {
        std::string file = original;
        const int flips = 1 + static_cast<int>(random() % 6);
        for (int f = 0; f < flips; ++f) {
            // Taken anew for each change, as erasing and inserting alter the length of the file.
            const std::size_t at = random() % file.size();
            // The four kinds of damage are a random byte, a digit, which can turn an offset,
            // length or reference into another plausible one, a gap of up to 15 bytes, and up to 7
            // copies of a character that has a meaning in PDF syntax. The last two also shift what
            // follows, so the offsets in the table no longer fit.
            switch (random() % 4) {
            case 0:
                file[at] = static_cast<char>(random());
                break;
            case 1:
                file[at] = "0123456789"[random() % 10];
                break;
            case 2:
                file.erase(at, random() % 16);
                break;
            default:
                file.insert(at, std::string(random() % 8, "<>[]()/R "[random() % 9]));
            }
        }
        // Every tenth round also cuts the file short, possibly down to nothing.
        if (round % 10 == 0)
            file.resize(random() % file.size());
        const std::string path = (dir / ("m" + std::to_string(round) + ".pdf")).string();
        writeFile(path, file);
        const int pages = w.GetInfo(path);
        for (int p = 1; p <= pages; ++p) {
            try {
                w.ImportPage(path, p, 0, 0, 20);
                ++imported;
            } catch (const tkr::PdfError&) {
                // a damaged page may be refused; only a crash fails
            }
            // Tried separately, so the page's size is asked for even when its import was refused.
            try {
                w.GetInfoPage(path, p);
            } catch (const tkr::PdfError&) {
                // as above
            }
        }
    }
    w.EndDoc();
    // Guards against a run in which each file is refused and the import is never really put to the
    // test.
    EXPECT_GT(imported, 0);
    // Damaged objects are copied as they stand, so qpdf may warn about their
    // contents; the file's own structure stays sound.
    std::string check;
    const int rc = tkrtest::runProgram({ "qpdf", "--check", (dir / "uit.pdf").string() }, &check);
    // qpdf ends with 0 when it finds nothing and with 3 when it has warnings only; errors give 2
    // and fail here.
    EXPECT_TRUE(rc == 0 || rc == 3) << check.substr(0, 2000);
    // As warnings are let through, the output is searched for words that point to the file's
    // structure and not to the contents of a copied object.
    for (const char* structural : { "reconstruct", "xref", "damaged", "trailer" })
        EXPECT_EQ(check.find(structural), std::string::npos) << structural;
}

} // namespace
