// The pause screen: it takes the world scene's place in the play level, so
// the world stands still under it, and offers two rows, go on and end the
// game. The selected row blinks; Up and Down wrap between them.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/util/Blink.h"
#include "scenes/play/common/GameSceneChild.h"

#include <array>
#include <cstdint>
#include <memory>

class WorldContext;

namespace SceneCommon {

class PauseScene final : public GameSceneChild {
public:
    static constexpr uint32_t kInputDelay = 10;
    static constexpr uint32_t kGoOn = 0;
    static constexpr uint32_t kEnd = 1;
    // The two rows' labels in "gamemenu00.png".
    static constexpr std::array<float, 4> kGoOnRect = {0.0f, 0.0f, 96.0f, 16.0f};
    static constexpr std::array<float, 4> kEndRect = {96.0f, 0.0f, 128.0f, 16.0f};

    PauseScene();
    ~PauseScene() override;

    SceneBase* onUpdate(GameSceneParent* parent) override;
    void onDraw(GameSceneParent* parent) override;

    uint32_t row() const { return row_; }
    const QuadBuffer<VERTEX_PCT>& batch() const { return *batch_; }

private:
    WorldContext* world_;
    std::unique_ptr<QuadBuffer<VERTEX_PCT>> batch_;
    std::array<float, 12> goOnLabel_{};
    std::array<float, 12> endLabel_{};
    Blink blink_;
    uint32_t row_ = kGoOn;
};

} // namespace SceneCommon
