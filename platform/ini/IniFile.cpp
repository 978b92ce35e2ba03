/*
 * Reads and edits INI files through an in-memory list of lines, and builds values, name lists and
 * stored window positions on top of it. Both classes keep path, section, key and default as state,
 * to be set before a call, and go through the same two profile functions. A read loads the file,
 * looks up section and key, and cuts the result to the buffer size. A write checks the names,
 * loads the file, changes the lines concerned and saves the whole text again. The outcome of a
 * write lands in lastReturnCode_, which plain reads leave alone.
 */
#include "platform/ini/IniFile.h"

#include "platform/core/WholeFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

namespace tkr {

namespace {

// ---- text helpers --------------------------------------------------------------

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blank. In an all-blank text b runs up to e, so the result is
// empty.
std::string trim(const std::string& s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

// Folds A to Z only. Bytes of multi-byte UTF-8 characters pass unchanged, so sameName keeps names
// apart that differ in the case of an accented letter.
char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

// Byte length of the first `count` characters of UTF-8 text (the whole text when shorter).
size_t bytesOfChars(const std::string& s, size_t count)
{
    size_t i = 0;
    size_t chars = 0;
    while (i < s.size() && chars < count) {
        ++i;
        // Continuation bytes have the form 10xxxxxx and go along with their lead byte, so a cut
        // falls between characters: for "éa" and a count of 1 the result is 2 bytes.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return i;
}

// Counts the bytes that are not UTF-8 continuation bytes, in step with bytesOfChars: "éa" has 3
// bytes and 2 characters. A NUL counts as a character too, which the list lengths rely on.
size_t charCount(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s) {
        if ((c & 0xC0) != 0x80)
            ++n;
    }
    return n;
}

bool hasLineBreak(const IniText& t)
{
    return t && t->find_first_of("\r\n") != std::string::npos;
}

// Section and key names as the file holds them: without blanks at either end, on
// writing and on reading alike.
IniText trimmedName(const IniText& name)
{
    return name ? IniText(trim(*name)) : std::nullopt;
}

// ---- the file model ------------------------------------------------------------

struct Line {
    enum Kind { Other, SectionHeader, Entry } kind = Other;
    std::string name; // section or key name, trimmed
    std::string raw; // the line as it stands in the file
};

// Each line keeps its raw text, so comments, blank lines and unrecognised lines survive a load and
// save. The name and kind are derived from raw by parse; a changed line must go through parse
// again to keep them in step.
struct IniDocument {
    std::vector<Line> lines;
    bool exists = false;
    bool crlf = false;
    bool bom = false;

    static IniDocument load(const std::string& path)
    {
        IniDocument doc;
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives a document without lines, so reads fall back to the
        // default and a write starts from nothing.
        if (!in)
            return doc;
        doc.exists = true;
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string text = buffer.str();
        // The byte order mark is taken off before parsing, otherwise a "[" on the first line would
        // not be seen as the start of a header. save puts it back.
        if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            doc.bom = true;
            text.erase(0, 3);
        }
        size_t pos = 0;
        bool first = true;
        while (pos < text.size()) {
            size_t nl = text.find('\n', pos);
            std::string raw = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
            // The carriage return is stripped from each line, but only the first line decides
            // crlf. A file with mixed line ends is therefore saved with the ending of its first
            // line throughout.
            if (!raw.empty() && raw.back() == '\r') {
                raw.pop_back();
                if (first)
                    doc.crlf = true;
            }
            first = false;
            doc.lines.push_back(parse(raw));
            if (nl == std::string::npos)
                break;
            pos = nl + 1;
        }
        return doc;
    }

    static Line parse(const std::string& raw)
    {
        Line line;
        line.raw = raw;
        std::string t = trim(raw);
        // A line starting with "[" is a header or nothing: without a "]" it stays Other, even when
        // it holds "=". Text after the first "]" is kept in raw but is not part of the name, so "[
        // Main ] x" is named "Main".
        if (!t.empty() && t.front() == '[') {
            size_t close = t.find(']');
            if (close != std::string::npos) {
                line.kind = Line::SectionHeader;
                line.name = trim(t.substr(1, close - 1));
            }
            return line;
        }
        // Only a ";" at the start makes a comment. In "a=1;b" it belongs to the value, "1;b".
        if (t.empty() || t.front() == ';')
            return line;
        // The first "=" ends the key, so "a=b=c" is key "a" with value "b=c".
        size_t eq = t.find('=');
        if (eq == std::string::npos)
            return line;
        line.kind = Line::Entry;
        line.name = trim(t.substr(0, eq));
        return line;
    }

    // Expects an Entry line, which is sure to hold "=". One matching pair of quotes is removed
    // after trimming, so blanks inside the quotes are kept; the size test leaves a lone quote as
    // it is.
    static std::string valueOf(const Line& line)
    {
        size_t eq = line.raw.find('=');
        std::string v = trim(line.raw.substr(eq + 1));
        if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
        return v;
    }

    // Index of the first header of the section, or npos.
    size_t findSection(const std::string& name) const
    {
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].kind == Line::SectionHeader && sameName(lines[i].name, name))
                return i;
        }
        return std::string::npos;
    }

    // One past the last line belonging to the section whose header is at `header`.
    size_t sectionEnd(size_t header) const
    {
        // The next header of whatever name ends the section. Lines above the first header belong
        // to no section and are not found by findKey.
        size_t i = header + 1;
        while (i < lines.size() && lines[i].kind != Line::SectionHeader)
            ++i;
        return i;
    }

    // The first matching entry wins when a key occurs twice, and the search stays inside this one
    // section, even if another header of the same name follows.
    size_t findKey(size_t header, const std::string& key) const
    {
        size_t end = sectionEnd(header);
        for (size_t i = header + 1; i < end; ++i) {
            if (lines[i].kind == Line::Entry && sameName(lines[i].name, key))
                return i;
        }
        return std::string::npos;
    }

    // A failed write never leaves half a file behind.
    bool save(const std::string& path) const
    {
        const char* eol = crlf ? "\r\n" : "\n";
        std::string text = bom ? "\xEF\xBB\xBF" : "";
        for (const Line& l : lines) {
            // The last line gets a line end as well, also when the loaded file had none there.
            text += l.raw;
            text += eol;
        }
        return WriteWholeFile(path, text);
    }
};

std::string nameList(const std::vector<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) {
        out += n;
        out.push_back('\0');
    }
    return out;
}

// Compares without regard to ASCII case and keeps the spelling and place of the first occurrence,
// so a list follows the order of the file.
void appendUnique(std::vector<std::string>& names, const std::string& name)
{
    for (const std::string& n : names) {
        if (sameName(n, name))
            return;
    }
    names.push_back(name);
}

// Reads a value or a list with a buffer of the given size, as both classes do.
std::string readWithBuffer(
    const IniText& section, const IniText& key, const IniText& def, uint32_t size, const IniText& path)
{
    std::string result;
    profile::GetPrivateProfileString(section, key, def, result, size, path);
    return result;
}

// Splits a NUL-separated list; text after the last NUL (a cut name) is not taken.
std::vector<std::string> splitNames(const std::string& s, bool skipEmpty)
{
    std::vector<std::string> names;
    size_t p = 0;
    size_t q = s.find('\0', p);
    while (q != std::string::npos) {
        std::string name = s.substr(p, q - p);
        if (!(skipEmpty && name.empty()))
            names.push_back(name);
        p = q + 1;
        q = s.find('\0', p);
    }
    return names;
}

// Whole values below 1e15 go through an integer, which avoids exponent notation: 1500000 stays
// "1500000". The classic locale fixes "." as decimal sign and adds no digit grouping, whatever the
// global locale is.
std::string numberText(double v)
{
    double r = std::nearbyint(v);
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if (r == v && std::fabs(v) < 1e15)
        out << static_cast<long long>(r);
    else
        out << v;
    return out.str();
}

// Limits the value before the cast, because casting a double outside the int32_t range is
// undefined. In the default rounding mode halves go to the even neighbour, so 2.5 gives 2.
int32_t toInt32(double v)
{
    double r = std::nearbyint(v);
    if (r > 2147483647.0)
        return 2147483647;
    if (r < -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(r);
}

} // namespace

// ---- profile functions ----------------------------------------------------------

uint32_t profile::GetPrivateProfileString(const IniText& sectionAsGiven, const IniText& keyAsGiven,
    const IniText& defaultText, std::string& result, uint32_t bufferSize, const IniText& path)
{
    result.clear();
    // Must come before the size arithmetic below: bufferSize is unsigned, and bufferSize - 1 would
    // wrap around for 0.
    if (bufferSize == 0)
        return 0;
    IniDocument doc = path ? IniDocument::load(*path) : IniDocument {};
    const IniText section = trimmedName(sectionAsGiven);
    const IniText key = trimmedName(keyAsGiven);

    // An unset section takes precedence over the key, so with both unset the section names are
    // listed. The default text plays no part in lists; an unknown section gives an empty one.
    if (!section || !key) {
        std::vector<std::string> names;
        if (!section) {
            for (const Line& l : doc.lines) {
                if (l.kind == Line::SectionHeader)
                    appendUnique(names, l.name);
            }
        } else {
            size_t header = doc.findSection(*section);
            if (header != std::string::npos) {
                size_t end = doc.sectionEnd(header);
                for (size_t i = header + 1; i < end; ++i) {
                    if (doc.lines[i].kind == Line::Entry)
                        appendUnique(names, doc.lines[i].name);
                }
            }
        }
        std::string list = nameList(names);
        // The list needs one more NUL at its end; when that does not fit it is cut.
        if (charCount(list) + 1 > bufferSize) {
            // With names "ab" and "cd" the list has 6 characters. For a bufferSize of 6 it is cut
            // to 4, which leaves "ab", a NUL and "c"; splitNames then drops the unfinished "c".
            // The test keeps a size of 1 from wrapping.
            size_t keep = bufferSize >= 2 ? bufferSize - 2 : 0;
            list.resize(bytesOfChars(list, keep));
        }
        result = list;
        return static_cast<uint32_t>(charCount(result));
    }

    std::string value;
    bool found = false;
    size_t header = doc.findSection(*section);
    if (header != std::string::npos) {
        size_t at = doc.findKey(header, *key);
        if (at != std::string::npos) {
            value = IniDocument::valueOf(doc.lines[at]);
            found = true;
        }
    }
    // found tells a missing key from an empty value: "key=" gives an empty text, not the default.
    // The default loses its trailing spaces, while tabs and leading blanks stay.
    if (!found) {
        value = defaultText.value_or("");
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
    }
    value.resize(bytesOfChars(value, bufferSize - 1));
    result = value;
    return static_cast<uint32_t>(charCount(result));
}

int32_t profile::WritePrivateProfileString(
    const IniText& sectionAsGiven, const IniText& keyAsGiven, const IniText& text, const IniText& path)
{
    const IniText section = trimmedName(sectionAsGiven);
    const IniText key = trimmedName(keyAsGiven);
    if (!path || path->empty() || !section)
        return 0;
    // A line break or "]" would turn one value into other lines of the file.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(text))
        return 0;
    if (section->find(']') != std::string::npos)
        return 0;
    // A key that would read back as something else is refused: "=" ends the key, ";"
    // at its start makes a comment, "[" a section header.
    if (key
        && (key->find('=') != std::string::npos || key->empty() || key->front() == ';'
            || key->front() == '['))
        return 0;

    IniDocument doc = IniDocument::load(*path);
    size_t header = doc.findSection(*section);

    // Without a key the text is ignored and the section goes, from its header up to the next one,
    // comments and blank lines included. If there is no such section the call succeeds without
    // saving, so a missing file is not created.
    if (!key) {
        if (header == std::string::npos)
            return 1;
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(header),
            doc.lines.begin() + static_cast<std::ptrdiff_t>(doc.sectionEnd(header)));
        return doc.save(*path) ? 1 : 0;
    }

    // Only an unset text removes the key; an empty text is written as "key=". A key that is not
    // there counts as removed, again without a save.
    if (!text) {
        if (header == std::string::npos)
            return 1;
        size_t at = doc.findKey(header, *key);
        if (at == std::string::npos)
            return 1;
        doc.lines.erase(doc.lines.begin() + static_cast<std::ptrdiff_t>(at));
        return doc.save(*path) ? 1 : 0;
    }

    if (header == std::string::npos) {
        doc.lines.push_back(IniDocument::parse("[" + *section + "]"));
        doc.lines.push_back(IniDocument::parse(*key + "=" + *text));
        return doc.save(*path) ? 1 : 0;
    }
    size_t at = doc.findKey(header, *key);
    if (at != std::string::npos) {
        // Takes the spelling of the key from the file, not from the caller. With key "name" and
        // text "2" the line " Name = 1" becomes "Name=2"; the old indentation and the blanks
        // around "=" are lost.
        doc.lines[at] = IniDocument::parse(doc.lines[at].name + "=" + *text);
    } else {
        // After the last entry of the section, before blank lines and comments that follow it.
        size_t insertAt = header + 1;
        size_t end = doc.sectionEnd(header);
        // With the header at 4, entries at 5 and 7 and a blank line at 8, the new line goes in at
        // 8. In a section without entries it goes directly below the header.
        for (size_t i = header + 1; i < end; ++i) {
            if (doc.lines[i].kind == Line::Entry)
                insertAt = i + 1;
        }
        doc.lines.insert(doc.lines.begin() + static_cast<std::ptrdiff_t>(insertAt),
            IniDocument::parse(*key + "=" + *text));
    }
    return doc.save(*path) ? 1 : 0;
}

// ---- cInifile ---------------------------------------------------------------------

std::string cInifile::Value() const
{
    return readWithBuffer(section_, key_, default_, 255, path_);
}

// An unset value stays unset and so removes the key, as DeleteKey does.
void cInifile::Value(const IniText& sValue)
{
    IniText text = sValue;
    if (text)
        std::erase(*text, '\0');
    lastReturnCode_ = profile::WritePrivateProfileString(section_, key_, text, path_);
}

// Needs key_ to be set: with an unset key the same call removes the whole section.
void cInifile::DeleteKey()
{
    lastReturnCode_ = profile::WritePrivateProfileString(section_, key_, std::nullopt, path_);
}

void cInifile::DeleteSection()
{
    lastReturnCode_ = profile::WritePrivateProfileString(section_, std::nullopt, std::nullopt, path_);
}

std::string cInifile::INISection() const
{
    return readWithBuffer(section_, std::nullopt, default_, 8192, path_);
}

void cInifile::INISection(const IniText& sValue)
{
    lastReturnCode_ = profile::WritePrivateProfileString(section_, std::nullopt, sValue, path_);
}

std::string cInifile::Sections() const
{
    return readWithBuffer(std::nullopt, std::nullopt, default_, 8192, path_);
}

// Empty names, from lines such as "=x", are kept and counted here. The list comes from an
// 8192-character buffer, and a name cut off at its end is left out.
void cInifile::EnumerateCurrentSection(std::vector<std::string>& sKey, int32_t& iCount) const
{
    sKey = splitNames(INISection(), false);
    iCount = static_cast<int32_t>(sKey.size());
}

void cInifile::EnumerateAllSections(std::vector<std::string>& sSections, int32_t& iCount) const
{
    sSections = splitNames(Sections(), true);
    iCount = static_cast<int32_t>(sSections.size());
}

// Writes through Value, switching key_ for each item, so section_ and path_ must be set
// beforehand. lastReturnCode_ tells only about the last write, or is 0 after an exception; items
// written before the exception stay in the file.
void cInifile::SaveFormPosition(IniWindow& frmThis)
{
    IniText remembered = key_;
    try {
        int state = frmThis.WindowState();
        if (state != 1) {
            key_ = "Maximised";
            Value(state == 2 ? "1" : "0");
        }
        // A maximised window stores only its "Maximised" flag, so the position and size of the
        // last normal save remain. A minimised one stores nothing at all.
        if (state != 1 && state != 2) {
            key_ = "Left";
            Value(numberText(frmThis.Left()));
            key_ = "Top";
            Value(numberText(frmThis.Top()));
            key_ = "Width";
            Value(numberText(frmThis.Width()));
            key_ = "Height";
            Value(numberText(frmThis.Height()));
        }
    } catch (...) {
        lastReturnCode_ = 0;
    }
    // Placed after the catch, so the caller's key is restored on failure too.
    key_ = remembered;
}

void cInifile::LoadFormPosition(IniWindow& frmThis, double lMinWidth, double lMinHeight)
{
    IniText rememberedKey = key_;
    IniText rememberedDefault = default_;
    try {
        // This default is not a number, so for a missing key CLngDefault returns the window's
        // current value, just as it does for stored text that is not numeric.
        default_ = "FAIL";
        auto stored = [&](const char* name, int32_t current) {
            key_ = name;
            return CLngDefault(Value(), current);
        };
        int32_t left = stored("Left", toInt32(frmThis.Left()));
        int32_t top = stored("Top", toInt32(frmThis.Top()));
        int32_t width = stored("Width", toInt32(frmThis.Width()));
        int32_t height = stored("Height", toInt32(frmThis.Height()));

        if (width < lMinWidth)
            width = toInt32(lMinWidth);
        if (height < lMinHeight)
            height = toInt32(lMinHeight);

        const double screenW = frmThis.ScreenWidth();
        const double screenH = frmThis.ScreenHeight();
        // Margin of four pixels, converted to twips, kept free at each screen edge: at 15 twips
        // per pixel it is 60.
        const double mx = 4 * frmThis.TwipsPerPixelX();
        const double my = 4 * frmThis.TwipsPerPixelY();

        if (left < mx)
            left = toInt32(mx);
        if (top < my)
            top = toInt32(my);
        // First shift left, then shrink. With a screen of 15000 and a margin of 60, left 14000 and
        // width 3000 give left 11940. A width of 15000 puts left at 60 and is then cut to 14880.
        if (left + width > screenW - mx) {
            left = toInt32(screenW - mx - width);
            if (left < mx)
                left = toInt32(mx);
            if (left + width > screenW - mx)
                width = toInt32(screenW - left - mx);
        }
        if (top + height > screenH - my) {
            top = toInt32(screenH - my - height);
            if (top < my)
                top = toInt32(my);
            if (top + height > screenH - my)
                height = toInt32(screenH - top - my);
        }
        // Fitting to a small screen may push the size below the minimum; the window then keeps its
        // present place and size.
        if (width >= lMinWidth && height >= lMinHeight)
            frmThis.Move(left, top, width, height);

        key_ = "Maximised";
        // A missing or non-numeric flag reads as 0 and leaves the window state untouched.
        if (CLngDefault(Value(), 0) != 0)
            frmThis.WindowState(2);
    } catch (...) {
        lastReturnCode_ = 0;
    }
    key_ = rememberedKey;
    default_ = rememberedDefault;
}

int32_t cInifile::CLngDefault(const std::string& sString, int32_t lDefault)
{
    std::string s = trim(sString);
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string whole;
    std::string fraction;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        whole += s[i++];
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            fraction += s[i++];
    }
    // The whole text must be used up, with at least one digit: "5." and ",5" are numbers, while
    // "12 px" and "1.234,5" give lDefault.
    if (i != s.size() || (whole.empty() && fraction.empty()))
        return lDefault;

    // Leading zeros go first, so the length test judges the value and not its notation. At most 11
    // digits reach stoll, which fit 64 bits.
    size_t firstDigit = whole.find_first_not_of('0');
    whole = firstDigit == std::string::npos ? "0" : whole.substr(firstDigit);
    if (whole.size() > 11)
        return lDefault;
    int64_t n = std::stoll(whole);

    // Halves go to the even neighbour; the decision is made on the digits, not on a double.
    if (!fraction.empty()) {
        // Examples: 2.5 gives 2, 3.5 gives 4, and 2.501 gives 3 because of the non-zero digit
        // after the 5.
        char first = fraction[0];
        bool restNonZero = fraction.find_first_not_of('0', 1) != std::string::npos;
        if (first > '5' || (first == '5' && restNonZero) || (first == '5' && !restNonZero && (n % 2) == 1))
            ++n;
    }
    if (negative)
        n = -n;
    // Tested after rounding and sign, as both matter: 2147483647.5 rounds up out of range and
    // gives lDefault, while -2147483648 is accepted.
    if (n > 2147483647LL || n < -2147483648LL)
        return lDefault;
    return static_cast<int32_t>(n);
}

// ---- CIniFile ---------------------------------------------------------------------

std::string CIniFile::Value() const
{
    return readWithBuffer(section_, key_, default_, 255, path_);
}

void CIniFile::Value(const IniText& sValue)
{
    IniText text = sValue;
    if (text)
        std::erase(*text, '\0');
    lastReturnCode_ = profile::WritePrivateProfileString(section_, key_, text, path_);
}

// Creates the key when it is missing, unlike cInifile::DeleteKey, which leaves the file alone
// then.
void CIniFile::DeleteValue()
{
    lastReturnCode_ = profile::WritePrivateProfileString(section_, key_, "0", path_);
}

void CIniFile::DeleteSection()
{
    // The unset key makes this a section removal; the "0" is not stored.
    lastReturnCode_ = profile::WritePrivateProfileString(section_, std::nullopt, "0", path_);
}

// A list of more than 254 characters is cut to 253, so the last name may be incomplete.
std::string CIniFile::INISection() const
{
    return readWithBuffer(section_, std::nullopt, default_, 255, path_);
}

void CIniFile::INISection(const IniText& sValue)
{
    lastReturnCode_ = profile::WritePrivateProfileString(section_, std::nullopt, sValue, path_);
}

} // namespace tkr
