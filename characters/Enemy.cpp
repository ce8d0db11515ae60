/*
 * Makes the slimes, steps them, and drops their items when they go. create builds an enemy in a
 * pool slot and keeps it only if it got a chunk node, because updateAll finds its enemies through
 * the chunk registry. For each one found, updateAll runs update, registers the drawing, moves the
 * chunk node along and replaces the box node. collide reads that box node, so it has an effect
 * only after updateAll has made one. The drops are made inside update, while the dying enemy still
 * has its position.
 */
#include "characters/Enemy.h"

#include "characters/MyCharacter.h"
#include "characters/ai/AIPrototypes.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ObjectNode.h"
#include "engine/util/Random.h"
#include "items/ItemFactory.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>
#include <new>

namespace {

// The hit flash fades this much per update.
constexpr float kFlashFade = 0.1f;
// A slime drops three fruit draws; a DarkSlime five diamonds and ten gold
// ingots.
constexpr uint32_t kFruitDraws = 3;
constexpr uint32_t kFruitIds = 16;
constexpr uint32_t kDiamonds = 5;
constexpr uint32_t kGoldIngots = 10;

// Null without a world or without its generator; the drop methods then make nothing.
Random* worldRandom()
{
    const WorldContext* context = WorldContext::instance;
    return context ? context->random.get() : nullptr;
}

// One item of the drop, thrown its own way. The draws go into locals in
// their fixed order, so a seed always drops the same.
void throwItem(ItemId id, const Vector3& from, Random& random)
{
    // With draws of 1.5, 20 and 90 the item leaves at speed 3.5, pitch -45 and yaw 90.
    const float speed = random.nextFloat(Enemy::kDropSpeedRange) + Enemy::kDropSpeedBase;
    const float pitch = random.nextFloat(Enemy::kDropPitchRange) + Enemy::kDropPitchBase;
    const float yaw = random.nextFloat(Enemy::kDropYawRange);
    Item::create(id, from, speed, 1, yaw, pitch);
}

}  // namespace

// Hands out raw memory only; create constructs the Enemy in it.
void* Enemy::allocate()
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(sizeof(Enemy), context->getPool(ObjectCategory::Enemies)) : nullptr;
}

Enemy* Enemy::create(CharacterKind kind, const Vector3& at)
{
    void* slot = allocate();
    if (!slot) {
        return nullptr;
    }
    auto* enemy = new (slot) Enemy(kind, at);
    // A constructor has no return value, so the empty chunk node is what tells create that the
    // registration failed. The same test catches a world without a chunk registry.
    if (!enemy->chunkNode.get()) {
        delete enemy;
        return nullptr;
    }
    return enemy;
}

Enemy::Enemy(CharacterKind characterKind, const Vector3& at)
    : Character(characterKind, at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, kHitBox, kTerrainBox,
                ObjectCategory::Enemies, 0.0f)
{
    // Either part may be missing: without the registry chunkNode stays empty and create gives the
    // enemy up, without the prototypes it merely has no brain.
    const WorldContext* context = WorldContext::instance;
    if (context && context->activeChunks) {
        chunkNode.set(context->activeChunks->add(this));
    }
    if (context && context->aiPrototypes) {
        ai = context->aiPrototypes->brainOf(characterKind);
    }
}

// Deleting null does nothing, so an enemy that got only one registration, or none, can be
// destroyed the same way. The brain is only let go, since the other slimes of the kind use it too.
Enemy::~Enemy()
{
    delete boxNode.get();
    boxNode.reset();
    delete chunkNode.get();
    chunkNode.reset();
    ai = nullptr;
}

bool Enemy::update()
{
    // Stays 0 for an enemy without a brain, which then steps as if no button were held.
    uint32_t bits = 0;
    if (ai) {
        ai->decide(*this, bits);
    }
    updateAction(bits);
    // Tested after the step, because it is updateAction that can leave the action null. The sprite
    // is built from the state the step left, and extraMotion is cleared only now, once the step
    // has had its chance to use it; kept, the same push would count again next frame.
    if (action) {
        buildQuads();
        flashMask[3] = std::max(0.0f, flashMask[3] - kFlashFade);
        extraMotion = Vector3{0.0f, 0.0f, 0.0f};
        return true;
    }
    dropByKind();
    return false;
}

void Enemy::dropByKind()
{
    Random* random = worldRandom();
    if (!random) {
        return;
    }
    // A DarkSlime makes 15 throws of three draws each, so it takes 45 numbers from the shared
    // generator. A kind not listed leaves nothing.
    switch (kind) {
    case CharacterKind::Slime:
    case CharacterKind::RedSlime:
        dropItems();
        break;
    case CharacterKind::MetalSlime:
        throwItem(ItemId::IronIngot, position, *random);
        break;
    case CharacterKind::DarkSlime:
        for (uint32_t i = 0; i < kDiamonds; ++i) {
            throwItem(ItemId::Diamond, position, *random);
        }
        for (uint32_t i = 0; i < kGoldIngots; ++i) {
            throwItem(ItemId::GoldIngot, position, *random);
        }
        break;
    default:
        break;
    }
}

void Enemy::dropItems()
{
    Random* random = worldRandom();
    if (!random) {
        return;
    }
    // Each turn takes four numbers: the id first, then speed, pitch and yaw in throwItem.
    for (uint32_t i = 0; i < kFruitDraws; ++i) {
        // Id 0 makes nothing, but its throw is drawn all the same.
        const auto id = static_cast<ItemId>(random->nextInt(kFruitIds));
        throwItem(id, position, *random);
    }
}

void Enemy::updateAll()
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->activeChunks || !context->passNodes) {
        return;
    }
    context->activeChunks->collect(context->passNodes.get(), ObjectCategory::Enemies);
    TaskList::Iterator it = context->passNodes->iterate();
    while (Task* node = it.next()) {
        Object* object = static_cast<ObjectNode*>(node)->object;
        if (!object) {
            continue;
        }
        // The pool may hold objects that are not enemies; those have no chunk or box node of this
        // class to keep up.
        auto* enemy = dynamic_cast<Enemy*>(object);
        if (!enemy) {
            // Anything else in the pool takes the plain step of the shared
            // passes.
            if (!object->update()) {
                delete object;
                continue;
            }
            object->registerDraw();
            continue;
        }
        if (!enemy->update()) {
            delete enemy;
            continue;
        }
        enemy->registerDraw();
        if (!enemy->updateChunkNode()) {
            delete enemy;
            continue;
        }
        // The old box node goes before the new one is added, so an enemy never holds two. Without
        // a box registry the handle is emptied, and collide then returns at once.
        delete enemy->boxNode.get();
        enemy->boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(enemy) : nullptr);
    }
}

// Called after the step has moved the enemy. Both ways of failing, no registry to follow and no
// node afterwards, give the same false, on which updateAll deletes the enemy.
bool Enemy::updateChunkNode()
{
    const WorldContext* context = WorldContext::instance;
    if (!context || !context->activeChunks || !context->activeChunks->follow(chunkNode, this)) {
        return false;
    }
    // Unregistered, it would never be collected again: it goes now.
    return chunkNode.get() != nullptr;
}

void Enemy::collide()
{
    const auto* node = boxNode.getAs<BoxNode>();
    WorldContext* context = WorldContext::instance;
    if (!node || !context || !context->chunkBoxes || !context->queryNodes) {
        return;
    }

    // Only the push between characters needs the ground and a row; an airborne slime still goes
    // through the blocks and map edges below.
    if (standsOnGround(*this) && row) {
        if (TaskList* players = context->getPool(ObjectCategory::Players)) {
            TaskList::Iterator it = players->iterate();
            while (Task* task = it.next()) {
                if (const auto* player = dynamic_cast<const MyCharacter*>(task)) {
                    gatherPushFrom(*player);
                }
            }
        }
        TaskList& near = *context->queryNodes;
        context->chunkBoxes->collect(&near, node->chunk, ObjectCategory::Enemies, node->slot);
        TaskList::Iterator it = near.iterate();
        while (Task* listed = it.next()) {
            if (const auto* other = dynamic_cast<const Enemy*>(static_cast<ObjectNode*>(listed)->object)) {
                gatherPushFrom(*other);
            }
        }
        // Limited once, after the players and the enemies have both been gathered, so a crowd
        // cannot add up to more than kMaxPush.
        limitPush(kMaxPush);
    }

    // The map's edges come after the blocks, so they have the last word.
    pushOutOfBlocks(*context, *node);
    if (map) {
        keepInsideMap(*map, kEdgeX, kEdgeZ);
    }
}
