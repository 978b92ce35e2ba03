// The customer notes file: written once with the customer's header, readable by an RTF
// reader whatever the customer is called, then only opened.
#include "service/desk/NotitieBestand.h"

#include "common/state/MainWindowPort.h"
#include "platform/core/Windows1252.h"
#include "tests/service/ServiceFixture.h"
#include "tests/service/SessieWaarden.h"

#include <gtest/gtest.h>
#include <sstream>

using namespace tkr;
using namespace tkr::service;

namespace {

// Stands in for the notes box and its surroundings: a test sets map and tekst before the click,
// then reads from blauw and geopend what the click did. OpenBestand only records the path and
// reports success, so a path in geopend does not prove that the file exists.
struct NepNotitieVak : NotitieOmgeving {
    std::string map;
    std::string tekst;
    bool blauw = false;
    std::vector<std::string> geopend;
    std::string ProgrammaMap() const override { return map; }
    void NotitieVakBlauw() override { blauw = true; }
    std::string NotitieVakTekst() const override { return tekst; }
    bool OpenBestand(const std::string& pad) override
    {
        geopend.push_back(pad);
        return true;
    }
};

class Notities : public tkrtest::ServiceDatabase {
protected:
    void SetUp() override
    {
        ServiceDatabase::SetUp();
        vak.map = map.path().string();
        // The session's customer gets the awkward name while the database row below stays plain
        // "Bakker", so the name expected in the file can only come from the session.
        tkrtest::WijzigKlant([&](auto& r) {
            r.Nummer() = "10.000";
            r.Naam() = "Bakker {&} \\ Zoë";
            r.Adres() = "Kerkstraat 1";
            r.Postcode() = "1234 AB";
            r.Plaats() = "Ede";
        });
        klant("10.000", "Bakker");
        // A second customer, to show that the mark in Field34 is set for the current one alone.
        klant("10.001", "Buur");
        pad = (map / "Files" / "file10.000.rtf").string();
    }

    // gtest builds a new fixture for each test, so no notes file is left over from another test.
    tkrtest::TempDir map;
    NepNotitieVak vak;
    std::string pad;
};

TEST_F(Notities, TheFirstClickWritesTheHeaderMarksTheCustomerAndOpensTheFile)
{
    NotitiesKlik(vak);
    const std::string rtf = tkrtest::readFile(pad);
    std::istringstream regels(rtf);
    std::vector<std::string> r;
    // Splitting at \n leaves the \r on each line, which is why the expected lines end in it.
    for (std::string regel; std::getline(regels, regel);)
        r.push_back(regel);
    ASSERT_EQ(r.size(), 8u) << rtf;
    EXPECT_EQ(
        r[0], "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Courier;}}\r");
    EXPECT_EQ(r[3], "Bedrijfsnummer:                         10.000\\line\r");
    EXPECT_EQ(r[6], "Postcode en Plaats:                     1234 AB Ede\\line\r");
    EXPECT_EQ(r[7], std::string(70, '-') + "\\line}\r");
    // getline would hide a missing final \n, so the end of the file is checked on the raw text.
    EXPECT_EQ(rtf.substr(rtf.size() - 2), "\r\n");
    EXPECT_TRUE(vak.blauw);
    EXPECT_EQ(vak.geopend, std::vector<std::string> { pad });
    EXPECT_EQ(tekst("SELECT Field34 FROM Klanten WHERE Field1 = '10.000'"), "1");
    EXPECT_NE(tekst("SELECT Field34 FROM Klanten WHERE Field1 = '10.001'"), "1");

    // An RTF reader gives the name back as it was typed: its code page is Windows-1252.
    if (tkrtest::haveProgram("unrtf")) {
        std::string uit;
        ASSERT_EQ(tkrtest::runProgram({ "unrtf", "--text", pad }, &uit), 0) << uit;
        // The expected names are UTF-8 literals, so the reader's Windows-1252 bytes are converted
        // before the search.
        uit = windows1252ToUtf8(uit);
        EXPECT_NE(uit.find("Bedrijfsnaam: Bakker {&} \\ Zoë\n"), std::string::npos) << uit;
        EXPECT_NE(uit.find("Postcode en Plaats: 1234 AB Ede\n"), std::string::npos) << uit;
    }

    // The file is the user's now: a second click only opens it.
    tkrtest::writeFile(pad, "{\\rtf1 eigen}");
    NotitiesKlik(vak);
    EXPECT_EQ(tkrtest::readFile(pad), "{\\rtf1 eigen}");
    EXPECT_EQ(vak.geopend.size(), 2u);
}

TEST_F(Notities, RtfEscapesEveryCharacterThatIsNotPlainText)
{
    struct Geval {
        const char* in;
        const char* uit;
    };
    const Geval gevallen[] = {
        { "Bakker {&} \\ Zoë", "Bakker \\{&\\} \\\\ Zo\\'eb" },
        { "€ 5", "\\'80 5" },
        { "Łódź", "\\u321?\\'f3d\\u378?" },
        { "a\r\nb", "a  b" },
        { "🙂", "\\u-10179?\\u-8638?" },
    };
    for (const Geval& g : gevallen)
        EXPECT_EQ(RtfTekst(g.in), g.uit) << g.in;
}

TEST_F(Notities, AFileThatCannotBeWrittenIsNotOpened)
{
    // A plain file where the folder should be.
    tkrtest::writeFile(map / "Files", "");
    NotitiesKlik(vak);
    EXPECT_TRUE(vak.geopend.empty());
    EXPECT_EQ(HeadlessHoofdvenster().panels[2], "Het bestand file10.000.rtf kon niet worden aangemaakt.");
    // The customer is marked only once the file exists, so a failed write leaves Field34 unset.
    EXPECT_NE(tekst("SELECT Field34 FROM Klanten WHERE Field1 = '10.000'"), "1");
}

TEST_F(Notities, TypedTextInTheBoxWritesNothing)
{
    vak.tekst = "x";
    NotitiesKlik(vak);
    EXPECT_FALSE(std::filesystem::exists(pad));
    // The path is still handed over for opening, though no file was written.
    EXPECT_EQ(vak.geopend, std::vector<std::string> { pad });
}

} // namespace
