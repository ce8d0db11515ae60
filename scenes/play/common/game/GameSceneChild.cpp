/*
 * Emits the one shared instantiation that the header's extern declaration relies on.
 */
#include "scenes/play/common/game/GameSceneChild.h"

template class SceneChild<SceneCommon::GameScene>;
