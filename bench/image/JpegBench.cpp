// JPEG encoding of a 4000 x 3000 colour picture at quality 85, 4:2:0, by our
// encoder and by cjpeg (scalar code, Huffman tables fitted to the image) on the
// same pixels, in one run.
#include "bench/support/PeerRun.h"
#include "output/image/JpegEncoder.h"

#include <cmath>
#include <cstdio>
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
    }
    void writePpm(const std::filesystem::path& file) const
    {
        std::ofstream out(file, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        std::vector<char> row(3 * size_t(width));
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* p = surface.row(y);
            for (int32_t x = 0; x < width; ++x, p += 3)
                row[3 * x] = char(p[2]), row[3 * x + 1] = char(p[1]), row[3 * x + 2] = char(p[0]);
            out.write(row.data(), std::streamsize(row.size()));
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 7;
    const Picture picture;
    const auto dir = std::filesystem::temp_directory_path() / ("tkr-bench-jpeg-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto ppm = dir / "source.ppm", ours = dir / "ours.jpg", peer = dir / "cjpeg.jpg";
    picture.writePpm(ppm);

    const double oursTime = tkrbench::best(runs, [&] {
        std::filesystem::remove(ours);
        tkr::JpegEncoder encoder;
        encoder.Quality(85);
        if (encoder.SampleHDC(&picture.surface, width, height, 0, 0) != 0
            || encoder.SaveFile(ours.string()) != 0)
            throw std::runtime_error("encoding failed");
    });
    const double mp = double(width) * height / 1e6;
    std::vector<tkrbench::Line> lines;
    if (tkrbench::have("cjpeg")) {
        // cjpeg reads the picture from the file as well; its time includes that.
        const double peerTime = tkrbench::bestProgram(runs,
            { "cjpeg", "-quality", "85", "-sample", "2x2", "-optimize", "-outfile", peer.string(),
                ppm.string() },
            {}, { "JSIMD_FORCENONE=1" });
        lines.push_back({ "JPEG 4000x3000, quality 85, 4:2:0",
            tkrbench::fixed(mp / oursTime, 1) + " MP/s, " + std::to_string(std::filesystem::file_size(ours))
                + " bytes",
            tkrbench::fixed(mp / peerTime, 1) + " MP/s, " + std::to_string(std::filesystem::file_size(peer))
                + " bytes (cjpeg -optimize, JSIMD_FORCENONE=1)",
            peerTime / oursTime, "at least 1.0" });
    } else {
        lines.push_back({ "JPEG 4000x3000, quality 85, 4:2:0", tkrbench::fixed(mp / oursTime, 1) + " MP/s",
            "cjpeg not installed", 0, "at least 1.0" });
    }
    tkrbench::printTable(
        "JPEG encoding, best of " + std::to_string(runs) + " runs", "peer time / our time", lines);
    std::filesystem::remove_all(dir);
    return 0;
}
