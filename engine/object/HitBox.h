// An object's hit box relative to its position. The first four numbers are
// the ground rectangle the spatial registries use; the last two the height.
#pragma once

struct HitBox {
    float minX;
    float minZ;
    float maxX;
    float maxZ;
    float minY;
    float maxY;
};
