/*
 * Pins down the text functions of the mail client by comparing their output with literal bytes:
 * body lines, header words, base64, uuencode, dates and character sets. The functions are called
 * directly, with no server or fixture, so the tests can run in whatever order. Input is UTF-8;
 * what goes out is Latin-1 when the text fits in it and UTF-8 otherwise, and that choice decides
 * how line and word lengths are counted.
 */
#include "output/mail/MimeText.h"

#include <gtest/gtest.h>

using namespace tkr::mail;

namespace {

std::string repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

} // namespace

// The order of the steps matters here: line ends are made CR LF, long lines are cut, and a dot at
// the start of a resulting line is doubled. A line of 998 "x" and a dot has no leading dot until
// the cut puts it on a line of its own, where it becomes "..".
TEST(MimeText, BodyLinesAreCrLfDotStuffedAndCut)
{
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const std::string longWord = repeat('x', 1000);
    const std::vector<Case> cases = {
        { "empty stays empty", "", "" },
        { "single dot line", "a\r\n.\r\nb", "a\r\n..\r\nb" },
        { "two dots get a third", "..x", "...x" },
        { "LF line ends become CR LF and are stuffed", "one\n.\ntwo", "one\r\n..\r\ntwo" },
        { "lone CR ends a line", "one\r.two", "one\r\n..two" },
        { "mixed line ends", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd" },
        { "1000 characters without blanks", longWord, repeat('x', 998) + "\r\n" + "xx" },
        { "cut after the last blank within 998", repeat('a', 990) + " " + repeat('b', 20),
            repeat('a', 990) + " \r\n" + repeat('b', 20) },
        // The rest of a cut line would start with "." and, alone, end the message.
        { "segment of a cut line starting with a dot", repeat('x', 998) + ".", repeat('x', 998) + "\r\n.." },
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrepareBodyText(c.in), c.out) << c.what;
}

TEST(MimeText, CutCountsCharactersNotBytes)
{
    // Each "é" is two bytes here but one byte as Latin-1 on the wire. The 999 characters are 1998
    // bytes, and the cut comes after 998 characters, at byte 1996, which leaves one "é" for the
    // second line.
    std::string line;
    for (int i = 0; i < 999; ++i)
        line += "\xC3\xA9"; // é
    std::string out = PrepareBodyText(line);
    std::size_t cr = out.find("\r\n");
    ASSERT_NE(cr, std::string::npos);
    EXPECT_EQ(cr, 998u * 2);
    EXPECT_EQ(out.substr(cr + 2), "\xC3\xA9");
}

// Text outside Latin-1 goes as UTF-8, where "€" is three bytes: the 998 limit of a
// line counts those bytes, so a server does not refuse it ("500 Line too long").
TEST(MimeText, LinesOfUtf8TextStayWithin998BytesOnTheWire)
{
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* what;
        std::string in;
    };
    // The first text has 880 characters, 110 of them euro signs, plus 88 blanks: 968 characters
    // but 110 * 3 + 770 + 88 = 1188 bytes. Counting characters would leave it uncut. None of the
    // texts contains a dot, so stuffing adds nothing to the lines.
    std::string gemengd, zonderBlank, lang;
    for (int i = 0; i < 880; ++i)
        gemengd += (i % 8 == 0 ? euro : std::string(1, 'a' + i % 26)) + (i % 10 == 9 ? " " : "");
    for (int i = 0; i < 400; ++i)
        zonderBlank += euro;
    for (int i = 0; i < 3; ++i)
        lang += gemengd;
    const Case cases[] = {
        { "968 characters with 110 euro signs and blanks", gemengd },
        { "euro signs without a blank", zonderBlank },
        { "a paragraph of three times that", lang },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string out = PrepareBodyText(c.in);
        std::string weer;
        // With "<=" a text that ends in CR LF still gets its empty last line examined. After the
        // last line begin is out.size() + 2, which ends the loop.
        for (std::size_t begin = 0; begin <= out.size();) {
            std::size_t eind = out.find("\r\n", begin);
            if (eind == std::string::npos)
                eind = out.size();
            EXPECT_LE(eind - begin, 998u) << "line at byte " << begin;
            // The cuts only insert CR LF, and a blank before a cut stays on its line, so the
            // joined lines must give the input back byte for byte.
            weer += out.substr(begin, eind - begin);
            begin = eind + 2;
        }
        EXPECT_EQ(weer, c.in) << "cut between characters, nothing lost";
        EXPECT_NE(out.find("\r\n"), std::string::npos);
    }
}

// Each encoded word of a header stays within 75 characters and together they
// decode to the text, each character whole in one word.
TEST(MimeText, EncodedWordsStayWithin75Characters)
{
    // The euro sign puts the first text outside Latin-1, so its words are UTF-8; the second fits
    // in Latin-1 and gets ISO-8859-1 words.
    const std::string euro = "\xE2\x82\xAC", e = "\xC3\xA9";
    std::string utf8, latin1;
    for (int i = 0; i < 60; ++i) {
        utf8 += euro + e + "x";
        latin1 += e + "a";
    }
    for (const std::string& tekst : { utf8, latin1 }) {
        const std::string enc = EncodeHeaderText(tekst, false);
        std::string decoded;
        std::size_t words = 0;
        for (std::size_t begin = 0; begin < enc.size();) {
            std::size_t eind = enc.find("\r\n\t", begin);
            if (eind == std::string::npos)
                eind = enc.size();
            const std::string word = enc.substr(begin, eind - begin);
            EXPECT_LE(word.size(), 75u) << word;
            // The base64 part starts after "?B?" and stops before the closing "?=", hence the 2
            // taken off the length.
            const std::size_t b = word.find("?B?") + 3;
            decoded += DecodeBase64String(word.substr(b, word.size() - b - 2));
            ++words;
            begin = eind + 3;
        }
        EXPECT_GT(words, 1u);
        // The Latin-1 words decode to one byte per character, so they are compared with the wire
        // form of the text and not with its UTF-8 source.
        EXPECT_EQ(decoded, tekst == utf8 ? utf8 : WireText(latin1));
    }
}

TEST(MimeText, HeaderTextIsQuotedOrEncoded)
{
    EXPECT_EQ(EncodeHeaderText("Factuur 2024", false), "Factuur 2024");
    EXPECT_EQ(EncodeHeaderText("Jan Smit", true), "\"Jan Smit\"");
    // Latin-1 text goes as ISO-8859-1 encoded words, never quoted.
    EXPECT_EQ(EncodeHeaderText("Jos\xC3\xA9", true), "=?ISO-8859-1?B?Sm9z6Q==?=");
    // 43 characters give two words, folded.
    std::string longText = "\xC3\xA9" + repeat('a', 42);
    // 42 bytes become 56 base64 characters, with the 15 of the prefix and the closing "?=" 73 in
    // all; 45 bytes would give 77, over the 75 allowed. The 43rd character, "a", is therefore
    // alone in the second word as "YQ==".
    std::string enc = EncodeHeaderText(longText, false);
    EXPECT_EQ(enc.find("?=\r\n\t=?ISO-8859-1?B?"), enc.find("?="));
    EXPECT_EQ(enc.substr(enc.rfind("?B?") + 3), "YQ==?=");
    // A character outside Latin-1 is not lost: the word is UTF-8.
    EXPECT_EQ(EncodeHeaderText("\xE2\x82\xAC 5", false), "=?UTF-8?B?4oKsIDU=?=");
    // Line breaks never reach a header.
    EXPECT_EQ(EncodeHeaderText("a\r\nBcc: x@y.nl", false), "a  Bcc: x@y.nl");
}

TEST(MimeText, Base64LinesAndPadding)
{
    EXPECT_EQ(Base64EncodeBytes("Man"), "TWFu\r\n");
    EXPECT_EQ(Base64EncodeBytes("Ma"), "TWE=\r\n");
    EXPECT_EQ(Base64EncodeBytes("M"), "TQ==\r\n");
    // A full chunk of 11400 bytes is 200 lines of 76 characters.
    std::string chunk = Base64EncodeBytes(std::string(11400, '\x7f'));
    EXPECT_EQ(chunk.size(), 200u * 78);
    // A line takes 57 bytes, giving 76 characters and CR LF, so each line end is at offset 76 of a
    // 78-byte stride.
    for (std::size_t i = 0; i < chunk.size(); i += 78)
        ASSERT_EQ(chunk.substr(i + 76, 2), "\r\n") << "line " << i / 78;
    // A byte above 127 must be taken as unsigned; sign extension would spoil the shifted bits.
    EXPECT_EQ(Base64EncodeBytes(std::string(1, '\xff')), "/w==\r\n");
    EXPECT_EQ(Base64EncodeText(""), "");
    EXPECT_EQ(Base64EncodeText("user"), "dXNlcg==\r\n");
}

TEST(MimeText, Base64Decoding)
{
    EXPECT_EQ(DecodeBase64String("VXNlcm5hbWU6"), "Username:");
    EXPECT_EQ(DecodeBase64String("UGFzc3dvcmQ6"), "Password:");
    EXPECT_EQ(DecodeBase64String("TWE="), "Ma");
    EXPECT_EQ(DecodeBase64String("TQ=="), "M");
    // One character outside the alphabet empties the whole result, including the group that was
    // valid.
    EXPECT_EQ(DecodeBase64String("TWFu!"), "");
    // A short last group counts the missing positions as zeros.
    EXPECT_EQ(DecodeBase64String("TW"), std::string("M`\0", 3));
}

// The first character is the byte count plus 32: 3 gives "#". "Cat" splits into the 6-bit values
// 16, 54, 5 and 52, which plus 32 read "0V%T". A zero is written as a backquote instead of a
// blank, and missing bytes show as "=".
TEST(MimeText, UUEncodedLines)
{
    EXPECT_EQ(UUEncodeLine("Cat"), "#0V%T");
    EXPECT_EQ(UUEncodeLine("A"), std::string("!") + "00==");
    EXPECT_EQ(UUEncodeLine("AB"), "\"04(=");
    EXPECT_EQ(UUEncodeLine(std::string(3, '\0')), "#````");
    EXPECT_EQ(UUEncodeLine(std::string(64, 'x')), "");
    // 45 bytes are 15 groups of three, so 60 characters follow the count.
    EXPECT_EQ(UUEncodeLine(std::string(45, 'x')).size(), 1u + 60);
}

TEST(MimeText, TimeZoneAndDate)
{
    // The bias is in minutes to be added to local time to get UTC, so its sign is the reverse of
    // the printed one: -330 is 5 hours 30 ahead, "+0530".
    struct Case {
        int bias;
        const char* text;
    };
    for (const Case& c : std::vector<Case> { { -60, "+0100" }, { 300, "-0500" }, { -330, "+0530" },
             { 210, "-0330" }, { 0, "+0000" }, { 30, "-0030" } })
        EXPECT_EQ(TimeZoneText(c.bias), c.text) << c.bias;

    // tm counts years from 1900 and months from 0, so 124 and 2 mean March 2024. In the boundary,
    // day 45356 is B12C in hexadecimal, and the eight decimals 37989583 are 0243ACCF.
    std::tm t {};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_wday = 2;
    t.tm_hour = 9;
    t.tm_min = 7;
    t.tm_sec = 3;
    EXPECT_EQ(RfcDate(t, "+0100"), "Tue, 5 Mar 2024 09:07:03 +0100");
    // 5 March 2024 is day 45356 since 30 December 1899; 09:07:03 is 0.37989583 of a day.
    EXPECT_EQ(MimeBoundary(t), "----_=_NextPart_000_0000B12C.0243ACCF");
}

TEST(MimeText, WireBytes)
{
    // The bytes and the charset name have to agree: text that fits in Latin-1 is converted and
    // labelled so, and one euro sign keeps the text in UTF-8.
    EXPECT_EQ(WireText("caf\xC3\xA9"), "caf\xE9");
    EXPECT_EQ(WireCharset("caf\xC3\xA9"), "iso-8859-1");
    EXPECT_EQ(WireText("\xE2\x82\xAC"), "\xE2\x82\xAC");
    EXPECT_EQ(WireCharset("\xE2\x82\xAC"), "utf-8");
    EXPECT_TRUE(HasEightBit(WireText("caf\xC3\xA9")));
    EXPECT_FALSE(HasEightBit("plain~"));
}
