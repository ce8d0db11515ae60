/*
 * Anchors the virtual destructor; the counting itself is inline in the header.
 */
#include "engine/util/LimitTimer.h"

LimitTimer::~LimitTimer() = default;
