// The effect lists' images. "effectadd.list" is drawn additively, so its
// pictures lie on transparent black and their alpha is their brightness:
// the hit spark, the muzzle flash and three explosion flashes. The
// "effectalpha.list" holds the floating numbers' glyphs (white, so the
// numbers take their colour from the vertices) and the level-up label in
// our pixel font.
#pragma once

#include "tools/spritegen/FixedImage.h"

namespace spritegen {

// Every image of each list has the list's size.
constexpr int kEffectAddWidth = 96, kEffectAddHeight = 32;
constexpr int kEffectAlphaWidth = 192, kEffectAlphaHeight = 16;

FixedImage drawHitEffectImage();
FixedImage drawBulletEffectImage();
FixedImage drawExplosionEffectImage();
FixedImage drawNumbersImage();
FixedImage drawStatusEffectImage();

} // namespace spritegen
