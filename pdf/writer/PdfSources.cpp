// Existing PDF files: their document information and page sizes, and their
// pages placed into the document as form objects.
#include "pdf/reader/Inflate.h"
#include "pdf/reader/PdfSourceReader.h"
#include "pdf/writer/PdfText.h"
#include "pdf/writer/PdfWriter.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tkr {

namespace {

constexpr int kMaxCopyDepth = 200; // objects nested below one copied object

// Binary mode keeps every byte in place, which the byte offsets of the cross-reference table
// depend on. A file that cannot be opened throws PathFileAccess.
std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw PdfError(pdferr::PathFileAccess, pdferr::description(pdferr::PathFileAccess));
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A fault of a source file reaches the caller as an invalid format.
[[noreturn]] void invalidFormat()
{
    throw PdfError(pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
}

// The four numbers of a box text "[x1 y1 x2 y2]".
bool readBox(const std::string& text, double box[4])
{
    // Brackets become blanks, which strtod skips, so "[0 0 595 842]" reads as four plain numbers.
    std::string t;
    for (char c : text)
        t += (c == '[' || c == ']') ? ' ' : c;
    const char* p = t.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        box[i] = std::strtod(p, &end);
        // strtod also accepts "inf" and "nan", hence the finite check. On false, box may already
        // be partly filled and must not be used.
        if (end == p || !std::isfinite(box[i]))
            return false;
        p = end;
    }
    return true;
}

} // namespace

// Reads a source once and keeps it in sources_; later calls with the same name answer from there.
// It also selects the source: currentSource_ is the index plus one, or 0 after a failure, which
// GetInfoPage and ImportPage test instead of the return value, since that is just the page count.
// The output pointers may be null and stay untouched on failure.
std::int32_t PdfWriter::GetInfo(const std::string& FileName, std::string* PDFTitle, std::string* PDFSubject,
    std::string* PDFAuthor, bool* PDFEncrypted, bool* PDFa)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FileName, ec)) {
        currentSource_ = 0;
        RecordError("GetInfo", FileName, pdferr::FileNotFound, pdferr::description(pdferr::FileNotFound));
        return 0;
    }
    // The name as spelled is the key, so the same file reached by another path gets an entry of
    // its own. A kept entry holds byte offsets, so the file must not change on disk while it is in
    // use.
    const std::string key = pdftext::upper(FileName);
    std::size_t found = 0;
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].FileKey == key) {
            found = i + 1;
            break;
        }
    }
    if (found == 0) {
        PdfSource source;
        source.FileKey = key;
        source.Path = FileName;
        bool failed = false;
        // Runs one stage of reading and turns an exception into a recorded error. The later stages
        // still run, so one damaged file can record several errors; failed makes sure it is
        // dropped at the end.
        auto step = [&](auto&& body) {
            try {
                body();
            } catch (const PdfError& e) {
                failed = true;
                RecordError("GetInfo", FileName, e.number(), pdferr::description(e.number()));
            } catch (const std::exception&) {
                failed = true;
                RecordError(
                    "GetInfo", FileName, pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
            }
        };
        std::string bytes;
        step([&] { bytes = readWholeFile(FileName); });
        // The reader works on source.Offsets itself, so the offsets found by readXref stay with
        // the source for later reads.
        pdfreader::PdfSourceReader reader(bytes, source.Offsets);
        source.Version = reader.version();
        std::int64_t xref = 0;
        step([&] { xref = reader.startXref(); });
        std::int32_t root = 0, info = 0;
        step([&] { source.Encrypted = reader.readXref(xref, root, info); });
        // An encrypted file is refused here, before any of its objects are read, and is not added
        // to sources_.
        if (source.Encrypted) {
            currentSource_ = 0;
            RecordError(
                "GetInfo", FileName, pdferr::InvalidFormat, pdferr::description(pdferr::InvalidFormat));
            return 0;
        }
        if (info != 0) {
            step([&] {
                // The information dictionary is optional, and so is each of its keys: a missing
                // one leaves its field as it was. The two arrays below are read in parallel and
                // must keep the same order.
                reader.setParseText(reader.readObjectText(info));
                std::string* fields[]
                    = { &source.Title, &source.Author, &source.Creator, &source.Producer, &source.Subject };
                const char* keys[] = { "Title", "Author", "Creator", "Producer", "Subject" };
                for (int i = 0; i < 5; ++i) {
                    if (reader.findKey(keys[i]))
                        *fields[i] = reader.readValue(false);
                }
            });
        }
        // Kept outside the stages because two of them parse it. The page walk moves the reader on
        // to other objects, so the second stage sets the catalog text again.
        std::string catalog;
        if (root != 0) {
            step([&] {
                catalog = reader.readObjectText(root);
                reader.setParseText(catalog);
                if (reader.findKey("Pages")) {
                    std::vector<std::int32_t> pages;
                    // Only the object numbers are gathered here. Width, height and rotation stay 0
                    // until ImportPage fills them in.
                    reader.collectPages(reader.readReference(), pages);
                    for (std::int32_t p : pages)
                        source.Pages.push_back({ p, 0, 0, 0 });
                }
            });
            // PDF/A is recognised by the pdfaid namespace in the metadata stream. Output intents
            // are consulted only if the catalog has no Metadata key.
            step([&] {
                reader.setParseText(catalog);
                if (reader.findKey("Metadata")) {
                    const std::int32_t m = reader.readReference();
                    if (m != 0)
                        source.PdfA
                            = reader.readObject(m, true).stream.find("xmlns:pdfaid=") != std::string::npos;
                } else if (reader.findKey("OutputIntents")) {
                    std::string intents = reader.readValue(true);
                    if (intents.find("<<") != std::string::npos) {
                        source.PdfA = intents.find("/GTS_PDFA1") != std::string::npos;
                    } else if (!intents.empty()) {
                        // The intents may be references instead of dictionaries. Dropping the
                        // bracket turns "[12 0 R]" into "12 0 R]", so that readReference meets the
                        // number at once; just the first intent is examined.
                        std::string refs;
                        for (char c : intents) {
                            if (c != '[')
                                refs += c;
                        }
                        reader.setParseText(refs);
                        const std::int32_t first = reader.readReference();
                        if (first != 0)
                            source.PdfA
                                = reader.readObjectText(first).find("/GTS_PDFA1") != std::string::npos;
                    }
                }
            });
        }
        // A file that could not be read whole is not kept.
        if (failed) {
            currentSource_ = 0;
            return 0;
        }
        // ObjectMap runs parallel to Offsets: the index is the object number in the source, the
        // value its number in the output, and 0 means not copied yet. It lives as long as the
        // source, so a font shared by several imported pages is copied once.
        source.ObjectMap.assign(source.Offsets.size(), 0);
        sources_.push_back(std::move(source));
        found = sources_.size();
    }
    currentSource_ = static_cast<std::int32_t>(found);
    // Taken only after push_back, which may move the elements of sources_ and would leave an
    // earlier reference dangling.
    const PdfSource& s = sources_[found - 1];
    if (PDFTitle)
        *PDFTitle = s.Title;
    if (PDFSubject)
        *PDFSubject = s.Subject;
    if (PDFAuthor)
        *PDFAuthor = s.Author;
    if (PDFEncrypted)
        *PDFEncrypted = s.Encrypted;
    if (PDFa)
        *PDFa = s.PdfA;
    return static_cast<std::int32_t>(s.Pages.size());
}

// A source that cannot be used or a page past the last gives false, while a page number below 1
// throws. The sizes are in document units, cut down to one decimal.
bool PdfWriter::GetInfoPage(
    const std::string& FileName, std::int32_t PageNumber, float* Width, float* Height, std::int16_t* Rotate)
{
    GetInfo(FileName);
    if (currentSource_ == 0)
        return false;
    const PdfSource& source = sources_[static_cast<std::size_t>(currentSource_) - 1];
    if (source.Encrypted || PageNumber > static_cast<std::int32_t>(source.Pages.size()))
        return false;
    if (PageNumber < 1)
        throw PdfError(pdferr::SubscriptOutOfRange, pdferr::description(pdferr::SubscriptOutOfRange));
    const PdfSourcePage& page = source.Pages[static_cast<std::size_t>(PageNumber) - 1];
    double w = 0, h = 0, rotate = 0;
    // A negative object number marks a page that ImportPage has already placed; its size and
    // rotation are stored, so the file need not be read again.
    if (page.ObjectNumber < 1) {
        w = page.Width;
        h = page.Height;
        rotate = page.Rotate;
    } else {
        const std::string bytes = readWholeFile(source.Path);
        // A copy, so that this query leaves the stored offsets of the source alone.
        std::vector<std::int64_t> offsets = source.Offsets;
        pdfreader::PdfSourceReader reader(bytes, offsets);
        try {
            const std::string text = reader.readObjectText(page.ObjectNumber);
            double box[4];
            // MediaBox and Rotate may stand on a parent node of the page tree instead of the page
            // itself, hence the inherited lookup.
            if (!readBox(reader.inheritedValue(text, "MediaBox"), box))
                invalidFormat();
            w = box[2] - box[0];
            h = box[3] - box[1];
            rotate = std::nearbyint(std::atof(reader.inheritedValue(text, "Rotate").c_str()));
        } catch (const pdfreader::SourceError&) {
            invalidFormat();
        }
    }
    // Rounds down, not to nearest: 595 points at a scale of 2.8346 points per millimetre are
    // 209.903, which gives 209.9.
    if (Width)
        *Width = static_cast<float>(std::floor(w * 10 / scale_) / 10);
    if (Height)
        *Height = static_cast<float>(std::floor(h * 10 / scale_) / 10);
    if (Rotate)
        *Rotate = static_cast<std::int16_t>(rotate);
    return true;
}

// Rewrites each reference in text to the object's number in the output, copying the object on
// first sight. If source object 7 is written as 23, "/F1 7 0 R" becomes "/F1 23 0 R". Nested
// objects are finished before their parent is started, so no object is written inside another.
void PdfWriter::CopyReferencedObjects(
    std::string& text, pdfreader::PdfSourceReader& reader, PdfSource& source, int depth)
{
    // Each level of nesting is one recursive call, so the limit bounds the stack a long chain of
    // objects can use.
    if (depth > kMaxCopyDepth)
        invalidFormat();
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t pos = 0;
    for (;;) {
        const std::size_t candidate = text.find(" R", pos);
        if (candidate == std::string::npos)
            break;
        // Anything after "stream" is data, where bytes that look like a reference must stay as
        // they are.
        const std::size_t stream = text.find("stream", pos);
        if (stream != std::string::npos && stream < candidate)
            break;
        pos = candidate + 2;
        // generation, then object number, each a run of digits before blanks
        std::size_t i = candidate;
        while (i > 0 && text[i - 1] == ' ')
            --i;
        std::size_t genEnd = i;
        while (i > 0 && isDigit(text[i - 1]))
            --i;
        // " R" also turns up where no reference stands. Without a generation of exactly 0 in front
        // of it the text is left unchanged, so "5 1 R" is not followed.
        if (text.substr(i, genEnd - i) != "0")
            continue;
        while (i > 0 && text[i - 1] == ' ')
            --i;
        const std::size_t numberEnd = i;
        while (i > 0 && isDigit(text[i - 1]))
            --i;
        // Nine digits at most keep std::stoi within 32 bits: 999999999 is below 2147483647.
        if (i == numberEnd || numberEnd - i > 9)
            continue;
        const std::int32_t n = std::stoi(text.substr(i, numberEnd - i));
        // Object 0 is the head of the free list in a PDF file and never holds content.
        if (n == 0)
            continue;
        // A reference to an object the file does not hold stands for null.
        if (static_cast<std::size_t>(n) >= source.ObjectMap.size()
            || source.Offsets[static_cast<std::size_t>(n)] <= 0) {
            text.replace(i, candidate + 2 - i, "null");
            pos = i + 4;
            continue;
        }
        if (source.ObjectMap[static_cast<std::size_t>(n)] == 0) {
            pdfreader::SourceObject object = reader.readObject(n, true);
            // The number is taken before the objects this one refers to are
            // copied, so a reference back to it is not followed again.
            std::int32_t out = ++highestObject_;
            source.ObjectMap[static_cast<std::size_t>(n)] = out;
            // Must come before WriteLine, as it changes object.text in place to the new numbers.
            CopyReferencedObjects(object.text, reader, source, depth + 1);
            StartObj(out);
            WriteLine(object.text);
            if (object.hasStream && object.stream.size() >= 2) {
                std::string bytes = object.stream;
                // The key depends on the object number, so the new number is used, not the one
                // from the source. RC4 keeps the size, so encrypting does not alter the stream
                // length.
                if (protection_)
                    bytes = rc4_.crypt(MakeObjectKey(out), bytes);
                WriteLine("stream\r\n" + bytes + "\rendstream");
            }
            EndObj();
        }
        const std::string replacement
            = std::to_string(source.ObjectMap[static_cast<std::size_t>(n)]) + " 0 R";
        text.replace(i, candidate + 2 - i, replacement);
        // Continues behind the new text, whose length may differ. Searching it again would take
        // the output number for a source number.
        pos = i + replacement.size();
    }
}

// The first use of a page writes it as a form object; later uses only draw that form again. An
// unusable source or a page number out of range returns without drawing. Sizes of 0 are worked out
// from the page.
void PdfWriter::ImportPage(
    const std::string& FileName, std::int32_t PageNumber, float DestX, float DestY, float xDim, float YDim)
{
    GetInfo(FileName);
    if (currentSource_ == 0 || PageNumber < 1)
        return;
    // A reference, not a copy: the page size, the sign of its object number and the object map
    // must outlast this call.
    PdfSource& source = sources_[static_cast<std::size_t>(currentSource_) - 1];
    if (source.Encrypted || PageNumber > static_cast<std::int32_t>(source.Pages.size()))
        return;
    PdfSourcePage& page = source.Pages[static_cast<std::size_t>(PageNumber) - 1];
    // Source index and page number make the name unique: page 5 of the second source ends in
    // "PDF_2.5".
    const std::string name
        = tag_ + "PDF_" + std::to_string(currentSource_) + "." + std::to_string(PageNumber);

    if (page.ObjectNumber > 0) {
        const std::string bytes = readWholeFile(source.Path);
        pdfreader::PdfSourceReader reader(bytes, source.Offsets);
        std::string resources, mediaBox, rotate, content, filter;
        bool hasStream = false;
        try {
            const std::string text = reader.readObjectText(page.ObjectNumber);
            reader.setParseText(text);
            resources = reader.inheritedValue(text, "Resources");
            mediaBox = reader.inheritedValue(text, "MediaBox");
            rotate = reader.inheritedValue(text, "Rotate");
            reader.setParseText(text);
            if (reader.findKey("Contents")) {
                std::vector<std::int32_t> streams;
                reader.setParseText(text);
                reader.findKey("Contents");
                // Contents may be an array, a reference to an array or a reference to one stream.
                // If it resolves to an array, the list is read from the resolved text; otherwise
                // the reader is set back to the key to read the reference itself.
                const std::string resolved = reader.readNumberOrObject();
                if (!resolved.empty() && resolved[0] == '[') {
                    reader.readReferenceList(resolved, streams);
                } else {
                    reader.setParseText(text);
                    reader.findKey("Contents");
                    reader.readReferenceArray(streams);
                }
                // A single stream is taken over as stored, together with its filter, with no need
                // to unpack it.
                if (streams.size() == 1) {
                    pdfreader::SourceObject s = reader.readObject(streams[0], true);
                    hasStream = s.hasStream;
                    content = s.stream;
                    filter = s.filter;
                } else if (!streams.empty()) {
                    // A form has only one stream, so several are joined. Compressed parts cannot
                    // simply be strung together, so Flate data is unpacked first and filter stays
                    // empty.
                    hasStream = true;
                    for (std::int32_t number : streams) {
                        pdfreader::SourceObject s = reader.readObject(number, true);
                        if (!s.hasStream)
                            continue;
                        std::string data = s.stream;
                        if ((s.filter == "/FlateDecode" || s.filter == "[/FlateDecode]"
                                || s.filter == "[ /FlateDecode ]")
                            && data.size() >= 2) {
                            // Skips the two-byte zlib header, leaving the bare deflate data for
                            // inflate.
                            std::vector<std::uint8_t> bytesIn(data.begin() + 2, data.end());
                            pdfreader::inflate(bytesIn, 1000, false);
                            data.assign(bytesIn.begin(), bytesIn.end());
                        }
                        // A line end keeps the last token of one stream
                        // apart from the first of the next.
                        if (!content.empty())
                            content += '\n';
                        content += data;
                    }
                }
            }
            // Done before the form is started, because the copied objects are written out during
            // this call.
            CopyReferencedObjects(resources, reader, source, 0);
        } catch (const pdfreader::SourceError&) {
            invalidFormat();
        } catch (const pdfreader::InflateError&) {
            invalidFormat();
        }
        double box[4];
        // Width and height are divisors when the scale is worked out below, so neither may be
        // zero.
        if (!readBox(mediaBox, box) || box[2] - box[0] == 0 || box[3] - box[1] == 0)
            invalidFormat();
        page.Width = static_cast<float>(box[2] - box[0]);
        page.Height = static_cast<float>(box[3] - box[1]);
        page.Rotate = static_cast<std::int16_t>(std::nearbyint(std::atof(rotate.c_str())));

        std::int32_t form = 0;
        // form receives its number here; the encryption key and the resource entry below both need
        // it.
        StartObj(form);
        WriteLine("<< /Type /XObject /Subtype /Form /FormType 1");
        WriteLine("   /BBox [" + FormatReal(static_cast<float>(box[0])) + " "
            + FormatReal(static_cast<float>(box[1])) + " " + FormatReal(static_cast<float>(box[2])) + " "
            + FormatReal(static_cast<float>(box[3])) + " ]");
        WriteLine("   /Resources " + (pdftext::trim(resources).empty() ? std::string("<< >>") : resources));
        if (hasStream) {
            // Encrypted before the length is written, so that Length describes the bytes that
            // follow.
            if (protection_)
                content = rc4_.crypt(MakeObjectKey(form), content);
            WriteLine("   /Length " + std::to_string(content.size()));
            if (!filter.empty())
                WriteLine("   /Filter " + filter);
            WriteLine(">>");
            WriteLine("stream\r\n" + content + "\rendstream");
        } else {
            WriteLine("   /Length 0");
            WriteLine(">>");
            WriteLine("stream\r\nendstream");
        }
        EndObj();
        xobjectEntries_ += "/" + name + " " + std::to_string(form) + " 0 R \r";
        // The negative sign marks the page as imported. It is set only once the form is complete,
        // so an import that throws is tried afresh on the next call.
        page.ObjectNumber = -page.ObjectNumber;
    }

    SetXY(DestX, DestY);
    const float s = scale_;
    const float W = page.Width, H = page.Height;
    // Both sizes 0 keep the page's own size; one 0 follows from the other by the page's
    // proportions. A 600 by 800 page with xDim 15 gets YDim 15 * 800 / 600 = 20.
    if (xDim == 0 && YDim == 0) {
        xDim = W / s;
        YDim = H / s;
    } else if (xDim == 0) {
        xDim = YDim * W / H;
    } else if (YDim == 0) {
        YDim = xDim * H / W;
    }
    const float sx = xDim * s / W, sy = YDim * s / H;
    // q and Q confine the matrix to this form, so later drawing keeps its own coordinates.
    WriteContent("q");
    // The form's y runs up while the document's runs down, so the vertical scale is negative and
    // the origin sits at the lower edge, DestY + YDim. For a box starting at 0, the page top at H
    // then lands on DestY.
    WriteContent(FormatReal(sx) + " 0 0 " + FormatReal(-sy) + " " + FormatScaled(DestX) + " "
        + FormatScaled(DestY + YDim) + " cm");
    WriteContent("/" + name + " Do");
    WriteContent("Q");
    // x_ and y_ are the scaled destination left by SetXY, so only the sizes still need scaling.
    SetLastBox(x_, pageHeight_ - y_, x_ + xDim * s, pageHeight_ - y_ - YDim * s);
    // The copied objects may use features of the source's PDF version, so that version is passed
    // on for the output.
    RequireVersion(source.Version);
}

} // namespace tkr
