// A character of any kind for tests, in the enemies pool unless told
// otherwise. It keeps itself in the chunk registry, so the enemies' pass of
// the world step updates it while it is in the active range, and registers
// in the box registry at every update, so attack boxes find it. Each update
// steps its action machine with the input the test set, then does what
// every character's update does after that.
#pragma once

#include "characters/Character.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "engine/object/ChunkNode.h"
#include "engine/task/CTask.h"
#include "engine/task/TaskList.h"
#include "world/ObjectPools.h"
#include "world/WorldContext.h"

#include <algorithm>
#include <cstdint>

class TestCharacter final : public Character {
public:
    TestCharacter(CharacterKind characterKind, const Vector3& at,
                  ObjectCategory objectCategory = ObjectCategory::Enemies)
        : Character(characterKind, at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, kHitBox, kTerrainBox, objectCategory,
                    0.0f)
    {
        registerInChunk();
    }
    ~TestCharacter() override
    {
        delete chunkNode.get();
        delete boxNode.get();
    }

    bool update() override
    {
        ++updates;
        updateAction(nextInput);
        if (!action) {
            return false;
        }
        buildQuads();
        flashMask[3] = std::max(0.0f, flashMask[3] - 0.1f);
        extraMotion = Vector3{0.0f, 0.0f, 0.0f};
        registerInChunk();
        delete boxNode.get();
        boxNode.set(WorldContext::instance->chunkBoxes->add(this));
        return true;
    }

    uint32_t nextInput = 0;
    uint32_t updates = 0;
    CTask chunkNode;
    CTask boxNode;

private:
    void registerInChunk()
    {
        delete chunkNode.get();
        chunkNode.set(WorldContext::instance->activeChunks->add(this));
    }
};

static_assert(sizeof(TestCharacter) <= kEnemySlotSize);
