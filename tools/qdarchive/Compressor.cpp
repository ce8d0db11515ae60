/*
 * Turns a byte span into one bit stream, block by block. For a block, MatchFinder looks up earlier
 * matches, a backward pass finds the cheapest token at each position with the help of two
 * WindowMinimum queues, and a forward pass writes the chosen tokens. One MatchFinder and one
 * Encoder serve the whole input and take its bytes once, in order. While writing, the Encoder
 * records how far the output runs ahead of the coded input, and compress derives the work size
 * from that at the end.
 */
#include "tools/qdarchive/Compressor.h"

#include "engine/io/BitStream.h"
#include "engine/io/Decompress.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>
#include <limits>

namespace {

constexpr uint32_t kWindow = LzCoding::kMaxDistance;
constexpr uint32_t kMinMatch = LzCoding::kMinCopyLength;
constexpr uint32_t kMaxMatch = LzCoding::kMaxCopyLength;
constexpr uint32_t kMaxRun = LzCoding::kMaxRun;
constexpr uint32_t kCopyBits = LzCoding::kCopyBits;
constexpr uint32_t kRunHeaderBits = LzCoding::kRunHeaderBits;
constexpr uint32_t kMaxHashBits = 16;
constexpr uint32_t kMinHashBits = 8;
constexpr uint32_t kMaxChain = 8192;
// Token choice runs per block so its tables stay small on large files;
// matches still reach back across block boundaries.
constexpr size_t kBlock = size_t{1} << 20;

// Reads 4 bytes, so the caller must have that many left. The shift keeps the top bits of the
// product, where the input bits mix best, and gives an index below 2^bits.
uint32_t hash4(const uint8_t* p, uint32_t bits)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v * 2654435761u) >> (32 - bits);
}

// Small inputs get small tables: setting them up would cost more than coding.
uint32_t hashBitsFor(size_t size)
{
    // 100 bytes have bit width 7 and get the minimum of 8 bits, 5000 bytes get 13, and 1 MiB would
    // need 21 but gets 16.
    return std::clamp<uint32_t>(static_cast<uint32_t>(std::bit_width(size)), kMinHashBits, kMaxHashBits);
}

// Longest match at each position, fed positions in increasing order.
class MatchFinder {
public:
    MatchFinder(const uint8_t* data, size_t size)
        : data_(data),
          size_(size),
          hashBits_(hashBitsFor(size)),
          head_(size_t{1} << hashBits_, 0),
          // Positions in the window never share a slot: a power of two at
          // least the window, or the whole input.
          prev_(std::bit_ceil(std::clamp<size_t>(size, 1, kWindow)), 0),
          prevMask_(prev_.size() - 1)
    {
    }

    // Call it for consecutive positions, without gaps: a call also enters pos into the chains, and
    // the shortcut below relies on the previous call having been for pos - 1. Length 0 means no
    // match; so near the end that no copy fits, the position is not entered either.
    void find(size_t pos, uint32_t& length, uint32_t& distance)
    {
        length = 0;
        distance = 0;
        if (size_ - pos < kMinMatch) {
            return;
        }
        const auto limit = static_cast<uint32_t>(std::min<size_t>(kMaxMatch, size_ - pos));
        // A run usually continues at the distance that served the last
        // position, and all but one byte of that match is known to agree.
        if (lastDistance_ != 0 && lastDistance_ <= pos) {
            // If the last position matched 10 bytes at some distance, this one matches at least 9
            // there, so comparing starts at byte 9.
            const uint32_t known = lastLength_ > 1 ? std::min(lastLength_ - 1, limit) : 0;
            consider(pos, pos - lastDistance_, limit, length, distance, known);
        }
        const uint32_t h = hash4(data_ + pos, hashBits_);
        uint32_t candidate = head_[h];  // position + 1, 0 for none
        const size_t oldest = pos > kWindow ? pos - kWindow : 0;
        for (uint32_t depth = 0; candidate != 0 && length < limit && depth < kMaxChain; ++depth) {
            const size_t at = candidate - 1;
            // Chains run from newest to oldest, so the first candidate beyond the window ends the
            // search.
            if (at < oldest) {
                break;
            }
            consider(pos, at, limit, length, distance);
            candidate = prev_[at & prevMask_];
        }
        // Entered only after the walk: pos would otherwise match itself, and in a full-size table
        // it takes the slot of pos - kWindow, which the walk may still have needed.
        prev_[pos & prevMask_] = head_[h];
        head_[h] = static_cast<uint32_t>(pos + 1);
        lastDistance_ = distance;
        lastLength_ = length;
    }

private:
    void consider(size_t pos, size_t at, uint32_t limit, uint32_t& length, uint32_t& distance,
                  uint32_t known = 0) const
    {
        const uint8_t* a = data_ + pos;
        const uint8_t* b = data_ + at;
        // A longer match must agree at the byte just past the current best, so one comparison
        // rejects most candidates cheaply. The index stays in range because find stops once length
        // reaches limit.
        if (length > 0 && a[length] != b[length]) {
            return;
        }
        uint32_t n = known;
        // b may run on into the bytes at pos itself, so a repeated byte matches at distance 1.
        while (n < limit && a[n] == b[n]) {
            ++n;
        }
        // Strictly longer, so on a tie the candidate seen first stays.
        if (n >= kMinMatch && n > length) {
            length = n;
            distance = static_cast<uint32_t>(pos - at);
        }
    }

    const uint8_t* data_;
    size_t size_;
    uint32_t hashBits_;
    // Newest position + 1 for each hash value.
    std::vector<uint32_t> head_;
    // The next older position + 1 in the same chain, indexed by position & prevMask_.
    std::vector<uint32_t> prev_;
    size_t prevMask_;
    uint32_t lastDistance_ = 0;
    uint32_t lastLength_ = 0;
};

// Sliding minimum over a window that moves toward smaller indices.
class WindowMinimum {
public:
    // Indices must arrive in decreasing order. An older item expires sooner, so once a new value
    // is no larger, the older one can never be the minimum again. After (5, 30), (4, 20) and (3,
    // 25), items 3 and 4 remain and the minimum is 20; expiring above 3 then leaves 25.
    void add(uint32_t index, uint64_t value)
    {
        while (!items_.empty() && items_.front().value >= value) {
            items_.pop_front();
        }
        items_.push_front({index, value});
    }
    void expireAbove(uint32_t index)
    {
        while (!items_.empty() && items_.back().index > index) {
            items_.pop_back();
        }
    }
    bool empty() const { return items_.empty(); }
    // The back holds the minimum. It must exist, so the encoder adds an item before it reads.
    uint32_t index() const { return items_.back().index; }
    uint64_t value() const { return items_.back().value; }

private:
    struct Item {
        uint32_t index;
        uint64_t value;
    };
    std::deque<Item> items_;
};

class Encoder {
public:
    // Only a pointer is passed on, so out must have room for the longest coding, as compress
    // arranges.
    Encoder(std::span<const uint8_t> data, uint8_t* out) : data_(data), stream_(out) {}

    void run()
    {
        stream_.writeBits(0, LzCoding::kPadBits);  // pad, filled in at the end
        MatchFinder finder(data_.data(), data_.size());
        for (size_t start = 0; start < data_.size(); start += kBlock) {
            encodeBlock(finder, start, std::min(data_.size(), start + kBlock));
        }
    }

    // The stream's position restarts from a lower value after a rebase; bitsBase_ makes up the
    // difference.
    uint64_t bits() const { return bitsBase_ + static_cast<uint64_t>(stream_.getPosition()); }
    // Largest (output bits - input bits) seen after any token.
    int64_t deficit() const { return deficit_; }

private:
    enum : uint8_t { kLiteral, kCopy };

    void encodeBlock(MatchFinder& finder, size_t start, size_t end)
    {
        const auto n = static_cast<uint32_t>(end - start);
        length_.assign(n, 0);
        distance_.assign(n, 0);
        for (uint32_t i = 0; i < n; ++i) {
            uint32_t length = 0;
            uint32_t distance = 0;
            finder.find(start + i, length, distance);
            // Tokens may not cross the block's end, so a match is cut there, possibly below the
            // minimum length, and is then ignored. The longest copy fits 8 bits and the largest
            // distance 16.
            length_[i] = static_cast<uint8_t>(std::min<uint32_t>(length, n - i));
            distance_[i] = static_cast<uint16_t>(distance);
        }

        // cost[i]: fewest bits for block bytes i..n; choice[i]: the first token.
        cost_.assign(n + 1, 0);
        choiceKind_.assign(n, kLiteral);
        choiceLength_.assign(n, 0);
        WindowMinimum runs;    // over cost[j] + 8 j, j in i+1 .. i+128
        WindowMinimum copies;  // over cost[j], j in i+4 .. i+131
        // Runs backward because the cost at i depends on the costs after it.
        for (uint32_t i = n; i-- > 0;) {
            // A run from i to j costs the header + 8 (j - i) + cost[j]. Moving 8 i outside leaves
            // a key that is the same for every i, so one queue serves them all. With n = 10 and i
            // = 7, the key at 10 is 80, and 80 - 56 leaves 24 bits for three literals.
            runs.add(i + 1, cost_[i + 1] + 8 * static_cast<uint64_t>(i + 1));
            runs.expireAbove(i + kMaxRun);
            if (i + kMinMatch <= n) {
                copies.add(i + kMinMatch, cost_[i + kMinMatch]);
            }
            copies.expireAbove(i + kMaxMatch);

            const uint64_t runCost = kRunHeaderBits + runs.value() - 8 * static_cast<uint64_t>(i);
            uint64_t best = runCost;
            uint8_t kind = kLiteral;
            uint32_t take = runs.index() - i;

            // A prefix of a match is a match at the same distance, so shorter copies are
            // candidates too and win when what follows them is cheaper.
            const uint32_t longest = length_[i];
            if (longest >= kMinMatch) {
                uint32_t bestLength = 0;
                uint64_t bestRest = std::numeric_limits<uint64_t>::max();
                if (longest == std::min<uint32_t>(kMaxMatch, n - i)) {
                    bestLength = copies.index() - i;  // the whole window is reachable
                    bestRest = copies.value();
                } else {
                    for (uint32_t l = kMinMatch; l <= longest; ++l) {
                        if (cost_[i + l] < bestRest) {
                            bestRest = cost_[i + l];
                            bestLength = l;
                        }
                    }
                }
                // On equal cost the copy is taken.
                if (kCopyBits + bestRest <= best) {
                    best = kCopyBits + bestRest;
                    kind = kCopy;
                    take = bestLength;
                }
            }
            cost_[i] = best;
            choiceKind_[i] = kind;
            choiceLength_[i] = static_cast<uint8_t>(take);
        }

        // Follows the choices from the block's start. A token covers at least one byte, so the
        // loop advances.
        for (uint32_t i = 0; i < n;) {
            const uint32_t take = choiceLength_[i];
            if (choiceKind_[i] == kCopy) {
                writeCopy(take, distance_[i]);
            } else {
                writeRun(data_.data() + start + i, take);
            }
            i += take;
            output_ += take;
            const int64_t gap = static_cast<int64_t>(output_ * 8) - static_cast<int64_t>(bits());
            deficit_ = std::max(deficit_, gap);
        }
    }

    // Length and distance are stored less their minimum, so the smallest copy writes zeros and no
    // code is wasted.
    void writeCopy(uint32_t length, uint32_t distance)
    {
        rebase();
        stream_.writeBit(true);
        stream_.writeBits(length - kMinMatch, LzCoding::kLengthBits);
        stream_.writeBits(distance - 1, LzCoding::kDistanceBits);
    }

    void writeRun(const uint8_t* bytes, uint32_t count)
    {
        rebase();
        stream_.writeBit(false);
        stream_.writeBits(count - 1, LzCoding::kCountBits);
        for (uint32_t k = 0; k < count; ++k) {
            stream_.writeU8(bytes[k]);
        }
    }

    // Called before a token, never inside one. The stream returns the bytes it moved past, which
    // are added as bits so that the total stays the same.
    void rebase()
    {
        if (stream_.getPosition() >= BitStream::kRebaseBits) {
            bitsBase_ += static_cast<uint64_t>(stream_.rebase()) * 8;
        }
    }

    std::span<const uint8_t> data_;
    BitStream stream_;
    uint64_t bitsBase_ = 0;
    uint64_t output_ = 0;
    int64_t deficit_ = 0;
    std::vector<uint8_t> length_;
    std::vector<uint16_t> distance_;
    std::vector<uint64_t> cost_;
    std::vector<uint8_t> choiceKind_;
    std::vector<uint8_t> choiceLength_;
};

} // namespace

CodedData compress(std::span<const uint8_t> data)
{
    CodedData result;
    // No coding is longer than all-literal runs.
    const size_t bound = data.size() + data.size() / kMaxRun + data.size() / kBlock + 8;
    result.bytes.assign(bound, 0);
    Encoder encoder(data, result.bytes.data());
    encoder.run();

    const uint64_t bits = encoder.bits();
    const size_t stored = static_cast<size_t>((bits + 7) / 8);
    result.bytes.resize(stored);
    BitStream header(result.bytes.data());
    // Overwrites the pad field that run left as 0, which is possible only now that the length is
    // known: 45 bits fill 6 bytes, so the pad is 48 - 45 = 3.
    header.writeBits(static_cast<uint32_t>(stored * 8 - bits), LzCoding::kPadBits);

    // In place the input starts at work - stored: every token must leave the
    // output at or behind the input bits read so far.
    uint64_t work = std::max<uint64_t>(stored, data.size());
    if (encoder.deficit() > 0) {
        // If 131 bytes are out after 40 coded bits, the deficit is 1048 - 40 = 1008 bits, or 126
        // bytes. Input placed at offset 126 has then been read up to 126 + 5 = 131, exactly where
        // the output ends. Rounding up covers a deficit that is not whole bytes.
        work = std::max<uint64_t>(work, stored + (static_cast<uint64_t>(encoder.deficit()) + 7) / 8);
    }
    result.workSize = static_cast<uint32_t>(work);
    return result;
}
