// The title's intro: the screen fades in from white and the game's name
// fades in over it. Any confirm input from frame 10 opens the menu; after
// 120 frames the waiting screen takes over.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/util/Fade.h"
#include "scenes/PictureSheet.h"
#include "scenes/title/TitleSceneChild.h"

class TitleReadyScene final : public TitleSceneChild {
public:
    static constexpr uint32_t kLength = 120;

    TitleReadyScene();

    SceneBase* onUpdate(TitleScene* title) override;
    void onDraw(TitleScene* title) override;

    // The banner, the mark and the line.
    const VertexData<VERTEX_PCTM>* pictureQuads() const { return pictures_.vertices; }
    const VertexData<VERTEX_PC>* coverQuads() const { return cover_.vertices; }

private:
    QuadBuffer<VERTEX_PCTM> pictures_{3};
    Fade bannerFade_{Fade::kRising, 40};
    Fade maskFade_{Fade::kFalling, 90};
    QuadBuffer<VERTEX_PC> cover_{1};
    Fade coverFade_{Fade::kFalling, 30};
    PictureSheet sheet_;
};
