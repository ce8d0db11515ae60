/*
 * Lays out a row of glyph cells in one table and paints each according to its style. makeCells
 * fills the table on first use; draw walks it to paint the sheet, and imageCells walks it to
 * report names and rectangles, so the two cannot disagree. A cell moved or added in makeCells
 * changes both at once.
 */
#include "tools/imagegen/GameFontImage.h"

#include "tools/imagekit/Palette.h"
#include "tools/imagekit/PixelFont.h"

namespace imagegen {

using imagekit::Rect;

namespace {

// Every cell sits in the top row and is kCell square, so only its left edge varies.
GlyphCell cellAt(std::string name, int left, char glyph, CellStyle style, int inkLeft = 0)
{
    return {std::move(name), Rect{left, 0, left + GameFontImage::kCell, GameFontImage::kCell}, glyph, style,
            inkLeft};
}

constexpr int kLabelInk = 3;

// Left edges are multiples of 16: digit 9 starts at 160, and levelDigit9 at 352 + 144 = 496,
// ending exactly at the sheet's width of 512. The row has no room for a cell after it.
std::vector<GlyphCell> makeCells()
{
    std::vector<GlyphCell> cells;
    cells.push_back(cellAt("white", 0, ' ', CellStyle::White));
    for (int d = 0; d < 10; ++d) {
        cells.push_back(cellAt("digit" + std::to_string(d), 16 + 16 * d, char('0' + d), CellStyle::Shadowed));
    }
    cells.push_back(cellAt("separator", 208, '/', CellStyle::Shadowed));
    cells.push_back(cellAt("percent", 224, '%', CellStyle::Shadowed));
    // The experience gauge's label reads "Lv", before the level number.
    cells.push_back(cellAt("expLabel1", 240, 'L', CellStyle::Shadowed, kLabelInk));
    cells.push_back(cellAt("expLabel2", 256, 'v', CellStyle::Shadowed, kLabelInk));
    cells.push_back(cellAt("hpLabel1", 272, 'H', CellStyle::Shadowed, kLabelInk));
    // MP, SP and EP: the first letter follows the character's resource type.
    cells.push_back(cellAt("mpLabelMana", 288, 'M', CellStyle::Shadowed, kLabelInk));
    cells.push_back(cellAt("mpLabelSkill", 304, 'S', CellStyle::Shadowed, kLabelInk));
    cells.push_back(cellAt("mpLabelEnergy", 320, 'E', CellStyle::Shadowed, kLabelInk));
    cells.push_back(cellAt("label2", 336, 'P', CellStyle::Shadowed, kLabelInk));
    for (int d = 0; d < 10; ++d) {
        cells.push_back(cellAt("levelDigit" + std::to_string(d), 352 + 16 * d, char('0' + d),
                               CellStyle::Outlined));
    }
    return cells;
}

} // namespace

const std::vector<GlyphCell>& GameFontImage::cells()
{
    // Built once and kept for the whole run, so the returned reference stays valid.
    static const std::vector<GlyphCell> table = makeCells();
    return table;
}

std::vector<ImageCell> GameFontImage::imageCells()
{
    std::vector<ImageCell> out;
    for (const GlyphCell& cell : cells()) {
        out.push_back({cell.name, cell.rect});
    }
    return out;
}

void GameFontImage::drawCell(imagekit::Canvas& canvas, const GlyphCell& cell)
{
    using imagekit::PixelFont;
    const Rect& r = cell.rect;
    const imagekit::Rgba shadow = imagekit::shade(imagekit::Hue::Ink, imagekit::kDarkest);
    switch (cell.style) {
    case CellStyle::White:
        canvas.fillRect(r, imagekit::kOpaqueWhite);
        break;
    case CellStyle::Shadowed:
        // The shadow goes first, one pixel right and down; the white glyph then covers it where
        // they overlap.
        PixelFont::drawChar(canvas, r.left + cell.inkLeft + 1, r.top + kGlyphTop + 1, cell.glyph, shadow);
        PixelFont::drawChar(canvas, r.left + cell.inkLeft, r.top + kGlyphTop, cell.glyph, imagekit::kOpaqueWhite);
        break;
    case CellStyle::Outlined:
        // One column in, leaving room for the outline on the left. The glyph has to be drawn
        // before outlineShapes, which traces what is already in the cell. inkLeft is not applied
        // in this style.
        PixelFont::drawChar(canvas, r.left + 1, r.top + kGlyphTop, cell.glyph,
                            imagekit::shade(imagekit::Hue::Gold, 1));
        canvas.outlineShapes(r, shadow);
        break;
    }
}

imagekit::Canvas GameFontImage::draw()
{
    imagekit::Canvas canvas(kSize, kSize);
    for (const GlyphCell& cell : cells()) {
        drawCell(canvas, cell);
    }
    return canvas;
}

} // namespace imagegen
