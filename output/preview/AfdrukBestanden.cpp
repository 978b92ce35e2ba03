/*
 * Turns report text into the output files in the program folder. Each writer builds its full path
 * with AfdrukPad, makes the bytes in memory and hands them to SchrijfBestand; a failure gives a
 * banner and false. Text arrives as UTF-8 and leaves as Windows-1252: MaakRtf converts it line by
 * line while escaping, the CSV and text writers convert the finished text in one go. The reminder
 * letters differ in that they are appended to one growing file.
 */
#include "output/preview/AfdrukBestanden.h"

#include "common/routines/Tekst.h"
#include "common/state/MainWindowPort.h"
#include "output/preview/Paginering.h"
#include "platform/app/App.h"
#include "platform/core/WholeFile.h"
#include "platform/core/Windows1252.h"
#include "platform/locale/Locale.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace tkr::Preview {
namespace {

void MeldNietAangemaakt(const std::filesystem::path& pad)
{
    Hoofdvenster().Mededeling(
        "Het bestand " + pad.filename().string() + " kon niet worden aangemaakt.", Rood, Wit, 0);
}

// Converts one line without its line end. Control characters other than the tab are dropped,
// because a raw one has no place in RTF text.
std::string RtfTekst(const std::string& regel)
{
    std::string uit;
    // The bytes must be unsigned: as a signed char, anything from 0x80 up would be negative and
    // miss the hex branch below.
    for (unsigned char c : utf8ToWindows1252(regel)) {
        if (c == '\\' || c == '{' || c == '}') {
            uit += '\\';
            uit += static_cast<char>(c);
        } else if (c == '\t') {
            // The space ends the control word and is not printed; without it, letters that follow
            // would be read as part of the word.
            uit += "\\tab ";
        } else if (c >= 0x80) {
            // For example é is byte 0xE9 in the code page and becomes \'e9, so the output stays
            // pure ASCII.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\'%02x", c);
            uit += hex;
        } else if (c >= 0x20) {
            uit += static_cast<char>(c);
        }
    }
    return uit;
}

} // namespace

std::filesystem::path AfdrukPad(const std::string& naam)
{
    return std::filesystem::path(App::Path()) / naam;
}

// CR LF, a lone CR and a lone LF each count as one line end, so text that already has CR LF comes
// out unchanged.
std::string MetCrLf(const std::string& tekst)
{
    std::string uit;
    uit.reserve(tekst.size() + tekst.size() / 40);
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        char c = tekst[i];
        if (c == '\r') {
            uit += "\r\n";
            if (i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            uit += "\r\n";
        } else {
            uit += c;
        }
    }
    return uit;
}

std::string MaakRtf(const std::string& tekst, double puntgrootte, const RtfLogo* logo)
{
    // RTF counts font sizes in half points: 9.5 points becomes \fs19.
    const long halvePunten = std::lround(puntgrootte * 2);
    // The page as the preview draws it: A4, the report's margins.
    std::string rtf
        = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern\\fcharset0 Courier New;}}\r\n"
          "\\paperw11906\\paperh16838\\margl1000\\margr"
        + std::to_string(kRechterRand) + "\\margt1000\\margb1000\r\n"
        + "\\viewkind4\\uc1\\pard\\plain\\f0\\b\\fs" + std::to_string(halvePunten) + " ";
    if (logo && !logo->jpeg.empty()) {
        rtf += "{\\pict\\jpegblip\\picwgoal" + std::to_string(logo->breedte) + "\\pichgoal"
            + std::to_string(logo->hoogte) + "\r\n";
        static const char* cijfers = "0123456789abcdef";
        std::size_t n = 0;
        for (unsigned char b : logo->jpeg) {
            rtf += cijfers[b >> 4];
            rtf += cijfers[b & 15];
            // A line break after 64 bytes, that is 128 hex digits; RTF readers skip line breaks
            // inside picture data.
            if (++n % 64 == 0)
                rtf += "\r\n";
        }
        rtf += "}\\par\r\n";
    }
    // Every line a paragraph; a line end at the very end opens none.
    std::string regel;
    std::vector<std::string> regels;
    // Splitting the raw UTF-8 is possible because the CR and LF bytes cannot occur inside a
    // multi-byte character.
    for (std::size_t i = 0; i < tekst.size(); ++i) {
        char c = tekst[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n')
                ++i;
            regels.push_back(regel);
            regel.clear();
        } else {
            regel += c;
        }
    }
    if (!regel.empty())
        regels.push_back(regel);
    for (std::size_t i = 0; i < regels.size(); ++i) {
        rtf += RtfTekst(regels[i]);
        // The separator goes between lines only: "a", "" and "b" give two \par, with the empty
        // line kept as an empty paragraph.
        if (i + 1 < regels.size())
            rtf += "\\par\r\n";
    }
    rtf += "\r\n}\r\n";
    return rtf;
}

std::string CsvRegel(const std::vector<std::string>& velden, const std::string& scheidingsteken)
{
    std::string regel;
    for (std::size_t i = 0; i < velden.size(); ++i)
        regel += (i > 0 ? scheidingsteken : std::string()) + tekst::CsvVeld(velden[i], scheidingsteken);
    return regel;
}

bool SchrijfBestand(const std::filesystem::path& pad, const std::string& bytes)
{
    return WriteWholeFile(pad, bytes);
}

bool SchrijfAfdrukRtf(const std::string& tekst, double puntgrootte, const RtfLogo* logo)
{
    auto pad = AfdrukPad("Afdruk.rtf");
    if (SchrijfBestand(pad, MaakRtf(tekst, puntgrootte, logo)))
        return true;
    MeldNietAangemaakt(pad);
    return false;
}

bool SchrijfAfdrukCsv(const std::vector<std::vector<std::string>>& rijen)
{
    return SchrijfAfdrukCsv(rijen, locale::LijstScheidingsteken);
}

bool SchrijfAfdrukCsv(const std::vector<std::vector<std::string>>& rijen, const std::string& scheidingsteken)
{
    std::string bytes;
    for (const auto& rij : rijen)
        bytes += CsvRegel(rij, scheidingsteken) + "\r\n";
    auto pad = AfdrukPad("Afdruk.csv");
    // Converted after joining, so the separator and the quoting are handled in UTF-8 as well.
    if (SchrijfBestand(pad, utf8ToWindows1252(bytes)))
        return true;
    MeldNietAangemaakt(pad);
    return false;
}

bool SchrijfAfdrukTxt(const std::string& tekst)
{
    auto pad = AfdrukPad("Afdruk.txt");
    if (SchrijfBestand(pad, utf8ToWindows1252(MetCrLf(tekst))))
        return true;
    MeldNietAangemaakt(pad);
    return false;
}

std::string AfdrukTotaalDeel(const std::string& tekst)
{
    return tekst + "\f\r\n";
}

bool VoegToeAanAfdrukTotaal(const std::string& tekst)
{
    auto pad = AfdrukPad("AfdrukTotaal.rtf");
    // Append mode creates the file for the first letter and keeps the earlier ones after that;
    // binary mode leaves the CR LF pairs as they are.
    std::ofstream uit(pad, std::ios::binary | std::ios::app);
    std::string bytes = utf8ToWindows1252(AfdrukTotaalDeel(tekst));
    uit.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushed before the check, so that a write error still in the buffer shows up. A failed open
    // sets the stream's error state too, so the one test covers open, write and flush.
    uit.flush();
    if (uit)
        return true;
    MeldNietAangemaakt(pad);
    return false;
}

std::filesystem::path PaginaBitmapPad(int pagina)
{
    return AfdrukPad("Afdruk" + std::to_string(pagina) + ".bmp");
}

// Shows no banner itself; MaakPdfVanPaginas reports the failure and stops there.
bool SchrijfPaginaBitmap(const QImage& beeld, const std::filesystem::path& pad)
{
    return beeld.convertToFormat(QImage::Format_RGB888).save(QString::fromStdString(pad.string()), "BMP");
}

} // namespace tkr::Preview
