// The base of every block: soil, stone, ores, trees and their leaves, pots
// and chests, and plants. A block stands in one map cell and never moves. It
// holds its table row, type, kind and drops, its hit points, the corner light
// of solid terrain and its animation frame, and is registered in its chunk
// for life and in a box of the box registry each frame it is active. The
// classes choose one of the three hit rules and break in the update after
// their hit points reach 0.
#pragma once

#include "engine/object/Object.h"
#include "engine/sound/SoundEffectId.h"
#include "engine/task/CTask.h"
#include "engine/util/Vector3.h"
#include "world/ObjectPools.h"
#include "world/block/BlockKind.h"
#include "world/tables/BlockRow.h"
#include "world/tables/ItemId.h"

#include <array>
#include <cstddef>
#include <cstdint>

class AttackCollision;
class MassData;

namespace Block {

class Block : public Object {
public:
    // Corner order of the light values; top is north, the smaller z.
    enum Corner : uint32_t { TopLeft, TopRight, BottomLeft, BottomRight };
    static constexpr uint8_t kFullLight = 8;
    static constexpr float kHitFlash = 0.8f;

    // Takes its solid flag, hit box, push box, hit points and drop item from
    // the row of its type (none of them without a row) and registers in the
    // chunk under it. The creator links it into its cell.
    Block(MassData* blockCell, const Vector3& at, uint32_t blockType, BlockKind blockKind, int32_t dropTableNumber);
    // Empties its cell, lets the neighbours look again, and ends both
    // registrations.
    ~Block() override;

    // Looks again at the neighbours after one of them went.
    virtual void refreshLook();
    // One step of the corner-light flood fill at level 1-8 (kind 1 only):
    // each corner below the level takes it when a corner next to it inside
    // the block, or the same corner of a solid neighbour, is above it, or an
    // open cell lies on its side.
    virtual void propagateLight(uint32_t level);
    // Pushes a point-like object (particles, items) that stands strictly
    // inside the push box out to the nearer edge: the shallower axis, z on a
    // tie, east and south on ties, unless the neighbour on that side is
    // missing or solid, then along the other axis. True when it moved.
    virtual bool pushPoint(Object& object);
    // The same for a character by its terrain box (min x, min z, max x,
    // max z relative to its position) against the push box.
    virtual bool pushBox(Object& character, const std::array<float, 4>& terrainBox);

    // The corners of the sprite of one frame, lifted by the block's height,
    // and of its half-height shadow on the ground (skipped for null).
    // Nothing without a row, an output or the frame.
    void buildFrameQuad(Vector3* quad, Vector3* shadow, uint32_t entry, uint32_t step) const;
    // The frame's texture coordinates in the object list, and the shadow's,
    // which is the sprite mirrored vertically (skipped for null). Nothing
    // without the list or the frame.
    void buildFrameTexcoords(float* texCoords, float* shadowTexCoords, uint32_t entry, uint32_t step) const;
    // `count` pieces of debris cut from the current frame; the particles pool
    // drops its oldest piece when it is full.
    void spawnCrashParticles(uint32_t count, float pieceSize, float pieceScale) const;
    // The items of a broken block: its drop table's pairs, or its row's item
    // when it has no table; each thrown with a random yaw, a pitch of
    // base + up to range and a speed of base + up to range.
    void dropItems(float pitchRange, float pitchBase, float speedRange, float speedBase) const;

    // Whether a neighbour cell lets light in and objects out: it exists and
    // holds no solid terrain.
    static bool isOpen(const MassData* cell);

    MassData* cell;
    const BlockRow* row = nullptr;  // null for a type without a row
    uint32_t type;
    BlockKind kind;
    int32_t dropTable;  // -1 for none
    bool solid = false;
    // Push box: min x, min z, max x, max z, relative to the position.
    std::array<float, 4> pushBounds{};
    int32_t hitPoints = 0;
    ItemId dropItem = ItemId::None;
    std::array<uint8_t, 4> light{};  // 0-8 per corner, kind 1 only
    uint32_t animStep = 0;
    uint32_t animEntry = 0;
    // How far a struck block is pulled toward white: 0.8 after a hit, lowered
    // by the classes that flash.
    float flash = 0.0f;
    CTask chunkNode;
    CTask boxNode;  // this frame's BoxNode

protected:
    enum class HitSound { Attack, Hit00 };
    // The standard rule: the blow's damage raised by the player's level
    // comes off the hit points; unless it is a Silence, the number, the
    // flash, a spark at the overlap and the sound follow.
    void takeStandardHit(const AttackCollision& attack, HitSound sound);
    // The pot's rule: the same with the two damage parts as they are.
    void takePlainHit(const AttackCollision& attack);
    // The plants' rule: any blow in scope cuts it, with guard00 alone.
    void takeCuttingHit(const AttackCollision& attack);

private:
    // The scope test shared by the three rules.
    bool inScope(const AttackCollision& attack) const;
    void takeHit(const AttackCollision& attack, uint64_t damage, SoundEffectId sound);
    // Moves the position along the axis the push rule chooses.
    bool push(Vector3& position, float westDepth, float eastDepth, float northDepth, float southDepth) const;
};

// A slot of the blocks pool of at least the size, at the tail; null when
// none is free. Every leaf is placed so.
void* allocate(std::size_t size);
// The frame's pass over the blocks of the active range: relit when the
// lighting is dirty, then each updated; the broken ones are deleted, the
// others registered for drawing and in the box registry.
void updateAll();

}  // namespace Block

static_assert(sizeof(Block::Block) <= kBlockSlotSize);
