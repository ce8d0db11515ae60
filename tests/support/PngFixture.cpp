/*
 * Walks the chunks of an encoded PNG by their length fields to find where one begins.
 */
#include "tests/support/PngFixture.h"

#include <cstring>
#include <string>

namespace fixture {

size_t findChunk(const std::vector<uint8_t>& png, const char* type)
{
    size_t position = 8;
    while (position + 12 <= png.size()) {
        const uint32_t length = (uint32_t{png[position]} << 24) | (uint32_t{png[position + 1]} << 16) |
                                (uint32_t{png[position + 2]} << 8) | png[position + 3];
        if (std::memcmp(png.data() + position + 4, type, 4) == 0) {
            return position;
        }
        // Length, type and CRC take 12 bytes beside the data: a 13-byte IHDR at 8 puts the next
        // chunk at 33.
        position += 12 + size_t{length};
    }
    return std::string::npos;
}

} // namespace fixture
