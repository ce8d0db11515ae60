/*
 * Checks the WAV parser on byte arrays held in memory, without a loader or sound device.
 * WavFile::parse() fills a WavFile with the format fields and a pointer to the samples inside the
 * caller's bytes, so nothing is copied and those bytes must outlive the result. One group of cases
 * places the data chunk at different offsets or gives it an oversized claim, and another breaks
 * one thing at a time and expects a refusal with the sample fields cleared.
 */
#include "engine/sound/WavFile.h"

#include "WavBytes.h"

#include <gtest/gtest.h>

using wavtest::canonical;
using wavtest::WavBytes;

namespace {

const std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6, 7, 8};

} // namespace

TEST(WavFile, CanonicalFileHasItsSamplesRightAfterTheHeader)
{
    const auto file = canonical(2, 22050, 16, samples);
    WavFile wav;
    ASSERT_TRUE(WavFile::parse(file.data(), file.size(), wav));
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.sampleRate, 22050u);
    EXPECT_EQ(wav.bitsPerSample, 16);
    // 44 is 12 bytes of RIFF header, 8 + 16 for the format chunk and 8 for the data chunk's
    // header.
    EXPECT_EQ(wav.samples, file.data() + 44);
    EXPECT_EQ(wav.sampleBytes, 8u);
}

TEST(WavFile, FindsTheDataPastOtherChunks)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        size_t samplesAt;
        uint32_t sampleBytes;
    };
    // The format chunk ends at byte 36, and each header adds 8. The LIST case gives 36 + 8 + 4 + 8
    // = 56, and three junk bytes plus their pad byte land on 56 too. A data chunk that claims more
    // than the file holds is cut to the 8 bytes really there.
    const Case cases[] = {
        {"LIST chunk", WavBytes().riff().fmt(1, 8000, 8).chunk("LIST", {'I', 'N', 'F', 'O'}).chunk("data", samples).bytes(),
         56, 8},
        {"odd chunk with its pad byte", WavBytes().riff().fmt(1, 8000, 8).chunk("junk", {9, 9, 9}).chunk("data", samples).bytes(),
         56, 8},
        {"two chunks, one empty", WavBytes().riff().fmt(1, 8000, 8).chunk("fact", {}).chunk("cue ", {0, 0}).chunk("data", samples).bytes(),
         62, 8},
        {"18-byte format chunk", WavBytes().riff().fmt(1, 8000, 8, 1, 18).chunk("data", samples).bytes(), 46, 8},
        {"odd-sized data at the end", WavBytes().riff().fmt(1, 8000, 8).chunk("data", {1, 2, 3}).bytes(), 44, 3},
        {"data claiming more than the file", WavBytes().riff().fmt(1, 8000, 8).chunk("data", samples, 1000).bytes(), 44, 8},
        {"data claiming 4 GiB", WavBytes().riff().fmt(1, 8000, 8).chunk("data", samples, 0xFFFFFFFF).bytes(), 44, 8},
    };
    for (const Case& c : cases) {
        WavFile wav;
        ASSERT_TRUE(WavFile::parse(c.file.data(), c.file.size(), wav)) << c.what;
        EXPECT_EQ(wav.samples, c.file.data() + c.samplesAt) << c.what;
        EXPECT_EQ(wav.sampleBytes, c.sampleBytes) << c.what;
    }
}

TEST(WavFile, RejectsDamagedAndTruncatedFiles)
{
    // Takes the file by value, so the shared good file stays intact. The bytes overwrite in place
    // and must fit inside the file.
    auto patched = [](std::vector<uint8_t> file, size_t at, std::vector<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at));
        return file;
    };
    auto cut = [](std::vector<uint8_t> file, size_t size) {
        file.resize(size);
        return file;
    };
    const auto good = canonical(1, 22050, 16, samples);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
    };
    // Patch offsets follow the 44-byte header: 16 is the format chunk's size, 22 the channels, 24
    // the rate and 34 the bits. Mono 4-bit gives alignment 1 x 4 / 8 = 0. The junk chunk's body
    // starts at byte 44, so in 32-bit arithmetic 44 + 0xFFFFFFF8 wraps to 36, the chunk's own
    // header, and a parser that wrapped would loop forever; 0xFFFFFFF4 wraps to 32, before that
    // header.
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", cut(good, 35)},
        {"no chunk header after the format", cut(good, 36)},
        {"data header cut", cut(good, 43)},
        {"not RIFF", patched(good, 0, {'R', 'I', 'F', 'X'})},
        {"not WAVE", patched(good, 8, {'A', 'V', 'I', ' '})},
        {"format chunk not first", WavBytes().riff().chunk("LIST", {0, 0}).fmt(1, 8000, 8).chunk("data", samples).bytes()},
        {"format chunk too small", patched(good, 16, {14, 0, 0, 0})},
        {"format chunk beyond the file", patched(good, 16, {0xF0, 0xFF, 0, 0})},
        {"float samples", WavBytes().riff().fmt(1, 8000, 32, 3).chunk("data", samples).bytes()},
        {"extensible format", WavBytes().riff().fmt(1, 8000, 16, 0xFFFE, 40).chunk("data", samples).bytes()},
        {"no channels", patched(good, 22, {0, 0})},
        {"negative channels", patched(good, 22, {0xFF, 0xFF})},
        {"no bits", patched(good, 34, {0, 0})},
        {"block alignment 0", WavBytes().riff().fmt(1, 8000, 4).chunk("data", samples).bytes()},
        {"rate 0", patched(good, 24, {0, 0, 0, 0})},
        {"no data chunk", WavBytes().riff().fmt(1, 8000, 8).chunk("LIST", samples).bytes()},
        {"chunk size wrapping to an earlier chunk",
         WavBytes().riff().fmt(1, 8000, 8).chunk("junk", {}, 0xFFFFFFF4).chunk("data", samples).bytes()},
        {"chunk size wrapping to itself",
         WavBytes().riff().fmt(1, 8000, 8).chunk("junk", {}, 0xFFFFFFF8).chunk("data", samples).bytes()},
        {"chunk claiming the rest of 4 GiB", WavBytes().riff().fmt(1, 8000, 8).chunk("junk", {}, 0xFFFFFFFF).bytes()},
    };
    for (const Case& c : cases) {
        WavFile wav;
        // Starts from a value that is not zero, so the check below proves that a failed parse
        // clears the result.
        wav.sampleBytes = 77;
        EXPECT_FALSE(WavFile::parse(c.file.data(), c.file.size(), wav)) << c.what;
        EXPECT_EQ(wav.samples, nullptr) << c.what;
        EXPECT_EQ(wav.sampleBytes, 0u) << c.what;
    }
    WavFile wav;
    // A null pointer is refused even when the size claims 100 bytes.
    EXPECT_FALSE(WavFile::parse(nullptr, 100, wav));
}
