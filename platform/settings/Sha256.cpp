/*
 * Computes SHA-256 and builds HMAC, PBKDF2 and hex text on top of it. Input passes through update
 * into a 64-byte buffer, each full buffer is mixed into h_ by block, and finish pads the message
 * and reads h_ out. An object serves one message, because finish alters its state. Copying an
 * object copies a half-done hash, and Hmac depends on that to avoid repeating work in the PBKDF2
 * rounds.
 */
#include "platform/settings/Sha256.h"

#include <algorithm>
#include <cstring>

namespace tkr::crypto {

namespace {

// One constant per round, fixed by the SHA-256 standard. Changing any of them would make existing
// password hashes fail.
constexpr uint32_t K[64]
    = { 0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
          0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
          0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
          0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
          0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
          0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
          0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
          0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2 };

// n must stay between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr uint32_t rotr(uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

} // namespace

Sha256::Sha256()
    : h_ { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 }
{
}

void Sha256::block(const uint8_t* p)
{
    uint32_t w[64];
    // Words are read with the high byte first, whatever the machine's byte order: 61 62 63 80
    // becomes 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t(p[4 * i]) << 24) | (uint32_t(p[4 * i + 1]) << 16) | (uint32_t(p[4 * i + 2]) << 8)
            | uint32_t(p[4 * i + 3]);
    for (int i = 16; i < 64; ++i) {
        uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // The rounds work on copies, because the old h_ is still needed for the addition at the end.
    uint32_t a = h_[0], b = h_[1], c = h_[2], d = h_[3], e = h_[4], f = h_[5], g = h_[6], h = h_[7];
    // The sums are meant to wrap at 32 bits, which unsigned arithmetic guarantees.
    for (int i = 0; i < 64; ++i) {
        uint32_t S1 = rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25);
        uint32_t ch = (e & f) ^ (~e & g);
        uint32_t t1 = h + S1 + ch + K[i] + w[i];
        uint32_t S0 = rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22);
        uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
        uint32_t t2 = S0 + maj;
        // The order matters: each variable takes its neighbour's old value before that neighbour
        // is overwritten.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h_[0] += a, h_[1] += b, h_[2] += c, h_[3] += d, h_[4] += e, h_[5] += f, h_[6] += g, h_[7] += h;
}

void Sha256::update(const uint8_t* data, size_t size)
{
    length_ += size;
    while (size > 0) {
        // 100 bytes on an empty buffer are taken as 64, which are hashed at once, and 36 that wait
        // for more input.
        size_t take = std::min(size, buffer_.size() - used_);
        std::memcpy(buffer_.data() + used_, data, take);
        used_ += take;
        data += take;
        size -= take;
        if (used_ == buffer_.size()) {
            block(buffer_.data());
            used_ = 0;
        }
    }
}

Digest Sha256::finish()
{
    // Must be taken before the padding, since update counts those bytes in length_ too.
    uint64_t bits = length_ * 8;
    uint8_t pad = 0x80;
    update(&pad, 1);
    uint8_t zero = 0;
    // Zeros run up to byte 56, leaving 8 for the length. After "abc" and the 0x80 byte that takes
    // 52 zeros. If the buffer is already past 56, say at 60, 4 zeros complete this block and 56
    // more go into the next.
    while (used_ != 56)
        update(&zero, 1);
    uint8_t len[8];
    for (int i = 0; i < 8; ++i)
        len[i] = uint8_t(bits >> (56 - 8 * i));
    // These 8 bytes fill the buffer exactly, so the last block is hashed here and h_ is final.
    update(len, 8);
    Digest out;
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = uint8_t(h_[i] >> 24);
        out[4 * i + 1] = uint8_t(h_[i] >> 16);
        out[4 * i + 2] = uint8_t(h_[i] >> 8);
        out[4 * i + 3] = uint8_t(h_[i]);
    }
    return out;
}

Digest sha256(std::string_view data)
{
    Sha256 s;
    s.update(data);
    return s.finish();
}

namespace {

// HMAC with the key's pads hashed once, so PBKDF2's many rounds reuse them.
struct Hmac {
    // Both states have already taken in their 64-byte pad block and are not changed afterwards;
    // mac works on copies.
    Sha256 inner;
    Sha256 outer;

    explicit Hmac(std::string_view key)
    {
        uint8_t k[64] = {};
        // A key over 64 bytes is replaced by its 32-byte digest; a shorter one is filled up with
        // the zeros k starts with.
        if (key.size() > 64) {
            Digest d = sha256(key);
            std::memcpy(k, d.data(), d.size());
        } else {
            std::memcpy(k, key.data(), key.size());
        }
        uint8_t ipad[64];
        uint8_t opad[64];
        for (int i = 0; i < 64; ++i) {
            ipad[i] = k[i] ^ 0x36;
            opad[i] = k[i] ^ 0x5c;
        }
        inner.update(ipad, 64);
        outer.update(opad, 64);
    }

    // For a 32-byte input this costs two block calls instead of four, as the pad blocks are
    // already done.
    Digest mac(const uint8_t* data, size_t size) const
    {
        Sha256 i = inner;
        i.update(data, size);
        Digest d = i.finish();
        Sha256 o = outer;
        o.update(d.data(), d.size());
        return o.finish();
    }
};

} // namespace

Digest hmacSha256(std::string_view key, std::string_view message)
{
    return Hmac(key).mac(reinterpret_cast<const uint8_t*>(message.data()), message.size());
}

std::vector<uint8_t> pbkdf2Sha256(
    std::string_view password, std::string_view salt, uint32_t iterations, size_t length)
{
    Hmac prf(password);
    std::vector<uint8_t> out;
    out.reserve(length);
    // Each block yields 32 bytes and numbering starts at 1. A length of 32 needs one block; 40
    // needs two, of which the second gives only 8 bytes.
    for (uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
        std::vector<uint8_t> first(salt.begin(), salt.end());
        first.push_back(uint8_t(blockIndex >> 24));
        first.push_back(uint8_t(blockIndex >> 16));
        first.push_back(uint8_t(blockIndex >> 8));
        first.push_back(uint8_t(blockIndex));
        Digest u = prf.mac(first.data(), first.size());
        Digest t = u;
        // Starts at 1 because the first round was done above, so 0 iterations give the same result
        // as 1.
        for (uint32_t i = 1; i < iterations; ++i) {
            u = prf.mac(u.data(), u.size());
            for (size_t j = 0; j < t.size(); ++j)
                t[j] ^= u[j];
        }
        for (size_t j = 0; j < t.size() && out.size() < length; ++j)
            out.push_back(t[j]);
    }
    return out;
}

std::string toHex(const uint8_t* data, size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        // High half first: 0x4a becomes "4a".
        s.push_back(digits[data[i] >> 4]);
        s.push_back(digits[data[i] & 15]);
    }
    return s;
}

} // namespace tkr::crypto
