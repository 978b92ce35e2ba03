// HTTPS requests against a local TLS server with a throwaway certificate.
#include "platform/net/http/HttpRequest.h"
#include "tests/support/HttpsServer.h"

#include <gtest/gtest.h>

using namespace tkr;

namespace {

// Gives each test its own server with two files of the same eight bytes. A failed ASSERT in SetUp
// keeps the test body from running, so the tests can count on a running server.
class HttpRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.draait()) << "python3 and openssl are needed";
        tkrtest::writeFile(server_.root() / "versie.txt", "4.3.02\r\n");
        tkrtest::writeFile(server_.root() / "versie.bin", "4.3.02\r\n");
    }
    // Returns a new request that accepts the server's own certificate; callbacks set on one do not
    // carry over to another.
    net::HttpRequest Vertrouwd() const
    {
        net::HttpRequest r;
        r.certificaten = server_.certificaat();
        r.verbindTijdMs = 3000;
        return r;
    }
    tkrtest::HttpsServer server_;
};

TEST_F(HttpRequestTest, FetchesOverVerifiedTlsAndReportsStatusAndLength)
{
    auto r = Vertrouwd();
    std::string tekst;
    const auto a = r.GetTekst(server_.adres() + "/versie.txt", tekst);
    EXPECT_TRUE(a.gelukt) << a.fout;
    EXPECT_EQ(a.status, 200);
    // Six characters plus CR and LF.
    EXPECT_EQ(a.lengte, 8);
    EXPECT_EQ(tekst, "4.3.02\r\n");

    const auto nietGevonden = r.GetTekst(server_.adres() + "/BHVersieTKR.txt", tekst);
    EXPECT_EQ(nietGevonden.status, 404);
}

TEST_F(HttpRequestTest, RefusesPlainHttpAnUntrustedCertificateAndAnEarlyClose)
{
    std::string tekst;
    const std::string gewoon = "http://127.0.0.1:" + std::to_string(server_.port()) + "/versie.txt";
    auto r = Vertrouwd();
    auto a = r.GetTekst(gewoon, tekst);
    EXPECT_FALSE(a.gelukt);
    // Status 0 means that no HTTP answer was taken, unlike the 404 above, which is a real answer.
    EXPECT_EQ(a.status, 0);
    EXPECT_TRUE(tekst.empty());

    net::HttpRequest systeem; // the system's certificates do not know the throwaway one
    a = systeem.GetTekst(server_.adres() + "/versie.txt", tekst);
    EXPECT_FALSE(a.gelukt);
    EXPECT_EQ(a.status, 0);
    EXPECT_TRUE(tekst.empty());

    a = r.GetTekst(server_.adres() + "/kort/versie.bin", tekst);
    EXPECT_FALSE(a.gelukt) << "half of the announced length";
    // lengte is the announced size, not the received one: 16 is announced, while the file holds 8
    // bytes.
    EXPECT_EQ(a.lengte, 16);
}

TEST_F(HttpRequestTest, TheStartCallbackCanStopTheTransfer)
{
    auto r = Vertrouwd();
    int chunks = 0;
    // Runs before any body data. The 404 makes it return false, so bijData is not called and the
    // error page never reaches the receiver.
    r.bijStart = [](long status, std::optional<int64_t>) { return status == 200; };
    r.bijData = [&](const char*, std::size_t) { return ++chunks, true; };
    const auto a = r.Get(server_.adres() + "/ontbreekt.exe");
    EXPECT_FALSE(a.gelukt);
    EXPECT_EQ(a.status, 404);
    EXPECT_EQ(chunks, 0);
}

} // namespace
