// The root of the scenes: it owns the current root-level scene (loading,
// title or game) and steps it once per update. With no scene left it closes
// the window, every step until the main loop ends.
#pragma once

#include "scenes/SceneBase.h"

#include <memory>

class MainSceneChild;

class SceneParent : public SceneBase {
public:
    SceneParent();
    ~SceneParent() override;

    // The root is no scene of any level: it answers null and draws nothing.
    SceneBase* update(SceneBase*) override { return nullptr; }
    void draw(SceneBase*) override {}
    SceneBase* chainChild() const override;

    // One step of the root level, right after the buttons are polled.
    void updateChild();

    MainSceneChild* current() const { return child_.get(); }
    // Installs a scene, deleting the one it replaces first.
    void setCurrent(std::unique_ptr<MainSceneChild> scene);

private:
    std::unique_ptr<MainSceneChild> child_;
};
