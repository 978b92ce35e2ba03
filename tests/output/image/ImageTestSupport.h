#pragma once
// Pictures made in memory, and reading JPEG files back through djpeg.
#include "output/image/DibSurface.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace imagetest {

// A 24-bit picture stored top-down, as a screen hands over its pixels.
struct Picture {
    Picture(int32_t width, int32_t height, const std::function<tkr::Rgb(int32_t, int32_t)>& colour);
    Picture(const Picture&) = delete;
    std::vector<uint8_t> bits;
    tkr::DibSurface surface;
    tkr::Rgb at(int32_t x, int32_t y) const { return tkr::dib::pixel(surface, x, y); }
};

// Smooth colour areas with edges and fine texture, like a photograph.
tkr::Rgb photoLike(int32_t x, int32_t y);

struct Decoded {
    int32_t width = 0;
    int32_t height = 0;
    int channels = 0;
    std::vector<uint8_t> samples; // top-down, channels per pixel
    std::string messages; // everything djpeg said (warnings included)
    int status = -1;
};
Decoded decodeWithDjpeg(const std::filesystem::path& jpeg, const std::filesystem::path& work);

// Peak signal-to-noise ratio of the decoded samples against the picture
// (greyscale decodes are compared with the picture's luminance).
double psnr(const Picture& source, const Decoded& decoded);

struct Segment {
    uint8_t marker = 0;
    std::vector<uint8_t> body; // without the marker and the length
    uint32_t length = 0;
};
// The marker segments of a JPEG file up to the end of image; a scan's coded
// data is kept in `body` of a pseudo-segment with marker 0.
std::vector<Segment> segments(const std::string& file);

} // namespace imagetest
