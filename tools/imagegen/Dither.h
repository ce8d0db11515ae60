// Ordered dithering between two palette colours, so gradients and soft
// edges stay within the palette, and a small integer hash for the
// generator's fixed "random" detail (the same picture on every run).
#pragma once

#include "tools/imagekit/Canvas.h"

#include <cstdint>

namespace imagegen {

class Dither {
public:
    // a where t is 0, b where t is 1, a 4 x 4 Bayer mix between.
    static imagekit::Rgba pick(imagekit::Rgba a, imagekit::Rgba b, double t, int x, int y);
    // Whether the pixel is on for a coverage of t (0 to 1).
    static bool on(double t, int x, int y);
    // A well-mixed 32-bit value of (x, seed).
    static uint32_t hash(int x, uint32_t seed);
    // A fixed noise value in [-1, 1] for (x, seed).
    static double noise(int x, uint32_t seed);
};

} // namespace imagegen
