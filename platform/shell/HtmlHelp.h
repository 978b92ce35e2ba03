#pragma once
// The help of the program: HTML topic pages, one folder of pages per help book
// ("VUDAZOZ.chm" for the bookkeeping product, "RAZADEVO.chm" for service planning),
// in the folder "help" beside the program. `HtmlHelp` shows a book's pages through the
// desktop's browser, finds a book through its registration or the help folder, keeps
// book registrations, and reads and compares the versions of the help viewer and the
// browser component where the system records them. Its messages are boxes with the
// caption "HTML Help Class".
#include "platform/core/Product.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tkr::help {

// A file's version as its version information holds it, each part read as a signed
// 16-bit number.
struct BestandsVersie {
    int16_t major = 0, minor = 0, build = 0, revisie = 0;
};

// What the class asks of the system. The program's own serves the registrations from
// the settings store and opens pages with xdg-open; tests put another in its place.
class HelpSysteem {
public:
    virtual ~HelpSysteem() = default;
    // A string value under a root ("HKLM", "HKCR", ...) and key; the empty name finds
    // the key's default value. Found: its name and data.
    virtual bool LeesWaarde(const std::string& root, const std::string& sleutel, const std::string& naam,
        std::string& gevondenNaam, std::string& data)
        = 0;
    virtual bool SchrijfWaarde(const std::string& sleutel, const std::string& naam, const std::string& data)
        = 0;
    virtual void VerwijderWaarde(const std::string& sleutel, const std::string& naam) = 0;
    virtual bool SleutelBestaat(const std::string& sleutel) = 0;
    virtual std::optional<BestandsVersie> Versie(const std::string& pad) = 0;
    // Opens a page (a file URL, possibly with "#anchor"); false when nothing opened it.
    virtual bool Open(const std::string& url) = 0;
    // Shows the text of a popup at the mouse pointer.
    virtual void Popup(const std::string& tekst, const std::string& font, uint32_t voor, uint32_t achter) = 0;
    // Puts the window into What's-This mode.
    virtual void WatIsDit() = 0;
    // The program's string resource of that number; none when the program holds none.
    virtual std::optional<std::string> Tekst(int32_t nummer) = 0;
};

HelpSysteem& ProgrammaSysteem();

// The folder of the help books: $TKR_HELP when set, else "help" beside the program.
std::string HelpMap();

// "1.3" for "4.74.8702.00", "unknown" for a version the tables do not name.
std::string HelpViewerNaam(const std::string& versie);
std::string BrowserNaam(const std::string& versie);
// The version text: "6.00.0005" for 6.0.0.5, "10.00.19041.01" for 10.0.19041.1.
std::string FileVersionText(const BestandsVersie& v);

class HtmlHelp {
public:
    explicit HtmlHelp(HelpSysteem& systeem = ProgrammaSysteem());

    // Display operations; `CallingForm` owns the help window when HHShowOnTop is set.
    void HHDisplayTopicURL(uintptr_t CallingForm);
    void HHDisplayTopicID(uintptr_t CallingForm);
    void HHDisplaySearch(uintptr_t CallingForm);
    void HHDisplayKeyword(uintptr_t CallingForm);
    void HHDisplayIndex(uintptr_t CallingForm);
    void HHDisplayContents(uintptr_t CallingForm);
    void HHDisplayALink(uintptr_t CallingForm);
    // Type 2 with a number the program holds no string for throws std::out_of_range.
    void HHDisplayPopup(uintptr_t CallingForm);
    void HHDeleteJumpURLSysMenu(uintptr_t HH_hWnd);
    void HHInvokeWhatsThisHelp(uintptr_t CallingForm);
    void HHClose();

    void HHRegister(std::string& FileToRegister);
    void HHUnRegister(std::string& FileToUnRegister);
    std::string HHCheckRegistry(const std::string& FileToCheck);
    bool HHVerifyMinConfig(int32_t MinHHVersion, int32_t MinIEVersion);
    bool EnsureFileExists(std::string& FileToFind);
    // The help book of the running product (1), the library's text file (2).
    // The help book is the running program's.
    std::string HHSetHelpFile(int16_t intSelHelpFile, Product product) const;

    // Properties.
    const std::string& HHWindow() const { return hhWindow_; }
    void HHWindow(std::string v) { hhWindow_ = std::move(v); }
    const std::string& HHTopicURL() const { return hhTopicURL_; }
    void HHTopicURL(std::string v) { hhTopicURL_ = std::move(v); }
    int32_t HHTopicID() const { return hhTopicID_; }
    void HHTopicID(int32_t v) { hhTopicID_ = v; }
    const std::string& HHMsgTitle() const { return hhMsgTitle_; }
    void HHMsgTitle(std::string v) { hhMsgTitle_ = std::move(v); }
    const std::string& HHMsgText() const { return hhMsgText_; }
    void HHMsgText(std::string v) { hhMsgText_ = std::move(v); }
    const std::string& HHKeyword() const { return hhKeyword_; }
    void HHKeyword(std::string v) { hhKeyword_ = std::move(v); }
    const std::string& HHDefaultURL() const { return hhDefaultURL_; }
    void HHDefaultURL(std::string v) { hhDefaultURL_ = std::move(v); }
    const std::string& HHALink() const { return hhALink_; }
    void HHALink(std::string v) { hhALink_ = std::move(v); }
    const std::string& CHMFile() const { return chmFile_; }
    void CHMFile(std::string v) { chmFile_ = std::move(v); }
    bool HHShowOnTop() const { return hhShowOnTop_; }
    void HHShowOnTop(bool v) { hhShowOnTop_ = v; }
    const std::string& HHRegFileName() const { return hhRegFileName_; }
    const std::string& HHRegFilePath() const { return hhRegFilePath_; }
    bool HHRegFileExists() const { return hhRegFileExists_; }
    void HHPopupFile(std::string v) { popupFile_ = std::move(v); }
    void HHPopupID(int32_t v) { popupID_ = v; }
    void HHPopupText(std::string v) { popupText_ = std::move(v); }
    void HHPopupType(int32_t v) { popupType_ = v; }
    void HHPopupTextColor(uint32_t v) { popupTextColor_ = v; }
    void HHPopupBackColor(uint32_t v) { popupBackColor_ = v; }
    void HHPopupCustomTextColor(uint32_t v) { popupCustomTextColor_ = v; }
    void HHPopupCustomBackColor(uint32_t v) { popupCustomBackColor_ = v; }
    bool HHPopupCustomColors() const { return popupCustomColors_; }
    void HHPopupCustomColors(bool v) { popupCustomColors_ = v; }
    void HHPopupTextFont(std::string v) { popupTextFont_ = std::move(v); }
    void HHPopupTextSize(std::string v) { popupTextSize_ = std::move(v); }
    void HHPopupTextBold(bool v) { popupBold_ = v; }
    void HHPopupTextItalic(bool v) { popupItalic_ = v; }
    void HHPopupTextUnderline(bool v) { popupUnderline_ = v; }
    bool HHInstalled();
    std::string HHVersion();
    std::string IEVersion();
    std::string HHFriendlyName();
    std::string IEFriendlyName();
    uintptr_t HHWndHandle();

private:
    bool CheckHelpFileExtension(const std::string& naam);
    bool CheckPopupFileExtension(const std::string& naam);
    void ShowStopMessage(const std::string& tekst);
    void ShowWarningMessage(const std::string& tekst);
    void ShowInfoMessage(const std::string& tekst);
    void ReadHelpViewerVersion();
    void ReadBrowserVersion();
    void SetHelpViewerFriendlyName();
    void SetBrowserFriendlyName();
    // Checks the book and opens `pagina` in it (the book's first page when empty).
    void ToonPagina(const std::string& pagina);

    HelpSysteem& systeem_;
    std::string chmFile_, hhALink_, hhDefaultURL_, hhKeyword_, hhMsgText_, hhMsgTitle_;
    bool hhShowOnTop_ = false;
    int32_t hhTopicID_ = 0;
    std::string hhTopicURL_, hhWindow_, hhRegFileName_, hhRegFilePath_;
    bool hhRegFileExists_ = false;
    std::string popupFile_;
    int32_t popupType_ = 0;
    std::string popupText_;
    int32_t popupID_ = 0;
    uint32_t popupTextColor_ = 0, popupBackColor_ = 0, popupCustomTextColor_ = 0, popupCustomBackColor_ = 0;
    bool popupCustomColors_ = false;
    std::string popupTextFont_, popupTextSize_;
    bool popupBold_ = false, popupItalic_ = false, popupUnderline_ = false;
    std::string hhVersion_, ieVersion_, hhFriendlyName_, ieFriendlyName_;
    uintptr_t hhWndHandle_ = 0;
};

// The program's one instance, made on first use.
HtmlHelp& Gedeeld();

// Opens the topic page `onderwerp` ("Page.htm" or "Page.htm#anchor") of the help book
// `boek` in the help folder; a topic the book does not hold opens the book's first page,
// so F1 always shows a page.
void ToonOnderwerp(const std::string& boek, const std::string& onderwerp);

} // namespace tkr::help
