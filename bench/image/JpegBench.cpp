// JPEG writing speed on a 4000 x 3000 colour picture at quality 85.
// Set BENCH_IMAGE_PPM to a path to also write the source picture as a PPM
// file, for comparing with other encoders on the same pixels.
#include "output/image/JpegEncoder.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

constexpr int32_t width = 4000, height = 3000;

struct Picture {
    std::vector<uint8_t> bits;
    tkr::DibSurface surface;
    Picture()
        : bits(size_t(width) * height * 3)
    {
        surface = { width, height, 24, width * 3, false, bits.data(), nullptr, 0 };
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const double base = 110 + 60 * std::sin(x / 137.0) * std::cos(y / 171.0)
                    + 25 * std::sin((x + 2 * y) / 41.0);
                const uint32_t h = (uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u);
                const double grain = double(h % 9) - 4;
                const double edge = ((x / 397 + y / 261) % 2) ? 30 : -30;
                auto clamp = [](double v) { return uint8_t(std::lround(std::fmin(255, std::fmax(0, v)))); };
                uint8_t* p = surface.row(y) + 3 * size_t(x);
                p[0] = clamp(base - edge + grain - 20);
                p[1] = clamp(base + grain);
                p[2] = clamp(base + edge + grain + 30 * std::sin(y / 90.0));
            }
        if (const char* ppm = std::getenv("BENCH_IMAGE_PPM")) {
            std::ofstream out(ppm, std::ios::binary);
            out << "P6\n" << width << " " << height << "\n255\n";
            for (int32_t y = 0; y < height; ++y)
                for (int32_t x = 0; x < width; ++x) {
                    const uint8_t* p = surface.row(y) + 3 * size_t(x);
                    out.put(char(p[2])).put(char(p[1])).put(char(p[0]));
                }
        }
    }
};

void BM_JpegEncode4000x3000(benchmark::State& state)
{
    static Picture picture;
    const auto file
        = std::filesystem::temp_directory_path() / ("bench_image_" + std::to_string(getpid()) + ".jpg");
    for (auto _ : state) {
        std::filesystem::remove(file);
        tkr::JpegEncoder encoder;
        encoder.Quality(85);
        if (encoder.SampleHDC(&picture.surface, width, height, 0, 0) != 0
            || encoder.SaveFile(file.string()) != 0)
            state.SkipWithError("encoding failed");
    }
    state.counters["MPixel/s"] = benchmark::Counter(
        double(width) * height / 1e6 * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["bytes"] = double(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_JpegEncode4000x3000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
