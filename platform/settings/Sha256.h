/*
 * Hashes input handed over in pieces: each update adds bytes, finish closes the message and
 * returns the 32-byte digest. The free functions take their whole input in one call.
 */
#pragma once
// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256, for the stored password hashes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tkr::crypto {

using Digest = std::array<uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void update(const uint8_t* data, size_t size);
    void update(std::string_view text) { update(reinterpret_cast<const uint8_t*>(text.data()), text.size()); }
    Digest finish();

private:
    void block(const uint8_t* p);
    std::array<uint32_t, 8> h_;
    // Input waiting for a full 64-byte block; used_ counts its bytes.
    std::array<uint8_t, 64> buffer_ {};
    size_t used_ = 0;
    uint64_t length_ = 0;
};

Digest sha256(std::string_view data);
Digest hmacSha256(std::string_view key, std::string_view message);
std::vector<uint8_t> pbkdf2Sha256(
    std::string_view password, std::string_view salt, uint32_t iterations, size_t length);

std::string toHex(const uint8_t* data, size_t size);
// Works for a Digest and for the vector of pbkdf2Sha256 alike.
template <class Bytes> std::string toHex(const Bytes& b)
{
    return toHex(b.data(), b.size());
}

} // namespace tkr::crypto
