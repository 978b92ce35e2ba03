#pragma once
// The fixed font data of the PDF writer: the advance widths of the standard
// fonts in thousandths of an em for every one-byte code, by charset and
// style, and the code pages of the Windows charsets the writer supports.
#include <array>
#include <cstdint>
#include <string>

namespace tkr::pdffonts {

using WidthTable = std::array<std::int16_t, 256>;
// regular, bold, italic, bold italic
using StyleTables = std::array<WidthTable, 4>;
// Unicode values of codes 128 to 255, -1 where the code page has none.
using UpperHalf = std::array<std::int16_t, 128>;

enum class CharsetGroup { Western, Baltic, Cyrillic, CentralEuropean, Greek, Turkish };

// 161 Greek, 162 Turkish, 186 Baltic, 204 Cyrillic, 238 Central European;
// every other charset number is Western.
CharsetGroup groupOf(std::int32_t charset);

// The widths of a style (only its two low bits count) in a charset.
const WidthTable& arialWidths(std::int32_t charset, std::int32_t style);
const WidthTable& timesWidths(std::int32_t charset, std::int32_t style);
const WidthTable& symbol();
const WidthTable& zapfDingbats();

// ",Bold", ",Italic", ",BoldItalic" or nothing, by the two low bits of style.
std::string styleSuffix(std::int32_t style);

// Codes 0 to 127 map to themselves, 128 to 255 to the charset's code page
// (-1 where it defines no character).
std::array<std::int32_t, 256> charsetUnicodeMap(std::int32_t charset);

// The PDF /Differences array naming the glyphs of codes 128 to 255.
std::string charsetDifferences(std::int32_t charset);

extern const StyleTables arialWestern, arialBaltic, arialCyrillic, arialCentralEuropean, arialGreek,
    arialTurkish;
extern const StyleTables timesWestern, timesBaltic, timesCyrillic, timesCentralEuropean, timesGreek,
    timesTurkish;
extern const WidthTable symbolWidths, zapfDingbatsWidths;
extern const UpperHalf unicodeWestern, unicodeBaltic, unicodeCyrillic, unicodeCentralEuropean, unicodeGreek,
    unicodeTurkish;

} // namespace tkr::pdffonts

namespace tkr::pdffonts {

// A UTF-8 text as one-byte codes of the charset's code page; characters the
// code page lacks become "?".
std::string encodeForCharset(const std::string& utf8, std::int32_t charset);
// One-byte codes of the charset's code page back as UTF-8; codes the code
// page leaves undefined become "?".
std::string decodeFromCharset(const std::string& bytes, std::int32_t charset);

} // namespace tkr::pdffonts
