// JPEG encoding of a 4000 x 3000 colour picture at quality 85, 4:2:0, by our
// encoder and by libjpeg (its scalar code, Huffman tables fitted to the image),
// encode against encode in one process: both start from the same pixels in
// memory and end with the file written, so neither pays a process start or a
// file read the other does not. The two run in turn, and the ratio is taken pair
// by pair, so a change in the machine's load weighs on both alike.
#include "bench/support/BenchOpties.h"
#include "bench/support/PeerRun.h"
#include "output/image/JpegEncoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <time.h>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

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
    }
};

// Wall and processor seconds of one call (both encoders run on this thread alone).
struct Tijd {
    double wall, cpu;
};
double cpuNow()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}
Tijd seconds(const std::function<void()>& f)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = cpuNow();
    f();
    return { std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), cpuNow() - cpu };
}

void encodeOurs(const Picture& picture, const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    tkr::JpegEncoder encoder;
    encoder.Quality(85);
    if (encoder.SampleHDC(&picture.surface, width, height, 0, 0) != 0 || encoder.SaveFile(file.string()) != 0)
        throw std::runtime_error("encoding failed");
}

// libjpeg with the settings cjpeg -quality 85 -sample 2x2 -optimize uses; the
// surface's rows are blue, green, red, which libjpeg-turbo takes as they are.
void encodeLibjpeg(const Picture& picture, const std::filesystem::path& file)
{
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr jerr {};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, out);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 85, TRUE);
    cinfo.comp_info[0].h_samp_factor = 2;
    cinfo.comp_info[0].v_samp_factor = 2;
    cinfo.optimize_coding = TRUE;
    cinfo.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.surface.row(int32_t(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::fclose(out);
}


} // namespace

int main(int argc, char** argv)
{
    int runs = 9;
    if (!tkrbench::LeesOpties(argc, argv, { { "--runs", &runs } }, "bench_image [--runs N]"))
        return 2;
    // libjpeg-turbo reads this once, at its first use: its scalar code, as in
    // the comparison the encoder is held to.
    setenv("JSIMD_FORCENONE", "1", 1);
    const Picture picture;
    const auto dir = std::filesystem::temp_directory_path() / ("tkr-bench-jpeg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto ours = dir / "ours.jpg", peer = dir / "libjpeg.jpg";

    // One run of each first, not counted.
    encodeOurs(picture, ours);
    encodeLibjpeg(picture, peer);
    std::vector<double> oursTimes, peerTimes, ratios, oursCpu, peerCpu, cpuRatios;
    for (int i = 0; i < runs; ++i) {
        const Tijd a = seconds([&] { encodeOurs(picture, ours); });
        const Tijd b = seconds([&] { encodeLibjpeg(picture, peer); });
        oursTimes.push_back(a.wall);
        peerTimes.push_back(b.wall);
        ratios.push_back(b.wall / a.wall);
        oursCpu.push_back(a.cpu);
        peerCpu.push_back(b.cpu);
        cpuRatios.push_back(b.cpu / a.cpu);
    }
    const double mp = double(width) * height / 1e6;
    using tkrbench::Spread, tkrbench::spread;
    const Spread o = spread(oursTimes), p = spread(peerTimes), r = spread(ratios);
    const Spread oc = spread(oursCpu), pc = spread(peerCpu), rc = spread(cpuRatios);
    using tkrbench::range;
    const std::vector<tkrbench::Line> lines = {
        { "JPEG 4000x3000, quality 85, 4:2:0, seconds",
            range(o, 3) + ", " + tkrbench::fixed(mp / o.median, 1) + " MP/s, "
                + std::to_string(std::filesystem::file_size(ours)) + " bytes",
            range(p, 3) + ", " + tkrbench::fixed(mp / p.median, 1) + " MP/s, "
                + std::to_string(std::filesystem::file_size(peer)) + " bytes (libjpeg, optimised tables, scalar)",
            r.median, "median at least 1.2; range " + tkrbench::fixed(r.min, 2) + "-" + tkrbench::fixed(r.max, 2) },
        { "the same, processor seconds", range(oc, 3), range(pc, 3), rc.median,
            "range " + tkrbench::fixed(rc.min, 2) + "-" + tkrbench::fixed(rc.max, 2) },
    };
    tkrbench::printTable("JPEG encoding, median of " + std::to_string(runs) + " runs, encode against encode",
        "libjpeg time / our time, pair by pair", lines);
    std::filesystem::remove_all(dir);
    return 0;
}
