// The inventory screen as a scene of the world level: the world keeps
// running under it while the player takes no input. Closing it goes back to
// play, and whatever is still in the hand falls into the world at the
// player's feet; a retirement meanwhile opens the game-over screen.
#pragma once

#include "scenes/play/common/game/GameSceneChild.h"

#include <memory>

class InventoryManager;
class WorldContext;

namespace SceneCommon::Game {

class InventoryScene final : public GameSceneChild {
public:
    // The player's input goes off and the quick-slot cursor is put away.
    InventoryScene();
    // The hand is thrown out, then the player takes input again.
    ~InventoryScene() override;

    SceneBase* onUpdate(SceneCommon::GameScene* parent) override;
    // Over the running world and the HUD.
    void onDraw(SceneCommon::GameScene* parent) override;

    InventoryManager* manager() const { return manager_.get(); }

private:
    WorldContext* world_;
    std::unique_ptr<InventoryManager> manager_;
};

} // namespace SceneCommon::Game
