// One-dimensional barcodes drawn as path operators: Code 128, Code 39 with
// Full ASCII, EAN-13, EAN-8, Interleaved 2 of 5 and POSTNET, each with its
// human-readable line.
#include "pdf/writer/PdfWriter.h"

#include <algorithm>
#include <array>

namespace tkr {

namespace {

// Bar and space widths of the 107 Code 128 symbols; 106 is the stop.
constexpr std::array<const char*, 107> kCode128
    = { "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
          "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
          "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
          "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
          "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
          "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
          "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
          "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
          "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
          "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
          "114131", "311141", "411131", "211412", "211214", "211232", "2331112" };

// The modules of a Code 128 symbol as "1" dark and "0" light.
std::string code128Modules(int value)
{
    // Each digit of the entry is a run length, and the runs alternate starting with dark. Value 0,
    // "212222", gives 11011001100, eleven modules; the stop gives thirteen because its seventh run
    // is a closing bar. The value is not range checked, so it must lie between 0 and 106.
    std::string out;
    bool dark = true;
    for (const char* w = kCode128[static_cast<std::size_t>(value)]; *w; ++w) {
        out.append(static_cast<std::size_t>(*w - '0'), dark ? '1' : '0');
        dark = !dark;
    }
    return out;
}

// The position of a character here is both its index into kCode39Wide and its value in the check
// sum, so the order of the two tables must stay in step. The asterisk at position 43 is the start
// and stop character.
const std::string kCode39Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";

// Wide elements of each Code 39 character: bar, space, bar, ... nine in all.
constexpr std::array<const char*, 44> kCode39Wide = { "000110100", "100100001", "001100001", "101100000",
    "000110001", "100110000", "001110000", "000100101", "100100100", "001100100", "100001001", "001001001",
    "101001000", "000011001", "100011000", "001011000", "000001101", "100001100", "001001100", "000011100",
    "100000011", "001000011", "101000010", "000010011", "100010010", "001010010", "000000111", "100000110",
    "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000", "011010000",
    "010000101", "110000100", "011000100", "010101000", "010100010", "010001010", "000101010", "010010100" };

// The nine elements of a Code 39 character as b/w narrow and B/W wide.
std::string code39Pattern(std::size_t position)
{
    // Position 0, "000110100", becomes bwbWBwBwb. A pattern begins and ends with a bar, so the
    // caller has to add the space between two characters. The position must be below 44.
    std::string out;
    for (int i = 0; i < 9; ++i) {
        const bool wide = kCode39Wide[position][i] == '1';
        const bool bar = i % 2 == 0;
        out += bar ? (wide ? 'B' : 'b') : (wide ? 'W' : 'w');
    }
    return out;
}

// The Code 39 characters standing for one character of the text (Full ASCII).
std::string code39Sequence(unsigned char c)
{
    // Characters of the basic set stand for themselves and are taken out first. The ranges below
    // rely on this: 36, 37, 42, 43, the digits and the capitals never reach them.
    if (kCode39Chars.find(static_cast<char>(c)) != std::string::npos && c != 0)
        return std::string(1, static_cast<char>(c));
    if (c == 0)
        return "%U";
    // The shifts map each range onto letters: 1 to 26 become $A to $Z, and 27 to 31 become %A to
    // %E, since 27 + 38 is the code of A.
    if (c <= 26)
        return std::string("$") + static_cast<char>(c + 64);
    if (c <= 31)
        return std::string("%") + static_cast<char>(c + 38);
    if ((c >= 33 && c <= 35) || (c >= 38 && c <= 41) || c == 44)
        return std::string("/") + static_cast<char>(c + 32);
    if (c == 58)
        return "/Z";
    // The percent pairs go on where the control codes stopped: 59 to 63 give %F to %J, 91 to 95
    // give %K to %O, and the last line gives %P to %T. That last line has no test of its own, so
    // the caller must keep out codes above 127.
    if (c >= 59 && c <= 63)
        return std::string("%") + static_cast<char>(c + 11);
    if (c == 64)
        return "%V";
    if (c >= 91 && c <= 95)
        return std::string("%") + static_cast<char>(c - 16);
    if (c == 96)
        return "%W";
    if (c >= 97 && c <= 122)
        return std::string("+") + static_cast<char>(c - 32);
    return std::string("%") + static_cast<char>(c - 43); // 123-127
}

// Left-hand patterns, seven modules per digit, with 1 for dark. Set B below serves left digits too
// and, read backwards, right digits: digit 0 is 0100111 there and 1110010 on the right.
constexpr std::array<const char*, 10> kEanA = { "0001101", "0011001", "0010011", "0111101", "0100011",
    "0110001", "0101111", "0111011", "0110111", "0001011" };
constexpr std::array<const char*, 10> kEanB = { "0100111", "0110011", "0011011", "0100001", "0011101",
    "0111001", "0000101", "0010001", "0001001", "0010111" };
// Indexed by the first digit of an EAN-13 code. That digit has no bars of its own; it is carried
// by the choice of set A or B for the six left digits.
constexpr std::array<const char*, 10> kEanParity
    = { "AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB", "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA" };
// Five elements per digit, two of them wide. They become bars or spaces depending on the digit's
// place in its pair.
constexpr std::array<const char*, 10> kInterleaved
    = { "nnwwn", "wnnnw", "nwnnw", "wwnnn", "nnwnw", "wnwnn", "nwwnn", "nnnww", "wnnwn", "nwnwn" };
// Five bars per digit, two of them tall, with 1 for tall and 0 for short.
constexpr std::array<const char*, 10> kPostnet
    = { "11000", "00011", "00101", "00110", "01001", "01010", "01100", "10001", "10010", "10100" };

// An empty text passes, so a caller that needs a certain length has to test it separately.
bool allDigits(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The digit at a 1-based place; beyond the end 0.
int digitAt(const std::string& s, std::size_t place)
{
    return place >= 1 && place <= s.size() ? s[place - 1] - '0' : 0;
}

// The barcode methods that use this draw at 0.8 to 2 times the nominal size; a zoom outside that
// range is pulled to the nearer limit, not refused.
float clampZoom(float zoom)
{
    return std::clamp(zoom, 0.8f, 2.0f);
}

} // namespace

void PdfWriter::barRect(float x, float y, float width, float height)
{
    // Each bar is a rectangle of its own, filled at once with the current fill colour, so no open
    // path is left between bars.
    WriteContent(FormatScaled(x) + " " + FormatScaled(y) + " " + FormatScaled(width) + " "
        + FormatScaled(height) + " re f*");
}

float PdfWriter::DrawBarCode(std::int32_t BarCodeType, const std::string& code, float x, float y,
    bool ShowCode, float ZoomFactor, float Height, bool AddCheck)
{
    // Showing the text changes the font, so the graphics state is saved around the drawing in that
    // case. An unknown type draws nothing and returns 0, the same result the symbologies give for
    // a code they cannot encode.
    if (ShowCode)
        SaveState();
    float width = 0;
    try {
        switch (BarCodeType) {
        case 0:
            width = DrawEan13(code, x, y, ShowCode, ZoomFactor, Height);
            break;
        case 1:
            width = DrawCode39(code, x, y, ShowCode, ZoomFactor, Height, AddCheck);
            break;
        case 2:
            width = DrawInterleaved2of5(code, x, y, ShowCode, ZoomFactor, Height, AddCheck);
            break;
        case 3:
            width = DrawPostnet(code, x, y, ShowCode, ZoomFactor);
            break;
        case 4:
            width = DrawCode128(code, x, y, ShowCode, ZoomFactor, Height);
            break;
        case 5:
            width = DrawEan8(code, x, y, ShowCode, ZoomFactor, Height);
            break;
        default:
            break;
        }
    } catch (...) {
        // The saved state has to be closed on the error path too, or the content would keep an
        // unmatched save.
        if (ShowCode)
            RestoreState();
        throw;
    }
    if (ShowCode)
        RestoreState();
    return width;
}

namespace {

// The lengths every symbology shares, in user units.
struct Frame {
    // The clamped zoom, one point in user units, the narrow module width, the allowance for the
    // text line and the bar height. They are computed in this order because each builds on the
    // earlier ones.
    float z, unit, m, t, h;
    Frame(float zoom, float scale, float module, bool showCode, float height, float defaultHeight)
    {
        z = clampZoom(zoom);
        unit = z / scale; // one point at this zoom
        m = module * unit;
        t = showCode ? 4.68f * unit : 0;
        // A height of 0 selects the default bar height, which does not include the text. A given
        // height includes it: 20 units at zoom 1 and scale 1 with text leave 15.32 for the bars. A
        // height too small for the text falls back to one module.
        h = height == 0 ? defaultHeight * unit : height - t;
        if (h <= 0)
            h = m;
    }
};

} // namespace

float PdfWriter::DrawCode128(
    const std::string& code, float x, float y, bool showCode, float zoom, float height)
{
    const std::string text = ansiFromUtf8(code);
    // Code set B covers codes 32 to 126; a text of more than 300 characters
    // would pass the weights' range.
    if (text.empty() || text.size() > 300
        || !std::all_of(text.begin(), text.end(), [](char c) { return c >= 32 && c <= 126; }))
        return 0;
    const Frame f(zoom, scale_, 0.72f, showCode, height, 14.4f);
    // The bounds test is part of the check, so looking one place past the end just answers false.
    auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::string modules;
    // The start symbol enters the sum with weight 1 and is not counted in k. The symbols after it
    // have weights 1, 2, 3 and so on, which is why put raises k before using it.
    std::int64_t sum = 0, k = 0;
    bool modeC = false;
    auto put = [&](int value) {
        modules += code128Modules(value);
        ++k;
        sum += value * k;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (!modeC) {
            // Set C packs two digits into a symbol, but switching costs one. Four digits are
            // enough at the start or when exactly four characters remain; elsewhere six are
            // required. In "A12345" the 1 is therefore written in set B, and 2345 then goes out as
            // two pairs.
            const std::size_t n = (i == 0 || i + 4 == text.size()) ? 4 : 6;
            bool digits = i + n <= text.size();
            for (std::size_t j = i; digits && j < i + n; ++j)
                digits = isDigit(j);
            if (digits) {
                if (i == 0) {
                    // Values 105 and 104 start in set C and set B. They replace the sum instead of
                    // going through put, while 99 and 100 are switches inside the symbol and are
                    // weighted like data.
                    modules = code128Modules(105);
                    sum = 105;
                } else {
                    put(99);
                }
                modeC = true;
            } else if (i == 0) {
                modules = code128Modules(104);
                sum = 104;
            }
        }
        if (modeC) {
            if (isDigit(i) && isDigit(i + 1)) {
                put((text[i] - '0') * 10 + (text[i + 1] - '0'));
                i += 2;
                continue;
            }
            // A lone digit or a non-digit ends set C, and control falls through so that the same
            // character is written in set B. "12345" gives 105, 12, 34, 100, 21.
            put(100);
            modeC = false;
        }
        put(text[i] - 32);
        ++i;
    }
    // For "12345" the sum is 105 + 12 + 68 + 300 + 84 = 569, and the remainder by 103 is 54. The
    // check symbol must come before the stop.
    modules += code128Modules(static_cast<int>(sum % 103));
    modules += code128Modules(106);

    float pos = x + 10 * f.m;
    for (char module : modules) {
        if (module == '1')
            barRect(pos, y, f.m, f.h);
        pos += f.m;
    }
    // Ten empty modules are counted on each side. "12345" has six symbols of 11 modules and a stop
    // of 13, so it is 79 + 20 = 99 modules wide.
    const float width = (20 + static_cast<float>(modules.size())) * f.m;
    if (showCode) {
        SetFont("CourierNew", f.z * 10.08f, 0, 0);
        DrawText(x + width / 2, y + f.h + 1.6f * f.t, code, 4);
    }
    return width;
}

float PdfWriter::DrawCode39(
    const std::string& code, float x, float y, bool showCode, float zoom, float height, bool addCheck)
{
    const std::string text = ansiFromUtf8(code);
    // Only the 128 ASCII codes have a Code 39 form.
    if (!std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 128; }))
        return 0;
    const Frame f(zoom, scale_, 0.72f, showCode, height, 14.4f);
    // The bars are drawn as lines of changing width. Those width operators stay in force in the
    // content while the field is untouched, so the old value is written back after the loop to
    // bring the two together again.
    const float savedWidth = lineWidth_;
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The start character is attached to the first sequence. One text character may give two
        // symbol characters, and each is drawn and summed separately.
        const std::string sequence
            = (i == 0 ? "*" : "") + code39Sequence(static_cast<unsigned char>(text[i]));
        for (char c : sequence)
            characters.emplace_back(1, c);
    }
    float pos = x + 10 * f.m;
    std::size_t sum = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // code39Sequence returns characters of the set for all codes below 128, so the search
        // finds a position. The asterisk is left out of the check sum.
        const std::size_t position = kCode39Chars.find(characters[i][0]);
        if (position != 43)
            sum += position;
        std::string elements = code39Pattern(position);
        // The closing part is appended to the last character, when the sum is complete. Text "a"
        // becomes +A, values 41 and 10; 51 modulo 43 is 8, so the check character is 8.
        if (i + 1 == characters.size()) {
            elements += "ww";
            if (addCheck)
                elements += code39Pattern(sum % 43) + "ww";
            elements += code39Pattern(43);
        }
        for (char e : elements) {
            const float w = (e == 'B' || e == 'W') ? 3 * f.m : f.m;
            if (e == 'b' || e == 'B') {
                WriteContent(FormatScaled(w) + " w");
                // A stroke spreads evenly to both sides of its path, so the line runs through the
                // middle of the bar.
                const float xc = pos + w / 2;
                WriteContent(FormatScaled(xc) + " " + FormatScaled(y) + " m " + FormatScaled(xc) + " "
                    + FormatScaled(y + f.h) + " l S");
            }
            pos += w;
        }
        pos += f.m;
    }
    WriteContent(FormatReal(savedWidth) + " w");
    // The loop has already added a one-module gap after the stop character; nine more make the
    // right margin ten modules, like the left one.
    const float width = pos + 9 * f.m - x;
    if (showCode) {
        SetFont("CourierNew", f.z * 10.08f, 0, 0);
        DrawText(x + width / 2, y + f.h + 1.6f * f.t, code, 4);
    }
    return width;
}

void PdfWriter::eanDigits(float x0, float y, float m, float h, const std::vector<const char*>& leftPatterns,
    const std::string& right, int rightStart)
{
    // Left and right digits alternately, position by position; a right digit
    // is its set B pattern read backwards.
    for (std::size_t i = 1; i <= leftPatterns.size(); ++i) {
        // A missing right digit would be drawn as 0, so the right text needs as many digits as
        // there are left patterns.
        const int r = digitAt(right, i);
        for (std::size_t k = 1; k <= 7; ++k) {
            // Offsets count modules from the first digit of each half. The left half starts at
            // module 3, after the start guard; the right half starts at 50 for EAN-13 and 36 for
            // EAN-8, after the centre guard.
            const auto offset = static_cast<float>(7 * (i - 1) + (k - 1));
            if (leftPatterns[i - 1][k - 1] == '1')
                barRect(x0 + (3 + offset) * m, y, m, h);
            if (kEanB[static_cast<std::size_t>(r)][7 - k] == '1')
                barRect(x0 + (static_cast<float>(rightStart) + offset) * m, y, m, h);
        }
    }
}

float PdfWriter::DrawEan13(const std::string& code, float x, float y, bool showCode, float zoom, float height)
{
    // Twelve digits, or thirteen whose last is replaced by the check digit.
    if ((code.size() != 12 && code.size() != 13) || !allDigits(code))
        return 0;
    const Frame f(zoom, scale_, 0.936f, showCode, height, 64.8f);
    // Digits in even places weigh 3, the others 1. 590123412345 gives 3 * 22 + 17 = 83, so the
    // check digit is 7. The outer remainder turns a result of 10 into 0.
    int s = 0;
    for (std::size_t j = 1; j <= 6; ++j)
        s += 3 * digitAt(code, 2 * j) + digitAt(code, 2 * j - 1);
    const char check = static_cast<char>('0' + (10 - s % 10) % 10);
    // Five digits are taken for the right half before the check digit is added, so a thirteenth
    // digit in the code is never read.
    const std::string first = code.substr(0, 1), left = code.substr(1, 6), right = code.substr(7, 5) + check;
    const char* parity = kEanParity[static_cast<std::size_t>(digitAt(code, 1))];
    const float x0 = x + 11 * f.m;
    if (showCode) {
        SetFont("CourierNew", f.z * 10.08f, 0, 0);
        const float base = y + f.h + 1.6f * f.t;
        DrawText(x0 - 8 * f.m, base, first, 1);
        DrawText(x0 + 24 * f.m, base, left, 4);
        DrawText(x0 + 71 * f.m, base, right, 4);
    }
    // The guard bars at the start, centre and end reach into the text line by its allowance. The
    // digit bars stay shorter so that the text fits between them.
    for (int module : { 0, 2, 46, 48, 92, 94 })
        barRect(x0 + module * f.m, y, f.m, f.h + f.t);
    std::vector<const char*> leftPatterns;
    for (std::size_t i = 1; i <= 6; ++i) {
        const auto l = static_cast<std::size_t>(digitAt(left, i));
        leftPatterns.push_back(parity[i - 1] == 'A' ? kEanA[l] : kEanB[l]);
    }
    eanDigits(x0, y, f.m, f.h, leftPatterns, right, 50);
    // Eleven empty modules on the left, 95 for the symbol and seven on the right.
    return 113 * f.m;
}

float PdfWriter::DrawEan8(const std::string& code, float x, float y, bool showCode, float zoom, float height)
{
    if ((code.size() != 7 && code.size() != 8) || !allDigits(code))
        return 0;
    const Frame f(zoom, scale_, 0.936f, showCode, height, 48.96f);
    // With seven digits the weight 3 falls on the odd places, so the digit next to the check digit
    // weighs 3, as in EAN-13. 9638507 sums to 86 and gets check digit 4.
    const int s = 3 * digitAt(code, 1) + digitAt(code, 2) + 3 * digitAt(code, 3) + digitAt(code, 4)
        + 3 * digitAt(code, 5) + digitAt(code, 6) + 3 * digitAt(code, 7);
    const char check = static_cast<char>('0' + (10 - s % 10) % 10);
    const std::string left = code.substr(0, 4), right = code.substr(4, 3) + check;
    const float x0 = x + 11 * f.m;
    if (showCode) {
        SetFont("CourierNew", f.z * 10.08f, 0, 0);
        const float base = y + f.h + 1.6f * f.t;
        DrawText(x0 + 17 * f.m, base, left, 4);
        DrawText(x0 + 50 * f.m, base, right, 4);
    }
    // Three guard modules and four digits of seven put the centre guard at modules 31 to 35, with
    // its bars at 32 and 34. The end guard starts at 64.
    for (int module : { 0, 2, 32, 34, 64, 66 })
        barRect(x0 + module * f.m, y, f.m, f.h + f.t);
    std::vector<const char*> leftPatterns;
    // All left digits use set A, since there is no leading digit to carry in the choice of sets.
    for (std::size_t i = 1; i <= 4; ++i)
        leftPatterns.push_back(kEanA[static_cast<std::size_t>(digitAt(left, i))]);
    eanDigits(x0, y, f.m, f.h, leftPatterns, right, 36);
    return 85 * f.m;
}

float PdfWriter::DrawInterleaved2of5(
    const std::string& code, float x, float y, bool showCode, float zoom, float height, bool addCheck)
{
    if (!allDigits(code))
        return 0;
    const Frame f(zoom, scale_, 0.72f, showCode, height, 14.4f);
    std::string digits = code;
    if (addCheck) {
        // Weights 3 and 1 alternate from the right. 1234 gives 12 + 3 + 6 + 1 = 22 and so check
        // digit 8.
        int sum = 0;
        for (std::size_t i = 0; i < digits.size(); ++i)
            sum += (digits[digits.size() - 1 - i] - '0') * (i % 2 == 0 ? 3 : 1);
        digits += static_cast<char>('0' + (10 - sum % 10) % 10);
    }
    // Digits are encoded in pairs, so an odd count gets a leading zero. This has to follow the
    // check digit, which changes the count: 1234 becomes 12348 and then 012348.
    if (digits.size() % 2 == 1)
        digits.insert(0, "0");
    std::string elements = "nnnn";
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const char* a = kInterleaved[static_cast<std::size_t>(digits[i] - '0')];
        const char* b = kInterleaved[static_cast<std::size_t>(digits[i + 1] - '0')];
        // The first digit of a pair sets the bars and the second the spaces between them: 12 gives
        // wnnwnnnnww. The four start elements keep bars on even indexes, which the drawing loop
        // relies on.
        for (int e = 0; e < 5; ++e) {
            elements += a[e];
            elements += b[e];
        }
    }
    elements += "wnnn";
    float pos = x + 5 * f.m;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const float w = elements[i] == 'w' ? 3 * f.m : f.m;
        if (i % 2 == 0)
            barRect(pos, y, w, f.h);
        pos += w;
    }
    const float width = pos + 5 * f.m - x;
    if (showCode) {
        SetFont("CourierNew", f.z * 10.08f, 0, 0);
        DrawText(x + width / 2, y + f.h + 1.6f * f.t, code, 4);
    }
    return width;
}

float PdfWriter::DrawPostnet(const std::string& code, float x, float y, bool showCode, float zoom)
{
    // Five digits, or five and four around one separator (ZIP+4).
    std::string digits;
    // The length is tested before the text is split, which keeps the substr calls in range. The
    // character at the separator's place is accepted whatever it is.
    if (code.size() == 5 && allDigits(code))
        digits = code;
    else if (code.size() == 10 && allDigits(code.substr(0, 5)) && allDigits(code.substr(6)))
        digits = code.substr(0, 5) + code.substr(6);
    else
        return 0;
    const float z = clampZoom(zoom), unit = z / scale_;
    // Bar width, tall and short bar height and the distance between bar starts. They depend on the
    // zoom alone, which is why this method takes no height.
    const float b = 1.44f * unit, full = 9 * unit, half = 3.6f * unit, pitch = 3.6f * unit;
    const float t = showCode ? 4.68f * unit : 0;
    int sum = 0;
    for (char c : digits)
        sum += c - '0';
    // The check digit fills the sum up to a multiple of ten: 12345 sums to 15 and gets 5. A tall
    // bar on each side frames the digits, giving 32 bars for a five-digit code.
    const int check = sum % 10 == 0 ? 0 : 10 - sum % 10;
    std::string bars = "1";
    for (char c : digits)
        bars += kPostnet[static_cast<std::size_t>(c - '0')];
    bars += kPostnet[static_cast<std::size_t>(check)];
    bars += "1";
    float pos = x + 5 * b;
    for (char bar : bars) {
        // Both kinds of bar end at y + full; a short one starts lower by the difference in height.
        if (bar == '1')
            barRect(pos, y, b, full);
        else
            barRect(pos, y + full - half, b, half);
        pos += pitch;
    }
    const float width = pos + 5 * b - x;
    if (showCode) {
        SetFont("CourierNew", z * 10.08f, 0, 0);
        DrawText(x + width / 2, y + 14.4f * unit + t, code, 4);
    }
    return width;
}

} // namespace tkr
