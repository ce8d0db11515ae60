// The picture of a flying projectile: a frame of "bullet00.png" centred on
// it, lifted by its height, with its shadow flat on the ground below.
#pragma once

#include "engine/util/Vector3.h"

#include <array>

class Object;

struct BulletSprite {
    static constexpr const char* kList = "data/game/image/entity/object/object.list";
    static constexpr const char* kImage = "bullet00.png";

    // The texture coordinates of a rectangle (left, top, right, bottom) of
    // the sheet; zero when the image is missing.
    void setFrame(const std::array<float, 4>& rect);
    // Both quads of a square of the size at the object's position, scale
    // and angle.
    void build(const Object& object, float size);
    // The sprite into the object's layer, the shadow into layer 2.
    void draw(const Object& object) const;

    std::array<Vector3, 4> quad{};
    std::array<Vector3, 4> shadowQuad{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> texCoords{};
};
