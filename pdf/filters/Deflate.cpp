// The writer's own Deflate encoder: a greedy parse with one step of look-ahead
// into a compact token buffer, then one final block in the smallest of the
// stored, fixed and dynamic forms, wrapped as a zlib stream.
#include "pdf/filters/Filters.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <queue>

namespace tkr::pdffilters {

namespace {

// Rows 4-9 of the match-parameter table: first-search stop length, continue
// threshold, next-position threshold, positions kept per 3-byte string.
struct LevelRow {
    int stopFirst, continueBelow, nextBelow, keep;
};
constexpr LevelRow kLevels[6] = {
    { 4, 4, 16, 16 },
    { 8, 16, 32, 32 },
    { 8, 16, 128, 128 },
    { 8, 32, 128, 256 },
    { 32, 128, 258, 1024 },
    { 32, 258, 258, 4096 },
};

constexpr int kLengthBase[29] = { 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67,
    83, 99, 115, 131, 163, 195, 227, 258 };
constexpr int kLengthExtra[29]
    = { 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0 };
constexpr int kDistBase[32] = { 1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769,
    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153 };
constexpr int kDistExtra[32] = { 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11,
    11, 12, 12, 13, 13, 14, 14 };
constexpr int kCodeLengthOrder[19] = { 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15 };

constexpr int kMaxDistance = 32767;
constexpr int kMaxMatch = 258;
constexpr std::size_t kStoredMax = 65535;

// Length index (0-28) of every match length 3-258, and distance code of every
// distance 1-32768, looked up instead of searched.
const std::array<std::uint8_t, kMaxMatch + 1>& lengthIndexTable()
{
    static const auto table = [] {
        std::array<std::uint8_t, kMaxMatch + 1> t {};
        int i = 0;
        for (int length = 3; length <= kMaxMatch; ++length) {
            while (i < 28 && kLengthBase[i + 1] <= length)
                ++i;
            t[length] = static_cast<std::uint8_t>(i);
        }
        return t;
    }();
    return table;
}

const std::vector<std::uint8_t>& distanceCodeTable()
{
    static const auto table = [] {
        std::vector<std::uint8_t> t(kMaxDistance + 2);
        int code = 0;
        for (int d = 1; d <= kMaxDistance + 1; ++d) {
            while (code < 29 && kDistBase[code + 1] <= d)
                ++code;
            t[d] = static_cast<std::uint8_t>(code);
        }
        return t;
    }();
    return table;
}

inline int lengthIndex(int length)
{
    return lengthIndexTable()[length];
}

inline int distanceCode(int distance)
{
    return distanceCodeTable()[distance];
}

// The number of equal leading bytes of a and b, at most limit; the first three
// are known to be equal. Compares eight bytes at a time.
inline int matchLength(const std::uint8_t* a, const std::uint8_t* b, int limit)
{
    int len = 3;
    while (len + 8 <= limit) {
        std::uint64_t x, y;
        std::memcpy(&x, a + len, 8);
        std::memcpy(&y, b + len, 8);
        if (x != y) {
            if constexpr (std::endian::native == std::endian::little)
                return len + (std::countr_zero(x ^ y) >> 3);
            else
                return len + (std::countl_zero(x ^ y) >> 3);
        }
        len += 8;
    }
    while (len < limit && a[len] == b[len])
        ++len;
    return len;
}

// Remembered positions of every 3-byte string, at most `keep` of them per
// string; when a string has `keep` positions the oldest makes room for the
// new one. Each string's positions lie side by side in a ring in `pool_`, so
// a search walks them in order instead of chasing links. A ring starts with
// one place and doubles when full until it holds `keep` (a power of two).
class MatchIndex {
public:
    MatchIndex(const Bytes& data, int keep)
        : data_(data)
        , keep_(keep)
    {
        // Small to begin with (a page holds few distinct strings); grows when half full.
        std::size_t want = std::min<std::size_t>(data.size(), 1u << 11) * 2 + 16;
        std::size_t cap = 16;
        while (cap < want)
            cap <<= 1;
        slots_.assign(cap, Slot {});
        mask_ = cap - 1;
        pool_.reserve(std::min<std::size_t>(data.size(), 1u << 20) + 16);
    }

    void insert(int p)
    {
        Slot& s = find(keyAt(p));
        if (s.inserted == s.capacity && s.capacity < keep_) {
            // Full but allowed to grow: the positions are still in order.
            const std::int32_t capacity = s.capacity ? s.capacity * 2 : 1;
            const auto offset = static_cast<std::int32_t>(pool_.size());
            pool_.resize(pool_.size() + static_cast<std::size_t>(capacity));
            std::copy_n(pool_.begin() + s.offset, s.capacity, pool_.begin() + offset);
            s.offset = offset;
            s.capacity = capacity;
        }
        pool_[static_cast<std::size_t>(s.offset + (s.inserted & (s.capacity - 1)))] = p;
        ++s.inserted;
    }

    // Longest match at p, searching from the newest position (restart) or on
    // from where the previous search stopped. Only lengths of 3 and more count.
    std::pair<int, int> longest(int p, int stopAt, bool restart)
    {
        const std::int32_t key = keyAt(p);
        const Slot& s = find(key);
        const int count = std::min(s.inserted, keep_);
        if (count == 0)
            return { 0, 0 };
        int rank = (restart || cursorKey_ != key) ? 0 : cursorRank_ + 1;
        int best = 2;
        int bestPos = 0;
        const int n = static_cast<int>(data_.size());
        // A match never reaches the last byte of the data.
        const int limit = std::min(kMaxMatch, n - 1 - p);
        const std::uint8_t* const d = data_.data();
        const std::int32_t* const ring = pool_.data() + s.offset;
        const std::int32_t newest = s.inserted - 1, wrap = s.capacity - 1;
        // Only a longer match counts: one that also holds the byte at the best
        // length so far, which is tested first. Once the best reaches the
        // limit nothing can be longer.
        const int first = rank;
        bool stopped = false;
        std::uint8_t next = d[p + best];
        for (; rank < count; ++rank) {
            const int q = ring[(newest - rank) & wrap];
            if (p - q > kMaxDistance) {
                stopped = true;
                break;
            }
            if (d[q + best] != next)
                continue;
            const int len = matchLength(d + q, d + p, limit);
            if (len > best) {
                best = len;
                bestPos = q;
                if (best >= stopAt || best >= limit) {
                    stopped = true;
                    break;
                }
                next = d[p + best];
            }
        }
        // Where a continued search goes on: after the last position looked at.
        const int lastRank = stopped ? rank : (first < count ? count - 1 : first);
        cursorKey_ = key;
        cursorRank_ = lastRank;
        if (best < 3)
            return { 0, 0 };
        return { best, bestPos };
    }

private:
    struct Slot {
        std::int32_t key = -1;
        std::int32_t offset = 0;
        std::int32_t capacity = 0;
        std::int32_t inserted = 0;
    };

    std::int32_t keyAt(int p) const { return (data_[p] << 16) | (data_[p + 1] << 8) | data_[p + 2]; }

    std::size_t probe(std::int32_t key) const
    {
        std::size_t i = (static_cast<std::uint32_t>(key) * 2654435761u >> 8) & mask_;
        while (slots_[i].key != -1 && slots_[i].key != key)
            i = (i + 1) & mask_;
        return i;
    }

    Slot& find(std::int32_t key)
    {
        // A position is searched and then remembered: the same string twice running.
        if (key == lastKey_)
            return slots_[lastIndex_];
        std::size_t i = probe(key);
        if (slots_[i].key == -1) {
            if ((used_ + 1) * 2 > slots_.size()) {
                std::vector<Slot> old;
                old.swap(slots_);
                slots_.assign(old.size() * 2, Slot {});
                mask_ = slots_.size() - 1;
                for (const Slot& s : old) {
                    if (s.key != -1)
                        slots_[probe(s.key)] = s;
                }
                i = probe(key);
            }
            slots_[i].key = key;
            ++used_;
        }
        lastKey_ = key;
        lastIndex_ = i;
        return slots_[i];
    }

    const Bytes& data_;
    int keep_;
    std::vector<std::int32_t> pool_;
    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
    std::int32_t cursorKey_ = -1;
    int cursorRank_ = 0;
    std::int32_t lastKey_ = -1;
    std::size_t lastIndex_ = 0;
};

struct Parse {
    Bytes tokens;
    std::array<std::uint64_t, 288> litFreq {};
    std::array<std::uint64_t, 32> distFreq {};
    bool anyMatch = false;
};

Parse parse(const Bytes& data, const LevelRow& row)
{
    Parse out;
    const int n = static_cast<int>(data.size());
    out.tokens.reserve(data.size() + data.size() / 64 + 16);
    MatchIndex index(data, row.keep);
    std::size_t runAt = 0; // position of the open literal run's count byte
    int runLength = 0;

    auto closeRun = [&] {
        if (runLength > 0)
            out.tokens[runAt] = static_cast<std::uint8_t>(runLength);
        runLength = 0;
    };
    auto literal = [&](int p, bool remember) {
        if (runLength == 0) {
            runAt = out.tokens.size();
            out.tokens.push_back(0);
        }
        if (remember)
            index.insert(p);
        out.tokens.push_back(data[p]);
        ++out.litFreq[data[p]];
        if (++runLength == 127)
            closeRun();
    };

    int p = 0;
    while (p <= n - 4) {
        auto [b, q] = index.longest(p, row.stopFirst, true);
        if (b >= 3 && b < row.continueBelow) {
            auto [b2, q2] = index.longest(p, row.continueBelow, false);
            if (b2 > b) {
                b = b2;
                q = q2;
            }
        }
        if (b >= 3 && b < row.nextBelow) {
            auto [b3, q3] = index.longest(p + 1, row.nextBelow, true);
            if (b3 > b) {
                literal(p, true);
                ++p;
                b = b3;
                q = q3;
            }
        }
        if (b == 3 && p - q > 4096)
            b = 0;
        if (b >= 3) {
            closeRun();
            int d = p - q;
            out.tokens.push_back(128);
            out.tokens.push_back(static_cast<std::uint8_t>(d >> 8));
            out.tokens.push_back(static_cast<std::uint8_t>(d & 255));
            out.tokens.push_back(static_cast<std::uint8_t>(b - 3));
            ++out.distFreq[distanceCode(d)];
            ++out.litFreq[257 + lengthIndex(b)];
            out.anyMatch = true;
            for (int i = p; i < p + b && i <= n - 3; ++i)
                index.insert(i);
            p += b;
        } else {
            literal(p, true);
            ++p;
        }
    }
    for (; p < n; ++p)
        literal(p, false);
    closeRun();
    out.tokens.push_back(0);
    out.litFreq[256] = 1;
    return out;
}

// Huffman code lengths limited to maxLength. Empty when no symbol occurs.
std::vector<int> buildCodeLengths(std::vector<std::uint64_t>& freq, int maxLength)
{
    const int count = static_cast<int>(freq.size());
    int used = 0;
    for (auto f : freq)
        used += f > 0;
    if (used == 0)
        return {};
    if (used == 1) {
        for (int s = 0; s < count; ++s) {
            if (freq[s] == 0) {
                freq[s] = 1;
                break;
            }
        }
    }

    // Merge the two lightest nodes; among equal weights the higher number is
    // lighter, and the merged node keeps the number of the lighter one.
    struct Node {
        std::uint64_t weight;
        int number;
        int id;
    };
    auto heavier = [](const Node& a, const Node& b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.number < b.number;
    };
    std::priority_queue<Node, std::vector<Node>, decltype(heavier)> heap(heavier);
    std::vector<int> parent(count, -1);
    for (int s = 0; s < count; ++s) {
        if (freq[s] > 0)
            heap.push({ freq[s], s, s });
    }
    int nextId = count;
    while (heap.size() > 1) {
        Node a = heap.top();
        heap.pop();
        Node b = heap.top();
        heap.pop();
        int id = nextId++;
        parent.push_back(-1);
        parent[a.id] = id;
        parent[b.id] = id;
        heap.push({ a.weight + b.weight, a.number, id });
    }
    std::vector<int> depth(parent.size(), 0);
    for (int id = static_cast<int>(parent.size()) - 1; id >= 0; --id) {
        if (parent[id] >= 0)
            depth[id] = depth[parent[id]] + 1;
    }
    std::vector<int> lengths(count, 0);
    int longest = 0;
    for (int s = 0; s < count; ++s) {
        if (freq[s] > 0) {
            lengths[s] = depth[s];
            longest = std::max(longest, depth[s]);
        }
    }
    if (longest <= maxLength)
        return lengths;

    std::vector<int> blCount(longest + 1, 0);
    for (int s = 0; s < count; ++s)
        ++blCount[lengths[s]];
    blCount[0] = 0;
    for (int len = longest; len > maxLength; --len) {
        while (blCount[len] > 0) {
            int j = len - 2;
            while (j > 0 && blCount[j] == 0)
                --j;
            if (j <= 0)
                break;
            blCount[len] -= 2;
            blCount[len - 1] += 1;
            blCount[j + 1] += 2;
            blCount[j] -= 1;
        }
    }
    std::vector<int> order;
    for (int s = 0; s < count; ++s) {
        if (lengths[s] > 0)
            order.push_back(s);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return lengths[a] < lengths[b]; });
    std::size_t k = 0;
    for (int len = 1; len <= maxLength; ++len) {
        for (int c = 0; c < blCount[len] && k < order.size(); ++c)
            lengths[order[k++]] = len;
    }
    return lengths;
}

std::vector<std::uint32_t> canonicalCodes(const std::vector<int>& lengths)
{
    int maxLen = 0;
    for (int l : lengths)
        maxLen = std::max(maxLen, l);
    std::vector<int> blCount(maxLen + 2, 0);
    for (int l : lengths) {
        if (l > 0)
            ++blCount[l];
    }
    std::vector<std::uint32_t> next(maxLen + 2, 0);
    std::uint32_t code = 0;
    for (int len = 1; len <= maxLen; ++len) {
        code = (code + blCount[len - 1]) << 1;
        next[len] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size(), 0);
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] > 0) {
            // Codes go out most significant bit first: store them reversed.
            std::uint32_t c = next[lengths[s]]++;
            std::uint32_t r = 0;
            for (int i = 0; i < lengths[s]; ++i) {
                r = (r << 1) | (c & 1);
                c >>= 1;
            }
            codes[s] = r;
        }
    }
    return codes;
}

class BitWriter {
public:
    explicit BitWriter(Bytes& out)
        : out_(out)
    {
    }
    void send(std::uint32_t value, int bits)
    {
        acc_ |= static_cast<std::uint64_t>(value) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.push_back(static_cast<std::uint8_t>(acc_ & 255));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    void flush()
    {
        if (count_ > 0)
            out_.push_back(static_cast<std::uint8_t>(acc_ & 255));
        acc_ = 0;
        count_ = 0;
    }

private:
    Bytes& out_;
    std::uint64_t acc_ = 0;
    int count_ = 0;
};

// One code-length list as runs: (symbol, extra value) pairs, walked the same
// way for counting and for sending.
void codeLengthRuns(const std::vector<int>& lengths, std::vector<std::pair<int, int>>& runs)
{
    int prev = -1;
    int n = static_cast<int>(lengths.size());
    int next = n > 0 ? lengths[0] : 0;
    int maxCount = next == 0 ? 138 : 7;
    int minCount = next == 0 ? 3 : 4;
    int count = 0;
    for (int i = 0; i < n; ++i) {
        int cur = next;
        next = i + 1 < n ? lengths[i + 1] : -1;
        if (++count < maxCount && cur == next)
            continue;
        if (count < minCount) {
            for (int k = 0; k < count; ++k)
                runs.push_back({ cur, 0 });
        } else if (cur != 0) {
            if (cur != prev) {
                runs.push_back({ cur, 0 });
                --count;
            }
            runs.push_back({ 16, count - 3 });
        } else if (count <= 10) {
            runs.push_back({ 17, count - 3 });
        } else {
            runs.push_back({ 18, count - 11 });
        }
        count = 0;
        prev = cur;
        if (next == 0) {
            maxCount = 138;
            minCount = 3;
        } else if (cur == next) {
            maxCount = 6;
            minCount = 3;
        } else {
            maxCount = 7;
            minCount = 4;
        }
    }
}

void writeTokens(BitWriter& bits, const Bytes& tokens, const std::vector<int>& litLen,
    const std::vector<std::uint32_t>& litCode, const std::vector<int>& distLen,
    const std::vector<std::uint32_t>& distCode)
{
    std::size_t i = 0;
    while (tokens[i] != 0) {
        std::uint8_t t = tokens[i];
        if (t == 128) {
            int d = (tokens[i + 1] << 8) | tokens[i + 2];
            int len = tokens[i + 3] + 3;
            int li = lengthIndex(len);
            bits.send(litCode[257 + li], litLen[257 + li]);
            if (kLengthExtra[li])
                bits.send(len - kLengthBase[li], kLengthExtra[li]);
            int dc = distanceCode(d);
            bits.send(distCode[dc], distLen[dc]);
            if (kDistExtra[dc])
                bits.send(d - kDistBase[dc], kDistExtra[dc]);
            i += 4;
        } else {
            for (std::size_t k = 1; k <= t; ++k)
                bits.send(litCode[tokens[i + k]], litLen[tokens[i + k]]);
            i += t + 1;
        }
    }
    bits.send(litCode[256], litLen[256]);
}

} // namespace

std::uint32_t adler32(const Bytes& in)
{
    std::uint32_t a = 1, b = 0;
    std::size_t i = 0;
    while (i < in.size()) {
        std::size_t end = std::min(in.size(), i + 5552);
        for (; i < end; ++i) {
            a += in[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

Bytes encodeFlate(const Bytes& in, int level)
{
    if (level < 0 || level > 5)
        throw UnsupportedLevel("Flate level " + std::to_string(level));
    const LevelRow& row = kLevels[level];
    Parse parsed = parse(in, row);
    const std::uint64_t n = in.size();

    // Sizes of the three forms, in bytes. Stored data longer than one block
    // can carry is split over several stored blocks of 5 header bytes each.
    std::uint64_t storedBlocks = std::max<std::uint64_t>(1, (n + kStoredMax - 1) / kStoredMax);
    std::uint64_t storedSize = n + 5 * storedBlocks;

    std::vector<int> fixedLit(288), fixedDist(32, 5);
    for (int s = 0; s < 288; ++s)
        fixedLit[s] = s < 144 ? 8 : s < 256 ? 9 : s < 280 ? 7 : 8;
    auto extraCost = [&](const std::vector<int>& litLen, const std::vector<int>& distLen) {
        std::uint64_t e = 0;
        for (int s = 0; s < 288; ++s) {
            if (parsed.litFreq[s])
                e += parsed.litFreq[s] * (litLen[s] + (s >= 257 && s < 286 ? kLengthExtra[s - 257] : 0));
        }
        for (int d = 0; d < 30; ++d) {
            if (parsed.distFreq[d])
                e += parsed.distFreq[d] * (distLen[d] + kDistExtra[d]);
        }
        return e;
    };
    std::uint64_t fixedSize = (extraCost(fixedLit, fixedDist) + 3) / 8 + 1;

    int form = 0;
    std::uint64_t chosen = storedSize;
    if (fixedSize < chosen) {
        form = 1;
        chosen = fixedSize;
    }

    std::vector<int> dynLit, dynDist, clLen;
    std::vector<std::pair<int, int>> runs;
    int hlit = 0, hdist = 0, hclenLast = 3;
    if (parsed.anyMatch) {
        std::vector<std::uint64_t> lf(parsed.litFreq.begin(), parsed.litFreq.end());
        std::vector<std::uint64_t> df(parsed.distFreq.begin(), parsed.distFreq.begin() + 30);
        dynLit = buildCodeLengths(lf, 15);
        dynDist = buildCodeLengths(df, 15);
        dynDist.resize(32, 0);
        if (!dynLit.empty()) {
            for (int s = 0; s < 288; ++s) {
                if (dynLit[s])
                    hlit = s;
            }
            for (int d = 0; d < 30; ++d) {
                if (dynDist[d])
                    hdist = d;
            }
            runs.clear();
            codeLengthRuns(std::vector<int>(dynLit.begin(), dynLit.begin() + hlit + 1), runs);
            codeLengthRuns(std::vector<int>(dynDist.begin(), dynDist.begin() + hdist + 1), runs);
            std::vector<std::uint64_t> clFreq(19, 0);
            for (auto& r : runs)
                ++clFreq[r.first];
            clLen = buildCodeLengths(clFreq, 7);
            int h = 3;
            for (int i = 0; i < 19; ++i) {
                if (clLen[kCodeLengthOrder[i]])
                    h = std::max(h, i);
            }
            hclenLast = h;
            std::uint64_t e = extraCost(dynLit, dynDist) + 3 * static_cast<std::uint64_t>(h);
            for (int s = 0; s < 16; ++s)
                e += clFreq[s] * clLen[s];
            e += (clLen[16] + 2) * clFreq[16] + (clLen[17] + 3) * clFreq[17] + (clLen[18] + 7) * clFreq[18]
                + 3;
            std::uint64_t dynSize = e / 8 + 1;
            if (dynSize < chosen) {
                form = 2;
                chosen = dynSize;
            }
        }
    }

    Bytes out;
    out.reserve(static_cast<std::size_t>(chosen) + 16);
    out.push_back(0x78);
    out.push_back(0x5E);
    BitWriter bits(out);
    if (form == 0) {
        std::size_t pos = 0;
        do {
            std::size_t len = std::min<std::size_t>(kStoredMax, in.size() - pos);
            bool last = pos + len >= in.size();
            bits.send(last ? 1 : 0, 1);
            bits.send(0, 2);
            bits.flush();
            out.push_back(static_cast<std::uint8_t>(len & 255));
            out.push_back(static_cast<std::uint8_t>(len >> 8));
            out.push_back(static_cast<std::uint8_t>(~len & 255));
            out.push_back(static_cast<std::uint8_t>((~len >> 8) & 255));
            out.insert(out.end(), in.begin() + pos, in.begin() + pos + len);
            pos += len;
        } while (pos < in.size());
    } else if (form == 1) {
        bits.send(1, 1);
        bits.send(1, 2);
        writeTokens(
            bits, parsed.tokens, fixedLit, canonicalCodes(fixedLit), fixedDist, canonicalCodes(fixedDist));
        bits.flush();
    } else {
        bits.send(1, 1);
        bits.send(2, 2);
        bits.send(hlit - 256, 5);
        bits.send(hdist, 5);
        bits.send(hclenLast - 3, 4);
        for (int i = 0; i <= hclenLast; ++i)
            bits.send(clLen[kCodeLengthOrder[i]], 3);
        auto clCode = canonicalCodes(clLen);
        for (auto& r : runs) {
            bits.send(clCode[r.first], clLen[r.first]);
            if (r.first == 16)
                bits.send(r.second, 2);
            else if (r.first == 17)
                bits.send(r.second, 3);
            else if (r.first == 18)
                bits.send(r.second, 7);
        }
        writeTokens(bits, parsed.tokens, dynLit, canonicalCodes(dynLit), dynDist, canonicalCodes(dynDist));
        bits.flush();
    }
    std::uint32_t adler = adler32(in);
    out.push_back(static_cast<std::uint8_t>(adler >> 24));
    out.push_back(static_cast<std::uint8_t>(adler >> 16));
    out.push_back(static_cast<std::uint8_t>(adler >> 8));
    out.push_back(static_cast<std::uint8_t>(adler));
    return out;
}

} // namespace tkr::pdffilters
