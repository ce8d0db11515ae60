/*
 * Carries the world through one frame. run counts the frame, empties the lists of the last one and
 * places the active range, then hands the same WorldContext to the update, collide, draw and
 * upload steps. The steps share no state of their own: what one leaves for the next sits in the
 * context's pools, draw layers, chunk registry and scratch lists. The order matters because the
 * update passes fill the lists that clearFrame emptied and the later steps read them. A missing
 * layer, pool or registry is skipped.
 */
#include "world/WorldPasses.h"

#include "characters/Enemy.h"
#include "characters/MyCharacter.h"
#include "characters/bullet/Bullet.h"
#include "characters/collision/Collision.h"
#include "characters/effect/Effect.h"
#include "characters/numbers/Numbers.h"
#include "characters/particle/Particle.h"
#include "engine/graphics/Graphics.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/Object.h"
#include "engine/object/ObjectNode.h"
#include "items/Item.h"
#include "world/Tile.h"
#include "world/WorldContext.h"
#include "world/block/Block.h"

namespace {

// How far the active range reaches past the back buffer on every side.
constexpr float kActiveMargin = 128.0f;

// Moves [low, high] inside [edge, edge + extent] without changing its size.
void keepInside(float& low, float& high, float edge, float extent)
{
    // Taken before either end moves, so the size survives. With edge 0 and extent 1000, [-100,
    // 200] has size 300 and becomes [0, 300], while [900, 1200] becomes [700, 1000].
    const float size = high - low;
    if (edge > low) {
        low = edge;
        high = edge + size;
    } else if (high > edge + extent) {
        high = edge + extent;
        low = high - size;
    }
}

// Each object of the pool's active range, as the chunk registry lists them.
template <class Visit>
void forEachInActiveRange(WorldContext& world, ObjectCategory category, Visit visit)
{
    // The registry finds the objects and passNodes holds the result, so without either one the
    // pass visits nothing.
    if (!world.activeChunks || !world.passNodes) {
        return;
    }
    world.activeChunks->collect(world.passNodes.get(), category);
    TaskList::Iterator it = world.passNodes->iterate();
    while (Task* node = it.next()) {
        // passNodes holds ObjectNode wrappers, not the objects themselves, hence the cast to the
        // wrapper and the check that it still points at something.
        if (Object* object = static_cast<ObjectNode*>(node)->object) {
            visit(*object);
        }
    }
}

void collidePool(WorldContext& world, ObjectCategory category)
{
    // Here the tasks in the list are the objects themselves, so they are cast directly. The whole
    // pool is visited, whatever the active range.
    if (TaskList* pool = world.getPool(category)) {
        TaskList::Iterator it = pool->iterate();
        while (Task* task = it.next()) {
            static_cast<Object*>(task)->collide();
        }
    }
}

void drawLayer(WorldContext& world, DrawLayerId id, bool sorted)
{
    if (DrawLayer* layer = world.getDrawLayer(id)) {
        if (sorted) {
            layer->sortAndDraw();
        } else {
            layer->drawNodes();
        }
    }
}

} // namespace

void WorldPasses::run(WorldContext& world, const Vector3* viewPoint)
{
    // The characters' input history and double taps count world frames.
    ++world.frameCount;
    if (world.blink) {
        world.blink->update();
    }
    // Must come before the updates: they register draw nodes and hit boxes in these lists, and
    // clearing later would throw this frame's entries away.
    clearFrame(world);
    const Object* player = world.getPlayer() != nullptr ? world.player.get() : nullptr;
    const Vector3* centre = player != nullptr ? &player->position : viewPoint;
    if (centre != nullptr) {
        // Without graphics both sizes are 0 and the margin alone remains, a range of 256 by 256
        // units around the centre.
        const Graphics* graphics = Graphics::getInstance();
        const float width = graphics ? static_cast<float>(graphics->getWidth()) : 0.0f;
        const float height = graphics ? static_cast<float>(graphics->getHeight()) : 0.0f;
        setActiveRange(world, *centre, width, height);
    }
    // Updates run before collisions, so the collide passes meet the objects that survived this
    // frame and the boxes registered for them.
    updatePasses(world);
    collidePasses(world);
    drawPasses(world);
    upload(world);
}

void WorldPasses::clearFrame(WorldContext& world)
{
    for (const auto& layer : world.drawLayers) {
        if (layer) {
            layer->clear();
        }
    }
    if (world.passNodes) {
        world.passNodes->clear();
    }
    if (world.queryNodes) {
        world.queryNodes->clear();
    }
    if (world.activeChunks) {
        world.activeChunks->clearNear();
    }
    // Block::updateAll adds a box for each block it keeps, every frame, so the registry has to
    // start empty.
    if (world.chunkBoxes) {
        world.chunkBoxes->clear();
    }
}

void WorldPasses::setActiveRange(WorldContext& world, const Vector3& centre, float screenWidth, float screenHeight)
{
    if (!world.activeChunks) {
        return;
    }
    const auto [left, top, right, bottom] = activeRectangle(world, centre, screenWidth, screenHeight);
    world.activeChunks->setActiveRange(left, top, right, bottom);
    // The marks use the centre as given. Near the edge of the world the rectangle is shifted
    // inwards, but the marks stay around the centre.
    world.activeChunks->markNear(centre.x, centre.z);
}

std::array<float, 4> WorldPasses::activeRectangle(const WorldContext& world, const Vector3& centre, float screenWidth,
                                                  float screenHeight)
{
    // For a 1280 by 720 screen the halves are 640 + 128 = 768 and 360 + 128 = 488. A centre at x
    // 1000 gives left 232 and right 1768.
    const float halfWidth = screenWidth * 0.5f + kActiveMargin;
    const float halfHeight = screenHeight * 0.5f + kActiveMargin;
    float left = centre.x - halfWidth;
    float right = centre.x + halfWidth;
    float top = centre.z - halfHeight;
    float bottom = centre.z + halfHeight;
    // Without the registry the world's bounds are unknown and the rectangle stays centred. With
    // originX 0 and a wide enough grid, the range -468 to 1068 becomes 0 to 1536.
    if (world.activeChunks) {
        const ChunkGrid& grid = world.activeChunks->getGrid();
        keepInside(left, right, grid.originX, grid.width);
        keepInside(top, bottom, grid.originZ, grid.height);
    }
    return {left, top, right, bottom};
}

void WorldPasses::updatePasses(WorldContext& /*world*/)
{
    // Every kind has its own pass now; each finds the world itself.
    MyCharacter::updateAll();
    Enemy::updateAll();
    // Runs before the item and particle passes, so what a breaking block throws is already in
    // their pools when they run in the same frame.
    Block::updateAll();
    Item::Item::updateAll();
    Particle::updateAll();
    Bullet::updateAll();
    Collision::updateAll();
    Effect::updateAll();
    Numbers::updateAll();
    Tile::rebuildDrawList();
}

void WorldPasses::collidePasses(WorldContext& world)
{
    collidePool(world, ObjectCategory::Players);
    // These kinds collide only inside the active range, unlike the players and the attack boxes,
    // whose pools are visited whole.
    for (const ObjectCategory category : {ObjectCategory::Enemies, ObjectCategory::Particles, ObjectCategory::Items}) {
        forEachInActiveRange(world, category, [](Object& object) { object.collide(); });
    }
    // The attack boxes last: this is where hits are dealt.
    collidePool(world, ObjectCategory::Collisions);
}

void WorldPasses::drawPasses(WorldContext& world)
{
    // Layers drawn later lie over earlier ones in this sequence. Objects and AlphaEffects are
    // sorted first; the other four are drawn without sorting.
    drawLayer(world, DrawLayerId::Tiles, false);
    drawLayer(world, DrawLayerId::Shadows, false);
    drawLayer(world, DrawLayerId::Objects, true);
    drawLayer(world, DrawLayerId::AlphaEffects, true);
    drawLayer(world, DrawLayerId::AddEffects, false);
    drawLayer(world, DrawLayerId::HitBoxes, false);
}

void WorldPasses::upload(WorldContext& world)
{
    // The same six layers as in drawPasses, after their draw calls have filled the batches. A
    // layer added there has to be added here too.
    for (const DrawLayerId id : {DrawLayerId::Tiles, DrawLayerId::Shadows, DrawLayerId::Objects,
                                 DrawLayerId::AlphaEffects, DrawLayerId::AddEffects, DrawLayerId::HitBoxes}) {
        if (DrawLayer* layer = world.getDrawLayer(id)) {
            layer->upload();
        }
    }
}
