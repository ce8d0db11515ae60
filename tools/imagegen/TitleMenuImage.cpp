/*
 * Letters the title menu on a 512 x 512 canvas from one table of words and rectangles. cells
 * derives its list from that table and draw uses the same entries, so a word moved in texts moves
 * in both. The rows are drawn as a group; the headings are drawn one by one because their
 * alignment differs.
 */
#include "tools/imagegen/TitleMenuImage.h"

#include "tools/imagekit/Palette.h"

namespace imagegen {

using imagekit::Hue;
using imagekit::shade;

// draw takes entries 0 and 1 by position, so the two headings must stay first.
const std::vector<TextCell>& TitleMenuImage::texts()
{
    static const std::vector<TextCell> table = {
        {"heading", {0, 0, 60, 32}, "Menu", "heading"},
        {"optionsHeading", {160, 32, 236, 64}, "Options", "heading"},
        {"rowStart", {0, 32, 152, 64}, "New Game", "row"},
        {"rowOptions", {0, 64, 100, 96}, "Options", "row"},
        {"rowQuit", {0, 96, 72, 128}, "Quit", "row"},
    };
    return table;
}

std::vector<ImageCell> TitleMenuImage::cells()
{
    return Lettering::cellsOf(texts());
}

imagekit::Canvas TitleMenuImage::draw()
{
    imagekit::Canvas canvas(512, 512);
    const std::vector<TextCell>& t = texts();
    // Gold, lit from above, for the two headings.
    const TextLook heading{shade(Hue::Gold, 2), shade(Hue::Orange, -2), TextEdge::Shadow, TextAlign::Left,
                           {shade(Hue::Gold, 2), shade(Hue::Gold, 2), shade(Hue::Gold, 1), shade(Hue::Gold, 1),
                            shade(Hue::Gold, 0), shade(Hue::Orange, 0), shade(Hue::Orange, 0),
                            shade(Hue::Orange, -1)}};
    TextLook centred = heading;
    centred.align = TextAlign::Centre;
    // One scale is worked out for the whole heading group, so both headings get letters of equal
    // size.
    const int headingScale = Lettering::groupScale(t, "heading", heading.edgeKind);
    Lettering::draw(canvas, t[0].rect, t[0].text, headingScale, heading);
    Lettering::draw(canvas, t[1].rect, t[1].text, headingScale, centred);
    // The rows start at one left edge on screen, so they are set flush left.
    Lettering::drawGroup(canvas, t, "row",
                         {imagekit::kOpaqueWhite, shade(Hue::Metal, -2), TextEdge::Shadow, TextAlign::Left});
    return canvas;
}

} // namespace imagegen
