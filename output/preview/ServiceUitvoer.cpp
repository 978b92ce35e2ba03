/*
 * Turns screens and grids into print jobs and a page bitmap into a PDF. Form printing grabs the
 * widget once per page. The route list is first built as lines of column and text pairs, and only
 * then sent to the printer. Both use the current Printer, set its orientation before BeginDoc and
 * stop when BeginDoc fails.
 */
#include "output/preview/ServiceUitvoer.h"

#include "common/state/MainWindowPort.h"
#include "output/preview/AfdrukBestanden.h"
#include "output/preview/Afdrukvoorbeeld.h"
#include "platform/flexgrid/FlexGrid.h"
#include "platform/printer/Printer.h"

#include <QPixmap>
#include <QWidget>
#include <algorithm>

namespace tkr::Preview {
namespace {

const std::string kStreep(224, '-');

// Each replacement shortens the name by one character, so the inner loop ends even with several
// blanks in a row: "Jan  _ 1" becomes "Jan_1".
std::string Schoon(std::string naam)
{
    std::erase_if(naam, [](char c) { return c == '/' || c == ',' || c == '"'; });
    for (const char* paar : { " _", "_ " }) {
        for (std::size_t p; (p = naam.find(paar)) != std::string::npos;)
            naam.replace(p, 2, "_");
    }
    return naam;
}

} // namespace

bool PrintFormulier(QWidget* scherm, bool staand)
{
    return PrintFormulierPaginas(scherm, 1, {}, staand);
}

bool PrintFormulierPaginas(QWidget* scherm, int paginas, const std::function<void(int)>& toon, bool staand)
{
    if (!scherm)
        return false;
    Printer& printer = Printer::Huidig();
    if (staand)
        printer.Orientation(1);
    if (!printer.BeginDoc())
        return false;
    for (int n = 1; n <= paginas; ++n) {
        if (toon)
            toon(n);
        if (n > 1)
            printer.NewPage();
        // Grabbed after toon(n), so the picture shows page n. An 800 pixel wide picture on a
        // PageWidth of 11906 gets a scale of 14.88 instead of 15 when the height leaves room.
        QImage beeld = scherm->grab().toImage();
        // The picture at its size on the screen (15 twips a dot), within the page.
        double schaal = std::min({ 15.0, printer.PageWidth() / double(std::max(1, beeld.width())),
            printer.PageHeight() / double(std::max(1, beeld.height())) });
        printer.PaintPicture(
            beeld, 0, 0, static_cast<int>(beeld.width() * schaal), static_cast<int>(beeld.height() * schaal));
    }
    return printer.EndDoc();
}

std::vector<PrintRegel> RouteLijstRegels(FlexGrid& grid, const FlexGrid* ritten, const RouteKop& kop)
{
    // Start columns of the eleven grid columns; the headings below repeat these numbers and have
    // to change with them.
    static const int kKolommen[] = { 0, 39, 69, 97, 105, 113, 121, 129, 137, 145, 153 };
    std::vector<PrintRegel> regels;
    regels.push_back({});
    regels.push_back({ { 0, kStreep } });
    regels.push_back({ { 0, "RouteLijst " + kop.bedrijf + " " }, { 60, "Route voor:  " + kop.monteur },
        { 100, kop.datum } });
    regels.push_back({ { 0, kStreep } });
    regels.push_back(
        { { 0, "Naam" }, { 39, "Adres" }, { 69, "Plaats " }, { 97, "Mt" }, { 105, "SB" }, { 113, "ST" },
            { 121, "LV" }, { 129, "FI" }, { 137, "DSF" }, { 145, "Zout" }, { 153, "Opmerkingen" } });
    regels.push_back({ { 0, kStreep } });
    // With only a heading row this selects row 0. In the loop the selection moves on only after a
    // row with a first cell other than "Totaal", and stops at the last row.
    grid.setRow(std::min(1, grid.Rows() - 1));
    for (int r = 1; r < grid.Rows(); ++r) {
        const std::string eerste = grid.TextMatrix(r, 0);
        const bool totaal = eerste == "Totaal";
        PrintRegel regel;
        // A total row leaves out column 10, the remarks.
        for (int c = 0; c <= (totaal ? 9 : 10); ++c) {
            std::string cel = grid.TextMatrix(r, c);
            if (c == 1 && cel.size() > 28)
                cel.resize(28); // the street's first 28 characters
            regel.push_back({ kKolommen[c], cel });
        }
        regels.push_back(regel);
        if (totaal)
            regels.push_back({ { 0, kStreep } });
        else if (!eerste.empty() && grid.Row() + 1 < grid.Rows())
            grid.setRow(grid.Row() + 1);
    }
    // Rows() counts the heading row, so a grid of 5 rows gives 4 lines and 13 blank ones. Short
    // lists thus keep the footer at the same depth, apart from the rules after totals.
    for (int n = grid.Rows(); n < 18; ++n)
        regels.push_back({});
    regels.push_back({ { 0, kStreep } });
    regels.push_back({ { 30, "StartTijd Rit" }, { 50, "EindTijd Rit" }, { 70, "TotaalTijd Rit" },
        { 90, "KM BeginStand" }, { 110, "KM Eindstand" }, { 130, "KM Totaalstand" } });
    regels.push_back({ { 0, kStreep } });
    PrintRegel rit;
    // The columns 30, 50 up to 130 match the headings above; without a ride row the pieces stay
    // empty.
    for (int c = 0; c < 6; ++c)
        rit.push_back(
            { 30 + 20 * c, ritten && ritten->Rows() > 1 ? ritten->TextMatrix(1, c) : std::string() });
    regels.push_back(rit);
    return regels;
}

bool PrintRouteLijst(FlexGrid& grid, const FlexGrid* ritten, const RouteKop& kop)
{
    Printer& printer = Printer::Huidig();
    printer.Orientation(2);
    printer.Font("Arial", 10);
    if (!printer.BeginDoc())
        return false;
    for (const PrintRegel& regel : RouteLijstRegels(grid, ritten, kop))
        printer.PrintRegel(regel);
    return printer.EndDoc();
}

// "x/Mail-Map/Route, Jan _ 1.BMP" gives "Route Jan_1.pdf" in the mail-map folder.
std::string ServicePdfPad(const std::string& bitmapPad)
{
    // The name after "mail-map/" (any letter case) up to ".bmp"; only that name is
    // cleaned, so the folders of the path stay as they are.
    std::string laag = bitmapPad;
    std::transform(laag.begin(), laag.end(), laag.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string map = "mail-map/";
    std::size_t begin = laag.find(map);
    // Without the folder name the search falls back on the last slash; with no slash either, npos
    // + 1 is 0 and the whole name counts.
    begin = begin == std::string::npos ? laag.rfind('/') + 1 : begin + map.size();
    std::size_t eind = laag.find(".bmp", begin);
    std::string naam
        = Schoon(bitmapPad.substr(begin, eind == std::string::npos ? std::string::npos : eind - begin));
    return (AfdrukPad("mail-map") / (naam + ".pdf")).string();
}

bool MaakRouteLijstPdf(const std::string& bitmapPad)
{
    const std::string pdf = ServicePdfPad(bitmapPad);
    std::error_code ec;
    // The error code keeps a failure here from throwing; the result comes from writing the PDF.
    std::filesystem::create_directories(std::filesystem::path(pdf).parent_path(), ec);
    return SchrijfBeeldPdf(pdf, { bitmapPad }, false);
}

} // namespace tkr::Preview
