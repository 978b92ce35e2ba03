/*
 * Holds an uncompressed bitmap in memory and copies, converts and transforms it through the dib
 * drawing calls. Create is the base of every copy: it drops the old bitmap, allocates zeroed rows
 * and then describes them in surface_, which the drawing calls read and write. The flag dc_ is
 * true only while such a bitmap exists. Copies from a picture or surface replace this object's
 * contents, whereas scaling, greyscale, mirroring and rotation return a new image and leave this
 * one alone. MakeMono stands apart and builds a complete 1-bit BMP file as bytes.
 */
#include "output/image/cImage.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace tkr {

namespace {

bool acceptedBitCount(int16_t bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 24;
}

// Row size by the bit count, every row padded to a multiple of 4 bytes.
int64_t scanLineBytes(int64_t width, int16_t bits)
{
    switch (bits) {
    case 1:
        // (width - 1) / 8 + 1 is the number of bytes in use, and 3 more before masking rounds up
        // to 4. A width of 33 uses 5 bytes and gives 8.
        return ((width - 1) / 8 + 4) & ~int64_t(3);
    case 4:
        return ((width - 1) / 2 + 4) & ~int64_t(3);
    case 8:
        return (width + 3) & ~int64_t(3);
    default:
        return (width * 3 + 3) & ~int64_t(3);
    }
}

constexpr int64_t int32Max = std::numeric_limits<int32_t>::max();

} // namespace

cImage::~cImage()
{
    DestroyDIB();
}

int32_t cImage::BytesPerScanLine() const
{
    const int64_t n = scanLineBytes(header_.biWidth, header_.biBitCount);
    // The second test applies the 24-bit size to every depth, so a very wide 1-bit image throws as
    // well.
    if (n > int32Max || header_.biWidth * int64_t(3) + 3 > int32Max)
        throw std::overflow_error("Overflow");
    return static_cast<int32_t>(n);
}

void cImage::DestroyDIB()
{
    bits_.clear();
    bits_.shrink_to_fit();
    dc_ = false;
    // surface_ points into bits_ and must not outlive the pixels. The header and colour table keep
    // their values.
    surface_ = DibSurface {};
}

bool cImage::Create(int32_t lWidth, int32_t lHeight, int16_t iBitCount)
{
    DestroyDIB();
    if (!acceptedBitCount(iBitCount))
        return false;
    // The header is filled before the size is tested, so after a refused size it holds the
    // requested values while dc_ is false.
    header_.biSize = 40;
    header_.biWidth = lWidth;
    header_.biHeight = lHeight;
    header_.biPlanes = 1;
    header_.biBitCount = iBitCount;
    header_.biCompression = 0;
    const int64_t stride = scanLineBytes(lWidth, iBitCount);
    const int64_t size = stride * lHeight;
    if (lWidth <= 0 || lHeight <= 0 || stride > int32Max || size > int32Max)
        return false; // no bitmap of that size can be made
    header_.biSizeImage = static_cast<uint32_t>(size);
    if (iBitCount != 24) {
        const int n = (1 << iBitCount) - 1;
        for (int i = 0; i <= n; ++i) {
            // An even grey ramp, rounded: with 4 bits entry 1 is (255 + 7) / 15 = 17, and with 1
            // bit the entries are 0 and 255.
            const auto grey = static_cast<uint8_t>((i * 255 + n / 2) / n);
            colourTable_[i].rgbBlue = colourTable_[i].rgbGreen = colourTable_[i].rgbRed = grey;
        }
    }
    try {
        bits_.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        DestroyDIB();
        return false;
    }
    surface_.width = lWidth;
    surface_.height = lHeight;
    surface_.bitCount = iBitCount;
    surface_.stride = static_cast<int32_t>(stride);
    surface_.bottomUp = true;
    // Taken after the assign above, which may move the pixels.
    surface_.bits = bits_.data();
    surface_.colours = colourTable_.data();
    surface_.colourCount = iBitCount == 24 ? 0 : (1 << iBitCount);
    surface_.stretchMode = BLACKONWHITE;
    dc_ = true;
    return true;
}

bool cImage::CopyStdPicture(const DibSurface& TheStdPicture, int16_t& iBitCount)
{
    // A picture whose description cannot be read has a depth of 0.
    const int16_t pictureBits = TheStdPicture.bits ? TheStdPicture.bitCount : int16_t(0);
    const bool ownDepth = iBitCount == 0;
    // A depth of 0 asks for the picture's own, and the choice is handed back through the
    // reference. 16 bits become 24 because Create does not accept 16.
    if (ownDepth)
        iBitCount = pictureBits == 16 ? int16_t(24) : pictureBits;
    if (!Create(TheStdPicture.width, TheStdPicture.height, iBitCount))
        return false;
    if (BitCount() == 24) {
        dib::bitBlt(surface_, 0, 0, Width(), Height(), TheStdPicture, 0, 0, SRCCOPY);
        return true;
    }
    // With a depth the caller chose, the grey ramp from Create stays in place.
    if (ownDepth) {
        const int32_t n = dib::getColourTable(TheStdPicture, 0, 1 << BitCount(), paletteBuffer_.data());
        if (n > 0)
            dib::setColourTable(surface_, 0, n, paletteBuffer_.data());
    }
    dib::bitBlt(surface_, 0, 0, Width(), Height(), TheStdPicture, 0, 0, SRCCOPY);
    return true;
}

bool cImage::CopyHDC(const DibSurface* lHDC, int32_t lWidth, int32_t lHeight, int16_t iBitCount,
    int32_t lSrcLeft, int32_t lSrcTop)
{
    int32_t n = 0;
    if (iBitCount == 0) {
        n = lHDC ? dib::getColourTable(*lHDC, 0, 256, paletteBuffer_.data()) : 0;
        // The smallest depth that holds the colours found: 2 need 1 bit, 16 need 4, 17 need 8.
        // Without a colour table it is 24.
        iBitCount = n <= 0 ? 24 : n <= 2 ? 1 : n <= 16 ? 4 : 8;
    }
    if (!Create(lWidth, lHeight, iBitCount))
        return false;
    if (n > 0)
        dib::setColourTable(surface_, 0, n, paletteBuffer_.data());
    // Without a source the result is still true, with a bitmap of zeros.
    if (lHDC)
        dib::bitBlt(surface_, 0, 0, lWidth, lHeight, *lHDC, lSrcLeft, lSrcTop, SRCCOPY);
    return true;
}

bool cImage::CopyPalletHDC(const DibSurface* lHDC)
{
    if (!lHDC || !dc_)
        return false;
    const int32_t wanted = BitCount() <= 8 ? (1 << BitCount()) : 256;
    const int32_t read = dib::getColourTable(*lHDC, 0, wanted, paletteBuffer_.data());
    if (read <= 0)
        return false;
    // True only if every entry read was also stored.
    return dib::setColourTable(surface_, 0, read, paletteBuffer_.data()) == read;
}

void cImage::PaintHDC(DibSurface* lHDC, int32_t lDestLeft, int32_t lDestTop, uint32_t eRop) const
{
    if (lHDC && dc_)
        dib::bitBlt(*lHDC, lDestLeft, lDestTop, Width(), Height(), surface_, 0, 0, eRop);
}

std::unique_ptr<cImage> cImage::Greyscale() const
{
    auto grey = std::make_unique<cImage>();
    // Create's ramp serves as the palette, so the copy into 8 bits yields greys. The caller gets
    // an object even if no bitmap could be made.
    if (grey->Create(Width(), Height(), 8) && dc_)
        dib::bitBlt(grey->surface_, 0, 0, Width(), Height(), surface_, 0, 0, SRCCOPY);
    return grey;
}

std::unique_ptr<cImage> cImage::Resample(int32_t lWidth, int32_t lHeight) const
{
    auto copy = std::make_unique<cImage>();
    if (!copy->Create(lWidth, lHeight, BitCount()) || !dc_)
        return copy;
    // The colours are set before drawing, so the pixels are drawn against the final table.
    if (BitCount() != 24)
        copy->CopyPalletHDC(&surface_);
    if (lWidth == Width() && lHeight == Height()) {
        dib::bitBlt(copy->surface_, 0, 0, Width(), Height(), surface_, 0, 0, SRCCOPY);
        return copy;
    }
    copy->surface_.stretchMode = HALFTONE;
    dib::stretchBlt(copy->surface_, 0, 0, lWidth, lHeight, surface_, 0, 0, Width(), Height());
    return copy;
}

std::unique_ptr<cImage> cImage::Transformed(int32_t width, int32_t height, const dib::Point corners[3]) const
{
    auto copy = std::make_unique<cImage>();
    if (!copy->Create(width, height, BitCount()) || !dc_)
        return copy;
    if (BitCount() != 24)
        copy->CopyPalletHDC(&surface_);
    // The corners tell where the source's upper left, upper right and lower left land; the fourth
    // follows from them.
    dib::plgBlt(copy->surface_, corners, surface_, 0, 0, Width(), Height());
    return copy;
}

std::unique_ptr<cImage> cImage::Mirror(bool Vertical) const
{
    const int32_t w = Width(), h = Height();
    if (Vertical) {
        const dib::Point corners[3] = { { 0, h }, { w, h }, { 0, 0 } };
        return Transformed(w, h, corners);
    }
    // Upper left goes to the right edge and upper right to the left, which swaps the sides.
    const dib::Point corners[3] = { { w, 0 }, { 0, 0 }, { w, h } };
    return Transformed(w, h, corners);
}

std::unique_ptr<cImage> cImage::Rotate(int32_t Degrees) const
{
    // The remainder keeps the sign, so -90 becomes 270 after the correction.
    int32_t turn = Degrees % 360;
    if (turn < 0)
        turn += 360;
    const int32_t w = Width(), h = Height();
    switch (turn) {
    case 90: {
        // The upper left corner lands at the lower left and the upper right at the top left: a
        // quarter turn counterclockwise, with width and height exchanged.
        const dib::Point corners[3] = { { 0, w }, { 0, 0 }, { h, w } };
        return Transformed(h, w, corners);
    }
    case 180: {
        const dib::Point corners[3] = { { w, h }, { 0, h }, { w, 0 } };
        return Transformed(w, h, corners);
    }
    case 270: {
        const dib::Point corners[3] = { { h, 0 }, { h, w }, { 0, 0 } };
        return Transformed(h, w, corners);
    }
    default:
        // 0, full turns and angles that are no multiple of 90 give null, so the caller must test
        // the result.
        return nullptr;
    }
}

std::vector<uint8_t> BmpGen::MakeMono(int32_t BackColor, int32_t WidthPx, int32_t HeightPx)
{
    if (WidthPx < 0 || HeightPx < 0)
        throw std::invalid_argument("negative bitmap size");
    // Rows are padded to 32 bits: 33 pixels take 8 bytes. A zero size is allowed and yields the 62
    // header bytes alone.
    const int64_t rowBytes = (int64_t(WidthPx) + 31) / 32 * 4;
    const int64_t imageBytes = rowBytes * HeightPx;
    if (int64_t(WidthPx) + 31 > int32Max || imageBytes > int32Max || imageBytes + 62 > int32Max)
        throw std::overflow_error("Overflow");
    std::vector<uint8_t> file(static_cast<size_t>(imageBytes + 62), 0);
    auto put16 = [&](size_t at, uint32_t v) {
        file[at] = static_cast<uint8_t>(v & 0xFF);
        file[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        put16(at, v & 0xFFFF);
        put16(at + 2, v >> 16);
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<uint32_t>(imageBytes + 62));
    // Pixels start after 14 bytes of file header, 40 of info header and two palette entries of 4.
    put32(10, 62);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(WidthPx));
    put32(22, static_cast<uint32_t>(HeightPx));
    put16(26, 1);
    put16(28, 1);
    put32(34, static_cast<uint32_t>(imageBytes));
    put32(38, 3780);
    put32(42, 3780);
    put32(46, 2);
    // The colour has red in its low byte, while the palette wants blue first. All pixel bits are
    // 0, so this first entry colours the whole picture; the second stays black.
    const auto colour = static_cast<uint32_t>(BackColor);
    file[54] = static_cast<uint8_t>((colour >> 16) & 0xFF); // blue
    file[55] = static_cast<uint8_t>((colour >> 8) & 0xFF); // green
    file[56] = static_cast<uint8_t>(colour & 0xFF); // red
    return file;
}

} // namespace tkr
