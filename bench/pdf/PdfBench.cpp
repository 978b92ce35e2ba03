// The writer's Deflate against zlib at level 6 on 10 MB of report-like text,
// and 100 pages of report drawing written by our PDF writer and by libharu,
// without a filter and with Flate, in one run.
#include "bench/support/PeerRun.h"
#include "pdf/filters/Filters.h"
#include "pdf/writer/PdfWriter.h"

#include <cstdio>
#include <filesystem>
#include <hpdf.h>
#include <random>
#include <unistd.h>
#include <zlib.h>

namespace {

using tkr::pdffilters::Bytes;

// Report-like text: words, account numbers and amounts on short lines.
Bytes textCorpus()
{
    static const char* words[] = { "debiteur", "crediteur", "factuur", "grootboek", "omzet", "BTW", "kas",
        "bank", "memoriaal", "inkoop", "verkoop", "saldo", "periode", "journaal", "relatie", "Totaal",
        "Amsterdam", "Rotterdam", "betaling", "herinnering" };
    std::mt19937 gen(2010);
    std::string s;
    s.reserve(10 << 20);
    char amount[32];
    while (s.size() < (10u << 20)) {
        for (int i = 0; i < 6; ++i) {
            s += words[gen() % 20];
            s += ' ';
        }
        std::snprintf(amount, sizeof amount, "%05u %10u,%02u\n", static_cast<unsigned>(gen() % 9000 + 1000),
            static_cast<unsigned>(gen() % 100000), static_cast<unsigned>(gen() % 100));
        s += amount;
    }
    s.resize(10u << 20);
    return Bytes(s.begin(), s.end());
}

Bytes zlibCompress(const Bytes& in, int level)
{
    Bytes out(compressBound(in.size()));
    uLongf len = out.size();
    if (compress2(out.data(), &len, in.data(), in.size(), level) != Z_OK)
        throw std::runtime_error("zlib failed");
    out.resize(len);
    return out;
}

// 100 A4 pages of 60 rows, each a ruled line and six boxes with a top and a
// bottom border, the drawing of a dense report page. Units: millimetres.
constexpr int pages = 100, rows = 60, boxes = 6;

std::int32_t writeOurs(const std::filesystem::path& file, int filterBits, int level)
{
    tkr::PdfWriter w;
    w.BeginDoc(file.string());
    w.SetCompression(filterBits + level * 256, 4);
    w.SetScale(2);
    for (int page = 0; page < pages; ++page) {
        w.BeginPage();
        for (int row = 0; row < rows; ++row) {
            const float y = 20 + row * 4.2f;
            w.SetColorLine(row % 2 ? "black" : "#404040");
            w.DrawLine(15, y, 195, y);
            for (int col = 0; col < boxes; ++col)
                w.DrawRect(15 + col * 30.0f, y, 28, 4, 0, 4 + 8);
        }
    }
    w.EndDoc();
    return w.FileSize();
}

void haruError(HPDF_STATUS error, HPDF_STATUS detail, void*)
{
    throw std::runtime_error("libharu error " + std::to_string(error) + "/" + std::to_string(detail));
}

void writeHaru(const std::filesystem::path& file, bool flate)
{
    HPDF_Doc pdf = HPDF_New(haruError, nullptr);
    HPDF_SetCompressionMode(pdf, flate ? HPDF_COMP_ALL : HPDF_COMP_NONE);
    const float mm = 72 / 25.4f;
    for (int page = 0; page < pages; ++page) {
        HPDF_Page p = HPDF_AddPage(pdf);
        HPDF_Page_SetSize(p, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
        const float height = HPDF_Page_GetHeight(p);
        for (int row = 0; row < rows; ++row) {
            const float y = height - (20 + row * 4.2f) * mm;
            const float grey = row % 2 ? 0 : 0.25f;
            HPDF_Page_SetRGBStroke(p, grey, grey, grey);
            HPDF_Page_MoveTo(p, 15 * mm, y);
            HPDF_Page_LineTo(p, 195 * mm, y);
            HPDF_Page_Stroke(p);
            for (int col = 0; col < boxes; ++col) {
                const float x = (15 + col * 30.0f) * mm;
                HPDF_Page_MoveTo(p, x, y);
                HPDF_Page_LineTo(p, x + 28 * mm, y);
                HPDF_Page_Stroke(p);
                HPDF_Page_MoveTo(p, x + 28 * mm, y - 4 * mm);
                HPDF_Page_LineTo(p, x, y - 4 * mm);
                HPDF_Page_Stroke(p);
            }
        }
    }
    HPDF_SaveToFile(pdf, file.string().c_str());
    HPDF_Free(pdf);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    std::vector<tkrbench::Line> deflate, pdf;

    const Bytes text = textCorpus();
    Bytes zlibOut;
    const double zlibTime = tkrbench::best(runs, [&] { zlibOut = zlibCompress(text, 6); });
    for (int level : { 0, 1, 2, 3, 4, 5 }) {
        Bytes ours;
        const double t = tkrbench::best(runs, [&] { ours = tkr::pdffilters::encodeFlate(text, level); });
        const double sizeRatio = double(ours.size()) / double(zlibOut.size());
        deflate.push_back({ "Deflate 10 MB text, level " + std::to_string(level),
            tkrbench::fixed(t * 1000, 0) + " ms, " + std::to_string(ours.size()) + " bytes (size "
                + tkrbench::fixed(sizeRatio, 3) + "x zlib)",
            tkrbench::fixed(zlibTime * 1000, 0) + " ms, " + std::to_string(zlibOut.size())
                + " bytes (zlib -6)",
            t / zlibTime, "time within 1.2x at no more than zlib's size" });
    }
    tkrbench::printTable(
        "Deflate, best of " + std::to_string(runs) + " runs", "our time / zlib -6's time", deflate);

    const auto dir = std::filesystem::temp_directory_path() / ("tkr-bench-pdf-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto ours = dir / "ours.pdf", haru = dir / "haru.pdf";
    struct Variant {
        const char* name;
        int bits;
        int level;
        bool haruFlate;
        const char* goal;
    };
    for (const Variant& v : { Variant { "no filter", 0, 0, false, "at least libharu" },
             Variant { "Flate level 0", 2, 0, true, "keep ahead" },
             Variant { "Flate level 3", 2, 3, true, "keep ahead" } }) {
        const double t = tkrbench::best(runs, [&] { writeOurs(ours, v.bits, v.level); });
        const double h = tkrbench::best(runs, [&] { writeHaru(haru, v.haruFlate); });
        pdf.push_back({ std::string("PDF, 100 pages of report drawing, ") + v.name,
            tkrbench::fixed(pages / t, 0) + " pages/s, " + std::to_string(std::filesystem::file_size(ours))
                + " bytes",
            tkrbench::fixed(pages / h, 0) + " pages/s, " + std::to_string(std::filesystem::file_size(haru))
                + " bytes (libharu" + (v.haruFlate ? ", compressed" : "") + ")",
            h / t, v.goal });
    }
    tkrbench::printTable(
        "PDF writing, best of " + std::to_string(runs) + " runs", "libharu's time / our time", pdf);
    std::filesystem::remove_all(dir);
    return 0;
}
