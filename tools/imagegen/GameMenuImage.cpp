/*
 * Keeps the menu words in one table of rectangle, text and group, and letters them onto a single
 * sheet. cells reports the rectangles from that table and draw paints it group by group, each with
 * its own look.
 */
#include "tools/imagegen/GameMenuImage.h"

#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Hue;
using imagekit::shade;

// The last string of a row is its group, and draw selects by it. A row with a new group name also
// needs its own drawGroup call, or its cell stays blank.
const std::vector<TextCell>& GameMenuImage::texts()
{
    static const std::vector<TextCell> table = {
        {"goOn", {0, 0, 96, 16}, "Continue", "pause"},
        {"end", {96, 0, 128, 16}, "End", "pause"},
        {"gameOver", {128, 0, 208, 16}, "GAME OVER", "gameOver"},
        {"bagTitle", {0, 16, 72, 32}, "BAG", "title"},
        {"craftingTitle", {72, 16, 132, 32}, "CRAFT", "title"},
        // Over the result rows and over the recipe's cells.
        {"resultHeader", {136, 16, 184, 32}, "Item", "header"},
        {"ingredientHeader", {192, 16, 282, 32}, "Materials", "header"},
    };
    return table;
}

std::vector<ImageCell> GameMenuImage::cells()
{
    return Lettering::cellsOf(texts());
}

imagekit::Canvas GameMenuImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    const imagekit::Rgba ink = shade(Hue::Ink, imagekit::kDarkest);
    // Over the frozen world: an outline keeps them readable on any ground.
    Lettering::drawGroup(canvas, texts(), "pause", {imagekit::kOpaqueWhite, ink, TextEdge::Outline});
    // The seven fill colours run from white to darker paper shades.
    Lettering::drawGroup(canvas, texts(), "gameOver",
                         {imagekit::kOpaqueWhite, ink, TextEdge::Outline, TextAlign::Centre,
                          {imagekit::kOpaqueWhite, imagekit::kOpaqueWhite, imagekit::kOpaqueWhite,
                           shade(Hue::Paper, 0), shade(Hue::Paper, 0), shade(Hue::Paper, -1),
                           shade(Hue::Paper, -2)}});
    // Tinted dark over the light page body.
    const TextLook plain{imagekit::kOpaqueWhite};
    Lettering::drawGroup(canvas, texts(), "title", plain);
    Lettering::drawGroup(canvas, texts(), "header", plain);
    return canvas;
}

} // namespace imagegen
