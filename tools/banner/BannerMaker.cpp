// Build step: draws the 360 x 96 banner picture of the library, encodes it
// with the program's own JPEG encoder and writes it as a C++ byte array.
#include "output/image/JpegEncoder.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s output.cpp\n", argv[0]);
        return 2;
    }
    constexpr int32_t width = 360, height = 96;
    std::vector<uint8_t> bits(size_t(width) * height * 3);
    tkr::DibSurface surface { width, height, 24, width * 3, false, bits.data(), nullptr, 0 };
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            // From light cyan at the top left to dark blue at the bottom right, with soft bands.
            const double t = (x / double(width - 1) + y / double(height - 1)) / 2;
            const double band = 12 * std::sin(x / 9.0 + y / 23.0);
            auto level = [&](double from, double to) {
                return uint8_t(std::lround(std::fmin(255, std::fmax(0, from + (to - from) * t + band))));
            };
            uint8_t* p = surface.row(y) + 3 * size_t(x);
            p[0] = level(255, 64); // blue
            p[1] = level(255, 0); // green
            p[2] = level(208, 0); // red
        }
    const std::filesystem::path out = argv[1];
    const std::filesystem::path jpeg = out.string() + ".jpg";
    std::filesystem::remove(jpeg);
    tkr::JpegEncoder encoder;
    encoder.Quality(85);
    if (encoder.SampleHDC(&surface, width, height, 0, 0) != 0 || encoder.SaveFile(jpeg.string()) != 0)
        return 1;
    std::ifstream in(jpeg, std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::filesystem::remove(jpeg);
    std::ofstream cpp(out);
    cpp << "// Made by BannerMaker when the library is built.\n#include \"downloader/lib/Library.h\"\n"
           "namespace tkr::downloader {\nconst uint8_t BannerJpeg[] = {";
    for (size_t i = 0; i < data.size(); ++i)
        cpp << (i % 24 ? "" : "\n") << unsigned(uint8_t(data[i])) << ',';
    cpp << "\n};\nconst size_t BannerJpegSize = sizeof BannerJpeg;\n}\n";
    return cpp.good() ? 0 : 1;
}
