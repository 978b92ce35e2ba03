#pragma once
// Decoding of raw deflate data (the compressed bytes of a /FlateDecode
// stream without their two-byte zlib header), optionally in the 64 KiB
// window variant.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tkr::pdfreader {

// Corrupt input: reading past its end, a bit sequence that is no code, a
// distance before the start of the output, or output beyond the cap.
class InflateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::int32_t InflateReservedBlock = -1; // a block of type 3 was met
constexpr std::int32_t InflateStoredLength = -2; // a stored block's length check failed

// Replaces `data` by its decoded bytes; returns 0 or the last of the two
// statuses above that was met. `outputCap` bounds the decoded size.
std::int32_t inflate(std::vector<std::uint8_t>& data, std::int32_t sizeHint, bool deflate64,
    std::size_t outputCap = std::size_t(64) << 20);

} // namespace tkr::pdfreader
