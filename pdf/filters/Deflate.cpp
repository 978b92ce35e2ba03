// The writer's own Deflate encoder: a greedy parse with one step of look-ahead
// into a compact token buffer, then one final block in the smallest of the
// stored, fixed and dynamic forms, wrapped as a zlib stream.
#include "pdf/filters/Filters.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <queue>
#include <utility>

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
// Positions before a stretch that the match index holds with it: at least
// as far back as a match reaches.
constexpr int kWindow = 1 << 15;
// The positions the match index is built for at a time.
constexpr int kStretch = 1 << 16;
// The tokens go into pieces of this size; an encoder keeps pieces of up to
// kKeptTokens bytes for the next call.
constexpr std::size_t kTokenPiece = 1u << 16;
constexpr std::size_t kKeptTokens = 1u << 20;
// Inputs above this size count as large.
constexpr std::size_t kLargeInput = 1u << 20;
// Length index (0-28) of every match length 3-258, looked up instead of searched.
constexpr std::array<std::uint8_t, kMaxMatch + 1> kLengthIndex = [] {
    std::array<std::uint8_t, kMaxMatch + 1> t {};
    int i = 0;
    for (int length = 3; length <= kMaxMatch; ++length) {
        while (i < 28 && kLengthBase[i + 1] <= length)
            ++i;
        t[length] = static_cast<std::uint8_t>(i);
    }
    return t;
}();

// Distance codes by distance - 1: the first 256 entries for distances up to
// 256, then one entry per 128 distances, as every code from 16 on starts one
// past a multiple of 128.
constexpr std::array<std::uint8_t, 512> kDistanceCode = [] {
    std::array<std::uint8_t, 512> t {};
    int code = 0;
    for (int d = 1; d <= 256; ++d) {
        while (code < 29 && kDistBase[code + 1] <= d)
            ++code;
        t[d - 1] = static_cast<std::uint8_t>(code);
    }
    for (int k = 2; k < 256; ++k) {
        const int d = k * 128 + 1;
        while (code < 29 && kDistBase[code + 1] <= d)
            ++code;
        t[256 + k] = static_cast<std::uint8_t>(code);
    }
    return t;
}();

inline int lengthIndex(int length)
{
    return kLengthIndex[length];
}

inline int distanceCode(int distance)
{
    return distance <= 256 ? kDistanceCode[distance - 1] : kDistanceCode[256 + ((distance - 1) >> 7)];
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

// The tail bytes a candidate must share with the string being matched to be
// longer than `best`: those of offsets 3 up to best, as far as the tail goes.
inline std::uint64_t tailMask(int best)
{
    const int bytes = std::min(best, 10) - 2;
    return bytes >= 8 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << (8 * bytes)) - 1;
}

// The highest index from `from` down to `to` whose tail agrees with `want`
// under `need`, or to - 1.
inline int nextCandidate(const std::uint64_t* tails, int from, int to, std::uint64_t want, std::uint64_t need)
{
    int j = from;
    for (; j - 3 >= to; j -= 4) {
        const bool a = ((tails[j] ^ want) & need) == 0;
        const bool b = ((tails[j - 1] ^ want) & need) == 0;
        const bool c = ((tails[j - 2] ^ want) & need) == 0;
        const bool e = ((tails[j - 3] ^ want) & need) == 0;
        if (a | b | c | e)
            return a ? j : b ? j - 1 : c ? j - 2 : j - 3;
    }
    for (; j >= to; --j) {
        if (((tails[j] ^ want) & need) == 0)
            return j;
    }
    return j;
}

} // namespace

namespace deflate {

struct Match {
    int length = 0; // 0: none
    int position = 0;
};

// The positions of every 3-byte string within reach of a match, by string.
// A search at p may use every position before it that starts the same
// string, no more than the `keep` newest and none more than 32,767 back:
// which ones those are follows from the data alone, so the index is built
// ahead, for a stretch of positions at a time together with the 32,768
// before it. It sorts those positions by their string and, within a string,
// by position, each with the eight bytes that follow its string. The
// candidates of a search are then one run of entries, newest last, and a
// candidate that cannot be longer than the best match so far is passed over
// on its eight bytes alone, without reading the data. The index has a fixed
// size and is rebuilt in place for each stretch, so memory and the work per
// position stay the same however many distinct strings the data holds.
class MatchIndex {
public:
    void reset(const Bytes& data, int keep)
    {
        data_ = data.data();
        n_ = static_cast<int>(data.size());
        keep_ = keep;
        indexed_ = std::max(n_ - 2, 0);
        const auto most = static_cast<std::size_t>(std::min(indexed_, kWindow + kStretch));
        order_.resize(most);
        position_.resize(most);
        tail_.resize(most);
        group_.resize(most);
        entry_.resize(static_cast<std::size_t>(std::min(indexed_, kStretch)));
        from_ = 0;
        to_ = 0;
    }

    // Gives back the index's memory.
    void release()
    {
        for (auto* v : { &order_, &tail_ })
            std::vector<std::uint64_t>().swap(*v);
        for (auto* v : { &high_, &position_, &group_, &entry_ })
            std::vector<std::int32_t>().swap(*v);
    }

    // The longest match at p among the positions before `before` (p, or p - 1
    // when p - 1 is not yet part of the parse), searching from the newest
    // position, that is longer than `atLeast` bytes and at least 3; the
    // search stops at the first candidate that reaches `stopAt`. Positions
    // are searched in increasing order.
    Match longest(int p, int before, int stopAt, int atLeast = 2)
    {
        if (p >= to_)
            build(p - p % kStretch);
        // A match never reaches the last byte of the data.
        const int limit = std::min(kMaxMatch, n_ - 1 - p);
        int best = atLeast;
        if (best >= limit)
            return {};
        // The entries of a position a few on are read soon: they are asked
        // for ahead, so that they are at hand by then.
        if (p + kAhead < to_) {
            const auto k = static_cast<std::size_t>(entry_[static_cast<std::size_t>(p + kAhead - from_)]);
            __builtin_prefetch(&group_[k]);
            __builtin_prefetch(&tail_[k - (k > 0)]);
            __builtin_prefetch(&position_[k - (k > 0)]);
        }
        const std::int32_t at = entry_[static_cast<std::size_t>(p - from_)];
        const std::int32_t* const position = position_.data();
        // The candidates: the entries of the string before p's own, from
        // the newest before `before` back to the `keep`-th, as far as reach.
        int hi = at - 1;
        const int first = group_[static_cast<std::size_t>(at)];
        if (hi >= first && position[hi] >= before)
            --hi;
        int lo = std::max(first, hi - keep_ + 1);
        const int reach = p - kMaxDistance;
        if (lo <= hi && position[lo] < reach)
            lo = static_cast<int>(std::lower_bound(position + lo, position + hi + 1, reach) - position);
        if (lo > hi)
            return {};
        const std::uint8_t* const d = data_;
        const std::uint64_t* const tail = tail_.data();
        const std::uint64_t want = tailAt(p);
        // Only a longer match counts: one that also holds the bytes up to the
        // best length so far, of which the tails show the eight after the
        // string and the data the one at the best length.
        std::uint64_t need = tailMask(best);
        std::uint8_t next = d[p + best];
        int bestPos = 0;
        int j = hi;
        while ((j = nextCandidate(tail, j, lo, want, need)) >= lo) {
            const int q = position[j];
            if (d[q + best] == next) {
                const int len = matchLength(d + q, d + p, limit);
                if (len > best) {
                    best = len;
                    bestPos = q;
                    if (best >= stopAt || best >= limit)
                        return { best, bestPos };
                    next = d[p + best];
                    need = tailMask(best);
                }
            }
            --j;
        }
        if (best <= atLeast)
            return {};
        return { best, bestPos };
    }

private:
    static constexpr int kAhead = 8;

    // Sorts the positions of the stretch from `start` on, and the kWindow
    // before it, by string and position: by the string's first byte, then
    // (keeping that order) by the other two.
    void build(int start)
    {
        from_ = start;
        to_ = std::min(indexed_, start + kStretch);
        const int first = std::max(0, start - kWindow);
        const int count = to_ - first;
        std::array<std::int32_t, 256> low {};
        std::vector<std::int32_t>& high = high_;
        high.assign(std::size_t { 1 } << 16, 0);
        for (int q = first; q < to_; ++q) {
            ++low[data_[q]];
            ++high[keyAt(q) >> 8];
        }
        std::int32_t sum = 0;
        for (auto& c : low)
            sum += std::exchange(c, sum);
        sum = 0;
        for (auto& c : high)
            sum += std::exchange(c, sum);
        for (int q = first; q < to_; ++q)
            order_[static_cast<std::size_t>(low[data_[q]]++)]
                = (std::uint64_t { keyAt(q) } << 32) | static_cast<std::uint32_t>(q);
        // For a moment each entry's string stands where its first entry will.
        for (int i = 0; i < count; ++i) {
            const std::uint64_t v = order_[static_cast<std::size_t>(i)];
            const auto q = static_cast<std::int32_t>(v & 0xFFFFFFFF);
            const auto key = static_cast<std::int32_t>(v >> 32);
            const auto j = static_cast<std::size_t>(high[static_cast<std::size_t>(key >> 8)]++);
            position_[j] = q;
            tail_[j] = tailAt(q);
            group_[j] = key;
            if (q >= start)
                entry_[static_cast<std::size_t>(q - start)] = static_cast<std::int32_t>(j);
        }
        std::int32_t last = -1;
        std::int32_t begins = 0;
        for (int j = 0; j < count; ++j) {
            std::int32_t& g = group_[static_cast<std::size_t>(j)];
            if (g != last) {
                last = g;
                begins = j;
            }
            g = begins;
        }
    }

    // The 3-byte string at p, its first byte in the lowest bits.
    std::uint32_t keyAt(int p) const
    {
        return data_[p] | (std::uint32_t { data_[p + 1] } << 8) | (std::uint32_t { data_[p + 2] } << 16);
    }

    // The eight bytes that follow the 3-byte string at p, the first in the
    // lowest bits; bytes past the end of the data count as 0.
    std::uint64_t tailAt(int p) const
    {
        const int from = p + 3;
        std::uint64_t w = 0;
        if (from + 8 <= n_) {
            std::memcpy(&w, data_ + from, 8);
            if constexpr (std::endian::native == std::endian::big)
                w = __builtin_bswap64(w);
            return w;
        }
        for (int k = 0; from + k < n_ && k < 8; ++k)
            w |= static_cast<std::uint64_t>(data_[from + k]) << (8 * k);
        return w;
    }

    const std::uint8_t* data_ = nullptr;
    int n_ = 0;
    int keep_ = 0;
    int indexed_ = 0; // the positions that start a 3-byte string
    // The stretch the index is built for.
    int from_ = 0, to_ = 0;
    // While the index is built: the positions, each with its string, by
    // the string's first byte, and the entries per value of the other two.
    std::vector<std::uint64_t> order_;
    std::vector<std::int32_t> high_;
    // The entries, by string and position: the position, the eight bytes
    // after its string and the first entry of its string.
    std::vector<std::int32_t> position_;
    std::vector<std::uint64_t> tail_;
    std::vector<std::int32_t> group_;
    // The entry of each position of the stretch.
    std::vector<std::int32_t> entry_;
};

} // namespace deflate

struct FlateEncoder::Work {
    deflate::MatchIndex index;
    // The tokens, in pieces each ended by 0: a large input takes no more
    // than its tokens need, and nothing is copied as they grow.
    std::vector<std::unique_ptr<std::uint8_t[]>> pieces;
    std::size_t piecesUsed = 0;
    std::array<std::uint64_t, 288> litFreq {};
    std::array<std::uint64_t, 32> distFreq {};
    bool anyMatch = false;

    void parse(const Bytes& data, const LevelRow& row);
    std::uint8_t* nextPiece()
    {
        if (piecesUsed == pieces.size())
            pieces.emplace_back(new std::uint8_t[kTokenPiece]);
        return pieces[piecesUsed++].get();
    }
};

// The parse of the data as tokens: literal runs (a count byte 1-127 and the
// bytes) and matches (128, the distance high and low, the length minus 3),
// with the frequencies of the symbols they become.
void FlateEncoder::Work::parse(const Bytes& data, const LevelRow& row)
{
    const int n = static_cast<int>(data.size());
    litFreq.fill(0);
    distFreq.fill(0);
    anyMatch = false;
    index.reset(data, row.keep);
    piecesUsed = 0;
    std::uint8_t* out = nextPiece();
    std::size_t at = 0;
    std::size_t runAt = 0; // position of the open literal run's count byte
    int runLength = 0;

    auto closeRun = [&] {
        if (runLength > 0)
            out[runAt] = static_cast<std::uint8_t>(runLength);
        runLength = 0;
    };
    // Room for the next token (a match, or a literal with a new run) and
    // the 0 that ends the piece; a literal run does not go on in the next.
    auto room = [&] {
        if (at + 5 > kTokenPiece) {
            closeRun();
            out[at] = 0;
            out = nextPiece();
            at = 0;
        }
    };
    auto literal = [&](int p) {
        room();
        if (runLength == 0) {
            runAt = at;
            out[at++] = 0;
        }
        out[at++] = data[p];
        ++litFreq[data[p]];
        if (++runLength == 127)
            closeRun();
    };

    int p = 0;
    while (p <= n - 4) {
        // A search stopping at a match of G bytes, followed, when that match
        // is shorter than Z, by one going on along the same list for a longer
        // match and stopping at Z, finds what one search stopping at Z finds.
        deflate::Match m = index.longest(p, p, std::max(row.stopFirst, row.continueBelow));
        if (m.length >= 3 && m.length < row.nextBelow) {
            // p is not part of the parse yet: the look at p + 1 takes the
            // positions before p.
            const deflate::Match ahead = index.longest(p + 1, p, row.nextBelow, m.length);
            if (ahead.length > m.length) {
                literal(p);
                ++p;
                m = ahead;
            }
        }
        if (m.length == 3 && p - m.position > 4096)
            m.length = 0;
        if (m.length >= 3) {
            closeRun();
            room();
            const int d = p - m.position;
            out[at] = 128;
            out[at + 1] = static_cast<std::uint8_t>(d >> 8);
            out[at + 2] = static_cast<std::uint8_t>(d & 255);
            out[at + 3] = static_cast<std::uint8_t>(m.length - 3);
            at += 4;
            ++distFreq[distanceCode(d)];
            ++litFreq[257 + lengthIndex(m.length)];
            anyMatch = true;
            p += m.length;
        } else {
            literal(p);
            ++p;
        }
    }
    for (; p < n; ++p)
        literal(p);
    closeRun();
    out[at] = 0;
    litFreq[256] = 1;
    // A large input gives the index's memory back before the output is
    // made; the many small streams of a document keep it.
    if (data.size() > kLargeInput)
        index.release();
}

namespace {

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

// Bits into a buffer sized beforehand, least significant first, 32 at a time.
class BitWriter {
public:
    explicit BitWriter(std::uint8_t* at)
        : at_(at)
    {
    }
    // value < 2^bits, bits <= 32
    void send(std::uint64_t value, int bits)
    {
        acc_ |= value << count_;
        count_ += bits;
        if (count_ >= 32) {
            at_[0] = static_cast<std::uint8_t>(acc_);
            at_[1] = static_cast<std::uint8_t>(acc_ >> 8);
            at_[2] = static_cast<std::uint8_t>(acc_ >> 16);
            at_[3] = static_cast<std::uint8_t>(acc_ >> 24);
            at_ += 4;
            acc_ >>= 32;
            count_ -= 32;
        }
    }
    // Completes the last byte with zero bits.
    void flush()
    {
        for (; count_ > 0; count_ -= 8) {
            *at_++ = static_cast<std::uint8_t>(acc_);
            acc_ >>= 8;
        }
        acc_ = 0;
        count_ = 0;
    }
    void put(const std::uint8_t* bytes, std::size_t n)
    {
        std::memcpy(at_, bytes, n);
        at_ += n;
    }
    std::uint8_t* at() const { return at_; }

private:
    std::uint8_t* at_;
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

// The tokens in the codes given, then the end of the block. A match goes out
// as its length code and extra bits in one piece and its distance code and
// extra bits in another.
void writeTokens(BitWriter& bits, const std::vector<std::unique_ptr<std::uint8_t[]>>& pieces,
    std::size_t piecesUsed, const std::vector<int>& litLen, const std::vector<std::uint32_t>& litCode,
    const std::vector<int>& distLen, const std::vector<std::uint32_t>& distCode)
{
    std::array<std::uint32_t, kMaxMatch + 1> lengthBits {};
    std::array<std::uint8_t, kMaxMatch + 1> lengthCount {};
    for (int len = 3; len <= kMaxMatch; ++len) {
        const int li = lengthIndex(len);
        const int s = 257 + li;
        lengthBits[len] = litCode[s] | (static_cast<std::uint32_t>(len - kLengthBase[li]) << litLen[s]);
        lengthCount[len] = static_cast<std::uint8_t>(litLen[s] + kLengthExtra[li]);
    }
    for (std::size_t piece = 0; piece < piecesUsed; ++piece) {
        const std::uint8_t* t = pieces[piece].get();
        while (*t != 0) {
            if (*t == 128) {
                const int d = (t[1] << 8) | t[2];
                const int len = t[3] + 3;
                bits.send(lengthBits[len], lengthCount[len]);
                const int dc = distanceCode(d);
                bits.send(distCode[dc] | (static_cast<std::uint64_t>(d - kDistBase[dc]) << distLen[dc]),
                    distLen[dc] + kDistExtra[dc]);
                t += 4;
            } else {
                const int run = *t++;
                for (int k = 0; k < run; ++k)
                    bits.send(litCode[t[k]], litLen[t[k]]);
                t += run;
            }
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

FlateEncoder::FlateEncoder()
    : work_(std::make_unique<Work>())
{
}

FlateEncoder::~FlateEncoder() = default;

Bytes FlateEncoder::encode(const Bytes& in, int level)
{
    if (level < 0 || level > 5)
        throw UnsupportedLevel("Flate level " + std::to_string(level));
    Work& w = *work_;
    w.parse(in, kLevels[level]);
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
            if (w.litFreq[s])
                e += w.litFreq[s] * (litLen[s] + (s >= 257 && s < 286 ? kLengthExtra[s - 257] : 0));
        }
        for (int d = 0; d < 30; ++d) {
            if (w.distFreq[d])
                e += w.distFreq[d] * (distLen[d] + kDistExtra[d]);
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
    if (w.anyMatch) {
        std::vector<std::uint64_t> lf(w.litFreq.begin(), w.litFreq.end());
        std::vector<std::uint64_t> df(w.distFreq.begin(), w.distFreq.begin() + 30);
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

    // The header, the block of the size worked out above, the checksum; the
    // bit writer may store up to four bytes past the last one it completes.
    Bytes out(static_cast<std::size_t>(chosen) + 2 + 4 + 8);
    out[0] = 0x78;
    out[1] = 0x5E;
    BitWriter bits(out.data() + 2);
    if (form == 0) {
        std::size_t pos = 0;
        do {
            std::size_t len = std::min<std::size_t>(kStoredMax, in.size() - pos);
            bool last = pos + len >= in.size();
            bits.send(last ? 1 : 0, 1);
            bits.send(0, 2);
            bits.flush();
            const std::uint8_t lengths[4]
                = { static_cast<std::uint8_t>(len & 255), static_cast<std::uint8_t>(len >> 8),
                      static_cast<std::uint8_t>(~len & 255), static_cast<std::uint8_t>((~len >> 8) & 255) };
            bits.put(lengths, 4);
            if (len > 0)
                bits.put(in.data() + pos, len);
            pos += len;
        } while (pos < in.size());
    } else if (form == 1) {
        bits.send(1, 1);
        bits.send(1, 2);
        writeTokens(bits, w.pieces, w.piecesUsed, fixedLit, canonicalCodes(fixedLit), fixedDist,
            canonicalCodes(fixedDist));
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
        writeTokens(
            bits, w.pieces, w.piecesUsed, dynLit, canonicalCodes(dynLit), dynDist, canonicalCodes(dynDist));
        bits.flush();
    }
    std::size_t size = static_cast<std::size_t>(bits.at() - out.data());
    std::uint32_t adler = adler32(in);
    out[size] = static_cast<std::uint8_t>(adler >> 24);
    out[size + 1] = static_cast<std::uint8_t>(adler >> 16);
    out[size + 2] = static_cast<std::uint8_t>(adler >> 8);
    out[size + 3] = static_cast<std::uint8_t>(adler);
    out.resize(size + 4);
    // A large input leaves many token pieces; they are not kept.
    if (w.pieces.size() > kKeptTokens / kTokenPiece)
        w.pieces.resize(kKeptTokens / kTokenPiece);
    return out;
}

Bytes encodeFlate(const Bytes& in, int level)
{
    FlateEncoder encoder;
    return encoder.encode(in, level);
}

} // namespace tkr::pdffilters
