/*
 * Runs the per-update logic of the four slime kinds. A state's update() wraps the context in an
 * ActionStep and hands it to the one step function its id selects at compile time; that function
 * returns the Action to go on with, from stay() or goTo(). The steps in this code test for
 * retiring or a hit before they look at input, so a blow outranks a button, and Retire itself
 * tests neither. makeStates() builds one state per id, in the order of kStateIds.
 */
#include "characters/slime/SlimeStates.h"

#include "characters/action/ActionContext.h"
#include "characters/action/ActionStep.h"
#include "characters/action/InputBits.h"
#include "characters/action/SharedSteps.h"
#include "engine/sound/SoundEffectId.h"
#include "engine/util/Random.h"
#include "world/WorldContext.h"
#include "world/tables/CharacterRow.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

namespace SlimeStates {

namespace {

// Retire's cry: one of voice00 to voice03.
constexpr uint32_t kVoices = 4;

// The order of the tests is the priority. Height comes before the buttons, so a slime in the air
// falls rather than jabs or jumps, and with fire and jump pressed together the jab wins.
Action* neutral(ActionStep& step, bool jumps)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    if (step.height() > 0.0f) {
        return step.goTo(ActionId::JumpDown);
    }
    if (step.pressed(kInputFire)) {
        return step.goTo(ActionId::Jab1);
    }
    if (jumps && step.pressed(kInputJump)) {
        return step.goTo(ActionId::JumpStart);
    }
    if (!step.directionHeld()) {
        return step.standLooping();
    }
    return step.goTo(ActionId::Walk);
}

Action* walk(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    if (step.pressed(kInputFire)) {
        return step.goTo(ActionId::Jab1);
    }
    // Letting go of the direction leads through Brake, which waits for the slide to end, rather
    // than straight to Neutral.
    if (!step.directionHeld()) {
        return step.goTo(ActionId::Brake);
    }
    step.walkAt(step.row().walkSpeed);
    step.loopFrame();
    *step.context.facing = step.direction();
    return step.stay();
}

Action* brake(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    if (step.pressed(kInputFire)) {
        return step.goTo(ActionId::Jab1);
    }
    const Vector3& v = *step.context.velocity;
    // Compared with exact zero, so the least remaining drift keeps the brake going. This test
    // precedes the direction test: a slime already at rest goes to Neutral first even while a
    // direction is held.
    if (v.x == 0.0f && v.z == 0.0f) {
        return step.goTo(ActionId::Neutral);
    }
    if (step.directionHeld()) {
        return step.goTo(ActionId::Walk);
    }
    return step.standClamped();
}

Action* jumpUp(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    // The rise ends once the upward speed is below the row's threshold. With a threshold of 2, a
    // speed of 2 still rises and 1.9 turns.
    if (step.context.velocity->y < step.row().jumpUpEndSpeed) {
        return step.goTo(ActionId::JumpTurn);
    }
    step.fall(false);
    step.clampFrame();
    return step.stay();
}

Action* jumpTurn(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    if (step.context.velocity->y > 0.0f) {
        step.fall(false);
        step.clampFrame();
        return step.stay();
    }
    // Drops any downward speed already gained, so JumpDown begins its fall from zero: -0.3 becomes
    // 0.
    step.context.velocity->y = 0.0f;
    return step.goTo(ActionId::JumpDown);
}

Action* jumpDown(ActionStep& step)
{
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    if (step.height() > 0.0f) {
        step.fall(false);
        step.loopFrame();
        return step.stay();
    }
    // land() comes before the change of state, so Landing starts with the slime already put down.
    step.land();
    return step.goTo(ActionId::Landing);
}

Action* jab(ActionStep& step)
{
    // The script arms the box on its frame before anything can end the swing.
    step.context.runScript(step.self.row, step.self.id);
    if (auto next = step.retireOrHitCheck()) {
        return *next;
    }
    // With a sequence of 12, counts 0 to 11 hold the swing and count 12 returns to Neutral. Input
    // is not read here, so the jab cannot be cut short by a button.
    if (step.counter() < step.seqLen()) {
        return step.standClamped();
    }
    return step.goTo(ActionId::Neutral);
}

// Uses retireCheck() alone because hits have their own test here, which skips the first update.
Action* aerialHit(ActionStep& step)
{
    if (auto next = step.retireCheck()) {
        return *next;
    }
    // At count 0 a pending hit does not restart the state; from then on a new blow may interrupt
    // it.
    if (step.counter() != 0 && step.hitPending()) {
        return step.takeHit();
    }
    // Ground contact is tested before the stun, so a slime that lands goes to Hit with whatever
    // stun is left.
    if (step.height() <= 0.0f) {
        step.land();
        return step.goTo(ActionId::Hit);
    }
    int32_t& stun = *step.context.hitStun;
    if (stun < 1) {
        // The stun ran out in the air: the fall goes on as a jump's.
        stun = 0;
        return step.goTo(ActionId::JumpDown);
    }
    step.context.steerInAir();
    Vector3& v = *step.context.velocity;
    // Falling speeds are negative, hence max for the cap. With gravity 0.5 and a cap of 6, -5.8
    // becomes -6 and not -6.3.
    v.y = std::max(v.y - step.row().gravity, -step.row().fallSpeedCap);
    step.context.move(v);
    step.clampFrame();
    // One unit per airborne update: a stun of 3 gives three updates of flight, and the fourth goes
    // to JumpDown.
    --stun;
    return step.stay();
}

Action* retire(ActionStep& step)
{
    // No hit and no input: the melt plays out, then the slime is gone.
    if (step.counter() == 0) {
        WorldContext* world = step.context.world;
        if (world && world->random) {
            const uint32_t voice = world->random->nextInt(kVoices);
            // Adding to Voice00 relies on the four voice ids being consecutive.
            world->playSound(static_cast<SoundEffectId>(static_cast<uint32_t>(SoundEffectId::Voice00) + voice));
        }
    }
    // A sequence of 20 shows frames 0 to 19 and leaves at count 20.
    if (step.counter() < step.seqLen()) {
        *step.context.animFrame = std::min(step.counter(), step.seqLen() - 1);
        return step.stay();
    }
    // The list holds no state of this id: the slime leaves the game.
    return step.goTo(ActionId::None);
}

template <CharacterKind kKind, std::size_t... kIndices>
std::array<std::unique_ptr<Action>, kStateCount> makeEach(ActionListModel* list, std::index_sequence<kIndices...>)
{
    // The nothrow new yields null when memory runs out, so that slot stays empty while the others
    // are still made.
    return {std::unique_ptr<Action>(new (std::nothrow) State<kKind, kStateIds[kIndices]>(list))...};
}

}  // namespace

template <CharacterKind kKind, ActionId kId>
Action* State<kKind, kId>::update(ActionContext& context)
{
    ActionStep step(*this, context);
    if constexpr (kId == ActionId::Init) {
        return step.goTo(ActionId::Neutral);
    } else if constexpr (kId == ActionId::Neutral) {
        // A MetalSlime ignores the jump button; it still falls after a blow
        // that lifts it.
        return neutral(step, kKind != CharacterKind::MetalSlime);
    } else if constexpr (kId == ActionId::Walk) {
        return walk(step);
    } else if constexpr (kId == ActionId::Brake) {
        return brake(step);
    } else if constexpr (kId == ActionId::JumpStart) {
        return SharedSteps::jumpStart(step);
    } else if constexpr (kId == ActionId::JumpUp) {
        if constexpr (kKind == CharacterKind::DarkSlime) {
            // Its rise may arm a box or sound, as its data says.
            context.runScript(row, id);
        }
        return jumpUp(step);
    } else if constexpr (kId == ActionId::JumpTurn) {
        return jumpTurn(step);
    } else if constexpr (kId == ActionId::JumpDown) {
        return jumpDown(step);
    } else if constexpr (kId == ActionId::Landing) {
        return SharedSteps::landing(step);
    } else if constexpr (kId == ActionId::Jab1) {
        return jab(step);
    } else if constexpr (kId == ActionId::Hit) {
        return SharedSteps::hit(step);
    } else if constexpr (kId == ActionId::AerialHit) {
        return aerialHit(step);
    } else {
        static_assert(kId == ActionId::Retire, "one of the thirteen slime states");
        return retire(step);
    }
}

template <CharacterKind kKind>
std::array<std::unique_ptr<Action>, kStateCount> makeStates(ActionListModel* list)
{
    return makeEach<kKind>(list, std::make_index_sequence<kStateCount>{});
}

// The template bodies live in this source file, so other files can link only to the kinds
// instantiated here. A new kind needs its own line and a place in the range State asserts.
template std::array<std::unique_ptr<Action>, kStateCount> makeStates<CharacterKind::Slime>(ActionListModel*);
template std::array<std::unique_ptr<Action>, kStateCount> makeStates<CharacterKind::RedSlime>(ActionListModel*);
template std::array<std::unique_ptr<Action>, kStateCount> makeStates<CharacterKind::MetalSlime>(ActionListModel*);
template std::array<std::unique_ptr<Action>, kStateCount> makeStates<CharacterKind::DarkSlime>(ActionListModel*);

}  // namespace SlimeStates
