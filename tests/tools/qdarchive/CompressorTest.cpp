/*
 * Checks the compressor against the engine's in-place decoder and against an independent
 * calculation of the smallest possible output. Test data comes from wordSalad, seeded noise,
 * simple runs and, where available, a real English text. decodeInPlace lays out the buffer and
 * runs the decoder, and optimalBytes computes the size that compress has to match.
 */
#include "tools/qdarchive/Compressor.h"

#include "engine/io/Decompress.h"
#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// Words drawn from a small vocabulary: matches of every length and distance.
std::vector<uint8_t> wordSalad(size_t n, uint32_t seed)
{
    static const char* words[] = {"the ", "loader ", "reads ", "archive ", "entries ", "and ",
                                  "decodes ", "them ", "in ", "place, ", "never ", "past ",
                                  "its ", "buffer. ", "A ", "copy ", "token ", "repeats "};
    // The generator's sequence is fixed by the standard, so a seed gives the same text on every
    // platform.
    std::mt19937 rng(seed);
    std::string s;
    while (s.size() < n) {
        s += words[rng() % std::size(words)];
    }
    // The last word may overshoot n and is cut off.
    s.resize(n);
    return {s.begin(), s.end()};
}

// Decodes in place exactly as the archive reader does.
bool decodeInPlace(const CodedData& coded, uint32_t work, uint32_t unpacked, std::vector<uint8_t>& out)
{
    const auto stored = static_cast<uint32_t>(coded.bytes.size());
    // The coded bytes sit at the end of the work area while output grows from the front, so
    // writing must not overtake reading. With work 30 and stored 10 they occupy bytes 20 to 29.
    // work must be at least stored, or the subtraction wraps. The extra byte keeps the buffer
    // non-empty for empty data.
    out.assign(std::max<size_t>(work, size_t{unpacked} + 1), 0);
    std::copy(coded.bytes.begin(), coded.bytes.end(), out.begin() + (work - stored));
    uint32_t produced = 0;
    const bool ok = decompressInPlace(out.data(), work, stored, unpacked, produced);
    out.resize(produced);
    return ok && produced == unpacked;
}

// Fewest bits any coding of data can take, by exhaustive search for the
// longest match at every position: the yardstick for the encoder.
uint64_t optimalBytes(const std::vector<uint8_t>& d)
{
    const size_t n = d.size();
    std::vector<uint32_t> longest(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t limit = std::min<size_t>(131, n - i);
        for (size_t j = i > 8192 ? i - 8192 : 0; j < i && longest[i] < limit; ++j) {
            uint32_t k = 0;
            // The match may run past i into the bytes it is producing itself. That is how a run is
            // copied from distance 1.
            while (k < limit && d[i + k] == d[j + k]) {
                ++k;
            }
            longest[i] = std::max(longest[i], k);
        }
    }
    std::vector<uint64_t> cost(n + 1, 0);
    // Costs are filled in from the end, so cost[i] rests on finished values. A literal run of k
    // bytes costs 8 + 8k bits, a copy 21. For a run of 132 equal bytes, one literal (16) and one
    // copy of 131 (21) make 37 bits; with the 3 fixed bits that rounds up to 5 bytes.
    for (size_t i = n; i-- > 0;) {
        uint64_t best = UINT64_MAX;
        for (size_t k = 1; k <= 128 && i + k <= n; ++k) {
            best = std::min<uint64_t>(best, 8 + 8 * k + cost[i + k]);
        }
        // A prefix of a match is a match as well, so knowing the longest one covers every shorter
        // length.
        for (size_t l = 4; l <= longest[i]; ++l) {
            best = std::min<uint64_t>(best, 21 + cost[i + l]);
        }
        cost[i] = best;
    }
    return (3 + cost[0] + 7) / 8;
}

// A long English text: QD_SAMPLE_TEXT names one, else a licence every Debian
// system carries.
std::vector<uint8_t> sampleText()
{
    const char* chosen = std::getenv("QD_SAMPLE_TEXT");
    return readFileVector(chosen != nullptr ? chosen : "/usr/share/common-licenses/GPL-3");
}

} // namespace

TEST(Compressor, RoundTripsAndItsWorkSizeIsTheSmallestSafeOne)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> data;
    };
    std::vector<uint8_t> mixed = wordSalad(300000, 3);
    const auto noise = randomBytes(200000, 4);
    // Noise in the middle grows slightly when coded while the words around it shrink, so the
    // distance between reading and writing changes along the buffer.
    mixed.insert(mixed.begin() + 100000, noise.begin(), noise.end());
    const std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {42}},
        {"four equal bytes", {7, 7, 7, 7}},
        {"a run of 132", std::vector<uint8_t>(132, 9)},
        {"a run of 3 MiB", std::vector<uint8_t>(3u << 20, 0)},
        {"a short period", [] {
             std::vector<uint8_t> v(100000);
             for (size_t i = 0; i < v.size(); ++i) {
                 v[i] = static_cast<uint8_t>(i % 7);
             }
             return v;
         }()},
        {"random 100 KiB", randomBytes(100000, 1)},
        {"random 3 MiB", randomBytes(3u << 20, 2)},
        {"words and noise", mixed},
        {"words, 1.5 MiB", wordSalad(1536u << 10, 5)},
    };
    for (const Case& c : cases) {
        const CodedData coded = compress(c.data);
        const auto stored = static_cast<uint32_t>(coded.bytes.size());
        const auto unpacked = static_cast<uint32_t>(c.data.size());
        ASSERT_GE(coded.workSize, std::max(stored, unpacked)) << c.what;
        ASSERT_LE(coded.workSize, uint64_t{stored} + unpacked) << c.what;

        std::vector<uint8_t> out;
        ASSERT_TRUE(decodeInPlace(coded, coded.workSize, unpacked, out)) << c.what;
        EXPECT_TRUE(out == c.data) << c.what;
        // When workSize equals the larger of the two sizes, nothing smaller could hold the data,
        // so there is no tighter size to try.
        if (coded.workSize > std::max(stored, unpacked)) {
            EXPECT_FALSE(decodeInPlace(coded, coded.workSize - 1, unpacked, out))
                << c.what << ": one byte less would be safe too";
        }
    }
}

// For 1 MiB the first bound is 1048576 / 131 = 8004 copies, times 21 bits over 8 = 21010 bytes,
// plus 8 for the opening literal and the rounding.
TEST(Compressor, EncodesRepetitionAsCopies)
{
    // A run costs one 21-bit copy per 131 bytes.
    EXPECT_LE(compress(std::vector<uint8_t>(1u << 20, 0xAB)).bytes.size(), (1u << 20) / 131 * 21 / 8 + 8);
    EXPECT_LT(compress(wordSalad(200000, 9)).bytes.size(), 200000u / 4);
    // Noise gains nothing, and loses at most the run headers.
    const auto noise = randomBytes(65536, 8);
    // Each 128 literals need one header byte: 65536 + 512 + 1 = 66049 bytes at most.
    EXPECT_LE(compress(noise).bytes.size(), 65536u + 65536u / 128 + 1);
}

TEST(Compressor, ChoosesTheCheapestCodingOfItsTokens)
{
    auto sample = sampleText();
    if (sample.size() < 20000) {
        sample = wordSalad(20000, 11);
    }
    // The search compares each position with up to 8192 earlier ones, so the sample is kept short.
    sample.resize(20000);
    // Only sizes are compared, since different token choices can tie for the same cost.
    EXPECT_EQ(compress(sample).bytes.size(), optimalBytes(sample));
}

TEST(Compressor, PacksEnglishTextToLessThanHalf)
{
    const auto text = sampleText();
    if (text.empty()) {
        GTEST_SKIP() << "no text to measure";
    }
    const CodedData coded = compress(text);
    const double ratio = static_cast<double>(coded.bytes.size()) / static_cast<double>(text.size());
    // Without entropy coding the format's best is 45-48% on such texts.
    EXPECT_LT(ratio, 0.5);
    std::vector<uint8_t> out;
    ASSERT_TRUE(decodeInPlace(coded, coded.workSize, static_cast<uint32_t>(text.size()), out));
    EXPECT_TRUE(out == text);
}
