// The base of the small physical bits that stay on the ground: debris of a
// broken block, spent shells and falling leaves. They are pushed out of solid
// blocks, kept 8 units inside the map, cast a shadow, and never end by
// themselves: a full pool makes room by dropping its oldest particle.
#pragma once

#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"

#include <array>
#include <cstddef>

class Random;

class Particle : public Object {
public:
    static constexpr const char* kList = "data/game/image/entity/object/object.list";
    // How near a particle may come to a map edge in x and z.
    static constexpr float kEdgeMargin = 8.0f;

    // Ends both registrations.
    ~Particle() override;

    // Pushed out of the blocks around it, then kept inside the map; only
    // while in the world and registered this frame.
    void collide() override;
    // The sprite, darkened under a covering block, and its shadow.
    void draw() override;

    // A slot of at least the size at the tail of the particles pool; when the
    // pool is full its oldest particle is deleted first. Null only when the
    // size is beyond a slot.
    static void* allocate(std::size_t size);
    // The frame's pass over the particles of the active range: each updated,
    // registered for drawing, and while in the world moved to the chunk it
    // now stands in and registered in the box registry; one whose chunk
    // registration is lost is deleted.
    static void updateAll();

    CTask chunkNode;
    CTask boxNode;  // this frame's BoxNode
    // While set the particle collides and re-registers each frame.
    bool inWorld = true;
    std::array<Vector3, 4> quad{};
    std::array<Vector3, 4> shadowQuad{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> texCoords{};

protected:
    // A zero box, in the world-objects layer.
    Particle(const Vector3& at, const Vector3& startScale, const Vector3& startVelocity, float startAngle);

    // Registers in the chunk under it; the constructors call it once their
    // image is found.
    void enterWorld();
    // The frame of an image of the object list, then into the world; a
    // missing image leaves the particle out of it, untextured.
    void showFrame(const char* image, const std::array<float, 4>& frame);
    // The world's generator; null without a world.
    static Random* random();
    // The sprite centred on the position, and its shadow on the ground at
    // the given height.
    void buildQuads(float size, float shadowHeight);

private:
    // Moves the chunk registration to the chunk under the position. False
    // when the registration is lost.
    bool refreshChunk();
};
