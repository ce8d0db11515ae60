// Auto-repeat that speeds up while a button is held: after the first delay
// of 23 frames it repeats at table[0] frames, then table[1] after 60 more
// held frames, then table[2]. The owner ticks it (the count is not cleared
// while repeating, so it measures how long the repeat has run).
#pragma once

#include "engine/input/ButtonSource.h"
#include "engine/input/ButtonTimer.h"

#include <array>
#include <cstdint>

class InputEscalateTimer : public ButtonTimer {
public:
    static constexpr uint32_t kFirstDelay = 23;
    static constexpr uint32_t kStep = 60;

    InputEscalateTimer(uint32_t button, const std::array<uint32_t, 3>& intervals,
                       const ButtonSource& source = ButtonSource::current());

    // The interval the table gives for the current count.
    uint32_t currentInterval() const;
    bool check() { return checkInterval(currentInterval()); }
    // An interval of 0 fires on every repeating frame.
    bool checkInterval(uint32_t interval);

private:
    std::array<uint32_t, 3> intervals_;
};
