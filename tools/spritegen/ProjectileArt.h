// "bullet00.png", "smoke00.png" and "particle00.png" of the object list:
// the gun bullet (whose casing doubles as the spent shell), the grenade and
// the missile, the smoke puffs, and the falling leaf.
#pragma once

#include "tools/spritegen/FixedImage.h"

namespace spritegen {

FixedImage drawBulletImage(int size);
FixedImage drawSmokeImage(int size);
FixedImage drawParticleImage(int size);

} // namespace spritegen
