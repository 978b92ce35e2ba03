#pragma once
// The outputs of the service-planning product: the picture of a screen on the printer,
// the route list printed line by line, and the PDF of a screen's page bitmap in
// "mail-map", waiting there for the mail screen.
#include <functional>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace tkr {
class FlexGrid;

namespace Preview {

// Prints the client area of the screen as the user sees it, on one page; in portrait
// when `staand` (the service report form), else in the printer's orientation. False
// when the printer could not print it.
bool PrintFormulier(QWidget* scherm, bool staand = false);
// The same for a screen of several pages, each page on a sheet of its own in one print
// job: `toon(n)` draws page n (1 .. paginas) on the screen before it is printed.
bool PrintFormulierPaginas(
    QWidget* scherm, int paginas, const std::function<void(int)>& toon, bool staand = false);

// The values the route-list screen has loaded for the list on screen.
struct RouteKop {
    std::string bedrijf; // the company name of the service product
    std::string monteur; // MonteurNaam
    std::string datum; // the route date, the first ten characters of Sleutelveld
};
// One printed line: its pieces, each at its print column (0: after the piece before).
using PrintRegel = std::vector<std::pair<int, std::string>>;
// The lines of the route list for the route grid and the ride grid (row 1: times and
// kilometre readings).
std::vector<PrintRegel> RouteLijstRegels(FlexGrid& grid, const FlexGrid* ritten, const RouteKop& kop);
// Prints the route list of the route grid and the ride grid the screen hands: landscape,
// Arial 10. False when the printer could not print it.
bool PrintRouteLijst(FlexGrid& grid, const FlexGrid* ritten, const RouteKop& kop);

// The PDF name for a page bitmap in "mail-map": the bitmap's file name without "/",
// "," and double quotes, blanks beside "_" dropped, ".pdf" for ".bmp".
std::string ServicePdfPad(const std::string& bitmapPad);
// The PDF of the route list from the screen's bitmap; false after a banner.
bool MaakRouteLijstPdf(const std::string& bitmapPad);

} // namespace Preview
} // namespace tkr
