// The audit file screen, opened from the print menu.
#include "bookkeeping/auditfile/screens/frmAuditFile.h"

#include "tests/support/SchermTest.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(AuditFileScherm, AanmakenWritesTheFileOrShowsTheRedBanner)
{
    tkrtest::Programma p;
    ASSERT_TRUE(p.KiesMenu("mnuAfdrukkenAuditfile"));
    QWidget* scherm = p.Scherm("frmAuditFile");
    ASSERT_NE(scherm, nullptr);
    auto* aanmaken = scherm->findChild<QPushButton*>("Command1_1");
    // The export puts its file in the program folder under this fixed name. The folder made below
    // takes the same name with .tmp added, and the folder inside it keeps it from being empty.
    const fs::path bestand = p.ProgrammaMap() / "AuditFile.xml";

    // A folder that cannot take the file: the red banner and no success text.
    fs::create_directories(p.ProgrammaMap() / "AuditFile.xml.tmp" / "bezet");
    // The button is worked with the keyboard here, so it needs the focus before Enter is sent.
    aanmaken->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De auditfile kon niet worden aangemaakt.");
    EXPECT_EQ(scherm->findChild<QLabel*>("Label1")->text(), "In dit Scherm kunt u de auditfile aanmaken");
    EXPECT_FALSE(fs::exists(bestand));

    // With that name free again, the second attempt runs from the same open screen.
    fs::remove_all(p.ProgrammaMap() / "AuditFile.xml.tmp");
    aanmaken->setFocus();
    p.Toets(Qt::Key_Return);
    EXPECT_EQ(p.Banner(), "De auditfile is nu aangemaakt.");
    EXPECT_EQ(scherm->findChild<QLabel*>("Label1")->text(), "De auditfile is nu aangemaakt.");
    EXPECT_TRUE(fs::exists(bestand));

    // Escape closes the screen, after which its name finds nothing.
    p.Toets(Qt::Key_Escape);
    EXPECT_EQ(p.Scherm("frmAuditFile"), nullptr);
}

} // namespace
