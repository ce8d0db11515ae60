/*
 * Fills the picture with opaque white and describes it as one cell.
 */
#include "tools/imagegen/FrontImage.h"

namespace imagegen {

std::vector<ImageCell> FrontImage::cells()
{
    return {{"picture", {0, 0, kSize, kSize}}};
}

imagekit::Canvas FrontImage::draw()
{
    return imagekit::Canvas(kSize, kSize, imagekit::kOpaqueWhite);
}

} // namespace imagegen
