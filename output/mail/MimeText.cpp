/*
 * Turns the program's UTF-8 text into the forms a mail message needs: charset bytes, base64,
 * uuencode, header fields, dates and boundaries. Work on characters goes through toCodePoints and
 * back through fromCodePoints, so that cuts fall between characters. FitsLatin1 takes one decision
 * for a whole text, and WireText, WireCharset, PrepareBodyText and EncodeHeaderText follow it, so
 * that label, bytes and line lengths agree. PrepareBodyText returns UTF-8 but counts wire bytes,
 * so the conversion by WireText belongs after it. Nothing is kept between calls.
 */
#include "output/mail/MimeText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace tkr::mail {

namespace {

const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::u32string toCodePoints(const std::string& s)
{
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells the length: 0xC3 starts two bytes, 0xE2 three, 0xF0 four. A
        // continuation byte such as 0xA9 gives 0 and fails the test below.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only one byte is consumed, so reading resumes at the very next one: 0xE9 followed by "t"
        // gives U+00E9 and then "t".
        if (!ok) {
            out.push_back(c);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

std::string fromCodePoints(const std::u32string& s)
{
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string twoDigits(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

std::string hex8(unsigned long long v)
{
    char buf[24];
    std::snprintf(buf, sizeof buf, "%08llX", v);
    return buf;
}

// Days since 30 December 1899 of a civil date.
long long daySerial(int y, int m, int d)
{
    // January and February count as months of the year before, so the leap day falls at the end of
    // the counted year and needs no case of its own. For 5 March 2024 era is 5, yoe 24, doy 4 and
    // doe 8770, which makes 19787 days since 1970 and serial 45356.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    long long yoe = y - era * 400;
    long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    long long daysSince1970 = era * 146097 + doe - 719468;
    return daysSince1970 + 25569;
}

} // namespace

bool FitsLatin1(const std::string& text)
{
    for (char32_t cp : toCodePoints(text))
        if (cp > 0xFF)
            return false;
    return true;
}

// Apply this once to a text. The characters U+00C3 U+00A9 become the bytes C3 A9, and a second
// call would read those as one UTF-8 character and give E9.
std::string WireText(const std::string& text)
{
    if (!FitsLatin1(text))
        return text;
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : toCodePoints(text))
        out += static_cast<char>(static_cast<unsigned char>(cp));
    return out;
}

std::string WireCharset(const std::string& text)
{
    return FitsLatin1(text) ? "iso-8859-1" : "utf-8";
}

bool HasEightBit(const std::string& text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) > 126)
            return true;
    return false;
}

std::string Base64EncodeBytes(const std::string& bytes)
{
    // One byte left over gives pad 2, two give 1, and the outer remainder turns 3 into 0 for a
    // multiple of three. "A" is filled up to three bytes, encodes as "QQAA" and ends as "QQ==".
    std::size_t pad = (3 - bytes.size() % 3) % 3;
    std::string in = bytes + std::string(pad, '\0');
    std::string out;
    out.reserve(in.size() / 3 * 4 + in.size() / 57 * 2 + 4);
    for (std::size_t g = 0; g * 3 < in.size(); ++g) {
        // Nineteen groups are 57 bytes in and 76 characters out.
        if (g > 0 && g % 19 == 0)
            out += "\r\n";
        unsigned b1 = static_cast<unsigned char>(in[g * 3]);
        unsigned b2 = static_cast<unsigned char>(in[g * 3 + 1]);
        unsigned b3 = static_cast<unsigned char>(in[g * 3 + 2]);
        out += kBase64[b1 >> 2];
        out += kBase64[((b1 & 3) << 4) | (b2 >> 4)];
        out += kBase64[((b2 & 15) << 2) | (b3 >> 6)];
        out += kBase64[b3 & 63];
    }
    // Must run before the closing CR LF is added, because it counts back from the end of the
    // output.
    for (std::size_t i = 0; i < pad; ++i)
        out[out.size() - 1 - i] = '=';
    out += "\r\n";
    return out;
}

std::string Base64EncodeText(const std::string& text)
{
    // Base64EncodeBytes would give a lone CR LF here.
    if (text.empty())
        return {};
    return Base64EncodeBytes(WireText(text));
}

std::string DecodeBase64String(const std::string& str2Decode)
{
    static const std::string alphabet = [] {
        std::string a(kBase64);
        a.push_back('=');
        return a;
    }();
    std::string out;
    for (std::size_t start = 0; start < str2Decode.size(); start += 4) {
        int values[4] = { 0, 0, 0, 0 };
        int count = 0;
        for (int k = 0; k < 4; ++k) {
            std::size_t p = start + k;
            if (p >= str2Decode.size()) {
                values[count++] = 0;
                continue;
            }
            std::size_t idx = alphabet.find(str2Decode[p]);
            // One character outside the alphabet drops the whole result, also what was decoded
            // before it. CR and LF are outside it too, so the lines of an encoded text have to be
            // joined before the call.
            if (idx == std::string::npos)
                return {};
            if (idx == 64)
                break;
            values[count++] = static_cast<int>(idx);
        }
        const int a = values[0], b = values[1], c = values[2], d = values[3];
        // The count is how many characters came before a "=". "QQ==" has the values 16 and 16, so
        // it gives one byte: 16 * 4 + 16 / 16 = 65, an "A".
        if (count >= 2)
            out += static_cast<char>(a * 4 + b / 16);
        if (count >= 3)
            out += static_cast<char>((b * 16) % 256 + c / 4);
        if (count >= 4)
            out += static_cast<char>((c % 4) * 64 + d);
    }
    return out;
}

std::string UUEncodeLine(const std::string& bytes)
{
    if (bytes.size() > 63)
        return {};
    // Zero is written as a backquote, since a blank at the end of a line is easily lost on the
    // way. "Cat" gives "#0V%T": "#" is 32 + 3 for the length and "0" is 32 + 67 / 4.
    auto uu = [](unsigned v) { return v == 0 ? '`' : static_cast<char>(32 + v); };
    std::string out(1, uu(static_cast<unsigned>(bytes.size())));
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::size_t left = bytes.size() - i;
        unsigned b1 = static_cast<unsigned char>(bytes[i]);
        unsigned b2 = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        unsigned b3 = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        out += uu(b1 / 4);
        out += uu((b1 * 16) % 64 + b2 / 16);
        if (left == 1) {
            out += "==";
            break;
        }
        out += uu((b2 * 4) % 64 + b3 / 64);
        if (left == 2) {
            out += "=";
            break;
        }
        out += uu(b3 % 64);
    }
    return out;
}

// Bytes of a character on the wire: one for text that goes as ISO-8859-1, its UTF-8
// length for text that goes as UTF-8.
std::size_t wireBytes(char32_t cp, bool latin1)
{
    return latin1 || cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

std::string PrepareBodyText(const std::string& text)
{
    if (text.empty())
        return {};
    // A line on the wire holds at most 998 bytes besides its CR LF (RFC 5321).
    constexpr std::size_t kMaxLineBytes = 998;
    const bool latin1 = FitsLatin1(text);
    std::u32string all = toCodePoints(text);
    std::vector<std::u32string> lines(1);
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == U'\r' || all[i] == U'\n') {
            // CR LF counts as one line end. A line end that closes the text leaves an empty last
            // line, so it survives the joining below.
            if (all[i] == U'\r' && i + 1 < all.size() && all[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += all[i];
        }
    }
    std::u32string out;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        if (li > 0)
            out += U"\r\n";
        std::u32string rest = lines[li];
        // Every segment that starts a line on the wire is dot-stuffed, also the
        // segments of a cut line: a bare "." there would end the message.
        for (bool firstSegment = true;; firstSegment = false) {
            if (!firstSegment)
                out += U"\r\n";
            // Done before the measuring, so the added dot counts towards the limit.
            if (!rest.empty() && rest[0] == U'.')
                rest.insert(rest.begin(), U'.');
            // The characters that fit, cut after the last blank among them.
            std::size_t fits = 0;
            for (std::size_t bytes = 0; fits < rest.size(); ++fits) {
                bytes += wireBytes(rest[fits], latin1);
                if (bytes > kMaxLineBytes)
                    break;
            }
            if (fits == rest.size()) {
                out += rest;
                break;
            }
            // The blank stays at the end of the cut line, so no character is lost. At four bytes
            // or fewer each, at least 249 characters fit, so a cut always shortens the rest and
            // the loop ends.
            std::size_t space = rest.find_last_of(U' ', fits - 1);
            std::size_t cut = space == std::u32string::npos ? fits : space + 1;
            out += rest.substr(0, cut);
            rest.erase(0, cut);
        }
    }
    return fromCodePoints(out);
}

std::string HeaderSafe(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n')
            c = ' ';
    return out;
}

namespace {

bool printableAscii(const std::string& text)
{
    for (char c : text)
        if (c < 0x20 || c > 0x7E)
            return false;
    return true;
}

std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

} // namespace

std::string MimeParameter(const std::string& name, const std::string& value)
{
    const std::string safe = HeaderSafe(value);
    if (printableAscii(safe))
        return name + "=" + quoted(safe);
    static const char hex[] = "0123456789ABCDEF";
    std::string out = name + "*=utf-8''";
    // The round trip through code points turns a stray byte into proper UTF-8: 0xE9 alone becomes
    // U+00E9 and goes out as %C3%A9, in line with the utf-8 label.
    for (char c : fromCodePoints(toCodePoints(safe))) {
        const auto b = static_cast<unsigned char>(c);
        // The test below 0x80 keeps a locale from passing accented bytes as letters. The
        // characters "%", "'" and "*" are not in the list because they have a meaning of their own
        // in this notation, so they are escaped.
        if ((b < 0x80 && std::isalnum(b))
            || std::string_view("!#$&+-.^_`|~").find(c) != std::string_view::npos) {
            out += c;
        } else {
            out += '%';
            out += hex[b >> 4];
            out += hex[b & 15];
        }
    }
    return out;
}

std::string AsciiFallback(const std::string& value)
{
    // The plain letters of U+00C0 to U+00FF.
    static const char latin1[] = "AAAAAAACEEEEIIIIDNOOOOOxOUUUUY_saaaaaaaceeeeiiiidnooooo_ouuuuy_y";
    std::string out;
    // Each character gives exactly one in the result: U+00E9 is index 41 of the table, an "e", and
    // U+00DF becomes a single "s".
    for (char32_t cp : toCodePoints(HeaderSafe(value))) {
        if (cp >= 0x20 && cp <= 0x7E)
            out += static_cast<char>(cp);
        else if (cp >= 0xC0 && cp <= 0xFF)
            out += latin1[cp - 0xC0];
        else
            out += '_';
    }
    return out;
}

std::string EncodeHeaderText(const std::string& text, bool quote)
{
    std::string safe = HeaderSafe(text);
    // The quote flag counts for plain text only: an encoded word between quotes would not be
    // decoded by a reader (RFC 2047).
    if (!HasEightBit(WireText(safe)))
        return quote ? quoted(safe) : safe;
    const bool latin1 = FitsLatin1(safe);
    const std::string prefix = latin1 ? "=?ISO-8859-1?B?" : "=?UTF-8?B?";
    // An encoded word is at most 75 characters (RFC 2047): the wire bytes of one word
    // are as many as fit in that after its prefix and "?=", in whole base64 groups,
    // and a character is never split over two words.
    const std::size_t maxBytes = (75 - prefix.size() - 2) / 4 * 3;
    std::u32string cps = toCodePoints(safe);
    std::string out;
    // For ISO-8859-1 the prefix takes 15 characters, so a word holds 42 bytes, which are 56 in
    // base64 and 73 characters in all; for UTF-8 it is 10, 45 bytes and 72. A character needs at
    // most 4 bytes, so n is at least 1 and the loop moves on.
    for (std::size_t i = 0; i < cps.size();) {
        std::size_t n = 0;
        for (std::size_t bytes = 0; i + n < cps.size(); ++n) {
            bytes += wireBytes(cps[i + n], latin1);
            if (bytes > maxBytes)
                break;
        }
        // The word's bytes in the charset of the whole text, also where its own part
        // would fit Latin-1.
        const std::string part = fromCodePoints(cps.substr(i, n));
        std::string encoded = Base64EncodeBytes(latin1 ? WireText(part) : part);
        std::string flat;
        for (char c : encoded)
            if (c != '\r' && c != '\n')
                flat += c;
        // The tab marks the next header line as a continuation, and a reader drops the white space
        // between adjacent encoded words.
        if (i > 0)
            out += "\r\n\t";
        out += prefix + flat + "?=";
        i += n;
    }
    return out;
}

std::string TimeZoneText(int biasMinutes)
{
    // Local time is UTC minus the bias. The sign comes from the offset itself,
    // so half an hour west of UTC is -0030, not +0030.
    int offset = -biasMinutes;
    int a = std::abs(offset);
    return std::string(offset < 0 ? "-" : "+") + twoDigits(a / 60) + twoDigits(a % 60);
}

int LocalBiasMinutes()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so one hour east, 3600, becomes a bias of -60. Summer
    // time is included as it holds now.
    return static_cast<int>(-local.tm_gmtoff / 60);
}

std::string RfcDate(const std::tm& local, const std::string& timeZoneText)
{
    // Fixed English names, as a mail date requires; strftime would follow the locale.
    static const char* days[] = { "Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat" };
    static const char* months[]
        = { "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec" };
    return std::string(days[local.tm_wday % 7]) + ", " + std::to_string(local.tm_mday) + " "
        + months[local.tm_mon % 12] + " " + std::to_string(local.tm_year + 1900) + " "
        + twoDigits(local.tm_hour) + ":" + twoDigits(local.tm_min) + ":" + twoDigits(local.tm_sec) + " "
        + timeZoneText;
}

std::string MimeBoundary(const std::tm& local)
{
    long long serial = daySerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    // Noon is 0.5, which becomes 50000000 or 02FAF080 in hex; on 5 March 2024, serial 45356, the
    // text ends in "0000B12C.02FAF080". Equal times down to the second give an equal boundary.
    double fraction = (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
    auto part = static_cast<unsigned long long>(std::llround(fraction * 100000000.0));
    return "----_=_NextPart_000_" + hex8(static_cast<unsigned long long>(serial)) + "." + hex8(part);
}

std::string ToUpperAscii(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Removes blanks only; tabs and line ends on either side stay.
std::string Trim(const std::string& s)
{
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Upper-casing works byte by byte and keeps the length, so the position found also holds in the
// original haystack. ContainsNoCase is therefore true for an empty needle, which is found at 0.
std::size_t FindNoCase(const std::string& haystack, const std::string& needle, std::size_t from)
{
    return ToUpperAscii(haystack).find(ToUpperAscii(needle), from);
}

bool ContainsNoCase(const std::string& haystack, const std::string& needle)
{
    return FindNoCase(haystack, needle) != std::string::npos;
}

} // namespace tkr::mail
