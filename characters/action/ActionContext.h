// The view of one character that its current action steps on: built on the
// stack by Character::updateAction for one call of Action::update, with
// pointers into the character that the operations write through, this and
// the previous step's input by value, and the operations every state
// shares (filtered input, switching states with their attack boxes and
// scripts, running the frame script, ground and air motion).
#pragma once

#include "characters/CharacterKind.h"
#include "characters/WeaponState.h"
#include "characters/action/HitRecord.h"
#include "characters/action/InputHistoryEntry.h"
#include "engine/util/Direction8.h"
#include "engine/util/Vector3.h"
#include "world/tables/ActionId.h"

#include <cstdint>

class Action;
class ActionListModel;
class ActionListSet;
class AttackCollision;
class Character;
class CharacterStatus;
class QDGame;
class WorldContext;
struct CharacterRow;

namespace Script {
class Script;
}

class ActionContext {
public:
    // Everything from the character; the input and previous input are the
    // character's stored ones.
    explicit ActionContext(Character& subject);

    // This step's and the previous step's input, and a history entry (0
    // newest): for the player, none while player input is off, and the
    // fire, ring and reload bits dropped on the step their buttons are
    // pressed while the quick-slot cursor is armed. Raw for anyone else.
    uint32_t getInput() const;
    uint32_t getPrevInput() const;
    // The fallback comes back unchanged while player input is off or the
    // index is past the history.
    InputHistoryEntry getHistory(uint32_t index, const InputHistoryEntry& fallback) const;

    // Leaves the old action (its attack boxes deleted, the character's hits
    // forgotten when it had any) and enters the new one: counters cleared,
    // the new script's cursor, its attack boxes made.
    void changeAction(ActionId oldId, ActionId newId);
    // changeAction, then the new action's first step, whose result this is;
    // null when the list is null or holds no such action.
    Action* transit(const ActionListModel* list, ActionId oldId, ActionId newId);
    // Takes the pending blow's stun and knock-back, then transit to Hit.
    Action* changeToHit(const ActionListModel* list, ActionId oldId);
    // The cursor to the first command of the id's script, when the kind has
    // a row holding one; otherwise unchanged.
    void resetScript(ActionId id);
    // Runs the script from the cursor until a command asks to wait there;
    // when none does, the cursor ends past the last command (null).
    void runScript(const CharacterRow* scriptRow, ActionId id);

    // position += displacement + extra motion.
    void move();
    void move(const Vector3& displacement);
    // Per held direction of getInput: up z -= amount, down z += amount, left
    // x -= amount, right x += amount.
    void addInputAcceleration(Vector3& v, float amount) const;
    // The velocity shortened by the row's stop friction.
    void brake();
    // Horizontal air control: the held directions accelerate, no direction
    // slows by the row's air friction, and a speed above the cap is set to
    // the cap along the old direction (the step's steering is then lost).
    void steerInAir();
    // One airborne step of velocity and gravity, steering first unless told
    // not to; the displacement to move by. Landing stops the fall at 0.
    Vector3 airStep(bool noSteering);
    // The horizontal velocity shortened by the row's air friction.
    void airFriction();
    // animFrame := frameCounter, held at n - 1 from there on (0 for n 0).
    void setClampedAnimFrame(uint32_t n);

    // The character's row, or an empty one (all numbers zero) without one.
    const CharacterRow& rowValues() const;

    QDGame* game;
    WorldContext* world;
    ActionListSet* actionLists;
    Character* character;
    CharacterKind kind;
    Vector3* position;
    float* angle;
    Vector3* scale;
    Vector3* velocity;
    Vector3* extraMotion;
    Direction8* facing;
    uint32_t* stateFlag;
    uint32_t* frameCounter;
    uint32_t* animFrame;
    int32_t* hitStun;
    uint32_t* actionWord;
    WeaponState* weaponState;
    Script::Script** scriptCursor;
    AttackCollision** firstAttackBox;
    uint32_t inputNow;
    uint32_t inputPrev;
    InputHistoryEntry* history;
    HitRecord* hitRecord;
    CharacterStatus* status;

private:
    uint32_t filtered(uint32_t bits) const;
    // The player with its input off gets nothing.
    bool inputBlocked() const;
    void deleteAttackBoxes(ActionId oldId);
    void makeAttackBoxes(ActionId newId);
};
