#include "pdf/filters/Filters.h"

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

using namespace tkr::pdffilters;

namespace {

Bytes bytesOf(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

std::string hex(const Bytes& b)
{
    static const char d[] = "0123456789ABCDEF";
    std::string s;
    for (auto c : b) {
        s += d[c >> 4];
        s += d[c & 15];
    }
    return s;
}

Bytes inflateZlib(const Bytes& in, std::size_t expected)
{
    Bytes out(expected + 16);
    uLongf len = out.size();
    int rc = uncompress(out.data(), &len, in.data(), in.size());
    EXPECT_EQ(rc, Z_OK);
    out.resize(len);
    return out;
}

Bytes randomBytes(std::size_t n, unsigned seed)
{
    std::mt19937 gen(seed);
    Bytes b(n);
    for (auto& c : b)
        c = static_cast<std::uint8_t>(gen());
    return b;
}

Bytes textLike(std::size_t n)
{
    static const char* words[] = { "debiteur ", "factuur ", "1234,56 ", "BTW ", "omzet\n",
        "0 0 m 12.5 30 l S\n", "q 1 0 0 1 ", "Telkaro ", "crediteur ", "grootboek " };
    std::mt19937 gen(7);
    std::string s;
    while (s.size() < n)
        s += words[gen() % 10];
    s.resize(n);
    return bytesOf(s);
}

// Sixteen letters, so that a 3-byte string comes back every few thousand
// bytes, with forty copies of 40 bytes, from `from` on, from 32,760 to
// 32,775 bytes back: the longest distance a match may have is 32,767.
Bytes edgeOfReach(std::size_t size = 40000, std::size_t from = 33000)
{
    std::mt19937 gen(13);
    Bytes b(size);
    for (auto& c : b)
        c = static_cast<std::uint8_t>('a' + gen() % 16);
    for (int k = 0; k < 40; ++k) {
        const std::size_t at = from + static_cast<std::size_t>(k) * 150;
        const std::size_t distance = 32760 + static_cast<std::size_t>(k % 16);
        for (std::size_t i = 0; i < 40; ++i)
            b[at + i] = b[at + i - distance];
    }
    return b;
}

// Raw RGB pixels of a photo-like picture: smooth shading with grain, so that
// most 3-byte strings come back now and then but few come back often.
Bytes photoPixels(int width, int height)
{
    std::mt19937 gen(17);
    Bytes b;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int light = 90 + (x * 3 + y * 2) % 120 + static_cast<int>(gen() % 7);
            b.push_back(static_cast<std::uint8_t>(light + 20));
            b.push_back(static_cast<std::uint8_t>(light));
            b.push_back(static_cast<std::uint8_t>(light - 30 + static_cast<int>(gen() % 5)));
        }
    }
    return b;
}

// Noise, so that nearly every position brings a new 3-byte string, with
// copies of earlier stretches from all over the reach of a match, every
// other one from near its far end.
Bytes noiseWithCopies(std::size_t n)
{
    std::mt19937 gen(19);
    Bytes b = randomBytes(n, 23);
    for (std::size_t at = 40000; at + 300 < n; at += 500 + gen() % 1000) {
        const std::size_t distance = gen() % 2 ? 3 + gen() % 32765 : 32767 - gen() % 800;
        const std::size_t length = 3 + gen() % 200;
        for (std::size_t i = 0; i < length; ++i)
            b[at + i] = b[at + i - distance];
    }
    return b;
}

// Runs of 1 to 40 equal bytes, as in the pixels of a drawing: a position
// and the next often start the same string, so a search at the next
// position meets one that is not yet part of the parse.
Bytes byteRuns()
{
    std::mt19937 gen(29);
    const std::uint8_t values[] = { 0, 0xFF, 0x80, 'a' };
    Bytes b;
    while (b.size() < 150000)
        b.insert(b.end(), 1 + gen() % 40, values[gen() % 4]);
    return b;
}

struct Corpus {
    const char* name;
    Bytes data;
};

std::vector<Corpus> corpus()
{
    Bytes alternating;
    for (int i = 0; i < 5000; ++i)
        alternating.push_back(i % 2 ? 'a' : 'b');
    Bytes skewed(70000, 'x');
    skewed[100] = 'y';
    skewed[40000] = 'z';
    Bytes farRepeat = randomBytes(6000, 3);
    farRepeat.insert(farRepeat.end(), farRepeat.begin(), farRepeat.begin() + 3);
    farRepeat.insert(farRepeat.end(), farRepeat.begin() + 10, farRepeat.begin() + 200);
    Bytes mixed = textLike(40000);
    Bytes noise = randomBytes(30000, 9);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    // A new byte after each three-byte repeat: the parse gives a literal and a
    // match by turns, more token bytes than input bytes.
    Bytes shortRepeats;
    std::mt19937 gen(11);
    while (shortRepeats.size() < 100000) {
        shortRepeats.insert(shortRepeats.end(), { 'a', 'b', 'c' });
        shortRepeats.push_back(static_cast<std::uint8_t>(gen()));
    }
    return {
        { "empty", {} },
        { "one byte", { 0x41 } },
        { "two bytes", bytesOf("AB") },
        { "four equal", bytesOf("aaaa") },
        { "text", textLike(200000) },
        { "random small", randomBytes(300, 1) },
        { "random beyond one stored block", randomBytes(200000, 2) },
        { "all zero", Bytes(100000, 0) },
        { "alternating", alternating },
        { "skewed frequencies", skewed },
        { "repeat far back", farRepeat },
        { "text then noise", mixed },
        { "literals between short matches", shortRepeats },
        { "copies at the edge of reach", edgeOfReach() },
    };
}

} // namespace

TEST(Deflate, EveryLevelInflatesToTheOriginal)
{
    for (const auto& c : corpus()) {
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            Bytes z = encodeFlate(c.data, level);
            ASSERT_GE(z.size(), 6u);
            EXPECT_EQ(z[0], 0x78);
            EXPECT_EQ(z[1], 0x5E);
            EXPECT_EQ(inflateZlib(z, c.data.size()), c.data);
        }
    }
}

TEST(Deflate, EachLevelParsesAsItAlwaysHas)
{
    // The match search and the parse settle the output byte for byte; these
    // sizes were written by the encoder whose parse follows the level table, so
    // a change in which match is taken shows here.
    const Bytes text = textLike(200000);
    Bytes mixed = textLike(40000);
    const Bytes noise = randomBytes(30000, 9);
    mixed.insert(mixed.end(), noise.begin(), noise.end());
    const Bytes edge = edgeOfReach();
    const std::size_t textSizes[6] = { 28165, 21653, 21119, 17673, 17128, 17128 };
    const std::size_t mixedSizes[6] = { 37774, 35957, 35853, 35012, 34969, 34969 };
    const std::size_t edgeSizes[6] = { 22820, 22819, 22819, 22819, 22819, 22819 };
    for (int level = 0; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(encodeFlate(text, level).size(), textSizes[level]);
        EXPECT_EQ(encodeFlate(mixed, level).size(), mixedSizes[level]);
        EXPECT_EQ(encodeFlate(edge, level).size(), edgeSizes[level]);
    }
}

TEST(Deflate, WritesTheSameBytesAsBefore)
{
    // Digests of the output of the encoder before its match index was made to
    // forget what lies out of reach: the index may change how fast and in how
    // much memory the matches are found, never which matches are taken. The
    // noise and the pixels bring many distinct strings, the short repeats
    // more positions of one string than level 5 keeps, the runs a look at
    // the next position whose string is that of the position before. The
    // index is built for 64 KB at a time with the 32 KB before it: each
    // input spans several of those, and the far copies from just past 64 KB
    // reach back into the 32 KB before.
    Bytes shortRepeats;
    std::mt19937 gen(11);
    while (shortRepeats.size() < 100000) {
        shortRepeats.insert(shortRepeats.end(), { 'a', 'b', 'c' });
        shortRepeats.push_back(static_cast<std::uint8_t>(gen()));
    }
    struct Case {
        const char* name;
        Bytes data;
        const char* digests[6];
    };
    const Case cases[] = {
        { "text", textLike(200000),
            { "A431529E69D63F46", "A106C73714787E9A", "1E597C58E9E83D20", "CCE5C3BF28EB169B",
                "92102E0DD2A6910B", "92102E0DD2A6910B" } },
        { "copies at the edge of reach", edgeOfReach(),
            { "4E160D66E34A3BF4", "A21ACB8F0E1B0343", "A21ACB8F0E1B0343", "A21ACB8F0E1B0343",
                "A21ACB8F0E1B0343", "A21ACB8F0E1B0343" } },
        { "copies at the edge of reach from just past 64 KB", edgeOfReach(72000, 65540),
            { "D7D705DA891C7C0A", "CA66510893CB6FAC", "CA66510893CB6FAC", "CA66510893CB6FAC",
                "CA66510893CB6FAC", "CA66510893CB6FAC" } },
        { "literals between short matches", shortRepeats,
            { "FB6BC9CB26569EB7", "D7647AFD3C55372A", "3FDE9F0BA7221BB7", "B9B4B92DE7CA3339",
                "D5F3EF57A9934016", "BE46986ABD14535E" } },
        { "photo pixels", photoPixels(400, 300),
            { "2FAC9C1E83E8EA72", "70F03EDB6A731D8C", "70F03EDB6A731D8C", "70F03EDB6A731D8C",
                "70F03EDB6A731D8C", "70F03EDB6A731D8C" } },
        { "runs of equal bytes", byteRuns(),
            { "79F40DB627C5A832", "9DF782720374F82D", "72B4625C5E876D70", "260B602FE6222940",
                "ADDC9C42E76DB720", "8FB90670659808DD" } },
        { "noise with copies", noiseWithCopies(400000),
            { "CC37F78CD5FD72BC", "2EC6BA59E16C6582", "EE4C0D88CCF10F62", "A44F020ACF3100D0",
                "90D88DE6A7DBD684", "90D88DE6A7DBD684" } },
    };
    auto digest = [](const Bytes& b) {
        const auto d = md5(std::string(b.begin(), b.end()));
        return hex(Bytes(d.begin(), d.begin() + 8));
    };
    for (const auto& c : cases) {
        for (int level = 0; level <= 5; ++level) {
            SCOPED_TRACE(std::string(c.name) + " level " + std::to_string(level));
            EXPECT_EQ(digest(encodeFlate(c.data, level)), c.digests[level]);
        }
    }
}

TEST(Deflate, AnEncoderKeptForManyStreamsWritesWhatANewOneWrites)
{
    // Large and small inputs by turns, every level, and more calls than the
    // encoder can tell apart by the marks it leaves in its string table. The
    // noise has more distinct strings than the index holds at once, and is
    // large enough for the encoder to give its memory back after it.
    const Bytes large = textLike(200000);
    const Bytes noise = noiseWithCopies(1100000);
    const Bytes small = textLike(6000);
    FlateEncoder encoder;
    for (int call = 0; call < 270; ++call) {
        const int level = call % 6;
        const Bytes data = call % 40 == 0 ? large
            : call == 20 || call == 203
            ? noise
            : Bytes(small.begin() + call * 13 % 1000, small.begin() + 1000 + call * 37 % 5000);
        SCOPED_TRACE("call " + std::to_string(call));
        ASSERT_EQ(encoder.encode(data, level), encodeFlate(data, level));
    }
}

TEST(Deflate, ChoosesTheSmallestBlockForm)
{
    // Two bytes: a fixed block of 4 bytes beats the stored one of 7.
    EXPECT_EQ(hex(encodeFlate(bytesOf("AB"), 0)), "785E7374020000C60084");
    // Random bytes have no repeated strings: stored (block type 0).
    Bytes random = randomBytes(300, 5);
    Bytes z = encodeFlate(random, 3);
    EXPECT_EQ(z[2] & 7, 1); // final bit, type 0
    EXPECT_EQ(z.size(), 2u + 5u + 300u + 4u);
    // Text with repetitions: dynamic (type 2) and much smaller than its input.
    Bytes text = textLike(50000);
    Bytes t = encodeFlate(text, 3);
    EXPECT_EQ(t[2] & 7, 5);
    EXPECT_LT(t.size(), text.size() / 3);
}

TEST(Deflate, RefusesLevelsOutsideTheTable)
{
    EXPECT_THROW(encodeFlate(bytesOf("abc"), 6), UnsupportedLevel);
    EXPECT_THROW(encodeFlate(bytesOf("abc"), -1), UnsupportedLevel);
}

TEST(Lzw, CodesAndTableResets)
{
    EXPECT_EQ(hex(encodeLzw(bytesOf("AB"), 0)), "8010485010");
    // At level 0 the table is full after 254 new strings: the clear code
    // follows in 10 bits and the codes after it are 9 bits wide again. A
    // decoder that follows the same rules must give the bytes back.
    for (int level = 0; level <= 3; ++level) {
        Bytes in = randomBytes(20000, 11 + level);
        Bytes text = textLike(30000);
        in.insert(in.end(), text.begin(), text.end());
        Bytes out = encodeLzw(in, level);
        // Decode (early change, MSB first).
        Bytes back;
        std::vector<Bytes> table(4096);
        for (int i = 0; i < 256; ++i)
            table[i] = Bytes { static_cast<std::uint8_t>(i) };
        int next = 258, width = 9;
        std::uint32_t acc = 0;
        int bits = 0;
        std::size_t pos = 0;
        Bytes prev;
        bool ended = false;
        while (!ended && pos <= out.size()) {
            while (bits < width && pos < out.size()) {
                acc = (acc << 8) | out[pos++];
                bits += 8;
            }
            if (bits < width)
                break;
            int code = (acc >> (bits - width)) & ((1 << width) - 1);
            bits -= width;
            if (code == 256) {
                next = 258;
                width = 9;
                prev.clear();
                continue;
            }
            if (code == 257) {
                ended = true;
                break;
            }
            Bytes entry;
            if (code < next && !table[code].empty() && (code < 256 || code >= 258))
                entry = table[code];
            else {
                ASSERT_EQ(code, next);
                entry = prev;
                entry.push_back(prev[0]);
            }
            back.insert(back.end(), entry.begin(), entry.end());
            if (!prev.empty()) {
                Bytes add = prev;
                add.push_back(entry[0]);
                table[next++] = add;
            }
            prev = entry;
            if (next + 1 >= (1 << width) && width < 12)
                ++width;
        }
        EXPECT_TRUE(ended) << "level " << level;
        EXPECT_EQ(back, in) << "level " << level;
    }
    EXPECT_THROW(encodeLzw(bytesOf("abc"), 4), UnsupportedLevel);
}

TEST(RunLength, Records)
{
    struct Case {
        Bytes in;
        std::string out;
    };
    Bytes distinct129;
    for (int i = 0; i < 129; ++i)
        distinct129.push_back(static_cast<std::uint8_t>(i));
    std::string lit128 = "7F" + hex(Bytes(distinct129.begin(), distinct129.begin() + 128)) + "0080" + "80";
    const Case cases[] = {
        { bytesOf("AAB"), "FF41004280" },
        { bytesOf("ABCDD"), "02414243FF4480" },
        { Bytes(200, 0x41), "8141B94180" },
        { bytesOf("AAAB"), "FE41004280" },
        { distinct129, lit128 },
        { bytesOf("A"), "004180" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(hex(encodeRunLength(c.in)), c.out);
}

TEST(Ascii, Ascii85AndHex)
{
    auto str = [](const Bytes& b) { return std::string(b.begin(), b.end()); };
    EXPECT_EQ(str(encodeAscii85(bytesOf("AB"))), "5sb~>");
    EXPECT_EQ(str(encodeAscii85(Bytes(4, 0))), "z~>");
    EXPECT_EQ(str(encodeAscii85(Bytes(8, 0))), "!!!!!z~>");
    EXPECT_EQ(str(encodeAscii85(bytesOf("Man is"))), "9jqo^Bla~>");
    EXPECT_EQ(str(encodeAscii85({})), "~>");
    EXPECT_EQ(str(encodeAsciiHex({ 0x0A, 0xFF, 0x00 })), "0AFF00");
    EXPECT_EQ(hexToBytes("0aFf10"), (Bytes { 0x0A, 0xFF, 0x10 }));
}

TEST(Crypto, Md5AndRc4KnownValues)
{
    auto hexArr = [](const std::array<std::uint8_t, 16>& a) { return hex(Bytes(a.begin(), a.end())); };
    EXPECT_EQ(hexArr(md5("")), "D41D8CD98F00B204E9800998ECF8427E");
    EXPECT_EQ(hexArr(md5("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(hexArr(md5(std::string(
                  "12345678901234567890123456789012345678901234567890123456789012345678901234567890"))),
        "57EDF4A22BE3C955AC49DA2E2107B67A");
    EXPECT_EQ(hexArr(md5(std::string(56, 'a'))), "3B0C8AC703F828B04C6C197006D17218");

    Rc4 rc4;
    EXPECT_EQ(hex(rc4.crypt("Key", bytesOf("Plaintext"))), "BBF316E8D940AF0AD3");
    // The cached schedule gives the same key stream again from its start.
    EXPECT_EQ(hex(rc4.crypt("Key", bytesOf("Plaintext"))), "BBF316E8D940AF0AD3");
    EXPECT_EQ(hex(rc4.crypt("Wiki", bytesOf("pedia"))), "1021BF0420");
}
