/*
 * Ties each image list to the code that makes its pictures. An entry gives the folder, the list's
 * file name, the width and height, and its images, each as a file name with two functions: one
 * returning the cells, one drawing the canvas. Nothing is drawn here; the table holds only
 * function pointers, so a picture is made when a caller invokes its draw function.
 */
#include "tools/imagegen/ImageCatalogue.h"

#include "tools/imagegen/BackgroundEffectImage.h"
#include "tools/imagegen/DebugImage.h"
#include "tools/imagegen/DemoPlayImage.h"
#include "tools/imagegen/FrontImage.h"
#include "tools/imagegen/GameFontImage.h"
#include "tools/imagegen/GameMenuImage.h"
#include "tools/imagegen/ItemFontImage.h"
#include "tools/imagegen/LoadImage.h"
#include "tools/imagegen/OptionImage.h"
#include "tools/imagegen/SlotIconImage.h"
#include "tools/imagegen/TitleBackdropImage.h"
#include "tools/imagegen/TitleFramesImage.h"
#include "tools/imagegen/TitleMenuImage.h"
#include "tools/imagegen/WeaponMenuImage.h"
#include "tools/imagegen/WeaponMeterImage.h"

namespace imagegen {

// The folder is part of a list's identity, since two entries are both named "common.list". Width
// and height are given once per list, so every image in it has to draw a canvas of that size:
// GameMenuImage, for example, draws 512 x 512 to match its entry. Adding an image means adding its
// file name and both functions to the right list.
const std::vector<GeneratedList>& ImageCatalogue::lists()
{
    // GameFontImage supplies imageCells because its cells function returns glyph cells, a
    // different type from the other images' cells.
    static const std::vector<GeneratedList> table = {
        {"data/game/image/scene/series/vantrisk/load/",
         "load.list",
         LoadImage::kWidth,
         LoadImage::kHeight,
         {{"load00.png", &LoadImage::cells, &LoadImage::draw}}},
        {"data/game/image/scene/series/vantrisk/title/",
         "title.list",
         512,
         512,
         {
             {"title00.png", &TitleBackdropImage::cells, &TitleBackdropImage::draw},
             {"title01.png", &TitleMenuImage::cells, &TitleMenuImage::draw},
             {"title03.png", &TitleFramesImage::cells, &TitleFramesImage::draw},
         }},
        {"data/game/image/common/demoplay/",
         "demoplay.list",
         DemoPlayImage::kSize,
         DemoPlayImage::kSize,
         {{"demoplay00.png", &DemoPlayImage::cells, &DemoPlayImage::draw}}},
        {"data/game/image/",
         "front.list",
         FrontImage::kSize,
         FrontImage::kSize,
         {{"front00.png", &FrontImage::cells, &FrontImage::draw}}},
        // The first image must have opaque white at (0, 0): untextured
        // quads sample that texel of the bound list.
        {"data/game/image/common/",
         "common.list",
         512,
         512,
         {
             {"gamefont00.png", &GameFontImage::imageCells, &GameFontImage::draw},
             {"weaponmenu00.png", &WeaponMenuImage::cells, &WeaponMenuImage::draw},
             {"weaponmeter00.png", &WeaponMeterImage::cells, &WeaponMeterImage::draw},
             {"gamemenu00.png", &GameMenuImage::cells, &GameMenuImage::draw},
             {"sloticon00.png", &SlotIconImage::cells, &SlotIconImage::draw},
             {"itemfont00.png", &ItemFontImage::cells, &ItemFontImage::draw},
         }},
        {"data/game/image/scene/common/",
         "common.list",
         512,
         512,
         {{"option00.png", &OptionImage::cells, &OptionImage::draw}}},
        {"data/game/image/entity/backgroundeffectalpha/",
         "backgroundeffectalpha.list",
         BackgroundEffectImage::kSize,
         BackgroundEffectImage::kSize,
         {{"backgroundeffectalpha00.png", &BackgroundEffectImage::cells, &BackgroundEffectImage::draw}}},
        {"data/game/image/entity/debug/",
         "debug.list",
         DebugImage::kSize,
         DebugImage::kSize,
         {{"debug00.png", &DebugImage::cells, &DebugImage::draw}}},
    };
    return table;
}

} // namespace imagegen
