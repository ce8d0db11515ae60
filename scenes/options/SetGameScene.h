// The game page: one switch, whether items that allow it are used as soon as
// they are picked up. The page keeps its own copy and writes it back when it
// goes, whichever way it goes.
#pragma once

#include "scenes/options/OptionSceneChild.h"

namespace SceneCommon {

class SetGameScene final : public OptionSceneChild {
public:
    SetGameScene();
    ~SetGameScene() override;

    bool useOnPickUp() const { return useOnPickUp_ != 0; }

protected:
    SceneBase* handleInput() override;
    void addPictures(float w, float h) override;

private:
    uint8_t useOnPickUp_ = 0;
};

} // namespace SceneCommon
