#pragma once
// Helpers of the PDF writer tests: outside checks of a written file, a look at
// a few private results of the writer, and picture files built in code.
#include "pdf/writer/PdfWriter.h"
#include "tests/support/TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tkr {

class PdfWriterProbe {
public:
    explicit PdfWriterProbe(PdfWriter& w)
        : w_(w)
    {
    }
    std::string formatReal(float v) const { return w_.FormatReal(v); }
    std::string parseColor(const std::string& c, std::string* base = nullptr) const
    {
        std::string color = c, b;
        w_.ParseColor(color, b);
        if (base)
            *base = b;
        return color;
    }
    const std::string& pageContent() const { return w_.pageBuffer_.text(); }
    const std::string& tag() const { return w_.tag_; }
    std::string escape(const std::string& s) const { return PdfWriter::EscapeString(s); }
    std::vector<std::string> split(const std::string& t, const std::string& sep) const
    {
        return PdfWriter::SplitText(t, sep);
    }
    std::string replace(const std::string& t, const std::string& f, const std::string& r) const
    {
        return PdfWriter::ReplaceText(t, f, r, 1, 2147483647);
    }
    std::int32_t permission() const { return w_.permission_; }
    // What the interactive members add: a form field of the open page and a
    // named destination on the current page.
    void addField(const FieldRecord& f) { w_.fields_.push_back(f); }
    void addDestination(const std::string& name, const std::string& pageRef)
    {
        w_.destinations_.push_back({ w_.currentPage_, "/FitB", "/" + name, pageRef });
    }

    // The font table and the text state.
    std::int32_t fontCount() const { return w_.fontCount_; }
    const PdfFont& font(std::int32_t index) const { return w_.fonts_.at(static_cast<std::size_t>(index)); }
    const std::string& currentFontName() const { return w_.currentFontName_; }
    std::int32_t currentFontIndex() const { return w_.currentFontIndex_; }
    float fontSize() const { return w_.fontSize_; }
    float hScaling() const { return w_.hScaling_; }
    float xPt() const { return w_.x_; }
    float yPt() const { return w_.y_; }
    const float* lastBox() const { return w_.lastBox_; }
    const std::string& fontResources() const { return w_.fontEntries_; }
    void showText(float x, float y, float width, std::string& text, float indent, std::int32_t flags)
    {
        w_.ShowText(x, y, width, text, indent, flags, false);
    }

private:
    PdfWriter& w_;
};

} // namespace tkr

namespace pdftest {

using Bytes = std::vector<std::uint8_t>;

inline std::string str(const Bytes& b)
{
    return std::string(b.begin(), b.end());
}

// How often `what` occurs in `text`, overlapping occurrences included.
inline int occurrences(const std::string& text, const std::string& what)
{
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Runs a program (argument vector, no shell) with posix_spawn, which stays
// cheap from a process under the address sanitizer; stdout and stderr
// together in `output`.
int run(const std::vector<std::string>& argv, std::string* output = nullptr);

// qpdf --check and a rendering with pdftoppm; empty when both are clean,
// otherwise what they said.
std::string outsideCheck(
    const std::filesystem::path& pdf, const std::string& password = {}, bool render = true);

// Stream data of object `number` with every filter decoded by qpdf.
std::string decodedStream(const std::filesystem::path& pdf, int number);

// Object number of the first object whose dictionary holds `key`.
int objectWith(const std::string& file, const std::string& key);

// Pictures built in code.
Bytes bmp(int width, int height, int bits, const std::vector<std::uint32_t>& pixelsRgb,
    const std::vector<std::uint32_t>& palette = {}, int compression = 0, const Bytes& encoded = {});
Bytes tga(int width, int height, int depth, int type, const Bytes& body, int descriptor = 0);
// A JPEG made by cjpeg from a PPM of the given pixels (empty when cjpeg is missing).
Bytes jpeg(int width, int height, const std::vector<std::uint32_t>& pixelsRgb, bool grey = false);

// A GIF of one or more frames of palette indexes (each width x height, top row
// first), written with clear codes often enough that codes stay minimum width.
Bytes gif(int width, int height, const std::vector<std::uint32_t>& palette,
    const std::vector<std::vector<std::uint8_t>>& frames, bool interlaced = false,
    const char* version = "GIF89a", int background = 0);
// The canvas the writer makes of indexes: rows bottom first, packed to `bits`.
Bytes packedRows(int width, int height, int bits, const std::vector<std::uint8_t>& indexes);

// A Windows metafile record: function and 16-bit parameters.
Bytes wmfRecord(int function, const std::vector<int>& params);
Bytes wmf(const std::vector<Bytes>& records, bool placeable = false);

// The pixel bytes (RGB) of an image the PDF holds, as pdfimages extracts them.
Bytes extractedImage(const std::filesystem::path& pdf, int* width = nullptr, int* height = nullptr);

} // namespace pdftest
