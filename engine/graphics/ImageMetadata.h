// What a decoded image (and the texture array built from a list of them)
// is: its size, layout and format.
#pragma once

#include "engine/graphics/ImageFormat.h"

#include <cstdint>

struct ImageMetadata {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    uint32_t arraySize = 0;
    uint32_t mipLevels = 0;
    uint32_t miscFlags = 0;
    uint32_t miscFlags2 = 0;
    host::Format format = host::Format::Unknown;
    uint32_t dimension = 0;  // 3: a two-dimensional texture

    static constexpr uint32_t kTexture2D = 3;
};
