// Words of our pixel font fitted into cells: each at the largest whole
// scale at which every word of its group fits its own cell, so rows of one
// menu share one letter size. Effects (shadow, outline) are drawn at scale
// 1 and enlarged with the letters, so they stay one font pixel thick.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace imagegen {

enum class TextEdge {
    None,
    Shadow,   // one font pixel below and to the right
    Drop,     // one font pixel straight below
    Outline,  // one font pixel all round
};

enum class TextAlign { Left, Centre };

struct TextLook {
    imagekit::Rgba face;
    imagekit::Rgba edge{};
    TextEdge edgeKind = TextEdge::None;
    TextAlign align = TextAlign::Centre;
    // Face colour per font row from the top, the last one repeated below;
    // empty keeps `face` for every row.
    std::vector<imagekit::Rgba> rows{};
};

// One word (or line) to letter into a cell; cells of one group share a scale.
struct TextCell {
    std::string name;
    imagekit::Rect rect;
    std::string text;
    std::string group;
    int maxScale = 0;  // 0: as large as fits; else at most this (for glyphs the game overlaps)
};

class Lettering {
public:
    // Size in pixels of the lettered text at scale 1, effects included.
    static int inkWidth(std::string_view text, TextEdge edge);
    static int inkHeight(std::string_view text, TextEdge edge);
    // The largest whole scale at which the text fits a width x height
    // cell; 0 when it does not fit even at scale 1.
    static int largestScale(std::string_view text, TextEdge edge, int width, int height);
    // The scale of a group: the largest at which every cell of it fits.
    static int groupScale(const std::vector<TextCell>& cells, const std::string& group, TextEdge edge);

    // Letters the text into the cell at the scale. The cap height is
    // centred, so words of one scale share their baseline; descenders hang
    // below it (the text moves up only when they would leave the cell).
    // False, and one more misfit counted, when the lettering spills out.
    static bool draw(imagekit::Canvas& canvas, const imagekit::Rect& cell, std::string_view text, int scale,
                     const TextLook& look);
    // Every cell of the group at the group's scale.
    static void drawGroup(imagekit::Canvas& canvas, const std::vector<TextCell>& cells, const std::string& group,
                          const TextLook& look);

    // The cells of a table of words, by name and rectangle.
    static std::vector<ImageCell> cellsOf(const std::vector<TextCell>& texts);

    // Words drawn so far that did not fit their cells; the generator
    // refuses an image that adds to it.
    static int misfits();

    // "CopperOre" -> "Copper Ore": a space before every inner capital.
    static std::string spacedName(std::string_view name);
};

} // namespace imagegen
