// The terms every state's step is written in, for one step of one state on
// one character: the input (held, pressed, released), the action's frame
// counter and animation length, the checks most states start with, the
// ground and air motions, and the ways a step ends (stay, go to a state,
// take the pending hit). Made on the stack in Action::update.
//
//     Action* Slime::ActionWalk::update(ActionContext& context)
//     {
//         ActionStep step(*this, context);
//         if (auto next = step.retireCheck()) return *next;
//         ...
//     }
#pragma once

#include "characters/action/Action.h"
#include "characters/action/ActionContext.h"
#include "engine/util/Direction8.h"

#include <cstdint>
#include <optional>

struct CharacterRow;

class ActionStep {
public:
    ActionStep(Action& state, ActionContext& stepContext) : self(state), context(stepContext) {}

    // ---- Input (ActionContext::getInput and getPrevInput).
    uint32_t input() const { return context.getInput(); }
    // Any of the bits set now.
    bool held(uint32_t bits) const { return (input() & bits) != 0; }
    // Any of the bits set now and not in the previous step.
    bool pressed(uint32_t bits) const { return (input() & ~context.getPrevInput() & bits) != 0; }
    // Any of the bits set in the previous step and not now.
    bool released(uint32_t bits) const { return (context.getPrevInput() & ~input() & bits) != 0; }
    // The held direction; none when no direction (or only opposites) is held.
    Direction8 direction() const;
    bool directionHeld() const { return direction() != Direction8::None; }

    // ---- The character.
    const CharacterRow& row() const { return context.rowValues(); }
    uint32_t counter() const { return *context.frameCounter; }
    // The length of the state's animation; a state without one (or with an
    // empty sequence) counts as 1 long.
    uint32_t seqLen() const;
    bool hpZero() const;
    // A blow landed this frame (its stun is not 0).
    bool hitPending() const { return context.hitRecord->hitStun != 0; }
    bool unblockable() const { return context.hitRecord->unblockable != 0; }
    float height() const { return context.position->y; }
    bool isPlayer() const { return self.isPlayer(context); }

    // ---- How a step ends.
    Action* stay() { return &self; }
    // Into another state of this kind, running its first step now.
    Action* goTo(ActionId id) { return context.transit(self.list, self.id, id); }
    // The pending blow's stun and knock-back, then Hit.
    Action* takeHit() { return context.changeToHit(self.list, self.id); }
    // HP 0: Retire.
    std::optional<Action*> retireCheck();
    // A pending blow: Hit.
    std::optional<Action*> hitCheck();
    // Retire, then Hit: what most states check first.
    std::optional<Action*> retireOrHitCheck();

    // ---- Animation and motion.
    // animFrame := counter mod seqLen.
    void loopFrame();
    // animFrame := counter, held at the last step.
    void clampFrame() { context.setClampedAnimFrame(seqLen()); }
    // Braking on the ground: the velocity shortened by the stop friction,
    // then moved by.
    void stand();
    // velocity := the held directions at the speed (a diagonal 1/sqrt(2) of
    // it per axis), then moved by.
    void walkAt(float speed);
    // Stand, with the frame looping or clamped, and stay: a state's idle
    // step.
    Action* standLooping();
    Action* standClamped();
    // velocity := the held directions at the speed as walkAt does, and the
    // upward speed: a hop, nothing moved yet.
    void launch(float speed, float lift);
    // One airborne step, steering unless told not to, then moved by its
    // displacement.
    void fall(bool noSteering);
    // On the ground: height and vertical speed 0.
    void land();

    Action& self;
    ActionContext& context;
};
