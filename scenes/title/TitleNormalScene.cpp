/*
 * Shows the waiting screen and leaves it only for the menu, on a confirm input. Every other step
 * refills the same four quads for the draw; the idle limit is not consulted here, so there is no
 * way back to the intro from this scene.
 */
#include "scenes/title/TitleNormalScene.h"

#include "engine/graphics/Graphics.h"
#include "host/input/KeyCode.h"
#include "scenes/MenuKit.h"
#include "scenes/title/TitleMenuScene.h"
#include "scenes/title/TitlePictures.h"

TitleNormalScene::TitleNormalScene()
{
    sheet_.lookUp(TitlePictures::kList, TitlePictures::kBackdropImage);
}

SceneBase* TitleNormalScene::onUpdate(TitleScene*)
{
    const uint32_t frame = advanceFrame();
    if (frame >= 10 && (MenuKit::anyPressed(game, {0, 3, 2, 1, 4}) || MenuKit::keyPressed(game, host::key::Enter))) {
        MenuKit::play(game, SoundEffectId::Ok00);
        return makeScene<TitleMenuScene>(0u);
    }
    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The prompt shows for the second half of every 100 steps.
    const float hidden[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    pictures_.clear();
    sheet_.addCentred(pictures_.vertices, TitlePictures::kBanner, 8.0f, w / 2.0f, 72.0f, white);
    // Added even while hidden, with alpha 0, so the batch keeps its four quads in a fixed order.
    // Remainders 0 to 50 hide it and 51 to 99 show it: frame 150 is hidden, 151 visible.
    sheet_.addCentred(pictures_.vertices, TitlePictures::kPrompt, 4.0f, w / 2.0f, h - 84.0f,
                      frame % 100 >= 51 ? white : hidden);
    sheet_.addCentred(pictures_.vertices, TitlePictures::kMark, 2.0f, w - 32.0f, h - 16.0f, white);
    sheet_.addCentred(pictures_.vertices, TitlePictures::kLine, 2.0f, 232.0f, h - 16.0f, white);
    pictures_.upload();
    return this;
}

void TitleNormalScene::onDraw(TitleScene*)
{
    MenuKit::beginScreenDraw(graphics);
    MenuKit::drawBatch(graphics, pictures_, TitlePictures::kList);
}
