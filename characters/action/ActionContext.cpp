/*
 * Gives the shared actions their access to one character for one step. The context points into the
 * character, so position, velocity, counters and script cursor are changed in place, while the
 * kind and the two input words are copies taken at construction. An action reads input through the
 * filters, moves the character with the air, brake and move helpers, and switches through transit
 * or changeToHit. A switch ends the old action's attack boxes, sets up the new script and boxes,
 * and runs the new action's first step before returning.
 */
#include "characters/action/ActionContext.h"

#include "characters/Character.h"
#include "characters/action/Action.h"
#include "characters/action/ActionListModel.h"
#include "characters/action/InputBits.h"
#include "characters/collision/AttackCollision.h"
#include "characters/collision/CollisionHistory.h"
#include "characters/script/Script.h"
#include "engine/input/ButtonSource.h"
#include "engine/util/MathUtil.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The logical buttons the armed quick-slot cursor takes, with their bits.
constexpr uint32_t kQuickSlotButtons = 3;

float horizontalLength(const Vector3& v)
{
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// True for exactly two neighbouring directions: Up with Right counts, but Up with Down, or three
// held at once, does not.
bool isOneDiagonal(uint32_t directionBits)
{
    return directionBits == (kInputUp | kInputRight) || directionBits == (kInputDown | kInputRight) ||
           directionBits == (kInputDown | kInputLeft) || directionBits == (kInputUp | kInputLeft);
}

}  // namespace

// Most members are addresses inside the character, so a context must not outlive it.
ActionContext::ActionContext(Character& subject)
    : game(subject.game),
      world(WorldContext::instance),
      actionLists(world ? world->actionLists.get() : nullptr),
      character(&subject),
      kind(subject.kind),
      position(&subject.position),
      angle(&subject.angle),
      scale(&subject.scale),
      velocity(&subject.velocity),
      extraMotion(&subject.extraMotion),
      facing(&subject.facing),
      stateFlag(&subject.stateFlag),
      frameCounter(&subject.frameCounter),
      animFrame(&subject.animFrame),
      hitStun(&subject.hitStun),
      actionWord(&subject.actionWord),
      weaponState(&subject.weaponState),
      scriptCursor(&subject.scriptCursor),
      firstAttackBox(&subject.firstAttackBox),
      inputNow(subject.input),
      inputPrev(subject.prevInput),
      history(subject.history.data()),
      hitRecord(&subject.hitRecord),
      status(&subject.status)
{
}

// Lets the movement code read its values without testing for a row; a character without one gets
// the values of a default-made row.
const CharacterRow& ActionContext::rowValues() const
{
    static const CharacterRow kEmptyRow{};
    return character->row ? *character->row : kEmptyRow;
}

bool ActionContext::inputBlocked() const
{
    return world && !world->playerInputEnabled && world->isPlayer(character);
}

// Only the player's bits are filtered; other characters' bits pass as they are. The world's flags
// are read at each call, so a change during a step shows in the next read.
uint32_t ActionContext::filtered(uint32_t bits) const
{
    if (!world || !world->isPlayer(character)) {
        return bits;
    }
    if (!world->playerInputEnabled) {
        return 0;
    }
    if (world->quickSlotArmed) {
        const ButtonSource& buttons = ButtonSource::current();
        // Button n owns bit n: with button 1 pressed, bits 0110 become 0100.
        for (uint32_t button = 0; button < kQuickSlotButtons; ++button) {
            if (buttons.isButtonPressed(button)) {
                bits &= ~(1u << button);
            }
        }
    }
    return bits;
}

uint32_t ActionContext::getInput() const
{
    return filtered(inputNow);
}

uint32_t ActionContext::getPrevInput() const
{
    return filtered(inputPrev);
}

InputHistoryEntry ActionContext::getHistory(uint32_t index, const InputHistoryEntry& fallback) const
{
    // Blocked input gives the caller's fallback, not an entry with its bits cleared, so the caller
    // decides what no history means.
    if (index >= kInputHistoryLength || inputBlocked()) {
        return fallback;
    }
    // The entry keeps its own frame: a tap's age must stay readable while
    // the quick-slot cursor is armed.
    InputHistoryEntry entry = history[index];
    entry.bits = filtered(entry.bits);
    return entry;
}

void ActionContext::changeAction(ActionId oldId, ActionId newId)
{
    *frameCounter = 0;
    *actionWord = 0;
    *scriptCursor = nullptr;
    // The boxes of the old action must go first: their number comes from the old id's script, and
    // makeAttackBoxes overwrites the pointer to the first of them. The cursor is already null
    // here, so a new action without a script does not keep the old one's.
    deleteAttackBoxes(oldId);
    resetScript(newId);
    makeAttackBoxes(newId);
}

// The new action takes its first step within this call and may itself switch again, so the action
// returned can be a later one than newId. A missing list or action gives null, which callers of
// update read as the character having left the game.
Action* ActionContext::transit(const ActionListModel* list, ActionId oldId, ActionId newId)
{
    changeAction(oldId, newId);
    if (!list) {
        return nullptr;
    }
    Action* next = list->getAction(newId);
    return next ? next->update(*this) : nullptr;
}

Action* ActionContext::changeToHit(const ActionListModel* list, ActionId oldId)
{
    // The recorded stun is unsigned: 3000000000 is cut to 2147483647, where a plain cast would
    // turn it negative.
    constexpr uint32_t kMaxStun = std::numeric_limits<int32_t>::max();
    *hitStun = static_cast<int32_t>(std::min(hitRecord->hitStun, kMaxStun));
    *velocity = hitRecord->knockBack;
    // Stun and knock-back are set before this, because the Hit action's first step runs inside
    // transit. The knock-back replaces the old velocity and is not added to it.
    return transit(list, oldId, ActionId::Hit);
}

void ActionContext::resetScript(ActionId id)
{
    const CharacterRow* row = character->row;
    if (!row || id >= ActionId::None) {
        return;
    }
    const ScriptEntry* entry = row->getScript(id);
    if (entry && entry->commands) {
        *scriptCursor = static_cast<Script::Script*>(entry->commands->getFirst());
    }
}

// Runs commands in order within one step until one answers true. That command stays under the
// cursor and runs again at the next call; when all the rest answer false the cursor becomes null,
// and the script is over until an action change sets it again.
void ActionContext::runScript(const CharacterRow* scriptRow, ActionId id)
{
    if (!*scriptCursor || !scriptRow) {
        return;
    }
    // The cursor must be a command of this id's script.
    const ScriptEntry* entry = scriptRow->getScript(id);
    // A cursor from another script is left untouched and nothing runs, so commands are not
    // executed under the wrong action.
    if (!entry || !entry->commands || (*scriptCursor)->getOwner() != entry->commands.get()) {
        return;
    }
    for (Task* task = *scriptCursor; task; task = task->getNext()) {
        auto* command = static_cast<Script::Script*>(task);
        if (command->run(*this)) {
            *scriptCursor = command;
            return;
        }
    }
    *scriptCursor = nullptr;
}

void ActionContext::move()
{
    addVector3(*position, *position, *extraMotion);
}

// Adds the step's own movement and the outside push. extraMotion is not cleared here, so a second
// call in the same step would apply the push twice.
void ActionContext::move(const Vector3& displacement)
{
    addVector3(*position, *position, displacement);
    addVector3(*position, *position, *extraMotion);
}

// Up is towards smaller z. Opposite directions held together cancel out.
void ActionContext::addInputAcceleration(Vector3& v, float amount) const
{
    const uint32_t bits = getInput();
    if (bits & kInputUp) {
        v.z -= amount;
    }
    if (bits & kInputDown) {
        v.z += amount;
    }
    if (bits & kInputLeft) {
        v.x -= amount;
    }
    if (bits & kInputRight) {
        v.x += amount;
    }
}

// Shortens the whole velocity, height included, without turning it. With stopFriction 1, (3, 0, 4)
// has length 5 and becomes (2.4, 0, 3.2); a length below the friction ends at 0 and does not
// reverse.
void ActionContext::brake()
{
    const Vector3 v = *velocity;
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    Vector3 unit{0.0f, 0.0f, 0.0f};
    // A standing character has no direction; dividing by its length would give NaN.
    if (length != 0.0f) {
        unit = Vector3{v.x / length, v.y / length, v.z / length};
    }
    const float shortened = std::max(0.0f, length - rowValues().stopFriction);
    scaleVector3(*velocity, unit, shortened);
}

void ActionContext::steerInAir()
{
    const CharacterRow& values = rowValues();
    Vector3 h{velocity->x, 0.0f, velocity->z};
    float length = horizontalLength(h);
    Vector3 unit{0.0f, 0.0f, 0.0f};
    if (length != 0.0f) {
        unit = Vector3{h.x / length, 0.0f, h.z / length};
    }
    const uint32_t directions = getInput() & kInputDirectionBits;
    float acceleration = values.airAcceleration;
    // A diagonal adds to both axes, so each gets about 0.707 of the acceleration and the total
    // equals that of a single direction.
    if (isOneDiagonal(directions)) {
        acceleration *= invSqrt2;
    }
    // Friction works only while no direction is held.
    if (directions != 0) {
        addInputAcceleration(h, acceleration);
    } else {
        length = std::max(0.0f, length - values.airFriction);
        scaleVector3(h, unit, length);
    }
    if (length > values.airSpeedCap) {
        scaleVector3(h, unit, values.airSpeedCap);
    }
    velocity->x = h.x;
    velocity->z = h.z;
}

// Changes the velocity and returns the displacement for the caller to add; the position itself is
// touched only to put it back on the ground.
Vector3 ActionContext::airStep(bool noSteering)
{
    const CharacterRow& values = rowValues();
    if (!noSteering) {
        steerInAir();
    }
    Vector3& v = *velocity;
    if (v.y > 0.0f) {
        // Rising stops at 0 before falling begins. The returned height is capped but the stored
        // speed is not: with speed 10, gravity 1 and jumpUpEndSpeed 6, the velocity keeps 9 while
        // the character rises 6. Action::aerialEnd depends on the uncapped value to tell a fast
        // rise.
        v.y = std::max(0.0f, v.y - values.gravity);
        return Vector3{v.x, std::min(v.y, values.jumpUpEndSpeed), v.z};
    }
    v.y = std::max(v.y - values.gravity, -values.fallSpeedCap);
    // Tests the height before this step's fall is added, so a character that sinks below 0 is set
    // back on the next call.
    if (position->y <= 0.0f) {
        position->y = 0.0f;
        v.y = 0.0f;
    }
    return v;
}

// Slows only x and z: with airFriction 2.5, a horizontal (3, 4) becomes (1.5, 2), and the rise or
// fall is kept.
void ActionContext::airFriction()
{
    const Vector3 h{velocity->x, 0.0f, velocity->z};
    const float length = horizontalLength(h);
    Vector3 unit{0.0f, 0.0f, 0.0f};
    if (length != 0.0f) {
        unit = Vector3{h.x / length, 0.0f, h.z / length};
    }
    const float shortened = std::max(0.0f, length - rowValues().airFriction);
    velocity->x = unit.x * shortened;
    velocity->z = unit.z * shortened;
}

// Holds the last frame once the counter has run past the animation: with n 4, counter 2 shows
// frame 2 and counter 9 shows frame 3. An n of 0 gives frame 0, where n - 1 would wrap around.
void ActionContext::setClampedAnimFrame(uint32_t n)
{
    *animFrame = *frameCounter;
    if (*animFrame >= n) {
        *animFrame = n > 0 ? n - 1 : 0;
    }
}

void ActionContext::deleteAttackBoxes(ActionId oldId)
{
    // Without a first box the collision history is left alone as well.
    if (!*firstAttackBox) {
        return;
    }
    const CharacterRow* row = character->row;
    // The count limits how far the walk below goes along the shared pool list.
    const ScriptEntry* entry = row && oldId < ActionId::None ? row->getScript(oldId) : nullptr;
    const uint32_t count = entry ? entry->attackBoxCount : 0;
    // The boxes were made side by side; the next link is taken before each
    // delete, and a box of anyone else is left where it is.
    Task* task = *firstAttackBox;
    for (uint32_t i = 0; i < count && task; ++i) {
        Task* next = task->getNext();
        auto* box = dynamic_cast<AttackCollision*>(task);
        if (box && box->getOwner() == character) {
            delete box;
        }
        task = next;
    }
    *firstAttackBox = nullptr;
    // The new action's blows may strike what the old one struck.
    CollisionHistory::purgeAttacker(character);
}

void ActionContext::makeAttackBoxes(ActionId newId)
{
    const CharacterRow* row = character->row;
    const ScriptEntry* entry = row && newId < ActionId::None ? row->getScript(newId) : nullptr;
    const uint32_t count = entry ? entry->attackBoxCount : 0;
    const TaskList* pool = world ? world->getPool(ObjectCategory::Collisions) : nullptr;
    // All or none: an action with three boxes gets none when only two slots are free, and
    // firstAttackBox stays null.
    if (count == 0 || !pool || pool->getFreeCount() < static_cast<int64_t>(count)) {
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        // The boxes are allocated one after another with nothing in between, since
        // deleteAttackBoxes later finds them by following the links from the first.
        void* slot = Collision::allocate();
        if (!slot) {
            return;
        }
        auto* box = new (slot) AttackCollision(character);
        if (i == 0) {
            *firstAttackBox = box;
        }
    }
}
