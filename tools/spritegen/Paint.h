// Drawing helpers every sprite of the object art shares: the outline
// colour, deterministic noise for textures, lit shapes in the palette's
// ramps, and the bounds of what was drawn.
#pragma once

#include "tools/imagekit/Canvas.h"
#include "tools/imagekit/Palette.h"

#include <cstdint>

namespace spritegen {

using imagekit::Hue;
using imagekit::Rect;
using imagekit::Rgba;

// Every sprite's outer outline.
inline const Rgba kOutline = imagekit::shade(Hue::Ink, -1);

// A hash of a position and a seed: the same picture on every run.
uint32_t hash(int x, int y, int seed);
// 0 <= value < 1, from the hash.
float random01(int x, int y, int seed);
// Smooth value noise in 0..1 that repeats every `period` pixels, so
// textures tile from one cell to the next.
float tiledNoise(float x, float y, int period, int cellSize, int seed);

Rgba withAlpha(Rgba colour, uint8_t alpha);
// The palette shade nearest a fractional level (rounded, then clamped).
Rgba ramp(Hue hue, float level);

// The smallest rectangle of `area` holding every non-transparent pixel;
// empty (all zero) when there is none.
Rect opaqueBounds(const imagekit::Canvas& canvas, const Rect& area);

// An ellipse shaded as a dome lit from the upper left: `base` in the middle,
// one shade lighter toward the light, one darker away from it.
void litEllipse(imagekit::Canvas& canvas, const Rect& bounds, Hue hue, int base);

} // namespace spritegen
