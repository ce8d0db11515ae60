// How long the main loop sleeps while it waits for its next step.
#pragma once

#include <cstdint>

// The loop wakes this many microseconds before a step is due and spins the
// rest: the loop never catches up, so a wake-up later than the due time
// would be time lost for good.
inline constexpr int64_t kStepWakeMargin = 500;

// The sleep in microseconds for a step accumulator (the time since the last
// update, in steps of 1/60 s): until kStepWakeMargin before the step is due,
// never more than one step, and 0 when the step is due or all but due.
int64_t stepWaitMicroseconds(double stepAccumulator);
