#pragma once
// The program's printer: the system's default printer, or a PDF file when one is set
// (print to file; the tests print this way). Sizes are in twips, 1440 to the inch.
// One document at a time: BeginDoc, pictures and new pages, EndDoc.
#include <QImage>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPrinter;
class QPainter;

namespace tkr {

class Printer {
public:
    // The one printer object of the program.
    static Printer& Huidig();
    Printer();
    ~Printer();

    // PDF output to this file instead of the printer; empty gives the printer back.
    void PdfUitvoer(const std::string& pad);
    const std::string& PdfUitvoer() const { return pdfPad_; }

    // True when there is a printer to print on (or a PDF file is set).
    bool Beschikbaar() const;

    // 1 portrait, 2 landscape.
    int Orientation() const;
    void Orientation(int stand);
    int Copies() const { return copies_; }
    void Copies(int n) { copies_ = n; }

    // The page and its printable area in twips, in the current orientation.
    int PageWidth() const;
    int PageHeight() const;
    int ScaleWidth() const;
    int ScaleHeight() const;

    // Starts a document; false when the printer cannot start one (no printer, no
    // access to the PDF file).
    bool BeginDoc();
    // Draws a picture with its top-left corner at (x, y), in the given size (twips).
    void PaintPicture(const QImage& beeld, int x, int y, int breedte, int hoogte);
    void NewPage();
    // Text as the Print statement writes it: the font, and one line of pieces, each at
    // its print column (Tab(n): column n of the font's average character width; 0 goes
    // on after the piece before). A line past the page's end starts a new page.
    void Font(const std::string& naam, double punten);
    void PrintRegel(const std::vector<std::pair<int, std::string>>& stukken);
    // Ends the document; false when the output could not be finished.
    bool EndDoc();
    bool InDocument() const { return painter_ != nullptr; }

private:
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::string pdfPad_;
    int copies_ = 1;
    std::string fontNaam_ = "Liberation Sans";
    double fontPunten_ = 10;
    double y_ = 0; // twips from the top of the page
};

} // namespace tkr
