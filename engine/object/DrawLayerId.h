// The world's draw layers, by index. Layers 1 and 3 exist but hold nothing.
#pragma once

#include <cstdint>

enum class DrawLayerId : uint32_t {
    Tiles = 0,
    Shadows = 2,
    Objects = 4,       // painted in order of z
    AlphaEffects = 5,  // alpha effects and numbers, painted in order of z
    AddEffects = 6,    // additive effects
    HitBoxes = 7,      // filled each frame, never shown
    None = 8,          // not drawn
};

inline constexpr uint32_t kDrawLayerCount = 8;
