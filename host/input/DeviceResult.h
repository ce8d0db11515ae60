// What an input device call answers, in the shape the game's input code was
// written against.
#pragma once

namespace host {

enum class DeviceResult {
    Ok,
    InputLost,            // access was lost (focus went away, the pad was unplugged)
    NotAcquired,          // the device must be acquired first
    OtherAppHasPriority,  // cannot be acquired now (the window lacks focus)
    InvalidParam,         // a property the device does not have
    Failed,
};

} // namespace host
