// The help class over the help books: finding a book and its pages, the messages, the
// popup fields, the registrations in the settings store and the version rules.
#include "platform/shell/HtmlHelp.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

using namespace tkr;
using namespace tkr::help;
namespace fs = std::filesystem;

namespace {

// Registrations and file versions as a test sets them; pages and popups recorded.
class NepSysteem : public HelpSysteem {
public:
    // An unnamed default value is stored under a key ending in a bar, as the CLSID entries of the
    // version test are.
    std::map<std::string, std::string> waarden; // "root|key|name" -> data
    std::map<std::string, BestandsVersie> versies;
    std::vector<std::string> geopend;
    std::vector<std::pair<std::string, uint32_t>> popups; // font, text colour
    std::vector<std::string> popupTeksten;
    std::map<int32_t, std::string> resources;

    // The lookup is exact, case included, so a test must spell root, key and name just as the help
    // class asks for them. On a miss both output strings stay untouched.
    bool LeesWaarde(const std::string& root, const std::string& sleutel, const std::string& naam,
        std::string& gevondenNaam, std::string& data) override
    {
        const auto it = waarden.find(root + "|" + sleutel + "|" + naam);
        if (it == waarden.end())
            return false;
        gevondenNaam = naam;
        data = it->second;
        return true;
    }
    // The call carries no root, so each write lands under HKLM, which is where kRegistratie looks
    // for it.
    bool SchrijfWaarde(const std::string& sleutel, const std::string& naam, const std::string& data) override
    {
        waarden["HKLM|" + sleutel + "|" + naam] = data;
        return true;
    }
    void VerwijderWaarde(const std::string& sleutel, const std::string& naam) override
    {
        waarden.erase("HKLM|" + sleutel + "|" + naam);
    }
    bool SleutelBestaat(const std::string&) override { return false; }
    std::optional<BestandsVersie> Versie(const std::string& pad) override
    {
        // The path is the key, so a version is found only under the same string that the
        // registration hands out.
        const auto it = versies.find(pad);
        return it == versies.end() ? std::nullopt : std::optional(it->second);
    }
    // The comma expression records the address and then answers true, so the help class takes
    // every page as shown.
    bool Open(const std::string& url) override { return geopend.push_back(url), true; }
    void Popup(const std::string& tekst, const std::string& font, uint32_t voor, uint32_t) override
    {
        // Both lists grow together: the same index in popups and popupTeksten is the same popup.
        // The last colour is not recorded.
        popups.emplace_back(font, voor);
        popupTeksten.push_back(tekst);
    }
    void WatIsDit() override { }
    std::optional<std::string> Tekst(int32_t nummer) override
    {
        const auto it = resources.find(nummer);
        return it == resources.end() ? std::nullopt : std::optional(it->second);
    }
};

// The trailing bar completes the key layout of waarden, so a test only appends the bare book name
// to get the full key.
constexpr const char* kRegistratie = "HKLM|Software\\Microsoft\\Windows\\HTML Help|";

class HtmlHelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the test body builds its HtmlHelp, so bare book names resolve in this test's
        // own temporary folder. The 1 overwrites a value already in the environment.
        setenv("TKR_HELP", map_.path().c_str(), 1);
        // A book here is a folder with the name of the .chm, and its pages are plain files inside
        // it.
        fs::create_directories(map_ / "VUDAZOZ.chm");
        tkrtest::writeFile(map_ / "VUDAZOZ.chm/TKRSnelaandeSlag.htm", "<html></html>");
        tkrtest::writeFile(map_ / "VUDAZOZ.chm/Grootboeken.htm", "<html></html>");
        // No real box opens: each message is recorded with its style, and the caller gets a
        // default answer.
        ui::ZetBoxBeantwoorder([this](const std::string& prompt, int knoppen) {
            boxen_.push_back(prompt);
            stijlen_.push_back(knoppen);
            return ui::BoxAntwoord {};
        });
    }
    void TearDown() override
    {
        // The answerer holds this fixture's this pointer; left installed, a later message would
        // write into a destroyed object.
        ui::ZetBoxBeantwoorder({});
        unsetenv("TKR_HELP");
    }
    std::string Pagina(const std::string& naam) const
    {
        return "file://" + (map_ / "VUDAZOZ.chm" / naam).string();
    }

    tkrtest::TempDir map_;
    NepSysteem systeem_;
    std::vector<std::string> boxen_;
    // Some tests clear boxen_ between steps but never this list, so after a clear the indexes no
    // longer match and the latest style is read with back().
    std::vector<int> stijlen_;
};

TEST_F(HtmlHelpTest, ABareBookIsFoundInTheHelpFolderAndAMissingTopicShowsItsFirstPage)
{
    HtmlHelp h(systeem_);
    h.CHMFile("VUDAZOZ.chm");
    // The case differs from the file on disk on purpose: the page is still found, the address
    // carries the name as stored, and the part from # on is kept.
    h.HHTopicURL("grootboeken.HTM#Kolommen");
    h.HHDisplayTopicURL(0);
    EXPECT_EQ(h.CHMFile(), (map_ / "VUDAZOZ.chm").string()) << "the bare name becomes the full path";
    // The missing topic and the contents call each open the first page, which is why it is
    // expected twice, and neither gives a message.
    h.HHTopicURL("BestaatNiet.htm");
    h.HHDisplayTopicURL(0);
    h.HHDisplayContents(0);
    EXPECT_EQ(systeem_.geopend,
        (std::vector<std::string> { Pagina("Grootboeken.htm") + "#Kolommen", Pagina("TKRSnelaandeSlag.htm"),
            Pagina("TKRSnelaandeSlag.htm") }));
    EXPECT_TRUE(boxen_.empty());
    EXPECT_EQ(h.HHWndHandle(), 1u);
}

TEST_F(HtmlHelpTest, AWrongOrMissingBookWarnsAndShowsNothing)
{
    // The first two fail on the name alone; the empty one leaves its message starting with a
    // space. Manual.chm has a valid name and fails on existence, so its message shows the full
    // path that was tried.
    const struct {
        const char* boek;
        std::string melding;
    } gevallen[] = {
        { "VUDAZOZ.chw", "VUDAZOZ.chw is not a valid HTML Help file." },
        { "", " is not a valid HTML Help file." },
        { "Manual.chm",
            "The file " + (map_ / "Manual.chm").string()
                + " does not exist.\nPlease make sure the correct path and file name have been specified." },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.boek);
        boxen_.clear();
        HtmlHelp h(systeem_);
        h.CHMFile(g.boek);
        h.HHDisplayTopicURL(0);
        ASSERT_EQ(boxen_.size(), 1u);
        EXPECT_EQ(boxen_[0], g.melding);
        // The mask 0x70 keeps the icon bits of the style and drops the button bits below them.
        EXPECT_EQ(stijlen_.back() & 0x70, ui::vbExclamation);
        // Asking for the handle when nothing was shown gives 0 and raises a second message, so the
        // count of one has to be checked before this call.
        EXPECT_EQ(h.HHWndHandle(), 0u);
        EXPECT_EQ(boxen_.back(), "No HTML Help window handle to retrieve.");
    }
    EXPECT_TRUE(systeem_.geopend.empty());
    // A named string is needed because EnsureFileExists takes its argument by reference and can
    // rewrite it, as the registration test shows.
    std::string patroon = (map_ / "VUDAZOZ.chm/*.htm").string();
    EXPECT_TRUE(HtmlHelp(systeem_).EnsureFileExists(patroon)) << "a wildcard finds any matching file";
}

TEST_F(HtmlHelpTest, RegistrationKeepsTheBareNameWithItsFolder)
{
    fs::create_directories(map_ / "boeken/Manual.chm");
    HtmlHelp h(systeem_);
    std::string bestand = (map_ / "boeken/Manual.chm").string();
    // The argument goes in as a full path and comes back as the bare name; the folder goes to the
    // settings store with its trailing separator.
    h.HHRegister(bestand);
    EXPECT_EQ(bestand, "Manual.chm");
    EXPECT_EQ(systeem_.waarden[std::string(kRegistratie) + "Manual.chm"], (map_ / "boeken").string() + "/");
    EXPECT_TRUE(boxen_.empty());

    h.HHCheckRegistry("Manual.chm");
    EXPECT_EQ(h.HHRegFileName(), "Manual.chm");
    EXPECT_TRUE(h.HHRegFileExists());
    std::string gevonden = "Manual.chm";
    // Manual.chm does not stand in the help folder itself, so the full path can only come from the
    // registered folder.
    EXPECT_TRUE(h.EnsureFileExists(gevonden));
    EXPECT_EQ(gevonden, (map_ / "boeken/Manual.chm").string());

    std::string nogEens = "Manual.chm";
    h.HHRegister(nogEens);
    ASSERT_EQ(boxen_.size(), 1u);
    EXPECT_EQ(boxen_[0],
        "The file Manual.chm is already registered.  HHRegister will not be run as no action need be taken.");
    EXPECT_EQ(stijlen_[0] & 0x70, ui::vbInformation);

    // A bare name in the help folder registers with an empty folder.
    std::string kaal = "VUDAZOZ.chm";
    h.HHRegister(kaal);
    EXPECT_EQ(systeem_.waarden[std::string(kRegistratie) + "VUDAZOZ.chm"], "");

    std::string weg = "Manual.chm";
    // Unregistering erases the stored value and also empties the name that HHCheckRegistry had
    // filled. The second call below then finds no value and only gives a message.
    h.HHUnRegister(weg);
    EXPECT_EQ(systeem_.waarden.count(std::string(kRegistratie) + "Manual.chm"), 0u);
    EXPECT_TRUE(h.HHRegFileName().empty());
    boxen_.clear();
    h.HHUnRegister(weg);
    ASSERT_EQ(boxen_.size(), 1u);
    EXPECT_EQ(boxen_[0],
        "The file Manual.chm is not registered.  HHUnRegister will not be run as no action need be taken.");

    // A folder recorded without its trailing separator runs into the name.
    systeem_.waarden[std::string(kRegistratie) + "Manual.chm"] = (map_ / "boeken").string();
    boxen_.clear();
    std::string samen = "Manual.chm";
    // The argument is rewritten even when the answer is false, so the caller sees the path that
    // was tried, ending in boekenManual.chm.
    EXPECT_FALSE(h.EnsureFileExists(samen));
    EXPECT_EQ(samen, (map_ / "boeken").string() + "Manual.chm");
}

TEST_F(HtmlHelpTest, VersionTextsReleaseNamesAndTheMinimumCheck)
{
    // With a zero third part the text has three groups and the last is padded to four digits.
    // Otherwise there are four groups, with the second and last padded to two: 10, 0, 19041, 1
    // gives 10.00.19041.01.
    EXPECT_EQ(FileVersionText({ 6, 0, 0, 5 }), "6.00.0005");
    EXPECT_EQ(FileVersionText({ 10, 0, 19041, 1 }), "10.00.19041.01");
    EXPECT_EQ(FileVersionText({ 4, 70, 1155, 0 }), "4.70.1155.00");
    // Names are looked up by exact text: this version ending in .00 is unknown, while
    // 4.70.1155.0000 in the table below is 3.0.
    EXPECT_EQ(BrowserNaam("4.70.1155.00"), "unknown");
    // Every release the browser table names, the later ones included.
    const std::pair<const char*, const char*> browsers[] = { { "4.70.1155.0000", "3.0" },
        { "4.70.1300.0000", "3.02" }, { "5.00.2014.2130", "5.0" }, { "5.00.2314.1000", "5.0a (Office 2000)" },
        { "5.00.2614.3500", "5.0b (Windows 98 SE)" }, { "5.00.2717.2000", "5.0c (Icon Security Issue Update)" },
        { "5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)" },
        { "5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)" },
        { "5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)" }, { "5.00.2919.6307", "5.01" },
        { "5.50.3825.1300", "5.5 Platform Preview" }, { "5.0.2717.2000", "unknown" } };
    for (const auto& [versie, naam] : browsers)
        EXPECT_EQ(BrowserNaam(versie), naam) << versie;
    EXPECT_EQ(HelpViewerNaam("4.74.8702.00"), "1.3");

    const std::string viewer = (map_ / "hhctrl.ocx").string(), browser = (map_ / "shdocvw.dll").string();
    // Empty files are enough, since the version numbers come from versies and not from the file
    // contents.
    tkrtest::writeFile(viewer, "");
    tkrtest::writeFile(browser, "");
    systeem_.waarden["HKCR|CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32|"] = viewer;
    systeem_.waarden["HKCR|CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32|"] = browser;
    systeem_.versies[viewer] = { 4, 74, 8702, 0 };
    systeem_.versies[browser] = { 5, 0, 2919, 6307 };
    HtmlHelp h(systeem_);
    EXPECT_EQ(h.HHVersion(), "4.74.8702.00");
    EXPECT_EQ(h.IEVersion(), "5.00.2919.6307");
    EXPECT_TRUE(h.HHVerifyMinConfig(26, 273));
    EXPECT_EQ(h.HHFriendlyName(), "1.3");
    EXPECT_EQ(h.IEFriendlyName(), "5.01");
    // The same viewer passes 26 and fails 27. The failed check leaves the release name unknown,
    // and only the HHVersion call further down fills it again.
    EXPECT_FALSE(h.HHVerifyMinConfig(27, 273));
    EXPECT_EQ(h.HHFriendlyName(), "unknown") << "until the version is read again";
    EXPECT_EQ(h.HHVersion(), "4.74.8702.00");
    EXPECT_EQ(h.HHFriendlyName(), "1.3");
    EXPECT_TRUE(boxen_.empty());

    // A viewer of our day compares below the oldest minimum as text.
    systeem_.versies[viewer] = { 10, 0, 19041, 1 };
    // The text is now 10.00.19041.01, and its first character 1 sorts before the 4 that began the
    // accepted version, although 10 is the larger number.
    EXPECT_FALSE(h.HHVerifyMinConfig(16, 256));

    // Where nothing registers the viewer: its "not registered" path, once for the
    // versions and once more for the release names.
    NepSysteem leeg;
    // A separate empty store keeps the registrations made above out of sight, while its messages
    // still arrive in boxen_, which was checked to be empty just before.
    HtmlHelp l(leeg);
    EXPECT_FALSE(l.HHVerifyMinConfig(26, 273));
    const std::string viewerWeg = "Hhctrl.ocx is not registered.  Please install HTML Help.";
    const std::string browserWeg = "Shdocvw.dll is not registered.  Please install Internet Explorer.";
    EXPECT_EQ(boxen_, (std::vector<std::string> { viewerWeg, browserWeg, viewerWeg, browserWeg }));
    EXPECT_EQ(stijlen_.back() & 0x70, ui::vbCritical);
}

TEST_F(HtmlHelpTest, PopupFieldsAndTheBookOfTheProduct)
{
    HtmlHelp h(systeem_);
    h.HHPopupType(4);
    h.HHPopupTextColor(255);
    h.HHDisplayPopup(0); // empty text: nothing shown, nothing reset
    h.HHPopupType(3);
    h.HHDisplayPopup(0);
    EXPECT_TRUE(systeem_.popups.empty());
    h.HHPopupType(4);
    h.HHPopupText("Tekst");
    h.HHPopupTextBold(true);
    h.HHDisplayPopup(0);
    h.HHDisplayPopup(0);
    ASSERT_EQ(systeem_.popups.size(), 2u);
    // The colour 255 was set before the two empty displays, so finding it here proves that they
    // reset nothing.
    EXPECT_EQ(systeem_.popups[0], std::make_pair(std::string("Arial, 10, ascii, Bold "), 255u));
    // Showing a popup drops bold and colour but keeps the text, so the second display shows Tekst
    // again in the default font.
    EXPECT_EQ(systeem_.popups[1], std::make_pair(std::string("Arial, 10, ascii, "), 0u))
        << "reset after showing";
    EXPECT_EQ(systeem_.popupTeksten, (std::vector<std::string> { "Tekst", "Tekst" }));

    // Type 2 shows the program's string of that number; a number it holds no string for
    // reaches the caller as an error, with nothing shown and nothing reset.
    systeem_.resources[12] = "Uit de resources";
    h.HHPopupType(2);
    h.HHPopupID(12);
    h.HHDisplayPopup(0);
    EXPECT_EQ(systeem_.popupTeksten.back(), "Uit de resources");
    h.HHPopupID(13);
    h.HHPopupTextColor(7);
    // Number 13 has no entry in resources, so Tekst gives nullopt and the help class turns that
    // into the exception.
    EXPECT_THROW(h.HHDisplayPopup(0), std::out_of_range);
    h.HHPopupID(12);
    h.HHDisplayPopup(0);
    EXPECT_EQ(systeem_.popups.back().second, 7u) << "the failed popup reset nothing";
    // Two texts from type 4 and two from type 2; the failed display added none.
    EXPECT_EQ(systeem_.popupTeksten.size(), 4u);

    // Choice 1 joins the help folder and the product's book without needing the book to exist:
    // SetUp makes no RAZADEVO.chm. A product without a book gives an empty name.
    EXPECT_EQ(h.HHSetHelpFile(1, tkr::Product::Service), map_.path().string() + "/RAZADEVO.chm");
    EXPECT_EQ(h.HHSetHelpFile(1, tkr::Product::Boekhouding), map_.path().string() + "/VUDAZOZ.chm");
    EXPECT_EQ(h.HHSetHelpFile(1, tkr::Product::Geen), "");
    // Choice 2 gives a bare file name without the help folder, and choice 3 gives nothing even for
    // a product that has a book.
    EXPECT_EQ(h.HHSetHelpFile(2, tkr::Product::Boekhouding), "Library.txt");
    EXPECT_EQ(h.HHSetHelpFile(3, tkr::Product::Boekhouding), "");
}

} // namespace
