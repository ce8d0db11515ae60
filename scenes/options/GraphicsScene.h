// The graphics page: full screen or window, the screen size (its own page),
// vertical sync, how often a frame is drawn, and the defaults of the last
// two. Sync acts at once and reaches the settings when the page goes; the
// draw interval is written to the settings at once.
#pragma once

#include "scenes/options/OptionSceneChild.h"

namespace SceneCommon {

class GraphicsScene final : public OptionSceneChild {
public:
    static constexpr uint32_t kRowCount = 5;
    static constexpr uint32_t kFullScreenRow = 0;
    static constexpr uint32_t kResolutionRow = 1;
    static constexpr uint32_t kVsyncRow = 2;
    static constexpr uint32_t kDrawIntervalRow = 3;
    static constexpr uint32_t kDefaultsRow = 4;

    explicit GraphicsScene(uint32_t row);
    ~GraphicsScene() override;

    // The settings' draw interval as the page shows and steps it: anything
    // but 1 and 2 counts as 0 (every update).
    static uint32_t shownInterval(uint32_t interval) { return interval <= 2 ? interval : 0; }

protected:
    SceneBase* handleInput() override;
    void addPictures(float w, float h) override;

private:
    bool fullscreenNow() const;
    void toggleVsync();
    void stepInterval(bool forward);
};

} // namespace SceneCommon
