/*
 * Table look-ups and arithmetic on texture formats and sizes; no state is kept between calls.
 */
#include "engine/graphics/ImageFormat.h"

#include <limits>

host::Format makeSrgbFormat(host::Format format)
{
    switch (format) {
    case host::Format::R8G8B8A8_UNORM: return host::Format::R8G8B8A8_UNORM_SRGB;
    case host::Format::B8G8R8A8_UNORM: return host::Format::B8G8R8A8_UNORM_SRGB;
    case host::Format::B8G8R8X8_UNORM: return host::Format::B8G8R8X8_UNORM_SRGB;
    case host::Format::BC1_UNORM: return host::Format::BC1_UNORM_SRGB;
    case host::Format::BC2_UNORM: return host::Format::BC2_UNORM_SRGB;
    case host::Format::BC3_UNORM: return host::Format::BC3_UNORM_SRGB;
    case host::Format::BC7_UNORM: return host::Format::BC7_UNORM_SRGB;
    default: return format;
    }
}

bool computePitch(host::Format format, uint32_t width, uint32_t height, size_t& rowPitch, size_t& slicePitch)
{
    const uint64_t bits = host::bitsPerPixel(format);
    if (bits == 0 || host::blockBytes(format) != 0) {
        return false;
    }
    const uint64_t row = (bits * width + 7) / 8;  // below 2^39: no overflow
    const uint64_t slice = row * height;           // can pass 2^64: checked below
    // Unsigned 64-bit multiplication wraps silently, so dividing the product back is what exposes
    // an overflow. A height of zero skips the division and gives a slice pitch of 0.
    if (height != 0 && slice / height != row) {
        return false;
    }
    if (slice > std::numeric_limits<size_t>::max()) {
        return false;
    }
    rowPitch = static_cast<size_t>(row);
    slicePitch = static_cast<size_t>(slice);
    return true;
}

bool countMipLevels(uint32_t width, uint32_t height, uint32_t& mipLevels)
{
    uint32_t side = width > height ? width : height;
    uint32_t full = 1;
    // Integer halving rounds down: a 5 x 3 texture goes 5, 2, 1, which is two halvings and a full
    // chain of 3 levels.
    while (side > 1) {
        side /= 2;
        ++full;
    }
    if (mipLevels == 0) {
        mipLevels = full;
        return true;
    }
    return mipLevels <= full;
}
