/*
 * Runs the life of items in the world, with the registries and node lists shared through
 * WorldContext. updateAll gathers the active items, steps each one, and then renews its chunk and
 * box registrations. update moves the item and builds the corners that draw later writes out.
 * collide needs the box node made by updateAll, and the velocity it adds takes effect at the next
 * update. An item without a table row still moves through these steps, but builds no quads and
 * draws nothing.
 */
#include "items/Item.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectNode.h"
#include "engine/sound/SoundEffectId.h"
#include "items/Recovery.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kShadowColour[4] = {0.0f, 0.0f, 0.0f, 0.4f};
constexpr float kShadowMask[4] = {0.0f, 0.0f, 0.1f, 1.0f};
// A resting item glows between these, following the world's blink.
constexpr float kGlowSwing = 0.2f;
constexpr float kGlowBase = 0.05f;

// Null without a world context or data tables, just as for an id the table does not have, so
// callers need only one check.
const ItemRow* rowOf(ItemId id)
{
    const WorldContext* context = WorldContext::instance;
    return context && context->dataTables ? context->dataTables->getItemRow(static_cast<uint32_t>(id)) : nullptr;
}

HitBox boxOf(const ItemRow* row)
{
    if (!row) {
        return HitBox{};
    }
    const float* b = row->hitBox;
    return HitBox{b[0], b[1], b[2], b[3], b[4], b[5]};
}

float lengthSquared(const Vector3& v)
{
    return v.x * v.x + v.y * v.y + v.z * v.z;
}

}  // namespace

namespace Item {

// The row is looked up for the base class as well, because the row member is not yet set when the
// base is constructed.
Item::Item(ItemId itemId, const Vector3& at, float speed, uint32_t itemCount, float yaw, float pitch)
    : Object(at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, boxOf(rowOf(itemId)), DrawLayerId::Objects,
             ObjectCategory::Items, 0.0f),
      row(rowOf(itemId)), id(itemId), count(itemCount)
{
    if (WorldContext* context = WorldContext::instance; context && context->activeChunks) {
        chunkNode.set(context->activeChunks->add(this));
    }
    if (row) {
        hpRecovery = row->hpRecovery;
        mpRecovery = row->mpRecovery;
        expRecovery = row->expGain;
        velocity = directionFromAngles(pitch, yaw);
        scaleVector3(velocity, velocity, speed);
    }
    updateTexCoords();
}

Item::~Item()
{
    delete boxNode.get();
    boxNode.reset();
    delete chunkNode.get();
    chunkNode.reset();
    row = nullptr;
}

void Item::updateTexCoords()
{
    float width = 0.0f;
    float height = 0.0f;
    const float* rect = nullptr;
    float slice = 0.0f;
    // Both lookups answer true on failure, so any miss leaves the coordinates as they were.
    if (!row || getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr) ||
        row->getFrame(animEntry, animStep, &rect, nullptr, &slice)) {
        return;
    }
    makeTextureCoordinates(texCoords.data(), rect, width, height, slice);
}

void Item::buildQuads()
{
    const float* rect = nullptr;
    const float* offset = nullptr;
    if (!row || row->getFrame(animEntry, animStep, &rect, &offset, nullptr)) {
        return;
    }
    const float s = row->spriteScale;
    const float width = std::fabs(rect[2] - rect[0]) * s;
    const float height = std::fabs(rect[3] - rect[1]) * s;
    const float pivotX = offset[0] * s;
    makeQuadWithPivot(quad.data(), scale, angle, position, pivotX, offset[1] * s, width, height, true);
    // Smaller the higher it flies: full size on the ground, half at 256.
    const float lift = std::min(position.y, kShadowFadeHeight);
    // At a height of 128 this gives 128 / 512 + 0.5 = 0.75. The min above keeps the scale from
    // falling below one half.
    const float k = (kShadowFadeHeight - lift) / (kShadowFadeHeight * 2.0f) + 0.5f;
    const Vector3 ground{position.x, 0.0f, position.z};
    // Half the height scale flattens the shadow, and y stays 0 so that it lies on the ground below
    // a flying item.
    makeQuadWithPivot(shadowQuad.data(), Vector3{k, k * 0.5f, 1.0f}, angle, ground, pivotX, row->shadowOffset * s,
                      width, height, true);
}

// Friction and gravity change the velocity before it is added to the position, so an item at
// height 1 with no vertical speed is at 0.6 after one step. Gravity depends on the height before
// the move, so an item lying at 0 gains no downward speed and does not replay the landing sound.
bool Item::update()
{
    ++frameCounter;
    applyFrictionVector3(velocity, kFriction);
    if (position.y > 0.0f) {
        velocity.y -= kGravity;
    }
    addVector3(position, position, velocity);
    WorldContext* context = WorldContext::instance;
    if (position.y < 0.0f) {
        if (context) {
            context->playSound(SoundEffectId::Item00);
        }
        position.y = 0.0f;
        velocity.y = 0.0f;
    }
    buildQuads();
    // Whatever takes the last of the count leaves the object alive until this check; updateAll
    // then deletes it.
    if (count == 0) {
        return false;
    }
    if (!atRest && velocity.x == 0.0f && velocity.y == 0.0f && velocity.z == 0.0f) {
        atRest = true;
    }
    const float blink = context && context->blink ? context->blink->alpha() : 0.0f;
    // A blink of 0 gives a glow of 0.05 and a blink of 1 gives 0.25; without a blink a resting
    // item keeps 0.05.
    mask[3] = atRest ? blink * kGlowSwing + kGlowBase : 0.0f;
    return true;
}

void Item::draw()
{
    if (!row || !world) {
        return;
    }
    if (const DrawLayer* layer = world->getDrawLayer(drawLayer)) {
        float tint[4] = {};
        getTint(tint, colour.data());
        addQuadPCTMMasked(layer->getVertices(), quad.data(), tint, texCoords.data(), mask.data());
    }
    if (const DrawLayer* shadows = world->getDrawLayer(DrawLayerId::Shadows)) {
        addQuadPCTMMasked(shadows->getVertices(), shadowQuad.data(), kShadowColour, texCoords.data(), kShadowMask);
    }
}

void Item::collide()
{
    WorldContext* context = WorldContext::instance;
    const auto* node = boxNode.getAs<BoxNode>();
    if (!node || !context || !context->chunkBoxes || !context->queryNodes) {
        return;
    }
    TaskList& near = *context->queryNodes;
    // Only items that know their own size push each other apart.
    if (position.y <= 0.0f && row) {
        context->chunkBoxes->collect(&near, node->chunk, ObjectCategory::Items, node->slot);
        TaskList::Iterator it = near.iterate();
        while (Task* listed = it.next()) {
            const auto* other = dynamic_cast<const Item*>(static_cast<ObjectNode*>(listed)->object);
            if (!other || other == this || other->position.y > 0.0f || !other->row) {
                continue;
            }
            // Squared lengths are compared, so no root is needed: radii of 10 and 6 push up to a
            // squared distance of 256, the limit included. Only this item's velocity changes here;
            // the other is pushed when its own collide runs.
            const float reach = row->separationRadius + other->row->separationRadius;
            Vector3 d{};
            subtractVector3(d, position, other->position);
            if (lengthSquared(d) > reach * reach) {
                continue;
            }
            if (lengthSquared(d) > 0.0f) {
                normalizeVector3(d, d);
            }
            scaleVector3(d, d, other->row->pushFactor);
            d.y = std::max(d.y, 0.0f);
            addVector3(velocity, velocity, d);
        }
    }
    context->chunkBoxes->collect(&near, node->chunk, ObjectCategory::Blocks, node->slot);
    TaskList::Iterator blocks = near.iterate();
    while (Task* listed = blocks.next()) {
        if (auto* block = dynamic_cast<Block::Block*>(static_cast<ObjectNode*>(listed)->object)) {
            block->pushPoint(*this);
        }
    }
    if (map) {
        const Vector3& size = map->getWorldSize();
        // std::clamp needs its lower bound not above its upper one, so the map has to measure at
        // least 16 in x and z. A width of 1000 allows 8 to 992.
        position.x = std::clamp(position.x, kEdgeMargin, size.x - kEdgeMargin);
        position.z = std::clamp(position.z, kEdgeMargin, size.z - kEdgeMargin);
    }
}

void Item::use(Character& character)
{
    applyRecovery(character, hpRecovery, mpRecovery, expRecovery);
}

void Item::attractTo(const Object& character)
{
    if (!atRest) {
        return;
    }
    Vector3 d{};
    subtractVector3(d, character.position, position);
    // An item at exactly 62 units is not drawn in.
    if (lengthSquared(d) >= kAttractRange * kAttractRange) {
        return;
    }
    if (lengthSquared(d) > 0.0f) {
        normalizeVector3(d, d);
    }
    // Replaces the velocity instead of adding to it, so repeated calls do not build up speed.
    // atRest stays set while the item moves, which lets the next call steer it again.
    scaleVector3(velocity, d, kAttractSpeed);
}

bool Item::updateChunkNode()
{
    WorldContext* context = WorldContext::instance;
    // An empty handle after a move loses the item at the next step.
    return context && context->activeChunks && context->activeChunks->follow(chunkNode, this);
}

void* Item::allocate(std::size_t size)
{
    WorldContext* context = WorldContext::instance;
    // The pool is in order of creation: the oldest item gives way.
    return context ? TaskList::allocateBackReplacingOldest(size, context->getPool(ObjectCategory::Items)) : nullptr;
}

void Item::updateAll()
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->activeChunks || !context->passNodes) {
        return;
    }
    TaskList& gathered = *context->passNodes;
    // The items are gathered into a list before the loop, which may delete them or move them to
    // other chunks.
    context->activeChunks->collect(&gathered, ObjectCategory::Items);
    TaskList::Iterator it = gathered.iterate();
    while (Task* node = it.next()) {
        auto* item = dynamic_cast<Item*>(static_cast<ObjectNode*>(node)->object);
        if (!item) {
            continue;
        }
        if (!item->update()) {
            delete item;
            continue;
        }
        item->registerDraw();
        if (!item->updateChunkNode()) {
            delete item;
            continue;
        }
        // The box is registered anew after the move, so that collide searches around the item's
        // present position and not last frame's.
        delete item->boxNode.get();
        item->boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(item) : nullptr);
    }
}

}  // namespace Item
