// A character of any kind for tests, in the enemies pool unless told
// otherwise: each update steps its action machine with the input the test
// set, then does what every character's update does after that.
#pragma once

#include "characters/Character.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/task/TaskList.h"

#include <algorithm>
#include <cstdint>

class TestCharacter final : public Character {
public:
    TestCharacter(CharacterKind characterKind, const Vector3& at,
                  ObjectCategory objectCategory = ObjectCategory::Enemies)
        : Character(characterKind, at, unitScale, Vector3{0.0f, 0.0f, 0.0f}, kHitBox, kTerrainBox, objectCategory,
                    0.0f)
    {
    }

    bool update() override
    {
        updateAction(nextInput);
        if (!action) {
            return false;
        }
        buildQuads();
        flashMask[3] = std::max(0.0f, flashMask[3] - 0.1f);
        extraMotion = Vector3{0.0f, 0.0f, 0.0f};
        return true;
    }

    uint32_t nextInput = 0;
};

inline constexpr uint32_t kTestCharacterSlotSize = TaskList::slotSizeFor<TestCharacter>(1024);
