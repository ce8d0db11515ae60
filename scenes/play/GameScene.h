// One game, as the root sees it: the play level's parent, which begins the
// world when it is made and ends it when it goes, with the world scene as
// its first scene. When the play level ends, a new title takes the game's
// place at the root.
#pragma once

#include "scenes/MainSceneChild.h"

#include <memory>

namespace SceneCommon {
class GameSceneParent;
}

class GameScene final : public MainSceneChild {
public:
    // The world is begun before the world scene and its input scene exist.
    GameScene();
    ~GameScene() override;

    SceneBase* onUpdate(SceneParent* parent) override;
    void onDraw(SceneParent* parent) override;
    SceneBase* chainChild() const override;

    // Null when it could not be made; the game then ends at its first step.
    SceneCommon::GameSceneParent* playLevel() const { return parent_.get(); }

private:
    std::unique_ptr<SceneCommon::GameSceneParent> parent_;
};
