// Speed and ratio of the archive coder against zlib on the same inputs: a
// long English text (QD_SAMPLE_TEXT, else a licence text), random bytes and a
// repetitive buffer. ourDecompressInPlace decodes every input, random bytes
// as literal runs; ourReadEntry reads each the way the archive stores it.
#include "engine/io/Decompress.h"
#include "tools/qdarchive/Compressor.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

// A file that can't be opened gives an empty vector rather than an error. Reading goes on in
// pieces of 65,536 bytes until fread returns 0, so a short last piece is still kept.
std::vector<uint8_t> readFile(const char* path)
{
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return bytes;
    }
    uint8_t chunk[1 << 16];
    size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    std::fclose(file);
    return bytes;
}

// The index must be 0, 1 or 2. The first call builds all three inputs, whichever one is asked for,
// and they then live until the program ends, so callers may hold the reference. Each benchmark
// calls this before its loop, which keeps the building out of the timing.
const std::vector<uint8_t>& input(int which)
{
    static const std::vector<uint8_t> inputs[3] = {
        [] {
            const char* chosen = std::getenv("QD_SAMPLE_TEXT");
            return readFile(chosen != nullptr ? chosen : "/usr/share/common-licenses/GPL-3");
        }(),
        [] {
            // The fixed seed gives the same bytes on every run, so results can be compared between
            // runs.
            std::mt19937 rng(1);
            std::vector<uint8_t> v(1u << 20);
            for (auto& b : v) {
                b = static_cast<uint8_t>(rng());
            }
            return v;
        }(),
        [] {
            std::vector<uint8_t> v;
            const std::string line = "row 17: block 4 4 4 0 0 128 128 # stone\n";
            // Whole lines are added until 1 MiB is reached. The line has 40 bytes, so 26,215
            // copies make 1,048,600 bytes, 24 more than the limit.
            while (v.size() < (1u << 20)) {
                v.insert(v.end(), line.begin(), line.end());
            }
            return v;
        }(),
    };
    return inputs[which];
}

// Indexed by the same benchmark argument as input(), so the order here must match the order there.
const char* const kNames[] = {"text", "random", "repetitive"};

// Throughput counts the uncompressed size in both directions, so coding and decoding speeds
// compare directly. The ratio is the stored size against the plain size: 250 bytes from 1,000
// gives 25, and above 100 the data grew. Call it after the loop, when the iteration count is
// final.
void setCounters(benchmark::State& state, size_t in, size_t out)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in));
    state.counters["ratio%"] = 100.0 * static_cast<double>(out) / static_cast<double>(in);
    state.SetLabel(kNames[state.range(0)]);
}

void ourCompress(benchmark::State& state)
{
    const auto& data = input(static_cast<int>(state.range(0)));
    size_t out = 0;
    for (auto _ : state) {
        // The single vector argument selects the archive coder; zlib's function of the same name
        // takes four arguments.
        const CodedData coded = compress(data);
        out = coded.bytes.size();
        benchmark::DoNotOptimize(coded.bytes.data());
    }
    setCounters(state, data.size(), out);
}

void ourDecompressInPlace(benchmark::State& state)
{
    const auto& data = input(static_cast<int>(state.range(0)));
    const CodedData coded = compress(data);
    const auto stored = static_cast<uint32_t>(coded.bytes.size());
    std::vector<uint8_t> buffer(coded.workSize + 1);
    for (auto _ : state) {
        // The coded bytes go to the end of the work area: with a work size of 1,000 and 400 stored
        // bytes they start at 600. Decoding happens in the same buffer, so each round needs a
        // fresh copy, and that copy is part of the measured time.
        std::copy(coded.bytes.begin(), coded.bytes.end(), buffer.begin() + (coded.workSize - stored));
        uint32_t produced = 0;
        if (!decompressInPlace(buffer.data(), coded.workSize, stored, static_cast<uint32_t>(data.size()),
                               produced)) {
            state.SkipWithError("decode failed");
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    setCounters(state, data.size(), stored);
}

// An entry read as the archive reads it: the archive tool stores an entry
// plainly unless coding makes it smaller, and a plain entry is only copied
// into the buffer.
void ourReadEntry(benchmark::State& state)
{
    const auto& data = input(static_cast<int>(state.range(0)));
    const CodedData coded = compress(data);
    // A tie counts as plain, since coding then saves nothing.
    const bool plain = coded.bytes.size() >= data.size();
    const auto stored = static_cast<uint32_t>(plain ? data.size() : coded.bytes.size());
    // A plain entry needs no room beyond its own bytes, because nothing is decoded over it.
    const uint32_t work = plain ? stored : coded.workSize;
    std::vector<uint8_t> buffer(work + 1);
    for (auto _ : state) {
        if (plain) {
            std::copy(data.begin(), data.end(), buffer.begin());
        } else {
            std::copy(coded.bytes.begin(), coded.bytes.end(), buffer.begin() + (work - stored));
            uint32_t produced = 0;
            if (!decompressInPlace(buffer.data(), work, stored, static_cast<uint32_t>(data.size()), produced)) {
                state.SkipWithError("decode failed");
            }
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    setCounters(state, data.size(), stored);
}

void zlibDeflate(benchmark::State& state)
{
    const auto& data = input(static_cast<int>(state.range(0)));
    // compressBound is zlib's worst case for this input length, so even random bytes fit.
    std::vector<uint8_t> out(compressBound(data.size()));
    uLongf size = 0;
    for (auto _ : state) {
        // zlib reads this as the room available and overwrites it with the length produced. It is
        // set again each round, or the next call would be offered only the previous result's
        // length.
        size = out.size();
        compress2(out.data(), &size, data.data(), data.size(), Z_DEFAULT_COMPRESSION);
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, data.size(), size);
}

void zlibInflate(benchmark::State& state)
{
    const auto& data = input(static_cast<int>(state.range(0)));
    std::vector<uint8_t> packed(compressBound(data.size()));
    uLongf packedSize = packed.size();
    // Packed once before the loop, so only inflating is timed.
    compress2(packed.data(), &packedSize, data.data(), data.size(), Z_DEFAULT_COMPRESSION);
    std::vector<uint8_t> out(data.size());
    for (auto _ : state) {
        uLongf size = out.size();
        if (uncompress(out.data(), &size, packed.data(), packedSize) != Z_OK) {
            state.SkipWithError("inflate failed");
        }
        benchmark::DoNotOptimize(out.data());
    }
    setCounters(state, data.size(), packedSize);
}

} // namespace

// DenseRange includes both ends, so each benchmark runs with 0, 1 and 2, once per input.
BENCHMARK(ourCompress)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(zlibDeflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ourDecompressInPlace)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(ourReadEntry)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(zlibInflate)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
