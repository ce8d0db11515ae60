/*
 * Holds the one explicit instantiation that the header's extern template declaration relies on, so
 * files including it need not each generate the code.
 */
#include "scenes/play/common/GameSceneChild.h"

template class SceneChild<SceneCommon::GameSceneParent>;
