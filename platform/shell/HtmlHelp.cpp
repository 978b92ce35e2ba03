/*
 * Finds a help book, picks a page in it and hands the page's file URL to the system; around that
 * it keeps registrations, shows popups and names component versions. Callers set properties such
 * as CHMFile first, and a display call then runs through ToonPagina, EnsureFileExists and
 * VindPagina to HelpSysteem::Open. HHCheckRegistry reports through the hhReg fields, which
 * EnsureFileExists, HHRegister and HHUnRegister read right after calling it. HtmlHelp reaches
 * registrations, versions and the browser through HelpSysteem, which Programma implements with the
 * settings store, xdg-open and Qt.
 */
#include "platform/shell/HtmlHelp.h"

#include "platform/app/App.h"
#include "platform/settings/AppSettings.h"
#include "platform/shell/ShellExecute.h"
#include "platform/ui/MsgBox.h"

#include <QCoreApplication>
#include <QCursor>
#include <QToolTip>
#include <QWhatsThis>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <glob.h>
#include <map>
#include <span>
#include <stdexcept>

namespace fs = std::filesystem;

namespace tkr::help {
namespace {

constexpr const char* kCaption = "HTML Help Class";
constexpr const char* kRegistratieSleutel = "Software\\Microsoft\\Windows\\HTML Help";
constexpr const char* kViewerSleutel = "CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32";
constexpr const char* kBrowserSleutel = "CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32";
constexpr const char* kTypeLibSleutel = "SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}";

std::string Klein(std::string s)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char above 127 can have.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool Gelijk(const std::string& a, const std::string& b)
{
    return Klein(a) == Klein(b);
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The text after the last folder separator.
std::string KaleNaam(const std::string& pad)
{
    const auto p = pad.find_last_of('/');
    return p == std::string::npos ? pad : pad.substr(p + 1);
}

std::string TrimAtNul(const std::string& s)
{
    const auto p = s.find('\0');
    return p == std::string::npos ? s : s.substr(0, p);
}

// Paths of this system have no short forms.
std::string LongPathFromShort(const std::string& pad)
{
    return pad;
}

// Pads with zeros to at least `cijfers` characters and keeps longer numbers whole: Getal(5, 4)
// gives "0005", Getal(8702, 2) gives "8702".
std::string Getal(int waarde, int cijfers)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%0*d", cijfers, waarde);
    return buf;
}

// The page of the book whose name matches without regard to case.
std::optional<fs::path> VindPagina(const fs::path& boek, const std::string& pagina)
{
    std::error_code ec;
    // A name with a separator, or one of the dot names, could lead out of the book's folder. The
    // empty name is refused too, which is how ToonPagina comes to the first page.
    if (pagina.empty() || pagina.find('/') != std::string::npos || pagina == "." || pagina == "..")
        return std::nullopt;
    // The exact spelling wins; the folder is only searched when it fails, for links whose case
    // differs from the file's on a case-sensitive file system.
    if (fs::is_regular_file(boek / pagina, ec))
        return boek / pagina;
    for (const auto& e : fs::directory_iterator(boek, ec))
        if (e.is_regular_file(ec) && Gelijk(e.path().filename().string(), pagina))
            return e.path();
    return std::nullopt;
}

// The first page of a book: the book's "Snel aan de slag".
std::string EerstePagina(const std::string& boek)
{
    return Gelijk(KaleNaam(boek), "RAZADEVO.chm") ? "ZEPTSnelaandeslag.htm" : "TKRSnelaandeSlag.htm";
}

// Keeps registry-like values in the settings store: the root and key become the section, the value
// name the entry. Writing and deleting use HKLM, the root under which HHCheckRegistry looks for
// registrations.
class Programma : public HelpSysteem {
public:
    bool LeesWaarde(const std::string& root, const std::string& sleutel, const std::string& naam,
        std::string& gevondenNaam, std::string& data) override
    {
        const std::string r = Klein(root);
        static const char* const roots[] = { "hkcu", "hklm", "hku", "hkdd", "hkcc", "hkcr" };
        if (std::find(std::begin(roots), std::end(roots), r) == std::end(roots))
            return false;
        // The default "\x01" marks a missing entry, so a value stored as empty text still counts
        // as found. A bare file name is registered with such an empty folder.
        const std::string waarde
            = settings::GetSetting(App::Title, Sectie(root, sleutel), Naam(naam), "\x01");
        if (waarde == "\x01")
            return false;
        // Hands back the name as the caller spelled it; HHCheckRegistry keeps that spelling in
        // hhRegFileName_.
        gevondenNaam = naam;
        data = waarde;
        return true;
    }
    bool SchrijfWaarde(const std::string& sleutel, const std::string& naam, const std::string& data) override
    {
        try {
            settings::SaveSetting(App::Title, Sectie("HKLM", sleutel), Naam(naam), data);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
    void VerwijderWaarde(const std::string& sleutel, const std::string& naam) override
    {
        try {
            settings::DeleteSetting(App::Title, Sectie("HKLM", sleutel), Naam(naam));
        } catch (const std::exception&) {
            // The viewer asks no answer: a value that cannot be removed is read again as before.
        }
    }
    // No component registers itself here, so no key of the viewer's is found.
    bool SleutelBestaat(const std::string&) override { return false; }
    // Files of this system carry no version information.
    std::optional<BestandsVersie> Versie(const std::string&) override { return std::nullopt; }
    bool Open(const std::string& url) override { return Shell::Start("xdg-open", url, 3000); }
    void Popup(const std::string& tekst, const std::string&, uint32_t, uint32_t) override
    {
        // A tooltip takes only the text; the font and the two colours are not used here.
        QToolTip::showText(QCursor::pos(), QString::fromStdString(tekst));
    }
    void WatIsDit() override { QWhatsThis::enterWhatsThisMode(); }
    // The program carries no string resources.
    std::optional<std::string> Tekst(int32_t) override { return std::nullopt; }

private:
    // For the book registrations this gives "Help HKLM\Software\Microsoft\Windows\HTML Help".
    // Reader, writer and remover all build the section here, so a change applies to the three
    // together, but existing entries stay under the old name.
    static std::string Sectie(const std::string& root, const std::string& sleutel)
    {
        return "Help " + root + "\\" + sleutel;
    }
    // The key's default value has an empty name, which is stored as "@".
    static std::string Naam(const std::string& naam) { return naam.empty() ? "@" : naam; }
};

// One row of a minimum-version table: the number a caller passes to HHVerifyMinConfig and the
// version text it stands for.
struct Minimum {
    int32_t code;
    const char* versie;
};
constexpr Minimum kViewerMinimum[] = { { 16, "4.72.7290" }, { 17, "4.72.7323" }, { 18, "4.72.7325" },
    { 19, "4.72.8164.0" }, { 20, "4.73.8252" }, { 21, "4.73.8412" }, { 22, "4.73.8474" }, { 23, "4.73.8561" },
    { 24, "4.74.8566" }, { 25, "4.74.8637" }, { 26, "4.74.8702" } };
constexpr Minimum kBrowserMinimum[] = { { 256, "4.70.1155" }, { 257, "4.70.1158" }, { 258, "4.70.1215" },
    { 259, "4.70.1300" }, { 260, "4.71.1008.3" }, { 261, "4.71.1712.5" }, { 262, "4.72.2106.7" },
    { 263, "4.72.3110.03" }, { 264, "4.72.3612.1707" }, { 265, "5.00.0518.5" }, { 266, "5.00.0910.1308" },
    { 267, "5.00.2014.213" }, { 268, "5.00.2314.1000" }, { 269, "5.00.2614.3500" }, { 270, "5.0.2717.2000" },
    { 271, "5.00.2721.1400" }, { 272, "5.00.2919.800" }, { 273, "5.00.2919.3800" } };

// Gives nullptr for a code the table does not hold; HHVerifyMinConfig counts that as not met.
const char* MinimumVan(std::span<const Minimum> tabel, int32_t code)
{
    for (const auto& m : tabel)
        if (m.code == code)
            return m.versie;
    return nullptr;
}

} // namespace

HelpSysteem& ProgrammaSysteem()
{
    static Programma p;
    return p;
}

std::string HelpMap()
{
    if (const char* h = std::getenv("TKR_HELP"); h && *h)
        return h;
    // applicationDirPath needs an application object, so without one the folder comes from the
    // running executable's link. If that link cannot be read, the path is empty and the result is
    // the relative "help".
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath().toStdString() + "/help";
    std::error_code ec;
    return (fs::read_symlink("/proc/self/exe", ec).parent_path() / "help").string();
}

// The lookup is on the exact text, so the keys must have the form FileVersionText produces:
// 4.74.8702.0 becomes "4.74.8702.00" and gives "1.3".
std::string HelpViewerNaam(const std::string& versie)
{
    static const std::map<std::string, std::string> namen = { { "4.72.7290.00", "1.0" },
        { "4.72.7323.00", "1.1" }, { "4.72.7325.00", "1.1a" }, { "4.72.8164.00", "1.1b" },
        { "4.73.8252.00", "1.2" }, { "4.73.8412.00", "1.21" }, { "4.73.8474.00", "1.21a" },
        { "4.73.8561.00", "1.22" }, { "4.74.8566.00", "1.3 Windows 2000 Beta" },
        { "4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta" }, { "4.74.8702.00", "1.3" } };
    const auto it = namen.find(versie);
    return it == namen.end() ? "unknown" : it->second;
}

std::string BrowserNaam(const std::string& versie)
{
    static const std::map<std::string, std::string> namen = { { "4.70.1155.0000", "3.0" },
        { "4.70.1158.0000", "3.0 OSR2" }, { "4.70.1215.0000", "3.02" }, { "4.70.1300.0000", "3.02" },
        { "4.71.1008.3000", "4.0 PP2" }, { "4.71.1712.5000", "4.0" }, { "4.72.2106.7000", "4.01" },
        { "4.72.3110.0300", "4.0 SP1" }, { "4.72.3612.1707", "4.0 SP2" }, { "5.00.0518.5000", "5.0 beta 1" },
        { "5.00.0910.1308", "5.0 beta 2" }, { "5.00.2014.2130", "5.0" },
        { "5.00.2314.1000", "5.0a (Office 2000)" }, { "5.00.2614.3500", "5.0b (Windows 98 SE)" },
        { "5.00.2717.2000", "5.0c (Icon Security Issue Update)" },
        { "5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)" },
        { "5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)" },
        { "5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)" }, { "5.00.2919.6307", "5.01" },
        { "5.50.3825.1300", "5.5 Platform Preview" } };
    const auto it = namen.find(versie);
    return it == namen.end() ? "unknown" : it->second;
}

std::string FileVersionText(const BestandsVersie& v)
{
    std::string t = std::to_string(v.major) + "." + Getal(v.minor, 2) + ".";
    // With a build above zero there are four parts, the last two padded to two digits. Otherwise
    // the build is left out and the revision takes four digits.
    if (v.build > 0)
        return t + Getal(v.build, 2) + "." + Getal(v.revisie, 2);
    return t + Getal(v.revisie, 4);
}

// Only a reference is kept, so `systeem` must outlive this object.
HtmlHelp::HtmlHelp(HelpSysteem& systeem)
    : systeem_(systeem)
{
}

void HtmlHelp::ShowStopMessage(const std::string& tekst)
{
    ui::MsgBox(tekst, ui::vbOKOnly | ui::vbCritical, kCaption);
}

void HtmlHelp::ShowWarningMessage(const std::string& tekst)
{
    ui::MsgBox(tekst, ui::vbOKOnly | ui::vbExclamation, kCaption);
}

void HtmlHelp::ShowInfoMessage(const std::string& tekst)
{
    ui::MsgBox(tekst, ui::vbOKOnly | ui::vbInformation, kCaption);
}

bool HtmlHelp::CheckHelpFileExtension(const std::string& naam)
{
    // The length is tested first: for a shorter name size() - 3 would wrap around and substr would
    // throw. An empty name therefore ends in the warning as well.
    if (naam.size() >= 3 && Gelijk(naam.substr(naam.size() - 3), "chm"))
        return true;
    ShowWarningMessage(naam + " is not a valid HTML Help file.");
    return false;
}

bool HtmlHelp::CheckPopupFileExtension(const std::string& naam)
{
    if (naam.size() >= 3 && Gelijk(naam.substr(naam.size() - 3), "txt"))
        return true;
    ShowWarningMessage(
        "The file specified as the text popup source, '" + naam + "', is not a valid popup file.");
    return false;
}

// Resolves and tests a book's path, and writes the resolved path back into the argument. A bare
// name goes to its registered folder, else to the help folder: with TKR_HELP set to "/srv/help",
// an unregistered "VUDAZOZ.chm" becomes "/srv/help/VUDAZOZ.chm". A name with a separator is tested
// as it stands.
bool HtmlHelp::EnsureFileExists(std::string& FileToFind)
{
    if (FileToFind.find('/') == std::string::npos) {
        HHCheckRegistry(FileToFind);
        // Folder and name are joined with nothing between them, so the registered folder must end
        // in "/", as HHRegister stores it for a path.
        if (!hhRegFileName_.empty())
            FileToFind = hhRegFilePath_ + hhRegFileName_;
        else
            FileToFind = HelpMap() + "/" + FileToFind;
    }
    glob_t g {};
    // glob accepts folders as well as files, which matters because a book is a folder of pages.
    // Wildcards in the name also count, and one match is enough.
    const bool gevonden = ::glob(FileToFind.c_str(), GLOB_NOSORT, nullptr, &g) == 0 && g.gl_pathc > 0;
    globfree(&g);
    if (gevonden)
        return true;
    ShowWarningMessage("The file " + FileToFind
        + " does not exist.\nPlease make sure the correct path and file name have been specified.");
    return false;
}

// Looks up the registration by bare file name and leaves the outcome in the hhReg fields: the name
// is empty when none is found. An empty argument or a wrong extension returns before the lookup
// and keeps the name and folder of an earlier check, so callers test the extension first.
std::string HtmlHelp::HHCheckRegistry(const std::string& FileToCheck)
{
    if (FileToCheck.empty())
        return {};
    hhRegFileExists_ = false;
    if (!CheckHelpFileExtension(FileToCheck))
        return "False";
    const std::string kaal = KaleNaam(FileToCheck);
    std::string naam, data;
    if (!systeem_.LeesWaarde("HKLM", kRegistratieSleutel, kaal, naam, data)) {
        hhRegFileName_.clear();
        hhRegFilePath_.clear();
        return "False";
    }
    hhRegFileName_ = naam;
    hhRegFilePath_ = data;
    // The added "/" makes EnsureFileExists take this as a full path. Without it a bare name would
    // call back into this method, and the two would recurse. A doubled separator does no harm.
    std::string pad = hhRegFilePath_ + "/" + hhRegFileName_;
    // A registered book whose folder is gone brings up the warning of EnsureFileExists; the name
    // and folder stay filled and only hhRegFileExists_ remains false.
    if (EnsureFileExists(pad))
        hhRegFileExists_ = true;
    return "False";
}

void HtmlHelp::ToonPagina(const std::string& pagina)
{
    if (!CheckHelpFileExtension(chmFile_))
        return;
    // Rewrites chmFile_ to the full path, so the next display call skips the registration lookup
    // until CHMFile is set again.
    if (!EnsureFileExists(chmFile_))
        return;
    // "Page.htm#deel" splits into "Page.htm" and "#deel", the anchor keeping its "#". Without a
    // "#", find gives npos, substr takes the whole text and the anchor is empty.
    const std::string zonderAnker = pagina.substr(0, pagina.find('#'));
    const std::string anker = zonderAnker.size() < pagina.size() ? pagina.substr(zonderAnker.size()) : "";
    std::optional<fs::path> pad = VindPagina(chmFile_, zonderAnker);
    const bool eigen = pad.has_value();
    // An empty or unknown page falls back to the book's first page. The anchor is then dropped,
    // because it names a place in the page that was asked for.
    if (!pad)
        pad = VindPagina(chmFile_, EerstePagina(chmFile_));
    if (!pad)
        return;
    if (systeem_.Open("file://" + fs::absolute(*pad).string() + (eigen ? anker : "")))
        hhWndHandle_ = 1;
}

void HtmlHelp::HHDisplayTopicURL(uintptr_t)
{
    ToonPagina(hhTopicURL_);
}

void HtmlHelp::HHDisplayTopicID(uintptr_t)
{
    ToonPagina({});
}

void HtmlHelp::HHDisplaySearch(uintptr_t)
{
    ToonPagina({});
}

void HtmlHelp::HHDisplayKeyword(uintptr_t)
{
    ToonPagina({});
}

void HtmlHelp::HHDisplayIndex(uintptr_t)
{
    ToonPagina({});
}

void HtmlHelp::HHDisplayContents(uintptr_t)
{
    ToonPagina({});
}

void HtmlHelp::HHDisplayALink(uintptr_t)
{
    // The book is checked even when there is no default URL, so a missing book is still reported.
    // ToonPagina repeats the checks on the path resolved here.
    if (!CheckHelpFileExtension(chmFile_) || !EnsureFileExists(chmFile_))
        return;
    // An associative link finds no page here; the viewer would show the default URL.
    if (!Trim(hhDefaultURL_).empty())
        ToonPagina(hhDefaultURL_);
}

// Type 4 shows popupText_ and type 2 a string resource. Type 0 and unlisted types show nothing.
// The colours, font and styles hold for one popup: they are reset after it is shown, but not when
// the method leaves early or throws.
void HtmlHelp::HHDisplayPopup(uintptr_t)
{
    if (popupType_ == 0)
        return;
    if (popupType_ == 1 && (!CheckHelpFileExtension(chmFile_) || !EnsureFileExists(chmFile_)))
        return;
    std::string tekst;
    if (popupType_ == 4) {
        if (popupText_.empty())
            return;
        tekst = popupText_;
    } else if (popupType_ == 2) {
        const std::optional<std::string> resource = systeem_.Tekst(popupID_);
        // Programma holds no string resources, so with it type 2 always ends in this exception.
        if (!resource)
            throw std::out_of_range("HTML Help Class: no string resource " + std::to_string(popupID_));
        tekst = *resource;
    } else if (popupType_ != 1) {
        return;
    }
    if (popupTextFont_.empty())
        popupTextFont_ = "Arial";
    if (popupTextSize_.empty())
        popupTextSize_ = "10";
    // Builds a text such as "Arial, 10, ascii, Bold Italic ", in the fixed order name, size,
    // character set, styles.
    std::string font = popupTextFont_ + ", " + popupTextSize_ + ", ascii, ";
    if (popupBold_)
        font += "Bold ";
    if (popupItalic_)
        font += "Italic ";
    if (popupUnderline_)
        font += "Underline";
    if (popupType_ == 1 && !CheckPopupFileExtension(popupFile_))
        return;
    // The switch picks both colours together; a custom text colour is never paired with the
    // ordinary background.
    const uint32_t voor = popupCustomColors_ ? popupCustomTextColor_ : popupTextColor_;
    const uint32_t achter = popupCustomColors_ ? popupCustomBackColor_ : popupBackColor_;
    systeem_.Popup(tekst, font, voor, achter);
    // popupCustomColors_, the type and the text are not reset, so they carry over to the next
    // popup.
    popupTextColor_ = popupBackColor_ = popupCustomTextColor_ = popupCustomBackColor_ = 0;
    popupTextFont_ = "Arial";
    popupTextSize_ = "10";
    popupBold_ = popupItalic_ = popupUnderline_ = false;
}

void HtmlHelp::HHDeleteJumpURLSysMenu(uintptr_t)
{
    // The browser's windows carry no jump item of ours.
}

void HtmlHelp::HHInvokeWhatsThisHelp(uintptr_t)
{
    systeem_.WatIsDit();
}

void HtmlHelp::HHClose()
{
    // The pages are shown by the desktop's browser, whose windows are its own.
}

// Selection 2 gives the same bare name for every product, selection 1 a full path in the help
// folder. Any other selection or product gives empty text.
std::string HtmlHelp::HHSetHelpFile(int16_t intSelHelpFile, Product product) const
{
    if (intSelHelpFile == 2)
        return "Library.txt";
    if (intSelHelpFile != 1)
        return {};
    if (product == Product::Service)
        return HelpMap() + "/RAZADEVO.chm";
    if (product == Product::Boekhouding)
        return HelpMap() + "/VUDAZOZ.chm";
    return {};
}

// Stores the book's folder under its bare name, after making sure that it is not registered yet
// and exists. The argument is changed along the way: on success it holds just the file name.
void HtmlHelp::HHRegister(std::string& FileToRegister)
{
    if (FileToRegister.empty() || !CheckHelpFileExtension(FileToRegister))
        return;
    HHCheckRegistry(FileToRegister);
    if (!hhRegFileName_.empty()) {
        ShowInfoMessage("The file " + FileToRegister + " is already registered.  "
            + "HHRegister will not be run as no action need be taken.");
        return;
    }
    // Copied before EnsureFileExists can rewrite the argument, so the stored folder comes from the
    // path as the caller gave it.
    const std::string gegeven = FileToRegister;
    if (!CheckHelpFileExtension(FileToRegister) || !EnsureFileExists(FileToRegister))
        return;
    FileToRegister = KaleNaam(FileToRegister);
    // Cutting the name off the end keeps the separator: "/opt/help/VUDAZOZ.chm" gives
    // "/opt/help/". The size test keeps the unsigned subtraction from wrapping around.
    const std::string map = gegeven.size() >= FileToRegister.size()
        ? gegeven.substr(0, gegeven.size() - FileToRegister.size())
        : std::string();
    if (!systeem_.SchrijfWaarde(kRegistratieSleutel, FileToRegister, map)) {
        ShowWarningMessage("HTML Help Class: HHRegister Error");
        // Reads the store again, so that the hhReg fields show what it holds after the failed
        // write.
        HHCheckRegistry(FileToRegister);
    }
}

void HtmlHelp::HHUnRegister(std::string& FileToUnRegister)
{
    if (FileToUnRegister.empty() || !CheckHelpFileExtension(FileToUnRegister))
        return;
    // The fields this fills decide whether there is anything to remove. For a registered book
    // whose files are gone the warning appears, but the removal goes on.
    HHCheckRegistry(FileToUnRegister);
    if (hhRegFileName_.empty()) {
        ShowInfoMessage("The file " + FileToUnRegister + " is not registered.  "
            + "HHUnRegister will not be run as no action need be taken.");
        return;
    }
    FileToUnRegister = KaleNaam(FileToUnRegister);
    systeem_.VerwijderWaarde(kRegistratieSleutel, FileToUnRegister);
    // VerwijderWaarde reports no failure; reading again shows in the hhReg fields whether the
    // registration is really gone.
    HHCheckRegistry(FileToUnRegister);
}

// Goes from the registered path to the file and its version text. When the registration or the
// file is missing it shows a message and leaves hhVersion_ as it was; a file without version
// information makes it empty.
void HtmlHelp::ReadHelpViewerVersion()
{
    std::string naam, data;
    if (!systeem_.LeesWaarde("HKCR", kViewerSleutel, "", naam, data)) {
        ShowStopMessage("Hhctrl.ocx is not registered.  Please install HTML Help.");
        return;
    }
    // Registry data can carry a terminating NUL, which would otherwise be part of the std::string.
    const std::string pad = LongPathFromShort(TrimAtNul(data));
    std::error_code ec;
    if (!fs::exists(pad, ec)) {
        ShowStopMessage("Hhctrl.ocx is not in its registered location.  Please reinstall HTML Help.");
        return;
    }
    const auto v = systeem_.Versie(pad);
    hhVersion_ = v ? FileVersionText(*v) : std::string();
}

// Follows the same steps as ReadHelpViewerVersion, for the browser component and ieVersion_.
void HtmlHelp::ReadBrowserVersion()
{
    std::string naam, data;
    if (!systeem_.LeesWaarde("HKCR", kBrowserSleutel, "", naam, data)) {
        ShowStopMessage("Shdocvw.dll is not registered.  Please install Internet Explorer.");
        return;
    }
    const std::string pad = LongPathFromShort(TrimAtNul(data));
    std::error_code ec;
    if (!fs::exists(pad, ec)) {
        ShowStopMessage(
            "Internet Explorer is not in its registered location.  Please reinstall Internet Explorer.");
        return;
    }
    const auto v = systeem_.Versie(pad);
    ieVersion_ = v ? FileVersionText(*v) : std::string();
}

void HtmlHelp::SetHelpViewerFriendlyName()
{
    // Reads only when no version is held yet, while HHVersion reads at each call. If the read
    // yields nothing, the empty text is not in the table and the name becomes "unknown".
    if (hhVersion_.empty())
        ReadHelpViewerVersion();
    hhFriendlyName_ = HelpViewerNaam(hhVersion_);
}

void HtmlHelp::SetBrowserFriendlyName()
{
    if (ieVersion_.empty())
        ReadBrowserVersion();
    ieFriendlyName_ = BrowserNaam(ieVersion_);
}

// Both components must reach their minimum for true. The versions are read anew first, so a
// missing component brings up its message here.
bool HtmlHelp::HHVerifyMinConfig(int32_t MinHHVersion, int32_t MinIEVersion)
{
    ReadHelpViewerVersion();
    ReadBrowserVersion();
    bool viewer = false, browser = false;
    // An equal version passes although the texts differ in length: "4.74.8702.00" sorts after its
    // prefix "4.74.8702". An empty version sorts before each minimum and fails.
    if (const char* min = MinimumVan(kViewerMinimum, MinHHVersion))
        viewer = Klein(hhVersion_) >= Klein(min);
    else
        hhVersion_ = "unknown";
    if (const char* min = MinimumVan(kBrowserMinimum, MinIEVersion))
        browser = Klein(ieVersion_) >= Klein(min);
    else
        ieVersion_ = "unknown";
    // A version set to "unknown" above is not empty, so it is not read again here and its friendly
    // name is "unknown" too.
    SetHelpViewerFriendlyName();
    SetBrowserFriendlyName();
    return viewer && browser;
}

bool HtmlHelp::HHInstalled()
{
    return systeem_.SleutelBestaat(kTypeLibSleutel);
}

std::string HtmlHelp::HHVersion()
{
    ReadHelpViewerVersion();
    return hhVersion_;
}

std::string HtmlHelp::IEVersion()
{
    ReadBrowserVersion();
    return ieVersion_;
}

std::string HtmlHelp::HHFriendlyName()
{
    SetHelpViewerFriendlyName();
    return hhFriendlyName_;
}

std::string HtmlHelp::IEFriendlyName()
{
    SetBrowserFriendlyName();
    return ieFriendlyName_;
}

uintptr_t HtmlHelp::HHWndHandle()
{
    // The message is only a notice; the caller still gets 0.
    if (hhWndHandle_ == 0)
        ShowInfoMessage("No HTML Help window handle to retrieve.");
    return hhWndHandle_;
}

HtmlHelp& Gedeeld()
{
    // Made at the first call and shared from then on, so properties set by one caller remain for
    // the next.
    static HtmlHelp h;
    return h;
}

void ToonOnderwerp(const std::string& boek, const std::string& onderwerp)
{
    HtmlHelp& h = Gedeeld();
    // Set at each call, because the shared instance may hold another book, or this one's path as
    // resolved earlier.
    h.CHMFile(boek);
    h.HHTopicURL(onderwerp);
    h.HHDisplayTopicURL(0);
}

} // namespace tkr::help
