/*
 * Runs a leaf block that lives as long as its tree stands and its hit points last. In update it
 * either shakes, regrows its fruit and rebuilds its quad, or falls, throws what it held and
 * answers false so that Block::updateAll deletes it. pushBox starts the shake and takes the fruit,
 * which update then works off with shakeCounter and fruitTimer. The link to the tree is a handle
 * checked at every update, and a leaf that falls from a standing tree restarts its regrowth count.
 */
#include "world/block/AppleTreeLeaf.h"

#include "engine/graphics/QuadGeometry.h"

#include "characters/particle/Foliage.h"
#include "characters/particle/Particle.h"
#include "items/ItemFactory.h"
#include "world/WorldContext.h"
#include "world/block/AppleTree.h"
#include "world/block/BlockType.h"
#include "world/map/MassData.h"

#include <new>

namespace Block {

namespace {

// Null without a world or without its generator, so callers check before drawing a number.
Random* worldRandom()
{
    WorldContext* context = WorldContext::instance;
    return context ? context->random.get() : nullptr;
}

void dropFoliage(const Vector3& at)
{
    if (void* slot = Particle::allocate(sizeof(Foliage))) {
        new (slot) Foliage(at, 0.0f);
    }
}

// Strictly overlapping on all three axes.
bool overlaps(const Object& a, const Object& b)
{
    // Boxes that only touch count as apart: for [0, 16] and [16, 32] the test 16 > 16 fails.
    const auto apart = [](float aMin, float aMax, float bMin, float bMax) { return !(aMax > bMin && bMax > aMin); };
    const Vector3& p = a.position;
    const Vector3& q = b.position;
    return !apart(p.x + a.box.minX, p.x + a.box.maxX, q.x + b.box.minX, q.x + b.box.maxX) &&
           !apart(p.z + a.box.minZ, p.z + a.box.maxZ, q.z + b.box.minZ, q.z + b.box.maxZ) &&
           !apart(p.y + a.box.minY, p.y + a.box.maxY, q.y + b.box.minY, q.y + b.box.maxY);
}

}  // namespace

AppleTreeLeaf::AppleTreeLeaf(MassData* blockCell, const Vector3& at, AppleTree* leafTree)
    : Block(blockCell, at, toIndex(BlockType::AppleTreeLeaf), BlockKind::Leaf, -1), tree(leafTree), home(at)
{
    Random* random = worldRandom();
    // Without a generator the leaf takes look 0. The look stays fixed afterwards; only animStep
    // changes, with the fruit.
    animEntry = random ? random->nextInt(kLookCount) : 0;
    setFruit(true);
    addCover(cell, false);
    // Built once from the resting position, so the drawn hit box stays still while the leaf
    // shakes.
    hitBoxQuad = boxQuad(*this);
}

AppleTreeLeaf::~AppleTreeLeaf()
{
    removeCover(cell, false);
    tree.reset();
}

AppleTree* AppleTreeLeaf::getTree() const
{
    Object* object = tree.get();
    // The handle only knows an Object, so the category and then the block type are checked before
    // each cast down.
    if (!object || object->category != ObjectCategory::Blocks) {
        return nullptr;
    }
    auto* block = static_cast<Block*>(object);
    return block->type == toIndex(BlockType::AppleTree) ? static_cast<AppleTree*>(block) : nullptr;
}

bool AppleTreeLeaf::update()
{
    ++frameCounter;
    // Starting from home each time keeps the shake offsets from adding up and leaves the leaf
    // exactly in place when the shake ends.
    position = home;
    Random* random = worldRandom();
    AppleTree* standing = getTree();
    if (standing && hitPoints > 0) {
        if (shakeCounter != 0) {
            // pushBox sets the counter to 1, so the first shaken update has n = 2 and an amplitude
            // of (1 - 2/30) * 6 = 5.6. It is 3 at n = 15 and 0 at n = 30, where the counter
            // returns to 0.
            const uint32_t n = ++shakeCounter;
            const float amplitude = (1.0f - static_cast<float>(n) / static_cast<float>(kShakeEnd)) * kShakeAmplitude;
            if (random) {
                const float dx = random->nextSigned(amplitude);
                position.x += dx;
                const float dy = random->nextSigned(amplitude);
                position.y += dy;
            }
            if (n >= kShakeEnd) {
                shakeCounter = 0;
            }
        }
        // The timer advances only without fruit and is back at 0 when the fruit returns, so each
        // loss waits the full period.
        if (!hasFruit() && ++fruitTimer >= kFruitPeriod) {
            setFruit(true);
            fruitTimer = 0;
        }
        fadeFlash(flash);
        // Rebuilt every update, since the position moves with the shake and the frame changes with
        // the fruit.
        buildFrameQuad(quad.data(), nullptr, look(), animStep);
        buildFrameTexcoords(texCoords.data(), nullptr, look(), animStep);
        return true;
    }

    // It falls.
    if (WorldContext* context = WorldContext::instance) {
        context->playSound(SoundEffectId::Guard00);
    }
    for (uint32_t i = 0; i < kFallenLeaves; ++i) {
        dropFoliage(position);
    }
    // The leaf was built with table number -1, which finds no drop table, so this throws its
    // single dropItem.
    dropItems(60.0f, -65.0f, 3.0f, 2.0f);
    if (random && random->nextInt(kSeedChance) == 0) {
        throwItem(ItemId::AppleSeed, position);
    }
    if (hasFruit()) {
        throwItem(ItemId::Apple, position);
    }
    // Set only when the leaf was struck down; if the tree is gone there is no count to restart.
    if (standing) {
        standing->regrowth = 0;
    }
    return false;
}

void AppleTreeLeaf::draw()
{
    mask[3] = flash;
    addQuadPCTMMasked(batchOf(*this, drawLayer), quad.data(), colour.data(), texCoords.data(), mask.data());
    drawBoxQuad(*this, hitBoxQuad);
}

void AppleTreeLeaf::onAttacked(AttackCollision& attack)
{
    takeStandardHit(attack, HitSound::Attack);
}

bool AppleTreeLeaf::pushBox(Object& character, const std::array<float, 4>&)
{
    // A shaking leaf ignores further contact, so a character standing in it loosens nothing more
    // until the shake ends. The hit boxes decide here, not the terrain box, and the character is
    // not moved.
    if (shakeCounter != 0 || character.dead || !overlaps(*this, character)) {
        return false;
    }
    if (hasFruit()) {
        setFruit(false);
        if (Random* random = worldRandom()) {
            const float yaw = random->nextFloat(360.0f);
            const float pitch = random->nextFloat(20.0f) - 90.0f;
            const float speed = random->nextFloat(6.5f);
            Item::create(ItemId::Apple, position, speed, 1, yaw, pitch);
        }
    }
    // Starts at 1 because 0 means still.
    shakeCounter = 1;
    dropFoliage(position);
    return true;
}

}  // namespace Block
