// The option menu: the game, graphics, volume and controls pages, and a
// fifth row that opens nothing. Cancel ends the option pages.
#pragma once

#include "scenes/options/OptionSceneChild.h"

namespace SceneCommon {

class OptionScene final : public OptionSceneChild {
public:
    static constexpr uint32_t kRowCount = 5;
    static constexpr uint32_t kGameRow = 0;
    static constexpr uint32_t kGraphicsRow = 1;
    static constexpr uint32_t kVolumeRow = 2;
    static constexpr uint32_t kControlsRow = 3;

    // The cursor starts on `row` (0-4): the row of the page just left.
    explicit OptionScene(uint32_t row);

protected:
    SceneBase* handleInput() override;
    void addPictures(float w, float h) override;
};

} // namespace SceneCommon
