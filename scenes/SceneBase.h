// The base of every scene and of every parent of a level of scenes: the game
// and the renderer it works with, its own frame counter, and the auto-repeat
// of the four direction buttons that menus move their cursors with.
//
// A level's parent owns its one current child. A child's update answers the
// scene that is to run next (itself to stay, a new scene to replace it or to
// hand up, null to end the level); the switches in SceneSwitch.h turn the
// answer into what happens.
#pragma once

#include "engine/input/DirectionInputTimers.h"
#include "engine/util/LimitTimer.h"

#include <cstdint>
#include <new>
#include <utility>

class Graphics;
class QDGame;

class SceneBase {
public:
    // Takes the game and the renderer that exist now; either may be null
    // (tests without a game).
    SceneBase();
    virtual ~SceneBase();
    SceneBase(const SceneBase&) = delete;
    SceneBase& operator=(const SceneBase&) = delete;

    // Given the parent as a plain scene; each child family forwards to its
    // typed onUpdate and onDraw. The switches call those directly.
    virtual SceneBase* update(SceneBase* parent) = 0;
    virtual void draw(SceneBase* parent) = 0;

    // The next scene down the chain of current scenes: a parent's current
    // child, or the parent a scene owns. Null at the bottom.
    virtual SceneBase* chainChild() const { return nullptr; }

    // A scene that times itself calls this first in its update and works
    // with the count it returns: the value before this update's advance.
    // The count stops at 4294967295.
    uint32_t advanceFrame()
    {
        const uint32_t before = frameCounter_.count();
        frameCounter_.advance();
        return before;
    }
    LimitTimer& frameCounter() { return frameCounter_; }
    const LimitTimer& frameCounter() const { return frameCounter_; }
    DirectionInputTimers& directionTimers() { return directionTimers_; }

protected:
    QDGame* game;
    Graphics* graphics;

private:
    LimitTimer frameCounter_;
    // First delay and interval 11 frames.
    DirectionInputTimers directionTimers_;
};

// Makes a scene for an update's answer: null when it cannot be allocated,
// which ends the level like any null answer.
template <class S, class... Args>
S* makeScene(Args&&... args)
{
    return new (std::nothrow) S(std::forward<Args>(args)...);
}
