// A ButtonSource driven frame by frame from a test: set the held mask of the
// new frame and "pressed" is derived as the game derives it (down now, up in
// the frame before).
#pragma once

#include "engine/input/ButtonSource.h"

#include <cstdint>

class ScriptedButtonSource final : public ButtonSource {
public:
    static constexpr uint32_t bit(uint32_t button) { return 1u << button; }

    void nextFrame(uint32_t downMask)
    {
        pressed_ = downMask & ~down_;
        down_ = downMask;
    }

    bool isButtonDown(uint32_t button) const override { return button < 32 && (down_ & bit(button)) != 0; }
    bool isButtonPressed(uint32_t button) const override
    {
        return button < 32 && (pressed_ & bit(button)) != 0;
    }

private:
    uint32_t down_ = 0;
    uint32_t pressed_ = 0;
};
