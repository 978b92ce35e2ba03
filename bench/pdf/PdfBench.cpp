// PDF writing and the writer's own Deflate, against zlib at level 6.
#include "pdf/filters/Filters.h"
#include "pdf/writer/PdfWriter.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <zlib.h>

namespace {

using tkr::pdffilters::Bytes;

// Report-like text: words, account numbers and amounts on short lines.
const Bytes& textCorpus()
{
    static const Bytes corpus = [] {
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
            std::snprintf(amount, sizeof amount, "%05u %10u,%02u\n",
                static_cast<unsigned>(gen() % 9000 + 1000), static_cast<unsigned>(gen() % 100000),
                static_cast<unsigned>(gen() % 100));
            s += amount;
        }
        s.resize(10u << 20);
        return Bytes(s.begin(), s.end());
    }();
    return corpus;
}

void BM_OwnDeflate10MB(benchmark::State& state)
{
    const Bytes& in = textCorpus();
    std::size_t size = 0;
    for (auto _ : state) {
        Bytes out = tkr::pdffilters::encodeFlate(in, static_cast<int>(state.range(0)));
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.counters["out_bytes"] = static_cast<double>(size);
    state.counters["ratio_pct"] = 100.0 * static_cast<double>(size) / static_cast<double>(in.size());
}
BENCHMARK(BM_OwnDeflate10MB)->Arg(0)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_ZlibLevel6_10MB(benchmark::State& state)
{
    const Bytes& in = textCorpus();
    std::size_t size = 0;
    for (auto _ : state) {
        Bytes out(compressBound(in.size()));
        uLongf len = out.size();
        compress2(out.data(), &len, in.data(), in.size(), 6);
        size = len;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * in.size()));
    state.counters["out_bytes"] = static_cast<double>(size);
    state.counters["ratio_pct"] = 100.0 * static_cast<double>(size) / static_cast<double>(in.size());
}
BENCHMARK(BM_ZlibLevel6_10MB)->Unit(benchmark::kMillisecond);

// 100 pages of dense line and box drawing, the size of text-heavy report
// pages, compressed with the writer's Deflate (filter bits 2, level from the
// argument).
void BM_Write100Pages(benchmark::State& state)
{
    const auto path = std::filesystem::temp_directory_path() / "tkr_bench_pdf.pdf";
    std::int32_t size = 0;
    for (auto _ : state) {
        tkr::PdfWriter w;
        w.BeginDoc(path.string());
        w.SetCompression(2 + static_cast<int>(state.range(0)) * 256, 4);
        w.SetScale(2);
        for (int page = 0; page < 100; ++page) {
            w.BeginPage();
            for (int row = 0; row < 60; ++row) {
                const float y = 20 + row * 4.2f;
                w.SetColorLine(row % 2 ? "black" : "#404040");
                w.DrawLine(15, y, 195, y);
                for (int col = 0; col < 6; ++col)
                    w.DrawRect(15 + col * 30.0f, y, 28, 4, 0, 4 + 8);
            }
        }
        w.EndDoc();
        size = w.FileSize();
    }
    std::filesystem::remove(path);
    state.counters["file_bytes"] = size;
}
BENCHMARK(BM_Write100Pages)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace
