// Pages, units, the number format and the routing of content lines.
#include "pdf/writer/PdfWriter.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace tkr {

namespace {

// Sizes are in PDF points, so SetPaperSize copies them without applying the scale. An even code is
// the upright sheet and the odd code after it is the same sheet turned: 0 gives 596 by 842, 1
// gives 842 by 596.
struct Paper {
    std::int32_t code;
    float width, height;
};
constexpr Paper kPapers[] = { { -8, 2384, 3371 }, { -7, 3371, 2384 }, { -6, 1685, 2384 }, { -5, 2384, 1685 },
    { -4, 1192, 1685 }, { -3, 1685, 1192 }, { -2, 842, 1192 }, { -1, 1192, 842 }, { 0, 596, 842 },
    { 1, 842, 596 }, { 2, 421, 596 }, { 3, 596, 421 }, { 4, 298, 421 }, { 5, 421, 298 }, { 6, 210, 298 },
    { 7, 298, 210 }, { 8, 612, 792 }, { 9, 792, 612 }, { 10, 792, 1224 }, { 11, 1224, 792 },
    { 12, 612, 1008 }, { 13, 1008, 612 }, { 14, 396, 612 }, { 15, 612, 396 }, { 16, 522, 756 },
    { 17, 756, 522 } };

// Indexed directly by precision_, which is why SetPrecision accepts only 0 to 6.
constexpr double kPowersOfTen[7] = { 1, 10, 100, 1000, 10000, 100000, 1000000 };

} // namespace

// Chooses how many points make one caller unit: 1 for points, 72 for inches, then millimetres,
// centimetres, or a custom factor for mode 255. An unknown mode keeps the current scale. Sizes,
// margins and positions are stored in points, so a later change of scale does not move them, only
// the numbers the getters report. Those getters divide by the factor, so it must not be zero.
void PdfWriter::SetScale(std::int32_t ScaleMode, float UserFactor)
{
    switch (ScaleMode) {
    case 0:
        scale_ = 1.0f;
        break;
    case 1:
        scale_ = 72.0f;
        break;
    case 2:
        scale_ = 2.8346455f;
        break;
    case 3:
        scale_ = 28.346457f;
        break;
    case 255:
        scale_ = UserFactor;
        break;
    default:
        break;
    }
}

// Code 255 takes the caller's own size in the current unit, so SetScale has to come first. A code
// missing from the table leaves the size as it was.
void PdfWriter::SetPaperSize(std::int32_t PaperSize, float UserWidth, float UserHeight)
{
    if (PaperSize == 255) {
        pageWidth_ = UserWidth * scale_;
        pageHeight_ = UserHeight * scale_;
        return;
    }
    for (const auto& p : kPapers) {
        if (p.code == PaperSize) {
            pageWidth_ = p.width;
            pageHeight_ = p.height;
        }
    }
}

// Nothing is written here. EndPage reads the margins and the clip flag when it builds the page
// prefix, so the last call before the page ends applies to that whole page, including content
// already drawn.
void PdfWriter::SetMargins(float Left, float Right, float Top, float Bottom, bool ClipPage)
{
    marginLeft_ = Left * scale_;
    marginRight_ = Right * scale_;
    marginTop_ = Top * scale_;
    marginBottom_ = Bottom * scale_;
    clip_ = ClipPage;
}

void PdfWriter::SetPrecision(std::int32_t w)
{
    if (w >= 0 && w <= 6)
        precision_ = w;
}

// With a page open the rotation applies to that page alone; otherwise it becomes the default that
// BeginPage copies into each new page.
void PdfWriter::SetPageView(std::int32_t ViewMode)
{
    if (pageOpen_)
        rotationPage_ = ViewMode;
    else
        rotationNew_ = ViewMode;
}

void PdfWriter::SetXY(float x, float y)
{
    x_ = x * scale_;
    y_ = y * scale_;
}

float PdfWriter::GetX() const
{
    return x_ / scale_;
}
float PdfWriter::GetY() const
{
    return y_ / scale_;
}

float PdfWriter::GetPageWidth(bool KeepMargins) const
{
    float w = KeepMargins ? pageWidth_ - marginLeft_ - marginRight_ : pageWidth_;
    return w / scale_;
}

float PdfWriter::GetPageHeight(bool KeepMargins) const
{
    float h = KeepMargins ? pageHeight_ - marginTop_ - marginBottom_ : pageHeight_;
    return h / scale_;
}

// Rounds halves away from zero by rounding the magnitude and restoring the sign. With precision 2,
// -1.125 becomes 112.5 + 0.5 = 113 after floor, hence -1.13.
float PdfWriter::SnapToPrecision(float value) const
{
    double f = kPowersOfTen[precision_];
    double v = value;
    if (v >= 0)
        return static_cast<float>(std::floor(v * f + 0.5) / f);
    return static_cast<float>(-(std::floor(-v * f + 0.5) / f));
}

// Snaps to the set precision first, then prints the digits by integer arithmetic, so no locale can
// put a comma in the output. Infinity and NaN throw because PDF has no notation for them.
std::string PdfWriter::FormatReal(float value) const
{
    const float snapped = SnapToPrecision(value);
    if (!std::isfinite(snapped))
        throw PdfError(pdferr::Overflow, pdferr::description(pdferr::Overflow));
    const double d = snapped;
    if (d == 0)
        return "0";
    // Plain decimal with at most seven significant digits, rounded as printf's
    // %f rounds (to the nearest, ties to even, from the exact binary value),
    // without trailing zeros.
    const double mag = std::fabs(d);
    // Digits before the decimal point use up the budget of seven. For 12345.678 with precision 4,
    // five are taken, so two decimals remain and the result is 12345.68.
    int intDigits = 1;
    for (double limit = 10; intDigits < 40 && mag >= limit; limit *= 10)
        ++intDigits;
    const int decimals = std::max(0, std::min(precision_, 7 - intDigits));

    // The float is m * 2^e exactly; the value times 10^decimals is then
    // m * 10^decimals * 2^e, rounded to a whole number q.
    std::uint32_t bits;
    std::memcpy(&bits, &snapped, sizeof bits);
    const int field = static_cast<int>((bits >> 23) & 0xFF);
    std::uint64_t m = bits & 0x7FFFFF;
    // This is the exponent of a subnormal float. Normal values get their implicit leading mantissa
    // bit and an exponent taken from the biased field instead.
    int e = -149;
    if (field != 0) {
        m |= 0x800000;
        e = field - 150;
    }
    static constexpr std::uint64_t kTens[8] = { 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000 };
    std::uint64_t q = 0;
    if (e > 15) {
        // Beyond 2^39: too large for the whole-number route.
        char buf[64];
        char* end = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0).ptr;
        return std::string(buf, end);
    }
    // A non-negative exponent means the value is at least 2^23, which has seven digits, so
    // decimals is 0 here. With the shift capped at 15 the result stays below 2^39.
    if (e >= 0) {
        q = (m * kTens[decimals]) << e;
    } else if (-e < 64) {
        // The product stays below 2^44, since m is under 2^24 and decimals is at most 6. For 0.1
        // with precision 2, m is 13421773 and k is 27: n is 1342177300, q is 10 and the rest is
        // 20, far below half, so q stays 10.
        const std::uint64_t n = m * kTens[decimals];
        const int k = -e;
        q = n >> k;
        const std::uint64_t rest = n & ((std::uint64_t(1) << k) - 1), half = std::uint64_t(1) << (k - 1);
        if (rest > half || (rest == half && (q & 1)))
            ++q;
    }
    // Returning here also keeps a tiny negative value from being printed as -0.
    if (q == 0)
        return "0";
    char buf[48];
    char* const end = buf + sizeof buf;
    char* p = end;
    // Digits are written backwards from the end of the buffer. Dropping a trailing zero shortens q
    // and the fraction together, so q = 10 with two decimals becomes q = 1 with one, printed as
    // 0.1.
    int fraction = decimals;
    while (fraction > 0 && q % 10 == 0) {
        q /= 10;
        --fraction;
    }
    while (fraction > 0) {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
        if (--fraction == 0)
            *--p = '.';
    }
    // Runs at least once, so a value below one still gets its leading zero.
    do {
        *--p = static_cast<char>('0' + q % 10);
        q /= 10;
    } while (q);
    if (bits >> 31)
        *--p = '-';
    return std::string(p, end);
}

std::string PdfWriter::FormatScaled(float value) const
{
    return FormatReal(value * scale_);
}

// The innermost open target wins: an object being recorded, then a tiling, then the page. With
// none of them open the line is dropped silently.
void PdfWriter::WriteContent(const std::string& line)
{
    if (objectOpen_)
        objectBuffer_.appendLine(line);
    else if (tilingOpen_)
        tilingBuffer_.appendLine(line);
    else if (pageOpen_)
        pageBuffer_.appendLine(line);
}

void PdfWriter::RequireVersion(std::int32_t v)
{
    if (v > versionIncrement_)
        versionIncrement_ = v;
}

void PdfWriter::SetLastBox(float x1, float y1, float x2, float y2)
{
    lastBox_[0] = x1;
    lastBox_[1] = y1;
    lastBox_[2] = x2;
    lastBox_[3] = y2;
}

// Keeps empty parts, so n separators give n + 1 entries: "a||b" split at "|" yields "a", "" and
// "b". Empty text or an empty separator returns the text as a single part.
std::vector<std::string> PdfWriter::SplitText(const std::string& text, const std::string& separator)
{
    if (text.empty() || separator.empty())
        return { text };
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

// start counts from one, and 0 means the same as 1. Text before it is copied unchanged, and
// inserted replacements are not searched again. Replacing "a" by "x" in "abab" from position 2
// gives "abxb". A count of zero or less changes nothing.
std::string PdfWriter::ReplaceText(const std::string& text, const std::string& find,
    const std::string& replacement, std::size_t start, std::int32_t count)
{
    if (find.empty())
        return text;
    std::size_t from = start > 0 ? start - 1 : 0;
    std::string out = text.substr(0, std::min(from, text.size()));
    std::size_t pos = from;
    std::int32_t done = 0;
    while (pos < text.size() && done < count) {
        std::size_t at = text.find(find, pos);
        if (at == std::string::npos)
            break;
        out += text.substr(pos, at - pos);
        out += replacement;
        pos = at + find.size();
        ++done;
    }
    if (pos < text.size())
        out += text.substr(pos);
    return out;
}

std::int32_t PdfWriter::BeginPage(std::int32_t PageNumber)
{
    if (pageOpen_)
        EndPage();
    ++pageCount_;
    // A position beyond the end would leave positions without a page: the
    // page is appended instead.
    if (PageNumber <= 0 || PageNumber > pageCount_)
        PageNumber = pageCount_;
    // The first page of a document discards the tables left from an earlier one. Both tables are
    // one element longer than the page count because pages are numbered from one.
    if (pageCount_ == 1) {
        pages_.clear();
        pageMap_.clear();
        pageTableBound_ = 0;
    }
    growTable(static_cast<std::size_t>(pageCount_), pageTableBound_);
    pages_.reserve(pageTableBound_ + 1);
    pages_.resize(static_cast<std::size_t>(pageCount_) + 1);
    pageMap_.resize(static_cast<std::size_t>(pageCount_) + 1);
    // pageMap_ translates a position into the index of a page record, which follows the order of
    // creation. Inserting a fourth page at position 2 moves entries 2 and 3 up by one, and EndPage
    // later stores 4 in the gap.
    if (PageNumber < pageCount_) {
        for (std::int32_t i = pageCount_; i > PageNumber; --i)
            pageMap_[i] = pageMap_[i - 1];
        pageMap_[PageNumber] = 0;
    }
    currentPage_ = PageNumber;
    // Page scripts are cleared here, so they must be set after the page has begun. Entry 6 runs
    // when the page opens and entry 7 when it closes.
    pageAnnots_.clear();
    scripts_[6].clear();
    scripts_[7].clear();
    pageBuffer_.clear();
    pageOpen_ = true;
    onPage_ = false;
    // Needs currentPage_ for the page tests and pageOpen_ already set, or WriteContent would drop
    // the lines. Being first in the buffer, these objects lie beneath whatever is drawn later.
    if (!reusables_.empty())
        PlaceRepeatedObjects(false);
    rotationPage_ = rotationNew_;
    // Matches the text state a PDF viewer assumes at the start of a page's content.
    charSpacing_ = 0;
    wordSpacing_ = 0;
    hScaling_ = 100;
    x_ = y_ = 0;
    leading_ = 1.0f;
    transitionPage_ = transitionNew_;
    displayTimePage_ = displayTimeNew_;
    fields_.clear();
    return currentPage_;
}

// Turns the buffered page into objects: scripts, then form fields, then the content stream. The
// page dictionary is not written here; its number is reserved and its closing part is kept in the
// page record. Does nothing when no page is open.
void PdfWriter::EndPage()
{
    if (!pageOpen_)
        return;
    if (onPage_) {
        EndOnPage();
        return;
    }
    // Must run before pageOpen_ is cleared, because WriteContent accepts page lines only while it
    // is set.
    if (!reusables_.empty())
        PlaceRepeatedObjects(true);
    pageOpen_ = false;

    // Moves the origin to the top left corner inside the margins and turns the y axis downwards.
    // With height 842 and left and top margins of 20, the point 0,0 lands at 20,822. The clip
    // rectangle follows the matrix, so it is given in these coordinates.
    std::string start
        = "1 0 0 -1 " + FormatReal(marginLeft_) + " " + FormatReal(pageHeight_ - marginTop_) + " cm \r";
    if (clip_)
        start += "0 0 " + FormatReal(pageWidth_ - marginLeft_ - marginRight_) + " "
            + FormatReal(pageHeight_ - marginTop_ - marginBottom_) + " re W n\r";
    PdfBytes content;
    content.reserve(start.size() + pageBuffer_.text().size());
    content.insert(content.end(), start.begin(), start.end());
    content.insert(content.end(), pageBuffer_.text().begin(), pageBuffer_.text().end());
    pageBuffer_.clear();

    // Scripts are written before the fields, since objects created later would upset the page
    // number predicted below.
    std::int32_t openScript = 0, closeScript = 0;
    if (!scripts_[6].empty())
        openScript = WriteJavaScript(scripts_[6]);
    if (!scripts_[7].empty())
        closeScript = WriteJavaScript(scripts_[7]);

    if (!fields_.empty()) {
        // Each field must name its page before that page has an object. Fields are expected to
        // take the next n numbers and the page the one after: with 10 as the highest object and
        // two fields, the fields are 11 and 12, the page 13 and the content 14. No other object
        // may be started in between.
        const std::int32_t h = highestObject_;
        const std::int32_t n = static_cast<std::int32_t>(fields_.size());
        const std::string page = " /P " + std::to_string(h + n + 1) + " 0 R >>";
        for (const FieldRecord& field : fields_) {
            std::int32_t f = 0;
            StartObj(f);
            const std::string ref = std::to_string(f) + " 0 R ";
            std::string w
                = " /DA " + EncodeTextString(field.appearance) + " /T " + EncodeTextString(field.name);
            if (!field.tooltip.empty())
                w += " /TU " + EncodeTextString(field.tooltip);
            if (field.type == 0) {
                w += " /MK <<" + field.characteristics + ">> \r /V " + EncodeTextString(field.value) + " /DV "
                    + EncodeTextString(field.value) + " ";
            } else if (field.type == 2 || field.type == 3) {
                // The value holds the options separated by "|". selected counts from one, and a
                // value outside the list leaves the field without a choice.
                auto options = SplitText(field.value, "|");
                w += " /MK <<" + field.characteristics + ">> /Opt [ ";
                for (const auto& o : options)
                    w += EncodeTextString(o);
                w += " ] ";
                if (field.selected >= 1 && field.selected <= static_cast<std::int16_t>(options.size())) {
                    const std::string chosen = EncodeTextString(options[field.selected - 1]);
                    w += " /DV " + chosen + " /V " + chosen;
                }
            } else if (field.type == 1 || field.type == 4 || field.type == 5) {
                w += " /MK << /CA " + EncodeTextString(field.caption) + " " + field.characteristics + ">> ";
            }
            if (!field.actions.empty())
                w += " /AA << " + field.actions + " >> ";
            if (field.calculate)
                calcOrderRefs_ += ref;
            w += field.buttonAction;
            WriteLine(field.widget + w + page);
            fieldRefs_ += ref;
            EndObj();
            if (!objectOpen_)
                pageAnnots_ += ref;
        }
        fields_.clear();
    }

    // Skips one number, which becomes the page object referred to by the fields' /P entries.
    std::int32_t c = highestObject_ + 2;
    StartObj(c);
    // The page being closed is the newest record, wherever it stands in the document, so the
    // record is indexed by pageCount_ and the map by position.
    PageRecord& record = pages_[pageCount_];
    record.pageObject = c - 1;
    pageMap_[currentPage_] = pageCount_;
    WriteLine("<<");
    WriteStream(std::move(content), 0, "", 0, StreamKind::Text);
    EndObj();

    std::string tail = "/Parent 1 0 R \r";
    // PDF rotates clockwise, so mode 1 is a quarter turn to the left and mode 3 one to the right.
    switch (rotationPage_) {
    case 1:
        tail += "/Rotate 270\r";
        break;
    case 2:
        tail += "/Rotate 180\r";
        break;
    case 3:
        tail += "/Rotate 90\r";
        break;
    default:
        break;
    }
    std::string w = FormatReal(pageWidth_), h = FormatReal(pageHeight_);
    tail += "/MediaBox [0 0 " + w + " " + h + "]\r/CropBox [0 0 " + w + " " + h + "]\r/BleedBox [0 0 " + w
        + " " + h + "]\r/Resources 2 0 R";
    // The display time is written only together with a transition.
    if (!transitionPage_.empty())
        tail += "\r/Dur " + FormatReal(displayTimePage_) + " /Trans " + transitionPage_;
    if (openScript || closeScript) {
        tail += "\n/AA <<";
        if (openScript)
            tail += " /O << /Type /Action /S /JavaScript /JS " + std::to_string(openScript) + " 0 R >>\r";
        if (closeScript)
            tail += " /C << /Type /Action /S /JavaScript /JS " + std::to_string(closeScript) + " 0 R >>\r";
        tail += ">> ";
    }
    tail += ">>";
    record.tail = tail;
    record.annots = pageAnnots_;
    // -1 marks annotation text that still contains "##".
    record.placeholder = pageAnnots_.find("##") != std::string::npos ? -1 : 0;
}

// Called at both ends of a page; option bit 16 selects the end. Bits 1, 2 and 4 choose the first,
// even and odd pages, and bit 8 excludes the first page whatever else is set. Options 12 thus
// place an object on pages 3, 5, 7 and so on.
void PdfWriter::PlaceRepeatedObjects(bool atEnd)
{
    const std::int32_t h = currentPage_;
    for (const auto& r : reusables_) {
        const std::int32_t o = r.options;
        if (((o & 16) != 0) != atEnd)
            continue;
        if (h == 1 && (o & 8))
            continue;
        bool place = (h == 1 && (o & 1)) || (h % 2 == 0 && (o & 2)) || (h % 2 == 1 && (o & 4));
        if (!place)
            continue;
        // The q and Q pair keeps the object's graphics state from leaking into the rest of the
        // page.
        WriteContent("q /" + tag_ + r.alias + " Do Q");
        pageAnnots_ += r.annots;
    }
}

// Only the position map changes; page records and objects already written stay where they are.
// Destinations and bookmarks store positions, so they are exchanged too and keep pointing at the
// same content. Invalid or equal positions are ignored.
void PdfWriter::SwapPages(std::int32_t FirstPage, std::int32_t SecondPage)
{
    if (FirstPage < 1 || SecondPage < 1 || FirstPage > pageCount_ || SecondPage > pageCount_
        || FirstPage == SecondPage)
        return;
    std::swap(pageMap_[FirstPage], pageMap_[SecondPage]);
    for (auto& d : destinations_) {
        if (d.page == FirstPage)
            d.page = SecondPage;
        else if (d.page == SecondPage)
            d.page = FirstPage;
    }
    if (bookmarks_.size() > 1) {
        for (auto& b : bookmarks_) {
            if (b.page == FirstPage)
                b.page = SecondPage;
            else if (b.page == SecondPage)
                b.page = FirstPage;
        }
    }
}

} // namespace tkr
