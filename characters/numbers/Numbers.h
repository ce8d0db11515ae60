// The base of the floating numbers over an object: damage dealt, damage
// taken and recoveries. Up to four digits, least significant first, and an
// optional sign glyph, laid out right to left and centred on the owner's x,
// in the alpha-effects layer.
#pragma once

#include "engine/object/CObject.h"
#include "engine/object/Object.h"
#include "engine/util/Vector3.h"

#include <array>
#include <cstddef>
#include <cstdint>

class Numbers : public Object {
public:
    static constexpr const char* kList = "data/game/image/entity/effectalpha/effectalpha.list";
    static constexpr const char* kImage = "numbers.png";
    static constexpr float kGlyphSize = 16.0f;
    // Glyphs overlap: 10 units apart at scale 1.
    static constexpr float kGlyphOverlap = 6.0f;
    static constexpr int64_t kLargest = 9999;
    static constexpr uint32_t kMaxDigits = 4;
    static constexpr uint32_t kLife = 120;

    ~Numbers() override = default;

    // A slot of the numbers pool of at least the size, at the tail; null when
    // the pool is full.
    static void* allocate(std::size_t size);
    // The frame's pass over the whole pool: update each; the ended ones are
    // deleted, the others registered for drawing.
    static void updateAll();

    // The glyph rectangle of digit d (0-9), of the minus and of the plus.
    static std::array<float, 4> digitFrame(uint32_t d);
    static constexpr std::array<float, 4> kMinusFrame{160.0f, 0.0f, 176.0f, 16.0f};
    static constexpr std::array<float, 4> kPlusFrame{176.0f, 0.0f, 192.0f, 16.0f};

    CObject owner;
    std::array<std::array<Vector3, 4>, kMaxDigits> digitQuads{};
    std::array<Vector3, 4> signQuad{};
    std::array<float, 4> colour{1.0f, 1.0f, 1.0f, 1.0f};
    std::array<std::array<float, 12>, kMaxDigits> digitTexCoords{};
    std::array<float, 12> signTexCoords{};
    std::array<float, 4> maskColour{0.0f, 0.0f, 0.0f, 0.0f};
    uint32_t digitCount = 0;  // 1-4; 0 without the glyph image
    bool hasSign = false;

protected:
    // At the owner's position. Any value is taken: beyond 9999 either way it
    // shows as 9999 or -9999, so no unsigned damage ever turns negative. A
    // negative value shows the minus glyph, else `plus` the plus glyph.
    Numbers(Object* numberOwner, int64_t value, bool plus);

    // The glyph quads, at the position plus the offset.
    void layout(const Vector3& offset);
    // The digits, then the sign, into the layer's batch.
    void drawGlyphs(const float* mask) const;
    // The height of the owner's hit box: where a number starts rising.
    static float heightOf(const Object* object);
};
