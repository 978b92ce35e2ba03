// GIF reader and the WMF and EPS/AI importers.
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <cctype>
#include <filesystem>
#include <fstream>

namespace tkr {

namespace {

// Thrown by the reads and decoders below and caught in ReadGif and ImportWmf, which pass the
// number on to RecordError. It does not leave this file's readers.
struct ReadFailure {
    std::int32_t number;
};

// 67,108,864 bytes. ReadGif tests the canvas size against this before allocating, because two
// 16-bit sides can ask for far more: 65535 by 65535 at 8 bits would need about 4.3 billion bytes.
constexpr std::int64_t kMaxCanvas = std::int64_t(1) << 26;

// The index is signed and 64 bits wide, so an offset computed from lengths in the file can run
// below zero or past the end and still be caught here instead of wrapping round.
std::uint8_t at(const PdfBytes& d, std::int64_t i)
{
    if (i < 0 || i >= static_cast<std::int64_t>(d.size()))
        throw ReadFailure { pdferr::SubscriptOutOfRange };
    return d[static_cast<std::size_t>(i)];
}

// Low byte first: the bytes 34 12 (hex) give 0x1234, which is 4660. A word with one byte beyond
// the end throws, because both halves go through at().
int word(const PdfBytes& d, std::int64_t i)
{
    return at(d, i) | (at(d, i + 1) << 8);
}

// Two's complement of 16 bits: 65535 becomes -1 and 32768 becomes -32768, while 32767 stays as it
// is.
int signedWord(const PdfBytes& d, std::int64_t i)
{
    int v = word(d, i);
    return v >= 32768 ? v - 65536 : v;
}

// False means that the path is no regular file. An empty file gives true with empty data, so a
// caller that needs a least size has to test for it.
bool readWhole(const std::string& path, PdfBytes& data)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    std::ifstream in(path, std::ios::binary);
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The box a drawing of w by h units fills, in user units: 20/72 point per
// unit when no size is given, the missing side from the proportions.
void drawingBox(float w, float h, float imgWidth, float imgHeight, float scale, float& bw, float& bh)
{
    // With scale 1 and no size given, 1440 units become 1440 * 20 / 72 = 400. The two middle cases
    // divide by h or w, so callers must turn away a zero side first; both importers do.
    if (imgWidth == 0 && imgHeight == 0) {
        bw = w * 20 / (72 * scale);
        bh = h * 20 / (72 * scale);
    } else if (imgWidth == 0) {
        // A drawing of 200 by 100 with only a height of 50 given becomes 200 * 50 / 100 = 100
        // wide.
        bw = w * imgHeight / h;
        bh = imgHeight;
    } else if (imgHeight == 0) {
        bw = imgWidth;
        bh = h * imgWidth / w;
    } else {
        bw = imgWidth;
        bh = imgHeight;
    }
}

// Bits per index of a colour table of 2^(e+1) entries, widened to a depth an
// image object can have.
int depthOfTable(int e)
{
    // e = 2 means 8 entries and 3 bits, widened to 4; e = 4 means 32 entries and 5 bits, widened
    // to 8. The results are 1, 2, 4 or 8, which divide a byte evenly, as decodeGif needs for its
    // packing.
    int b = e + 1;
    if (b == 3)
        return 4;
    if (b >= 5)
        return 8;
    return b;
}

// One image as read from the file, before decoding: its place on the screen, its colour table and
// its codes. A depth of 0 means that neither the image nor the file brought a colour table.
struct GifImage {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    int depth = 0;
    // Holds 3 << depth bytes, so after widening it can be longer than the table in the file; the
    // surplus entries stay zero.
    PdfBytes palette;
    int minCodeSize = 0;
    // The data of the sub-blocks joined without their length bytes, since a code may begin in one
    // block and end in the next.
    PdfBytes codes;
};

// Decodes one image's codes onto the canvas (rows bottom first, pixels packed
// from the most significant bit).
void decodeGif(const GifImage& img, int screenWidth, int screenHeight, int b, PdfBytes& canvas)
{
    const int m = img.minCodeSize;
    // The tables below have 4096 entries. With m = 11 the clear code is 2048 and codes start at 12
    // bits, the widest allowed; m = 12 would put the clear code at 4096, beyond the tables.
    if (m < 1 || m > 11)
        throw ReadFailure { pdferr::InvalidFormat };
    const std::int64_t perByte = 8 / b;
    const std::int64_t rowBytes = (screenWidth + perByte - 1) / perByte;

    // Maps the order in which rows arrive to their place in the picture. An interlaced image of 10
    // rows arrives as 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
    std::vector<int> rows;
    if (img.interlaced) {
        const int starts[4] = { 0, 4, 2, 1 }, steps[4] = { 8, 8, 4, 2 };
        for (int pass = 0; pass < 4; ++pass)
            for (int r = starts[pass]; r < img.height; r += steps[pass])
                rows.push_back(r);
    } else {
        for (int r = 0; r < img.height; ++r)
            rows.push_back(r);
    }
    std::size_t row = 0;
    int column = 0;
    // An index too large for the depth is cut to its low bits, so that it cannot spill into the
    // neighbouring pixels of the byte.
    const int mask = (1 << b) - 1;
    // Puts one index at the current column and row, then moves on. After the last row the column
    // stays at or beyond the width, so surplus pixels end in the early return and do not wrap
    // round to the start.
    auto place = [&](int index) {
        if (row >= rows.size() || column >= img.width) {
            ++column;
            return;
        }
        const std::int64_t x = img.left + column;
        const std::int64_t y = img.top + rows[row];
        // Pixels outside the screen are dropped, but the column still advances, so the rest of the
        // row keeps its place. Left and top are unsigned in the file, which is why the lower
        // bounds need no test.
        if (x < screenWidth && y < screenHeight) {
            // Counts rows from the bottom. On a screen 10 wide and 5 high at 2 bits a row takes 3
            // bytes; the pixel x = 6, y = 1 lands in byte 3 * 3 + 1 = 10, shifted left by 2.
            std::int64_t byte = (screenHeight - 1 - y) * rowBytes + x / perByte;
            int shift = b == 8 ? 0 : b * static_cast<int>(perByte - 1 - x % perByte);
            std::uint8_t v = static_cast<std::uint8_t>((index & mask) << shift);
            // The first pixel of a byte replaces it and the others are or-ed in. That works for an
            // image that starts in the middle of a byte because the caller hands over a canvas of
            // zeros and no pixel is placed twice.
            if (x % perByte == 0)
                canvas[static_cast<std::size_t>(byte)] = v;
            else
                canvas[static_cast<std::size_t>(byte)] |= v;
        }
        ++column;
        if (column >= img.width && row + 1 < rows.size()) {
            column = 0;
            ++row;
        }
    };

    // Codes below clear stand for themselves, and new strings are numbered from clear + 2. With m
    // = 2 the clear code is 4, the end code 5, the first new string 6, and codes start 3 bits
    // wide.
    const int clear = 1 << m, end = clear + 1;
    // A string is stored as the code of its beginning plus one last index, with its first index
    // and length kept beside it so that they need no walk along the chain. Entries at or above
    // next are leftovers from before a clear code and must not be used.
    std::vector<int> prefix(4096, -1), length(4096, 0);
    std::vector<std::uint8_t> suffix(4096, 0), first(4096, 0);
    int width = m + 1, limit = 1 << width, next = clear + 2, sinceClear = 0, previous = -1;
    std::size_t bitPos = 0;
    const std::size_t totalBits = img.codes.size() * 8;
    std::vector<std::uint8_t> out;
    // Fills out with the string of a code, working from the back because the chain runs from last
    // to first. With m = 2 and code 6 made of prefix 1 and suffix 2, it sets out[1] = 2, then
    // out[0] = 1. A code not in the table leaves out empty.
    auto stringOf = [&](int code) {
        out.clear();
        if (code < clear) {
            out.push_back(static_cast<std::uint8_t>(code));
        } else if (code < next && length[code] > 0) {
            out.resize(static_cast<std::size_t>(length[code]));
            for (int c = code, i = length[code] - 1; i >= 0; --i) {
                out[static_cast<std::size_t>(i)] = c < clear ? static_cast<std::uint8_t>(c) : suffix[c];
                c = c < clear ? c : prefix[c];
            }
        }
    };
    // Codes are packed from the lowest bit up: the byte 0x8C read 3 bits at a time gives 4, then
    // 1. Leftover bits too few for a whole code end the loop.
    while (bitPos + width <= totalBits) {
        int code = 0;
        for (int i = 0; i < width; ++i, ++bitPos)
            code |= ((img.codes[bitPos / 8] >> (bitPos % 8)) & 1) << i;
        // The table is emptied by moving next back; the arrays are not wiped. Clearing previous
        // keeps the next code from being joined to a string from before the reset.
        if (code == clear) {
            width = m + 1;
            limit = 1 << width;
            next = clear + 2;
            sinceClear = 0;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        ++sinceClear;
        // A new string needs a predecessor, so the first code after a reset adds none, and neither
        // does a code that follows an unknown one.
        if (sinceClear >= 2 && previous >= 0) {
            // The new string is the previous one plus the first index of the current one. The
            // current code may be the very entry being made: with m = 2, the codes 1, 6 after a
            // clear find 6 still missing, so the first index of the previous string is taken and 6
            // becomes 1, 1.
            std::uint8_t last;
            if (code < clear)
                last = static_cast<std::uint8_t>(code);
            else if (code < next && length[code] > 0)
                last = first[code];
            else
                last = previous < clear ? static_cast<std::uint8_t>(previous) : first[previous];
            // At 4095 the table stops growing. Later codes are still read at the width reached and
            // use the strings already there until a clear code comes.
            if (next != 4095) {
                prefix[next] = previous;
                suffix[next] = last;
                first[next] = previous < clear ? static_cast<std::uint8_t>(previous) : first[previous];
                length[next] = (previous < clear ? 1 : length[previous]) + 1;
                ++next;
                // True once next has reached limit. With m = 2 the limit is 8: after entry 7 is
                // made next is 8, which no longer fits in 3 bits, so the width becomes 4. It stops
                // at 12.
                if (next + 1 > limit && width < 12) {
                    ++width;
                    limit <<= 1;
                }
            }
        }
        // Must follow the table update, so that a code naming the entry just made finds its
        // string.
        stringOf(code);
        for (auto v : out)
            place(v);
        // A code that is still unknown has placed nothing; -1 keeps it from becoming the prefix of
        // a later entry.
        previous = (code < clear || (code < next && length[code] > 0)) ? code : -1;
    }
}

} // namespace

void PdfWriter::ReadGif(
    ImageRecord& record, const std::string& path, PdfBytes& data, std::int16_t frameNumber)
{
    const std::string& context = record.Name;
    auto fail = [&](std::int32_t number) {
        RecordError("DrawImage", context, number, pdferr::description(number));
    };
    if (!readImageBytes(record, path, data))
        return;
    try {
        // Six bytes of signature and seven of screen data. The unchecked reads of bytes 10 and 11
        // below rely on this test.
        if (data.size() < 13)
            throw ReadFailure { pdferr::InvalidFormat };
        const std::string signature(data.begin(), data.begin() + 6);
        // Recorded like every unreadable picture, so a document without it says so.
        if (signature != "GIF87a" && signature != "GIF89a")
            throw ReadFailure { pdferr::InvalidFormat };
        const int screenWidth = word(data, 6), screenHeight = word(data, 8);
        const int flags = data[10], background = data[11];
        // The offset of the next unread byte. readTable moves it past the table it reads, so the
        // order of the reads below matters.
        std::int64_t p = 13;
        PdfBytes globalPalette;
        int globalDepth = 0;
        // Reads 2^(e+1) colours but makes room for 2^depth: for e = 2 it reads 24 bytes into a
        // table of 48, and the unused colours stay black.
        auto readTable = [&](int e, int& depth) {
            depth = depthOfTable(e);
            const std::int64_t bytes = 3 * (std::int64_t(1) << (e + 1));
            PdfBytes table(static_cast<std::size_t>(3) << depth, 0);
            for (std::int64_t i = 0; i < bytes; ++i)
                table[static_cast<std::size_t>(i)] = at(data, p + i);
            p += bytes;
            return table;
        };
        if (flags & 0x80)
            globalPalette = readTable(flags & 7, globalDepth);

        // Images are counted from 1, so a frame number of 0, or one beyond the last image, matches
        // none and ends as an invalid format.
        int counter = 0;
        bool decoded = false, trailer = false;
        PdfBytes canvas, palette;
        int depth = 0;
        const std::int64_t size = static_cast<std::int64_t>(data.size());
        try {
            // The walk goes on to the trailer after the chosen image is decoded; later images are
            // read past but not decoded.
            while (p < size && !trailer) {
                const std::uint8_t introducer = data[static_cast<std::size_t>(p)];
                if (introducer == 0x21) {
                    const std::uint8_t label = at(data, p + 1);
                    if (label == 0xFE || label == 0xF9 || label == 0x01 || label == 0xFF) {
                        // Steps over sub-blocks, each led by its length, to the zero that ends
                        // them. With p = 13 and one block of 4 bytes, q goes from 15 to 20 and p
                        // ends at 21. A block with another label is passed by its two leading
                        // bytes alone.
                        std::int64_t q = p + 2;
                        while (at(data, q) != 0)
                            q += at(data, q) + 1;
                        p = q + 1;
                    } else {
                        p += 2;
                    }
                } else if (introducer == 0x2C) {
                    GifImage img;
                    img.left = word(data, p + 1);
                    img.top = word(data, p + 3);
                    img.width = word(data, p + 5);
                    img.height = word(data, p + 7);
                    const int imageFlags = at(data, p + 9);
                    img.interlaced = imageFlags & 0x40;
                    p += 10;
                    if (imageFlags & 0x80) {
                        img.palette = readTable(imageFlags & 7, img.depth);
                    } else {
                        img.palette = globalPalette;
                        img.depth = globalDepth;
                    }
                    img.minCodeSize = at(data, p++);
                    // The whole image data is gathered before the image is counted, so a chosen
                    // image that is cut short throws before it is decoded and is not shown in
                    // part.
                    while (at(data, p) != 0) {
                        const std::int64_t n = at(data, p);
                        for (std::int64_t i = 1; i <= n; ++i)
                            img.codes.push_back(at(data, p + i));
                        p += n + 1;
                    }
                    ++p;
                    if (++counter == frameNumber) {
                        // An image without colours or without data has nothing to show.
                        if (img.depth == 0 || img.codes.empty() || screenWidth == 0 || screenHeight == 0)
                            throw ReadFailure { pdferr::InvalidFormat };
                        depth = img.depth;
                        // Must give the same row length as decodeGif computes, or its byte
                        // positions would not fit this canvas.
                        const std::int64_t rowBytes = (screenWidth + (8 / depth) - 1) / (8 / depth);
                        if (rowBytes * screenHeight > kMaxCanvas)
                            throw ReadFailure { pdferr::Overflow };
                        canvas.assign(static_cast<std::size_t>(rowBytes * screenHeight), 0);
                        palette = img.palette;
                        decodeGif(img, screenWidth, screenHeight, depth, canvas);
                        decoded = true;
                    }
                } else if (introducer == 0x3B) {
                    trailer = true;
                } else {
                    // An unknown byte is passed one at a time until something that looks like a
                    // block appears.
                    ++p;
                }
            }
        } catch (const ReadFailure&) {
            // A file cut short after the chosen image still shows that image.
            if (!decoded)
                throw;
        }
        if (!decoded)
            throw ReadFailure { pdferr::InvalidFormat };
        // The record takes the size of the screen, not of the image, since the canvas covers the
        // whole screen. It is filled in after decoding, so a failure leaves these fields as they
        // were.
        record.Width = screenWidth;
        record.Height = screenHeight;
        record.SourceKind = 3;
        record.FrameNumber = frameNumber;
        // The background index goes in twice, as a pair: index 7 gives "7 7 ".
        std::int32_t n = WriteImageXObject(3, canvas, palette, screenWidth, screenHeight,
            static_cast<std::uint8_t>(depth), imageName(), {}, {},
            std::to_string(background) + " " + std::to_string(background) + " ");
        finishImage(record, n);
    } catch (const ReadFailure& e) {
        fail(e.number);
    }
}

void PdfWriter::ImportWmf(
    const std::string& fileName, float destX, float destY, float imgWidth, float imgHeight)
{
    auto fail = [&](std::int32_t number) {
        RecordError("DrawImage", fileName, number, pdferr::description(number));
    };
    PdfBytes data;
    // A file of fewer than two bytes is reported in the same way as a missing one.
    if (!readWhole(fileName, data) || data.size() < 2) {
        fail(pdferr::FileNotFound);
        return;
    }
    // A slot of the table of drawing objects. Kind 'P' is a pen, 'B' a brush, and 'D' another
    // object that takes up a number but changes nothing when selected.
    struct Object {
        bool deleted = false;
        int style = 0;
        char kind = 'D';
        float width = 0;
        std::uint8_t r = 0, g = 0, b = 0;
    };
    std::vector<Object> objects;
    float originX = 0, originY = 0, extentX = 0, extentY = 0;
    bool originSeen = false, extentSeen = false, done = false;
    bool nullPen = false, nullBrush = false;
    int fillMode = 0;
    std::string pending;
    // Records name objects by slot number, so a new object has to take the first freed slot before
    // the table grows. Filling slots in another order would make later selections pick the wrong
    // pen or brush.
    auto newObject = [&](const Object& o) {
        for (auto& slot : objects) {
            if (slot.deleted) {
                slot = o;
                return;
            }
        }
        objects.push_back(o);
    };
    auto colour = [&](std::uint8_t v) { return FormatReal(v / 255.0f); };

    // Closed by the "Q" at the end. Failures inside the loop leave it with a break, not a return,
    // so the pair stays balanced.
    WriteContent("q");
    // The four bytes mark a 22-byte placement header in front of the usual 18-byte one, so records
    // begin at 40 instead of 18.
    std::int64_t offset
        = data.size() >= 4 && data[0] == 0xD7 && data[1] == 0xCD && data[2] == 0xC6 && data[3] == 0x9A ? 40
                                                                                                       : 18;
    const std::int64_t size = static_cast<std::int64_t>(data.size());
    while (offset < size) {
        // Output is gathered per record and written after the record has been read whole, so a
        // truncated record leaves no half path in the page.
        std::vector<std::string> lines;
        try {
            const std::int64_t words
                = word(data, offset) | (static_cast<std::int64_t>(word(data, offset + 2)) << 16);
            const int function = word(data, offset + 4);
            // A record shorter than its own header would not move the walk on.
            if (words < 3) {
                fail(pdferr::InvalidFormat);
                break;
            }
            const std::int64_t params = offset + 6;
            const std::int64_t nextRecord = offset + words * 2;
            // The walk moves on before the record is handled, which lets the end record below
            // override it. The length counts 16-bit words, header included: 5 words at offset 18
            // put the parameters at 24 and the next record at 28.
            offset = nextRecord;

            // Runs at the record after the one that completed the pair. Both flags are then
            // cleared, so a later origin and extent, if they come before any drawing, replace the
            // pending transform together.
            if (!done && originSeen && extentSeen) {
                if (extentX == 0 || extentY == 0) {
                    fail(pdferr::DivisionByZero);
                } else {
                    const float k = scale_;
                    float bw, bh;
                    drawingBox(extentX, extentY, imgWidth, imgHeight, k, bw, bh);
                    const float sx = bw * k / extentX, sy = bh * k / extentY;
                    // The second matrix acts on the points first: the origin is moved to zero,
                    // then the drawing is scaled and placed. With no size given and scale 1, an
                    // extent of 1440 gives a factor of 400 / 1440, about 0.278.
                    pending = FormatReal(sx) + " 0 0 " + FormatReal(sy) + " " + FormatScaled(destX) + " "
                        + FormatScaled(destY) + " cm\r1 0 0 1 " + FormatReal(-originX) + " "
                        + FormatReal(-originY) + " cm";
                }
                originSeen = extentSeen = false;
            }
            // Selecting an object counts as drawing because it writes colours and line widths. The
            // transform goes out once, ahead of the first of these, and done then makes the origin
            // and extent records below have no effect.
            const bool draws
                = function == 0x012D || function == 0x0325 || function == 0x0324 || function == 0x0538;
            if (draws && !done) {
                if (!pending.empty())
                    lines.push_back(pending);
                done = true;
            }
            // Three points p0, p1, p2 come out as "p2 m", "p1 l", "p0 l". Each takes four bytes, x
            // before y, both signed; a count of zero adds nothing.
            auto points = [&](std::int64_t from, int count) {
                // Last point first: the last with " m", the others with " l".
                for (int i = count - 1; i >= 0; --i) {
                    lines.push_back(FormatReal(static_cast<float>(signedWord(data, from + 4 * i))) + " "
                        + FormatReal(static_cast<float>(signedWord(data, from + 4 * i + 2)))
                        + (i == count - 1 ? " m" : " l"));
                }
            };
            // Pen and brush give "b", pen alone "s", brush alone "f", and neither "n", which ends
            // the path without a mark. Fill mode 1 picks the even-odd rule by adding a star to the
            // two that fill.
            auto paint = [&] {
                std::string op = !nullPen ? (!nullBrush ? "b" : "s") : (!nullBrush ? "f" : "n");
                if (fillMode == 1 && (op == "b" || op == "f"))
                    op += "*";
                lines.push_back(op);
            };
            switch (function) {
            case 0x0000:
                offset = size;
                break;
            case 0x0106:
                fillMode = word(data, params);
                break;
            case 0x020B:
                if (!done) {
                    // These records hold y before x, the reverse of the order in the point lists.
                    originY = static_cast<float>(signedWord(data, params));
                    originX = static_cast<float>(signedWord(data, params + 2));
                    originSeen = true;
                }
                break;
            case 0x020C:
                if (!done) {
                    extentY = static_cast<float>(signedWord(data, params));
                    extentX = static_cast<float>(signedWord(data, params + 2));
                    extentSeen = true;
                }
                break;
            case 0x02FA: {
                Object o;
                o.kind = 'P';
                o.style = word(data, params);
                // At scale 1 a stored width of 10 becomes 10 * 72 / 20 = 36. The colour starts at
                // params + 6 because a second width value of two bytes, not used here, lies
                // between.
                o.width = word(data, params + 2) * 72.0f / (20 * scale_);
                o.r = at(data, params + 6);
                o.g = at(data, params + 7);
                o.b = at(data, params + 8);
                newObject(o);
                break;
            }
            case 0x02FC: {
                Object o;
                o.kind = 'B';
                o.style = word(data, params);
                o.r = at(data, params + 2);
                o.g = at(data, params + 3);
                o.b = at(data, params + 4);
                newObject(o);
                break;
            }
            // Other kinds of object are not drawn with, but they must take a slot so that the
            // numbers of later pens and brushes stay right.
            case 0x00F7:
            case 0x00F8:
            case 0x0142:
            case 0x01F9:
            case 0x02FB:
            case 0x02FD:
            case 0x06FE:
            case 0x06FF:
                newObject(Object {});
                break;
            case 0x01F0: {
                const int index = word(data, params);
                if (index >= static_cast<int>(objects.size()))
                    throw ReadFailure { pdferr::SubscriptOutOfRange };
                // The slot is kept and marked free. Erasing it would shift the numbers of the
                // objects behind it.
                objects[index].deleted = true;
                break;
            }
            case 0x012D: {
                const int index = word(data, params);
                if (index >= static_cast<int>(objects.size()))
                    throw ReadFailure { pdferr::SubscriptOutOfRange };
                const Object& o = objects[index];
                if (o.kind == 'B') {
                    nullBrush = o.style == 1;
                    if (!nullBrush)
                        lines.push_back(colour(o.r) + " " + colour(o.g) + " " + colour(o.b) + " rg");
                } else if (o.kind == 'P') {
                    static const char* dashes[5] = { "[ ] 0 d", "[3 1] 0 d", "[0.5 0.5] 0 d",
                        "[2 1 0.5 1] 0 d", "[2 1 0.5 1 0.5 1] 0 d" };
                    // Style 5 is the pen that draws nothing; it writes no colour or width and is
                    // remembered for paint. Styles above 5 leave the dash pattern as it was.
                    nullPen = o.style == 5;
                    if (o.style < 5)
                        lines.push_back(dashes[o.style]);
                    if (!nullPen) {
                        lines.push_back(colour(o.r) + " " + colour(o.g) + " " + colour(o.b) + " RG");
                        lines.push_back(FormatReal(o.width) + " w");
                    }
                }
                break;
            }
            case 0x0325:
                points(params + 2, word(data, params));
                lines.push_back("S");
                break;
            case 0x0324:
                points(params + 2, word(data, params));
                paint();
                break;
            case 0x0538: {
                const int polygons = word(data, params);
                // The point counts of the polygons come first, then their points. With params =
                // 100 and two polygons, the counts lie at 102 and 104 and the points start at 106;
                // if the first has 3 points, the second starts at 118.
                std::int64_t from = params + 2 + 2 * static_cast<std::int64_t>(polygons);
                for (int i = 0; i < polygons; ++i) {
                    const int count = word(data, params + 2 + 2 * i);
                    points(from, count);
                    from += 4 * static_cast<std::int64_t>(count);
                }
                // One paint for the whole group, so that the fill rule sees the polygons together
                // and can leave holes where they overlap.
                paint();
                break;
            }
            default:
                break;
            }
        } catch (const ReadFailure& e) {
            // A record that cannot be read completely is dropped, and the walk
            // ends: what follows it cannot be found reliably.
            fail(e.number);
            break;
        }
        for (const auto& l : lines)
            WriteContent(l);
    }
    WriteContent("Q");
}

void PdfWriter::ImportEps(
    const std::string& fileName, float destX, float destY, float imgWidth, float imgHeight)
{
    auto fail = [&](std::int32_t number) {
        RecordError("DrawImage", fileName, number, pdferr::description(number));
    };
    PdfBytes data;
    if (!readWhole(fileName, data)) {
        fail(pdferr::FileNotFound);
        return;
    }
    // Lines end at CR, CR LF or LF.
    std::vector<std::string> lines;
    {
        std::string line;
        for (std::size_t i = 0; i < data.size(); ++i) {
            const char c = static_cast<char>(data[i]);
            if (c == '\r' || c == '\n') {
                lines.push_back(line);
                line.clear();
                // CR LF is one line end. Empty lines are kept in the list, so positions in it
                // match the lines of the file.
                if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                    ++i;
            } else {
                line += c;
            }
        }
        if (!line.empty())
            lines.push_back(line);
    }

    auto begins = [](const std::string& s, const char* what) { return s.rfind(what, 0) == 0; };
    // Line numbers count from 1, and 0 means not found. A start mark stores the line after it and
    // an end mark its own line, which is why number is k + 1 here and the end marks subtract 1.
    std::size_t boxLine = 0, setupLine = 0, prologLine = 0, trailerLine = 0, showLine = 0;
    bool transformed = false;
    // The first pass finds where the drawing starts and ends and writes the transform; the second
    // copies operators from that range.
    for (std::size_t k = 1; k <= lines.size(); ++k) {
        const std::string& s = lines[k - 1];
        const std::size_t number = k + 1;
        if (s.empty())
            continue;
        if (s[0] == '%') {
            if (begins(s, "%%BoundingBox:")) {
                auto parts = SplitText(pdftext::trim(s.substr(14)), " ");
                // Only the first box with numbers places the drawing; one
                // given at the end of the file names none.
                if (parts.size() < 4 || parts[0].empty()
                    || !std::isdigit(static_cast<unsigned char>(parts[0].back())))
                    continue;
                boxLine = number;
                if (transformed)
                    continue;
                const float llx = static_cast<float>(pdftext::lenientNumber(parts[0]));
                const float lly = static_cast<float>(pdftext::lenientNumber(parts[1]));
                const float urx = static_cast<float>(pdftext::lenientNumber(parts[2]));
                const float ury = static_cast<float>(pdftext::lenientNumber(parts[3]));
                const float w = urx - llx, h = ury - lly;
                // Returns before "q" is written, so nothing is left open.
                if (w == 0 || h == 0) {
                    fail(pdferr::DivisionByZero);
                    return;
                }
                const float k2 = scale_;
                float bw, bh;
                drawingBox(w, h, imgWidth, imgHeight, k2, bw, bh);
                WriteContent("q");
                WriteContent(FormatReal(bw * k2 / w) + " 0 0 " + FormatReal(bh * k2 / h) + " "
                    + FormatScaled(destX) + " " + FormatScaled(destY) + " cm");
                // Turns the y axis over and moves the upper left corner of the box to zero. For
                // the box 10 20 110 220 the point (10, 220) becomes (0, 0) and (110, 20) becomes
                // (100, 200); the matrix before it then scales and places the result.
                WriteContent("1 0 0 -1 " + FormatReal(-llx) + " " + FormatReal(ury) + " cm");
                transformed = true;
            } else if (begins(s, "%%EndSetup")) {
                setupLine = number;
            } else if (begins(s, "%%EndProlog")) {
                prologLine = number;
            } else if (begins(s, "%%PageTrailer")) {
                trailerLine = number - 1;
            }
        }
        if (begins(s, "showpage"))
            showLine = number - 1;
    }
    // Without a bounding box the drawing cannot be placed.
    if (!transformed) {
        fail(pdferr::InvalidFormat);
        return;
    }
    // The latest mark in the order of the format wins: setup, then prolog, then the box itself.
    // With neither a page trailer nor a showpage line, end is 0 and no drawing operators are
    // copied.
    const std::size_t start = setupLine ? setupLine : prologLine ? prologLine : boxLine;
    const std::size_t end = trailerLine ? trailerLine : showLine;

    // painted suppresses a second paint of the same path, and pathPending says that something has
    // been written since the last fill. Together they turn "f" followed by "S" into a single fill.
    bool painted = false, pathPending = false;
    for (std::size_t number = 1; number <= lines.size() && number <= end; ++number) {
        if (number < start)
            continue;
        const std::string& s = lines[number - 1];
        const std::string t = pdftext::trim(s);
        if (t.empty() || s[0] == '%' || s[0] == '/' || s[0] == '(')
            continue;
        std::string op;
        // The operator is a last word of one or two letters: "10 20 m" gives "m" and "1 0 0 Xa"
        // gives "Xa". Lines ending in a longer word, such as showpage, are skipped.
        if (s.size() == 1 || s[s.size() - 2] == ' ')
            op = s.substr(s.size() - 1);
        else if (s.size() > 2 && s[s.size() - 3] == ' ')
            op = s.substr(s.size() - 2);
        else
            continue;
        // "1 0 0 Xa" is written as "1 0 0 rg". Two-letter operators other than these two are
        // dropped.
        if (op.size() == 2) {
            if (op == "Xa")
                WriteContent(s.substr(0, s.size() - 2) + "rg");
            else if (op == "XR")
                WriteContent(s.substr(0, s.size() - 2) + "G");
            continue;
        }
        const char c = op[0];
        switch (c) {
        case 'm':
        case 'l':
        case 'v':
        case 'y':
        case 'c':
        case 'k':
        case 'K':
        case 'g':
        case 'G':
        case 'J':
        case 'j':
        case 'w':
        case 'M':
        case 'd':
        case 'n':
            // Copied unchanged. Colour and line settings share this branch with path building, so
            // they too reset painted.
            WriteContent(s);
            painted = false;
            pathPending = true;
            break;
        case 's':
        case 'S':
            if (!painted)
                WriteContent(s);
            break;
        case 'Y':
        case 'N':
        case 'L':
        case 'C':
        case 'V':
            // The capital forms become their lower-case twins: "10 20 L" is written as "10 20 l".
            // Unlike the branch above, this one leaves painted as it was.
            WriteContent(pdftext::lower(s));
            pathPending = true;
            break;
        case 'f':
        case 'F':
            if (!painted && pathPending)
                WriteContent("f*");
            painted = true;
            pathPending = false;
            break;
        case 'b':
        case 'B':
            if (!painted && pathPending)
                WriteContent(std::string(1, c) + "*");
            painted = true;
            pathPending = false;
            break;
        default:
            break;
        }
    }
    WriteContent("Q");
}

} // namespace tkr
