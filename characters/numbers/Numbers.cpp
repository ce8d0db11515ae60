/*
 * Turns a value into digit and sign glyphs and places and draws them for the derived number types.
 * The constructor fixes the texture coordinates once; after that a derived update calls layout to
 * rebuild the quads from position, scale and angle, and drawGlyphs adds those quads to the layer's
 * batch. updateAll drives this for the pool, registering a number for drawing only after its
 * update has succeeded.
 */
#include "characters/numbers/Numbers.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "world/WorldContext.h"

#include <algorithm>
#include <cmath>

Numbers::Numbers(Object* numberOwner, int64_t value, bool plus)
    : Object(numberOwner ? numberOwner->position : Vector3{0.0f, 0.0f, 0.0f}, unitScale, Vector3{0.0f, 0.0f, 0.0f},
             HitBox{}, DrawLayerId::AlphaEffects, ObjectCategory::Numbers, 0.0f),
      owner(numberOwner)
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // A true result means failure: digitCount stays 0 and hasSign false, so layout and drawGlyphs
    // add nothing.
    if (getImageInfo(&width, &height, &slice, kList, kImage)) {
        return;
    }
    // Clamping before the negation and the cast below keeps both from overflowing, even for the
    // lowest int64_t.
    const int64_t shown = std::clamp(value, -kLargest, kLargest);
    if (shown < 0) {
        hasSign = true;
        makeTextureCoordinates(signTexCoords.data(), kMinusFrame.data(), width, height, slice);
    } else if (plus) {
        hasSign = true;
        makeTextureCoordinates(signTexCoords.data(), kPlusFrame.data(), width, height, slice);
    }
    auto rest = static_cast<uint32_t>(shown < 0 ? -shown : shown);
    // The body runs before the test so that 0 still gets one digit. A value of 305 stores 5, 0, 3
    // in slots 0 to 2.
    do {
        const std::array<float, 4> frame = digitFrame(rest % 10);
        makeTextureCoordinates(digitTexCoords[digitCount].data(), frame.data(), width, height, slice);
        ++digitCount;
        rest /= 10;
    } while (rest != 0 && digitCount < kMaxDigits);
}

void* Numbers::allocate(std::size_t size)
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(size, context->getPool(ObjectCategory::Numbers)) : nullptr;
}

void Numbers::updateAll()
{
    WorldContext* context = WorldContext::instance;
    TaskList* pool = context ? context->getPool(ObjectCategory::Numbers) : nullptr;
    if (!pool) {
        return;
    }
    pool->updateEach([](Task& task) {
        auto& number = static_cast<Object&>(task);
        if (!number.update()) {
            return false;
        }
        number.registerDraw();
        return true;
    });
}

std::array<float, 4> Numbers::digitFrame(uint32_t d)
{
    // Digit 7 spans 112 to 128; digit 9 ends at 160, where the minus frame begins.
    const float left = kGlyphSize * static_cast<float>(d);
    return {left, 0.0f, left + kGlyphSize, kGlyphSize};
}

void Numbers::layout(const Vector3& offset)
{
    const uint32_t glyphs = digitCount + (hasSign ? 1 : 0);
    if (glyphs == 0) {
        return;
    }
    const float advance = (kGlyphSize - kGlyphOverlap) * scale.x;
    // Three glyphs at scale 1 are 10 apart, so they sit at x + 10, x and x - 10, centred on the
    // position.
    const float right = position.x + static_cast<float>(glyphs - 1) * advance * 0.5f;
    const Vector3 base{right + offset.x, position.y + offset.y, position.z + offset.z};
    const float half = kGlyphSize * 0.5f;
    for (uint32_t i = 0; i < glyphs; ++i) {
        // The sign takes the index after the last digit, which puts it leftmost.
        std::array<Vector3, 4>& corners = i < digitCount ? digitQuads[i] : signQuad;
        // Corners start afresh on each call because the transform below overwrites them in place.
        corners = {Vector3{-half, -half, 0.0f}, Vector3{half, -half, 0.0f}, Vector3{-half, half, 0.0f},
                   Vector3{half, half, 0.0f}};
        const Vector3 at{base.x - static_cast<float>(i) * advance, base.y, base.z};
        transformQuadWithHeight(corners.data(), scale, angle, at);
    }
}

void Numbers::drawGlyphs(const float* mask) const
{
    const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr;
    if (!layer) {
        return;
    }
    VertexData<VERTEX_PCTM>* batch = layer->getVertices();
    for (uint32_t i = 0; i < digitCount; ++i) {
        addQuadPCTMMasked(batch, digitQuads[i].data(), colour.data(), digitTexCoords[i].data(), mask);
    }
    if (hasSign) {
        addQuadPCTMMasked(batch, signQuad.data(), colour.data(), signTexCoords.data(), mask);
    }
}

float Numbers::heightOf(const Object* object)
{
    return object ? object->box.maxY - object->box.minY : 0.0f;
}
