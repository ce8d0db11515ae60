/*
 * Turns words into scaled pixel lettering inside cells. A table of cells first yields one scale
 * per group, the smallest of its words' largest fits; each word is then drawn at scale 1 with its
 * edge on a canvas of its own, and its inked pixels are copied out as squares of that scale.
 * Measuring and drawing share inkWidth and inkHeight, so a change to an edge has to reach both.
 * Words that spill are drawn anyway and counted in one counter for the whole program.
 */
#include "tools/imagegen/Lettering.h"

#include "tools/imagekit/PixelFont.h"

#include <algorithm>
#include <cctype>

namespace imagegen {

using imagekit::Canvas;
using imagekit::PixelFont;
using imagekit::Rect;
using imagekit::Rgba;

namespace {

int misfitCount = 0;

bool hasDescender(std::string_view text)
{
    for (char c : text) {
        const imagekit::Glyph* g = PixelFont::glyph(c);
        // One inked pixel in the two rows below the capitals makes the whole word take the taller
        // height. Characters without a glyph are passed over.
        if (g != nullptr && (g->rows[7] != 0 || g->rows[8] != 0)) {
            return true;
        }
    }
    return false;
}

// Only an outline reaches left of and above the letters, so only it moves them in by a pixel.
int edgeLeft(TextEdge edge) { return edge == TextEdge::Outline ? 1 : 0; }
int edgeTop(TextEdge edge) { return edge == TextEdge::Outline ? 1 : 0; }

int edgeWidth(TextEdge edge)
{
    switch (edge) {
    case TextEdge::Shadow: return 1;
    case TextEdge::Outline: return 2;
    default: return 0;
    }
}

int edgeHeight(TextEdge edge)
{
    switch (edge) {
    case TextEdge::Shadow:
    case TextEdge::Drop: return 1;
    case TextEdge::Outline: return 2;
    default: return 0;
    }
}

// The lettering at scale 1, effects included, on a canvas of its ink size.
Canvas letterAtOne(std::string_view text, const TextLook& look)
{
    const int width = Lettering::inkWidth(text, look.edgeKind);
    const int height = Lettering::inkHeight(text, look.edgeKind);
    Canvas mask(width, height);
    const int left = edgeLeft(look.edgeKind), top = edgeTop(look.edgeKind);
    PixelFont::drawText(mask, left, top, text, imagekit::kOpaqueWhite);

    Canvas out(width, height);
    if (look.edgeKind == TextEdge::Outline) {
        out = mask;
        out.outlineShapes({0, 0, width, height}, look.edge);
        // outlineShapes leaves the face white; recoloured below.
    } else if (look.edgeKind != TextEdge::None) {
        // The canvas was sized with edgeWidth and edgeHeight, so the shifted copy stays inside it.
        // The face is painted afterwards and covers the edge where they overlap.
        const int dx = look.edgeKind == TextEdge::Shadow ? 1 : 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (mask.pixel(x, y).a != 0) {
                    out.setPixel(x + dx, y + 1, look.edge);
                }
            }
        }
    }
    for (int y = 0; y < height; ++y) {
        // Counts rows from the top of the letters, not of the outline. With seven colours, row 8
        // is clamped to index 6, the last one.
        const int row = y - top;
        const Rgba face = look.rows.empty() ? look.face
                                            : look.rows[std::clamp<size_t>(row < 0 ? 0 : size_t(row), 0,
                                                                           look.rows.size() - 1)];
        for (int x = 0; x < width; ++x) {
            if (mask.pixel(x, y).a != 0) {
                out.setPixel(x, y, face);
            }
        }
    }
    return out;
}

} // namespace

int Lettering::inkWidth(std::string_view text, TextEdge edge)
{
    return PixelFont::textWidth(text) + edgeWidth(edge);
}

int Lettering::inkHeight(std::string_view text, TextEdge edge)
{
    return (hasDescender(text) ? PixelFont::kHeight : PixelFont::kCapHeight) + edgeHeight(edge);
}

int Lettering::largestScale(std::string_view text, TextEdge edge, int width, int height)
{
    const int w = inkWidth(text, edge), h = inkHeight(text, edge);
    if (w <= 0 || h <= 0) {
        return 0;
    }
    // Whole division rounds down: ink of 20 x 9 in a 56 x 32 cell gives min(2, 3) = 2.
    return std::max(0, std::min(width / w, height / h));
}

int Lettering::groupScale(const std::vector<TextCell>& cells, const std::string& group, TextEdge edge)
{
    // -1 means no cell of the group was seen yet, as 0 is a real result: one word that does not
    // fit brings the whole group to 0, which draw raises to 1.
    int scale = -1;
    for (const TextCell& cell : cells) {
        if (cell.group == group) {
            int s = largestScale(cell.text, edge, cell.rect.width(), cell.rect.height());
            if (cell.maxScale > 0) {
                s = std::min(s, cell.maxScale);
            }
            scale = scale < 0 ? s : std::min(scale, s);
        }
    }
    return std::max(scale, 0);
}

bool Lettering::draw(Canvas& canvas, const Rect& cell, std::string_view text, int scale, const TextLook& look)
{
    // A word that does not fit is still drawn, at scale 1 at least, so the
    // spill can be seen; the misfit is counted.
    scale = std::max(scale, 1);
    const Canvas ink = letterAtOne(text, look);
    const int inkW = ink.width() * scale, inkH = ink.height() * scale;

    // Centres the capitals alone, then steps up by the edge's own row so that an outline does not
    // push them off centre. If capitals are 7 rows high, scale 2 in a 32 pixel cell gives (32 -
    // 14) / 2 = 9, less 2 for an outline.
    int top = cell.top + (cell.height() - PixelFont::kCapHeight * scale) / 2 - edgeTop(look.edgeKind) * scale;
    // The inner min keeps descenders above the cell's bottom; the outer max comes last, so ink
    // taller than the cell starts at its top and spills below.
    top = std::max(std::min(top, cell.bottom - inkH), cell.top);
    const int left = look.align == TextAlign::Left ? cell.left : cell.left + (cell.width() - inkW) / 2;
    const bool fits = left >= cell.left && top >= cell.top && left + inkW <= cell.right && top + inkH <= cell.bottom;
    if (!fits) {
        ++misfitCount;
    }

    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            const Rgba p = ink.pixel(x, y);
            if (p.a != 0) {
                canvas.fillRect({left + x * scale, top + y * scale, left + (x + 1) * scale, top + (y + 1) * scale},
                                p);
            }
        }
    }
    return fits;
}

std::vector<ImageCell> Lettering::cellsOf(const std::vector<TextCell>& texts)
{
    std::vector<ImageCell> out;
    for (const TextCell& text : texts) {
        out.push_back({text.name, text.rect});
    }
    return out;
}

int Lettering::misfits()
{
    return misfitCount;
}

void Lettering::drawGroup(Canvas& canvas, const std::vector<TextCell>& cells, const std::string& group,
                          const TextLook& look)
{
    const int scale = groupScale(cells, group, look.edgeKind);
    for (const TextCell& cell : cells) {
        if (cell.group == group) {
            draw(canvas, cell.rect, cell.text, scale, look);
        }
    }
}

std::string Lettering::spacedName(std::string_view name)
{
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        // Each capital of a run gets its own space, so "ABC" becomes "A B C"; a space already
        // there is not doubled.
        if (i > 0 && std::isupper(c) && name[i - 1] != ' ') {
            out.push_back(' ');
        }
        out.push_back(name[i]);
    }
    return out;
}

} // namespace imagegen
