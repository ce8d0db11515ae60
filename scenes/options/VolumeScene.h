// The volume page: music and sound effects, 0 to 100 each, and their
// defaults. Every change is written to the settings and heard at once.
#pragma once

#include "scenes/options/OptionSceneChild.h"

#include <cstdint>

namespace SceneCommon {

class VolumeScene final : public OptionSceneChild {
public:
    static constexpr uint32_t kRowCount = 3;
    static constexpr uint32_t kMusicRow = 0;
    static constexpr uint32_t kEffectRow = 1;
    static constexpr uint32_t kDefaultsRow = 2;
    static constexpr uint8_t kDefaultMusic = 100;
    static constexpr uint8_t kDefaultEffect = 80;

    VolumeScene();

    uint8_t musicVolume() const { return music_; }
    uint8_t effectVolume() const { return effect_; }

protected:
    SceneBase* handleInput() override;
    void addPictures(float w, float h) override;

private:
    // One step of the cursor row's volume; select00 on the effect row when
    // it moved. Then both values are written and applied, whatever the row.
    void change(bool up);
    void writeAndApply();

    uint8_t music_ = kDefaultMusic;
    uint8_t effect_ = kDefaultEffect;
};

} // namespace SceneCommon
