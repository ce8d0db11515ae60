/*
 * Stacks foreground frames 1 and 2 of TitleScenery in one 512 x 512 image and names their cells;
 * frame 0 is drawn by TitleBackdropImage.
 */
#include "tools/imagegen/TitleFramesImage.h"

#include "tools/imagegen/TitleScenery.h"

namespace imagegen {

std::vector<ImageCell> TitleFramesImage::cells()
{
    return {{"frameC", {0, 0, TitleScenery::kWidth, TitleScenery::kHeight}},
            {"frameD", {0, TitleScenery::kHeight, TitleScenery::kWidth, 2 * TitleScenery::kHeight}}};
}

imagekit::Canvas TitleFramesImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    TitleScenery::drawForeground(canvas, 0, 1);
    TitleScenery::drawForeground(canvas, TitleScenery::kHeight, 2);
    return canvas;
}

} // namespace imagegen
