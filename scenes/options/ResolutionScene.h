// The screen-size page: left and right step through the display's modes by
// area, each mode first fitted to what the display allows; decide applies
// the size chosen, and so does leaving the page. The size is shown as width,
// a times sign and height between two blinking arrows.
#pragma once

#include "scenes/options/OptionSceneChild.h"

#include <cstdint>

namespace SceneCommon {

class ResolutionScene final : public OptionSceneChild {
public:
    // Starts at the back buffer's size.
    ResolutionScene();

    uint32_t chosenWidth() const { return width_; }
    uint32_t chosenHeight() const { return height_; }

protected:
    SceneBase* handleInput() override;
    void addPictures(float w, float h) override;

private:
    bool changed() const;
    // The window, the back buffer and the settings take the chosen size.
    void apply();
    // To the next larger (or smaller) area among the modes.
    void step(bool larger);

    uint32_t width_ = 0;
    uint32_t height_ = 0;
};

} // namespace SceneCommon
