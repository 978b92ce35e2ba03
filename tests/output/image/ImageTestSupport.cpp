/*
 * Builds test images in memory and takes JPEG files apart, so that encoder output can be judged
 * from two sides. Pictures are filled pixel by pixel from a function of the coordinates, and their
 * surface is what gets sampled. A written file can then be decoded by the external djpeg program
 * and compared with its source through psnr, or split into its marker segments, which needs no
 * decoder.
 */
#include "tests/output/image/ImageTestSupport.h"

#include "tests/support/TestSupport.h"

#include <cmath>
#include <sstream>

namespace imagetest {

Picture::Picture(int32_t width, int32_t height, const std::function<tkr::Rgb(int32_t, int32_t)>& colour)
    : bits(static_cast<size_t>(width) * height * 3)
{
    surface.width = width;
    surface.height = height;
    surface.bitCount = 24;
    surface.stride = width * 3;
    surface.bottomUp = false;
    // The surface points into this object's own buffer, so the buffer must not be resized
    // afterwards and a copied surface must not outlive the Picture.
    surface.bits = bits.data();
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const tkr::Rgb c = colour(x, y);
            uint8_t* p = surface.row(y) + 3 * x;
            p[0] = c.blue, p[1] = c.green, p[2] = c.red;
        }
}

tkr::Rgb photoLike(int32_t x, int32_t y)
{
    const double fx = x / 37.0, fy = y / 29.0;
    const double base = 110 + 60 * std::sin(fx) * std::cos(fy * 0.7) + 25 * std::sin((x + 2 * y) / 11.0);
    // Integer division makes a checkerboard of fields 97 by 61 pixels: (100, 10) gives 1 + 0,
    // which is odd, so +30. Red adds the step and blue subtracts it, which puts edges into the
    // colour differences too.
    const double edge = ((x / 97 + y / 61) % 2) ? 30 : -30;
    // A little deterministic grain.
    const uint32_t h = (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u);
    const double grain = static_cast<double>(h % 9) - 4;
    auto clamp = [](double v) { return static_cast<uint8_t>(std::lround(std::fmin(255, std::fmax(0, v)))); };
    return { clamp(base + edge + grain + 30 * std::sin(fy)), clamp(base + grain),
        clamp(base - edge + grain - 20) };
}

Decoded decodeWithDjpeg(const std::filesystem::path& jpeg, const std::filesystem::path& work)
{
    Decoded d;
    const std::filesystem::path out = work / (jpeg.stem().string() + ".pnm");
    d.status = tkrtest::runProgram({ "djpeg", "-pnm", "-outfile", out.string(), jpeg.string() }, &d.messages);
    if (d.status != 0)
        return d;
    const std::string pnm = tkrtest::readFile(out);
    std::istringstream in(pnm);
    std::string magic;
    int maxval = 0;
    in >> magic >> d.width >> d.height >> maxval;
    // Takes just the one whitespace byte after the maximum value; skipping more could swallow
    // samples that look like spaces. With a header of P6, 7 9 and 255 on three lines the samples
    // start at offset 11.
    in.get();
    d.channels = magic == "P6" ? 3 : 1;
    const size_t n = static_cast<size_t>(d.width) * d.height * d.channels;
    const size_t offset = static_cast<size_t>(in.tellg());
    if (offset + n <= pnm.size())
        d.samples.assign(pnm.begin() + static_cast<std::ptrdiff_t>(offset),
            pnm.begin() + static_cast<std::ptrdiff_t>(offset + n));
    return d;
}

double psnr(const Picture& source, const Decoded& decoded)
{
    double sum = 0;
    size_t count = 0;
    for (int32_t y = 0; y < decoded.height; ++y)
        for (int32_t x = 0; x < decoded.width; ++x) {
            const tkr::Rgb c = source.at(x, y);
            const uint8_t* p
                = decoded.samples.data() + (static_cast<size_t>(y) * decoded.width + x) * decoded.channels;
            if (decoded.channels == 1) {
                const double luma = 0.299 * c.red + 0.587 * c.green + 0.114 * c.blue;
                sum += (luma - p[0]) * (luma - p[0]);
                ++count;
                continue;
            }
            const int diffs[3] = { c.red - p[0], c.green - p[1], c.blue - p[2] };
            for (int d : diffs)
                sum += double(d) * d;
            count += 3;
        }
    if (count == 0)
        return 0;
    const double mse = sum / static_cast<double>(count);
    // An exact match would divide by zero, so 99 stands for it. A mean square error of 65.025
    // gives 30 dB.
    return mse == 0 ? 99.0 : 10 * std::log10(255.0 * 255.0 / mse);
}

std::vector<Segment> segments(const std::string& file)
{
    std::vector<Segment> result;
    size_t i = 0;
    auto byte = [&](size_t at) { return static_cast<uint8_t>(file.at(at)); };
    while (i + 1 < file.size()) {
        if (byte(i) != 0xFF)
            break;
        const uint8_t marker = byte(i + 1);
        i += 2;
        if (marker == 0xD8 || marker == 0xD9) {
            result.push_back({ marker, {}, 0 });
            if (marker == 0xD9)
                break;
            continue;
        }
        const uint32_t length = (byte(i) << 8) | byte(i + 1);
        Segment s { marker, {}, length };
        // The length counts its own two bytes but not the marker, so a length of 16 leaves 14 body
        // bytes.
        s.body.assign(file.begin() + static_cast<std::ptrdiff_t>(i + 2),
            file.begin() + static_cast<std::ptrdiff_t>(i + length));
        result.push_back(s);
        i += length;
        if (marker == 0xDA) {
            // The coded data runs to the next marker that is not a stuffed 0xFF.
            Segment data;
            const size_t start = i;
            while (i + 1 < file.size() && !(byte(i) == 0xFF && byte(i + 1) != 0x00))
                ++i;
            // Stuffed zero bytes stay in the body; nothing is unescaped here.
            data.body.assign(file.begin() + static_cast<std::ptrdiff_t>(start),
                file.begin() + static_cast<std::ptrdiff_t>(i));
            result.push_back(data);
        }
    }
    return result;
}

} // namespace imagetest
