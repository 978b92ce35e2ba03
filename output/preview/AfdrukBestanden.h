#pragma once
// The report files in the program folder: "Afdruk.rtf" (the report as the word
// processor opens it), "Afdruk.csv" (the spreadsheet file of the report and list
// screens), "Afdruk.txt" (plain text), the letters of a reminder run in
// "AfdrukTotaal.rtf", and the page bitmaps of the PDF command.
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

namespace tkr::Preview {

// Program folder + name ("Afdruk.rtf" and the like).
std::filesystem::path AfdrukPad(const std::string& naam);

// The report as rich text: Courier New, bold, at the font size, with the company
// logo (JPEG bytes, size in twips) as the first paragraph when there is one.
struct RtfLogo {
    std::vector<unsigned char> jpeg;
    int breedte = 0; // twips
    int hoogte = 0;
};
std::string MaakRtf(const std::string& tekst, double puntgrootte, const RtfLogo* logo = nullptr);

// A spreadsheet row: the fields joined by the list separator. A field holding the
// separator, a double quote or a line break is quoted, inner quotes doubled.
std::string CsvRegel(const std::vector<std::string>& velden, const std::string& scheidingsteken);

// Writes a file in one go: false when it cannot be written (nothing is left half).
bool SchrijfBestand(const std::filesystem::path& pad, const std::string& bytes);

// The report files. UTF-8 text goes out in the Windows code page with CR LF, as
// the word processor and the spreadsheet program read them. Each shows the red
// banner "Het bestand <name> kon niet worden aangemaakt." when it fails.
bool SchrijfAfdrukRtf(const std::string& tekst, double puntgrootte, const RtfLogo* logo = nullptr);
bool SchrijfAfdrukCsv(const std::vector<std::vector<std::string>>& rijen);
// The same with a separator of the list's own, whatever the locale's is.
bool SchrijfAfdrukCsv(const std::vector<std::vector<std::string>>& rijen, const std::string& scheidingsteken);
bool SchrijfAfdrukTxt(const std::string& tekst);

// One letter of a reminder run appended to "AfdrukTotaal.rtf": the text, a form feed
// (every letter starts on a page of its own, however long) and a line end.
std::string AfdrukTotaalDeel(const std::string& tekst);
bool VoegToeAanAfdrukTotaal(const std::string& tekst);

// A page picture as the Windows bitmap "Afdruk<n>.bmp".
std::filesystem::path PaginaBitmapPad(int pagina);
bool SchrijfPaginaBitmap(const QImage& beeld, const std::filesystem::path& pad);

// Text with the line ends of a Windows file (CR LF).
std::string MetCrLf(const std::string& tekst);

} // namespace tkr::Preview
