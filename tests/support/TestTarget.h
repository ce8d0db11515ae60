// Something to strike in hit tests until the characters exist: an object of
// any pool but those with a pass of their own (blocks, particles, attack
// boxes), with a hit box. Like an enemy it registers in its chunk once, so
// the active range's passes find it, and in the box registry on each update;
// it records the blows it takes.
#pragma once

#include "characters/collision/AttackCollision.h"
#include "engine/object/BoxNode.h"
#include "engine/object/Object.h"
#include "engine/task/CTask.h"
#include "world/WorldContext.h"

#include <cstdint>
#include <vector>

class TestTarget : public Object {
public:
    // 16 wide and deep, 16 tall, standing on its position.
    static constexpr HitBox kBox{-8.0f, -8.0f, 8.0f, 8.0f, 0.0f, 16.0f};

    TestTarget(ObjectCategory objectCategory, const Vector3& at, const HitBox& hitBox = kBox)
        : Object(at, Vector3{1.0f, 1.0f, 1.0f}, Vector3{0.0f, 0.0f, 0.0f}, hitBox, DrawLayerId::None,
                 objectCategory, 0.0f)
    {
        chunkNode.set(WorldContext::instance->activeChunks->add(this));
    }
    ~TestTarget() override
    {
        delete boxNode.get();
        delete chunkNode.get();
    }

    bool update() override
    {
        ++frameCounter;
        delete boxNode.get();
        boxNode.set(WorldContext::instance->chunkBoxes->add(this));
        return !leave;
    }
    void onAttacked(AttackCollision& attack) override
    {
        blows.push_back({attack.damageA, attack.hitGroup, frameCounter, &attack});
    }

    struct Blow {
        uint32_t damageA;
        uint16_t hitGroup;
        uint32_t frame;  // the target's updates when it was struck
        const AttackCollision* box;
    };
    std::vector<Blow> blows;
    bool leave = false;  // the next update deletes it
    CTask chunkNode;
    CTask boxNode;
};
