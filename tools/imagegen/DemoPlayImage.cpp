/*
 * Draws a dark disc with a white triangle pointing right, as one cell covering the picture.
 */
#include "tools/imagegen/DemoPlayImage.h"

#include "tools/imagekit/Palette.h"

namespace imagegen {

std::vector<ImageCell> DemoPlayImage::cells()
{
    return {{"picture", {0, 0, kSize, kSize}}};
}

imagekit::Canvas DemoPlayImage::draw()
{
    imagekit::Canvas canvas(kSize, kSize);
    canvas.fillEllipse({0, 0, kSize, kSize}, imagekit::shade(imagekit::Hue::Ink, -1));
    // Columns shrink in pairs: column 5 spans 4 to 12, column 11 only 7 to 9.
    for (int c = 0; c < 7; ++c) {
        canvas.fillRect({5 + c, 4 + c / 2, 6 + c, 12 - c / 2}, imagekit::kOpaqueWhite);
    }
    return canvas;
}

} // namespace imagegen
