#include "engine/app/StepWait.h"

#include "engine/app/Game.h"

#include <algorithm>

int64_t stepWaitMicroseconds(double stepAccumulator)
{
    const double step = 1e6 / Game::kStepsPerSecond;
    const double untilDue = std::min((1.0 - stepAccumulator) * step, step);
    // Also false for NaN.
    if (!(untilDue > 0.0)) {
        return 0;
    }
    // Rounded down, so the wake-up is never after the due time.
    const int64_t wait = static_cast<int64_t>(untilDue) - kStepWakeMargin;
    return std::max<int64_t>(wait, 0);
}
