// The title level's family of scenes: intro, waiting screen, menu and the
// option pages' host, each run by the TitleScene that owns it.
#pragma once

#include "scenes/SceneChild.h"
#include "scenes/title/TitleScene.h"

extern template class SceneChild<TitleScene>;

class TitleSceneChild : public SceneChild<TitleScene> {};
