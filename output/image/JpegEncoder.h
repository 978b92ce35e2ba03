#pragma once
// Baseline JPEG (JFIF) encoder: 8-bit samples, Huffman tables optimised per
// image, one or three components with their own sampling factors.
//
// SampleHDC captures an area of a surface and leaves the quantised
// coefficients of every component in the object; SaveFile builds the Huffman
// tables and writes the file.
#include "output/image/DibSurface.h"
#include "output/image/GroteBuffer.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tkr {

// A refused value or an inconsistent table, with the number the caller tests.
class JpegEncoderError : public std::runtime_error {
public:
    JpegEncoderError(int32_t number, const std::string& description)
        : std::runtime_error(description)
        , number_(number)
    {
    }
    int32_t Number() const { return number_; }

private:
    int32_t number_;
};

class JpegEncoder {
public:
    struct Component {
        int32_t identifier = 0;
        int32_t H = 1;
        int32_t V = 1;
        int32_t Tq = 0;
        // One value per sample of the padded plane, 64 per block, blocks in
        // raster order, each block in zigzag order.
        GroteBuffer<int16_t> coefficients;
        // Plane size after the last capture, and padded to whole blocks.
        int32_t cw = 0, ch = 0, cwp = 0, chp = 0;
    };

    // SaveFile results.
    static constexpr int32_t Written = 0;
    static constexpr int32_t NoFileName = 1;
    static constexpr int32_t FileExists = 2;
    static constexpr int32_t NothingSampled = 3;

    JpegEncoder();

    int32_t Quality() const { return quality_; }
    // 1 to 100; any other value sets 75. Rebuilds both quantisation tables.
    void Quality(int32_t vData);

    // Greyscale when the last four factors are 0; throws JpegEncoderError 1
    // "Invalid Sampling Value" for a factor outside 1 to 4.
    void SetSamplingFrequencies(int32_t H1, int32_t V1, int32_t H2, int32_t V2, int32_t H3, int32_t V3);

    // 0 when the area was sampled; 1 when it cannot be (no surface, an empty
    // area, or a side beyond the 65535 pixels a frame header holds).
    int32_t SampleHDC(
        const DibSurface* lHDC, int32_t lWidth, int32_t lHeight, int32_t lSrcLeft, int32_t lSrcTop);

    const std::string& Comment() const { return comment_; }
    // UTF-8 text of at most 65533 characters; a longer one throws
    // JpegEncoderError 1 "Illegal Comment Length" and the old comment stays.
    void Comment(const std::string& Value);

    // Writes the sampled image to a new file: Written, NoFileName, FileExists
    // (an existing file is never touched) or NothingSampled. A failure to
    // create or write the file throws std::system_error and leaves no file.
    int32_t SaveFile(const std::string& FileName);

    // Read access to the state, for callers that inspect the result.
    int32_t ComponentCount() const { return static_cast<int32_t>(components_.size()); }
    const Component& ComponentAt(int32_t i) const { return components_.at(static_cast<size_t>(i)); }
    // Quantiser values of slot 0 (luminance) or 1 (colour difference), zigzag order.
    const std::array<uint16_t, 64>& Quantisers(int32_t slot) const
    {
        return quant_.at(static_cast<size_t>(slot));
    }
    const std::array<int32_t, 64>& Multipliers(int32_t slot) const
    {
        return multipliers_.at(static_cast<size_t>(slot));
    }
    int32_t ImageWidth() const { return width_; }
    int32_t ImageHeight() const { return height_; }

    // The fixed text of the second comment segment.
    static const char* const CreditText;

private:
    using Block = std::array<int32_t, 64>;

    void BuildQuantMultipliers(int32_t slot);
    // Reads the component's padded plane row by row (rows[j] is row j, the
    // rows past the picture repeating its last); columns from realWidth on
    // repeat the column before it.
    void SampleComponent(Component& c, int32_t position, const std::array<int32_t, 64>& multipliers,
        const uint8_t* const* rows, int32_t realWidth);
    // Leaves the coefficients transposed: index column * 8 + row.
    static void ForwardDCT(Block& block);

    int32_t quality_ = 75;
    std::string comment_;
    int32_t precision_ = 8;
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<Component> components_;
    int32_t hmax_ = 1;
    int32_t vmax_ = 1;
    std::array<std::array<uint16_t, 64>, 4> quant_ {};
    std::array<std::array<int32_t, 64>, 4> multipliers_ {};
    // The tables the stored coefficients were quantised with; these are the
    // ones written, whatever Quality says by the time the file is saved.
    std::array<std::array<uint16_t, 64>, 2> sampledQuant_ {};
    bool sampled_ = false;

    friend class JpegWriter;
};

} // namespace tkr
