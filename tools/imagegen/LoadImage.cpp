#include "tools/imagegen/LoadImage.h"

#include "tools/imagegen/Lettering.h"
#include "tools/imagekit/Palette.h"

#include <algorithm>

namespace imagegen {

using imagekit::Hue;
using imagekit::shade;

std::vector<ImageCell> LoadImage::cells()
{
    return {{"picture", kPicture}};
}

imagekit::Canvas LoadImage::draw()
{
    imagekit::Canvas canvas(kWidth, kHeight);
    // Dark letters with a soft, lighter shadow: engraved into the pale ground.
    const TextLook look{shade(Hue::Metal, -1), shade(Hue::Paper, -2), TextEdge::Drop, TextAlign::Centre,
                        {shade(Hue::Metal, 0), shade(Hue::Metal, -1), shade(Hue::Metal, -1), shade(Hue::Metal, -1),
                         shade(Hue::Metal, -1), shade(Hue::Metal, -2), shade(Hue::Metal, -2)}};
    const int scale = Lettering::largestScale(kName, look.edgeKind, kPicture.width(), kPicture.height());
    Lettering::draw(canvas, kPicture, kName, scale, look);
    // A thin rule under the name, fading out toward both ends.
    const int y = kPicture.bottom - 3;
    for (int x = kPicture.left; x < kPicture.right; ++x) {
        const int fromEdge = std::min(x - kPicture.left, kPicture.right - 1 - x);
        const uint8_t alpha = static_cast<uint8_t>(std::min(255, fromEdge * 8));
        imagekit::Rgba c = shade(Hue::Metal, -1);
        c.a = alpha;
        canvas.setPixel(x, y, c);
    }
    return canvas;
}

} // namespace imagegen
