// The option pages over the darkened title, under the options heading. When
// the pages end, the menu comes back with its options row selected; ten
// idle minutes go back to the intro and take the pages with them.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/util/Blink.h"
#include "scenes/PictureSheet.h"
#include "scenes/options/OptionSceneParent.h"
#include "scenes/title/TitleSceneChild.h"

#include <memory>

class TitleOptionsScene final : public TitleSceneChild {
public:
    TitleOptionsScene();
    ~TitleOptionsScene() override;

    SceneBase* onUpdate(TitleScene* title) override;
    void onDraw(TitleScene* title) override;
    SceneBase* chainChild() const override;

    // Null when it could not be made; the pages have then ended.
    SceneCommon::OptionSceneParent* optionParent() const { return options_.get(); }
    const VertexData<VERTEX_PCT>* headingQuads() const { return heading_.vertices; }

private:
    std::unique_ptr<SceneCommon::OptionSceneParent> options_;
    QuadBuffer<VERTEX_PC> shade_{1};
    QuadBuffer<VERTEX_PCT> heading_{1};
    Blink headingBlink_{6, 0.1f};
    PictureSheet sheet_;
};
