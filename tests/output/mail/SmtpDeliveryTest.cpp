// Mail sent through a real SMTP server (aiosmtpd) on 127.0.0.1, read back
// with Python's email package.
#include "tests/output/mail/MailClientFixture.h"
#include "tests/output/mail/MailPeers.h"
#include "tests/support/TestSupport.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

struct Parsed {
    std::map<std::string, std::string> headers;
    std::string type;
    int defects = -1;
    std::vector<std::vector<std::string>> parts; // index, type, file name, content id, charset
    std::string output;
};

} // namespace

class SmtpDeliveryTest : public MailClientTest {
protected:
    static void SetUpTestSuite()
    {
        if (!fs::exists("/usr/bin/python3")
            || tkrtest::runProgram({ "/usr/bin/python3", "-c", "import aiosmtpd" }) != 0)
            return;
        dir_ = new tkrtest::TempDir;
        sink_ = new mailtest::BackgroundProcess(
            { "/usr/bin/python3", tkrtest::fixture("mail/smtp_sink.py").string(), dir_->path().string(),
                "boekhouding", "geheim w8woord" });
        port_ = std::atoi(sink_->readLine(15000).c_str());
    }
    static void TearDownTestSuite()
    {
        delete sink_;
        delete dir_;
        sink_ = nullptr;
        dir_ = nullptr;
    }
    void SetUp() override
    {
        MailClientTest::SetUp();
        if (port_ <= 0)
            GTEST_SKIP() << "no aiosmtpd for /usr/bin/python3";
        useServer(port_);
        mail->UseAuthentication(true);
        mail->Username("boekhouding");
        mail->Password("geheim w8woord");
    }

    static int stored()
    {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir_->path()))
            n += e.path().extension() == ".eml";
        return n;
    }

    // Sends and reads back the message the server stored.
    Parsed sendAndParse()
    {
        int before = stored();
        mail->Send();
        EXPECT_EQ(out.successes, 1);
        EXPECT_TRUE(out.failures.empty()) << (out.failures.empty() ? "" : out.failures[0]);
        Parsed p;
        if (stored() != before + 1) {
            ADD_FAILURE() << "no message stored";
            return p;
        }
        base_ = dir_->path() / std::to_string(before);
        partsDir_ = base_.string() + ".parts";
        fs::create_directory(partsDir_);
        EXPECT_EQ(
            tkrtest::runProgram({ "/usr/bin/python3", tkrtest::fixture("mail/parse_message.py").string(),
                                    base_.string() + ".eml", partsDir_.string() },
                &p.output),
            0)
            << p.output;
        std::istringstream in(p.output);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("header ", 0) == 0) {
                std::size_t colon = line.find(": ");
                p.headers[line.substr(7, colon - 7)] = line.substr(colon + 2);
            } else if (line.rfind("type ", 0) == 0) {
                p.type = line.substr(5);
            } else if (line.rfind("defects ", 0) == 0) {
                p.defects = std::atoi(line.c_str() + 8);
            } else if (line.rfind("part ", 0) == 0) {
                std::istringstream words(line.substr(5));
                std::vector<std::string> fields;
                for (std::string w; words >> w;)
                    fields.push_back(w);
                p.parts.push_back(fields);
            }
        }
        return p;
    }

    std::string envelope() const { return tkrtest::readFile(base_.string() + ".env"); }
    std::string partBytes(int i) const
    {
        return tkrtest::readFile(partsDir_ / ("part" + std::to_string(i) + ".bin"));
    }
    std::string partText(int i) const
    {
        return tkrtest::readFile(partsDir_ / ("part" + std::to_string(i) + ".txt"));
    }

    static inline tkrtest::TempDir* dir_ = nullptr;
    static inline mailtest::BackgroundProcess* sink_ = nullptr;
    static inline int port_ = 0;
    fs::path base_;
    fs::path partsDir_;
};

TEST_F(SmtpDeliveryTest, PlainTextWithLoginAndAccentedHeaders)
{
    struct Case {
        const char* subject;
        const char* name;
        const char* body;
        const char* charset;
    };
    const std::vector<Case> cases = {
        { "Factuur 2024-001 voor Café De Gouden Leeuw, betaalbaar binnen dertig dagen", "José Müller",
            "Geachte heer Müller,\n.\nMet vriendelijke groet,\r\nTelkaro", "iso-8859-1" },
        { "Herinnering € 125,50", "Zoë Ödön", "Openstaand: € 125,50\n..twee punten", "utf-8" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subject);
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
        EXPECT_EQ(p.parts[0][4], c.charset);
        std::string expected = c.body;
        for (std::size_t pos; (pos = expected.find("\r\n")) != std::string::npos;)
            expected.replace(pos, 2, "\n");
        EXPECT_EQ(partText(0), expected + "\n");
        EXPECT_EQ(envelope(),
            "from boekhouding@telkaro.nl\nrcpt klant@voorbeeld.nl\nrcpt kopie@voorbeeld.nl\nrcpt "
            "archief@telkaro.nl\nlogin boekhouding\n");
    }
}

TEST_F(SmtpDeliveryTest, HtmlWithInlineImageAndAttachments)
{
    tkrtest::TempDir files;
    std::string logo = "\x89PNG\r\n\x1a\n";
    for (int i = 0; i < 300; ++i)
        logo += static_cast<char>(i * 7);
    std::string pdf;
    for (int i = 0; i < 30000; ++i) // more than two chunks, every byte value
        pdf += static_cast<char>((i * 31 + i / 256) & 0xFF);
    std::string notes = "regel 1\r\nregel 2\r\n";
    tkrtest::writeFile(files / "logo.png", logo);
    tkrtest::writeFile(files / "factuur.pdf", pdf);
    tkrtest::writeFile(files / "notities.txt", notes);

    mail->AsHTML(true);
    mail->Subject("Factuur met logo");
    mail->Message("<html><body><p>Zie bijlage.</p><img src=\"" + (files / "logo.png").string()
        + "\" alt=\"logo\"><p>logo.png staat ook hier buiten een tag</p></body></html>");
    mail->Attachment((files / "logo.png").string() + ";" + (files / "factuur.pdf").string() + ";"
        + (files / "notities.txt").string());
    Parsed p = sendAndParse();
    EXPECT_EQ(p.defects, 0) << p.output;
    EXPECT_EQ(p.type, "multipart/related");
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
    int before = stored();
    mail->Password("fout");
    const auto start = std::chrono::steady_clock::now();
    mail->Send();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures.size(), 1u);
    EXPECT_EQ(out.failures[0], "535 5.7.8 Authentication credentials invalid\r\n\r\n");
    EXPECT_EQ(out.fromFailure(), (std::vector<std::string> { "<failed>", "Closing Connection..." }));
    EXPECT_FALSE(out.sawStatus("Host Login Failed!"));
    EXPECT_EQ(stored(), before);
}
