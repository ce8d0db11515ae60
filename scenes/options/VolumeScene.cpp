/*
 * Edits two volumes held as local copies and pushes both out to the settings and the running sound
 * players through writeAndApply(). Input goes from handleInput() to change(), which steps the
 * volume of the cursor's row, or to the defaults row, which sets both at once. Drawing reads only
 * the local copies, so the page shows the right values even when there are no settings or no game
 * to write to.
 */
#include "scenes/options/VolumeScene.h"

#include "engine/app/ConfigData.h"
#include "scenes/QDGame.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"

namespace SceneCommon {

namespace {

// Left and right step every second frame once they repeat.
constexpr uint32_t kRepeatInterval = 1;
constexpr uint8_t kMaxVolume = 100;

} // namespace

VolumeScene::VolumeScene() : OptionSceneChild(30, 35, 0)
{
    // Without settings the members keep the defaults from their declarations, 100 and 80.
    if (config != nullptr) {
        music_ = config->musicVolume;
        effect_ = config->effectVolume;
    }
}

// Settings and sound players are guarded separately, so a missing one does not keep the others
// from getting the values.
void VolumeScene::writeAndApply()
{
    if (config != nullptr) {
        config->musicVolume = music_;
        config->effectVolume = effect_;
    }
    if (game != nullptr) {
        if (game->music) {
            game->music->setVolume(music_);
        }
        if (game->soundEffects) {
            game->soundEffects->setVolume(effect_);
        }
    }
}

void VolumeScene::change(bool up)
{
    if (row() == kMusicRow || row() == kEffectRow) {
        // A reference, so the step below changes the member itself.
        uint8_t& volume = row() == kMusicRow ? music_ : effect_;
        // Kept to tell a real step from one stopped at a limit: up at 100 leaves 100, so no sound
        // is played.
        const uint8_t before = volume;
        if (up && volume < kMaxVolume) {
            ++volume;
        } else if (!up && volume > 0) {
            --volume;
        }
        // Music has nothing to hear while it changes; an effect does.
        if (row() == kEffectRow && volume != before) {
            play(SoundEffectId::Select00);
        }
    }
    writeAndApply();
}

SceneBase* VolumeScene::handleInput()
{
    // Deciding does nothing on the two volume rows. There is no return here, so a cancel in the
    // same step still leaves, with the defaults already written.
    if (decidePressed() && row() == kDefaultsRow) {
        play(SoundEffectId::Ok00);
        music_ = kDefaultMusic;
        effect_ = kDefaultEffect;
        writeAndApply();
    }
    if (cancelPressed()) {
        play(SoundEffectId::Cancel00);
        return makeScene<OptionScene>(OptionScene::kVolumeRow);
    }
    // Right and left are handled one after the other; when both fire at 50 the volume goes to 51
    // and back to 50.
    if (rightFired(kRepeatInterval)) {
        change(true);
    }
    if (leftFired(kRepeatInterval)) {
        change(false);
    }
    moveCursor(kRowCount, true);
    return this;
}

void VolumeScene::addPictures(float w, float)
{
    addHeading({OptionPictures::kOptionsTitle, OptionPictures::kSeparator, OptionPictures::kHeadingVolume});
    const uint8_t volumes[2] = {music_, effect_};
    for (uint32_t i = 0; i < kRowCount; ++i) {
        const float y = 250.0f + 96.0f * static_cast<float>(i);
        // The defaults row must be tested first: it is row 2, and volumes has entries only for 0
        // and 1.
        const PictureRect& glyph = i == kDefaultsRow    ? OptionPictures::kDefaultsGlyph
                                   : volumes[i] > 0     ? OptionPictures::kVolumeGlyphs[i]
                                                        : OptionPictures::kMutedGlyphs[i];
        const PictureRect& label = i == kDefaultsRow ? OptionPictures::kDefaultsLabel : OptionPictures::kVolumeLabels[i];
        addPicture(glyph, 2.0f, w / 2.0f - 298.0f, y, rowAlpha(i));
        addPicture(label, 2.0f, w / 2.0f - 250.0f, y, rowAlpha(i));
    }
    for (uint32_t i = 0; i < 2; ++i) {
        const float y = 250.0f + 96.0f * static_cast<float>(i);
        const float alpha = valueAlpha(i);
        const float v = static_cast<float>(volumes[i]);
        addPicture(OptionPictures::kBar, 2.0f, w / 2.0f - 80.0f, y, alpha);
        // The bar's scale is 256 wide for 100 steps, and the knob is shifted left by 8. Volume 50
        // gives 128 - 80 - 8, so the knob is placed at 40 right of the middle.
        addPicture(OptionPictures::kKnob, 2.0f, w / 2.0f - 80.0f + v * 256.0f / 100.0f - 8.0f, y, alpha);
        if (volumes[i] == 0) {
            addPicture(OptionPictures::kValueOff, 2.0f, w / 2.0f + 208.0f, y, alpha);
            // A volume of zero shows the off picture in place of the digits and the percent sign.
            continue;
        }
        // Units, tens and hundreds 24 apart from the right, so neighbours
        // overlap a little.
        uint32_t digits[10];
        const uint32_t n = decimalDigits(volumes[i], digits);
        for (uint32_t k = 0; k < n; ++k) {
            // Aligns the number to the right whatever its length. For 80, n is 2 and the places
            // are 1 and 2, so the digits lie at +224 and +248; 100 fills places 0 to 2. A uint8_t
            // has at most three digits, so the unsigned subtraction cannot go below zero.
            const float place = static_cast<float>(2 - (n - 1 - k));
            addPicture(OptionPictures::digit(digits[k]), 2.0f, w / 2.0f + 200.0f + 24.0f * place, y, alpha);
        }
        addPicture(OptionPictures::kPercent, 2.0f, w / 2.0f + 200.0f + 72.0f, y, alpha);
    }
}

} // namespace SceneCommon
