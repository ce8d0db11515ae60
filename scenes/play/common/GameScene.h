// The world scene: every step it runs the world's passes (world/WorldPasses.h),
// steps the interface and moves the camera onto the player, then steps the
// world level under it; it draws the world's layers under the camera, the
// interface over them, then the world level's scene. It is a scene of the
// play level and at the same time the parent of the world level, whose
// answers pass up through it, so a pause or game-over screen made below
// reaches the play level in the same step.
#pragma once

#include "engine/util/Vector3.h"
#include "scenes/play/common/GameSceneChild.h"

#include <array>
#include <memory>

class ImageListManager;
class WorldContext;

namespace SceneCommon {

namespace Game {
class GameSceneChild;
}

class GameScene final : public GameSceneChild {
public:
    // With the play-input scene as the world level's first scene.
    GameScene();
    ~GameScene() override;

    SceneBase* onUpdate(GameSceneParent* parent) override;
    void onDraw(GameSceneParent* parent) override;
    SceneBase* chainChild() const override;

    // The pass-up switch of the world level: the answer this scene gives.
    SceneBase* updateChild();

    // The camera that puts the centre in the middle of a w x h screen
    // without showing outside the map: whole-pixel screen offsets.
    static Vector3 cameraFor(const Vector3& centre, float screenWidth, float screenHeight, const Vector3& mapSize);

    Game::GameSceneChild* child() const { return child_.get(); }

private:
    WorldContext* world_;
    ImageListManager* imageLists_;
    std::unique_ptr<Game::GameSceneChild> child_;
};

} // namespace SceneCommon
