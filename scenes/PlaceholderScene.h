// The root's scene until the loading screen exists: it stays and draws
// nothing, so the game keeps its window open.
#pragma once

#include "scenes/MainSceneChild.h"

class PlaceholderScene final : public MainSceneChild {
public:
    SceneBase* onUpdate(SceneParent*) override { return this; }
    void onDraw(SceneParent*) override {}
};
