// "gamefont00.png": the glyph sheet of the status gauges and counters. Its
// first row holds 16 x 16 cells: the white cell untextured quads sample,
// the digits, the separator and percent glyphs, the gauge labels and the
// level digits. The cell table here is what both the drawing and the
// emitted rectangle list come from.
#pragma once

#include "tools/imagegen/ImageCell.h"
#include "tools/imagekit/Canvas.h"

#include <string>
#include <vector>

namespace imagegen {

enum class CellStyle {
    White,     // the cell filled with opaque white
    Shadowed,  // white glyph with a dark shadow below right (advance 5)
    Outlined,  // gold glyph with a dark outline all round (advance 6)
};

struct GlyphCell {
    std::string name;
    imagekit::Rect rect;
    char glyph;  // unused for White
    CellStyle style;
    // Columns between the cell's left edge and the glyph. The gauges draw
    // their first label glyph 3 left of the bar, which starts at the
    // screen's edge, so the label glyphs stand 3 in.
    int inkLeft = 0;
};

class GameFontImage {
public:
    static constexpr int kSize = 512;  // the size of every image of common.list
    static constexpr int kCell = 16;
    static constexpr int kGlyphTop = 4;  // drawn at y -4, the glyph rows land on the bar

    static const std::vector<GlyphCell>& cells();
    static std::vector<ImageCell> imageCells();  // the cells by name and rectangle
    static imagekit::Canvas draw();
    // Draws one cell's content with its top-left at the cell's corner.
    static void drawCell(imagekit::Canvas& canvas, const GlyphCell& cell);
};

} // namespace imagegen
