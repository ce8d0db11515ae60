// One row of character.txt: a character kind's status numbers, and per
// action an animation and a frame script.
#pragma once

#include "engine/task/TaskList.h"
#include "world/tables/ActionId.h"
#include "world/tables/AnimationEntry.h"
#include "world/tables/ResourceType.h"

#include <cstdint>
#include <memory>
#include <string>

// One action's script: its commands in order, and how many attack boxes the
// action arms.
struct ScriptEntry {
    std::unique_ptr<TaskList> commands;
    uint32_t attackBoxCount = 0;
};

struct CharacterRow {
    uint32_t index = 0;
    std::string name;
    float spriteScale = 1.0f;
    float shadowOffset = 0.0f;
    ResourceType resourceType = ResourceType::Mana;
    // HP and HP maximum of a newly made character of the kind.
    uint32_t initialHp = 0;
    // Directional animations have 4 direction groups instead of 8.
    bool fourDirection = false;
    float walkSpeed = 0.0f;
    float runSpeed = 0.0f;
    float sneakSpeed = 0.0f;
    float stopFriction = 0.0f;
    // Frames within which a direction pressed twice starts Run.
    uint32_t doubleTapWindow = 0;
    uint32_t runFrames = 0;
    uint32_t jumpStartFrames = 0;
    float jumpSpeed = 0.0f;
    float jumpUpEndSpeed = 0.0f;
    float gravity = 0.0f;
    float fallSpeedCap = 0.0f;
    float airAcceleration = 0.0f;
    float airSpeedCap = 0.0f;
    float airFriction = 0.0f;
    uint32_t landingFrames = 0;
    uint32_t landingCancelFrames = 0;
    uint32_t guardDeployFrames = 0;
    uint32_t guardCancelFrames = 0;
    float pushRadius = 0.0f;
    float pushFactor = 0.0f;
    // kActionCount of each once the row has its blocks; null before.
    std::unique_ptr<AnimationEntry[]> animations;
    std::unique_ptr<ScriptEntry[]> scripts;

    // The frame of an action's animation at a step, facing a direction
    // (0-7): its rectangle (4 floats), offset (2 floats) and image slice. A
    // directional entry holds one group of frames per direction (4 or 8).
    // True (failure) for a null out argument, an action or direction out of
    // range, an empty entry, or a step past its sequence.
    bool getFrame(uint32_t action, uint32_t direction, uint32_t step, const float** rect, const float** offset,
                  float* slot) const;

    // The script of an action; null when it has none.
    const ScriptEntry* getScript(ActionId action) const;
};
