// Encoder for the archive's LZ77-style coding (decoded by engine/io/Decompress):
// hash-chain matches over the 8192-byte window, then a cost-optimal choice of
// copies and literal runs per block.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct CodedData {
    std::vector<uint8_t> bytes;
    // Smallest buffer in which the game's decoder can unpack `bytes` in place:
    // found by replaying the tokens and keeping every write behind the input
    // still to be read. At least the stored and the unpacked size.
    uint32_t workSize = 0;
};

// Codes at most UINT32_MAX bytes; an empty input gives the 1-byte empty stream.
CodedData compress(std::span<const uint8_t> data);
