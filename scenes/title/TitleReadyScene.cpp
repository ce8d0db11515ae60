/*
 * Plays the title's opening by frame count. The white cover starts to fade at construction, the
 * banner at frame 15 and its mask at frame 30; each update advances the fades and writes their
 * values into the quads' colours, which the draw step then submits. A confirm or the time limit
 * ends it by returning the next title scene.
 */
#include "scenes/title/TitleReadyScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/QuadGeometry.h"
#include "host/input/KeyCode.h"
#include "scenes/MenuKit.h"
#include "scenes/title/TitleMenuScene.h"
#include "scenes/title/TitleNormalScene.h"
#include "scenes/title/TitlePictures.h"

namespace {

// Appends one quad centred on (x, y), sized by the cut times the scale: the 84 x 8 banner at scale
// 8 becomes 672 x 64. A null mask selects the call without one; otherwise it points to four
// floats, like the colour.
void addCentred(VertexData<VERTEX_PCTM>* batch, const PictureSheet& sheet, const PictureRect& rect, float scale,
                float x, float y, const float color[4], const float* mask)
{
    Vector3 corners[4];
    makeCenteredQuad(corners, unitScale, 0.0f, Vector3{x, y, 0.0f}, scale * PictureSheet::width(rect),
                     scale * PictureSheet::height(rect), false);
    float texCoords[12];
    sheet.coordinates(rect, texCoords);
    if (mask != nullptr) {
        addQuadPCTMMasked(batch, corners, color, texCoords, mask);
    } else {
        addQuadPCTMTextured(batch, corners, color, texCoords);
    }
}

} // namespace

TitleReadyScene::TitleReadyScene()
{
    // On failure the updates still count frames, so the scene ends at its usual time.
    if (!sheet_.lookUp(TitlePictures::kList, TitlePictures::kBackdropImage)) {
        return;  // the cover never starts fading
    }
    coverFade_.start();
}

SceneBase* TitleReadyScene::onUpdate(TitleScene*)
{
    const uint32_t frame = advanceFrame();
    // Time first: a confirm in the step the intro ends still leads on.
    if (frame >= kLength) {
        return makeScene<TitleNormalScene>();
    }
    if (frame >= 10 && (MenuKit::anyPressed(game, {0, 3, 2, 1, 4, 8}) || MenuKit::keyPressed(game, host::key::Enter))) {
        MenuKit::play(game, SoundEffectId::Ok00);
        return makeScene<TitleMenuScene>(0u);
    }
    // The call is repeated on each later step, so it counts on start() leaving a fade already
    // under way alone.
    if (frame >= 15) {
        bannerFade_.start();
    }
    if (frame >= 30) {
        maskFade_.start();
    }
    // The fades advance before their values are read below, so the quads carry this step's values.
    bannerFade_.update();
    maskFade_.update();
    coverFade_.update();

    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    pictures_.clear();
    const float banner[4] = {1.0f, 1.0f, 1.0f, bannerFade_.value()};
    const float mask[4] = {1.0f, 1.0f, 1.0f, maskFade_.value()};
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Only the banner fades by itself; the mark and the line are fully opaque from the first step
    // and appear as the cover clears.
    addCentred(pictures_.vertices, sheet_, TitlePictures::kBanner, 8.0f, w / 2.0f, 72.0f, banner, mask);
    addCentred(pictures_.vertices, sheet_, TitlePictures::kMark, 2.0f, w - 32.0f, h - 16.0f, white, nullptr);
    addCentred(pictures_.vertices, sheet_, TitlePictures::kLine, 2.0f, 232.0f, h - 16.0f, white, nullptr);
    pictures_.upload();

    cover_.clear();
    const float cover[4] = {1.0f, 1.0f, 1.0f, coverFade_.value()};
    // One quad over the whole screen, white throughout, with only its alpha falling.
    MenuKit::addPlainQuad(cover_.vertices, 0.0f, 0.0f, w, h, cover);
    cover_.upload();
    return this;
}

void TitleReadyScene::onDraw(TitleScene*)
{
    MenuKit::beginScreenDraw(graphics);
    MenuKit::drawBatch(graphics, pictures_, TitlePictures::kList);
    // Drawn last, since the cover has to lie over the pictures to hide them.
    MenuKit::drawBatch(graphics, cover_);
}
