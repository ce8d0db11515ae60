// The root level's family of scenes (loading screen, title, game).
#pragma once

#include "scenes/SceneChild.h"
#include "scenes/SceneParent.h"

extern template class SceneChild<SceneParent>;

class MainSceneChild : public SceneChild<SceneParent> {};
