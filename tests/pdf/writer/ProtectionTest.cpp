// Protected documents open in qpdf with their passwords and show their
// permissions; a wrong password does not open them.
#include "tests/pdf/support/PdfTestSupport.h"

#include <gtest/gtest.h>

using pdftest::run;
using tkr::PdfWriter;
using tkrtest::readFile;
using tkrtest::TempDir;

namespace {

// Returns qpdf's report on the encryption, which also tells whether the password given counts as
// the user's or the owner's.
std::string encryption(const std::filesystem::path& pdf, const std::string& password)
{
    std::string out;
    run({ "qpdf", "--show-encryption", "--password=" + password, pdf.string() }, &out);
    return out;
}

} // namespace

// Each case writes the same two pages under other protection, then looks at the raw bytes, at what
// qpdf reports and at the decrypted content.
TEST(PdfProtection, PasswordsAndPermissions)
{
    struct Case {
        int mode;
        const char* owner;
        const char* user;
        const char* dictionaryEnd;
        int permission;
        std::vector<std::string> shown;
    };
    // The permission is the mode's rights added to a base of set high bits: -64 + 4 = -60 and -64
    // + 20 = -44. Modes with 4096 select revision 3 with base -3904, so 4 + 16 gives -3884 and
    // 2048 + 4 + 8 gives -1844. The last case has a blank owner password, and the user password
    // must then open the file as owner.
    const Case cases[] = {
        { 4, "", "", "/V 1 /R 2 >>", -60,
            { "R = 2", "print low resolution: allowed", "modify other: not allowed" } },
        { 4 + 16, "baas", "geheim", "/V 1 /R 2 >>", -44,
            { "R = 2", "extract for any purpose: allowed", "modify other: not allowed" } },
        { 4096 + 4 + 16, "baas", "geheim", "/V 2 /R 3 /Length 128 >>", -3884,
            { "R = 3", "print low resolution: allowed", "print high resolution: not allowed",
                "extract for any purpose: allowed", "modify other: not allowed" } },
        { 4096 + 2048 + 4 + 8, "   ", "geheim", "/V 2 /R 3 /Length 128 >>", -1844,
            { "R = 3", "print high resolution: allowed", "modify other: allowed",
                "extract for any purpose: not allowed", "Supplied password is owner password" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TempDir dir;
        auto path = dir / "p.pdf";
        PdfWriter w;
        tkr::PdfWriterProbe probe(w);
        w.BeginDoc(path.string());
        w.SetProtection(c.mode, c.owner, c.user);
        EXPECT_EQ(probe.permission(), c.permission);
        w.SetCompression(2);
        w.SetDocProperty("Geheime (factuur)", "Onderwerp");
        w.BeginPage();
        w.SetColorFill("red");
        w.DrawRect(10, 10, 100, 100, 4);
        w.BeginObject("stempel", 7);
        w.DrawCircle(50, 50, 20);
        w.EndObject();
        w.BeginPage();
        w.AddImagePattern("pix", 2, 2, { 255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9 }, {});
        w.DrawImage("pix", 100, 100, 50, 50);
        w.AddBookmark("Hoofdstuk");
        w.EndDoc();
        const std::string f = readFile(path);
        EXPECT_NE(f.find(c.dictionaryEnd), std::string::npos);
        // The title must not be readable in the raw file. The capital matters, as the password is
        // spelled "geheim".
        EXPECT_EQ(f.find("Geheime"), std::string::npos);

        const std::string user = c.user;
        EXPECT_EQ(pdftest::outsideCheck(path, user.empty() ? std::string() : user), "");
        std::string shown = encryption(path, user);
        for (const auto& s : c.shown)
            EXPECT_NE(shown.find(s), std::string::npos) << s << "\n" << shown;
        // The content decodes to the page's operators.
        std::string out;
        // Object 6 is expected to be the first page's content, with the red fill and the rectangle
        // drawn above.
        std::vector<std::string> args = { "qpdf", "--show-object=6", "--filtered-stream-data" };
        if (!user.empty())
            args.push_back("--password=" + user);
        args.push_back(path.string());
        run(args, &out);
        EXPECT_NE(out.find("1 0 0 rg\r10 10 100 100 re\rB*"), std::string::npos) << out.substr(0, 100);
        std::string info;
        // Dictionary keys stay readable in an encrypted file, only strings and streams are
        // encrypted, so the object can be found in the raw bytes by its key.
        args[1] = "--show-object=" + std::to_string(pdftest::objectWith(f, "\r/Title "));
        args[2] = "--raw-stream-data";
        // Without a stream option qpdf prints the object itself, with its strings decrypted and
        // the parentheses in the title escaped.
        args.erase(args.begin() + 2);
        run(args, &info);
        EXPECT_NE(info.find("/Title (Geheime \\(factuur\\))"), std::string::npos) << info;

        // Only a case with a user password can refuse a wrong one; qpdf then exits with 2, its
        // code for errors.
        if (!user.empty()) {
            std::string wrong;
            EXPECT_EQ(run({ "qpdf", "--check", "--password=fout", path.string() }, &wrong), 2);
            EXPECT_NE(wrong.find("invalid password"), std::string::npos) << wrong;
        }
    }
}
