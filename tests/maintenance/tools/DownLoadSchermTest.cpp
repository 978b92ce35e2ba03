// The update screen in the running program, against a local HTTPS server: the check
// finds a major update, its download replaces a stand-in program and starts it; a
// download that breaks off leaves the program as it was.
#include "maintenance/screens/frmDownLoad.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/HttpsServer.h"
#include "tests/support/SchermTest.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace tkr;
namespace fs = std::filesystem;

namespace {

class DownLoadScherm : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_.draait()) << "python3 and openssl are needed";
        Registry::Instance().RegSave("UpdateServer", server_.adres());
        Registry::Instance().RegSave("UpdateCertificaten", server_.certificaat());
        tkrtest::writeFile(server_.root() / "BHVersieTKR.txt", "5.0.00\r\n");
        // The 300000 '#' form one shell comment line, so the padded script still runs while the
        // download is far larger than the script alone.
        tkrtest::writeFile(server_.root() / "TKR2010", Script("nieuw") + std::string(300000, '#') + "\n");
        tkrtest::writeFile(map_ / "TKR2010", Script("oud"));
        fs::permissions(map_ / "TKR2010", fs::perms::owner_all);
        onderhoud::frmDownLoad::ZetProgrammaMap(map_.path().string());
        onderhoud::frmDownLoad::ZetBeeindig([this] { ++beeindigd_; });
    }
    // Both settings are static and the callback holds this fixture's address, so they are cleared
    // before the fixture goes.
    void TearDown() override
    {
        onderhoud::frmDownLoad::ZetProgrammaMap({});
        onderhoud::frmDownLoad::ZetBeeindig({});
    }
    // "$@" passes the arguments on: a start with /updaterestart 77 writes "nieuw /updaterestart
    // 77".
    std::string Script(const std::string& soort) const
    {
        return "#!/bin/sh\necho " + soort + " \"$@\" > '" + (map_ / "gestart.txt").string() + "'\n";
    }
    onderhoud::frmDownLoad* Open()
    {
        p_.KiesMenu("mnuCheckUpdateTKR");
        return static_cast<onderhoud::frmDownLoad*>(p_.Scherm("frmDownLoad"));
    }
    // Tries at most 1000 times with Wacht(10) in between, then returns one last test of the
    // condition, so one that is met during the final wait still counts.
    template <class F> static bool WachtOp(F klaar)
    {
        for (int i = 0; i < 1000 && !klaar(); ++i)
            tkrtest::Programma::Wacht(10);
        return klaar();
    }

    // Members are destroyed in reverse order, so the program goes before the folder and the server
    // it uses.
    tkrtest::HttpsServer server_;
    tkrtest::TempDir map_;
    tkrtest::Programma p_;
    int beeindigd_ = 0;
};

TEST_F(DownLoadScherm, AMajorUpdateIsFoundDownloadedSwappedInAndStarted)
{
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "TKR2010 Versie Checker");
    EXPECT_EQ(s->lblMessaage->text(), "U gebruikt TKR2010 met Versienummer: 3.4.0");

    // Keys only: H and C move the focus, Enter presses.
    p_.Toets(Qt::Key_H);
    EXPECT_EQ(p_.Focus(), s->cmdHelp);
    p_.Toets(Qt::Key_Return);
    EXPECT_TRUE(s->Label2->isVisible());
    p_.Toets(Qt::Key_C);
    ASSERT_EQ(p_.Focus(), s->cmdCheckForUpdates);
    p_.Toets(Qt::Key_Return);
    // Against the running 3.4.0 the file's 5.0.00 has a lower minor, 0 against 4, so only its
    // major makes it newer.
    EXPECT_TRUE(s->lblMajorVersion->isVisible());
    EXPECT_EQ(s->lblMajorVersion->text(), "TKR2010 met Versienummer 5.0.00");
    EXPECT_TRUE(s->lblDownLoadMajor->isVisible());
    EXPECT_FALSE(s->cmdCheckForUpdates->isEnabled());
    p_.Toets(Qt::Key_C);
    EXPECT_NE(p_.Focus(), s->cmdCheckForUpdates) << "a disabled button takes no focus";

    QTest::mouseClick(s->lblDownLoadMajor, Qt::LeftButton);
    // A message box ends the wait too, so a failed download is reported at once with its text.
    ASSERT_TRUE(WachtOp([&] { return beeindigd_ > 0 || !p_.Boxen().empty(); }));
    ASSERT_EQ(beeindigd_, 1) << (p_.Boxen().empty() ? "" : p_.Boxen().back());
    EXPECT_EQ(tkrtest::readFile(map_ / "TKR2010"), tkrtest::readFile(server_.root() / "TKR2010"));
    EXPECT_EQ(tkrtest::readFile(map_ / "TKR2010.backup"), Script("oud"));
    ASSERT_TRUE(WachtOp([&] { return fs::exists(map_ / "gestart.txt"); }));
    // The shell creates gestart.txt before echo fills it, so a file that exists may still be
    // empty.
    tkrtest::Programma::Wacht(50);
    // The screen runs inside the test process, so the process id it hands to the new program is
    // the test's own.
    EXPECT_EQ(
        tkrtest::readFile(map_ / "gestart.txt"), "nieuw /updaterestart " + std::to_string(getpid()) + "\n");
}

TEST_F(DownLoadScherm, ABrokenDownloadLeavesTheProgramAndSaysSo)
{
    Registry::Instance().RegSave("UpdateServer", server_.adres() + "/kort");
    // 3.4.01 differs from the running 3.4.0 in its revision alone, which brings up the revision
    // label.
    tkrtest::writeFile(server_.root() / "BHVersieTKR.txt", "3.4.01");
    auto* s = Open();
    ASSERT_NE(s, nullptr);
    s->cmdCheckForUpdates->click();
    ASSERT_TRUE(s->lblRevisionVersion->isVisible());
    p_.BeantwoordBox(ui::vbOK);
    QTest::mouseClick(s->lblDownLoadRevision, Qt::LeftButton);
    ASSERT_TRUE(WachtOp([&] { return !p_.Boxen().empty(); }));
    EXPECT_EQ(p_.Boxen().back(), "The download could not be installed; the program has not been replaced.");
    EXPECT_EQ(beeindigd_, 0);
    EXPECT_EQ(tkrtest::readFile(map_ / "TKR2010"), Script("oud"));
    EXPECT_FALSE(fs::exists(map_ / "TKR2010.backup"));
    EXPECT_EQ(s->windowTitle(), "Program update incomplete");
}

} // namespace
