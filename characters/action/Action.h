// One state of a character kind's action machine. One instance per kind and
// id is shared by every character of the kind, so an Action holds nothing of
// any one character: all of that lives in the character and is reached
// through the ActionContext of the step.
#pragma once

#include "world/tables/ActionId.h"

#include <array>

class ActionContext;
class ActionListModel;
class QDGame;
class WorldContext;
struct AnimationEntry;
struct CharacterRow;

class Action {
public:
    // Left, top, right, bottom.
    using Bounds = std::array<float, 4>;

    // The game and world are the current ones; row and animation stay null
    // until initialize.
    Action(ActionListModel* owner, ActionId actionId);
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // One step for the context's character: this to stay, another action to
    // switch (made through ActionContext::transit or changeToHit, which ran
    // its first step already), null when the character has left the game.
    virtual Action* update(ActionContext& context) = 0;

    // Binds the action to its kind's row and its animation there. False
    // without a list, without a row for the kind, or for the none id.
    bool initialize();

    // Whether the context's character is the world's player.
    bool isPlayer(const ActionContext& context) const;
    // The part of the visible area around the character, relative to it, in
    // which an aim point at the given height may lie: the camera's own
    // clamping to the map, 16 units inside its border.
    Bounds getAimBounds(const ActionContext& context, float height) const;

    // The airborne step of the aerial weapon states: while the animation
    // runs the character falls on, and touching the ground goes to Landing;
    // once it has run, the aerial end. This state to stay.
    Action* aerialWeaponStep(ActionContext& context);
    // Back into the jump where the character is: JumpUp while still rising
    // fast, JumpTurn while rising, JumpDown while above the ground, else
    // Landing.
    Action* aerialEnd(ActionContext& context);

    ActionListModel* list;
    ActionId id;
    QDGame* game;
    WorldContext* world;
    const CharacterRow* row = nullptr;
    const AnimationEntry* animation = nullptr;
};
