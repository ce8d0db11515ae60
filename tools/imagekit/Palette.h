// The game's palette: a few hues, each a ramp of five shades from dark to
// light. Darker shades lean cool and lighter ones warm, so shading with the
// ramps looks like one game across every generator.
#pragma once

#include "tools/imagekit/Canvas.h"

namespace imagekit {

enum class Hue {
    Ink,     // outlines and text shadows
    Stone,
    Dirt,
    Grass,
    Leaf,
    Wood,
    Skin,
    Red,
    Orange,
    Gold,
    Blue,
    Cyan,
    Purple,
    Metal,
    Pink,
    Paper,   // light neutrals up to pure white
};

constexpr int kHueCount = 16;
constexpr int kDarkest = -2;
constexpr int kLightest = 2;

// Shade -2 (darkest) to 2 (lightest) of a hue; 0 is its base colour.
// Shades outside the ramp clamp to its ends.
Rgba shade(Hue hue, int level = 0);

} // namespace imagekit
