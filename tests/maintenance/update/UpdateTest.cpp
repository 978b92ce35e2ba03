// The version check, the dates in "Haalwerk.ini", and the download and replacement of
// the program file against a local HTTPS server.
#include "maintenance/update/Download.h"
#include "maintenance/update/Versie.h"
#include "platform/net/http/HttpRequest.h"
#include "tests/support/HttpsServer.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tkr;
using namespace tkr::onderhoud;
namespace fs = std::filesystem;

namespace {

TEST(VersionCheck, TheVersionFileAgainstRunningVersion431)
{
    const Versie lopend { 4, 3, 1 };
    // A higher minor wins over a higher major: 5.4.00 counts as Minor because 4 is above 3, while
    // 5.0.00 has minor 0 and is left with its major. A lower major rules an update out, so 3.9.99
    // gives Geen despite its 9 and 99.
    const struct {
        const char* bestand;
        UpdateSoort soort;
        // The text is rebuilt from fixed places: character 1, characters 3, and 5 to 6, with dots
        // between them. "10.0.00" has '1', '.' and ".0" there, which gives "1....0"; a line end
        // after the sixth character drops off.
        const char* gevonden;
    } gevallen[] = {
        { "4.3.02\r\n", UpdateSoort::Revisie, "4.3.02" }, { "4.4.00", UpdateSoort::Minor, "4.4.00" },
        { "5.4.00", UpdateSoort::Minor, "5.4.00" }, { "5.0.00", UpdateSoort::Major, "5.0.00" },
        { "4.3.01", UpdateSoort::Geen, "4.3.01" }, { "4.3.1", UpdateSoort::Geen, "4.3.1" },
        { "3.9.99", UpdateSoort::Geen, "3.9.99" },
        { "10.0.00", UpdateSoort::Geen, "1....0" }, // major 1, minor 0, revision 0
        { "<html>", UpdateSoort::Geen, "<.t.l>" }, // an error page counts as 0.0.0
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.bestand);
        const VersieBestand v = LeesVersieBestand(g.bestand);
        EXPECT_EQ(Vergelijk(v, lopend), g.soort);
        EXPECT_EQ(v.tekst, g.gevonden);
    }
    // The minor is read from a dot and the revision from ".0", and both count as 0, so a major of
    // two digits is seen as its first digit.
    const VersieBestand tien = LeesVersieBestand("10.0.00");
    EXPECT_EQ(tien.major, 1);
    EXPECT_EQ(tien.minor, 0);
    EXPECT_EQ(tien.revisie, 0);
}

TEST(VersionCheck, ProductFromCaptionAndItsValues)
{
    Product p {};
    EXPECT_TRUE(ProductVanTitel("TELKARO 2010 - Boekhouden", p));
    EXPECT_EQ(p, Product::Boekhouding);
    // A caption wholly in lower case is recognised as well.
    EXPECT_TRUE(ProductVanTitel("zeptaris service", p));
    EXPECT_EQ(p, Product::Service);
    EXPECT_FALSE(ProductVanTitel("MDIForm1", p));

    // Folder and server are given without a closing slash; the slash is put in when the names are
    // joined.
    const ProductWaarden w = WaardenVan(Product::Service, "/opt/tkr", "https://server");
    EXPECT_EQ(w.schermTitel, "ZEPT2010 Versie Checker");
    EXPECT_EQ(w.backupBestand, "/opt/tkr/ZEPT2010.backup");
    EXPECT_EQ(w.versieUrl, "https://server/BHVersieZEPT.txt");
    EXPECT_EQ(w.downloadUrl, "https://server/ZEPT2010");
}

// "LastChecked" after a major or no-update result at once, after a minor result only
// when the screen is closed, never after a revision result; the found flags stay, so a
// later check that finds nothing newer shows no "latest version" text.
TEST(VersionCheck, LastCheckedFollowsTheResult)
{
    tkrtest::TempDir dir;
    // The file does not exist yet, and every check below shares it, so each expected date builds
    // on what the earlier objects wrote.
    const HaalwerkIni ini((dir / "Haalwerk.ini").string());
    const ProductWaarden w = WaardenVan(Product::Boekhouding, dir.path().string(), "https://server");
    const Versie lopend { 4, 3, 1 };
    EXPECT_EQ(ini.LastChecked("01-02-2026"), "01-02-2026") << "missing reads as today";

    VersieControle revisie;
    EXPECT_EQ(
        revisie.Verwerk("4.3.02", lopend, w, ini, "02-02-2026").gevonden, "TKR2010 met Versienummer 4.3.02");
    // The argument comes back when no date is stored, so reading "x" proves that nothing has been
    // written so far.
    EXPECT_EQ(ini.LastChecked("x"), "x");
    revisie.BijAfsluiten(ini, "02-02-2026");
    EXPECT_EQ(ini.LastChecked("x"), "x");

    // Each kind of result gets a new VersieControle, because the found flags live in the object
    // and would carry over.
    VersieControle minor;
    minor.Verwerk("4.4.00", lopend, w, ini, "03-02-2026");
    EXPECT_EQ(ini.LastChecked("x"), "x");
    minor.BijAfsluiten(ini, "03-02-2026");
    EXPECT_EQ(ini.LastChecked("x"), "03-02-2026");

    VersieControle major;
    EXPECT_FALSE(major.Verwerk("5.0.00", lopend, w, ini, "04-02-2026").geenUpdateTekst);
    EXPECT_EQ(ini.LastChecked("x"), "04-02-2026");
    // The same object now reads a version that is not newer: the date moves on to 05-02-2026, but
    // the major flag from the call before keeps the "no update" text away.
    EXPECT_FALSE(major.Verwerk("4.3.01", lopend, w, ini, "05-02-2026").geenUpdateTekst)
        << "major still found";
    EXPECT_EQ(ini.LastChecked("x"), "05-02-2026");

    VersieControle geen;
    EXPECT_TRUE(geen.Verwerk("4.3.01", lopend, w, ini, "06-02-2026").geenUpdateTekst);
    EXPECT_EQ(ini.LastChecked("x"), "06-02-2026");

    // This replaces the whole file, so the dates stored above are gone and only FirstLoad is left
    // to change.
    tkrtest::writeFile(dir / "Haalwerk.ini", "[StartSettings]\r\nFirstLoad=True\r\n");
    ini.SaveFirstLoad();
    ini.SaveLastUpdated("07-02-2026");
    EXPECT_EQ(ini.LastUpdated("x"), "07-02-2026");
    const std::string tekst = tkrtest::readFile(dir / "Haalwerk.ini");
    EXPECT_NE(tekst.find("FirstLoad=False"), std::string::npos) << tekst;
    // Finding False and no True shows that the value was replaced where it stood, not added as a
    // second line.
    EXPECT_EQ(tekst.find("FirstLoad=True"), std::string::npos) << tekst;
}

TEST(DownloadProgress, PercentageAndProgressText)
{
    // One third is 33.33 and becomes 33. A total of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(Percentage(1, 3), 33);
    EXPECT_EQ(Percentage(25, 200), 12) << "12.5 goes to the even neighbour";
    EXPECT_EQ(Percentage(27, 200), 14) << "13.5 goes to the even neighbour";
    EXPECT_EQ(Percentage(5, 0), 0);
    // 1536 bytes divided by 1024 is 1.50; the decimal sign is the caller's.
    EXPECT_EQ(VoortgangTekst(0, 1536, ","), "Recieved 0,00 Kb of 1,50 Kb");
}

// A stand-in program folder: the program is a script that writes its arguments down.
class ProgramSwap : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.draait()) << "python3 and openssl are needed";
        oud_ = Script("oud");
        // The padding is a single shell comment line, so the new script stays runnable and differs
        // from the old one in length as well as in its word.
        nieuw_ = Script("nieuw") + std::string(5000, '#') + "\n";
        tkrtest::writeFile(Programma(), oud_);
        fs::permissions(Programma(), fs::perms::owner_all);
        tkrtest::writeFile(server_.root() / "TKR2010", nieuw_);
    }
    std::string Script(const std::string& soort) const
    {
        return "#!/bin/sh\necho " + soort + " \"$@\" > '" + (dir_ / "gestart.txt").string() + "'\n";
    }
    std::string Programma() const { return (dir_ / "TKR2010").string(); }
    // Downloads into a tmp folder under dir_ with the test server's certificate accepted, and
    // without a progress callback.
    DownloadUitkomst Haal(const std::string& pad)
    {
        net::HttpRequest r;
        r.certificaten = server_.certificaat();
        r.verbindTijdMs = 3000;
        return DownloadNaarMap(r, server_.adres() + pad, (dir_ / "tmp").string(), "TKR2010", {});
    }
    // A download that fails early may not have made the folder at all, which counts as empty too.
    bool TmpLeeg() const { return !fs::exists(dir_ / "tmp") || fs::is_empty(dir_ / "tmp"); }

    tkrtest::HttpsServer server_;
    tkrtest::TempDir dir_;
    std::string oud_, nieuw_;
};

TEST_F(ProgramSwap, ACompleteDownloadReplacesTheProgramKeepsTheBackupAndStartsTheNewOne)
{
    std::vector<std::pair<int64_t, int64_t>> chunks;
    net::HttpRequest r;
    r.certificaten = server_.certificaat();
    DownloadVolgen volgen;
    // Records the byte count before and after each chunk, so the first pair must start at 0 and
    // the last must end at the file's full size.
    volgen.bijChunk = [&](int64_t voor, int64_t na, int64_t) { chunks.emplace_back(voor, na); };
    const DownloadUitkomst u
        = DownloadNaarMap(r, server_.adres() + "/TKR2010", (dir_ / "tmp").string(), "TKR2010", volgen);
    ASSERT_EQ(u.fout, DownloadFout::Geen) << u.melding;
    ASSERT_FALSE(chunks.empty());
    EXPECT_EQ(chunks.front().first, 0);
    EXPECT_EQ(chunks.back().second, static_cast<int64_t>(nieuw_.size()));

    std::string reden;
    ASSERT_TRUE(VervangProgramma(Programma(), u.bestand, (dir_ / "TKR2010.backup").string(), reden)) << reden;
    EXPECT_EQ(tkrtest::readFile(Programma()), nieuw_);
    EXPECT_EQ(tkrtest::readFile(dir_ / "TKR2010.backup"), oud_);
    // The swap takes the downloaded file out of tmp; a copy left behind would fail here.
    EXPECT_TRUE(TmpLeeg());
    // A download arrives as plain data, so the swap has to see to the execute bit, or the start
    // below could not work.
    EXPECT_TRUE((fs::status(Programma()).permissions() & fs::perms::owner_exec) != fs::perms::none);

    // The script only writes the number down, so it need not belong to a running process.
    ASSERT_TRUE(StartNaUpdate(Programma(), 4242));
    for (int i = 0; i < 500 && !fs::exists(dir_ / "gestart.txt"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The redirection creates the file before echo writes into it, hence a short wait after it
    // appears.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(tkrtest::readFile(dir_ / "gestart.txt"), "nieuw /updaterestart 4242\n");
}

TEST_F(ProgramSwap, AFailedDownloadLeavesTheProgramByteIdentical)
{
    // The three cases run in one folder, so each also shows that the one before left nothing
    // behind. The version file is not written in this fixture, which is why asking for it gives a
    // 404.
    const struct {
        const char* pad;
        DownloadFout fout;
    } gevallen[] = {
        { "/BHVersieTKR.txt", DownloadFout::Status }, // 404
        { "/kort/TKR2010", DownloadFout::Overdracht }, // closed after half the announced length
        { "/zonderlengte/TKR2010", DownloadFout::GeenLengte },
    };
    for (const auto& g : gevallen) {
        SCOPED_TRACE(g.pad);
        const DownloadUitkomst u = Haal(g.pad);
        EXPECT_EQ(u.fout, g.fout) << u.melding;
        // With an empty path the caller has nothing it could hand to VervangProgramma.
        EXPECT_TRUE(u.bestand.empty());
        EXPECT_EQ(tkrtest::readFile(Programma()), oud_);
        EXPECT_FALSE(fs::exists(dir_ / "TKR2010.backup"));
        EXPECT_TRUE(TmpLeeg()) << "no partial file is left";
    }
    std::string reden;
    // A download file that is not there must make the swap fail while the program is still in
    // place.
    EXPECT_FALSE(VervangProgramma(
        Programma(), (dir_ / "tmp/ontbreekt").string(), (dir_ / "TKR2010.backup").string(), reden));
    EXPECT_EQ(tkrtest::readFile(Programma()), oud_);
}

// The swap killed at any moment leaves the program file whole: the old one or the new one.
TEST_F(ProgramSwap, AKillDuringTheSwapLeavesTheOldOrTheNewFileWhole)
{
    // Four MiB of one letter give the swap real work to be interrupted in, and cannot be mistaken
    // for the old script.
    const std::string groot(4 << 20, 'n');
    int oud = 0, nieuw = 0;
    for (int i = 0; i < 30; ++i) {
        tkrtest::writeFile(Programma(), oud_);
        const std::string download = (dir_ / "download").string();
        tkrtest::writeFile(download, groot);
        // The child does the swap and leaves through _exit, so it runs no destructors or exit
        // handlers that would clear the folder or the server shared with the parent.
        const pid_t kind = fork();
        if (kind == 0) {
            std::string reden;
            VervangProgramma(Programma(), download, (dir_ / "TKR2010.backup").string(), reden);
            _exit(0);
        }
        // The delay grows by 150 microseconds a round, from 0 to 4350, so the kill falls at a
        // different point of the swap each time.
        std::this_thread::sleep_for(std::chrono::microseconds(i * 150));
        // A child that has already finished keeps its process id until waitpid, so the signal
        // cannot reach another process.
        kill(kind, SIGKILL);
        // Once the child is collected nothing writes any more, and the file can be read in its
        // final state.
        waitpid(kind, nullptr, 0);
        const std::string nu = tkrtest::readFile(Programma());
        ASSERT_TRUE(nu == oud_ || nu == groot) << "run " << i << ": " << nu.size() << " bytes";
        (nu == oud_ ? oud : nieuw)++;
    }
    EXPECT_GT(oud + nieuw, 0);
}

} // namespace
