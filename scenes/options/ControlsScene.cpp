/*
 * Works straight on the settings' button array: handleInput changes it and addPictures reads it
 * back, so a new binding or a reset shows in the same update. The binding step runs before the
 * tests for decide, the leave button and Backspace, so those tests see the row it may have moved
 * to. Leaving means returning a new OptionScene, while returning this page keeps it running.
 */
#include "scenes/options/ControlsScene.h"

#include "engine/app/ConfigData.h"
#include "engine/input/Input.h"
#include "host/input/KeyCode.h"
#include "scenes/MenuKit.h"
#include "scenes/QDGame.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"

namespace SceneCommon {

namespace {

constexpr uint32_t kFirstPad = 0;
// The logical button that leaves from the back row: jump (Space).
constexpr uint32_t kLeaveButton = 3;

} // namespace

ControlsScene::ControlsScene() : OptionSceneChild(100, 35, 0) {}

void ControlsScene::bindPadButton(uint32_t row)
{
    // The row indexes the binding array below, so the reset and back rows must be turned away
    // here.
    if (row >= kBoundRows || config == nullptr || game == nullptr || game->input == nullptr) {
        return;
    }
    const GamePads& pads = game->input->getGamePads();
    const uint32_t button = pads.getFirstPressedButton(kFirstPad);
    // Nothing held, or the lowest held button was already down before.
    if (button == 0 || !pads.isTriggered(kFirstPad, button)) {
        return;
    }
    play(SoundEffectId::Ok00);
    uint32_t* bound = config->padButtons.data();
    bool found = false;
    // A button that another row already has changes places with this row's button, so distinct
    // bindings stay distinct. With 1, 2, 3 on rows 0 to 2, pressing 3 on row 0 leaves 3, 2, 1.
    // Pressing the button the row already has changes nothing, yet the cursor still moves on.
    for (uint32_t j = 0; j < kBoundRows; ++j) {
        if (bound[j] == button) {
            bound[j] = bound[row];
            bound[row] = button;
            found = true;
            break;
        }
    }
    if (!found) {
        bound[row] = button;
    }
    // After row 9 the cursor passes over the reset row and lands on the back row.
    setRow(row == kBoundRows - 1 ? kBackRow : row + 1);
}

SceneBase* ControlsScene::handleInput()
{
    if (row() < kBoundRows) {
        bindPadButton(row());
    }
    // On rows 0 to 9 decide has no effect of its own; a reset stays on the page.
    if (decidePressed()) {
        if (row() == kResetRow) {
            play(SoundEffectId::Ok00);
            if (config != nullptr) {
                config->setDefaultButtons();
            }
        } else if (row() == kBackRow) {
            play(SoundEffectId::Ok00);
            return makeScene<OptionScene>(OptionScene::kControlsRow);
        }
    }
    if (MenuKit::anyPressed(game, {kLeaveButton}) && row() == kBackRow) {
        play(SoundEffectId::Ok00);
        return makeScene<OptionScene>(OptionScene::kControlsRow);
    }
    // Backspace only moves the cursor; leaving takes a further press on the back row.
    if (MenuKit::keyPressed(game, host::key::Backspace)) {
        play(SoundEffectId::Cancel00);
        setRow(kBackRow);
    }
    moveCursor(kRowCount, true);
    return this;
}

void ControlsScene::addPictures(float w, float)
{
    addHeading({OptionPictures::kOptionsTitle, OptionPictures::kSeparator, OptionPictures::kHeadingControls});
    // Rows 0-4 on the left, 5-9 and the reset and back rows on the right.
    const auto column = [](uint32_t row) { return row < 5 ? -150.0f : 150.0f; };
    // Rows 3 and 8 share y = 356, one in each column. Reset at 436 and back at 476 carry on the
    // right column's 40-pixel steps below row 9 at 396.
    const auto lineY = [](uint32_t row) {
        return row < kBoundRows ? 236.0f + 40.0f * static_cast<float>(row % 5) : 436.0f + 40.0f * static_cast<float>(row - kResetRow);
    };
    for (uint32_t row = 0; row < kBoundRows; ++row) {
        const PictureRect& key = OptionPictures::kKeys[row];
        // The keys' right edges line up, whatever their width.
        const float offset = PictureSheet::width(key) - 16.0f;
        // A 16-wide key has offset 0; the 35-wide key of row 3 moves 19 to the left, so both end
        // at the same x.
        addPicture(key, 1.0f, w / 2.0f - 96.0f - offset + column(row), lineY(row), rowAlpha(row));
    }
    for (uint32_t row = 0; row < kRowCount; ++row) {
        addPicture(OptionPictures::kControlLabels[row], 1.0f, w / 2.0f - 64.0f + column(row), lineY(row),
                   rowAlpha(row));
    }
    for (uint32_t row = 0; row < kBoundRows; ++row) {
        const uint32_t number = config != nullptr ? ConfigData::buttonToIndex(config->padButtons[row]) : 0;
        uint32_t digits[10];
        const uint32_t n = decimalDigits(number, digits);
        const float right = w / 2.0f + 72.0f + column(row);
        // The last digit keeps a fixed place and a tens digit goes 8 to its left: for 12, the 2 is
        // at `right` and the 1 at `right - 8`.
        addPicture(OptionPictures::digit(digits[n - 1]), 1.0f, right, lineY(row), valueAlpha(row));
        if (n == 2) {
            addPicture(OptionPictures::digit(digits[0]), 1.0f, right - 8.0f, lineY(row), valueAlpha(row));
        }
    }
}

} // namespace SceneCommon
