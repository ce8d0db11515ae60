// The controls page: which button of the first game pad each of logical
// buttons 0-9 answers to. On a button's row, pressing a pad button binds it
// there (swapping with the row that had it) and moves to the next row; then
// come a reset row and a back row. Backspace jumps to the back row, which
// Space or decide leaves by. Every binding reaches the settings at once.
#pragma once

#include "scenes/options/OptionSceneChild.h"

#include <cstdint>

namespace SceneCommon {

class ControlsScene final : public OptionSceneChild {
public:
    static constexpr uint32_t kBoundRows = 10;  // logical buttons 0-9
    static constexpr uint32_t kResetRow = 10;
    static constexpr uint32_t kBackRow = 11;
    static constexpr uint32_t kRowCount = 12;

    ControlsScene();

    // The binding step of rows 0-9: the lowest pad button held on the first
    // pad, when it went down this update, becomes the row's button.
    void bindPadButton(uint32_t row);

protected:
    SceneBase* handleInput() override;
    void addPictures(float w, float h) override;
};

} // namespace SceneCommon
