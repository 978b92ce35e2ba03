// 100 pages of report text in a standard font and in an embedded TrueType
// font, written by the writer and by libharu from the same lines.
#include "pdf/writer/PdfWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <hpdf.h>
#include <random>
#include <string>
#include <vector>

namespace {

// Also fixes the size of the text: lines() makes 100 * 60 = 6000 strings, so the highest index the
// page loops form, 99 * 60 + 59 = 5999, is the last element. Change the counts here and the text,
// the loops and the pages/s figure follow together.
constexpr int kPages = 100;
constexpr int kLinesPerPage = 60;
const char* const kTrueType = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// Ledger-like lines: words, account numbers and amounts.
const std::vector<std::string>& lines()
{
    // Built on the first call and shared afterwards. Both page functions call lines() before their
    // timed loop, so making the text is not part of the measurement.
    static const std::vector<std::string> all = [] {
        static const char* words[] = { "debiteur", "crediteur", "factuur", "grootboek", "omzet", "BTW", "kas",
            "bank", "memoriaal", "inkoop", "verkoop", "saldo", "periode", "journaal", "relatie", "Totaal" };
        // The fixed seed gives each run of the same binary the same lines, so times and file sizes
        // can be compared between runs.
        std::mt19937 gen(2010);
        std::vector<std::string> out;
        char amount[48];
        for (int i = 0; i < kPages * kLinesPerPage; ++i) {
            std::string s;
            for (int w = 0; w < 7; ++w) {
                s += words[gen() % 16];
                s += ' ';
            }
            // Yields for example "1234      4711,05": 4 digits, a space, 9 places, a comma and 2
            // digits, 17 characters in all, well within the buffer.
            std::snprintf(amount, sizeof amount, "%04u %9u,%02u", static_cast<unsigned>(gen() % 9000 + 1000),
                static_cast<unsigned>(gen() % 100000), static_cast<unsigned>(gen() % 100));
            out.push_back(s + amount);
        }
        return out;
    }();
    return all;
}

std::string outputPath(const char* name)
{
    return (std::filesystem::temp_directory_path() / name).string();
}

// Times a whole document per iteration: a new writer, the font, 100 pages and the closing of the
// file.
void ownPages(benchmark::State& state, bool trueType)
{
    const auto& text = lines();
    const std::string path = outputPath("tkr-bench-text.pdf");
    for (auto _ : state) {
        tkr::PdfWriter w;
        // In PdfBench.cpp the same value, 2 + 0 * 256, stands for "Flate level 0".
        const int flate = state.range(0) ? 2 : 0;
        w.SetCompression(flate, flate, flate);
        w.BeginDoc(path);
        // Inside the loop on purpose of the comparison: haruPages loads its font per document too.
        const std::string font = trueType ? w.AddFont(kTrueType, "Liberation") : "Arial";
        for (int p = 0; p < kPages; ++p) {
            w.BeginPage();
            w.SetFont(font, 10);
            for (int l = 0; l < kLinesPerPage; ++l)
                w.DrawText(40, 40 + 12.5f * static_cast<float>(l),
                    text[static_cast<std::size_t>(p * kLinesPerPage + l)]);
        }
        w.EndDoc();
    }
    // The rate multiplies by the iterations and divides by the time: 50 iterations in 2 s give 100
    // * 50 / 2 = 2500 pages/s.
    state.counters["pages/s"]
        = benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
    // Read after the loop, so it is the size of the last document and costs no measured time; it
    // must come before the removal.
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

void haruPages(benchmark::State& state, bool trueType)
{
    const auto& text = lines();
    const std::string path = outputPath("tkr-bench-haru.pdf");
    for (auto _ : state) {
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        HPDF_SetCompressionMode(pdf, state.range(0) ? HPDF_COMP_ALL : HPDF_COMP_NONE);
        // The font belongs to the document and goes with HPDF_Free, so each iteration has to load
        // it again. Helvetica is built into libharu and needs no file.
        const char* name = trueType ? HPDF_LoadTTFontFromFile(pdf, kTrueType, HPDF_TRUE) : "Helvetica";
        HPDF_Font font = HPDF_GetFont(pdf, name, "WinAnsiEncoding");
        for (int p = 0; p < kPages; ++p) {
            HPDF_Page page = HPDF_AddPage(pdf);
            HPDF_Page_SetSize(page, HPDF_PAGE_SIZE_A4, HPDF_PAGE_PORTRAIT);
            const float height = HPDF_Page_GetHeight(page);
            for (int l = 0; l < kLinesPerPage; ++l) {
                HPDF_Page_BeginText(page);
                HPDF_Page_SetFontAndSize(page, font, 10);
                HPDF_Page_TextOut(page, 40, height - 40 - 12.5f * static_cast<float>(l),
                    text[static_cast<std::size_t>(p * kLinesPerPage + l)].c_str());
                HPDF_Page_EndText(page);
            }
        }
        HPDF_SaveToFile(pdf, path.c_str());
        HPDF_Free(pdf);
    }
    state.counters["pages/s"]
        = benchmark::Counter(static_cast<double>(kPages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    std::filesystem::remove(path);
}

// This function and the three after it only choose writer and font; with two arguments each they
// give eight results.
void BM_Text100PagesStandardFont(benchmark::State& state)
{
    ownPages(state, false);
}
void BM_Text100PagesStandardFontLibharu(benchmark::State& state)
{
    haruPages(state, false);
}
void BM_Text100PagesTrueType(benchmark::State& state)
{
    ownPages(state, true);
}
void BM_Text100PagesTrueTypeLibharu(benchmark::State& state)
{
    haruPages(state, true);
}

// Argument: 1 with Flate compression of every stream, 0 without.
BENCHMARK(BM_Text100PagesStandardFont)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text100PagesStandardFontLibharu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text100PagesTrueType)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Text100PagesTrueTypeLibharu)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
