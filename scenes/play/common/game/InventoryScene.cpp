/*
 * Runs the inventory manager one update per step for as long as it answers true, with the player's
 * input switched off from constructor to destructor.
 */
#include "scenes/play/common/game/InventoryScene.h"

#include "scenes/inventory/InventoryManager.h"
#include "scenes/play/common/GameOverScene.h"
#include "scenes/play/common/game/GameScene.h"
#include "world/WorldContext.h"

namespace SceneCommon::Game {

InventoryScene::InventoryScene() : world_(WorldContext::instance), manager_(std::make_unique<InventoryManager>())
{
    if (world_ != nullptr) {
        world_->playerInputEnabled = false;
        world_->quickSlotArmed = false;
    }
}

InventoryScene::~InventoryScene()
{
    // Needs the manager, so it comes before the reset.
    manager_->throwHeldItem();
    if (world_ != nullptr) {
        world_->playerInputEnabled = true;
    }
    manager_.reset();
}

SceneBase* InventoryScene::onUpdate(SceneCommon::GameScene*)
{
    advanceFrame();
    // Looked at before the manager runs, so a retirement wins over a close in the same step.
    if (world_ != nullptr && world_->playerRetired) {
        // Handed up to the play level, which puts it in the world scene's place.
        return makeScene<SceneCommon::GameOverScene>();
    }
    if (manager_->update()) {
        return this;
    }
    // Built while this scene still exists, so the new scene's constructor runs before the
    // destructor above turns input back on.
    return makeScene<GameScene>();
}

void InventoryScene::onDraw(SceneCommon::GameScene*)
{
    manager_->draw();
}

} // namespace SceneCommon::Game
