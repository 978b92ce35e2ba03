#pragma once
// Pixel memory laid out as a device-independent bitmap, and the drawing
// operations the image classes need on it: copying a rectangle, stretching,
// drawing onto a parallelogram and reading or writing the colour table.
//
// A DibSurface plays the part of a memory device context with a bitmap
// selected into it: the image classes hand one another these views, and a
// screen can wrap its own pixels (a QImage's bits) in one to have them sampled.
#include <cstdint>

namespace tkr {

// One colour-table entry: blue, green, red, reserved (the byte order of a DIB).
struct RgbQuad {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

struct Rgb {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};

// Stretch modes of a surface.
constexpr int BLACKONWHITE = 1;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Raster operations used by the image classes (any other ternary code works too).
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

struct DibSurface {
    int32_t width = 0;
    int32_t height = 0;
    // 1, 4 and 8 index a colour table (pixels from the most significant bit on);
    // 16 is 5-5-5 blue in the low bits; 24 is blue, green, red; 32 is blue,
    // green, red, unused (a QImage of format RGB32 or ARGB32).
    int16_t bitCount = 0;
    int32_t stride = 0; // bytes per row in memory
    bool bottomUp = true; // the first row in memory is the bottom row
    uint8_t* bits = nullptr;
    RgbQuad* colours = nullptr;
    int32_t colourCount = 0;
    int stretchMode = BLACKONWHITE;

    uint8_t* row(int32_t y) const
    {
        return bits + static_cast<int64_t>(bottomUp ? height - 1 - y : y) * stride;
    }
    bool contains(int32_t x, int32_t y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    bool indexed() const { return bitCount <= 8; }
};

namespace dib {

// The colour of a pixel; a position outside the surface reads black.
Rgb pixel(const DibSurface& s, int32_t x, int32_t y);
// Writes a colour; an indexed surface gets the nearest entry of its colour table.
void setPixel(DibSurface& s, int32_t x, int32_t y, Rgb c);

uint32_t index(const DibSurface& s, int32_t x, int32_t y);
void setIndex(DibSurface& s, int32_t x, int32_t y, uint32_t i);

// Up to `count` entries from `start`; returns the number copied.
int32_t getColourTable(const DibSurface& s, int32_t start, int32_t count, RgbQuad* out);
int32_t setColourTable(DibSurface& s, int32_t start, int32_t count, const RgbQuad* in);

// Copies w x h pixels from (sx, sy) of src to (dx, dy) of dst, combining them
// with the raster operation. Pixels outside dst are left out; source pixels
// outside src read black. Between indexed surfaces with equal colour tables
// the indexes are copied.
void bitBlt(DibSurface& dst, int32_t dx, int32_t dy, int32_t w, int32_t h, const DibSurface& src, int32_t sx,
    int32_t sy, uint32_t rop = SRCCOPY);

// Stretches (sx, sy, sw, sh) of src onto (dx, dy, dw, dh) of dst. With the
// destination's stretch mode HALFTONE every destination pixel is the average
// of the source area it covers; otherwise it takes the source pixel at its centre.
void stretchBlt(DibSurface& dst, int32_t dx, int32_t dy, int32_t dw, int32_t dh, const DibSurface& src,
    int32_t sx, int32_t sy, int32_t sw, int32_t sh);

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};

// Draws (sx, sy, w, h) of src onto the parallelogram whose corners receive the
// source's upper-left, upper-right and lower-left corners.
void plgBlt(DibSurface& dst, const Point corners[3], const DibSurface& src, int32_t sx, int32_t sy, int32_t w,
    int32_t h);

} // namespace dib
} // namespace tkr
