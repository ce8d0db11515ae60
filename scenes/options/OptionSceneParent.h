// The parent of the option pages: it owns the current page and steps it with
// the keep-or-end switch. It is no scene of any level; the title's options
// screen owns it, steps it and draws its page.
#pragma once

#include "scenes/SceneBase.h"

#include <cstdint>
#include <memory>

namespace SceneCommon {

class OptionSceneChild;

class OptionSceneParent : public SceneBase {
public:
    // A page's first frames, in which it only draws.
    static constexpr uint32_t kInputDelay = 10;

    OptionSceneParent();
    ~OptionSceneParent() override;

    SceneBase* update(SceneBase*) override { return nullptr; }
    void draw(SceneBase*) override {}
    SceneBase* chainChild() const override;

    // One step of the current page: true while the pages go on, false once
    // they have ended (the slot is then empty).
    bool updateChild();

    std::unique_ptr<OptionSceneChild> page;
    uint32_t inputDelay = kInputDelay;
};

} // namespace SceneCommon
