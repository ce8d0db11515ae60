/*
 * Turns the raw bytes of a dump into a flat array of pixels. The header is taken apart as
 * big-endian 32-bit fields, its sizes are checked against the bytes at hand, and the pixel lines
 * are walked after that.
 */
#include "support/WindowDump.h"

namespace {

uint32_t bigEndian32(const std::string& bytes, size_t at)
{
    // char may be signed, so each byte passes through uint8_t first; otherwise 0x90 would widen to
    // 0xFFFFFF90 and spoil the higher bytes.
    return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3]));
}

} // namespace

bool readWindowDump(const std::string& bytes, WindowShot& shot)
{
    if (bytes.size() < 100) {
        return false;
    }
    auto field = [&](size_t i) { return bigEndian32(bytes, i * 4); };
    const uint32_t headerSize = field(0);
    const uint32_t byteOrder = field(7);
    const uint32_t bitsPerPixel = field(11);
    const uint32_t bytesPerLine = field(12);
    const uint32_t colours = field(19);
    // The size is stored before the checks, so shot means nothing after a false return.
    shot.width = field(4);
    shot.height = field(5);
    const uint64_t start = uint64_t{headerSize} + uint64_t{colours} * 12;
    // Depth-24 windows come as 32 or (on some visuals) 24 bits a pixel; the
    // line length tells how many bytes each one takes.
    const uint32_t stride = shot.width == 0 ? 0 : bytesPerLine / shot.width;
    // A width of 0 gives stride 0 and is refused here.
    if (field(1) != 7 || (bitsPerPixel != 24 && bitsPerPixel != 32) || (stride != 3 && stride != 4) ||
        stride * 8 < bitsPerPixel || start + uint64_t{bytesPerLine} * shot.height > bytes.size()) {
        return false;
    }
    const uint32_t masks = field(14) | field(15) | field(16);
    shot.pixels.clear();
    for (uint32_t y = 0; y < shot.height; ++y) {
        for (uint32_t x = 0; x < shot.width; ++x) {
            const size_t at = static_cast<size_t>(start + uint64_t{y} * bytesPerLine + uint64_t{x} * stride);
            uint32_t value = 0;
            for (uint32_t b = 0; b < stride; ++b) {
                const auto byte = static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + b]));
                // Byte order 0 puts the low byte first: 33 22 11 00 gives 0x112233.
                value |= byteOrder == 0 ? byte << (8 * b) : byte << (8 * (stride - 1 - b));
            }
            // The colour masks drop the padding byte of 4-byte pixels.
            shot.pixels.push_back(value & masks);
        }
    }
    return true;
}

