/*
 * Shows and changes display settings whose state is held in different places. Full screen and sync
 * are read from the graphics object whenever they are needed, while the draw interval is kept in
 * the settings. The destructor copies sync into the settings, so both objects must still be alive
 * when the page is destroyed. handleInput runs before addPictures, which reads the state afresh
 * and therefore shows a change in the same update.
 */
#include "scenes/options/GraphicsScene.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "scenes/QDGame.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"
#include "scenes/options/ResolutionScene.h"

#include <algorithm>

namespace SceneCommon {

// A row past the end is held at the last one: 7 becomes 4.
GraphicsScene::GraphicsScene(uint32_t row) : OptionSceneChild(30, 35, std::min(row, kRowCount - 1)) {}

GraphicsScene::~GraphicsScene()
{
    // This is the page's only write of sync to the settings, so toggleVsync and the defaults row
    // need not store it themselves.
    if (config != nullptr && graphics != nullptr) {
        config->vsync = graphics->getVsync() ? 1 : 0;
    }
}

bool GraphicsScene::fullscreenNow() const
{
    if (graphics == nullptr) {
        return false;
    }
    // The swap chain's word; a failed query keeps the state last known.
    bool fullscreen = graphics->getFullscreenFlag();
    // The variable must be filled before this call, because the call's result is not tested and
    // the value is used either way.
    graphics->isFullscreen(&fullscreen);
    return fullscreen;
}

void GraphicsScene::toggleVsync()
{
    if (graphics != nullptr) {
        graphics->setVsync(!graphics->getVsync());
    }
}

void GraphicsScene::stepInterval(bool forward)
{
    if (config == nullptr) {
        return;
    }
    const uint32_t v = shownInterval(config->drawInterval);
    // Adding 2 modulo 3 steps back without an unsigned value going below zero: 0, 2, 1, 0. Forward
    // runs 0, 1, 2, 0. A stored 7 counts as 0, so one step forward writes 1.
    config->drawInterval = forward ? (v + 1) % 3 : (v + 2) % 3;
}

SceneBase* GraphicsScene::handleInput()
{
    // Except for the resolution row, which returns at once, these cases go on to the direction,
    // cancel and cursor tests of the same update. On the draw interval row decide does the same as
    // right.
    if (decidePressed()) {
        switch (row()) {
        case kFullScreenRow:
            play(SoundEffectId::Ok00);
            // A switch that fails changes nothing, and the row keeps saying so.
            if (game != nullptr) {
                game->setFullscreen(!fullscreenNow());
            }
            break;
        case kResolutionRow:
            play(SoundEffectId::Ok00);
            return makeScene<ResolutionScene>();
        case kVsyncRow:
            play(SoundEffectId::Select00);
            toggleVsync();
            break;
        case kDrawIntervalRow:
            play(SoundEffectId::Select00);
            stepInterval(true);
            break;
        // The defaults row turns sync on and sets the interval to 0; window mode and screen size
        // stay as they are.
        default:
            play(SoundEffectId::Ok00);
            if (graphics != nullptr) {
                graphics->setVsync(true);
            }
            if (config != nullptr) {
                config->drawInterval = 0;
            }
            break;
        }
    }
    // Both directions are tested, right first. If both fire in one update, the two steps undo each
    // other, on the sync row as well as on the interval row. Sync has two values, so either
    // direction simply toggles it.
    for (const bool forward : {true, false}) {
        if (!(forward ? rightFired() : leftFired())) {
            continue;
        }
        if (row() == kVsyncRow) {
            play(SoundEffectId::Select00);
            toggleVsync();
        } else if (row() == kDrawIntervalRow) {
            play(SoundEffectId::Select00);
            stepInterval(forward);
        }
    }
    if (cancelPressed()) {
        play(SoundEffectId::Cancel00);
        return makeScene<OptionScene>(OptionScene::kGraphicsRow);
    }
    moveCursor(kRowCount, true);
    return this;
}

void GraphicsScene::addPictures(float w, float)
{
    addHeading({OptionPictures::kOptionsTitle, OptionPictures::kSeparator, OptionPictures::kHeadingGraphics,
                OptionPictures::kSeparator});
    const bool fullscreen = fullscreenNow();
    // Both arrays are in row order, since the loop below uses the index as the row number. The
    // first entry names the present mode, not the one decide would switch to.
    const PictureRect glyphs[kRowCount] = {
        fullscreen ? OptionPictures::kFullScreenGlyph : OptionPictures::kWindowedGlyph,
        OptionPictures::kResolutionGlyph, OptionPictures::kVsyncGlyph, OptionPictures::kDrawRateGlyph,
        OptionPictures::kDefaultsGlyph};
    const PictureRect labels[kRowCount] = {
        fullscreen ? OptionPictures::kFullScreenLabel : OptionPictures::kWindowedLabel,
        OptionPictures::kResolutionLabel, OptionPictures::kVsyncLabel, OptionPictures::kDrawRateLabel,
        OptionPictures::kDefaultsLabel};
    for (uint32_t i = 0; i < kRowCount; ++i) {
        const float y = 210.0f + 72.0f * static_cast<float>(i);
        addPicture(glyphs[i], 2.0f, w / 2.0f - 298.0f, y, rowAlpha(i));
        addPicture(labels[i], 2.0f, w / 2.0f - 250.0f, y, rowAlpha(i));
    }
    const float valueX = w / 2.0f + 110.0f;
    const bool vsync = graphics != nullptr && graphics->getVsync();
    addPicture(vsync ? OptionPictures::kValueOn : OptionPictures::kValueOff, 2.0f, valueX, 210.0f + 72.0f * 2,
               valueAlpha(kVsyncRow));
    // The stored value must pass through shownInterval before it indexes the three-entry table; a
    // stored 9 would otherwise read past its end.
    const uint32_t interval = config != nullptr ? shownInterval(config->drawInterval) : 0;
    addPicture(OptionPictures::kDrawRates[interval], 2.0f, valueX, 210.0f + 72.0f * 3, valueAlpha(kDrawIntervalRow));
}

} // namespace SceneCommon
