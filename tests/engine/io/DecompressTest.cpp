#include "engine/io/Decompress.h"

#include "support/ArchiveBytes.h"
#include "support/PlainDecoder.h"
#include "tools/qdarchive/Compressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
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

namespace {

// A token as the decoder should see it, and what it does to the output one
// byte at a time.
struct Token {
    uint32_t length = 0;    // copy length; 0 for a literal run
    uint32_t distance = 0;
    std::vector<uint8_t> literals;
};

struct Stream {
    std::vector<uint8_t> coded;
    std::vector<uint8_t> expected;
    // The smallest work size an in-place decode accepts.
    uint32_t leastWork = 0;
};

Stream encode(const std::vector<Token>& tokens)
{
    TokenWriter w;
    Stream s;
    uint64_t position = 3;
    int64_t deficit = 0;  // bytes the output runs ahead of the input read, at worst
    const auto need = [&](uint64_t outputEnd) {
        deficit = std::max<int64_t>(deficit, (static_cast<int64_t>(outputEnd * 8 - position) + 7) / 8);
    };
    for (const Token& t : tokens) {
        if (t.length > 0) {
            w.copy(t.length, t.distance);
            position += 21;
            need(s.expected.size() + t.length);
            for (uint32_t i = 0; i < t.length; ++i) {
                s.expected.push_back(s.expected[s.expected.size() - t.distance]);
            }
        } else {
            w.literals(t.literals);
            position += 8;
            need(s.expected.size());
            s.expected.insert(s.expected.end(), t.literals.begin(), t.literals.end());
            position += 8 * t.literals.size();
        }
    }
    s.coded = w.finish();
    s.leastWork = static_cast<uint32_t>(s.coded.size() + static_cast<size_t>(std::max<int64_t>(deficit, 0)));
    return s;
}

bool decodeInPlaceAt(const Stream& s, uint32_t work, std::vector<uint8_t>& out)
{
    const auto stored = static_cast<uint32_t>(s.coded.size());
    const auto unpacked = static_cast<uint32_t>(s.expected.size());
    std::vector<uint8_t> buffer(std::max(work, unpacked), 0xEE);
    std::copy(s.coded.begin(), s.coded.end(), buffer.begin() + (work - stored));
    uint32_t produced = 0;
    const bool ok = decompressInPlace(buffer.data(), work, stored, unpacked, produced);
    out.assign(buffer.begin(), buffer.begin() + produced);
    return ok;
}

// Every way the output can be bounded: roomy, exactly full, in place with
// the least room the tokens allow (where a move wider than the copy would
// reach input not yet read), and one byte less than that.
void expectEveryBufferDecodes(const Stream& s, const std::string& what)
{
    bool ok = false;
    const auto size = static_cast<uint32_t>(s.expected.size());
    EXPECT_EQ(decodeApart(s.coded, size + 100, ok), s.expected) << what << ", roomy";
    EXPECT_TRUE(ok) << what;
    EXPECT_EQ(decodeApart(s.coded, size, ok), s.expected) << what << ", exactly full";
    EXPECT_TRUE(ok) << what;
    std::vector<uint8_t> out;
    EXPECT_TRUE(decodeInPlaceAt(s, s.leastWork, out)) << what << ", in place";
    EXPECT_EQ(out, s.expected) << what << ", in place";
    if (s.leastWork > s.coded.size()) {
        EXPECT_FALSE(decodeInPlaceAt(s, s.leastWork - 1, out)) << what << ", in place with a byte less";
    }
}

} // namespace

TEST(Decompress, EveryCopyDistanceRepeatsAsOneByteAtATime)
{
    const uint32_t distances[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 15, 16, 17, 31, 32, 33, 100, 8192};
    const uint32_t lengths[] = {4, 5, 7, 8, 9, 15, 16, 17, 31, 32, 33, 64, 100, 131};
    for (const uint32_t distance : distances) {
        std::vector<Token> lead;
        const auto history = iota(distance, 3);
        for (size_t i = 0; i < history.size(); i += 128) {
            const size_t n = std::min<size_t>(128, history.size() - i);
            lead.push_back({0, 0, std::vector<uint8_t>(history.begin() + static_cast<long>(i),
                                                       history.begin() + static_cast<long>(i + n))});
        }
        for (const uint32_t length : lengths) {
            std::vector<Token> tokens = lead;
            tokens.push_back({length, distance, {}});
            expectEveryBufferDecodes(encode(tokens), "distance " + std::to_string(distance) + ", length " +
                                                         std::to_string(length));
            // The same with a literal byte after it.
            tokens.push_back({0, 0, {0x5A}});
            expectEveryBufferDecodes(encode(tokens), "distance " + std::to_string(distance) + ", length " +
                                                         std::to_string(length) + ", then a literal");
        }
    }
}

TEST(Decompress, LiteralRunsOfEveryLengthAtEveryBitOffset)
{
    // Copies of 21 bits move the runs through all eight bit offsets; each run
    // length is also tried as the last token, read from the input's last bytes.
    for (uint32_t shifts = 0; shifts < 8; ++shifts) {
        for (uint32_t run = 1; run <= 128; ++run) {
            std::vector<Token> tokens = {{0, 0, {1, 2, 3, 4}}};
            for (uint32_t i = 0; i < shifts; ++i) {
                tokens.push_back({4 + i, 1 + i % 4, {}});
            }
            tokens.push_back({0, 0, iota(run, static_cast<uint8_t>(run))});
            expectEveryBufferDecodes(encode(tokens), "run " + std::to_string(run) + " after " +
                                                         std::to_string(shifts) + " copies");
        }
    }
}

TEST(Decompress, RandomTokenStreamsDecodeAsOneByteAtATime)
{
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        std::vector<Token> tokens;
        size_t produced = 0;
        const int count = std::uniform_int_distribution<int>(1, 300)(random);
        for (int i = 0; i < count; ++i) {
            const bool copy = produced > 0 && std::uniform_int_distribution<int>(0, 2)(random) > 0;
            if (copy) {
                // Short distances as often as long ones.
                const auto reach = static_cast<uint32_t>(std::min<size_t>(produced, 8192));
                const uint32_t distance = std::uniform_int_distribution<int>(0, 1)(random) == 0
                                              ? std::uniform_int_distribution<uint32_t>(1, std::min(reach, 20u))(random)
                                              : std::uniform_int_distribution<uint32_t>(1, reach)(random);
                const uint32_t length = std::uniform_int_distribution<uint32_t>(4, 131)(random);
                tokens.push_back({length, distance, {}});
                produced += length;
            } else {
                const auto run = std::uniform_int_distribution<uint32_t>(1, 128)(random);
                std::vector<uint8_t> bytes(run);
                for (auto& b : bytes) {
                    b = static_cast<uint8_t>(random());
                }
                tokens.push_back({0, 0, bytes});
                produced += run;
            }
        }
        expectEveryBufferDecodes(encode(tokens), "seed " + std::to_string(seed));
    }
}

namespace {

// One stream decoded by the decoder and by the plain one, apart and in place
// with the given spare room: both accept or both refuse, after the same
// output. Bytes past what was produced may differ (the decoder's scratch).
void expectSameAsPlain(const std::vector<uint8_t>& coded, uint32_t capacity, uint32_t room, const std::string& what)
{
    const auto stored = static_cast<uint32_t>(coded.size());
    std::vector<uint8_t> ours(capacity + 1, 0xEE), model(capacity + 1, 0xEE);
    uint32_t oursProduced = 0, modelProduced = 0;
    const bool oursOk = decompress(ours.data(), capacity, coded.data(), stored, oursProduced);
    const bool modelOk = plain::decode(model.data(), capacity, coded.data(), stored, -1, modelProduced);
    EXPECT_EQ(oursOk, modelOk) << what << ", apart";
    ASSERT_EQ(oursProduced, modelProduced) << what << ", apart";
    EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + oursProduced, model.begin())) << what << ", apart";

    const uint32_t work = stored + room;
    ours.assign(std::max(work, capacity), 0xEE);
    std::copy(coded.begin(), coded.end(), ours.begin() + room);
    model = ours;
    const bool inPlaceOk = decompressInPlace(ours.data(), work, stored, capacity, oursProduced);
    const bool modelInPlaceOk = plain::decode(model.data(), capacity, model.data() + room, stored, room, modelProduced);
    EXPECT_EQ(inPlaceOk, modelInPlaceOk) << what << ", in place with " << room << " spare";
    ASSERT_EQ(oursProduced, modelProduced) << what << ", in place with " << room << " spare";
    EXPECT_TRUE(std::equal(ours.begin(), ours.begin() + oursProduced, model.begin()))
        << what << ", in place with " << room << " spare";
}

} // namespace

// Damage anywhere in a real stream, and random bytes, are refused exactly
// where the plain decoder refuses them.
TEST(Decompress, AcceptsAndRefusesWhatThePlainDecoderDoes)
{
    std::mt19937 random(2024);
    const auto bytes = [&](size_t n, int alphabet) {
        std::vector<uint8_t> v(n);
        for (auto& b : v) b = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, alphabet - 1)(random));
        return v;
    };
    // Sources with long matches, short periods and no matches at all.
    const std::vector<std::vector<uint8_t>> sources = {
        bytes(3000, 2), bytes(3000, 4), bytes(20000, 16), bytes(600, 256), std::vector<uint8_t>(5000, 7),
        iota(9000, 0),
    };
    int streams = 0;
    for (const auto& source : sources) {
        const CodedData coded = compress(source);
        const auto size = static_cast<uint32_t>(source.size());
        const uint32_t slack = coded.workSize - static_cast<uint32_t>(coded.bytes.size());
        // Whole, with too little output room, with too little in-place room.
        expectSameAsPlain(coded.bytes, size, slack, "whole " + std::to_string(streams));
        expectSameAsPlain(coded.bytes, size - 1, slack, "short output " + std::to_string(streams));
        expectSameAsPlain(coded.bytes, size, slack > 0 ? slack - 1 : 0, "short room " + std::to_string(streams));
        for (int trial = 0; trial < 60; ++trial, ++streams) {
            std::vector<uint8_t> damaged = coded.bytes;
            const int kind = trial % 3;
            if (kind == 0) {
                // A few flipped bits: copies now reach too far, runs overrun.
                for (int flips = 0; flips < 1 + trial % 4; ++flips) {
                    const auto bit = std::uniform_int_distribution<size_t>(0, damaged.size() * 8 - 1)(random);
                    damaged[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
                }
            } else if (kind == 1) {
                damaged.resize(std::uniform_int_distribution<size_t>(1, damaged.size())(random));
            } else {
                damaged[0] ^= static_cast<uint8_t>(std::uniform_int_distribution<int>(1, 7)(random));  // the pad
            }
            const uint32_t room = std::uniform_int_distribution<uint32_t>(0, slack + 16)(random);
            expectSameAsPlain(damaged, size, room, "damaged " + std::to_string(streams));
        }
    }
    for (int trial = 0; trial < 300; ++trial) {
        const auto n = std::uniform_int_distribution<size_t>(1, 400)(random);
        const uint32_t capacity = std::uniform_int_distribution<uint32_t>(0, 3000)(random);
        const uint32_t room = std::uniform_int_distribution<uint32_t>(0, 64)(random);
        expectSameAsPlain(bytes(n, 256), capacity, room, "random " + std::to_string(trial));
    }
}
