/*
 * Turns a charset number and style bits into what a PDF font needs: glyph widths, a name suffix, a
 * byte-to-Unicode map and the text of a Differences array. The charset is first reduced to one of
 * six groups, which then selects the table or list. Text conversion in both directions goes
 * through the same 256-entry map, so bytes written by the encoder are read back by the decoder
 * under the same charset. The functions change no shared state and can be called in any order.
 */
#include "pdf/fonts/PdfFontTables.h"

namespace tkr::pdffonts {

// A number without a case, zero and negatives included, becomes Western, so callers can index by
// the result without a range check. A new group needs a case here, an entry at its position in
// each of the three byGroup arrays, and its own list in charsetDifferences.
CharsetGroup groupOf(std::int32_t charset)
{
    switch (charset) {
    case 161:
        return CharsetGroup::Greek;
    case 162:
        return CharsetGroup::Turkish;
    case 186:
        return CharsetGroup::Baltic;
    case 204:
        return CharsetGroup::Cyrillic;
    case 238:
        return CharsetGroup::CentralEuropean;
    default:
        return CharsetGroup::Western;
    }
}

// Chooses the group's set of style tables first, then one table by the two low style bits: 1 is
// bold, 2 is italic, 3 is both. Higher bits are masked off, so style 5 gives the same widths as
// style 1. The caller receives a reference to a shared table, not a copy.
const WidthTable& arialWidths(std::int32_t charset, std::int32_t style)
{
    // The position is the numeric value of CharsetGroup, so this order must follow the
    // enumeration. A swapped pair would still compile but give one script the widths of another.
    static const StyleTables* const byGroup[]
        = { &arialWestern, &arialBaltic, &arialCyrillic, &arialCentralEuropean, &arialGreek, &arialTurkish };
    return (*byGroup[static_cast<int>(groupOf(charset))])[style & 3];
}

// Works as arialWidths does, with the same group order and style mask, so one charset and style
// pair can be used for both faces.
const WidthTable& timesWidths(std::int32_t charset, std::int32_t style)
{
    static const StyleTables* const byGroup[]
        = { &timesWestern, &timesBaltic, &timesCyrillic, &timesCentralEuropean, &timesGreek, &timesTurkish };
    return (*byGroup[static_cast<int>(groupOf(charset))])[style & 3];
}

// Takes neither charset nor style: this font and the next have a single width table each.
const WidthTable& symbol()
{
    return symbolWidths;
}

const WidthTable& zapfDingbats()
{
    return zapfDingbatsWidths;
}

// Masks the style just as the width lookups do, so the name and the widths agree on the variant.
// Style 6 gives 6 & 3 = 2, hence ",Italic"; style 4 gives 0 and an empty suffix.
std::string styleSuffix(std::int32_t style)
{
    switch (style & 3) {
    case 1:
        return ",Bold";
    case 2:
        return ",Italic";
    case 3:
        return ",BoldItalic";
    default:
        return {};
    }
}

// Gives the Unicode value for each byte of the charset. The array is built anew and returned by
// value on each call, so a loop over many characters should fetch it once, as the two converters
// below do.
std::array<std::int32_t, 256> charsetUnicodeMap(std::int32_t charset)
{
    static const UpperHalf* const byGroup[] = { &unicodeWestern, &unicodeBaltic, &unicodeCyrillic,
        &unicodeCentralEuropean, &unicodeGreek, &unicodeTurkish };
    const UpperHalf& upper = *byGroup[static_cast<int>(groupOf(charset))];
    std::array<std::int32_t, 256> map {};
    // The lower half is the same in all groups: bytes 0 to 127 stand for themselves.
    for (int c = 0; c < 128; ++c)
        map[c] = c;
    // The group tables hold only the upper half, so byte 128 is their entry 0 and byte 255 their
    // entry 127.
    for (int c = 128; c < 256; ++c)
        map[c] = upper[c - 128];
    return map;
}

// Converts UTF-8 to one byte per character. What is malformed or absent from the charset becomes a
// question mark instead of raising an error, so the conversion can lose text. Each pass consumes
// at least one input byte and writes exactly one, so the reserved size is enough.
std::string encodeForCharset(const std::string& utf8, std::int32_t charset)
{
    const auto map = charsetUnicodeMap(charset);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // The high bits of the lead byte tell how many continuation bytes follow. A stray
        // continuation byte such as 0x82 matches no pattern and gets -1.
        const int extra = c < 0x80 ? 0
            : (c & 0xE0) == 0xC0   ? 1
            : (c & 0xF0) == 0xE0   ? 2
            : (c & 0xF8) == 0xF0   ? 3
                                   : -1;
        // Keeps only the payload bits of the lead byte; each continuation byte then adds six. For
        // C3 A9 that is 3, then 3 * 64 + 41 = 233, which is U+00E9. With extra at -1 the value is
        // meaningless, but valid is false and it is not used.
        std::int32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        // The last continuation byte must lie inside the string, which keeps the loop below from
        // reading past the end.
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < utf8.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = (n & 0xC0) == 0x80;
            cp = (cp << 6) | (n & 0x3F);
        }
        // After a bad sequence only its first byte is skipped, so decoding resumes at the next
        // byte and a good character there is not lost. A string ending in E2 82 therefore yields
        // two question marks.
        i += valid ? static_cast<std::size_t>(extra) + 1 : 1;
        char byte = '?';
        if (valid && cp < 128) {
            byte = static_cast<char>(cp);
        } else if (valid) {
            // The map runs from byte to Unicode, so the reverse needs a search. The lowest
            // matching code wins if a value occurs twice, and a negative entry cannot match
            // because cp is never negative.
            for (int code = 128; code < 256; ++code) {
                if (map[code] == cp) {
                    byte = static_cast<char>(code);
                    break;
                }
            }
        }
        out.push_back(byte);
    }
    return out;
}

// The reverse of encodeForCharset, producing UTF-8. One byte can grow to three, so the reserved
// size is only a starting point and the string may reallocate.
std::string decodeFromCharset(const std::string& bytes, std::int32_t charset)
{
    const auto map = charsetUnicodeMap(charset);
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // The cast matters where char is signed: byte 0xE9 would otherwise be a negative index. A
        // negative map entry marks a byte without a character and comes out as a question mark.
        const std::int32_t u = map[static_cast<unsigned char>(c)];
        if (u < 0)
            out += '?';
        else if (u < 0x80)
            out += static_cast<char>(u);
        else if (u < 0x800) {
            // Two bytes carry 5 and 6 bits: U+00E9 becomes C3 A9.
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC. This is the longest form
            // written, so map entries must not exceed 0xFFFF.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

// Returns the array text, brackets included. In a PDF Differences array a number sets the code of
// the name after it, and each further name takes the next code. Dropping or adding one name
// therefore shifts every glyph up to the next number. Codes left out keep their meaning from the
// base encoding.
std::string charsetDifferences(std::int32_t charset)
{
    switch (groupOf(charset)) {
    case CharsetGroup::Greek:
        // The restarts at 171 and 211 step over codes 170 and 210; the last name lands on 254,
        // leaving 255 unnamed.
        return "[128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl "
               "137 /perthousand 139 /guilsinglleft 145 /quoteleft /quoteright /quotedblleft /quotedblright "
               "/bullet /endash /emdash 153 /trademark 155 /guilsinglright 160 /space /dieresistonos "
               "/Alphatonos /sterling /currency /yen /brokenbar /section /dieresis /copyright "
               "171 /guillemotleft /logicalnot /hyphen /registered /afii00208 /degree /plusminus "
               "/twosuperior /threesuperior /tonos /mu /paragraph /periodcentered /Epsilontonos "
               "/Etatonos /Iotatonos /guillemotright /Omicrontonos /onehalf /Upsilontonos "
               "/Omegatonos /iotadieresistonos /Alpha /Beta /Gamma /Delta /Epsilon /Zeta "
               "/Eta /Theta /Iota /Kappa /Lambda /Mu /Nu /Xi /Omicron /Pi /Rho "
               "211 /Sigma /Tau /Upsilon /Phi /Chi /Psi /Omega /Iotadieresis /Upsilondieresis "
               "/alphatonos /epsilontonos /etatonos /iotatonos /upsilondieresistonos /alpha /beta "
               "/gamma /delta /epsilon /zeta /eta /theta /iota /kappa /lambda /mu "
               "/nu /xi /omicron /pi /rho /sigma1 /sigma /tau /upsilon /phi /chi "
               "/psi /omega /iotadieresis /upsilondieresis /omicrontonos /upsilontonos /omegatonos]";
    case CharsetGroup::Turkish:
        // Matches the Western list except that 142 and 158 are left out and six letters differ, at
        // 208, 221, 222, 240, 253 and 254. The doubled blanks are harmless, since PDF treats a run
        // of white space as one separator.
        return "[128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl "
               "/circumflex /perthousand "
               "/Scaron /guilsinglleft /OE 145 /quoteleft /quoteright /quotedblleft /quotedblright /bullet "
               "/endash /emdash "
               "/tilde /trademark /scaron /guilsinglright /oe 159 /Ydieresis /space /exclamdown /cent "
               "/sterling /currency "
               "/yen /brokenbar /section /dieresis /copyright /ordfeminine /guillemotleft /logicalnot "
               "/hyphen /registered "
               "/macron /degree /plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered "
               "/cedilla "
               "/onesuperior /ordmasculine  /guillemotright /onequarter /onehalf /threequarters "
               "/questiondown /Agrave "
               "/Aacute /Acircumflex /Atilde /Adieresis  /Aring /AE /Ccedilla /Egrave /Eacute /Ecircumflex "
               "/Edieresis "
               "/Igrave /Iacute /Icircumflex /Idieresis /Gbreve /Ntilde /Ograve /Oacute /Ocircumflex /Otilde "
               "/Odieresis "
               "/multiply /Oslash /Ugrave /Uacute /Ucircumflex /Udieresis /Idotaccent /Scedilla /germandbls "
               "/agrave "
               "/aacute /acircumflex /atilde /adieresis /aring /ae /ccedilla /egrave /eacute /ecircumflex "
               "/edieresis "
               "/igrave /iacute /icircumflex /idieresis /gbreve /ntilde /ograve /oacute /ocircumflex /otilde "
               "/odieresis "
               "/divide /oslash /ugrave /uacute /ucircumflex /udieresis /dotlessi /scedilla /ydieresis ]";
    case CharsetGroup::Baltic:
        // The restarts at 162 and 166 leave out codes 161 and 165. From 166 the names run unbroken
        // to 255.
        return "[128 /Euro 130 /quotesinglbase 132 /quotedblbase /ellipsis /dagger /daggerdbl 137 "
               "/perthousand "
               "139 /guilsinglleft 141 /dieresis /caron /cedilla 145 /quoteleft /quoteright /quotedblleft "
               "/quotedblright /bullet /endash /emdash 153 /trademark 155 /guilsinglright 157 /macron "
               "/ogonek 160 /space 162 /cent /sterling /currency 166 /brokenbar /section /Oslash "
               "/copyright /Rcommaaccent /guillemotleft /logicalnot /hyphen /registered "
               "/AE /degree /plusminus /twosuperior /threesuperior /acute /mu /paragraph "
               "/periodcentered /oslash /onesuperior /rcommaaccent /guillemotright /onequarter "
               "/onehalf /threequarters /ae /Aogonek /Iogonek /Amacron /Cacute /Adieresis "
               "/Aring /Eogonek /Emacron /Ccaron /Eacute /Zacute /Edotaccent /Gcommaaccent "
               "/Kcommaaccent /Imacron /Lcommaaccent /Scaron /Nacute /Ncommaaccent /Oacute "
               "/Omacron /Otilde /Odieresis /multiply /Uogonek /Lslash /Sacute /Umacron "
               "/Udieresis /Zdotaccent /Zcaron /germandbls /aogonek /iogonek /amacron /cacute "
               "/adieresis /aring /eogonek /emacron /ccaron /eacute /zacute /edotaccent "
               "/gcommaaccent /kcommaaccent /imacron /lcommaaccent /scaron /nacute /ncommaaccent "
               "/oacute /omacron /otilde /odieresis /divide /uogonek /lslash /sacute "
               "/umacron /udieresis /zdotaccent /zcaron /dotaccent]";
    case CharsetGroup::Cyrillic:
        // Euro sits at 136 here, not at 128 as in the other lists. Code 152 is the only one
        // skipped. The numbering jumps from afii10022 to afii10024 because afii10023 is already
        // placed at 168.
        return "[128 /afii10051 /afii10052 /quotesinglbase /afii10100 /quotedblbase /ellipsis /dagger "
               "/daggerdbl "
               "/Euro /perthousand /afii10058 /guilsinglleft /afii10059 /afii10061 /afii10060 "
               "/afii10145 /afii10099 /quoteleft /quoteright /quotedblleft /quotedblright "
               "/bullet /endash /emdash 153 /trademark /afii10106 /guilsinglright /afii10107 "
               "/afii10109 /afii10108 /afii10193 /space /afii10062 /afii10110 /afii10057 "
               "/currency /afii10050 /brokenbar /section /afii10023 /copyright /afii10053 "
               "/guillemotleft /logicalnot /hyphen /registered /afii10056 /degree /plusminus "
               "/afii10055 /afii10103 /afii10098 /mu /paragraph /periodcentered /afii10071 "
               "/afii61352 /afii10101 /guillemotright /afii10105 /afii10054 /afii10102 "
               "/afii10104 /afii10017 /afii10018 /afii10019 /afii10020 /afii10021 /afii10022 "
               "/afii10024 /afii10025 /afii10026 /afii10027 /afii10028 /afii10029 /afii10030 "
               "/afii10031 /afii10032 /afii10033 /afii10034 /afii10035 /afii10036 /afii10037 "
               "/afii10038 /afii10039 /afii10040 /afii10041 /afii10042 /afii10043 /afii10044 "
               "/afii10045 /afii10046 /afii10047 /afii10048 /afii10049 /afii10065 /afii10066 "
               "/afii10067 /afii10068 /afii10069 /afii10070 /afii10072 /afii10073 /afii10074 "
               "/afii10075 /afii10076 /afii10077 /afii10078 /afii10079 /afii10080 /afii10081 "
               "/afii10082 /afii10083 /afii10084 /afii10085 /afii10086 /afii10087 /afii10088 "
               "/afii10089 /afii10090 /afii10091 /afii10092 /afii10093 /afii10094 /afii10095 "
               "/afii10096 /afii10097]";
    case CharsetGroup::CentralEuropean:
        // From 153 on there is no restart, so a slip in any later name would move all those after
        // it, up to dotaccent at 255.
        return "[128 /Euro 130 /quotesinglbase 132 /quotedblbase /ellipsis /dagger /daggerdbl 137 "
               "/perthousand /Scaron "
               "/guilsinglleft /Sacute /Tcaron /Zcaron /Zacute 145 /quoteleft /quoteright "
               "/quotedblleft /quotedblright /bullet /endash /emdash 153 /trademark /scaron "
               "/guilsinglright /sacute /tcaron /zcaron /zacute /space /caron /breve "
               "/Lslash /currency /Aogonek /brokenbar /section /dieresis /copyright /Scedilla "
               "/guillemotleft /logicalnot /hyphen /registered /Zdotaccent /degree /plusminus "
               "/ogonek /lslash /acute /mu /paragraph /periodcentered /cedilla /aogonek "
               "/scedilla /guillemotright /Lcaron /hungarumlaut /lcaron /zdotaccent /Racute "
               "/Aacute /Acircumflex /Abreve /Adieresis /Lacute /Cacute /Ccedilla /Ccaron "
               "/Eacute /Eogonek /Edieresis /Ecaron /Iacute /Icircumflex /Dcaron /Dcroat "
               "/Nacute /Ncaron /Oacute /Ocircumflex /Ohungarumlaut /Odieresis /multiply "
               "/Rcaron /Uring /Uacute /Uhungarumlaut /Udieresis /Yacute /Tcommaaccent "
               "/germandbls /racute /aacute /acircumflex /abreve /adieresis /lacute /cacute "
               "/ccedilla /ccaron /eacute /eogonek /edieresis /ecaron /iacute /icircumflex "
               "/dcaron /dcroat /nacute /ncaron /oacute /ocircumflex /ohungarumlaut /odieresis "
               "/divide /rcaron /uring /uacute /uhungarumlaut /udieresis /yacute /tcommaaccent /dotaccent]";
    default:
        // Also serves every charset number that groupOf does not recognise.
        return "[128 /Euro 130 /quotesinglbase /florin /quotedblbase /ellipsis /dagger /daggerdbl "
               "/circumflex /perthousand /Scaron /guilsinglleft /OE 142 /Zcaron 145 /quoteleft "
               "/quoteright /quotedblleft /quotedblright /bullet /endash /emdash /tilde "
               "/trademark /scaron /guilsinglright /oe 158 /zcaron /Ydieresis /space /exclamdown "
               "/cent /sterling /currency /yen /brokenbar /section /dieresis /copyright "
               "/ordfeminine /guillemotleft /logicalnot /hyphen /registered /macron /degree "
               "/plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered "
               "/cedilla /onesuperior /ordmasculine /guillemotright /onequarter /onehalf "
               "/threequarters /questiondown /Agrave /Aacute /Acircumflex /Atilde /Adieresis "
               "/Aring /AE /Ccedilla /Egrave /Eacute /Ecircumflex /Edieresis /Igrave "
               "/Iacute /Icircumflex /Idieresis /Eth /Ntilde /Ograve /Oacute /Ocircumflex "
               "/Otilde /Odieresis /multiply /Oslash /Ugrave /Uacute /Ucircumflex /Udieresis "
               "/Yacute /Thorn /germandbls /agrave /aacute /acircumflex /atilde /adieresis "
               "/aring /ae /ccedilla /egrave /eacute /ecircumflex /edieresis /igrave "
               "/iacute /icircumflex /idieresis /eth /ntilde /ograve /oacute /ocircumflex "
               "/otilde /odieresis /divide /oslash /ugrave /uacute /ucircumflex /udieresis "
               "/yacute /thorn /ydieresis ]";
    }
}

} // namespace tkr::pdffonts
