/*
 * Reads the structure of a PDF held in memory: it follows the cross-reference tables, records a
 * byte offset for each object number, cuts out the text and stream of single objects and walks the
 * page tree. Values are parsed by small methods that share one cursor, text_ and pos_: findKey
 * places it behind a key and the read methods move it on. Opening another object replaces that
 * text, so callers save the cursor or finish with the old text first. The offsets must be filled
 * before objects can be read.
 */
#include "pdf/reader/PdfSourceReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

namespace tkr::pdfreader {

namespace {

constexpr int kMaxDepth = 64; // nesting of page trees, /Prev chains and resolved values
constexpr std::size_t kMaxValue = 32767; // a value longer than this is a fault of the file

bool isWhite(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// CR and LF become blanks and runs of blanks one blank.
std::string normalised(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\r' || c == '\n')
            c = ' ';
        if (c == ' ' && !out.empty() && out.back() == ' ')
            continue;
        out += c;
    }
    return out;
}

// Rounds to a usable object number. The negated test also catches NaN, and whatever does not fit
// into 32 bits becomes 0, which callers treat as no object.
std::int32_t toObjectNumber(double v)
{
    const double r = std::nearbyint(v);
    if (!(r >= 0 && r <= 2147483647.0))
        return 0;
    return static_cast<std::int32_t>(r);
}

void checkLength(std::size_t n)
{
    if (n > kMaxValue)
        throw SourceError("value too long");
}

} // namespace

PdfSourceReader::PdfSourceReader(const std::string& bytes, std::vector<std::int64_t>& offsets)
    : bytes_(bytes)
    , offsets_(offsets)
{
    // Slot 0 exists from the start. An offset of 0 means that no position is known for the object.
    if (offsets_.empty())
        offsets_.assign(1, 0);
}

// Takes the minor version digit of the header, less 3: "%PDF-1.7" gives 4. A header that is too
// short or has no digit there gives -3.
std::int32_t PdfSourceReader::version() const
{
    if (bytes_.size() < 8 || !isDigit(bytes_[7]))
        return -3;
    return bytes_[7] - '0' - 3;
}

// The last startxref counts, since an updated file carries several, and it must lie within the
// final 1024 bytes with %%EOF after it. Returns 0 if no digits follow.
std::int64_t PdfSourceReader::startXref() const
{
    const std::size_t from = bytes_.size() > 1024 ? bytes_.size() - 1024 : 0;
    const std::size_t at = bytes_.rfind("startxref");
    if (at == std::string::npos || at < from)
        throw SourceError("no startxref");
    const std::size_t end = bytes_.find("%%EOF", at);
    if (end == std::string::npos)
        throw SourceError("no %%EOF");
    std::size_t i = at + 9;
    while (i < end && isWhite(bytes_[i]))
        ++i;
    std::int64_t v = 0;
    // The bound on v stops the loop long before the 64-bit value could overflow.
    while (i < end && isDigit(bytes_[i]) && v < (std::int64_t(1) << 40))
        v = v * 10 + (bytes_[i++] - '0');
    return v;
}

// Enlarges the offset table so that highest is a valid index, new slots being 0. It never shrinks
// the table, and the clamp keeps a false number in the file from claiming huge memory.
void PdfSourceReader::grow(std::int64_t highest)
{
    // No file holds more objects than it has bytes.
    if (highest > static_cast<std::int64_t>(bytes_.size()))
        highest = static_cast<std::int64_t>(bytes_.size());
    if (highest >= static_cast<std::int64_t>(offsets_.size()))
        offsets_.resize(static_cast<std::size_t>(highest) + 1, 0);
}

bool PdfSourceReader::readXref(std::int64_t offset, std::int32_t& root, std::int32_t& info)
{
    return readXrefSection(offset, root, info, 0);
}

// Reads one table and its trailer, then the older one named by /Prev. The result is true only when
// a trailer has /Encrypt; false covers both an unencrypted file and a place where no table or
// trailer was found. Callers pass root and info as 0 to have them filled.
bool PdfSourceReader::readXrefSection(std::int64_t offset, std::int32_t& root, std::int32_t& info, int depth)
{
    if (depth > kMaxDepth)
        throw SourceError("cross-reference chain too long");
    if (offset < 0 || offset >= static_cast<std::int64_t>(bytes_.size()))
        return false;
    std::size_t p = bytes_.find('x', static_cast<std::size_t>(offset));
    if (p == std::string::npos || bytes_.compare(p, 4, "xref") != 0)
        return false;
    p += 4;
    auto skip = [&] {
        while (p < bytes_.size() && (bytes_[p] == '\r' || bytes_[p] == '\n' || bytes_[p] == ' '))
            ++p;
    };
    auto digits = [&] {
        std::int64_t v = 0;
        bool any = false;
        while (p < bytes_.size() && isDigit(bytes_[p]) && v < (std::int64_t(1) << 40)) {
            v = v * 10 + (bytes_[p++] - '0');
            any = true;
        }
        if (!any)
            throw SourceError("bad cross-reference subsection");
        return v;
    };
    skip();
    while (p < bytes_.size() && isDigit(bytes_[p])) {
        const std::int64_t first = digits();
        while (p < bytes_.size() && bytes_[p] == ' ')
            ++p;
        const std::int64_t count = digits();
        skip();
        // Each entry takes 20 bytes. This check keeps the fixed-width reads below inside the file
        // and the object numbers within what grow will allocate.
        if (count * 20 > static_cast<std::int64_t>(bytes_.size() - p)
            || first + count > static_cast<std::int64_t>(bytes_.size()))
            throw SourceError("cross-reference subsection beyond the file");
        grow(first + count - 1);
        for (std::int64_t n = first; n < first + count; ++n) {
            // Sections are read from newest to oldest, so an offset that is already set belongs to
            // a later update and must win.
            if (offsets_[static_cast<std::size_t>(n)] == 0) {
                std::int64_t v = 0;
                for (std::size_t k = 0; k < 10; ++k) {
                    const char c = bytes_[p + k];
                    if (isDigit(c))
                        v = v * 10 + (c - '0');
                }
                offsets_[static_cast<std::size_t>(n)] = v;
            }
            p += 20;
        }
        skip();
    }
    if (p >= bytes_.size() || bytes_[p] != 't')
        return false;
    // The trailer is parsed through the shared cursor in a window of 1025 bytes. The caller's
    // cursor comes back on each return below.
    const State saved = save();
    setParseText(bytes_.substr(p, 1025));
    if (findKey("Encrypt")) {
        restore(saved);
        return true;
    }
    if (findKey("Size")) {
        const double size = readNumber();
        if (size > 0)
            grow(static_cast<std::int64_t>(std::min(size, 1e12)));
    }
    // Only a number that is still 0 is filled, so the newest trailer that names the object
    // decides.
    if (info == 0 && findKey("Info"))
        info = readReference();
    if (root == 0 && findKey("Root"))
        root = readReference();
    bool encrypted = false;
    // A table naming itself is not followed; a longer loop ends in the exception at the depth
    // limit. The recursion replaces the cursor text, so it comes after the other keys.
    if (findKey("Prev")) {
        const double prev = readNumber();
        if (prev >= 0 && prev < static_cast<double>(bytes_.size())
            && static_cast<std::int64_t>(prev) != offset)
            encrypted = readXrefSection(static_cast<std::int64_t>(prev), root, info, depth + 1);
    }
    restore(saved);
    return encrypted;
}

// Cuts out the text between "obj" and whichever comes first, the stream keyword or endobj. The
// stream bytes are copied as they stand in the file, and the filter is returned beside them, not
// applied.
SourceObject PdfSourceReader::readObject(std::int32_t number, bool withStream)
{
    if (number < 0 || static_cast<std::size_t>(number) >= offsets_.size())
        throw SourceError("no such object");
    const std::int64_t offset = offsets_[static_cast<std::size_t>(number)];
    if (offset <= 0 || offset >= static_cast<std::int64_t>(bytes_.size()))
        throw SourceError("object without offset");
    const std::size_t from = static_cast<std::size_t>(offset);
    const std::size_t obj = bytes_.find("obj", from);
    if (obj == std::string::npos || obj - from > 4096)
        throw SourceError("no object at its offset");
    std::size_t start = obj + 3;
    if (bytes_.compare(start, 2, "\r\n") == 0 || bytes_.compare(start, 2, " \n") == 0)
        start += 2;
    else if (bytes_.compare(start, 1, "\r") == 0)
        start += 1;
    // A failed find gives npos, the largest value, so the minimum picks the ending that exists.
    // The same holds for comparing stream with endobj below.
    auto firstOf = [&](const char* a, const char* b) {
        const std::size_t x = bytes_.find(a, start), y = bytes_.find(b, start);
        return std::min(x, y);
    };
    const std::size_t endobj = firstOf("endobj\n", "endobj\r");
    const std::size_t stream = firstOf("stream\n", "stream\r");
    if (endobj == std::string::npos && stream == std::string::npos)
        throw SourceError("object without end");
    SourceObject result;
    const bool streamFirst = stream < endobj;
    std::size_t end = streamFirst ? stream : endobj;
    if (end >= start + 2 && bytes_.compare(end - 2, 2, "\r\n") == 0)
        end -= 2;
    else if (end >= start + 1 && bytes_[end - 1] == '\r')
        end -= 1;
    result.text = bytes_.substr(start, end > start ? end - start : 0);
    if (!withStream || !streamFirst)
        return result;

    const State saved = save();
    setParseText(result.text);
    if (findKey("Filter"))
        result.filter = readValue(false);
    pos_ = 0;
    // The blank in the key keeps /Length1 from matching. The length may be a number or a reference
    // such as "12 0 R", whose object text is then converted.
    if (findKey("Length ")) {
        const double length = std::atof(readNumberOrObject().c_str());
        result.hasStream = true;
        std::size_t data = stream + 6;
        // Skips the six letters of the keyword and its end of line, two bytes if that begins with
        // CR and one otherwise.
        data += bytes_.compare(data, 1, "\r") == 0 ? 2 : 1;
        const double n = std::nearbyint(length);
        if (n <= 0) {
            // A length of zero or less yields a single zero byte, so the stream is not empty even
            // then.
            result.stream.assign(1, '\0');
        } else {
            // Testing data first keeps the unsigned subtraction from wrapping round. The cursor is
            // restored by hand because the throw skips the restore below.
            if (data > bytes_.size() || n > static_cast<double>(bytes_.size() - data))
                restore(saved), throw SourceError("stream beyond the file");
            result.stream = bytes_.substr(data, static_cast<std::size_t>(n));
        }
    }
    restore(saved);
    return result;
}

// Appends the page object numbers below node in document order and leaves the cursor as it was.
// The seen flags cover one walk, with one flag for each known object.
void PdfSourceReader::collectPages(std::int32_t node, std::vector<std::int32_t>& pages)
{
    std::vector<bool> seen(offsets_.size(), false);
    const State saved = save();
    collect(node, pages, seen, 0);
    restore(saved);
}

// Visits one tree node. Numbers out of range, nodes already seen and levels beyond the limit are
// passed over silently, so a loop in the tree ends and no page is listed twice.
void PdfSourceReader::collect(
    std::int32_t node, std::vector<std::int32_t>& pages, std::vector<bool>& seen, int depth)
{
    if (depth > kMaxDepth || node <= 0 || static_cast<std::size_t>(node) >= seen.size()
        || seen[static_cast<std::size_t>(node)])
        return;
    seen[static_cast<std::size_t>(node)] = true;
    setParseText(readObjectText(node));
    if (!findKey("Kids"))
        return;
    // The kids are gathered in full first, because reading each of them replaces the cursor text.
    std::vector<std::int32_t> kids;
    readReferenceArray(kids);
    for (std::int32_t kid : kids) {
        if (static_cast<std::size_t>(kid) >= seen.size() || seen[static_cast<std::size_t>(kid)])
            continue;
        setParseText(readObjectText(kid));
        if (!findKey("Type"))
            continue;
        const std::string type = readValue(false);
        if (type == "/Page") {
            // Pages are marked here, while inner nodes are left for the recursive call to mark;
            // marking them here would make it return at once.
            seen[static_cast<std::size_t>(kid)] = true;
            pages.push_back(kid);
        } else if (type == "/Pages") {
            collect(kid, pages, seen, depth + 1);
        }
    }
}

// ------------------------------------------------------------ the cursor

void PdfSourceReader::setParseText(const std::string& text)
{
    text_ = text;
    pos_ = 0;
}

void PdfSourceReader::skipWhitespace()
{
    while (pos_ < text_.size() && isWhite(text_[pos_]))
        ++pos_;
}

// Searches the whole text from its start, wherever the cursor stands, and leaves the cursor alone
// on failure. Only the leading letters are compared, so a key that begins another one needs a
// delimiter added.
bool PdfSourceReader::findKey(const std::string& key)
{
    const std::size_t at = text_.find("/" + key);
    if (at == std::string::npos)
        return false;
    pos_ = at + 1 + key.size();
    return true;
}

// Consumes the whole run of digits, signs and points together with the blanks around it, even if
// only part of it is a number: "1.2.3" returns 1.2 with the cursor behind the run. Returns 0 if
// there is no run.
double PdfSourceReader::readNumber()
{
    skipWhitespace();
    const std::size_t start = pos_;
    while (pos_ < text_.size() && (isDigit(text_[pos_]) || text_[pos_] == '-' || text_[pos_] == '.'))
        ++pos_;
    const std::string run = text_.substr(start, pos_ - start);
    skipWhitespace();
    if (run.empty())
        return 0;
    // The longest leading part that forms a number.
    std::size_t i = 0;
    bool negative = false;
    if (i < run.size() && run[i] == '-') {
        negative = true;
        ++i;
    }
    // scale is 0 until the point is met and then the weight of the next decimal: for "12.5" v
    // reaches 12, then gains 5 * 0.1.
    double v = 0, scale = 0;
    for (; i < run.size(); ++i) {
        if (isDigit(run[i])) {
            if (scale == 0) {
                v = v * 10 + (run[i] - '0');
            } else {
                v += (run[i] - '0') * scale;
                scale /= 10;
            }
        } else if (run[i] == '.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return negative ? -v : v;
}

// Reads "12 0 R" as 12, dropping the generation number. Without the R it returns 0, with the
// cursor already behind the numbers.
std::int32_t PdfSourceReader::readReference()
{
    const double n = readNumber();
    readNumber();
    if (pos_ < text_.size() && text_[pos_] == 'R') {
        ++pos_;
        return toObjectNumber(n);
    }
    return 0;
}

// Returns a plain number as rounded text, so "42 >>" gives "42", and a reference as the text of
// its object. Two numbers without an R give an empty result.
std::string PdfSourceReader::readNumberOrObject()
{
    const double n = std::nearbyint(readNumber());
    std::string result;
    if (pos_ >= text_.size() || !isDigit(text_[pos_])) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", n);
        return buf;
    }
    readNumber();
    skipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == 'R') {
        if (resolving_ >= kMaxDepth)
            throw SourceError("values nested too deep");
        // Counts references being resolved inside one another. It is lowered on the error path
        // too, or one failed object would use up the limit for later calls.
        ++resolving_;
        try {
            const State saved = save();
            result = readObjectText(toObjectNumber(n));
            restore(saved);
        } catch (...) {
            --resolving_;
            throw;
        }
        --resolving_;
    }
    return normalised(result);
}

// Returns the value at the cursor as text: names keep their slash, arrays and dictionaries their
// brackets, strings lose their delimiters. With resolve false a reference comes back as written,
// "5 0 R"; with true it is replaced by its object's text.
std::string PdfSourceReader::readValue(bool resolve)
{
    skipWhitespace();
    if (pos_ >= text_.size())
        return {};
    const char c = text_[pos_];
    if (c == '/') {
        std::size_t end = text_.find_first_of(" [/(<>\r\n", pos_ + 1);
        if (end == std::string::npos)
            end = text_.size();
        checkLength(end - pos_);
        std::string name = text_.substr(pos_, end - pos_);
        pos_ = end;
        return name;
    }
    if (c == '[' || (c == '<' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '<')) {
        const bool array = c == '[';
        const std::size_t start = pos_;
        // Only the kind of bracket that opened the value is counted, so "[1 [2 3] 4]" ends at the
        // second "]". Dictionary marks are taken two characters at a time, which lets ">>>>" close
        // two levels.
        int depth = 0;
        while (pos_ < text_.size()) {
            if (array) {
                if (text_[pos_] == '[')
                    ++depth;
                else if (text_[pos_] == ']')
                    --depth;
                ++pos_;
            } else if (text_.compare(pos_, 2, "<<") == 0) {
                ++depth;
                pos_ += 2;
            } else if (text_.compare(pos_, 2, ">>") == 0) {
                --depth;
                pos_ += 2;
            } else {
                ++pos_;
            }
            if (depth == 0)
                break;
        }
        checkLength(pos_ - start);
        return normalised(text_.substr(start, pos_ - start));
    }
    if (c == '(') {
        std::string out;
        ++pos_;
        while (pos_ < text_.size() && text_[pos_] != ')') {
            // Only an escaped backslash or parenthesis is unescaped; other sequences stay as they
            // are in the file.
            if (text_[pos_] == '\\' && pos_ + 1 < text_.size()
                && (text_[pos_ + 1] == '\\' || text_[pos_ + 1] == '(' || text_[pos_ + 1] == ')')) {
                out += text_[pos_ + 1];
                pos_ += 2;
            } else {
                out += text_[pos_++];
            }
        }
        if (pos_ < text_.size())
            ++pos_;
        checkLength(out.size());
        return out;
    }
    if (c == '<') {
        const std::size_t end = text_.find('>', pos_);
        const std::size_t stop = end == std::string::npos ? text_.size() : end;
        std::string out;
        for (std::size_t i = pos_ + 1; i + 1 < stop; i += 2) {
            const std::string pair = text_.substr(i, 2);
            if (!std::isxdigit(static_cast<unsigned char>(pair[0]))
                || !std::isxdigit(static_cast<unsigned char>(pair[1])))
                throw SourceError("bad hexadecimal string");
            const int v = std::stoi(pair, nullptr, 16);
            // Keeps printable ASCII only. In <FEFF0041> the bytes FE, FF and 00 are dropped and 41
            // remains, giving "A".
            if (v >= 32 && v <= 126)
                out += static_cast<char>(v);
        }
        pos_ = end == std::string::npos ? text_.size() : end + 1;
        checkLength(out.size());
        return out;
    }
    if (isDigit(c)) {
        if (resolve)
            return readNumberOrObject();
        const double n = std::nearbyint(readNumber());
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", n);
        std::string result = buf;
        if (pos_ < text_.size() && isDigit(text_[pos_])) {
            const double g = std::nearbyint(readNumber());
            if (pos_ < text_.size() && text_[pos_] == 'R') {
                char gen[32];
                std::snprintf(gen, sizeof gen, "%.0f", g);
                result += std::string(" ") + gen + " R";
            } else {
                result.clear();
            }
        }
        if (pos_ < text_.size())
            ++pos_;
        return result;
    }
    return {};
}

// Appends the references of an array up to the first item that is not one. A single reference
// without brackets replaces the list instead, and an array without "]" adds nothing.
void PdfSourceReader::readReferenceArray(std::vector<std::int32_t>& list)
{
    skipWhitespace();
    if (pos_ >= text_.size() || text_[pos_] != '[') {
        if (const std::int32_t r = readReference())
            list.assign(1, r);
        return;
    }
    ++pos_;
    const std::size_t close = text_.find(']', pos_);
    // The shortest reference, "1 0 R", has five characters; with fewer left before the bracket
    // there can be no further one.
    while (close != std::string::npos && pos_ + 5 <= close) {
        const std::int32_t r = readReference();
        if (r == 0)
            break;
        list.push_back(r);
    }
}

// Reads an array given as text, such as a result of readValue, without disturbing the caller's
// cursor. Text that does not start with "[" leaves the list unchanged.
void PdfSourceReader::readReferenceList(const std::string& text, std::vector<std::int32_t>& list)
{
    const State saved = save();
    setParseText(text);
    skipWhitespace();
    if (pos_ < text_.size() && text_[pos_] == '[')
        readReferenceArray(list);
    restore(saved);
}

// Looks for the key in the object itself and then in one /Parent after another, so the nearest
// value wins. The result is empty if no level has it. The set of visited parents and the depth
// limit end a looping chain.
std::string PdfSourceReader::inheritedValue(const std::string& objectText, const std::string& key)
{
    const State saved = save();
    std::set<std::int32_t> seen;
    std::string text = objectText, result;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        setParseText(text);
        if (findKey(key)) {
            result = readValue(true);
            break;
        }
        if (!findKey("Parent"))
            break;
        const std::int32_t parent = readReference();
        if (parent == 0 || !seen.insert(parent).second)
            break;
        text = readObjectText(parent);
    }
    restore(saved);
    return result;
}

} // namespace tkr::pdfreader
