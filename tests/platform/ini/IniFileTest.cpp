/*
 * Exercises the two ini classes, cInifile and CIniFile, on real files in a temporary folder, and
 * compares returned values, success flags and often the exact bytes left on disk. A test sets
 * path, section and key on an object, then reads or writes through Value; an unset key turns a
 * read into a list of names and an unset text turns a write into a deletion. Window positions go
 * through a fake window, so limits and failures can be set up without a screen. The last test
 * covers number parsing on its own and needs no file.
 */
#include "platform/ini/IniFile.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

using namespace std::string_literals;
using tkr::cInifile;
using tkr::CIniFile;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees a file written by another.
class IniFileTest : public ::testing::Test {
protected:
    tkrtest::TempDir dir;
    // Initialised from dir, so it must stay declared after it: members are initialised in order of
    // declaration. The file itself does not exist until a test writes it.
    std::string path = (dir / "test.ini").string();

    // Builds a fresh object on the shared test file. Reading back through a second call shows that
    // a value came from the file and not from the object that wrote it. Passing std::nullopt as
    // key leaves the key unset, which selects the listing behaviour.
    cInifile at(const char* section, tkr::IniText key)
    {
        cInifile ini;
        ini.Path(path);
        ini.Section(section);
        ini.Key(std::move(key));
        return ini;
    }
};

// A window with a fixed screen of 1440 x 1080 pixels at 15 twips per pixel.
class FakeWindow : public tkr::IniWindow {
public:
    // Tests set these fields directly before a call and read them afterwards to see what the ini
    // object did to the window.
    int state = 0;
    double left = 1000, top = 800, width = 6000, height = 4000;
    int moves = 0;
    bool throwOnLeft = false;

    int WindowState() const override { return state; }
    void WindowState(int s) override { state = s; }
    double Left() const override
    {
        // Lets a test make the window fail part way through saving or loading.
        if (throwOnLeft)
            throw std::runtime_error("no Left");
        return left;
    }
    double Top() const override { return top; }
    double Width() const override { return width; }
    double Height() const override { return height; }
    // Sets all four numbers in one step and counts the call, so a test can tell that a failed load
    // never moved the window.
    void Move(double l, double t, double w, double h) override
    {
        left = l, top = t, width = w, height = h;
        ++moves;
    }
    // 1440 pixels * 15 twips = 21600, and 1080 * 15 = 16200 for the height; the expected positions
    // in the load test are worked out from these.
    double ScreenWidth() const override { return 21600; }
    double ScreenHeight() const override { return 16200; }
    double TwipsPerPixelX() const override { return 15; }
    double TwipsPerPixelY() const override { return 15; }
};

} // namespace

TEST_F(IniFileTest, ValuesRoundTripAndKeepTheRestOfTheFile)
{
    tkrtest::writeFile(path, "; made by hand\n[Dates]\nLastChecked = 01-02-2019\n\n[Other]\nx=1\n");
    auto ini = at("dates", "lastchecked"); // names match in any case
    EXPECT_EQ(ini.Value(), "01-02-2019");

    ini.Value("15-03-2019");
    EXPECT_TRUE(ini.success());
    auto other = at("Dates", "Folder");
    other.Value("/tmp/a b");
    auto fresh = at("New", "k");
    fresh.Value("v");

    // The whole file is compared, so the comment, the blank line and [Other] must survive. The
    // changed line keeps the file's spelling LastChecked but loses the blanks around the equals
    // sign. Folder lands before the blank line that ends [Dates], and the new section goes to the
    // end.
    EXPECT_EQ(tkrtest::readFile(path),
        "; made by hand\n[Dates]\nLastChecked=15-03-2019\nFolder=/tmp/a b\n\n[Other]\nx=1\n[New]\nk=v\n");
    EXPECT_EQ(at("Dates", "Folder").Value(), "/tmp/a b");
}

TEST_F(IniFileTest, ReadsGiveTheDefaultWhenAnythingIsMissing)
{
    // The quotes are removed on reading, and they protect the blanks inside them.
    tkrtest::writeFile(path, "[S]\nquoted=\"  padded \"\n");
    struct Case {
        const char* section;
        const char* key;
        tkr::IniText def;
        std::string expected;
    } cases[] = {
        { "S", "missing", "0", "0" },
        { "S", "missing", std::nullopt, "" },
        { "Nope", "k", "dflt  ", "dflt" }, // trailing blanks of a default are dropped
        { "S", "quoted", "x", "  padded " },
    };
    for (const auto& c : cases) {
        auto ini = at(c.section, c.key);
        ini.Default(c.def);
        EXPECT_EQ(ini.Value(), c.expected) << c.section << "/" << c.key;
    }
    cInifile noFile;
    noFile.Path((dir / "absent.ini").string());
    noFile.Section("S");
    noFile.Key("k");
    noFile.Default("d");
    EXPECT_EQ(noFile.Value(), "d");
}

TEST_F(IniFileTest, LongValuesAreCutAndNulsRemoved)
{
    auto ini = at("S", "long");
    ini.Value(std::string(300, 'x'));
    EXPECT_EQ(ini.Value(), std::string(254, 'x'));

    // Cut by characters, never inside a multi-byte character.
    std::string euros;
    for (int i = 0; i < 300; ++i)
        euros += "\xE2\x82\xAC";
    ini.Value(euros);
    // A euro sign takes three bytes in UTF-8, so 254 characters are 762 of the 900 bytes written.
    // A cut at 254 bytes would leave 84 whole signs and two stray bytes.
    EXPECT_EQ(ini.Value(), euros.substr(0, 254 * 3));

    auto nul = at("S", "nul");
    // The s suffix keeps the embedded NULs; a plain literal would end at the first one and write
    // just "a".
    nul.Value("a\0\0b"s);
    EXPECT_EQ(nul.Value(), "ab");
}

TEST_F(IniFileTest, LineBreaksCannotAddLinesToTheFile)
{
    auto ini = at("S", "k");
    ini.Value("ok");
    // Written as it stands, this text would add a section Evil with a key k. The write is refused
    // as a whole, so the earlier "ok" stays.
    ini.Value("x\n[Evil]\nk=v");
    EXPECT_FALSE(ini.success());
    EXPECT_EQ(ini.Value(), "ok");
    EXPECT_EQ(at("Evil", "k").Value(), "");
}

// A write that succeeds reads back; a name that would read back as something else
// (a comment, another section) is refused and leaves the file alone.
TEST_F(IniFileTest, KeysThatWouldReadBackAsSomethingElseAreRefused)
{
    struct Geval {
        const char* sectie;
        const char* sleutel;
        // Whether the write is expected to succeed; it also decides if the reads below give the
        // written value or the default.
        bool lukt;
    };
    const Geval gevallen[] = {
        { "S", ";k", false },
        { "S", "[k]", false },
        { "S", " [k", false },
        { "S", "k;x", true },
        { "S", "k]", true },
        { "S", " Padded key ", true },
        { " Padded ", "k", true },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(std::string("[") + g.sectie + "] " + g.sleutel);
        std::filesystem::remove(path);
        // Puts an entry in section S first, so that a key taken for a section header would show up
        // as a split section or an extra name in the list.
        at("S", "vast").Value("1");
        auto ini = at(g.sectie, g.sleutel);
        ini.Default("standaard");
        ini.Value("8");
        EXPECT_EQ(ini.success(), g.lukt);
        EXPECT_EQ(ini.Value(), g.lukt ? "8" : "standaard");
        EXPECT_EQ(at("S", "vast").Value(), "1") << "the section is not split";
        ini.Value("9"); // a second write changes the same entry
        EXPECT_EQ(ini.Value(), g.lukt ? "9" : "standaard");
        cInifile lijst;
        lijst.Path(path);
        // Names are listed without their outer blanks, each followed by a NUL. A refused key adds
        // nothing, so S stays alone.
        EXPECT_EQ(lijst.Sections(), g.sectie == std::string("S") ? "S\0"s : "S\0Padded\0"s);
    }
    std::filesystem::remove(path);
    at(" Padded ", "k").Value("1");
    // The second write has to find the entry by its trimmed names; otherwise the file would gain
    // another [Padded] or another k.
    at(" Padded ", "k").Value("2");
    EXPECT_EQ(tkrtest::readFile(path), "[Padded]\nk=2\n") << "one section, one key";
    EXPECT_EQ(at("Padded", "k").Value(), "2");
}

TEST_F(IniFileTest, UnsetKeyAndSectionListNames)
{
    tkrtest::writeFile(path, "[A]\na=1\nb=2\n[B]\n[C]\nc=3\n");
    EXPECT_EQ(at("A", std::nullopt).INISection(), "a\0b\0"s);
    cInifile noKey;
    noKey.Path(path);
    noKey.Section("A");
    EXPECT_EQ(noKey.Value(), "a\0b\0"s) << "Value with no key lists the keys";
    EXPECT_EQ(noKey.Sections(), "A\0B\0C\0"s);

    // Both outputs start with wrong contents to show that the call replaces them and does not
    // append.
    std::vector<std::string> names { "stale" };
    int32_t count = 99;
    noKey.EnumerateCurrentSection(names, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(names, (std::vector<std::string> { "a", "b" }));

    // A section without keys must clear the names left from the call before.
    noKey.Section("B");
    noKey.EnumerateCurrentSection(names, count);
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(names.empty());

    noKey.EnumerateAllSections(names, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(names, (std::vector<std::string> { "A", "B", "C" }));
}

TEST_F(IniFileTest, ListsThatDoNotFitAreCut)
{
    std::string text = "[S]\n";
    for (int i = 0; i < 30; ++i)
        text += "key" + std::to_string(100 + i) + "=v\n"; // 30 names of 6 characters + NUL = 210
    for (int i = 0; i < 10; ++i)
        text += "long" + std::to_string(100 + i) + "=v\n"; // 10 more of 7 + NUL = 80
    tkrtest::writeFile(path, text);

    cInifile small;
    small.Path(path);
    small.Section("S");
    // The first 30 names fill 210 characters. The remaining 43 hold five longer names of 8 and the
    // first three letters of the sixth, "lon".
    EXPECT_EQ(small.Value().size(), 253u) << "255-character buffer";
    EXPECT_EQ(small.INISection().size(), 290u) << "8192-character buffer holds it all";

    CIniFile copy;
    copy.Path(path);
    copy.section("S");
    // The same list that cInifile returned whole, 290 characters, is cut at 253 by this class.
    std::string cut = copy.INISection();
    ASSERT_EQ(cut.size(), 253u);
    EXPECT_NE(cut.back(), '\0') << "the last, incomplete name has no NUL behind it";

    std::vector<std::string> names;
    int32_t count = 0;
    // The second name is longer than the 8192-character buffer, so it arrives incomplete and just
    // x is counted.
    tkrtest::writeFile(path, "[S]\nx=1\n" + std::string(9000, 'k') + "=v\n");
    small.EnumerateCurrentSection(names, count);
    EXPECT_EQ(count, 1) << "a name cut off is not taken";
}

TEST_F(IniFileTest, DeletingKeysAndSections)
{
    tkrtest::writeFile(path, "[A]\na=1\nb=2\n[B]\nc=3\n");
    auto a = at("A", "a");
    a.DeleteKey();
    EXPECT_TRUE(a.success());
    // The key is already gone here, so this also covers deleting something that is absent.
    a.Value(std::nullopt); // an unset text also removes the key
    at("A", "b").Value(std::nullopt);
    // Removing the last key leaves the empty [A] header in place; it takes a section deletion to
    // remove that.
    EXPECT_EQ(tkrtest::readFile(path), "[A]\n[B]\nc=3\n");

    auto b = at("B", std::nullopt);
    b.INISection("ignored"); // assigning the key list removes the section
    EXPECT_TRUE(b.success());
    EXPECT_EQ(tkrtest::readFile(path), "[A]\n");
    at("A", std::nullopt).DeleteSection();
    EXPECT_EQ(tkrtest::readFile(path), "");

    // Nothing to delete: no file appears.
    cInifile missing;
    missing.Path((dir / "none.ini").string());
    missing.Section("S");
    missing.Key("k");
    missing.DeleteKey();
    EXPECT_TRUE(missing.success());
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

TEST_F(IniFileTest, ProgramCopyKeepsDeletedValuesAsZero)
{
    tkrtest::writeFile(path, "[Dates]\nLastChecked=x\n[Gone]\nk=1\n");
    CIniFile ini;
    ini.Path(path);
    ini.section("Dates");
    ini.Key("LastChecked");
    // Unlike DeleteKey of cInifile, this keeps the entry and stores 0 in it, whereas DeleteSection
    // below does remove its lines.
    ini.DeleteValue();
    EXPECT_NE(ini.LastReturnCode(), 0);
    EXPECT_EQ(ini.Value(), "0");
    ini.section("Gone");
    ini.DeleteSection();
    EXPECT_EQ(tkrtest::readFile(path), "[Dates]\nLastChecked=0\n");
}

TEST_F(IniFileTest, FailedWritesShowInTheReturnCode)
{
    cInifile ini;
    // The parent folder does not exist, so the file cannot be created. Failure is reported as
    // return code 0, and nonzero means success.
    ini.Path((dir / "no-such-folder" / "x.ini").string());
    ini.Section("S");
    ini.Key("k");
    ini.Value("v");
    EXPECT_EQ(ini.LastReturnCode(), 0);
    EXPECT_FALSE(ini.success());

    auto good = at("S", "k");
    good.Value("v");
    EXPECT_TRUE(good.success());
    (void)good.Value(); // a read does not touch the return code
    EXPECT_TRUE(good.success());
}

TEST_F(IniFileTest, FormPositionIsSavedByWindowState)
{
    // State 1 writes nothing at all, state 2 stores just the flag, and state 0 stores the flag and
    // the four measures.
    struct Case {
        int state;
        std::string file;
    } cases[] = {
        { 1, "" },
        { 2, "[Form]\nMaximised=1\n" },
        { 0, "[Form]\nMaximised=0\nLeft=1000\nTop=800\nWidth=6000\nHeight=4000\n" },
    };
    for (const auto& c : cases) {
        std::filesystem::remove(path);
        auto ini = at("Form", "Mine");
        FakeWindow w;
        w.state = c.state;
        ini.SaveFormPosition(w);
        // An absent file counts as empty text, which is what the first case expects.
        EXPECT_EQ(std::filesystem::exists(path) ? tkrtest::readFile(path) : "", c.file) << c.state;
        // The entries are stored under other key names, so the caller's own key must be back in
        // place afterwards.
        EXPECT_EQ(ini.Key(), "Mine");
    }
}

TEST_F(IniFileTest, FormPositionIsLoadedInsideTheScreen)
{
    // The margin is 60 twips. Cut width: 21600 - 2 * 60 = 21480. Pulled back from the right: 21600
    // - 60 - 4000 = 17540, and from the bottom: 16200 - 60 - 4000 = 12140.
    struct Case {
        const char* file;
        double left, top, width, height; // window before
        double eLeft, eTop, eWidth, eHeight; // after
        int eState;
    } cases[] = {
        // no entries: small sizes grow to 3000, the position moves inside the margin
        { "", -500, 10, 1000, 2000, 60, 60, 3000, 3000, 0 },
        // wider than the screen: left at the margin, width cut to the screen less two margins
        { "[Form]\nLeft=500\nTop=700\nWidth=30000\nHeight=5000\nMaximised=1\n", 0, 0, 0, 0, 60, 700, 21480,
            5000, 2 },
        // past the bottom right: pulled back in
        { "[Form]\nLeft=20000\nTop=15000\nWidth=4000\nHeight=4000\n", 0, 0, 0, 0, 17540, 12140, 4000, 4000,
            0 },
        // stored numbers with halves go to the even neighbour
        { "[Form]\nLeft=1000.5\nTop=1001.5\nWidth=4000\nHeight=4000\n", 0, 0, 0, 0, 1000, 1002, 4000, 4000,
            0 },
    };
    for (const auto& c : cases) {
        tkrtest::writeFile(path, c.file);
        auto ini = at("Form", "Mine");
        ini.Default("keep");
        FakeWindow w;
        // With no entries in the file, these measures are the starting point for the limits, as
        // the first case shows.
        w.left = c.left, w.top = c.top, w.width = c.width, w.height = c.height;
        ini.LoadFormPosition(w);
        EXPECT_EQ(w.left, c.eLeft) << c.file;
        EXPECT_EQ(w.top, c.eTop) << c.file;
        EXPECT_EQ(w.width, c.eWidth) << c.file;
        EXPECT_EQ(w.height, c.eHeight) << c.file;
        EXPECT_EQ(w.state, c.eState) << c.file;
        EXPECT_EQ(ini.Key(), "Mine");
        EXPECT_EQ(ini.Default(), "keep");
    }
}

TEST_F(IniFileTest, FormPositionFailuresEndQuietly)
{
    auto ini = at("Form", "Mine");
    ini.Value("x");
    ASSERT_TRUE(ini.success());
    FakeWindow w;
    w.throwOnLeft = true;
    ini.SaveFormPosition(w);
    EXPECT_FALSE(ini.success());
    EXPECT_EQ(ini.Key(), "Mine");
    // A good write sets the flag to success again, so the failure checked below must come from the
    // load.
    ini.Value("x");
    ini.LoadFormPosition(w);
    EXPECT_FALSE(ini.success());
    EXPECT_EQ(w.moves, 0);
}

TEST(IniNumbers, CLngDefaultRoundsHalvesToEven)
{
    // A comma counts as a decimal sign: "13,51" gives 14. Text that is no number, has two points
    // or exceeds the 32-bit range gives the default, so 2147483647 passes and 2147483648 yields 3.
    struct Case {
        const char* text;
        int32_t def;
        int32_t expected;
    } cases[] = {
        { "12.5", 0, 12 },
        { "13.5", 0, 14 },
        { "13,51", 0, 14 },
        { "-2.5", 0, -2 },
        { " 42 ", 0, 42 },
        { "abc", 7, 7 },
        { "", 0, 0 },
        { "FAIL", 5, 5 },
        { "2147483647", 0, 2147483647 },
        { "2147483648", 3, 3 },
        { "1.2.3", 9, 9 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cInifile::CLngDefault(c.text, c.def), c.expected) << c.text;
}
