// The writer's Deflate against zlib at level 6 on 10 MB of report-like text
// and on 10 MB of the binary data of pictures and fonts, and 100 pages of
// report drawing written by our PDF writer and by libharu, without a filter
// and with Flate, in one run. Every figure is the median of the runs; ours
// and the peer's run by turns.
//
// `bench_pdf --write-corpus DIR` writes both corpora to DIR (text.bin and
// binary.bin); `bench_pdf --memory ours|zlib|none FILE` encodes a file once at
// level 3 (or zlib -6, or not at all) and nothing else, for a peak-memory
// reading under /usr/bin/time -v.
#include "bench/support/PeerRun.h"
#include "pdf/filters/Filters.h"
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <hpdf.h>
#include <iterator>
#include <random>
#include <utility>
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
    constexpr std::size_t total = 10u << 20;
    std::mt19937 gen(2010);
    Bytes s;
    s.reserve(total + 256);
    auto add = [&](const char* text) { s.insert(s.end(), text, text + std::strlen(text)); };
    char amount[32];
    while (s.size() < total) {
        for (int i = 0; i < 6; ++i) {
            add(words[gen() % 20]);
            add(" ");
        }
        std::snprintf(amount, sizeof amount, "%05u %10u,%02u\n", static_cast<unsigned>(gen() % 9000 + 1000),
            static_cast<unsigned>(gen() % 100000), static_cast<unsigned>(gen() % 100));
        add(amount);
    }
    s.resize(total);
    return s;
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

// Appends the raw pixels (RGB) of a photo-like picture: soft shapes,
// shading and sensor grain, different for each seed.
void addPhoto(Bytes& out, int width, int height, unsigned seed)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0, 1);
    const double fx = 80 + 120 * u(gen), fy = 90 + 140 * u(gen), phase = 6.3 * u(gen);
    std::normal_distribution<double> grain(0, 2.5 + 3 * u(gen));
    auto clamp
        = [](double v) { return static_cast<std::uint8_t>(std::lround(std::fmin(255, std::fmax(0, v)))); };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double light = 120 + 70 * std::sin(x / fx + phase) * std::cos(y / fy)
                + 20 * std::sin((x + 3 * y) / 53.0) - 40.0 * y / height;
            const bool object = std::hypot(x - width * 0.6, y - height * 0.55) < height * 0.3;
            const double n = grain(gen);
            out.push_back(clamp(light + (object ? 50 : -10) + n));
            out.push_back(clamp(light + (object ? -20 : 5) + n));
            out.push_back(clamp(light + (object ? -30 : 25) + 0.7 * n));
        }
}

Bytes readFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A zip made here of report text (by zip, or as a zlib stream where zip is
// missing).
Bytes reportZip()
{
    const Bytes text = textCorpus();
    if (!tkrbench::have("zip"))
        return zlibCompress(text, 9);
    const auto dir = std::filesystem::temp_directory_path() / ("tkr-bench-zip-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "report.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(text.data()), static_cast<std::streamsize>(text.size()));
    tkrbench::runProgram({ "zip", "-q", "-j", (dir / "report.zip").string(), (dir / "report.txt").string() });
    Bytes zip = readFile(dir / "report.zip");
    std::filesystem::remove_all(dir);
    return zip;
}

// 10 MB of what the streams of pictures and fonts hold: the raw pixels of two
// photos, the TrueType fonts of fonts-liberation and, to fill up, a zip.
Bytes binaryCorpus()
{
    constexpr std::size_t total = 10u << 20;
    const Bytes zip = reportZip();
    Bytes out;
    out.reserve(total);
    addPhoto(out, 1400, 900, 1);
    addPhoto(out, 1200, 800, 2);
    const std::filesystem::path fonts = "/usr/share/fonts/truetype/liberation";
    if (std::filesystem::is_directory(fonts)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(fonts))
            if (e.path().extension() == ".ttf")
                files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            const Bytes font = readFile(f);
            out.insert(out.end(), font.begin(), font.begin() + std::min(font.size(), total - out.size()));
        }
    } else {
        std::fprintf(stderr, "fonts-liberation is not installed: the corpus holds no font\n");
    }
    while (out.size() < total)
        out.insert(out.end(), zip.begin(), zip.begin() + std::min(zip.size(), total - out.size()));
    return out;
}

// The median wall times, in seconds, of `runs` calls of f and of g, called
// by turns, so that a machine busy with other work slows both alike.
std::pair<double, double> medians(int runs, const std::function<void()>& f, const std::function<void()>& g)
{
    std::vector<double> first, second;
    for (int i = 0; i < runs; ++i) {
        first.push_back(tkrbench::best(1, f));
        second.push_back(tkrbench::best(1, g));
    }
    auto median = [runs](std::vector<double>& times) {
        std::sort(times.begin(), times.end());
        return runs % 2 ? times[runs / 2] : (times[runs / 2 - 1] + times[runs / 2]) / 2;
    };
    return { median(first), median(second) };
}

tkrbench::Line deflateLine(
    const std::string& what, const Bytes& in, int level, int runs, const std::string& goal)
{
    Bytes ours, peer;
    const auto [peerTime, t] = medians(
        runs, [&] { peer = zlibCompress(in, 6); }, [&] { ours = tkr::pdffilters::encodeFlate(in, level); });
    const double sizeRatio = double(ours.size()) / double(peer.size());
    return { what + ", level " + std::to_string(level),
        tkrbench::fixed(t * 1000, 0) + " ms, " + std::to_string(ours.size()) + " bytes (size "
            + tkrbench::fixed(sizeRatio, 3) + "x zlib)",
        tkrbench::fixed(peerTime * 1000, 0) + " ms, " + std::to_string(peer.size()) + " bytes (zlib -6)",
        t / peerTime, goal };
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
    if (argc > 3 && std::strcmp(argv[1], "--memory") == 0) {
        // The file is read into a buffer of its size, so that the peak is the
        // input's and the encoder's, not what making the corpus took.
        const std::string who = argv[2];
        Bytes input(std::filesystem::file_size(argv[3]));
        std::ifstream(argv[3], std::ios::binary)
            .read(reinterpret_cast<char*>(input.data()), static_cast<std::streamsize>(input.size()));
        if (who == "none") {
            std::printf("the input alone: %zu bytes\n", input.size());
            return 0;
        }
        const Bytes out = who == "zlib" ? zlibCompress(input, 6) : tkr::pdffilters::encodeFlate(input, 3);
        std::printf("%s: %zu bytes into %zu\n", who == "zlib" ? "zlib -6" : "ours, level 3", input.size(),
            out.size());
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--write-corpus") == 0) {
        const std::filesystem::path dir = argv[2];
        for (const auto& [name, data] :
            { std::pair { "text.bin", textCorpus() }, { "binary.bin", binaryCorpus() } })
            std::ofstream(dir / name, std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        return 0;
    }
    const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    std::vector<tkrbench::Line> deflate, pdf;

    const Bytes text = textCorpus();
    for (int level : { 0, 1, 2, 3, 4, 5 })
        deflate.push_back(deflateLine(
            "Deflate 10 MB text", text, level, runs, "time within 1.2x at no more than zlib's size"));
    const Bytes binary = binaryCorpus();
    deflate.push_back(deflateLine(
        "Deflate 10 MB pictures and fonts", binary, 3, runs, "time within 1.3x at no more than zlib's size"));
    tkrbench::printTable(
        "Deflate, median of " + std::to_string(runs) + " runs", "our time / zlib -6's time", deflate);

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
        const auto [t, h] = medians(
            runs, [&] { writeOurs(ours, v.bits, v.level); }, [&] { writeHaru(haru, v.haruFlate); });
        pdf.push_back({ std::string("PDF, 100 pages of report drawing, ") + v.name,
            tkrbench::fixed(pages / t, 0) + " pages/s, " + std::to_string(std::filesystem::file_size(ours))
                + " bytes",
            tkrbench::fixed(pages / h, 0) + " pages/s, " + std::to_string(std::filesystem::file_size(haru))
                + " bytes (libharu" + (v.haruFlate ? ", compressed" : "") + ")",
            h / t, v.goal });
    }
    tkrbench::printTable(
        "PDF writing, median of " + std::to_string(runs) + " runs", "libharu's time / our time", pdf);
    std::filesystem::remove_all(dir);
    return 0;
}
