// The play level's family of scenes: those its GameSceneParent runs.
#pragma once

#include "scenes/SceneChild.h"
#include "scenes/play/common/GameSceneParent.h"

extern template class SceneChild<SceneCommon::GameSceneParent>;

namespace SceneCommon {

class GameSceneChild : public SceneChild<GameSceneParent> {};

} // namespace SceneCommon
