/*
 * Passes the root's steps and draws down to the play level's current scene, and answers with a new
 * title once that level has ended.
 */
#include "scenes/play/GameScene.h"

#include "scenes/play/common/GameScene.h"
#include "scenes/play/common/GameSceneParent.h"
#include "scenes/title/TitleScene.h"

GameScene::GameScene() : parent_(makeScene<SceneCommon::GameSceneParent>())
{
    // Either scene may be missing, so the parent is tested before its slot is filled.
    if (parent_ && !parent_->child) {
        parent_->child.reset(makeScene<SceneCommon::GameScene>());
    }
}

GameScene::~GameScene()
{
    // The game's end: the save record is written and the world emptied.
    parent_.reset();
}

SceneBase* GameScene::chainChild() const
{
    return parent_.get();
}

SceneBase* GameScene::onUpdate(SceneParent*)
{
    // A missing parent counts as an ended level and leads to the title too.
    if (parent_ && parent_->updateChild()) {
        return this;
    }
    return makeScene<TitleScene>();
}

void GameScene::onDraw(SceneParent*)
{
    if (parent_ && parent_->child) {
        parent_->child->onDraw(parent_.get());
    }
}
