#pragma once
// The stream encoders of the PDF writer and the hashes and cipher of its
// standard security handler. Each works on a byte buffer in memory.
#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tkr::pdffilters {

using Bytes = std::vector<std::uint8_t>;

// A level the encoder has no table row for.
class UnsupportedLevel : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// zlib stream (78 5E header, one final Deflate block, Adler-32), levels 0-5.
Bytes encodeFlate(const Bytes& in, int level);

// The same encoder keeping its working memory from one call to the next, so
// that a writer encoding many small streams does not allocate it for each.
class FlateEncoder {
public:
    FlateEncoder();
    ~FlateEncoder();
    FlateEncoder(const FlateEncoder&) = delete;
    FlateEncoder& operator=(const FlateEncoder&) = delete;
    Bytes encode(const Bytes& in, int level);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};
std::uint32_t adler32(const Bytes& in);

// LZW with the early code-width change; level 0-3 sets the table size.
Bytes encodeLzw(const Bytes& in, int level);
Bytes encodeRunLength(const Bytes& in);
Bytes encodeAscii85(const Bytes& in);
// Upper-case digit pairs, no blanks and no end marker.
Bytes encodeAsciiHex(const Bytes& in);
// One byte per pair of hexadecimal digits (either case).
Bytes hexToBytes(const std::string& hex);

// RFC 1321. Refuses more than 268,435,454 bytes (std::overflow_error).
std::array<std::uint8_t, 16> md5(const std::string& bytes);

// RC4 with a cached key schedule: consecutive calls with the same key skip it.
class Rc4 {
public:
    Bytes crypt(const std::string& key, const Bytes& data);
    std::string crypt(const std::string& key, const std::string& data);
    void clear() { cacheKey_.clear(); }

private:
    void schedule(const std::string& key);
    std::string cacheKey_;
    std::array<std::uint8_t, 256> cacheState_ {};
};

} // namespace tkr::pdffilters
