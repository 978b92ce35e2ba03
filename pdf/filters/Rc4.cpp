// RC4 with the key schedule of the last key kept for the next call.
#include "pdf/filters/Filters.h"

#include <utility>

namespace tkr::pdffilters {

// The key must not be empty, because its length is the divisor below; crypt returns before that
// can happen.
void Rc4::schedule(const std::string& key)
{
    for (int i = 0; i < 256; ++i)
        cacheState_[i] = static_cast<std::uint8_t>(i);
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        j = (j + cacheState_[i] + static_cast<std::uint8_t>(key[i % key.size()])) & 255;
        std::swap(cacheState_[i], cacheState_[j]);
    }
    cacheKey_ = key;
}

Bytes Rc4::crypt(const std::string& key, const Bytes& data)
{
    if (data.empty() || key.empty())
        return data;
    // The cached key starts empty and key is not, so a new or cleared object always schedules
    // first.
    if (key != cacheKey_)
        schedule(key);
    // Working on a copy leaves the cached state at the start of the key stream for the next call.
    auto s = cacheState_;
    Bytes out(data.size());
    int i = 0, j = 0;
    for (std::size_t k = 0; k < data.size(); ++k) {
        i = (i + 1) & 255;
        j = (j + s[i]) & 255;
        std::swap(s[i], s[j]);
        out[k] = data[k] ^ s[(s[i] + s[j]) & 255];
    }
    return out;
}

std::string Rc4::crypt(const std::string& key, const std::string& data)
{
    Bytes in(data.begin(), data.end());
    Bytes out = crypt(key, in);
    return std::string(out.begin(), out.end());
}

} // namespace tkr::pdffilters
