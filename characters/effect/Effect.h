// The base of the short-lived pictures of the effects pool: hit sparks,
// muzzle flashes, explosion flashes and smoke, missile exhaust and the
// level-up ring. Each counts its own frames, fades and ends itself; none
// takes part in hits.
#pragma once

#include "engine/object/Object.h"
#include "engine/util/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Effect : public Object {
public:
    static constexpr const char* kAddList = "data/game/image/entity/effectadd/effectadd.list";
    static constexpr const char* kAlphaList = "data/game/image/entity/effectalpha/effectalpha.list";
    static constexpr const char* kObjectList = "data/game/image/entity/object/object.list";

    ~Effect() override = default;

    // The quad in the colour with its texture coordinates, no mask, into the
    // effect's layer.
    void draw() override;

    // A slot of the effects pool of at least the size, at the tail; null when
    // the pool is full.
    static void* allocate(std::size_t size);
    // The frame's pass over the whole pool: update each; the ended ones are
    // deleted, the others registered for drawing.
    static void updateAll();

    std::array<Vector3, 4> quad{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<float, 12> texCoords{};

protected:
    // No motion and a zero box.
    Effect(const Vector3& at, const Vector3& startScale, DrawLayerId layer, float startAngle);

    // The texture coordinates of a rectangle (left, top, right, bottom) of an
    // image; left as they are when the image is missing.
    void setFrame(const char* list, const char* image, const std::array<float, 4>& rect);
    // One of three frames, drawn from the world's generator.
    static uint32_t pickFrame();
    // Centred on the point, with the scale and angle, lifted by its height.
    void buildQuad(const Vector3& at, float width, float height);
    // From update `fadeStart` on, alpha falls by 1 / (life - fadeStart) per
    // update; `n` is this update's frame count, below life.
    void fade(uint32_t n, uint32_t life, uint32_t fadeStart);
};
