// The play level's parent: its construction opens a game (the world begun)
// and its destruction closes it, the player's values and bag written into
// the save record first. It owns the level's current scene (the world scene,
// the pause or the game-over screen) and steps it with the
// keep-or-end switch. The root's GameScene owns it; it is installed nowhere.
#pragma once

#include "scenes/SceneBase.h"

#include <memory>

class WorldContext;

namespace SceneCommon {

class GameSceneChild;

class GameSceneParent : public SceneBase {
public:
    // Begins the world's game; no scene yet.
    GameSceneParent();
    // Into the save record: the player's current HP, MP and experience
    // while there is a player, the bag always (with the hand of an open
    // inventory put back into it); then the scene goes and the world is
    // emptied.
    ~GameSceneParent() override;

    SceneBase* update(SceneBase*) override { return nullptr; }
    void draw(SceneBase*) override {}
    SceneBase* chainChild() const override;

    // One step of the current scene: true while the game goes on, false once
    // the level has ended (the slot is then empty).
    bool updateChild();

    WorldContext* world;  // not owned
    std::unique_ptr<GameSceneChild> child;
};

} // namespace SceneCommon
