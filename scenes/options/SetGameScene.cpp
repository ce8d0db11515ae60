/*
 * Loads one setting into a local copy when the page is made, flips that copy as keys come in and
 * draws it as an on or off picture. The destructor stores the copy back, so the cancel branch only
 * has to return the next scene and does no saving of its own.
 */
#include "scenes/options/SetGameScene.h"

#include "engine/app/ConfigData.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"

namespace SceneCommon {

SetGameScene::SetGameScene() : OptionSceneChild(30, 35, 0)
{
    // Without settings the switch starts at 0, off, and the page still works but stores nothing.
    if (config != nullptr) {
        useOnPickUp_ = config->useOnPickUp;
    }
}

SetGameScene::~SetGameScene()
{
    if (config != nullptr) {
        config->useOnPickUp = useOnPickUp_;
    }
}

SceneBase* SetGameScene::handleInput()
{
    // Decide, right and left each flip the switch.
    for (const bool fired : {decidePressed(), rightFired(), leftFired()}) {
        // Each input is tested by itself, so two that fire in the same step flip the value twice
        // and leave it as it was.
        if (fired) {
            play(SoundEffectId::Select00);
            useOnPickUp_ = useOnPickUp_ != 0 ? 0 : 1;
        }
    }
    if (cancelPressed()) {
        play(SoundEffectId::Cancel00);
        return makeScene<OptionScene>(OptionScene::kGameRow);
    }
    moveCursor(1, false);
    return this;
}

void SetGameScene::addPictures(float w, float)
{
    addHeading({OptionPictures::kOptionsTitle, OptionPictures::kSeparator, OptionPictures::kHeadingGame});
    addPicture(OptionPictures::kUseOnPickUpGlyph, 2.0f, w / 2.0f - 308.0f, 210.0f, rowAlpha(0));
    addPicture(OptionPictures::kUseOnPickUpLabel, 2.0f, w / 2.0f - 260.0f, 210.0f, rowAlpha(0));
    addPicture(useOnPickUp_ != 0 ? OptionPictures::kValueOn : OptionPictures::kValueOff, 2.0f, w / 2.0f + 160.0f,
               210.0f, valueAlpha(0));
}

} // namespace SceneCommon
