// The game-over screen: after the player's retirement it takes the world
// scene's place, so the world stands still under a grey veil and the label,
// and after 241 steps it ends the game. It reads no keys.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "scenes/play/common/GameSceneChild.h"

#include <array>
#include <cstdint>
#include <memory>

class WorldContext;

namespace SceneCommon {

class GameOverScene final : public GameSceneChild {
public:
    // The last step the screen shows.
    static constexpr uint32_t kLastFrame = 240;
    // The label in "gamemenu00.png".
    static constexpr std::array<float, 4> kLabelRect = {128.0f, 0.0f, 208.0f, 16.0f};

    GameOverScene();
    ~GameOverScene() override;

    SceneBase* onUpdate(GameSceneParent* parent) override;
    void onDraw(GameSceneParent* parent) override;

    const QuadBuffer<VERTEX_PCT>& batch() const { return *batch_; }

private:
    WorldContext* world_;
    std::unique_ptr<QuadBuffer<VERTEX_PCT>> batch_;
    std::array<float, 12> label_{};
};

} // namespace SceneCommon
