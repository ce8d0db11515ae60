/*
 * Gives blocks their common behaviour: registration in a cell and in the chunk registry, corner
 * lighting, pushing characters out, sprite quads, hits and drops. updateAll drives it each frame
 * by gathering the blocks of the active range, relighting them when the lighting is dirty,
 * updating each one, and then either deleting it or registering it for drawing and for hits. The
 * hit methods only lower the hit points, mark the block dead and show the blow; the breaking
 * itself is left to the block's next update. Figures such as the hit points and push bounds come
 * from the block's data row, and a block without a row keeps its defaults.
 */
#include "world/block/Block.h"

#include "characters/bullet/Bullet.h"
#include "characters/collision/AttackCollision.h"
#include "characters/effect/HitEffectNormal.h"
#include "characters/numbers/AttackNumbers.h"
#include "characters/particle/BlockCrashParticle.h"
#include "characters/particle/Particle.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ChunkNode.h"
#include "engine/object/ObjectNode.h"
#include "items/ItemFactory.h"
#include "world/WorldContext.h"
#include "world/map/MassData.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const BlockRow* rowOf(uint32_t type)
{
    const WorldContext* context = WorldContext::instance;
    return context && context->dataTables ? context->dataTables->getBlockRow(type) : nullptr;
}

HitBox hitBoxOf(const BlockRow* row)
{
    if (!row) {
        return HitBox{};
    }
    const float* b = row->hitBox;
    return HitBox{b[0], b[1], b[2], b[3], b[4], b[5]};
}

// Goes by kind, not by the solid flag: kind decides lighting and whether a side is open, while the
// flag decides whether the block pushes at all.
const Block::Block* solidBlockIn(const MassData* cell)
{
    return cell && cell->block && cell->block->kind == BlockKind::Solid ? cell->block : nullptr;
}

// The level of the player behind a blow; 1 for anyone else.
uint32_t attackerLevel(const AttackCollision& attack)
{
    const Object* attacker = attack.getOwner();
    if (attacker && attacker->category == ObjectCategory::Bullets) {
        attacker = static_cast<const Bullet*>(attacker)->getOwner();
    }
    if (!attacker || attacker->category != ObjectCategory::Players) {
        return 1;
    }
    // Seam: the player's experience comes with MyCharacter; until then the
    // player fights at level 1.
    return 1;
}

}  // namespace

namespace Block {

// The row is looked up once for the hit box and again for the member, because the Object base is
// built before the row member exists. The constructor does not enter the block in its cell;
// whoever creates it does that.
Block::Block(MassData* blockCell, const Vector3& at, uint32_t blockType, BlockKind blockKind,
             int32_t dropTableNumber)
    : Object(at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, hitBoxOf(rowOf(blockType)), DrawLayerId::Objects,
             ObjectCategory::Blocks, 0.0f),
      cell(blockCell),
      row(rowOf(blockType)),
      type(blockType),
      kind(blockKind),
      dropTable(dropTableNumber)
{
    if (row) {
        solid = row->solid;
        pushBounds = {row->pushBox[0], row->pushBox[1], row->pushBox[2], row->pushBox[3]};
        hitPoints = row->hitPoints;
        dropItem = row->dropItem;
    }
    WorldContext* context = WorldContext::instance;
    if (context && context->activeChunks) {
        // This node is how collect finds the block in updateAll. The block keeps hold of it and
        // deletes it in its destructor.
        chunkNode.set(context->activeChunks->add(this));
    }
}

Block::~Block()
{
    // The cell is cleared only if it still names this block, so another block entered there
    // meanwhile is left alone. The neighbours are told afterwards, when the cell already reads as
    // empty.
    if (cell && cell->block == this) {
        cell->blockType = 0;
        cell->block = nullptr;
        cell->notifyNeighbours();
    }
    // Deleting null does nothing, so a block without a box or chunk node needs no check here.
    delete boxNode.get();
    boxNode.reset();
    delete chunkNode.get();
    chunkNode.reset();
    cell = nullptr;
    row = nullptr;
}

void Block::refreshLook()
{
}

bool Block::isOpen(const MassData* neighbour)
{
    // A missing neighbour is not open, so the edge of the map neither lights a block nor offers a
    // way out in push. A cell holding a block of another kind, such as a leaf, is open.
    return neighbour && !solidBlockIn(neighbour);
}

// One step of the light spreading, meant to be called with falling levels. A corner rises to the
// level when something next to it is brighter, so light loses one level per step. If only the
// north side is open, level 8 sets the two top corners to 8 and level 7 then sets the bottom ones
// to 7.
void Block::propagateLight(uint32_t level)
{
    if (level >= 9 || kind != BlockKind::Solid || !cell) {
        return;
    }
    const auto L = static_cast<uint8_t>(level);
    // Only ever raises a corner, so later, lower levels leave the brighter values in place.
    const auto raise = [&](uint32_t corner, bool lit) {
        if (lit && light[corner] < L) {
            light[corner] = L;
        }
    };
    // Inside the block, each test reading the values as they are now.
    raise(TopLeft, light[TopRight] > L || light[BottomLeft] > L);
    raise(TopRight, light[TopLeft] > L || light[BottomRight] > L);
    raise(BottomLeft, light[TopLeft] > L || light[BottomRight] > L);
    raise(BottomRight, light[TopRight] > L || light[BottomLeft] > L);

    // Across the sides: an open side cell, or the same corner of a solid
    // neighbour that is lit above the level.
    const MassData* north = cell->neighbours[MassData::North];
    const MassData* east = cell->neighbours[MassData::East];
    const MassData* south = cell->neighbours[MassData::South];
    const MassData* west = cell->neighbours[MassData::West];
    // Strictly above the level, so a corner set during this level does not spread further until
    // the next lower one.
    const auto litAbove = [L](const MassData* side, uint32_t corner) {
        const Block* neighbour = solidBlockIn(side);
        return neighbour && neighbour->light[corner] > L;
    };
    // Each corner is compared with the ones it touches next door: the top left meets the bottom
    // left of the northern block and the top right of the western one.
    raise(TopLeft, isOpen(north) || litAbove(north, BottomLeft) || isOpen(west) || litAbove(west, TopRight));
    raise(TopRight, isOpen(north) || litAbove(north, BottomRight) || isOpen(east) || litAbove(east, TopLeft));
    raise(BottomLeft, isOpen(south) || litAbove(south, TopLeft) || isOpen(west) || litAbove(west, BottomRight));
    raise(BottomRight, isOpen(south) || litAbove(south, TopRight) || isOpen(east) || litAbove(east, BottomLeft));
}

// Moves a position out of the block, given how far it would have to go to clear each side. The
// callers have already found an overlap, so the depths are positive. With west 10, east 22, north
// 3 and south 29 it moves 3 north if that cell is open, otherwise 10 west.
bool Block::push(Vector3& at, float westDepth, float eastDepth, float northDepth, float southDepth) const
{
    // Ties go east and south.
    const bool toWest = eastDepth > westDepth;
    const float xDepth = toWest ? westDepth : eastDepth;
    const float xDirection = toWest ? -1.0f : 1.0f;
    const bool toNorth = southDepth > northDepth;
    const float zDepth = toNorth ? northDepth : southDepth;
    const float zDirection = toNorth ? -1.0f : 1.0f;

    // The shallower axis, z on a tie, when the cell on that side is open;
    // otherwise the other axis, whatever lies there.
    bool alongZ = zDepth <= xDepth;
    const MassData* side = nullptr;
    if (cell) {
        side = alongZ ? cell->neighbours[toNorth ? MassData::North : MassData::South]
                      : cell->neighbours[toWest ? MassData::West : MassData::East];
    }
    // Keeps a character sliding along a row of blocks from being pushed into the next block of the
    // row. Without a cell the side counts as closed, so the deeper axis is taken.
    if (!isOpen(side)) {
        alongZ = !alongZ;
    }
    if (alongZ) {
        at.z += zDirection * zDepth;
    } else {
        at.x += xDirection * xDepth;
    }
    return true;
}

bool Block::pushPoint(Object& object)
{
    if (!solid) {
        return false;
    }
    const float x0 = pushBounds[0] + position.x;
    const float z0 = pushBounds[1] + position.z;
    const float x1 = pushBounds[2] + position.x;
    const float z1 = pushBounds[3] + position.z;
    const float px = object.position.x;
    const float pz = object.position.z;
    // Strict on every side: a point on the border is outside, so one just pushed to the edge is
    // not pushed again.
    if (!(x0 < px && px < x1 && z0 < pz && pz < z1)) {
        return false;
    }
    return push(object.position, px - x0, x1 - px, pz - z0, z1 - pz);
}

bool Block::pushBox(Object& character, const std::array<float, 4>& terrainBox)
{
    if (!solid) {
        return false;
    }
    const float x0 = pushBounds[0] + position.x;
    const float z0 = pushBounds[1] + position.z;
    const float x1 = pushBounds[2] + position.x;
    const float z1 = pushBounds[3] + position.z;
    const float cx0 = terrainBox[0] + character.position.x;
    const float cz0 = terrainBox[1] + character.position.z;
    const float cx1 = terrainBox[2] + character.position.x;
    const float cz1 = terrainBox[3] + character.position.z;
    if (!(cx1 > x0 && x1 > cx0 && cz1 > z0 && z1 > cz0)) {
        return false;
    }
    // Each depth is the way to go until the boxes only touch. For a block from 0 to 32 and a
    // character from 20 to 40, west needs 40 and east 12, so along x it would go 12 east.
    return push(character.position, cx1 - x0, x1 - cx0, cz1 - z0, z1 - cz0);
}

void Block::buildFrameQuad(Vector3* quad, Vector3* shadow, uint32_t entry, uint32_t step) const
{
    const float* rect = nullptr;
    const float* offset = nullptr;
    // A true result from getFrame means there is no such frame; the quad then keeps the corners it
    // had. The shadow may be null, the quad may not.
    if (!row || !quad || row->getFrame(entry, step, &rect, &offset, nullptr)) {
        return;
    }
    const float s = row->spriteScale;
    // The absolute value keeps the size positive for a rectangle whose ends are given in reverse.
    const float width = std::fabs(rect[2] - rect[0]) * s;
    const float height = std::fabs(rect[3] - rect[1]) * s;
    makeQuadWithPivot(quad, scale, angle, position, offset[0] * s, offset[1] * s, width, height, true);
    if (shadow) {
        // The shadow lies at height 0 whatever the block's own height, at half the sprite's height
        // and with the row's shadowOffset in place of the frame's vertical offset.
        const Vector3 ground{position.x, 0.0f, position.z};
        makeQuadWithPivot(shadow, scale, angle, ground, offset[0] * s, row->shadowOffset * s, width, height * 0.5f,
                          true);
    }
}

void Block::buildFrameTexcoords(float* texCoords, float* shadowTexCoords, uint32_t entry, uint32_t step) const
{
    float width = 0.0f;
    float height = 0.0f;
    const float* rect = nullptr;
    float slice = 0.0f;
    // Either call answers true on failure, and the coordinates are then left as they were. Both
    // outputs are optional.
    if (!row || getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr) ||
        row->getFrame(entry, step, &rect, nullptr, &slice)) {
        return;
    }
    if (texCoords) {
        makeTextureCoordinates(texCoords, rect, width, height, slice);
    }
    if (shadowTexCoords) {
        // Top and bottom are swapped, which turns the shadow's picture upside down.
        const float mirrored[4] = {rect[0], rect[3], rect[2], rect[1]};
        makeTextureCoordinates(shadowTexCoords, mirrored, width, height, slice);
    }
}

void Block::spawnCrashParticles(uint32_t count, float pieceSize, float pieceScale) const
{
    // These checks guard the array accesses below: the entry, the step within its sequence, and
    // the frame number the sequence holds, which in turn indexes rects.
    if (!row || animEntry >= row->entryCount || !row->entries) {
        return;
    }
    const AnimationEntry& entry = row->entries[animEntry];
    if (entry.isEmpty() || animStep >= entry.seqLen || entry.sequence[animStep] >= entry.frameCount) {
        return;
    }
    const float* rect = entry.rects[entry.sequence[animStep]];
    for (uint32_t i = 0; i < count; ++i) {
        // Each piece needs its own slot, so a full particle pool just means fewer pieces.
        if (void* slot = Particle::allocate(sizeof(BlockCrashParticle))) {
            new (slot) BlockCrashParticle(*this, rect, entry.imageSlot, pieceSize, pieceScale);
        }
    }
}

void Block::dropItems(float pitchRange, float pitchBase, float speedRange, float speedBase) const
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->random) {
        return;
    }
    Random& random = *context->random;
    // The numbers are drawn in a fixed order: yaw, pitch, speed. Each call throws a single item,
    // so a stack from a table comes out as separate items.
    const auto throwOne = [&](ItemId id) {
        const float yaw = random.nextFloat(360.0f);
        const float pitch = pitchBase + random.nextFloat(pitchRange);
        const float speed = speedBase + random.nextFloat(speedRange);
        Item::create(id, position, speed, 1, yaw, pitch);
    };
    // A number of -1 is far past every table, taken as unsigned.
    const DropTable* table =
        context->dataTables ? context->dataTables->getDropTable(static_cast<uint32_t>(dropTable)) : nullptr;
    if (!table) {
        throwOne(dropItem);
        return;
    }
    // A table with 3 of one item and 1 of another throws four items, each with its own direction
    // and speed.
    for (uint32_t p = 0; p < table->pairCount; ++p) {
        for (uint32_t n = 0; n < table->pairs[p].count; ++n) {
            throwOne(table->pairs[p].item);
        }
    }
}

bool Block::inScope(const AttackCollision& attack) const
{
    switch (attack.hitScope) {
    case HitScope::Ground:
        // Height 0 counts as ground, so a block standing exactly on it is out of reach for an air
        // blow.
        return position.y <= 0.0f;
    case HitScope::Air:
        return position.y > 0.0f;
    case HitScope::Both:
        return true;
    default:  // the none value of a name missing from its table
        return false;
    }
}

void Block::takeHit(const AttackCollision& attack, uint64_t damage, SoundEffectId sound)
{
    // A block already at 0 loses nothing more, but the blow still shows its number, flash, effect
    // and sound below.
    if (hitPoints > 0) {
        // In 64 bits (a damage is below 2^33): one of 2^31 or more must not
        // wrap the points.
        const int64_t left = int64_t{hitPoints} - static_cast<int64_t>(damage);
        // With 10 points and a damage of 3000000000, left is -2999999990, which is held at the
        // lowest 32-bit value and still counts as broken.
        hitPoints = static_cast<int32_t>(std::max<int64_t>(left, std::numeric_limits<int32_t>::min()));
        if (hitPoints < 1) {
            // Later boxes of this frame pass it by; it breaks at its next update.
            dead = true;
        }
    }
    // A silent blow has already done its damage at this point; it only skips the number, flash,
    // effect and sound.
    if (attack.attribute == AttackAttribute::Silence) {
        return;
    }
    if (void* slot = Numbers::allocate(sizeof(AttackNumbers))) {
        new (slot) AttackNumbers(this, static_cast<int64_t>(damage), 1);
    }
    flash = kHitFlash;
    if (void* slot = Effect::allocate(sizeof(HitEffectNormal))) {
        new (slot) HitEffectNormal(getOverlapCentre(attack));
    }
    if (WorldContext* context = WorldContext::instance) {
        context->playSound(sound);
    }
}

void Block::takeStandardHit(const AttackCollision& attack, HitSound sound)
{
    // The cast to unsigned lets one comparison reject values past the last attribute as well as
    // negative ones.
    if (static_cast<uint32_t>(attack.attribute) >= kAttackAttributeCount || !inScope(attack)) {
        return;
    }
    const uint32_t damage = calcDamage(attack.damageA, attack.damageB, attackerLevel(attack));
    takeHit(attack, damage, sound == HitSound::Hit00 ? SoundEffectId::Hit00 : attack.sound);
}

// Takes both damages as they stand, without calcDamage. The first is widened before the addition,
// so two damages of 4000000000 give 8000000000.
void Block::takePlainHit(const AttackCollision& attack)
{
    if (static_cast<uint32_t>(attack.attribute) >= kAttackAttributeCount || !inScope(attack)) {
        return;
    }
    // Not raised by any level, and summed without wrapping.
    takeHit(attack, uint64_t{attack.damageA} + attack.damageB, attack.sound);
}

// Breaks the block at one blow whatever its hit points, and bypasses takeHit: no number, flash or
// hit effect appears, and the attribute is not checked. The block goes at its next update, which
// finds the hit points at 0.
void Block::takeCuttingHit(const AttackCollision& attack)
{
    if (!inScope(attack)) {
        return;
    }
    hitPoints = 0;
    dead = true;
    if (WorldContext* context = WorldContext::instance) {
        context->playSound(SoundEffectId::Guard00);
    }
}

// Raw room for one block at the back of the block pool, to be filled with placement new. Null
// without a world, so callers test the result before building in it.
void* allocate(std::size_t size)
{
    WorldContext* context = WorldContext::instance;
    return context ? TaskList::allocateBack(size, context->getPool(ObjectCategory::Blocks)) : nullptr;
}

void updateAll()
{
    WorldContext* context = WorldContext::instance;
    if (!context || !context->activeChunks || !context->passNodes) {
        return;
    }
    TaskList& gathered = *context->passNodes;
    context->activeChunks->collect(&gathered, ObjectCategory::Blocks);
    // collect was asked for blocks only, which is what makes the cast from Object to Block valid.
    const auto blockOf = [](Task* node) { return static_cast<Block*>(static_cast<ObjectNode*>(node)->object); };

    if (context->lightingDirty) {
        // Only the gathered blocks are relit; the rest keep their values.
        for (Task* node = gathered.getFirst(); node; node = node->getNext()) {
            blockOf(node)->light = {0, 0, 0, 0};
        }
        // Every gathered block finishes a level before the next lower one starts, so light crosses
        // from block to block one level at a time. The loop ends at 1 because 0 is the dark value
        // set above.
        for (uint32_t level = Block::kFullLight; level >= 1; --level) {
            for (Task* node = gathered.getFirst(); node; node = node->getNext()) {
                blockOf(node)->propagateLight(level);
            }
        }
        // Cleared before the updates run, so a change they flag is picked up at the next call.
        context->lightingDirty = false;
    }

    // Walks the gathered nodes, not the pool. A block created during the loop, such as a regrown
    // leaf, is not among them and waits for a later call.
    TaskList::Iterator it = gathered.iterate();
    while (Task* node = it.next()) {
        Block* block = blockOf(node);
        // The block has already played its own breaking in update; deleting it frees its cell and
        // its nodes, and it is neither drawn nor registered for hits this frame.
        if (!block->update()) {
            delete block;
            continue;
        }
        block->registerDraw();
        // A node left from a frame the registry was not emptied in would
        // list the block twice.
        delete block->boxNode.get();
        block->boxNode.set(context->chunkBoxes ? context->chunkBoxes->add(block) : nullptr);
    }
}

}  // namespace Block
