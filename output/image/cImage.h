#pragma once
// A bitmap in memory of 1, 4, 8 or 24 bits per pixel, stored bottom-up with
// rows padded to 4 bytes as a device-independent bitmap. Its pixels are
// reached both as a surface (hDC) for copying and stretching, and directly
// through DIBitsPtr and BytesPerScanLine.
#include "output/image/DibSurface.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace tkr {

class cImage {
public:
    cImage() = default;
    ~cImage();
    cImage(const cImage&) = delete;
    cImage& operator=(const cImage&) = delete;

    int32_t Width() const { return header_.biWidth; }
    int32_t Height() const { return header_.biHeight; }
    int16_t BitCount() const { return header_.biBitCount; }
    // The surface holding the bitmap; null when the object is empty.
    DibSurface* hDC() { return dc_ ? &surface_ : nullptr; }
    const DibSurface* hDC() const { return dc_ ? &surface_ : nullptr; }
    uint8_t* DIBitsPtr() { return dc_ ? bits_.data() : nullptr; }
    // Row size in bytes by the bit count; throws std::overflow_error beyond 32 bits.
    int32_t BytesPerScanLine() const;

    bool Create(int32_t lWidth, int32_t lHeight, int16_t iBitCount);
    // Copies a loaded picture's bitmap. iBitCount 0 asks for the picture's own
    // depth (24 for a 16-bit picture) and receives the depth chosen.
    bool CopyStdPicture(const DibSurface& TheStdPicture, int16_t& iBitCount);
    bool CopyHDC(const DibSurface* lHDC, int32_t lWidth, int32_t lHeight, int16_t iBitCount, int32_t lSrcLeft,
        int32_t lSrcTop);
    bool CopyPalletHDC(const DibSurface* lHDC);
    void PaintHDC(DibSurface* lHDC, int32_t lDestLeft, int32_t lDestTop, uint32_t eRop) const;

    std::unique_ptr<cImage> Greyscale() const;
    std::unique_ptr<cImage> Resample(int32_t lWidth, int32_t lHeight) const;
    std::unique_ptr<cImage> Mirror(bool Vertical) const;
    // A quarter, half or three-quarter turn; null for any other angle.
    std::unique_ptr<cImage> Rotate(int32_t Degrees) const;

    // The colour table of the bitmap (256 entries; those beyond 2^BitCount unused).
    const std::array<RgbQuad, 256>& ColourTable() const { return colourTable_; }

private:
    struct BitmapInfoHeader {
        uint32_t biSize = 0;
        int32_t biWidth = 0;
        int32_t biHeight = 0;
        uint16_t biPlanes = 0;
        int16_t biBitCount = 0;
        uint32_t biCompression = 0;
        uint32_t biSizeImage = 0;
        int32_t biXPelsPerMeter = 0;
        int32_t biYPelsPerMeter = 0;
        uint32_t biClrUsed = 0;
        uint32_t biClrImportant = 0;
    };

    void DestroyDIB();
    std::unique_ptr<cImage> Transformed(int32_t width, int32_t height, const dib::Point corners[3]) const;

    bool dc_ = false;
    std::vector<uint8_t> bits_;
    BitmapInfoHeader header_;
    std::array<RgbQuad, 256> colourTable_ {};
    std::array<RgbQuad, 256> paletteBuffer_ {};
    DibSurface surface_;
};

// Builds the bytes of a blank one-bit BMP file.
class BmpGen {
public:
    // Every pixel shows BackColor (red in the lowest byte). Throws
    // std::invalid_argument for a negative size and std::overflow_error when
    // the file size leaves 32 bits.
    static std::vector<uint8_t> MakeMono(int32_t BackColor, int32_t WidthPx, int32_t HeightPx);
};

} // namespace tkr
