/*
 * Puts the process into a known state before a preview test and supplies the means to judge what
 * the preview made. The settings, printer and headless window are shared by the whole process, so
 * SetUp resets them and TearDown detaches the PDF output and the message box answerer. Rapport
 * makes input text, MeetInkt measures page pictures, and LibreOffice reads a report file back
 * through an outside program.
 */
#include "tests/output/preview/PreviewFixture.h"

#include "common/state/MainWindowPort.h"
#include "common/state/SharedState.h"
#include "data/Gedeeld.h"
#include "platform/locale/Locale.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Registry.h"
#include "platform/ui/MsgBox.h"

#include <cstdlib>
#include <dlfcn.h>

namespace tkrtest {

void PreviewFixture::SetUp()
{
    // The CUPS library that Qt's print plugin brings in can be unloaded at exit while
    // its thread data is still listed; the leak checker then reads memory that is
    // gone and stops the run. The library stays loaded.
    static void* cups = dlopen("libcups.so.2", RTLD_NOW | RTLD_NODELETE);
    (void)cups;
    // The 1 overwrites the value an earlier test left, which names that test's own folder.
    setenv("TKR_HOME", home_.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    tkr::locale::DecimaalTeken = ",";
    tkr::locale::LijstScheidingsteken = ";";
    tkr::FontGrootte = 0;
    tkr::Staat().SchermFactor = 1;
    tkr::Staat().LogoAan = {};
    tkr::InstalleerHoofdvenster(nullptr);
    // A fresh window also drops the banner text and colour of the previous test; the product is
    // set after it, or it would be lost.
    tkr::HeadlessHoofdvenster() = tkr::HeadlessMainWindow();
    tkr::HeadlessHoofdvenster().product = tkr::Product::Boekhouding;
    tkr::Printer::Huidig().PdfUitvoer((home_.path() / "printer.pdf").string());
    tkr::Printer::Huidig().Copies(1);
}

void PreviewFixture::TearDown()
{
    tkr::Printer::Huidig().PdfUitvoer({});
    tkr::ui::ZetBoxBeantwoorder(nullptr);
}

std::string PreviewFixture::banner() const
{
    return tkr::HeadlessHoofdvenster().panels[2];
}

long PreviewFixture::bannerKleur() const
{
    return tkr::HeadlessHoofdvenster().achtergrond;
}

std::string Rapport(int regels, const std::string& voor)
{
    std::string t;
    for (int i = 1; i <= regels; ++i)
        t += voor + std::to_string(i) + "\r\n";
    return t;
}

Inkt MeetInkt(const QImage& beeld, const QRect& binnen)
{
    // Clipping to the picture keeps pixel() within bounds.
    QRect gebied = binnen.isNull() ? beeld.rect() : binnen.intersected(beeld.rect());
    Inkt inkt;
    int l = INT32_MAX, t = INT32_MAX, r = -1, b = -1;
    for (int y = gebied.top(); y <= gebied.bottom(); ++y) {
        for (int x = gebied.left(); x <= gebied.right(); ++x) {
            // Only dots darker than grey 160 count, so faint edges of smoothed letters do not
            // widen the box.
            if (qGray(beeld.pixel(x, y)) < 160) {
                ++inkt.punten;
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
        }
    }
    // Without ink the box stays null. Both corners are inclusive: 100 to 387 is 288 wide.
    if (r >= 0)
        inkt.vak = QRect(QPoint(l, t), QPoint(r, b));
    return inkt;
}

std::string LibreOffice(
    const std::filesystem::path& bestand, const std::string& doel, const std::string& invoerFilter)
{
    const auto map = bestand.parent_path() / "lo";
    std::filesystem::create_directories(map);
    std::vector<std::string> argv = { "soffice", "-env:UserInstallation=file://" + (map / "profiel").string(),
        "--headless", "--norestore" };
    if (!invoerFilter.empty())
        argv.push_back("--infilter=" + invoerFilter);
    argv.insert(argv.end(), { "--convert-to", doel, "--outdir", (map / "uit").string(), bestand.string() });
    std::string uitvoer;
    runProgram(argv, &uitvoer);
    // "csv:..." gives "csv"; without a colon the whole of `doel` is the extension.
    const std::string extensie = doel.substr(0, doel.find(':'));
    auto uit = map / "uit" / (bestand.stem().string() + "." + extensie);
    // A failed conversion returns the program's output as text, so a failing comparison shows it.
    if (!std::filesystem::exists(uit))
        return "(LibreOffice wrote nothing: " + uitvoer + ")";
    return readFile(uit);
}

} // namespace tkrtest
