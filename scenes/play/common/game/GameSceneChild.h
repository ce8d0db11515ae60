// The world level's family of scenes: those the world scene runs under
// itself while the world keeps going (play input and the inventory).
#pragma once

#include "scenes/SceneChild.h"
#include "scenes/play/common/GameScene.h"

extern template class SceneChild<SceneCommon::GameScene>;

namespace SceneCommon::Game {

class GameSceneChild : public SceneChild<SceneCommon::GameScene> {};

} // namespace SceneCommon::Game
