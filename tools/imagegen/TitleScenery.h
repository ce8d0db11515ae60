// The title's landscape, 480 x 240 pictures shown four times their size:
// the backdrop (sky, far mountains, green hills and the forest of the
// valley, where the clouds drift) and the foreground drawn over the clouds
// (cliffs, the mine's mouth with its lanterns, rails and a cart of ore),
// in three frames whose lantern flames and ore glints differ.
#pragma once

#include "tools/imagekit/Canvas.h"

namespace imagegen {

class TitleScenery {
public:
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 240;
    static constexpr int kFrames = 3;

    // Each draws a kWidth x kHeight picture with its top-left at (0, top).
    static void drawBackdrop(imagekit::Canvas& canvas, int top);
    static void drawForeground(imagekit::Canvas& canvas, int top, int frame);
    // One of the three 32 x 16 cloud pictures, into its cell.
    static void drawCloud(imagekit::Canvas& canvas, const imagekit::Rect& cell, int kind);
};

} // namespace imagegen
