// The play-input scene, the world level's scene while the player plays: the
// quick-slot cursor (the number keys pick a slot, A and S step it, Z and X
// put it away, C held uses the slot's items ever faster) and the ways out of
// play. It draws nothing; what it changes lives in the world.
#pragma once

#include "engine/input/InputEscalateTimer.h"
#include "engine/input/InputTimer.h"
#include "scenes/play/common/game/GameSceneChild.h"

class WorldContext;

namespace SceneCommon::Game {

class GameScene final : public GameSceneChild {
public:
    // The cursor's auto-repeat on A and S.
    static constexpr uint32_t kFirstDelay = 23;
    static constexpr uint32_t kInterval = 11;
    // The first frames, in which only a retirement is acted on.
    static constexpr uint32_t kInputDelay = 10;

    GameScene();

    SceneBase* onUpdate(SceneCommon::GameScene* parent) override;
    void onDraw(SceneCommon::GameScene*) override {}

    const InputEscalateTimer& useTimer() const { return useTimer_; }

private:
    // Picks a slot and arms the cursor; a new slot restarts the use timer.
    void select(uint32_t slot);

    WorldContext* world_;
    InputTimer leftTimer_;
    InputTimer rightTimer_;
    InputEscalateTimer useTimer_;
};

} // namespace SceneCommon::Game
