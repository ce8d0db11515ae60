// The auto-repeat of the four direction buttons that every scene owns:
// fire on the press, then every 12 held frames.
#pragma once

#include "engine/input/ButtonSource.h"
#include "engine/input/InputTimer.h"

#include <array>
#include <cstdint>

class DirectionInputTimers {
public:
    // Directions as check() takes them.
    static constexpr uint32_t kUp = 0;
    static constexpr uint32_t kDown = 1;
    static constexpr uint32_t kLeft = 2;
    static constexpr uint32_t kRight = 3;

    explicit DirectionInputTimers(const ButtonSource& source = ButtonSource::current());

    void tick();
    // False for a direction above 3.
    bool check(uint32_t direction);
    bool checkWithInterval(uint32_t interval, uint32_t direction);

private:
    std::array<InputTimer, 4> timers_;
};
