// The report hand-over and the preview's own state: which text the box gets, the font
// size of the report kind, the reminder run's letters, the report file in use, the page
// count, the logo, the zoom list, the scroll ranges and the font buttons.
#include "output/preview/Afdrukvoorbeeld.h"
#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "output/preview/AfdrukBestanden.h"
#include "platform/app/App.h"
#include "platform/settings/AppSettings.h"
#include "tests/output/preview/PreviewFixture.h"

#include <gtest/gtest.h>

using namespace tkr;
using tkrtest::Rapport;
using tkrtest::readFile;
using tkrtest::writeFile;

class HandOver : public tkrtest::PreviewFixture {
protected:
    void Bewaar(const std::string& naam, const std::string& waarde)
    {
        settings::SaveSetting(App::Title, "Instelling", naam, waarde);
    }
    std::string Opgeslagen(const std::string& naam)
    {
        return settings::GetSetting(App::Title, "Instelling", naam, "(geen)");
    }
    bool Geef(const std::string& menuknop, const std::string& tekst, const std::string& soort = {},
        bool inBriefReeks = false)
    {
        voorbeeld.Opdracht = menuknop;
        voorbeeld.Document = { tekst, soort, {}, inBriefReeks };
        return voorbeeld.MaakAfdrukVoorbeeld();
    }

    Afdrukvoorbeeld voorbeeld;
};

// The box holds the document handed over, whatever the command, never what the report
// before it left there; a reminder overview starts two lines down.
TEST_F(HandOver, BoxGetsTheTextOfTheDocumentHandedOver)
{
    struct Geval {
        const char* menuknop;
        const char* soort;
        std::string box;
    } gevallen[] = {
        { "menuknop61", "Factuur", "Tekst\r\n" },
        { "menuknop1", "", "Tekst\r\n" },
        { "menuknop62", "Brief", "Tekst\r\n" },
        { "menuknop62", "Overzicht", "\r\n\r\nTekst\r\n" }, // two empty lines on top
        { "menuknop62", "Factuur", "Tekst\r\n" },
        { "menuknop45", "Overzicht", "Tekst\r\n" }, // an overview of no reminder
        { "menuknop513", "", "Tekst\r\n" },
        { "menuknop45", "", "Tekst\r\n" },
        { "menuknop104", "", "Tekst\r\n" },
        { "menuknop114", "", "Tekst\r\n" },
        { "frmOverzichtenNew", "", "Tekst\r\n" },
        { "menuknop534", "", "Tekst\r\n" },
        { "menuknop31", "", "Tekst\r\n" },
        { "menuknop515", "", "Tekst\r\n" },
    };
    for (const auto& g : gevallen) {
        voorbeeld.RichTextBox1 = "vorig rapport";
        ASSERT_TRUE(Geef(g.menuknop, "Tekst\r\n", g.soort)) << banner();
        EXPECT_EQ(voorbeeld.RichTextBox1, g.box) << g.menuknop << " " << g.soort;
    }
}

TEST_F(HandOver, FontSizeComesFromTheSettingOfTheReportKind)
{
    // A stored 0 becomes 9 and 9 is stored back under the code's setting.
    Bewaar("FontPeriodieken", "0");
    ASSERT_TRUE(Geef("menuknop44", "Balans\r\n"));
    EXPECT_EQ(voorbeeld.Label1, "9");
    EXPECT_EQ(Opgeslagen("FontPeriodieken"), "9");

    // 10,5 points: the label in the user's number format, the pages laid out at that size.
    Bewaar("FontRelaties", "10,5");
    const int regels = static_cast<int>(14838 / Preview::MeetLettertype(10.5).regelhoogte) + 1;
    ASSERT_TRUE(Geef("menuknop512", Rapport(regels)));
    EXPECT_EQ(voorbeeld.Label1, "10,5");
    EXPECT_DOUBLE_EQ(voorbeeld.BoxFontGrootte, 10.5);
    EXPECT_EQ(voorbeeld.picPreview.size(), 2u);
    EXPECT_NE(readFile(thuis() / "Afdruk.rtf").find("\\b\\fs21 "), std::string::npos);

    // A code without a font setting keeps the size in hand and stores nothing.
    ASSERT_TRUE(Geef("menuknop31", "x"));
    EXPECT_EQ(voorbeeld.Label1, "10,5");
    EXPECT_EQ(Opgeslagen("FontSaldi"), "(geen)");
}

TEST_F(HandOver, ReminderLettersAreCollectedEachWithAFormFeedAlsoAbove2650Characters)
{
    // Characters, not bytes: "é" is one character (two bytes inside, one in the file).
    const std::string kort = std::string(2649, 'a') + "é";
    const std::string lang = std::string(2651, 'b');
    ASSERT_TRUE(Geef("menuknop62", kort, "Brief"));
    EXPECT_FALSE(std::filesystem::exists(thuis() / "Afdruk.rtf"));
    ASSERT_TRUE(Geef("menuknop62", lang, "Brief"));
    ASSERT_TRUE(Geef("menuknop62", "overzicht", "Overzicht")); // not a letter: not collected
    EXPECT_EQ(
        readFile(thuis() / "AfdrukTotaal.rtf"), std::string(2649, 'a') + "\xe9\f\r\n" + lang + "\f\r\n");
    EXPECT_TRUE(std::filesystem::exists(thuis() / "Afdruk.rtf"));
}

// Shown, the window takes the letters over into "Afdruk.rtf": a single letter is there
// for the word processor and the mail form; a run of several keeps collecting them.
TEST_F(HandOver, AShownLetterIsTheReportFileAndARunKeepsEveryLetter)
{
    voorbeeld.Toon = [this] { voorbeeld.Activeer(); };
    ASSERT_TRUE(Geef("menuknop62", "Brief aan Jansen", "Brief"));
    EXPECT_EQ(readFile(thuis() / "Afdruk.rtf"), "Brief aan Jansen\f\r\n");
    EXPECT_FALSE(std::filesystem::exists(thuis() / "AfdrukTotaal.rtf"));

    std::filesystem::remove(thuis() / "Afdruk.rtf");
    for (const char* brief : { "Een", "Twee", "Drie" })
        ASSERT_TRUE(Geef("menuknop62", brief, "Brief", true));
    EXPECT_FALSE(std::filesystem::exists(thuis() / "Afdruk.rtf"));
    EXPECT_EQ(readFile(thuis() / "AfdrukTotaal.rtf"), "Een\f\r\nTwee\f\r\nDrie\f\r\n");
}

TEST_F(HandOver, ReportFileHeldOpenStopsTheHandOver)
{
    ASSERT_TRUE(Geef("menuknop44", Rapport(100)));
    ASSERT_EQ(voorbeeld.picPreview.size(), 2u);
    int getoond = 0, verborgen = 0;
    voorbeeld.Toon = [&] { ++getoond; };
    voorbeeld.Verberg = [&] { ++verborgen; };
    writeFile(thuis() / ".~lock.Afdruk.rtf#", "lock");
    const std::string voor = readFile(thuis() / "Afdruk.rtf");

    EXPECT_FALSE(Geef("menuknop62", "brief", "Brief"));
    EXPECT_EQ(banner(), "Het printen wordt nu afgebroken, omdat het bestand Afdruk.rtf al is geopend.");
    EXPECT_EQ(bannerKleur(), Groen);
    EXPECT_EQ(getoond, 0);
    EXPECT_EQ(verborgen, 1); // stays hidden
    EXPECT_EQ(readFile(thuis() / "Afdruk.rtf"), voor);
    EXPECT_FALSE(std::filesystem::exists(thuis() / "AfdrukTotaal.rtf"));
    EXPECT_EQ(voorbeeld.picPreview.size(), 2u);
}

TEST_F(HandOver, PageCountAndTabsFollowTheLatestRendering)
{
    ASSERT_TRUE(Geef("menuknop44", Rapport(72 * 4 + 1)));
    EXPECT_EQ(voorbeeld.cpAantalPages, 5);
    voorbeeld.TabIndex = 4;
    ASSERT_TRUE(Geef("menuknop44", Rapport(73)));
    EXPECT_EQ(voorbeeld.cpAantalPages, 2);
    EXPECT_EQ(voorbeeld.picPreview.size(), 2u);
    EXPECT_EQ(voorbeeld.TabCaptions(), (std::vector<std::string> { "Page 1", "Page 2" }));
    EXPECT_EQ(voorbeeld.TabIndex, 1);
    // One page after more: the count follows the tabs, print and PDF take one page.
    ASSERT_TRUE(Geef("menuknop44", ""));
    EXPECT_EQ(voorbeeld.cpAantalPages, 1);
    EXPECT_EQ(voorbeeld.TabCaptions(), std::vector<std::string> { "Page 1" });
}

TEST_F(HandOver, CompanyLogoOnlyUnderItsFlagAndWithTheFile)
{
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(QString::fromStdString((thuis() / "bedrijfslogo.jpg").string()), "JPG"));
    struct Geval {
        const char* menuknop;
        int vlag;
        bool bestand;
        bool metLogo;
    } gevallen[] = {
        { "menuknop44", 0, true, true }, { "menuknop44", -1, true, false }, // flag cleared
        { "menuknop44", 0, false, false }, // no file
        { "menuknop103", 0, true, true }, { "menuknop61", 1, true, true }, { "menuknop113", 7, true, true },
        { "menuknop524", 6, true, false }, // items of all creditors never
    };
    for (const auto& g : gevallen) {
        Staat().LogoAan = {};
        if (g.vlag >= 0)
            Staat().LogoAan[static_cast<std::size_t>(g.vlag)] = -1;
        if (!g.bestand)
            std::filesystem::rename(thuis() / "bedrijfslogo.jpg", thuis() / "weg.jpg");
        ASSERT_TRUE(Geef(g.menuknop, "Tekst\r\n"));
        if (!g.bestand)
            std::filesystem::rename(thuis() / "weg.jpg", thuis() / "bedrijfslogo.jpg");
        EXPECT_EQ(!voorbeeld.Logo.isNull(), g.metLogo) << g.menuknop << " " << g.vlag;
        EXPECT_EQ(readFile(thuis() / "Afdruk.rtf").find("\\jpegblip") != std::string::npos, g.metLogo);
        // The logo is drawn above the text: ink at the top margin, 1 inch (144 dots) wide.
        tkrtest::Inkt top = tkrtest::MeetInkt(voorbeeld.picPreview[0], QRect(0, 0, 1190, 160));
        EXPECT_EQ(top.vak.width() > 140, g.metLogo) << g.menuknop;
    }
}

TEST_F(HandOver, ActivationDisablesExcelAndTakesOverTheReminderRun)
{
    struct Geval {
        const char* menuknop;
        bool excel;
    } gevallen[] = { { "menuknop1", false }, { "menuknop61", false }, { "menuknop65", false },
        { "menuknop113", false }, { "menuknop114", false }, { "menuknop41", true }, { "menuknop103", true } };
    for (const auto& g : gevallen) {
        Afdrukvoorbeeld v;
        v.Opdracht = g.menuknop;
        EXPECT_EQ(v.Activeer(), g.excel) << g.menuknop;
    }

    writeFile(thuis() / "Afdruk.rtf", "laatste brief");
    writeFile(thuis() / "AfdrukTotaal.rtf", "alle brieven");
    voorbeeld.GetoondePagina = 2;
    voorbeeld.Activeer();
    EXPECT_EQ(voorbeeld.GetoondePagina, 0); // every activation shows page 1
    EXPECT_EQ(readFile(thuis() / "Afdruk.rtf"), "alle brieven");
    EXPECT_FALSE(std::filesystem::exists(thuis() / "AfdrukTotaal.rtf"));
    writeFile(thuis() / "Afdruk.rtf", "nieuw");
    voorbeeld.Activeer();
    EXPECT_EQ(readFile(thuis() / "Afdruk.rtf"), "nieuw");
}

TEST(Zoom, EighteenLevelsFrom200To30WithButtonsThatStopAtTheEnds)
{
    Afdrukvoorbeeld v;
    int getoond = 0;
    v.PictureShow = [&] { ++getoond; };
    for (int keer = 0; keer < 3; ++keer) { // filling again after changes gives the same list
        v.ZoomLijstVullen = true;
        v.VulZoomLijst();
        v.ZoomLijstVullen = false;
        v.ZoomPercentage = 100;
        ASSERT_EQ(v.cboPercent.size(), 18u);
        EXPECT_EQ(v.cboPercent.front(), "200%");
        EXPECT_EQ(v.cboPercent.back(), "30%");
        EXPECT_EQ(v.cboListIndex, 10);
        EXPECT_EQ(v.cboPercent[10], "100%");
        v.VergrootZoom();
        EXPECT_EQ(v.ZoomPercentage, 110);
        EXPECT_EQ(v.cboListIndex, 9);
    }
    EXPECT_EQ(getoond, 3); // the filling itself shows nothing
    v.KiesZoom(0);
    v.VergrootZoom();
    EXPECT_EQ(v.ZoomPercentage, 200);
    v.KiesZoom(17);
    v.VerkleinZoom();
    EXPECT_EQ(v.ZoomPercentage, 30);
    EXPECT_EQ(v.cboListIndex, 17);
}

TEST(Zoom, ScrollBarsShowForTheSidesThatDoNotFit)
{
    struct Geval {
        int breedte, hoogte;
        bool v, h;
        int vMax, vLarge, hMax;
    } gevallen[] = {
        { 4000, 2500, false, false, 0, 2000, 0 }, // fits
        { 4000, 9000, true, false, 9000 - 2735, 9000 - 2835, 0 }, // only taller: no corner
        { 9000, 9000, true, true, 9000 - 2735, 9000 - 2835, 9000 - 3995 },
    };
    for (const auto& g : gevallen) {
        Schuifbalken s = PasScrollbarsAan(g.breedte, g.hoogte, 4095, 2835, 3995, 2735);
        EXPECT_EQ(s.verticaal, g.v);
        EXPECT_EQ(s.horizontaal, g.h);
        EXPECT_EQ(s.hoek, g.h);
        if (g.v) {
            EXPECT_EQ(s.vMax, g.vMax);
            EXPECT_EQ(s.vLargeChange, g.vLarge);
        }
        if (g.h) {
            EXPECT_EQ(s.hMax, g.hMax);
        }
    }
    // One press and release of Down or Up moves the page 500 twips twice, within the bar.
    EXPECT_EQ(Schuif(Schuif(0, 500, 0, 5000), 500, 0, 5000), 1000);
    EXPECT_EQ(Schuif(Schuif(4700, 500, 0, 5000), 500, 0, 5000), 5000);
    EXPECT_EQ(Schuif(Schuif(300, -500, 0, 5000), -500, 0, 5000), 0);
}

TEST_F(HandOver, FontButtonsStepHalfAPointWithinTheirLimits)
{
    struct Geval {
        const char* menuknop;
        const char* instelling;
        const char* opgeslagen;
        int knop;
        bool opnieuw;
        const char* label;
        const char* daarna;
    } gevallen[] = {
        { "menuknop61", "FontFactuur", "10,5", 1, false, "10,5", "10,5" }, // at the top
        { "menuknop61", "FontFactuur", "10,5", 0, true, "10", "10" },
        { "menuknop44", "FontPeriodieken", "5,7", 0, true, "5,2", "5,2" },
        { "menuknop44", "FontPeriodieken", "5,5", 0, false, "5,5", "5,5" }, // at the bottom
        { "menuknop104", "FontReken", "9", 1, true, "9,5", "9,5" },
        { "menuknop31", "FontSaldi", "9", 1, false, "9", "9" }, // no font buttons for this code
    };
    for (const auto& g : gevallen) {
        Bewaar(g.instelling, g.opgeslagen);
        ASSERT_TRUE(Geef(g.menuknop, Rapport(3)));
        EXPECT_EQ(voorbeeld.WijzigFont(g.knop), g.opnieuw) << g.menuknop << " " << g.opgeslagen;
        if (g.opnieuw) {
            EXPECT_EQ(voorbeeld.Label1, g.label);
            ASSERT_TRUE(voorbeeld.MaakAfdrukVoorbeeld());
            EXPECT_EQ(voorbeeld.Label1, g.label); // rendered again at the new size
        }
        EXPECT_EQ(Opgeslagen(g.instelling), g.daarna);
    }
    // A code with font buttons but no setting renders again at the size it had.
    FontGrootte = 9;
    ASSERT_TRUE(Geef("menuknop63", Rapport(3)));
    EXPECT_TRUE(voorbeeld.WijzigFont(1));
    ASSERT_TRUE(voorbeeld.MaakAfdrukVoorbeeld());
    EXPECT_EQ(voorbeeld.Label1, "9");
}
