// The title menu over a dark shade: start a game, the option pages, or
// quit. Cancel, or ten idle minutes, go back to the intro.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/util/Blink.h"
#include "scenes/PictureSheet.h"
#include "scenes/title/TitleSceneChild.h"

#include <cstdint>

class TitleMenuScene final : public TitleSceneChild {
public:
    static constexpr uint32_t kRowCount = 3;
    static constexpr uint32_t kStartRow = 0;
    static constexpr uint32_t kOptionsRow = 1;
    static constexpr uint32_t kQuitRow = 2;

    // The cursor starts on `row` (0-2).
    explicit TitleMenuScene(uint32_t row);

    SceneBase* onUpdate(TitleScene* title) override;
    void onDraw(TitleScene* title) override;

    uint32_t row() const { return row_; }
    const Blink& rowBlink() const { return rowBlink_; }
    // The heading, then rows 0, 1 and 2.
    const VertexData<VERTEX_PCT>* pictureQuads() const { return pictures_.vertices; }

private:
    QuadBuffer<VERTEX_PC> shade_{1};
    QuadBuffer<VERTEX_PCT> pictures_{8};
    uint32_t row_;
    Blink headingBlink_{6, 0.1f};
    Blink rowBlink_{30, 0.5f};
    PictureSheet sheet_;
};
