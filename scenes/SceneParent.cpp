#include "scenes/SceneParent.h"

#include "engine/platform/Window.h"
#include "scenes/MainSceneChild.h"
#include "scenes/SceneSwitch.h"

SceneParent::SceneParent() = default;

SceneParent::~SceneParent()
{
    // The whole tree of current scenes goes with the root.
    child_.reset();
}

SceneBase* SceneParent::chainChild() const
{
    return child_.get();
}

void SceneParent::updateChild()
{
    if (!child_) {
        // Sent, not queued: the window procedure posts the quit at once, and
        // again on every step until the loop takes it.
        if (Window* window = Window::getInstance()) {
            window->sendMessage(host::MessageType::Close);
        }
        return;
    }
    SceneSwitch::keepOrEnd(this, &child_);
}

void SceneParent::setCurrent(std::unique_ptr<MainSceneChild> scene)
{
    child_.reset();
    child_ = std::move(scene);
}
