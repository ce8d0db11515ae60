// The states the player and the slimes share step for step, only their
// rows' numbers differing: JumpStart, Landing and Hit. Each kind's state
// class of that id runs the one here.
#pragma once

class Action;
class ActionStep;

namespace SharedSteps {

// Crouches for the row's jumpStartFrames, then takes off at jumpSpeed into
// JumpUp: 0.7 of it for a short hop (jump released within the first 5
// frames), 0.9 of it with a direction held.
Action* jumpStart(ActionStep& step);
// Stands for the row's landingFrames, cut short from landingCancelFrames on
// by any held direction or action button; then Neutral.
Action* landing(ActionStep& step);
// On the ground the stun counts down while standing (a new blow after the
// first frame starts Hit again), then Neutral; off the ground AerialHit.
Action* hit(ActionStep& step);

}  // namespace SharedSteps
