/*
 * Gives the short-lived pictures their shared life cycle and drawing tools. A derived effect picks
 * its image through setFrame when constructed; then updateAll calls its update, which ages it and
 * rebuilds the quad, and queues it for drawing if it lives on. The quad is all zeros until that
 * first update, so update must come before draw.
 */
#include "characters/effect/Effect.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/DrawLayer.h"
#include "world/WorldContext.h"

#include <algorithm>

Effect::Effect(const Vector3& at, const Vector3& startScale, DrawLayerId layer, float startAngle)
    : Object(at, startScale, Vector3{0.0f, 0.0f, 0.0f}, HitBox{}, layer, ObjectCategory::Effects, startAngle)
{
}

void Effect::draw()
{
    const DrawLayer* layer = world ? world->getDrawLayer(drawLayer) : nullptr;
    if (layer) {
        addQuadPCTMTextured(layer->getVertices(), quad.data(), colour.data(), texCoords.data());
    }
}

void* Effect::allocate(std::size_t size)
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(size, context->getPool(ObjectCategory::Effects)) : nullptr;
}

void Effect::updateAll()
{
    WorldContext* context = WorldContext::instance;
    TaskList* pool = context ? context->getPool(ObjectCategory::Effects) : nullptr;
    if (!pool) {
        return;
    }
    pool->updateEach([](Task& task) {
        auto& effect = static_cast<Object&>(task);
        if (!effect.update()) {
            return false;
        }
        effect.registerDraw();
        return true;
    });
}

void Effect::setFrame(const char* list, const char* image, const std::array<float, 4>& rect)
{
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // Zero from getImageInfo means success; only then are the sizes and slice used.
    if (!getImageInfo(&width, &height, &slice, list, image)) {
        makeTextureCoordinates(texCoords.data(), rect.data(), width, height, slice);
    }
}

uint32_t Effect::pickFrame()
{
    WorldContext* context = WorldContext::instance;
    // Without a world or generator the first frame is taken, so the result is still a valid index.
    return context && context->random ? context->random->nextInt(3) : 0;
}

void Effect::buildQuad(const Vector3& at, float width, float height)
{
    makeCenteredQuad(quad.data(), scale, angle, at, width, height, true);
}

void Effect::fade(uint32_t n, uint32_t life, uint32_t fadeStart)
{
    // With life 50 and fadeStart 20 the step is 1/30: alpha 1 falls to 29/30 at n = 20 and to
    // about 0 at n = 49, the last drawn update. The second test keeps the unsigned difference from
    // being zero or wrapping.
    if (n >= fadeStart && life > fadeStart) {
        colour[3] = std::max(0.0f, colour[3] - 1.0f / static_cast<float>(life - fadeStart));
    }
}
