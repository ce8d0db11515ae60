// Blocks for world tests until the block classes exist: one of each kind the
// hit rules serve. Solid terrain (kind 1) takes the standard rule and dirties
// the lighting as it comes and goes; a pot (kind 2) takes the plain rule; a
// plant (kind 5) is cut by any blow. Each flashes, and breaks in its first
// update at 0 hit points: debris, then its drops.
#pragma once

#include "world/WorldContext.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"

#include <algorithm>
#include <cstdint>

class TestBlockBase : public Block::Block {
public:
    TestBlockBase(MassData* blockCell, const Vector3& at, uint32_t blockType, BlockKind blockKind, int32_t drops)
        : Block(blockCell, at, blockType, blockKind, drops)
    {
    }

    bool update() override
    {
        ++frameCounter;
        if (hitPoints <= 0) {
            spawnCrashParticles(5, 4.0f, 2.0f);
            spawnCrashParticles(5, 2.0f, 2.0f);
            dropItems(60.0f, -65.0f, 3.0f, 2.0f);
            return false;
        }
        flash = std::max(0.0f, flash - 0.15f);
        return true;
    }
    void refreshLook() override { ++refreshes; }

    uint32_t refreshes = 0;
};

// Stone (type 32) unless told otherwise.
class TestTerrain final : public TestBlockBase {
public:
    TestTerrain(MassData* blockCell, const Vector3& at, uint32_t blockType = 32, bool hit00 = false)
        : TestBlockBase(blockCell, at, blockType, BlockKind::Solid, -1), hitSound(hit00 ? HitSound::Hit00 : HitSound::Attack)
    {
        WorldContext::instance->lightingDirty = true;
    }
    ~TestTerrain() override { WorldContext::instance->lightingDirty = true; }

    void onAttacked(AttackCollision& attack) override { takeStandardHit(attack, hitSound); }

    HitSound hitSound;
};

// A pot (type 2) of drop table 1.
class TestPot final : public TestBlockBase {
public:
    TestPot(MassData* blockCell, const Vector3& at) : TestBlockBase(blockCell, at, 2, BlockKind::Container, 1) {}

    void onAttacked(AttackCollision& attack) override { takePlainHit(attack); }
};

// Grass (type 1) unless told otherwise.
class TestPlant final : public TestBlockBase {
public:
    TestPlant(MassData* blockCell, const Vector3& at, uint32_t blockType = 1)
        : TestBlockBase(blockCell, at, blockType, BlockKind::Plant, -1)
    {
    }

    void onAttacked(AttackCollision& attack) override { takeCuttingHit(attack); }
};

static_assert(sizeof(TestTerrain) <= kBlockSlotSize);

// A block of class B at the centre of the cell, linked into it as the world
// generator links its blocks; null when the pool is full.
template <class B, class... Args>
B* buildBlock(MassData& cell, Args&&... args)
{
    void* slot = Block::allocate(sizeof(B));
    if (!slot) {
        return nullptr;
    }
    B* block = new (slot) B(&cell, cell.centre, std::forward<Args>(args)...);
    cell.block = block;
    cell.blockType = block->type;
    return block;
}
