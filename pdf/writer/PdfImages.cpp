// Image placement, the image table, image objects, and the BMP, JPEG and TGA
// readers. Readers record their failures and never raise them to the caller;
// a picture that cannot be read completely gets no image object, and a slot
// without an image object is not drawn.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

namespace tkr {

namespace {

// Raised inside a reader for one failing step; recorded, never passed on.
struct StepError {
    std::int32_t number;
};

constexpr std::int64_t kMaxSamples = std::int64_t(1) << 28; // bytes of decoded pixels a picture may have

// Bounds-checked read for offsets taken from the picture itself. A negative index or one at or
// past the end throws StepError, which each reader turns into a recorded failure and a picture
// that is not drawn.
std::uint8_t byteAt(const PdfBytes& d, std::int64_t i)
{
    if (i < 0 || i >= static_cast<std::int64_t>(d.size()))
        throw StepError { pdferr::SubscriptOutOfRange };
    return d[static_cast<std::size_t>(i)];
}

// A PDF colour-key mask holds a lowest and a highest value per component, so each value is written
// twice to mask exactly one colour: 255, 0, 0 becomes "255 255 0 0 0 0 ".
std::string maskDirect(int r, int g, int b)
{
    return std::to_string(r) + " " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(g)
        + " " + std::to_string(b) + " " + std::to_string(b) + " ";
}

// Same form as maskDirect for indexed pictures, where the single component is the palette index: 7
// becomes "7 7 ".
std::string maskIndexed(int i)
{
    return std::to_string(i) + " " + std::to_string(i) + " ";
}

// Takes the last n characters whether or not they start with a dot, so the callers compare with
// the dot included. A name shorter than n comes back whole.
std::string extension(const std::string& upperName, std::size_t n)
{
    return upperName.size() >= n ? upperName.substr(upperName.size() - n) : upperName;
}

} // namespace

// Joins two or four bytes, lowest first: 0x28 0x01 gives 40 + 256 = 296. A size other than 2 or 4
// gives 0. StepError is known only in this file, so it leaves here as a PdfError with the same
// number.
std::int32_t PdfWriter::ReadLittleEndian(const PdfBytes& data, std::int64_t offset, std::uint8_t size)
{
    try {
        if (size == 2)
            return byteAt(data, offset) + 256 * byteAt(data, offset + 1);
        if (size == 4) {
            std::uint32_t v = byteAt(data, offset) | (byteAt(data, offset + 1) << 8)
                | (byteAt(data, offset + 2) << 16)
                | (static_cast<std::uint32_t>(byteAt(data, offset + 3)) << 24);
            // A value with the top bit set does not fit the signed result and is raised as
            // Overflow. A negative size field in a picture header therefore fails here instead of
            // reaching the caller as a negative number.
            if (v >= 0x80000000u)
                throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
            return static_cast<std::int32_t>(v);
        }
    } catch (const StepError& e) {
        throw PdfError(e.number, pdferr::description(e.number));
    }
    return 0;
}

// Names the newest slot, not a chosen one. Readers must use it after newImageSlot and before
// another slot is opened, and the text must match the name DrawImage writes in front of "Do".
std::string PdfWriter::imageName() const
{
    return "/" + tag_ + "IMG_" + std::to_string(imageCount_);
}

// Opens the next slot and makes it the current one for imageName and finishImage. Slots count from
// 1 and entry 0 stays unused, which is why the table holds imageCount_ + 1 records. Adding a slot
// may move the table, so references into images_ must not be kept across this call.
void PdfWriter::newImageSlot()
{
    if (imageCount_ >= 32767)
        throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
    ++imageCount_;
    std::size_t bound = images_.capacity() > 0 ? images_.capacity() - 1 : 0;
    growTable(static_cast<std::size_t>(imageCount_), bound);
    images_.reserve(bound + 1);
    images_.resize(static_cast<std::size_t>(imageCount_) + 1);
}

// Decides by the record's name where the bytes come from: with a name the file at path replaces
// data, without one data already holds the picture, as AddImage arranges. A missing file, a
// directory and fewer than two bytes end alike in FileNotFound and false. On true, data[0] and
// data[1] exist, which ReadBmp and ReadTga rely on.
bool PdfWriter::readImageBytes(const ImageRecord& record, const std::string& path, PdfBytes& data)
{
    if (!record.Name.empty()) {
        std::error_code ec;
        data.clear();
        if (std::filesystem::is_regular_file(path, ec)) {
            std::ifstream in(path, std::ios::binary);
            data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (data.size() < 2) {
        RecordError(
            "DrawImage", record.Name, pdferr::FileNotFound, pdferr::description(pdferr::FileNotFound));
        return false;
    }
    return true;
}

// Last step of a successful read. The whole record replaces the current slot, including the name
// and frame number stored there before, and the resource entry lets page content refer to the
// object by name. A reader that fails returns without this call, so its slot keeps no object
// number.
void PdfWriter::finishImage(ImageRecord& record, std::int32_t object)
{
    record.Object = object;
    images_[imageCount_] = record;
    xobjectEntries_ += imageName() + " " + std::to_string(object) + " 0 R ";
}

// Writes the image object and, for an indexed picture, its palette as a second object. Kind 0
// takes the caller's colour space; other kinds use DeviceRGB. The mask and the filter text are
// left to the caller, and the result is the number of the image object.
std::int32_t PdfWriter::WriteImageXObject(std::uint8_t sourceKind, const PdfBytes& samples,
    const PdfBytes& palette, std::int32_t width, std::int32_t height, std::uint8_t bitsPerPixel,
    const std::string& name, const std::string& colorSpace, const std::string& presetFilter,
    const std::string& maskText)
{
    const std::string c = sourceKind == 0 ? colorSpace : "DeviceRGB";
    std::int32_t n = 0;
    StartObj(n);
    WriteLine("<< /Type /XObject /Subtype /Image /Name " + name + " /Width " + std::to_string(width)
        + " /Height " + std::to_string(height));
    if (!maskText.empty())
        WriteLine("/Mask [" + maskText + "]");
    // Kinds 0 and 1 have 8 bits per component whatever depth is passed, so a depth of 32 from
    // ReadTga or ReadJpeg is harmless here. Other kinds of up to 8 bits hold palette indexes; at 4
    // bits the highest index written is 15.
    const bool indexed = !(bitsPerPixel == 24 || sourceKind == 0 || sourceKind == 1) && bitsPerPixel <= 8;
    if (bitsPerPixel == 24 || sourceKind == 0 || sourceKind == 1)
        WriteLine("/BitsPerComponent 8 /ColorSpace /" + c);
    else if (indexed)
        WriteLine("/BitsPerComponent " + std::to_string(bitsPerPixel) + " /ColorSpace [/Indexed /" + c + " "
            + std::to_string((1 << bitsPerPixel) - 1) + " " + std::to_string(n + 1) + " 0 R]");
    WriteStream(samples, 0, presetFilter, 0, StreamKind::Image);
    EndObj();
    // The colour space above already refers to object n + 1, so the palette has to be the very
    // next object. Nothing that starts another object may be put between the two.
    if (indexed && sourceKind >= 2) {
        // The lookup table must hold an entry for every index the colour space
        // names: a short palette is completed with black entries.
        PdfBytes table = palette;
        // Three bytes for each possible index: 6 at 1 bit, 48 at 4 bits, 768 at 8 bits.
        std::size_t want = static_cast<std::size_t>(3) << bitsPerPixel;
        if (table.size() < want)
            table.resize(want, 0);
        StartObj(n + 1);
        WriteLine("<<");
        WriteStream(table, 0, presetFilter, 0, StreamKind::Image);
        EndObj();
    }
    return n;
}

// Draws a picture, reading it on first use only if no slot has the same upper-cased name and frame
// number. A width or height of 0 is worked out from the picture. EPS, AI and WMF files go to their
// own importers and take no slot here.
void PdfWriter::DrawImage(const std::string& FileName, float DestX, float DestY, float ImgWidth,
    float ImgHeight, std::int16_t FrameNumber, const std::string& ColorMask)
{
    const std::string upperName = pdftext::upper(FileName);
    const std::string e4 = extension(upperName, 4), e3 = extension(upperName, 3);
    if (e3 == ".AI" || e4 == ".EPS") {
        ImportEps(FileName, DestX, DestY, ImgWidth, ImgHeight);
        return;
    }
    if (e4 == ".WMF") {
        ImportWmf(FileName, DestX, DestY, ImgWidth, ImgHeight);
        return;
    }
    std::int32_t slot = 0;
    for (std::int32_t i = 1; i <= imageCount_; ++i) {
        if (images_[i].Name == upperName && images_[i].FrameNumber == FrameNumber) {
            slot = i;
            break;
        }
    }
    if (slot == 0) {
        newImageSlot();
        slot = imageCount_;
        ImageRecord record;
        record.Name = upperName;
        record.FrameNumber = FrameNumber;
        // Stored before reading, so that a picture that fails keeps its name and frame in the
        // table. Drawing it again then finds this slot, without an object, instead of opening the
        // file once more.
        images_[slot] = record;
        PdfBytes data;
        // The upper-cased name is the key; the file is opened by the name given.
        if (e4 == ".GIF")
            ReadGif(record, FileName, data, FrameNumber);
        else if (e4 == ".BMP")
            ReadBmp(record, FileName, ColorMask, data);
        else if (e4 == ".TGA")
            ReadTga(record, FileName, data);
        else if (e4 == ".JPG")
            ReadJpeg(record, FileName, data);
        else
            RecordError(
                "DrawImage", upperName, pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
    }
    const ImageRecord& s = images_[slot];
    if (s.Object == 0)
        return;
    SetXY(DestX, DestY);
    const double k = scale_;
    const double W = s.Width, H = s.Height;
    // With both sizes 0, one pixel takes one unit of the scaled page: 400 pixels at a scale of 2
    // give a width of 200. With one size given, the other keeps the proportions: a 400 by 200
    // picture at width 100 gets height 50.
    if (ImgWidth == 0 && ImgHeight == 0) {
        ImgWidth = static_cast<float>(W / k);
        ImgHeight = static_cast<float>(H / k);
    } else if (ImgWidth == 0) {
        ImgWidth = static_cast<float>(ImgHeight * W / H);
    } else if (ImgHeight == 0) {
        ImgHeight = static_cast<float>(ImgWidth * H / W);
    }
    // Has to come after the sizes are settled, since a 0 passed by the caller would give an empty
    // box.
    SetLastBox(x_, pageHeight_ - y_, x_ + ImgWidth * scale_, pageHeight_ - y_ - ImgHeight * scale_);
    float a = ImgWidth, d, e = DestX, f;
    // PDF puts the first sample row at the top of the unit square. Kinds 0 and 2 store the top row
    // first, so the height is negated and the origin moved: with DestY 10 and height 20, d is -20,
    // f is 30 and the first row lies at 10. Kinds 1 and 4 store the bottom row first, and their
    // first row lies at DestY + ImgHeight.
    if (s.SourceKind == 0 || s.SourceKind == 2) {
        d = -ImgHeight;
        f = DestY + ImgHeight;
    } else {
        d = ImgHeight;
        f = DestY;
    }
    // The q and Q pair keeps the image matrix from affecting content written later. The name is
    // built from slot, not by imageName, because the picture drawn may be older than the newest
    // one.
    WriteContent("q " + FormatScaled(a) + " 0 0 " + FormatScaled(d) + " " + FormatScaled(e) + " "
        + FormatScaled(f) + " cm /" + tag_ + "IMG_" + std::to_string(slot) + " Do Q");
}

// Registers a picture held in memory, with the alias's extension choosing the reader. The record
// is passed without a name so that readImageBytes uses the copied bytes and opens no file. An
// extension with no reader gives an empty string.
std::string PdfWriter::AddImage(const std::string& Alias, const PdfBytes& ImgSample, std::int16_t FrameNumber,
    const std::string& ColorMask)
{
    newImageSlot();
    const std::string upperName = pdftext::upper(Alias);
    const std::string e4 = extension(upperName, 4);
    ImageRecord record;
    PdfBytes data = ImgSample;
    if (e4 == ".GIF")
        ReadGif(record, {}, data, FrameNumber);
    else if (e4 == ".BMP")
        ReadBmp(record, {}, ColorMask, data);
    else if (e4 == ".JPG")
        ReadJpeg(record, {}, data);
    else if (e4 == ".TGA")
        ReadTga(record, {}, data);
    else
        return {};
    // Must follow the reader: finishImage overwrites the slot with the record, whose name is
    // empty. The upper-cased alias is what DrawImage searches for.
    images_[imageCount_].Name = upperName;
    return Alias;
}

// Registers raw samples without a reader; the rows are expected top row first, as kind 2 is drawn
// that way. The palette is a list of three-byte RGB entries, and its length sets the depth.
std::string PdfWriter::AddImagePattern(const std::string& Alias, std::int32_t ImgWidth,
    std::int32_t ImgHeight, const PdfBytes& ImgSample, const PdfBytes& ImgPalette,
    const std::string& ColorMask)
{
    const std::size_t entries = ImgPalette.size() / 3;
    // No palette means direct colour at 24 bits; 2 entries mean 1 bit per pixel, 16 entries 4
    // bits, and other counts 8 bits. A 48-byte palette has 16 entries and so gives 4 bits.
    const std::uint8_t depth = entries == 0 ? 24 : entries == 2 ? 1 : entries == 16 ? 4 : 8;
    newImageSlot();
    std::string mask;
    if (!ColorMask.empty()) {
        int rgb[3];
        maskBytes(ColorMask, rgb);
        if (depth == 24) {
            mask = maskDirect(rgb[0], rgb[1], rgb[2]);
        } else {
            // An indexed picture is masked by index, so the mask colour is looked up in the
            // palette. When it occurs twice the later entry is used; when it does not occur, no
            // mask is written.
            for (std::size_t i = 0; i + 2 < ImgPalette.size(); i += 3) {
                if (ImgPalette[i] == rgb[0] && ImgPalette[i + 1] == rgb[1] && ImgPalette[i + 2] == rgb[2])
                    mask = maskIndexed(static_cast<int>(i / 3));
            }
        }
    }
    ImageRecord record;
    record.Name = pdftext::upper(Alias);
    record.FrameNumber = 1;
    record.Height = ImgHeight;
    record.Width = ImgWidth;
    record.SourceKind = 2;
    std::int32_t n
        = WriteImageXObject(2, ImgSample, ImgPalette, ImgWidth, ImgHeight, depth, imageName(), {}, {}, mask);
    finishImage(record, n);
    return Alias;
}

// Reads a bitmap in stages: header checks, palette, run-length expansion if needed, then a copy
// into rows as PDF wants them. Each failed stage records an error and returns before finishImage,
// so the slot stays without an object.
void PdfWriter::ReadBmp(ImageRecord& record, const std::string& path, std::string colorMask, PdfBytes& data)
{
    const std::string& context = record.Name;
    auto fail = [&](std::int32_t number) {
        RecordError("DrawImage", context, number, pdferr::description(number));
    };
    if (!readImageBytes(record, path, data))
        return;
    if (data[0] != 66 || data[1] != 77) {
        // Not a bitmap: nothing of it is drawn.
        fail(pdferr::FileNotFound);
        return;
    }
    // A header cut short records its first failure only: one number per failure.
    bool headerCut = false;
    // Turns a raised header error into a recorded one and returns 0, so the five reads below can
    // run straight through. headerCut has to be tested before the values are used, since such a 0
    // is not from the file.
    auto field = [&](std::int64_t at, std::uint8_t size) -> std::int32_t {
        try {
            return ReadLittleEndian(data, at, size);
        } catch (const PdfError& e) {
            if (!headerCut)
                fail(e.number());
            headerCut = true;
            return 0;
        }
    };
    const std::int64_t offset = field(10, 4);
    const std::int64_t width = field(18, 4);
    const std::int64_t height = field(22, 4);
    const int bits = field(28, 2);
    const std::int32_t compression = field(30, 4);
    if (headerCut)
        return;
    if (width <= 0 || height <= 0) {
        fail(pdferr::InvalidFormat);
        return;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        fail(pdferr::InvalidFormat);
        return;
    }
    if (compression != 0 && !(compression == 1 && bits == 8) && !(compression == 2 && bits == 4)) {
        fail(pdferr::InvalidFormat);
        return;
    }
    // Rows are rounded up to whole bytes and then padded to a multiple of four. Five pixels at 24
    // bits take 15 bytes and a pitch of 16; the outer remainder keeps a row of 16 bytes at 16
    // instead of 20.
    const std::int64_t rowBytes = (width * bits + 7) / 8;
    const std::int64_t pitch = rowBytes + (4 - rowBytes % 4) % 4;
    if (height * pitch > kMaxSamples || width * height * 3 > kMaxSamples) {
        fail(pdferr::Overflow);
        return;
    }
    // Run-length data expands a few thousand times at the most; a header
    // that asks for more than that describes no picture this file holds.
    if (compression != 0
        && height * pitch > std::max<std::int64_t>(1 << 20, 4096 * static_cast<std::int64_t>(data.size()))) {
        fail(pdferr::Overflow);
        return;
    }

    int mask[3] = { 0, 0, 0 };
    if (!colorMask.empty())
        maskBytes(colorMask, mask);
    std::string maskText;
    PdfBytes palette;
    if (bits <= 8) {
        const int entries = 1 << bits;
        palette.assign(static_cast<std::size_t>(entries) * 3, 0);
        // A short palette ends where the file ends; its missing entries are black.
        for (int i = 0; i < entries && 54 + 4 * i + 2 < static_cast<std::int64_t>(data.size()); ++i) {
            // Palette entries take four bytes in the order blue, green, red and one unused, while
            // PDF wants red first.
            palette[3 * i] = data[54 + 4 * i + 2];
            palette[3 * i + 1] = data[54 + 4 * i + 1];
            palette[3 * i + 2] = data[54 + 4 * i];
            // Tested inside the loop, so only entries present in the file can match the mask, not
            // the black ones that fill a short palette. Of equal entries the last one counts.
            if (!colorMask.empty() && palette[3 * i] == mask[0] && palette[3 * i + 1] == mask[1]
                && palette[3 * i + 2] == mask[2])
                maskText = maskIndexed(i);
        }
    } else if (!colorMask.empty()) {
        maskText = maskDirect(mask[0], mask[1], mask[2]);
    }

    // The pixel rows as an uncompressed file holds them.
    PdfBytes decoded;
    const PdfBytes* pixels = &data;
    std::int64_t base = offset;
    if (compression == 1 || compression == 2) {
        // Zero filling gives pixels the run-length data never sets the palette index 0.
        decoded.assign(static_cast<std::size_t>(height * pitch), 0);
        std::vector<std::uint8_t> values;
        // At 4 bits the pixels are first unpacked to one value each, two per byte of the row,
        // because runs may start and end in the middle of a byte.
        if (compression == 2)
            values.assign(static_cast<std::size_t>(height * pitch * 2), 0);
        std::int64_t d = 0;
        bool overrun = false;
        // Stores one decoded pixel at d. Past the end it only sets overrun, which stops the loops
        // and later fails the picture, so nothing is written outside the buffers.
        auto put = [&](std::uint8_t v) {
            if (compression == 1) {
                if (d < static_cast<std::int64_t>(decoded.size()))
                    decoded[static_cast<std::size_t>(d)] = v;
                else
                    overrun = true;
            } else {
                if (d < static_cast<std::int64_t>(values.size()))
                    values[static_cast<std::size_t>(d)] = v;
                else
                    overrun = true;
            }
            ++d;
        };
        // Row length in the units of d: bytes at 8 bits, half-byte values at 4 bits. Padding is
        // counted in, so a row always starts at a multiple of line.
        const std::int64_t line = compression == 1 ? pitch : 2 * pitch;
        std::int64_t i = offset;
        const std::int64_t end = static_cast<std::int64_t>(data.size());
        try {
            while (i < end && !overrun) {
                std::uint8_t n = byteAt(data, i);
                if (n > 0) {
                    std::uint8_t v = byteAt(data, i + 1);
                    // A run repeats one value n times. At 4 bits the byte holds two pixels used in
                    // turn: n = 5 with 0x12 gives 1, 2, 1, 2, 1.
                    for (int k = 0; k < n && !overrun; ++k)
                        put(compression == 1 ? v : (k % 2 == 0 ? v >> 4 : v & 15));
                    i += 2;
                    continue;
                }
                std::uint8_t code = byteAt(data, i + 1);
                i += 2;
                if (code == 0 || code == 1) {
                    // Code 0 ends a row and code 1 the picture. d moves up to the next row start:
                    // with a line of 8, 5 becomes 8, while 8 stays 8, so a row filled to its full
                    // pitch is not followed by a blank one.
                    std::int64_t next = (d + line - 1) / line * line;
                    if (d % line == 0)
                        next = d;
                    d = next;
                    if (code == 1)
                        break;
                } else if (code == 2) {
                    i += 2;
                } else {
                    // A code of 3 or more is followed by that many literal pixels, padded to an
                    // even number of bytes. Five pixels at 4 bits take 3 bytes, and i moves on by
                    // 4.
                    std::int64_t count = compression == 1 ? code : (code + 1) / 2;
                    for (std::int64_t k = 0; k < code && !overrun; ++k) {
                        if (compression == 1) {
                            put(byteAt(data, i + k));
                        } else {
                            std::uint8_t v = byteAt(data, i + k / 2);
                            put(k % 2 == 0 ? v >> 4 : v & 15);
                        }
                    }
                    i += count + (count % 2);
                }
            }
        } catch (const StepError& e) {
            fail(e.number);
            return;
        }
        if (overrun) {
            fail(pdferr::SubscriptOutOfRange);
            return;
        }
        if (compression == 2) {
            // Packs the values back in pairs, the first in the high half: 1 and 2 become 0x12.
            // From here on the rows look like those of an uncompressed file.
            for (std::size_t k = 0; k < decoded.size(); ++k)
                decoded[k] = static_cast<std::uint8_t>((values[2 * k] << 4) | values[2 * k + 1]);
        }
        pixels = &decoded;
        base = 0;
    }
    // The copy loops below index the rows directly, without byteAt, and depend on this check. The
    // last row is counted without its padding, so a file that ends right after its last pixel is
    // accepted.
    if (base < 0
        || base + (height - 1) * pitch + (bits <= 8 ? rowBytes : width * bits / 8)
            > static_cast<std::int64_t>(pixels->size())) {
        fail(pdferr::SubscriptOutOfRange);
        return;
    }

    PdfBytes samples;
    std::uint8_t depth = static_cast<std::uint8_t>(bits);
    // PDF rows end on a whole byte, not on a multiple of four, so only rowBytes of each pitch are
    // copied. Left in, the padding would shift every following row.
    if (bits <= 8) {
        samples.reserve(static_cast<std::size_t>(height * rowBytes));
        for (std::int64_t r = 0; r < height; ++r) {
            auto at = pixels->begin() + (base + r * pitch);
            samples.insert(samples.end(), at, at + rowBytes);
        }
    } else {
        depth = 24;
        samples.resize(static_cast<std::size_t>(width * height * 3));
        std::size_t o = 0;
        const int step = bits / 8;
        for (std::int64_t r = 0; r < height; ++r) {
            const std::uint8_t* row = pixels->data() + base + r * pitch;
            for (std::int64_t x = 0; x < width; ++x) {
                const std::uint8_t* px = row + x * step;
                // Five bits per colour, red highest, each scaled by 8: 0x7C00 gives 248, 0, 0. The
                // other direct depths store blue, green, red, and the fourth byte of a 32-bit
                // pixel is ignored.
                if (bits == 16) {
                    int v = px[0] | (px[1] << 8);
                    samples[o++] = static_cast<std::uint8_t>(((v >> 10) & 31) * 8);
                    samples[o++] = static_cast<std::uint8_t>(((v >> 5) & 31) * 8);
                    samples[o++] = static_cast<std::uint8_t>((v & 31) * 8);
                } else {
                    samples[o++] = px[2];
                    samples[o++] = px[1];
                    samples[o++] = px[0];
                }
            }
        }
    }
    record.Width = static_cast<std::int32_t>(width);
    record.Height = static_cast<std::int32_t>(height);
    // Kind 4 makes WriteImageXObject write the palette for depths up to 8 bits and makes DrawImage
    // treat the rows as bottom row first.
    record.SourceKind = 4;
    record.FrameNumber = 1;
    std::int32_t n = WriteImageXObject(
        4, samples, palette, record.Width, record.Height, depth, imageName(), {}, {}, maskText);
    finishImage(record, n);
}

// Decodes no pixels: it walks the markers only to find the size and number of components, then
// embeds the compressed data as it is for the viewer to decode.
void PdfWriter::ReadJpeg(ImageRecord& record, const std::string& path, PdfBytes& data)
{
    const std::string& context = record.Name;
    auto fail = [&](std::int32_t number) {
        RecordError("DrawImage", context, number, pdferr::description(number));
    };
    if (!readImageBytes(record, path, data))
        return;
    // L is the index of the last byte. The scans stop at L - 10 so that the reads up to p + 8
    // after a marker stay inside the data; a file too short for this skips the loop and fails as
    // InvalidFormat.
    const std::int64_t L = static_cast<std::int64_t>(data.size()) - 1;
    std::int64_t p = 0;
    bool soi = false;
    for (; p < L - 10; ++p) {
        if (data[p] == 0xFF && data[p + 1] == 0xD8 && data[p + 2] == 0xFF) {
            soi = true;
            break;
        }
    }
    if (!soi) {
        fail(pdferr::InvalidFormat);
        return;
    }
    const std::int64_t start = p;
    p += 2;
    std::int32_t width = 0, height = 0, components = 0;
    bool frame = false;
    while (p < L - 10 && !frame) {
        // Looks for 0xFF followed by another byte than 0xFF, because a marker may be preceded by
        // extra 0xFF fill bytes.
        while (!(data[p] == 0xFF && data[p + 1] != 0xFF)) {
            ++p;
            if (p >= L - 10) {
                fail(pdferr::InvalidFormat);
                return;
            }
        }
        ++p;
        const std::uint8_t marker = data[p];
        // Markers C0 to CF start a frame, except C4, C8 and CC, which have other uses in JPEG.
        // Past the marker come two length bytes and the sample precision, then height, width and
        // the component count, highest byte first.
        const bool sof
            = (marker >= 0xC0 && marker <= 0xCF) && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            height = 256 * data[p + 4] + data[p + 5];
            width = 256 * data[p + 6] + data[p + 7];
            components = data[p + 8];
            frame = true;
        } else {
            // The length counts its own two bytes but not the marker, so p lands on the last byte
            // of the segment. With the marker code at 3 and a length of 16, p becomes 19 and the
            // search finds the next marker at 20. A length that leads past the end stops the loop
            // without a frame.
            p += 256 * data[p + 1] + data[p + 2];
        }
    }
    if (!frame) {
        // Recorded like every unreadable picture, so a document without it says so.
        fail(pdferr::InvalidFormat);
        return;
    }
    std::string space;
    std::uint8_t bits = 8;
    // Counts above 31 are recorded as Overflow; 0, 2 and 5 to 31 leave space empty and end as
    // InvalidFormat below.
    if (components > 31) {
        fail(pdferr::Overflow);
        return;
    }
    if (components == 1) {
        space = "DeviceGray";
    } else if (components == 3) {
        space = "DeviceRGB";
        bits = 24;
    } else if (components == 4) {
        space = "DeviceCMYK";
        bits = 32;
    }
    // A frame without a colour space PDF can name, or without a size, is not drawn.
    if (space.empty() || width == 0 || height == 0) {
        fail(pdferr::InvalidFormat);
        return;
    }
    record.Width = width;
    record.Height = height;
    record.SourceKind = 0;
    record.FrameNumber = 1;
    // The stream starts at the start-of-image marker: bytes before it would
    // make the data unreadable to a JPEG decoder.
    PdfBytes stream(data.begin() + start, data.end());
    std::int32_t n
        = WriteImageXObject(0, stream, {}, width, height, bits, imageName(), space, "/DCTDecode ", {});
    finishImage(record, n);
}

// Reads true-colour pixels, plain (type 2) or in run-length packets (type 10), into 24-bit RGB.
// Transparency survives only as a colour-key mask.
void PdfWriter::ReadTga(ImageRecord& record, const std::string& path, PdfBytes& data)
{
    const std::string& context = record.Name;
    auto fail = [&](std::int32_t number) {
        RecordError("DrawImage", context, number, pdferr::description(number));
    };
    if (!readImageBytes(record, path, data))
        return;
    const std::uint8_t idLength = data[0];
    std::uint8_t type = 0, depth = 0, descriptor = 0;
    std::int32_t width = 0, height = 0;
    // Two kinds of exception can arise here: byteAt throws StepError, while ReadLittleEndian has
    // already turned it into PdfError. Both mean a header cut short.
    try {
        type = byteAt(data, 2);
        width = ReadLittleEndian(data, 12, 2);
        height = ReadLittleEndian(data, 14, 2);
        depth = byteAt(data, 16);
        descriptor = byteAt(data, 17);
    } catch (const StepError& e) {
        fail(e.number);
        return;
    } catch (const PdfError& e) {
        fail(e.number());
        return;
    }
    if (width >= 32768 || height >= 32768) {
        fail(pdferr::Overflow);
        return;
    }
    // Colour-mapped and greyscale files, other depths and 32-bit files
    // without an 8-bit alpha descriptor are not read.
    if ((type != 2 && type != 10) || (depth != 24 && depth != 32) || (depth == 32 && descriptor != 8)
        || width == 0 || height == 0) {
        fail(pdferr::InvalidFormat);
        return;
    }
    const bool alpha = descriptor == 8;
    // Every pixel needs its own bytes, or a packet of at most 128 pixels.
    const std::int64_t pixels = static_cast<std::int64_t>(width) * height;
    const std::int64_t available = static_cast<std::int64_t>(data.size()) - 18 - idLength;
    const std::int64_t pixelBytes = alpha ? 4 : 3;
    if ((type == 2 && pixels * pixelBytes > available) || (type == 10 && pixels > 128 * available)) {
        fail(pdferr::SubscriptOutOfRange);
        return;
    }
    PdfBytes samples(static_cast<std::size_t>(pixels) * 3, 0);
    std::string maskText;
    // Pixels follow the 18-byte header and the identification text: with an idLength of 10 they
    // start at 28.
    std::int64_t s = 18 + idLength;
    // Reads one pixel at s, stored blue first, and moves s past it. A pixel with alpha 0 makes its
    // colour the mask, the last such pixel deciding; other alpha values are dropped.
    auto pixel = [&](std::uint8_t rgb[3]) {
        rgb[2] = byteAt(data, s);
        rgb[1] = byteAt(data, s + 1);
        rgb[0] = byteAt(data, s + 2);
        s += 3;
        if (alpha) {
            if (byteAt(data, s) == 0)
                maskText = maskDirect(rgb[0], rgb[1], rgb[2]);
            ++s;
        }
    };
    try {
        std::size_t i = 0;
        while (i < samples.size()) {
            std::uint8_t rgb[3];
            if (type == 2) {
                pixel(rgb);
                std::copy(rgb, rgb + 3, samples.begin() + i);
                i += 3;
                continue;
            }
            std::uint8_t h = byteAt(data, s++);
            // The packet byte holds the kind and the count: 130 repeats one pixel 130 - 127 = 3
            // times, while 2 is followed by 3 separate pixels. i runs on across row ends, so a
            // packet may span rows, and one that goes past the last pixel is cut off there.
            if (h >= 128) {
                pixel(rgb);
                for (int k = 0; k < h - 128 + 1 && i < samples.size(); ++k, i += 3)
                    std::copy(rgb, rgb + 3, samples.begin() + i);
            } else {
                for (int k = 0; k < h + 1 && i < samples.size(); ++k, i += 3) {
                    pixel(rgb);
                    std::copy(rgb, rgb + 3, samples.begin() + i);
                }
            }
        }
    } catch (const StepError& e) {
        fail(e.number);
        return;
    }
    record.Width = width;
    record.Height = height;
    record.SourceKind = 1;
    record.FrameNumber = 1;
    // The samples have three bytes per pixel even when depth is 32; this fits because kind 1 is
    // written as 8-bit DeviceRGB for either depth.
    std::int32_t n = WriteImageXObject(1, samples, {}, width, height, depth, imageName(), {}, {}, maskText);
    finishImage(record, n);
}

} // namespace tkr
