/*
 * Composes one 512 x 512 image from the title's landscape, clouds, emblem and lettering. draw
 * takes the scenery from TitleScenery, then letters the strips from the table in texts and adds
 * the ornaments and the emblem. cells reports the same places by name. The emblem, banner and two
 * text strips come from shared rectangles and so move together, while the cloud and scenery
 * positions are repeated in both methods.
 */
#include "tools/imagegen/TitleBackdropImage.h"

#include "tools/imagegen/PixelMap.h"
#include "tools/imagegen/TitleScenery.h"
#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Hue;
using imagekit::Rect;
using imagekit::shade;

namespace {

constexpr Rect kMark{0, 480, 24, 488};
// The name's text cell is ten pixels shorter at each end than this strip, which leaves room for
// the diamonds.
constexpr Rect kBanner{0, 504, 84, 512};

void drawMark(imagekit::Canvas& canvas)
{
    // A cut gem between two sparks: the ore the game is about.
    const Legend legend = {{'k', shade(Hue::Ink, -2)}, {'W', shade(Hue::Paper, 2)}, {'C', shade(Hue::Cyan, 2)},
                           {'c', shade(Hue::Cyan, 1)},  {'d', shade(Hue::Cyan, -1)}, {'Y', shade(Hue::Gold, 2)}};
    const PixelMap mark = {
        "........kkkkkkkk........",
        "..Y....kWCkCCkcck....Y..",
        ".YWY..kCCCkCckcddk..YWY.",
        "..Y..kkkkkkkkkkkkkk..Y..",
        "......kCcCCcccddk.......",
        ".......kcCcccddk........",
        "........kkcddkk.........",
        "..........kkk...........",
    };
    mark.draw(canvas, kMark.left, kMark.top, legend);
}

void drawBannerOrnaments(imagekit::Canvas& canvas)
{
    // A small gold diamond at either end of the name.
    const Legend legend = {{'k', shade(Hue::Ink, -2)}, {'Y', shade(Hue::Gold, 2)}, {'y', shade(Hue::Gold, 0)}};
    const PixelMap diamond = {
        "..Y..",
        ".YYy.",
        "YYyyy",
        ".yyyk",
        "..yk.",
        "...k.",
    };
    // The diamond is 5 wide, so the left one covers columns 4 to 8 and the right one 75 to 79.
    // That leaves four columns outside each and one between it and the name's cell, columns 10 to
    // 73.
    diamond.draw(canvas, kBanner.left + 4, kBanner.top + 1, legend);
    diamond.draw(canvas, kBanner.right - 9, kBanner.top + 1, legend);
}

} // namespace

// cells picks entries 0 and 1 by position, so the order of the table matters; the group names must
// match those that draw passes to drawGroup.
const std::vector<TextCell>& TitleBackdropImage::texts()
{
    static const std::vector<TextCell> table = {
        {"prompt", {0, 488, 96, 496}, "Press Z or Enter", "prompt"},
        {"line", {0, 496, 224, 504}, "Mine the ore. Craft the metal. Delve on.", "line"},
        {"banner", {kBanner.left + 10, kBanner.top, kBanner.right - 10, kBanner.bottom}, "QUARNDELVE", "banner"},
    };
    return table;
}

std::vector<ImageCell> TitleBackdropImage::cells()
{
    return {
        {"backdropA", {0, 0, TitleScenery::kWidth, TitleScenery::kHeight}},
        {"frameB", {0, TitleScenery::kHeight, TitleScenery::kWidth, 2 * TitleScenery::kHeight}},
        {"cloud0", {480, 0, 512, 16}},
        {"cloud1", {480, 16, 512, 32}},
        {"cloud2", {480, 32, 512, 48}},
        {"mark", kMark},
        {"prompt", texts()[0].rect},
        {"line", texts()[1].rect},
        {"banner", kBanner},
    };
}

imagekit::Canvas TitleBackdropImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    TitleScenery::drawBackdrop(canvas, 0);
    TitleScenery::drawForeground(canvas, TitleScenery::kHeight, 0);
    // Kind 0 fills rows 0 to 15, kind 1 rows 16 to 31 and kind 2 rows 32 to 47, matching cloud0 to
    // cloud2 in cells.
    for (int kind = 0; kind < 3; ++kind) {
        TitleScenery::drawCloud(canvas, {480, 16 * kind, 512, 16 * kind + 16}, kind);
    }
    const std::vector<TextCell>& t = texts();
    const imagekit::Rgba ink = shade(Hue::Ink, -2);
    // All three lie over the landscape: a dark shadow keeps them readable.
    Lettering::drawGroup(canvas, t, "prompt", {imagekit::kOpaqueWhite, ink, TextEdge::Shadow});
    Lettering::drawGroup(canvas, t, "line", {shade(Hue::Paper, 1), ink, TextEdge::Shadow, TextAlign::Left});
    Lettering::drawGroup(canvas, t, "banner",
                         {shade(Hue::Gold, 2), ink, TextEdge::Shadow, TextAlign::Centre,
                          {shade(Hue::Gold, 2), shade(Hue::Gold, 2), shade(Hue::Gold, 1), shade(Hue::Gold, 1),
                           shade(Hue::Gold, 0), shade(Hue::Orange, 0), shade(Hue::Orange, -1)}});
    drawBannerOrnaments(canvas);
    drawMark(canvas);
    return canvas;
}

} // namespace imagegen
