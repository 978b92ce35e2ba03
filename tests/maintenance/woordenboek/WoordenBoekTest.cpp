// The dictionary pages from a 40-word register and a template written here.
#include "maintenance/woordenboek/WoordenBoek.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <regex>

using namespace tkr;
using namespace tkr::woordenboek;
namespace fs = std::filesystem;

namespace {

// Stands in for the screen: it keeps what the generator reports and decides when a run is told to
// stop.
class Opname : public Omgeving {
public:
    std::vector<std::string> meldingen, knoppen;
    int stopNa = -1; // stop at this line (-1: never)
    int regels = 0;
    bool voortgangZichtbaar = false;
    void ToonVoortgang(int64_t, int64_t) override { voortgangZichtbaar = true; }
    void VerbergVoortgang() override { voortgangZichtbaar = false; }
    void KnopTekst(const std::string& t) override { knoppen.push_back(t); }
    void StartTijd(const std::string&) override { }
    void Mededeling(const std::string& t) override { meldingen.push_back(t); }
    // Counts its calls from 0 and says yes at one of them only: with stopNa 20, twenty calls pass
    // and the 21st stops. The count never equals -1, so the default lets a run finish.
    bool MoetStoppen() override { return regels++ == stopNa; }
};

// Word k (1..40) begins with A, B, C or D by tens, in lower case when k is odd.
std::string Woord(int k)
{
    // The last two of the eight digits close the word: 7 gives "awoord07", 20 gives "Bwoord20" and
    // 31 gives "dwoord31".
    std::string w = std::string(1, "ABCD"[(k - 1) / 10]) + "woord" + Nummer(k).substr(6);
    if (k % 2)
        w[0] = static_cast<char>(w[0] - 'A' + 'a');
    return w;
}

// SetUp writes these lines after the words, and the tests look for them again at the end of the
// register and in the last pages.
const char* const kSlot[] = { "</table>", "<p>Einde van het register</p>", "</body>", "</html>" };

class WoordenBoekTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_ = StandaardMappen(home_.path().string());
        m_.webAdres = "https://voorbeeld.nl/";
        fs::create_directories(m_.invoer);
        std::string r;
        for (int i = 1; i <= 12; ++i) // twelve header lines without a link
            r += i == 12 ? "<table>\r\n" : "<!-- kop " + std::to_string(i) + " -->\r\n";
        // Word 1 starts as 00000099 and word 40 as 00000060. None of these lies in 1 to 40, so an
        // old number that survives shows up.
        for (int k = 1; k <= 40; ++k) // numbers out of order until renumbered
            r += "<tr><td><a href=\"" + Nummer(100 - k) + ".htm\">" + Woord(k)
                + "</a></td><td width=30>Betekenis " + std::to_string(k) + "<br>\r\n";
        for (const char* s : kSlot)
            r += std::string(s) + "\r\n";
        tkrtest::writeFile(m_.invoer / "register.htm", r);

        // The loop bounds below are line numbers of the template: seven lines here, filler on 8 to
        // 13, the heading on 14, thirteen link lines on 15 to 27, filler on 28 to 58 and the
        // navigation on 59. "Aagje" is the sample word that the pages replace.
        std::string t
            = "<html>\r\n<head>\r\n<title>Aagje</title>\r\n<meta name=\"description\" content=\"Aagje\">\r\n"
              "<meta name=\"keywords\" content=\"Aagje\">\r\n</head>\r\n<body>\r\n";
        for (int i = 8; i <= 13; ++i)
            t += "<p>regel " + std::to_string(i) + "</p>\r\n";
        t += "<h1>Aagje</h1><p>Nieuwsgierig persoontje</p>\r\n";
        const char* rang[] = { "eerste", "tweede", "derde", "vierde", "vijfde", "zesde", "zevende", "achtste",
            "negende", "tiende", "elfde", "twaalfde", "dertiende" };
        // The first link line has no space after its colon and the others do; page 20 is still
        // expected to show one there.
        for (int k = 0; k < 13; ++k)
            t += std::string("<p>het ") + rang[k] + " woord daarna is:" + (k ? " " : "") + "</a></p>\r\n";
        for (int i = 28; i <= 58; ++i)
            t += "<p>vulregel " + std::to_string(i) + "</p>\r\n";
        t += "<p>navigatie</p>\r\n</body>\r\n</html>\r\n";
        tkrtest::writeFile(m_.invoer / "88181810.htm", t);
    }
    std::string Pagina(int l) const { return tkrtest::readFile(m_.uitvoer / (Nummer(l) + ".htm")); }
    // Returns the page numbers in the order they appear. The digits must follow the quote
    // directly, so links that begin with the web address are passed over and "<a href=" finds just
    // the navigation. The text in voor becomes part of the pattern, so it must hold no special
    // characters.
    static std::vector<std::string> Links(const std::string& tekst, const char* voor)
    {
        std::vector<std::string> uit;
        const std::regex re(std::string(voor) + "\"([0-9]+)\\.htm\"");
        for (auto it = std::sregex_iterator(tekst.begin(), tekst.end(), re); it != std::sregex_iterator();
             ++it)
            uit.push_back((*it)[1]);
        return uit;
    }

    tkrtest::TempDir home_;
    Mappen m_;
    Opname o_;
};

TEST_F(WoordenBoekTest, WordPagesFromTheTemplateWithTheirLinksAndNavigation)
{
    Generator g(m_, o_);
    EXPECT_EQ(g.TelRegels(), 12 + 40 + 4);
    g.WoordPaginas();
    EXPECT_EQ(o_.meldingen, std::vector<std::string> { "Klaar met aanmaken van individuele files" });
    EXPECT_EQ(o_.knoppen.back(), "Afsluiten");
    // The working copy of the register is removed when a run completes.
    EXPECT_FALSE(fs::exists(m_.invoer / "registercopy.htm"));
    int paginas = 0;
    for (const auto& e : fs::directory_iterator(m_.uitvoer)) {
        ++paginas;
        if (tkrtest::haveProgram("xmllint")) {
            std::string uit;
            // The words near the end link the register's closing lines as they stand, which
            // the parser reports but reads.
            EXPECT_EQ(tkrtest::runProgram({ "xmllint", "--html", "--noout", e.path().string() }, &uit), 0)
                << uit;
            // Each page links the thirteen words after it. Word 27 reaches exactly word 40, while
            // word 28 already takes in the first closing line, so only the pages below 28 must
            // parse without a message. With eight digits the names sort as the numbers do.
            if (e.path().filename() < Nummer(28) + ".htm") {
                EXPECT_EQ(uit, "") << e.path();
            }
        }
    }
    // One page for each word, and none for the header or closing lines.
    EXPECT_EQ(paginas, 40);

    const std::string twintig = Pagina(20);
    // The outer links jump thirteen words, 20 - 13 = 7 and 20 + 13 = 33. On page 5 the jump back
    // would fall below 1, so it stops at 1.
    EXPECT_EQ(Links(twintig, "<a href="),
        (std::vector<std::string> { "00000007", "00000019", "00000021", "00000033" }))
        << "navigation: first, previous, next, further";
    EXPECT_NE(twintig.find("<title>" + Woord(20) + "</title>"), std::string::npos);
    EXPECT_NE(twintig.find("<h1>" + Woord(20) + "</h1><p>Betekenis 20</p>"), std::string::npos);
    EXPECT_NE(
        twintig.find("het eerste woord daarna is: <a href=\"https://voorbeeld.nl/Woordenboek/00000021.htm\">"
            + Woord(21) + "</a>"),
        std::string::npos);
    // The first line break found is also the last two characters, so the template's own breaks are
    // gone.
    EXPECT_EQ(twintig.find("\r\n"), twintig.size() - 2) << "one line";
    EXPECT_EQ(Links(Pagina(5), "<a href=").front(), "00000001");

    // The last words link past the register's end: the closing lines as they are, then nothing.
    const std::string laatste = Pagina(40);
    // Entry 41 is the first closing line, used as link text. The four closing lines fill 41 to 44,
    // so 45 has no text left.
    EXPECT_NE(laatste.find("Woordenboek/00000041.htm\"></table>"), std::string::npos);
    EXPECT_NE(laatste.find("Woordenboek/00000045.htm\"></a></p>"), std::string::npos);
}

TEST_F(WoordenBoekTest, AStoppedRunEndsAtItsNextLine)
{
    // Twenty lines pass: the twelve header lines and words 1 to 8. The run ends at word 9, before
    // its page is made.
    o_.stopNa = 20;
    Generator(m_, o_).WoordPaginas();
    EXPECT_TRUE(o_.meldingen.empty());
    // Stopping skips the closing steps, so the progress display and the working copy remain and no
    // message is given.
    EXPECT_TRUE(o_.voortgangZichtbaar);
    EXPECT_TRUE(fs::exists(m_.invoer / "registercopy.htm"));
    EXPECT_TRUE(fs::exists(m_.uitvoer / (Nummer(8) + ".htm")));
    EXPECT_FALSE(fs::exists(m_.uitvoer / (Nummer(9) + ".htm")));
}

TEST_F(WoordenBoekTest, LetterPagesAndTheRenumberedRegisterKeepingItsClosingLines)
{
    Generator g(m_, o_);
    g.LetterPaginas();
    EXPECT_EQ(o_.meldingen.back(), "Klaar met aanmaken van Letters");
    // Upper and lower case of one letter share the page opened for the first of them.
    for (const char* letter : { "a", "b", "c", "d" }) {
        const fs::path p = m_.uitvoer / (std::string("woord-") + letter + ".htm");
        ASSERT_TRUE(fs::exists(p)) << p;
        const std::string tekst = tkrtest::readFile(p);
        // Each letter has ten words, five in either case, and each word takes one line.
        EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\n'), 10) << p;
    }

    g.Herindexeren();
    EXPECT_EQ(o_.meldingen.back(), "Klaar met herindexeren.");
    // The intermediate file must not outlive the run.
    EXPECT_FALSE(fs::exists(m_.invoer / "testje.htm"));
    const std::string r = tkrtest::readFile(m_.invoer / "register.htm");
    std::vector<std::string> verwacht;
    // The numbers follow the order of the lines, so the old run from 99 down to 60 becomes 1 up to
    // 40.
    for (int k = 1; k <= 40; ++k)
        verwacht.push_back(Nummer(k));
    EXPECT_EQ(Links(r, "href="), verwacht);
    std::string slot;
    for (const char* s : kSlot)
        slot += std::string(s) + "\r\n";
    EXPECT_EQ(r.substr(r.size() - slot.size()), slot) << "the closing lines stay";
    // rfind from position 0 can only match at the very start, so this checks that the header still
    // comes first.
    EXPECT_EQ(r.rfind("<!-- kop 1 -->\r\n", 0), 0u);
}

} // namespace
