#include "tools/imagegen/DebugImage.h"

#include "tools/imagekit/Palette.h"

namespace imagegen {

std::vector<ImageCell> DebugImage::cells()
{
    return {{"picture", {0, 0, kSize, kSize}}};
}

imagekit::Canvas DebugImage::draw()
{
    // The usual stand-in look: a loud check that nothing real resembles.
    imagekit::Canvas canvas(kSize, kSize, imagekit::shade(imagekit::Hue::Ink, imagekit::kDarkest));
    for (int y = 0; y < kSize; y += 4) {
        for (int x = (y / 4) % 2 * 4; x < kSize; x += 8) {
            canvas.fillRect({x, y, x + 4, y + 4}, imagekit::shade(imagekit::Hue::Purple, 2));
        }
    }
    return canvas;
}

} // namespace imagegen
