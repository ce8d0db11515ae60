/*
 * Gathers the title's picture cuts, each with its image, into one list: ten written out, then
 * three clouds and three menu rows, 16 in all.
 */
#include "scenes/title/TitlePictures.h"

std::vector<TitlePictures::Cut> TitlePictures::cuts()
{
    // A new single rectangle needs its own entry here; the two arrays are walked whole below.
    std::vector<Cut> all = {
        {kBackdropImage, kBackdropA}, {kBackdropImage, kFrameB}, {kBackdropImage, kBanner},
        {kBackdropImage, kLine},      {kBackdropImage, kMark},   {kBackdropImage, kPrompt},
        {kFramesImage, kFrameC},      {kFramesImage, kFrameD},   {kMenuImage, kMenuHeading},
        {kMenuImage, kOptionsHeading},
    };
    for (const PictureRect& cloud : kClouds) {
        all.push_back({kBackdropImage, cloud});
    }
    for (const PictureRect& row : kMenuRows) {
        all.push_back({kMenuImage, row});
    }
    return all;
}
