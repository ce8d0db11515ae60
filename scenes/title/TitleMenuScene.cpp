/*
 * Runs the title's three-row menu. Each update checks the idle limit, then reads input, which
 * either returns another scene at once or moves the cursor, and last rebuilds the quads that the
 * draw step only submits. Returning itself keeps the menu in place.
 */
#include "scenes/title/TitleMenuScene.h"

#include "engine/graphics/Graphics.h"
#include "engine/input/DirectionInputTimers.h"
#include "engine/platform/Window.h"
#include "scenes/MainSceneChild.h"
#include "scenes/MenuKit.h"
#include "scenes/title/StartGame.h"
#include "scenes/title/TitleOptionsScene.h"
#include "scenes/title/TitlePictures.h"
#include "scenes/title/TitleReadyScene.h"

#include <algorithm>

// A row past the end is clamped: 7 becomes 2, so the later table lookups stay in range.
TitleMenuScene::TitleMenuScene(uint32_t row) : row_(std::min(row, kRowCount - 1))
{
    if (!sheet_.lookUp(TitlePictures::kList, TitlePictures::kMenuImage)) {
        return;  // the blinks stay stopped
    }
    MenuKit::startBlink(headingBlink_);
    MenuKit::startBlink(rowBlink_);
}

SceneBase* TitleMenuScene::onUpdate(TitleScene* title)
{
    const uint32_t frame = advanceFrame();
    // Comes before any input, so a confirm in the same step is not acted on.
    if (title != nullptr && title->idleLimitReached()) {
        return makeScene<TitleReadyScene>();
    }
    headingBlink_.update();
    rowBlink_.update();
    DirectionInputTimers& timers = directionTimers();
    timers.tick();
    if (frame >= 10) {
        // Tested before cancel and the arrows, so confirm wins when several are pressed in one
        // step.
        if (MenuKit::confirmPressed(game)) {
            MenuKit::play(game, SoundEffectId::Ok00);
            switch (row_) {
            case kStartRow:
                // This scene belongs to the root's family, not the title's, so it replaces the
                // whole title rather than this menu.
                return makeGameScene();
            case kOptionsRow:
                return makeScene<TitleOptionsScene>();
            default:
                // The empty root repeats the close until the loop ends.
                if (Window* window = Window::getInstance()) {
                    window->sendMessage(host::MessageType::Close);
                }
                // Reached with or without a window to close; null leaves the title level without a
                // scene.
                return nullptr;
            }
        }
        if (MenuKit::cancelPressed(game)) {
            MenuKit::play(game, SoundEffectId::Cancel00);
            return makeScene<TitleReadyScene>();
        }
        if (timers.check(DirectionInputTimers::kUp)) {
            // The row is unsigned, so 0 is caught before subtracting: up from 0 gives 2, from 2
            // gives 1.
            row_ = row_ == 0 ? kRowCount - 1 : row_ - 1;
            rowBlink_.reset();
            MenuKit::play(game, SoundEffectId::Select00);
        }
        if (timers.check(DirectionInputTimers::kDown)) {
            row_ = row_ == kRowCount - 1 ? 0 : row_ + 1;
            rowBlink_.reset();
            MenuKit::play(game, SoundEffectId::Select00);
        }
    }

    MenuKit::fillShade(shade_);

    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    // Four quads are added on each step, so the last step's have to go first.
    pictures_.clear();
    sheet_.addTopLeft(pictures_.vertices, TitlePictures::kMenuHeading, 5.0f, 48.0f, 32.0f, headingBlink_.alpha());
    // On an 800 wide screen the rows start at x = 250, with tops at 250, 360 and 470. Rows not
    // selected stay at a steady 0.2 alpha.
    for (uint32_t i = 0; i < kRowCount; ++i) {
        sheet_.addTopLeft(pictures_.vertices, TitlePictures::kMenuRows[i], 2.0f, w / 2.0f - 150.0f,
                          250.0f + 110.0f * static_cast<float>(i), i == row_ ? rowBlink_.alpha() : 0.2f);
    }
    pictures_.upload();
    return this;
}

void TitleMenuScene::onDraw(TitleScene*)
{
    MenuKit::beginScreenDraw(graphics);
    // The shade goes first so that the heading and rows lie on top of it undimmed.
    MenuKit::drawBatch(graphics, shade_);
    MenuKit::drawBatch(graphics, pictures_, TitlePictures::kList);
}
