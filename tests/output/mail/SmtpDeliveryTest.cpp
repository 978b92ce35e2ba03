// Mail sent through a real SMTP server (aiosmtpd) on 127.0.0.1, read back
// with Python's email package.
#include "tests/output/mail/MailClientFixture.h"
#include "tests/output/mail/MailPeers.h"
#include "tests/output/mail/SmtpSink.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

using Parsed = mailtest::ParsedMessage;

// Fixture around one shared server: each test's client is pointed at it with a log-in filled in.
// sendAndParse sends, then leaves the stored message's path in base_ and its parsed form in last_,
// which envelope, partBytes and partText read; call it before them.
class SmtpDeliveryTest : public MailClientTest {
protected:
    // One server process serves the whole suite, so stored messages pile up from test to test.
    // Tests must compare with a count taken beforehand, not with a fixed number.
    static void SetUpTestSuite() { sink_ = new mailtest::SmtpSink; }
    static void TearDownTestSuite()
    {
        delete sink_;
        sink_ = nullptr;
    }
    void SetUp() override
    {
        MailClientTest::SetUp();
        // The port is not positive when the server could not be started or printed no number.
        // Skipping here also keeps the test body from running.
        if (sink_->port() <= 0)
            GTEST_SKIP() << "no aiosmtpd for /usr/bin/python3";
        useServer(sink_->port());
        mail->UseAuthentication(true);
        mail->Username("boekhouding");
        mail->Password("geheim w8woord");
    }

    // Sends and reads back the message the server stored.
    Parsed sendAndParse()
    {
        // The count before sending doubles as the index of the new message: with 3 stored,
        // numbered 0 to 2, the next one is message 3.
        int before = sink_->stored();
        mail->Send();
        EXPECT_EQ(out.successes, 1);
        EXPECT_TRUE(out.failures.empty()) << (out.failures.empty() ? "" : out.failures[0]);
        // The empty result has no parts, so a caller's ASSERT on the part count stops it before it
        // indexes into them. base_ and last_ keep their earlier values in this case.
        if (sink_->stored() != before + 1) {
            ADD_FAILURE() << "no message stored";
            return {};
        }
        base_ = sink_->message(before);
        last_ = mailtest::ParseMessage(base_);
        return last_;
    }

    std::string envelope() const { return tkrtest::readFile(base_.string() + ".env"); }
    std::string partBytes(int i) const { return last_.partBytes(i); }
    std::string partText(int i) const { return last_.partText(i); }

    static inline mailtest::SmtpSink* sink_ = nullptr;
    // Path without an extension: the message is at ".eml", the envelope at ".env", and
    // ParseMessage puts the parts in ".parts".
    fs::path base_;
    Parsed last_;
};

TEST_F(SmtpDeliveryTest, PlainTextWithLoginAndAccentedHeaders)
{
    struct Case {
        const char* subject;
        const char* name;
        const char* body;
        const char* charset;
    };
    // The first case fits ISO-8859-1; the euro sign in the second does not, so UTF-8 is expected
    // there. The line holding a lone "." and the one starting with ".." would be cut off or lose a
    // dot if the client did not double leading dots for SMTP.
    const std::vector<Case> cases = {
        { "Factuur 2024-001 voor Café De Gouden Leeuw, betaalbaar binnen dertig dagen", "José Müller",
            "Geachte heer Müller,\n.\nMet vriendelijke groet,\r\nTelkaro", "iso-8859-1" },
        { "Herinnering € 125,50", "Zoë Ödön", "Openstaand: € 125,50\n..twee punten", "utf-8" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
        // The client goes on reporting to this same object, so it is emptied in place. Otherwise
        // the second pass would count two successes and fail in sendAndParse.
        out = MailOutcome {};
        mail->Subject(c.subject);
        mail->FromDisplayName(c.name);
        mail->RecipientDisplayName(c.name);
        mail->CcRecipient("kopie@voorbeeld.nl");
        mail->BccRecipient("archief@telkaro.nl");
        mail->Message(c.body);
        Parsed p = sendAndParse();
        EXPECT_EQ(p.defects, 0) << p.output;
        EXPECT_EQ(p.headers["Subject"], c.subject);
        EXPECT_EQ(p.headers["From"], std::string(c.name) + " <boekhouding@telkaro.nl>");
        EXPECT_EQ(p.headers["To"], std::string(c.name) + " <klant@voorbeeld.nl>");
        EXPECT_EQ(p.headers["Cc"], "\"kopie@voorbeeld.nl\" <kopie@voorbeeld.nl>");
        EXPECT_EQ(p.type, "text/plain");
        ASSERT_EQ(p.parts.size(), 1u);
        // The fields of a part are its index, type, file name, Content-ID and charset, with "-"
        // where there is none.
        EXPECT_EQ(p.parts[0][4], c.charset);
        std::string expected = c.body;
        // The body mixes "\n" and "\r\n", while the parsed text has only "\n". So
        // "groet,\r\nTelkaro" is compared as "groet,\nTelkaro".
        for (std::size_t pos; (pos = expected.find("\r\n")) != std::string::npos;)
            expected.replace(pos, 2, "\n");
        EXPECT_EQ(partText(0), expected + "\n");
        // Recipients are expected in the order To, Cc, Bcc. The Bcc address has to show up here,
        // since the envelope is what delivers its copy.
        EXPECT_EQ(envelope(),
            "from boekhouding@telkaro.nl\nrcpt klant@voorbeeld.nl\nrcpt kopie@voorbeeld.nl\nrcpt "
            "archief@telkaro.nl\nlogin boekhouding\n");
    }
}

TEST_F(SmtpDeliveryTest, HtmlWithInlineImageAndAttachments)
{
    tkrtest::TempDir files;
    // The PNG signature holds both a CR LF pair and a bare LF, so any conversion of line ends on
    // the way would show. The 300 bytes added after it wrap at 256: i = 37 gives 259, stored as 3.
    std::string logo = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 300; ++i)
        logo += static_cast<char>(i * 7);
    std::string pdf;
    // As 31 is odd, each full run of 256 steps gives every byte value once. The i / 256 term
    // shifts each run by one, so i = 0 gives 0 but i = 256 gives 1, and swapped or repeated blocks
    // would be noticed.
    for (int i = 0; i < 30000; ++i) // more than two chunks, every byte value
        pdf += static_cast<char>((i * 31 + i / 256) & 0xFF);
    std::string notes = "regel 1\r\nregel 2\r\n";
    tkrtest::writeFile(files / "logo.png", logo);
    tkrtest::writeFile(files / "factuur.pdf", pdf);
    tkrtest::writeFile(files / "notities.txt", notes);

    mail->AsHTML(true);
    mail->Subject("Factuur met logo");
    // The same file name stands once inside an img tag, with its full path, and once in plain
    // text. Only the tag may be rewritten to a "cid:" reference.
    mail->Message("<html><body><p>Zie bijlage.</p><img src=\"" + (files / "logo.png").string()
        + "\" alt=\"logo\"><p>logo.png staat ook hier buiten een tag</p></body></html>");
    mail->Attachment((files / "logo.png").string() + ";" + (files / "factuur.pdf").string() + ";"
        + (files / "notities.txt").string());
    Parsed p = sendAndParse();
    EXPECT_EQ(p.defects, 0) << p.output;
    EXPECT_EQ(p.type, "multipart/related");
    // The HTML and three files make four parts: the logo is sent once, although it is both
    // attached and shown in the text.
    ASSERT_EQ(p.parts.size(), 4u) << p.output;
    EXPECT_EQ(p.parts[0][1], "text/html");
    std::string html = partText(0);
    EXPECT_NE(html.find("<img src=\"cid:logo.png\" alt=\"logo\">"), std::string::npos) << html;
    EXPECT_NE(html.find("<p>logo.png staat ook hier"), std::string::npos) << html;
    EXPECT_EQ(p.parts[1], (std::vector<std::string> { "1", "image/png", "logo.png", "<logo.png>", "-" }));
    EXPECT_EQ(p.parts[2], (std::vector<std::string> { "2", "application/pdf", "factuur.pdf", "-", "-" }));
    EXPECT_EQ(p.parts[3][1], "text/plain");
    EXPECT_EQ(p.parts[3][2], "notities.txt");
    EXPECT_EQ(partBytes(1), logo);
    EXPECT_EQ(partBytes(2), pdf);
    EXPECT_EQ(partBytes(3), notes);
    EXPECT_TRUE(out.sawStatus("Sending Embedded File, logo.png..."));
    EXPECT_TRUE(out.sawStatus("Sending Attachment, factuur.pdf..."));
}

TEST_F(SmtpDeliveryTest, AttachmentsWithoutInlineUseMixed)
{
    tkrtest::TempDir files;
    tkrtest::writeFile(files / "leeg.bin", "");
    // The length is given because the data holds zero bytes; without it the string would end after
    // the first 4 of its 7 bytes.
    tkrtest::writeFile(files / "backup.zip", std::string("PK\x03\x04\0\0\xff", 7));
    mail->Attachment((files / "leeg.bin").string() + ";" + (files / "backup.zip").string());
    Parsed p = sendAndParse();
    EXPECT_EQ(p.defects, 0) << p.output;
    EXPECT_EQ(p.type, "multipart/mixed");
    ASSERT_EQ(p.parts.size(), 3u) << p.output;
    EXPECT_EQ(partBytes(1), "");
    EXPECT_EQ(partBytes(2), std::string("PK\x03\x04\0\0\xff", 7));
}

TEST_F(SmtpDeliveryTest, WrongPasswordIsRefused)
{
    // The server answers a refused log-in with 535; that text is the failure, at once.
    int before = sink_->stored();
    mail->Password("fout");
    const auto start = std::chrono::steady_clock::now();
    mail->Send();
    // The limit tells an immediate failure from one reported only after a wait runs out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures.size(), 1u);
    // The server's reply is kept with its own line end, and the client adds one more.
    EXPECT_EQ(out.failures[0], "535 5.7.8 Authentication credentials invalid\r\n\r\n");
    EXPECT_EQ(out.fromFailure(), (std::vector<std::string> { "<failed>", "Closing Connection..." }));
    EXPECT_FALSE(out.sawStatus("Host Login Failed!"));
    EXPECT_EQ(sink_->stored(), before);
}

TEST_F(SmtpDeliveryTest, AttachmentNamesComeBackExactly)
{
    // Names outside ASCII, and plain ones with quotes, "%" and "'", which the parameter
    // syntax gives a meaning; an embedded picture among them.
    struct Case {
        const char* name;
        const char* plainName; // the Content-Type's name for readers without RFC 2231
    };
    // In the plain names "é" becomes "e", the euro sign becomes "_" and a double quote gets a
    // backslash, while "%" and the single quote stay as they are.
    const std::vector<Case> cases = {
        { "Café.pdf", "Cafe.pdf" },
        { "Zoë € 100% 'def'.pdf", "Zoe _ 100% 'def'.pdf" },
        { "offerte \"nieuw\" 2026.txt", "offerte \\\"nieuw\\\" 2026.txt" },
        { "Café logo.png", "Cafe logo.png" },
    };
    tkrtest::TempDir files;
    std::string list;
    for (const Case& c : cases) {
        tkrtest::writeFile(files / c.name, std::string("inhoud van ") + c.name);
        // The client takes the attachments as one list split at ";", so none of these names may
        // contain that character.
        list += (list.empty() ? "" : ";") + (files / c.name).string();
    }
    mail->AsHTML(true);
    mail->Subject("Bijlagen voor Café De Leeuw");
    mail->Message("<html><body><img src=\"" + (files / "Café logo.png").string() + "\"></body></html>");
    mail->Attachment(list);
    Parsed p = sendAndParse();
    EXPECT_EQ(p.defects, 0) << p.output;
    EXPECT_EQ(p.headers["Subject"], "Bijlagen voor Café De Leeuw");
    // Part 0 is the HTML, so attachment i is part i + 1.
    ASSERT_EQ(p.parts.size(), cases.size() + 1) << p.output;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_EQ(p.parts[i + 1].size(), 5u) << p.output;
        EXPECT_EQ(p.parts[i + 1][2], cases[i].name);
        EXPECT_EQ(partBytes(static_cast<int>(i) + 1), std::string("inhoud van ") + cases[i].name);
    }
    // The embedded picture is found by a Content-ID that the message names.
    EXPECT_EQ(p.parts[4][3], "<Cafe_logo.png>");
    // The reference must equal the Content-ID without its angle brackets, or a reader could not
    // match the picture to the tag.
    EXPECT_NE(partText(0).find("src=\"cid:Cafe_logo.png\""), std::string::npos) << partText(0);

    // Not one 8-bit byte in the message: the body is ASCII and every name is encoded.
    const std::string raw = tkrtest::readFile(base_.string() + ".eml");
    // The cast matters where char is signed: a byte such as 0xC3 would be negative there and pass
    // the comparison. On failure up to 60 bytes before the spot are shown, so i = 100 prints from
    // 40.
    for (std::size_t i = 0; i < raw.size(); ++i)
        ASSERT_LT(static_cast<unsigned char>(raw[i]), 0x80) << raw.substr(i > 60 ? i - 60 : 0, 80);
    for (const Case& c : cases)
        EXPECT_NE(raw.find(std::string("\tname=\"") + c.plainName + "\"\r\n"), std::string::npos)
            << c.plainName;
}
