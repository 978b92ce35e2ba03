#pragma once
// Page rendering of a report: the report text is set in Liberation Mono (the
// metrics of Courier New), bold, broken into lines at the printer's line width
// and cut into pages; every page is drawn into a page picture of the printer
// page's size. All measures are in twips (1440 to the inch).
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace tkr::Preview {

// The font of the report text.
inline constexpr const char* kRapportLettertype = "Liberation Mono";

// Page pictures hold one dot per this many twips (144 dots to the inch): sharp
// enough for the printer and the PDF, small enough to keep a long report.
inline constexpr int kTwipsPerPunt = 10;

// Margins of the rendering: left 1000, top 1000, right 1, bottom 1000.
struct Marges {
    int links = 1000;
    int boven = 1000;
    int rechts = 1;
    int onder = 1000;
};

// A printer page in twips.
struct PaginaMaat {
    int breedte = 11906; // A4
    int hoogte = 16838;
};

// The room a line keeps free at the paper's right edge: the page is the whole sheet,
// where a printer's page was only its printable part. The report file for the word
// processor has the same right margin.
inline constexpr int kRechterRand = 500;

// The width of a report line: the page less the left margin of 1000 twips and kRechterRand.
double RegelBreedte(const PaginaMaat& pagina);

// What the rendering needs of the report: the text, the font size in points and
// an optional company logo that stands above the text on the first page.
struct RapportInhoud {
    std::string tekst; // UTF-8, lines ended by CR LF
    double puntgrootte = 9;
    QImage logo; // null: no logo
};

// One page of the laid-out report.
struct PaginaIndeling {
    bool metLogo = false; // the logo heads this page
    std::vector<QString> regels;
};

// The measures of the report font at one size, in twips.
struct LetterMaat {
    double tekenbreedte = 0; // advance of one character (the font is fixed-width)
    double regelhoogte = 0;
    double stijging = 0; // ascent: top of the line to its base line
};
LetterMaat MeetLettertype(double puntgrootte);

// The report font at a size, measured in twips (pixel size = twips).
QFont RapportLettertype(double puntgrootte);

// The logo's size in twips, from its own resolution (96 dots to the inch when it
// has none), made smaller to fit the drawing rectangle when needed.
QSizeF LogoMaat(const QImage& logo, double maxBreedte, double maxHoogte);

// Breaks the report into lines at `regelBreedte` twips and cuts them into pages that
// fit the drawing rectangle of the page and margins. Always at least one page.
std::vector<PaginaIndeling> DeelInPaginas(
    const RapportInhoud& inhoud, const PaginaMaat& pagina, const Marges& marges);

// Breaks one report line into the lines the rich-text box shows: at the last blank
// that fits (blanks may run over the edge), or in the word when it has none.
std::vector<QString> BreekRegel(const QString& regel, int tekensPerRegel);

// Draws one page into a new page picture (white, the printer page's size at
// kTwipsPerPunt twips a dot).
QImage TekenPagina(
    const PaginaIndeling& pagina, const RapportInhoud& inhoud, const PaginaMaat& maat, const Marges& marges);

// The smallest report font size: that of the Font Klein button's limit.
inline constexpr double kKleinsteGrootte = 5.5;

// The size at which the report is drawn: its own size, or smaller when its longest line
// would not fit the line width, so that every line stands whole on its line (never
// below kKleinsteGrootte; a line still longer then breaks).
double PassendeGrootte(const RapportInhoud& inhoud, const PaginaMaat& pagina);

// Lays out and draws every page, at the size that fits the report's lines.
std::vector<QImage> MaakPaginaBeelden(
    const RapportInhoud& inhoud, const PaginaMaat& pagina, const Marges& marges = {});

} // namespace tkr::Preview
