#include "tools/imagegen/BackgroundEffectImage.h"

#include <algorithm>

namespace imagegen {

std::vector<ImageCell> BackgroundEffectImage::cells()
{
    return {{"picture", {0, 0, kSize, kSize}}};
}

imagekit::Canvas BackgroundEffectImage::draw()
{
    imagekit::Canvas canvas(kSize, kSize);
    // Alpha falls off with the square of the distance from the middle.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int dx = 2 * x + 1 - kSize, dy = 2 * y + 1 - kSize;
            const int d2 = dx * dx + dy * dy, r2 = kSize * kSize;
            const int alpha = std::max(0, 255 - 255 * d2 / r2);
            canvas.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(alpha)});
        }
    }
    return canvas;
}

} // namespace imagegen
