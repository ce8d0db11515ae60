#include "engine/io/Decompress.h"

#include "support/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

std::vector<uint8_t> decodeApart(const std::vector<uint8_t>& coded, uint32_t capacity, bool& ok)
{
    std::vector<uint8_t> out(capacity, 0xEE);
    uint32_t produced = 0;
    ok = decompress(out.data(), capacity, coded.data(), static_cast<uint32_t>(coded.size()), produced);
    out.resize(produced);
    return out;
}

std::vector<uint8_t> iota(size_t n, uint8_t first = 1)
{
    std::vector<uint8_t> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

} // namespace

TEST(Decompress, CopyOfDistanceOneRepeatsTheLastByte)
{
    const auto coded = TokenWriter().literals({0x41}).copy(10, 1).finish();
    bool ok = false;
    const auto out = decodeApart(coded, 64, ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(out, std::vector<uint8_t>(11, 0x41));
}

TEST(Decompress, OverlappingCopyRepeatsAPattern)
{
    const auto coded = TokenWriter().literals({1, 2, 3}).copy(7, 3).finish();
    bool ok = false;
    EXPECT_EQ(decodeApart(coded, 64, ok), (std::vector<uint8_t>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
    EXPECT_TRUE(ok);
}

TEST(Decompress, LiteralRunOf128IsCodedAsCount127)
{
    const auto bytes = iota(128);
    const auto coded = TokenWriter().literals(bytes).finish();
    // The count field holds 127: bits 4..10 of the stream.
    EXPECT_EQ(((coded[0] >> 4) | (coded[1] << 4)) & 0x7F, 127);
    bool ok = false;
    EXPECT_EQ(decodeApart(coded, 128, ok), bytes);
    EXPECT_TRUE(ok);
}

TEST(Decompress, LongestCopyAndFarthestDistance)
{
    auto bytes = iota(8192, 7);
    TokenWriter w;
    for (size_t i = 0; i < bytes.size(); i += 128) {
        w.literals(std::vector<uint8_t>(bytes.begin() + static_cast<long>(i),
                                        bytes.begin() + static_cast<long>(i + 128)));
    }
    w.copy(131, 8192);
    bool ok = false;
    const auto out = decodeApart(w.finish(), 9000, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(out.size(), 8192u + 131u);
    EXPECT_TRUE(std::equal(out.begin() + 8192, out.end(), bytes.begin()));
}

TEST(Decompress, PadBitsAreNeverReadAsAToken)
{
    // Two literal tokens end at bit 3 + 16 + 16 = 35; the five spare bits of
    // the last byte are set to ones, which as a token would be a copy flag.
    TokenWriter w;
    w.literals({0x55}).literals({0x66}).bits(0x1F, 5);
    const auto coded = w.finishWithPad(5);
    ASSERT_EQ(coded.size(), 5u);
    bool ok = false;
    EXPECT_EQ(decodeApart(coded, 16, ok), (std::vector<uint8_t>{0x55, 0x66}));
    EXPECT_TRUE(ok);
}

TEST(Decompress, PadZeroOnAByteBoundaryDecodesEveryToken)
{
    // 3 + 16 + 21 = 40 bits: exactly five bytes.
    const auto coded = TokenWriter().literals({9}).copy(4, 1).finish();
    ASSERT_EQ(coded.size(), 5u);
    EXPECT_EQ(coded[0] & 7, 0);
    bool ok = false;
    EXPECT_EQ(decodeApart(coded, 16, ok), std::vector<uint8_t>(5, 9));
    EXPECT_TRUE(ok);
}

TEST(Decompress, DamagedStreamsAreRefused)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> coded;
        uint32_t capacity;
    };
    const std::vector<Case> cases = {
        {"no bytes", {}, 16},
        {"pad reaching before the first token", {0x07}, 16},
        {"copy before any output", TokenWriter().copy(4, 1).finish(), 16},
        {"copy reaching before the start", TokenWriter().literals({1, 2}).copy(4, 3).finish(), 16},
        {"copy beyond the capacity", TokenWriter().literals({1}).copy(20, 1).finish(), 20},
        {"literals beyond the capacity", TokenWriter().literals(iota(10)).finish(), 9},
        {"copy header cut short", TokenWriter().literals({1}).bits(1, 1).bits(0, 10).finish(), 64},
        {"literal run cut short", TokenWriter().literals({1}).bits(0, 1).bits(4, 7).bits(0xAB, 8).finish(), 64},
        {"token running into the pad", TokenWriter().literals({1, 2}).finishWithPad(7), 64},
    };
    for (const Case& c : cases) {
        bool ok = true;
        const auto out = decodeApart(c.coded, c.capacity, ok);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_LE(out.size(), c.capacity) << c.what;
    }
}

// In place the input sits at the end of the work area; the output must never
// cover input bits not yet read.
TEST(Decompress, InPlaceDecodingNeedsTheRoomItsTokensDemand)
{
    // 1 literal byte, a 131-byte copy, then 128 literal bytes: 3 + 16 + 21 +
    // 8 + 1024 = 1072 bits (134 bytes) giving 260. After the copy 132 x 8
    // output bits must not pass (work - 134) x 8 + 40 input bits, so the work
    // size must be 261, one more than the unpacked size.
    const auto tail = iota(128, 50);
    const auto coded = TokenWriter().literals({0x33}).copy(131, 1).literals(tail).finish();
    ASSERT_EQ(coded.size(), 134u);
    struct Case {
        uint32_t work;
        bool accepted;
    };
    for (const Case c : {Case{261, true}, Case{300, true}, Case{260, false}, Case{200, false}}) {
        std::vector<uint8_t> buffer(std::max(c.work, 260u), 0);
        const uint32_t inputAt = c.work - 134;
        std::copy(coded.begin(), coded.end(), buffer.begin() + inputAt);
        uint32_t produced = 0;
        EXPECT_EQ(decompressInPlace(buffer.data(), c.work, 134, 260, produced), c.accepted) << c.work;
        if (c.accepted) {
            EXPECT_EQ(produced, 260u);
            EXPECT_EQ(buffer[131], 0x33);
            EXPECT_TRUE(std::equal(tail.begin(), tail.end(), buffer.begin() + 132));
        } else {
            // Refused before the copy wrote anything over the input.
            EXPECT_EQ(produced, 1u);
            EXPECT_TRUE(std::equal(coded.begin(), coded.end(), buffer.begin() + inputAt)) << c.work;
        }
    }
}

TEST(Decompress, InPlaceLiteralRunsTrailTheirOwnInput)
{
    // Literal output runs 8 header bits behind its input, so a stream of
    // literals decodes even with the input starting at the buffer's start.
    const auto bytes = iota(128, 100);
    const auto coded = TokenWriter().literals(bytes).literals(bytes).finish();
    const auto stored = static_cast<uint32_t>(coded.size());
    std::vector<uint8_t> buffer = coded;
    uint32_t produced = 0;
    EXPECT_TRUE(decompressInPlace(buffer.data(), stored, stored, 256, produced));
    ASSERT_EQ(produced, 256u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.end(), buffer.begin() + 128));
}

TEST(Decompress, InPlaceRefusesStoredLargerThanWork)
{
    std::vector<uint8_t> buffer(16, 0);
    uint32_t produced = 0;
    EXPECT_FALSE(decompressInPlace(buffer.data(), 4, 5, 16, produced));
}
