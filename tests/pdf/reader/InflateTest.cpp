// Decoding deflate data, against zlib as the reference, and its faults.
#include "pdf/reader/Inflate.h"

#include <gtest/gtest.h>
#include <random>
#include <zlib.h>

namespace pr = tkr::pdfreader;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Raw deflate data of `input` made by zlib with a strategy.
Bytes deflateRaw(const Bytes& input, int level, int strategy = Z_DEFAULT_STRATEGY)
{
    z_stream z {};
    deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy);
    Bytes out(deflateBound(&z, input.size()) + 16);
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

Bytes text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Bits packed as deflate sends them, each field lowest bit first.
Bytes pack(const std::vector<std::pair<std::uint32_t, int>>& fields)
{
    Bytes out;
    std::uint32_t buffer = 0;
    int count = 0;
    for (auto [value, bits] : fields) {
        for (int i = 0; i < bits; ++i) {
            buffer |= ((value >> i) & 1u) << count;
            if (++count == 8) {
                out.push_back(static_cast<std::uint8_t>(buffer));
                buffer = 0;
                count = 0;
            }
        }
    }
    if (count)
        out.push_back(static_cast<std::uint8_t>(buffer));
    return out;
}

// A Huffman code goes out most significant bit first.
std::uint32_t reversed(std::uint32_t code, int bits)
{
    std::uint32_t r = 0;
    for (int i = 0; i < bits; ++i)
        r |= ((code >> i) & 1u) << (bits - 1 - i);
    return r;
}

TEST(Inflate, DecodesWhatZlibMakesInEveryBlockKind)
{
    std::mt19937 random(7);
    Bytes noise(70000);
    for (auto& b : noise)
        b = static_cast<std::uint8_t>(random());
    std::string ledger;
    for (int i = 0; i < 3000; ++i)
        ledger += "8000 Omzet hoog " + std::to_string(i * 37 % 1000) + ",00\n";
    struct Case {
        const char* name;
        Bytes input;
        int level, strategy;
    };
    const Case cases[] = {
        { "stored", text(ledger), 0, Z_DEFAULT_STRATEGY },
        { "fixed codes", text(ledger), 9, Z_FIXED },
        { "dynamic codes", text(ledger), 9, Z_DEFAULT_STRATEGY },
        { "one repeated byte", Bytes(100000, 'x'), 9, Z_DEFAULT_STRATEGY },
        { "incompressible", noise, 6, Z_DEFAULT_STRATEGY },
        { "huffman only", text(ledger), 6, Z_HUFFMAN_ONLY },
        { "empty", Bytes {}, 6, Z_DEFAULT_STRATEGY },
    };
    for (const auto& c : cases) {
        Bytes data = deflateRaw(c.input, c.level, c.strategy);
        EXPECT_EQ(pr::inflate(data, 1000, false), 0) << c.name;
        EXPECT_EQ(data, c.input) << c.name;
    }
}

TEST(Inflate, HandMadeBlocks)
{
    // A stored block whose length check is wrong is copied all the same.
    Bytes stored = { 0x01, 0x03, 0x00, 0x00, 0x00, 'a', 'b', 'c' };
    EXPECT_EQ(pr::inflate(stored, 10, false), pr::InflateStoredLength);
    EXPECT_EQ(stored, text("abc"));
    // A reserved block type (bits 0, 11) before a final stored block (1, 00).
    Bytes reserved = { 0x0E, 0x01, 0x00, 0xFE, 0xFF, 'z' };
    EXPECT_EQ(pr::inflate(reserved, 10, false), pr::InflateReservedBlock);
    EXPECT_EQ(reserved, text("z"));
    // Fixed codes: literal 'a', then length 258 at distance 1, end of block.
    // 'a' = 0x61 -> code 0x30 + 0x61 = 0x91 (8 bits); 285 -> 11000101 (8 bits);
    // distance code 0 (5 bits); 256 -> 0000000 (7 bits).
    Bytes run = pack(
        { { 1, 1 }, { 1, 2 }, { reversed(0x91, 8), 8 }, { reversed(0xC5, 8), 8 }, { 0, 5 }, { 0, 7 } });
    Bytes expected(259, 'a');
    Bytes data = run;
    EXPECT_EQ(pr::inflate(data, 10, false), 0);
    EXPECT_EQ(data, expected);
    // In the 64 KiB variant code 285 carries 16 extra bits: 3 + 5 = 8 bytes.
    data = pack({ { 1, 1 }, { 1, 2 }, { reversed(0x91, 8), 8 }, { reversed(0xC5, 8), 8 }, { 5, 16 }, { 0, 5 },
        { 0, 7 } });
    EXPECT_EQ(pr::inflate(data, 10, true), 0);
    EXPECT_EQ(data, Bytes(9, 'a'));
}

TEST(Inflate, CorruptAndHostileData)
{
    Bytes good = deflateRaw(text(std::string(5000, 'k') + "einde"), 9);
    struct Case {
        const char* name;
        Bytes data;
    };
    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // A distance before the start of the output: fixed codes, length code 257
    // at distance 1 with nothing written yet.
    Bytes early = pack({ { 1, 1 }, { 1, 2 }, { reversed(1, 7), 7 }, { 0, 5 }, { 0, 7 } });
    const Case cases[]
        = { { "truncated", truncated }, { "empty input", {} }, { "distance before start", early },
              { "stored block past the end", { 0x01, 0xFF, 0x00, 0x00, 0xFF, 'a' } } };
    for (const auto& c : cases) {
        Bytes data = c.data;
        EXPECT_THROW(pr::inflate(data, 10, false), pr::InflateError) << c.name;
    }
    // A deflate bomb: 50 MB of zeros stop at the cap.
    Bytes bomb = deflateRaw(Bytes(50u << 20, 0), 9);
    Bytes data = bomb;
    EXPECT_THROW(pr::inflate(data, 1000, false, 1u << 20), pr::InflateError);
    data = bomb;
    EXPECT_EQ(pr::inflate(data, 1000, false, 64u << 20), 0);
    EXPECT_EQ(data.size(), 50u << 20);
}

// A bounded run over mutated and random data: every outcome is a result or
// an InflateError, never a fault.
TEST(Inflate, SurvivesMutatedData)
{
    std::mt19937 random(20261214);
    std::string ledger;
    for (int i = 0; i < 200; ++i)
        ledger += "Debiteur " + std::to_string(i) + " factuur " + std::to_string(i * 13) + "\n";
    const Bytes seeds[]
        = { deflateRaw(text(ledger), 9), deflateRaw(text(ledger), 1, Z_FIXED), deflateRaw(text(ledger), 0) };
    int decoded = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes data = seeds[round % 3];
        const int flips = 1 + static_cast<int>(random() % 8);
        for (int f = 0; f < flips; ++f)
            data[random() % data.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        if (round % 5 == 0)
            data.resize(random() % (data.size() + 1));
        if (round % 7 == 0) {
            data.resize(random() % 64);
            for (auto& b : data)
                b = static_cast<std::uint8_t>(random());
        }
        try {
            pr::inflate(data, 100, round % 2 == 0, 1u << 20);
            ++decoded;
        } catch (const pr::InflateError&) {
            // refusing damaged input is allowed; only a crash fails
        }
    }
    EXPECT_GT(decoded, 0);
}

} // namespace
