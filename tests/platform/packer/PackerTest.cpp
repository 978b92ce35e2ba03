/*
 * Packs files into a zip with Packer, lists and unpacks them again, and checks that failures raise
 * PackerError without spoiling what was there. The fixture makes three source files in a temporary
 * folder, and the tests share the archive path in it. Outside tools check the work from the other
 * side: unzip tests an archive made here, and libzip builds one with names that must be refused.
 */
#include "platform/packer/Packer.h"
#include "tests/platform/packer/KleineSchijf.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <random>
#include <zip.h>

using namespace tkr::packer;
namespace fs = std::filesystem;

namespace {

// The fixed seed gives the same bytes on every run, so a failure can be repeated.
std::string willekeurig(size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    std::string s(n, '\0');
    for (auto& c : s)
        c = static_cast<char>(gen());
    return s;
}

class PackerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(bron);
        // Incompressible bytes, a text with blanks and accents, and an empty file.
        tkrtest::writeFile(bron / "DEMO.db", willekeurig(300000, 1));
        tkrtest::writeFile(bron / "1001 info.txt", "Klant sinds 1998, café \"De Hoek\"\r\n");
        tkrtest::writeFile(bron / "leeg.txt", "");
        bestanden = { bron / "DEMO.db", bron / "1001 info.txt", bron / "leeg.txt" };
    }
    // Must stay the first member: bron and archief are built from it, in order of declaration, and
    // it is destroyed after them.
    tkrtest::TempDir dir;
    fs::path bron = dir / "bron";
    fs::path archief = dir / "DEMO_2024_03_05_09_07.zip";
    std::vector<fs::path> bestanden;
};

TEST_F(PackerTest, PacksFilesThatUnzipAcceptsAndUnpacksThemByteForByte)
{
    Packer::pack(archief, bestanden);
    ASSERT_TRUE(fs::exists(archief));
    // The ".deel" name beside the archive must not remain, neither after success nor after a
    // failure.
    EXPECT_FALSE(fs::exists(archief.string() + ".deel"));
    if (tkrtest::haveProgram("unzip")) {
        std::string uit;
        EXPECT_EQ(tkrtest::runProgram({ "unzip", "-t", archief.string() }, &uit), 0) << uit;
    }

    std::vector<std::pair<std::string, uint64_t>> gezien;
    for (const auto& e : Packer::entries(archief))
        gezien.emplace_back(e.name, e.size);
    // The entries come back in name order, not in the order of bestanden. The text counts 35 bytes
    // because the accented letter takes two in UTF-8.
    const std::vector<std::pair<std::string, uint64_t>> verwacht
        = { { "1001 info.txt", 35 }, { "DEMO.db", 300000 }, { "leeg.txt", 0 } };
    EXPECT_EQ(gezien, verwacht);

    const fs::path doel = dir / "doel";
    fs::create_directories(doel);
    Packer::extract(archief, { "DEMO.db", "1001 info.txt", "leeg.txt" }, doel);
    for (const auto& b : bestanden)
        EXPECT_EQ(tkrtest::readFile(doel / b.filename()), tkrtest::readFile(b)) << b;
}

TEST_F(PackerTest, AFailedPackLeavesTheEarlierArchiveOfThatNameWhole)
{
    Packer::pack(archief, { bron / "1001 info.txt" });
    const std::string voor = tkrtest::readFile(archief);

    // The missing file comes second, after one that can be packed, so the failure does not lie in
    // the first file.
    EXPECT_THROW(Packer::pack(archief, { bron / "DEMO.db", bron / "ontbreekt.txt" }), PackerError);
    EXPECT_THROW(Packer::pack(archief, {}), PackerError);
    EXPECT_THROW(
        Packer::pack(archief, { bron / "leeg.txt", dir / "leeg.txt" }), PackerError); // one name twice
    EXPECT_EQ(tkrtest::readFile(archief), voor);
    EXPECT_FALSE(fs::exists(archief.string() + ".deel"));

    // A second backup in the same minute replaces the archive with the new contents.
    Packer::pack(archief, bestanden);
    // The earlier archive held one entry; its successor holds the three of bestanden.
    EXPECT_EQ(Packer::entries(archief).size(), 3u);
}

TEST_F(PackerTest, AFullDiskGivesAnErrorAndLeavesNoArchive)
{
    const fs::path vol = dir / "vol";
    fs::create_directories(vol);
    // Its destructor unmounts the disk or gives the write permission back. That happens at the end
    // of the test body, before the fixture removes the temporary folder around it.
    tkrtest::KleineSchijf schijf(vol);
    // Root ignores folder permissions, so for root without a mount there is no way to make the
    // folder refuse files.
    if (!schijf.bruikbaar())
        GTEST_SKIP() << "no small disk or read-only folder available";
    EXPECT_THROW(Packer::pack(vol / "DEMO.zip", bestanden), PackerError);
    // inhoud() leaves out the filler files, so a partly written archive would show up here.
    EXPECT_TRUE(schijf.inhoud().empty());
}

TEST_F(PackerTest, ADamagedArchiveIsRefusedBeforeAnythingIsUnpacked)
{
    Packer::pack(archief, bestanden);
    const std::string goed = tkrtest::readFile(archief);
    // The deflated database begins just after its local header (30 bytes + name); its
    // data is random, so any change in it shows in the checksum or the inflate.
    const size_t inData = goed.find("DEMO.db") + 7 + 1000;
    ASSERT_LT(inData, goed.size());
    std::string omgezet = goed;
    // XOR with a value other than zero changes the byte whatever it was.
    omgezet[inData] = static_cast<char>(omgezet[inData] ^ 0x55);

    const struct {
        const char* wat;
        std::string bytes;
    } gevallen[] = {
        { "cut short", goed.substr(0, goed.size() / 2) },
        { "one byte changed in the data", omgezet },
        { "no archive at all", "Dit is geen zip-bestand, maar een brief." },
        { "empty file", "" },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.wat);
        const fs::path kapot = dir / "kapot.zip";
        tkrtest::writeFile(kapot, g.bytes);
        // Listing has to refuse as well, even when one data byte changed and the directory at the
        // end of the zip is intact, so it cannot rely on that directory alone.
        EXPECT_THROW(Packer::entries(kapot), PackerError);
        const fs::path doel = dir / "doel-kapot";
        // Start each case with an empty target, without remains of the case before.
        fs::remove_all(doel);
        fs::create_directories(doel);
        EXPECT_THROW(Packer::extract(kapot, { "DEMO.db" }, doel), PackerError);
    }
    EXPECT_THROW(Packer::entries(dir / "bestaat-niet.zip"), PackerError);
}

TEST_F(PackerTest, UnpacksOnlyPlainNamesThatTheArchiveHolds)
{
    // An archive made elsewhere, with names that reach outside the folder.
    int code = 0;
    zip_t* z = zip_open(archief.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    for (const char* naam : { "../buiten.txt", "/tmp/absoluut.txt", "map/binnen.txt", "goed.txt" }) {
        // zip_source_buffer does not copy the bytes; they are read in zip_close, after this loop.
        // The static array is still there by then.
        static const char inhoud[] = "x";
        zip_file_add(z, naam, zip_source_buffer(z, inhoud, 1, 0), 0);
    }
    ASSERT_EQ(zip_close(z), 0);

    const fs::path doel = dir / "doel" / "binnen";
    fs::create_directories(doel);
    // The first three names do exist in the archive, so it is their form that gets them refused.
    for (const char* naam : { "../buiten.txt", "/tmp/absoluut.txt", "map/binnen.txt", "..", "" })
        EXPECT_THROW(Packer::extract(archief, { naam }, doel), PackerError) << naam;
    EXPECT_THROW(Packer::extract(archief, { "ontbreekt.txt" }, doel), PackerError);
    // The target lies two levels deep, so "../buiten.txt" would land in dir/doel, where this check
    // can see it.
    EXPECT_FALSE(fs::exists(dir / "doel" / "buiten.txt"));
    Packer::extract(archief, { "goed.txt" }, doel);
    EXPECT_EQ(tkrtest::readFile(doel / "goed.txt"), "x");
    // One entry in the folder shows that the refused calls left nothing behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(doel), fs::directory_iterator()), 1);
}

} // namespace
