// How many values a step draws from a generator: the generator is seeded
// first, and its next value after the step is looked for in a fresh copy's
// sequence.
#pragma once

#include "engine/util/Random.h"

#include <functional>

// -1 when the step drew more than 100000 values.
inline int drawsOf(Random& random, const std::function<void()>& step)
{
    constexpr uint32_t kSeed = 4242;
    random.seed(kSeed);
    step();
    const uint32_t after = random.next();
    Random reference;
    reference.seed(kSeed);
    for (int n = 0; n < 100000; ++n) {
        if (reference.next() == after) {
            return n;
        }
    }
    return -1;
}
