// The title's waiting screen: the game's name and a blinking prompt, for as
// long as the player likes. A confirm input from frame 10 opens the menu.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "scenes/PictureSheet.h"
#include "scenes/title/TitleSceneChild.h"

class TitleNormalScene final : public TitleSceneChild {
public:
    TitleNormalScene();

    SceneBase* onUpdate(TitleScene* title) override;
    void onDraw(TitleScene* title) override;

    // The banner, the prompt, the mark and the line.
    const VertexData<VERTEX_PCT>* pictureQuads() const { return pictures_.vertices; }

private:
    QuadBuffer<VERTEX_PCT> pictures_{4};
    PictureSheet sheet_;
};
