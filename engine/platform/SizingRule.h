// The rule that keeps the client area in the back buffer's aspect ratio while
// the user drags an edge or a corner of the window.
#pragma once

#include "host/os/Message.h"

#include <cstdint>

struct SizingRule {
    int32_t aspectWidth;   // back-buffer width
    int32_t aspectHeight;  // back-buffer height
    int32_t frameWidth;    // window width minus client width
    int32_t frameHeight;   // window height minus client height
    int32_t minimumWidth;  // the narrowest window the user can drag to
};

// Corrects the dragged window rectangle in place: an edge drag lets the other
// dimension follow (with a floor at the minimum width for the top and bottom
// edges); a corner lets the dimension that fell behind the aspect follow the
// other one. Sizes are truncated, computed exactly in integers (client / aspect
// is client * height / width), so 800 wide at 16:10 gives 500, never 499.
// A zero aspect side leaves the rectangle as it is.
void keepAspectWhileSizing(host::SizingEdge edge, host::Rect& rect, const SizingRule& sizing);
