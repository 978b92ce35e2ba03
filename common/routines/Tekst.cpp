/*
 * Handles UTF-8 text by character instead of by byte, so that columns and cuts come out right for
 * accented letters. charLength measures one character; Tekens, Len and offsetOf step through a
 * text with it, and Left and Mid cut at the offsets found. Trim, case change and Replace work on
 * bytes. CsvVeld and PrijsTekst build output fields on their own.
 */
#include "common/routines/Tekst.h"

namespace tkr::tekst {

namespace {
// Length of the character starting at s[i].
size_t charLength(const std::string& s, size_t i)
{
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 shifted by 5 is 6, so two bytes. A stray or cut-off
    // sequence counts as 1, which keeps every loop moving and inside the text.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size())
        return 1;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80)
            return 1;
    }
    return n;
}

// Byte offset of character number `index` (0-based), or s.size() past the end.
size_t offsetOf(const std::string& s, size_t index)
{
    size_t i = 0;
    while (index > 0 && i < s.size()) {
        i += charLength(s, i);
        --index;
    }
    return i;
}
} // namespace

std::vector<std::string> Tekens(const std::string& s)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        size_t n = charLength(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

size_t Len(const std::string& s)
{
    size_t count = 0;
    for (size_t i = 0; i < s.size(); i += charLength(s, i))
        ++count;
    return count;
}

std::string Left(const std::string& s, size_t n)
{
    return s.substr(0, offsetOf(s, n));
}

std::string Mid(const std::string& s, size_t start, size_t n)
{
    // Without this, start - 1 would wrap for 0.
    if (start < 1)
        start = 1;
    // A start past the end gives s.size(), for which substr returns an empty text instead of
    // throwing.
    size_t from = offsetOf(s, start - 1);
    if (n == Alles)
        return s.substr(from);
    std::string rest = s.substr(from);
    return rest.substr(0, offsetOf(rest, n));
}

std::string Space(size_t n)
{
    return std::string(n, ' ');
}

std::string Trim(const std::string& s)
{
    // Only blanks count; tabs and line ends stay.
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string LCase(std::string s)
{
    // Bytes of multi-byte characters lie above 'Z', so accented capitals stay as they are.
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

std::string UCase(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return s;
}

std::string Replace(std::string s, const std::string& van, const std::string& naar)
{
    // An empty `van` would match at every position without end.
    if (van.empty())
        return s;
    size_t pos = 0;
    while ((pos = s.find(van, pos)) != std::string::npos) {
        s.replace(pos, van.size(), naar);
        // Steps over the inserted text, so a `naar` that contains `van` is not replaced again.
        pos += naar.size();
    }
    return s;
}

std::string CsvVeld(const std::string& veld, const std::string& scheidingsteken)
{
    if (scheidingsteken.empty()
        || (veld.find(scheidingsteken) == std::string::npos
            && veld.find_first_of("\"\r\n") == std::string::npos))
        return veld;
    std::string uit = "\"";
    for (char c : veld) {
        // Inner quotes are doubled: a;"b" with separator ; becomes "a;""b""".
        if (c == '"')
            uit += '"';
        uit += c;
    }
    return uit + "\"";
}

std::string PrijsTekst(int64_t duizendsten, char teken)
{
    // Whole hundredths get two decimals, others three: 12500 gives 12,50 and 12505 gives 12,505
    // with a comma as `teken`.
    const bool tweeDecimalen = duizendsten % 10 == 0;
    const int64_t waarde = tweeDecimalen ? duizendsten / 10 : duizendsten;
    const uint64_t deler = tweeDecimalen ? 100 : 1000;
    // Adding 1 before negating avoids overflow on the lowest int64_t.
    const uint64_t a = waarde < 0 ? static_cast<uint64_t>(-(waarde + 1)) + 1 : static_cast<uint64_t>(waarde);
    std::string deel = std::to_string(a % deler);
    // Restores leading zeros: 12050 leaves 5, written as "05".
    deel.insert(0, (tweeDecimalen ? 2 : 3) - deel.size(), '0');
    return (waarde < 0 ? "-" : "") + std::to_string(a / deler) + teken + deel;
}

} // namespace tkr::tekst
