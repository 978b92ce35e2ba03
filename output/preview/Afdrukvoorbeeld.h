#pragma once
// The print preview without its widgets: the report box, the font-size label, the page
// pictures with their tabs, the zoom list and the scroll ranges, and the commands that
// work on the pages (print, PDF, font size). The window frmPreview shows this state and
// forwards the user's keys and clicks; tests drive it directly.
#include "output/preview/Paginering.h"

#include <QImage>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tkr {

class Printer;

// The addressee of a document handed to the preview: the name the mail form opened from
// the preview offers, and the debtor (0: none) whose stored mail address it offers and with
// whom it stores the address typed there in turn. A report has none.
struct AfdrukRelatie {
    std::string naam;
    int64_t nummer = 0; // 0: none
    std::string email;
};

// What a screen hands the preview: the text it made (fixed-width lines, each ended by
// CR LF), its kind ("Factuur", "Pakbon", "Brief", "Overzicht"; empty for a report) and its
// addressee. The preview keeps it for as long as it shows it, and renders it again from it.
struct AfdrukDocument {
    std::string tekst;
    std::string soort {};
    AfdrukRelatie relatie {};
    // A letter of a reminder run of several: the preview leaves "AfdrukTotaal.rtf" to the
    // run, which hands all letters over at its end.
    bool inBriefReeks = false;
};

class Afdrukvoorbeeld {
public:
    // What the hand-over asks of the window around it; all may stay empty.
    std::function<void()> Verberg;
    std::function<void()> Toon; // show the window and give it the focus
    std::function<void()> PictureShow; // the zoom changed: show the page at the new size

    // RichTextBox1: the report as the box holds it, and its font size.
    std::string RichTextBox1;
    double BoxFontGrootte = 9;
    // Label1: the font size as text, in the user's number format.
    std::string Label1;
    // The company logo pasted into the box for this report (null: none).
    QImage Logo;

    // The page pictures, one per tab; cpAantalPages follows the tabs.
    std::vector<QImage> picPreview;
    int16_t cpAantalPages = 1;
    int TabIndex = 0; // the selected tab, 0 for "Page 1"
    int GetoondePagina = 0; // the page picture on screen (0-based)
    std::vector<std::string> TabCaptions() const;

    // Zoom.
    std::vector<std::string> cboPercent;
    int cboListIndex = -1;
    int16_t ZoomPercentage = 100;
    bool ZoomLijstVullen = false;
    void VulZoomLijst();
    void KiesZoom(int index); // Click/Change of the zoom box
    void VergrootZoom();
    void VerkleinZoom();

    // The printer page in twips, as the last rendering used it.
    Preview::PaginaMaat Pagina;

    // Font size of the report kind.
    void GetFontGrootte();
    void SaveFontGrootte();

    // The document shown, as the hand-over set it; the mail form the preview opens takes
    // its kind and addressee.
    AfdrukDocument Document;
    // The command of the screen the report came from: its font setting, its buttons and
    // what happens when the preview closes.
    std::string Opdracht;

    // Hand-over: true when the pages are rendered and the window shown; false after
    // the banner that the report file is in use or cannot be written.
    bool MaakAfdrukVoorbeeld();

    // Renders the box into the page pictures (tabs follow the page count).
    void MaakPaginas(const Preview::Marges& marges = {});

    // The window's activation: the Excel button's state and the letters of "AfdrukTotaal.rtf"
    // taken over into "Afdruk.rtf" (not for a letter of a run of several). Returns
    // whether the Excel button stays enabled.
    bool Activeer();

    // Print: every page on the printer, once per copy. Returns false after the
    // "Printer Error" box.
    bool DrukPaginasAf(Printer& printer);

    // PDF: the page bitmaps, "Afdruk.pdf" from them, the bitmaps deleted again.
    void MaakPdfVanPaginas();

    // Font Klein (0) and Font Groot (1): true when the report is to be rendered again.
    bool WijzigFont(int index);
    // The button is at its limit (Klein at 5.5 points, Groot at 10.5): it does nothing.
    static bool AanFontGrens(int index);

    // Toolbar state read by the window.
    bool ExcelIngeschakeld = true;
};

// The ranges of the scroll bars for a shown page of `pagina` inside a viewport with
// the given outer and inner sizes (twips).
struct Schuifbalken {
    bool verticaal = false;
    int vMax = 0;
    int vLargeChange = 2000;
    bool horizontaal = false;
    int hMax = 0;
    int hLargeChange = 2000;
    bool hoek = false;
};
Schuifbalken PasScrollbarsAan(int paginaBreedte, int paginaHoogte, int buitenBreedte, int buitenHoogte,
    int binnenBreedte, int binnenHoogte);

// One step of the page keys on a scroll bar value: within min and max.
int Schuif(int waarde, int stap, int minimum, int maximum);

namespace Preview {

// The settings value of the report font for a command code; empty when it has none.
std::string FontInstelling(const std::string& menuknop);
// The index of the logo flag that applies to a command code, -1 for none.
int LogoVlag(const std::string& menuknop);
// Command codes for which the Excel button is disabled.
bool ExcelUit(const std::string& menuknop);
// Command codes for which the font buttons act.
bool FontKnoppenWerken(const std::string& menuknop);
// Command codes for which the Word button opens the report.
bool WordOpent(const std::string& menuknop);

// A font size as the label shows it ("9", "9,5").
std::string FontTekst(double grootte);
// The label read back as a number (the user's decimal sign); 9 when it is none.
double FontWaarde(const std::string& tekst);

// The outputs.
// Hand the report files to the desktop; false after the red banner that it failed.
bool OpenAfdrukRtf();
bool OpenAfdrukCsv();
void PrintAfdrukTxt();
void AfdrukkenAfgebroken();
// True when another program holds the file open (the word processor's lock file, or
// a lock on the file); shows the red banner then, and clears the banner otherwise.
bool IsBestandInGebruik(const std::string& pad);
// A PDF of page bitmaps, one a page, each 19 cm wide at 1 cm from the left and the
// top, opened in the viewer when `openen`; false after the banner that says why.
bool SchrijfBeeldPdf(const std::string& pad, const std::vector<std::string>& bitmaps, bool openen);
// The PDF of the bookkeeping product from the page bitmaps "Afdruk1.bmp".. of the
// given count; opened in the viewer when `openen`.
bool MaakPdf(const std::string& pad, int paginas, bool openen = true);

} // namespace Preview
} // namespace tkr
