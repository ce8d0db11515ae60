/*
 * Acts as the hub of the option pages: decide returns a newly made page, cancel returns null, and
 * otherwise the menu returns itself. The graphics and controls pages come back by making a new
 * menu with their own row, so the cursor position travels through the constructor and not through
 * a kept object.
 */
#include "scenes/options/OptionScene.h"

#include "scenes/options/ControlsScene.h"
#include "scenes/options/GraphicsScene.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/SetGameScene.h"
#include "scenes/options/VolumeScene.h"

#include <algorithm>

namespace SceneCommon {

// A row above 4 is held at 4, so the cursor starts on a row that exists.
OptionScene::OptionScene(uint32_t row) : OptionSceneChild(20, 30, std::min(row, kRowCount - 1)) {}

SceneBase* OptionScene::handleInput()
{
    // The sound comes before the switch, so the fifth row is heard as well.
    if (decidePressed()) {
        play(SoundEffectId::Ok00);
        switch (row()) {
        case kGameRow:
            return makeScene<SetGameScene>();
        case kGraphicsRow:
            // The graphics page takes a starting row; 0 is its full screen row.
            return makeScene<GraphicsScene>(0u);
        case kVolumeRow:
            return makeScene<VolumeScene>();
        case kControlsRow:
            return makeScene<ControlsScene>();
        default:
            break;  // the last row opens nothing; the other inputs still count
        }
    }
    if (cancelPressed()) {
        play(SoundEffectId::Cancel00);
        // Null differs from this page, so the base passes it on at once without laying out
        // pictures.
        return nullptr;
    }
    moveCursor(kRowCount, true);
    return this;
}

void OptionScene::addPictures(float w, float)
{
    addHeading({OptionPictures::kOptionsTitle, OptionPictures::kSeparator});
    for (uint32_t i = 0; i < kRowCount; ++i) {
        const float y = 210.0f + 70.0f * static_cast<float>(i);
        addPicture(OptionPictures::kMenuGlyphs[i], 2.0f, w / 2.0f - 138.0f, y, rowAlpha(i));
        addPicture(OptionPictures::kMenuLabels[i], 2.0f, w / 2.0f - 90.0f, y, rowAlpha(i));
    }
}

} // namespace SceneCommon
