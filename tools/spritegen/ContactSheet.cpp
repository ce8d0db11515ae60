/*
 * Draws the finished art into preview canvases and saves them as PNG files. The world view fills a
 * small grid of block types, derives ground shade and corner light from it, then queues drawing
 * callbacks that run in two passes: shadows first, then everything else sorted by depth. The other
 * views lay out items, character poses, blocks and effects in plain grids. Most of them share one
 * frame-drawing helper, which places a frame by its offset. The combined sheet pastes these views
 * together, and the writer saves it along with enlarged views and cut-outs.
 */
#include "tools/spritegen/ContactSheet.h"

#include "tools/imagekit/PixelFont.h"
#include "tools/imagekit/PngWriter.h"
#include "tools/spritegen/BlockGeometry.h"
#include "tools/spritegen/EffectArt.h"
#include "tools/spritegen/NameTables.h"
#include "tools/spritegen/ObjectArt.h"
#include "tools/spritegen/Paint.h"
#include "tools/spritegen/TerrainArt.h"
#include "tools/spritegen/PropArt.h"
#include "tools/spritegen/TileArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

constexpr int kPlayerKindForSheet = 1;

// Multipliers for the source channels; the defaults leave a frame unchanged.
struct Tint {
    float r = 1, g = 1, b = 1, a = 1;
};

// Draws one frame with its offset at screen point (x, y), tinted, over
// what is there.
void drawFrame(Canvas& dst, const ObjectArt& art, const Frame& frame, float x, float y, Tint tint = {})
{
    const Canvas* src = art.image(frame.image);
    // A frame whose image isn't in the art is skipped silently, so a sheet can still be drawn from
    // partial art.
    if (src == nullptr) {
        return;
    }
    // The offset is the point inside the frame that must land on (x, y), so subtracting it gives
    // the top left corner: x 100 with offset 16 starts at 84.
    const int left = static_cast<int>(std::lround(x - frame.offsetX));
    const int top = static_cast<int>(std::lround(y - frame.offsetY));
    Canvas piece(frame.rect.width(), frame.rect.height());
    for (int py = 0; py < frame.rect.height(); ++py) {
        for (int px = 0; px < frame.rect.width(); ++px) {
            Rgba p = src->pixel(frame.rect.left + px, frame.rect.top + py);
            // Colour is clamped at 255 so a tint above 1 saturates instead of wrapping. Alpha has
            // no clamp, so its factor has to stay within 0 to 1.
            p.r = static_cast<uint8_t>(std::min(255.0f, p.r * tint.r));
            p.g = static_cast<uint8_t>(std::min(255.0f, p.g * tint.g));
            p.b = static_cast<uint8_t>(std::min(255.0f, p.b * tint.b));
            p.a = static_cast<uint8_t>(p.a * tint.a);
            piece.setPixel(px, py, p);
        }
    }
    dst.blit(piece, {0, 0, piece.width(), piece.height()}, left, top);
}

// The mirrored, flattened silhouette the game draws as a shadow. Blocks
// squash it to half height below (x, z - shadowOffset); characters and
// items scale the whole offset rectangle by a half.
void drawShadow(Canvas& dst, const ObjectArt& art, const Frame& frame, float x, float z, float shadowOffset,
                bool block)
{
    const Canvas* src = art.image(frame.image);
    if (src == nullptr) {
        return;
    }
    const int w = frame.rect.width(), h = frame.rect.height();
    const float top = block ? -shadowOffset : -shadowOffset * 0.5f;
    const float height = h * 0.5f;
    for (int py = 0; py < static_cast<int>(height); ++py) {
        // Rows are read upwards from the frame's bottom, two at a time, which both flips and
        // halves the picture. A frame 32 high gives 16 shadow rows: the first reads the lowest
        // row, the last reads the row just below the top one.
        const int sy = frame.rect.bottom - 1 - static_cast<int>(py * 2);
        for (int px = 0; px < w; ++px) {
            if (src->pixel(frame.rect.left + px, sy).a == 0) {
                continue;
            }
            const int dx = static_cast<int>(std::lround(x - frame.offsetX)) + px;
            const int dy = static_cast<int>(std::lround(z + top)) + py;
            // Only the ground's colour is scaled; the sprite supplies nothing but its shape. Where
            // two shadows overlap the ground is darkened twice, to 0.36 of its brightness.
            const Rgba under = dst.pixel(dx, dy);
            dst.setPixel(dx, dy, {static_cast<uint8_t>(under.r * 0.6f), static_cast<uint8_t>(under.g * 0.6f),
                                  static_cast<uint8_t>(under.b * 0.6f), under.a});
        }
    }
}

// Sorts block types into classes. Class 1 is solid terrain, which blocks light and hides faces; 0
// is an empty cell. The -1 that a patch returns outside its bounds falls through to 5, so it never
// counts as solid.
int kindOf(int type)
{
    if (type == kDirtType || (type >= kFirstMineralType && type <= kLastMineralType)) {
        return 1;
    }
    if (type == 2 || type == 4 || type == 5 || type == 6 || type == 8) {
        return 2;
    }
    if (type == 7) {
        return 4;
    }
    return type == 0 ? 0 : 5;
}

// A patch of world: block types per cell, as the generator would leave it.
class Patch {
public:
    Patch(int columns, int rows) : columns_(columns), rows_(rows), types_(columns * rows, 0) {}
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    // Cells are stored row by row. Reading outside gives -1 rather than failing, so neighbour
    // tests at the border need no bounds check of their own.
    int type(int c, int r) const { return inside(c, r) ? types_[r * columns_ + c] : -1; }
    void set(int c, int r, int type)
    {
        if (inside(c, r)) {
            types_[r * columns_ + c] = type;
        }
    }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns_ && r < rows_; }
    bool solid(int c, int r) const { return inside(c, r) && kindOf(type(c, r)) == 1; }

private:
    int columns_, rows_;
    std::vector<int> types_;
};

// Corner light as the game floods it: 8 beside open cells, one less per
// step through solid terrain.
std::vector<std::array<int, 4>> floodLight(const Patch& patch)
{
    std::vector<std::array<int, 4>> light(patch.columns() * patch.rows(), {0, 0, 0, 0});
    // A cell outside the patch is neither open nor solid, so no light comes in over the border.
    auto open = [&](int c, int r) { return patch.inside(c, r) && !patch.solid(c, r); };
    auto at = [&](int c, int r) -> std::array<int, 4>& { return light[r * patch.columns() + c]; };
    // Levels go downwards and a corner is raised only by one strictly brighter than the current
    // level. Values set during a pass therefore can't spread further in that same pass, and the
    // scan order of the cells doesn't affect the result.
    for (int level = 8; level >= 1; --level) {
        for (int r = 0; r < patch.rows(); ++r) {
            for (int c = 0; c < patch.columns(); ++c) {
                if (!patch.solid(c, r)) {
                    continue;
                }
                std::array<int, 4>& l = at(c, r);
                auto raise = [&](int k, bool cond) {
                    if (cond && l[k] < level) {
                        l[k] = level;
                    }
                };
                // Within a cell light moves along the sides, never straight across: corner 0 is
                // fed by 1 and 2, and reaching 3 takes two steps.
                raise(0, l[1] > level || l[2] > level);
                raise(1, l[0] > level || l[3] > level);
                raise(2, l[0] > level || l[3] > level);
                raise(3, l[1] > level || l[2] > level);
                // Tests the corner of a solid neighbour that touches this one. Crossing the shared
                // side costs a level too, although both corners lie at the same point.
                auto nb = [&](int dc, int dr, int k) {
                    return patch.solid(c + dc, r + dr) && at(c + dc, r + dr)[k] > level;
                };
                // Each corner looks only at the two cells that share a side with it. An open cell
                // met just diagonally gives no direct light; it has to arrive through a neighbour.
                raise(0, open(c, r - 1) || nb(0, -1, 2) || open(c - 1, r) || nb(-1, 0, 1));
                raise(1, open(c, r - 1) || nb(0, -1, 3) || open(c + 1, r) || nb(1, 0, 0));
                raise(2, open(c, r + 1) || nb(0, 1, 0) || open(c - 1, r) || nb(-1, 0, 3));
                raise(3, open(c, r + 1) || nb(0, 1, 1) || open(c + 1, r) || nb(1, 0, 2));
            }
        }
    }
    return light;
}

// Indexed by corner light, so it needs an entry for each level from 0 to 8. The curve is far from
// even: level 4 still gives 0.8, level 3 drops to 0.3.
constexpr float kBrightness[9] = {0, 0.05f, 0.1f, 0.3f, 0.8f, 0.9f, 0.95f, 0.985f, 1.0f};

// A postponed draw call. z is the depth on the ground, not the screen height, so a lifted leaf
// sorts by the spot it hangs over.
struct Drawable {
    float z;
    int order;
    std::function<void(Canvas&)> draw;
};

constexpr int kMargin = 112;  // room above row 0 for lifted faces and tree crowns

// Treats a row without entries like a missing one, so a caller that gets a pointer may read its
// first entry. The pointer refers into the map and lasts only as long as the art does.
const RowArt* rowOf(const std::map<int, RowArt>& rows, int index)
{
    const auto it = rows.find(index);
    return it == rows.end() || it->second.entries.empty() ? nullptr : &it->second;
}

// The frame a character shows for an action, direction and step.
const Frame* characterFrame(const RowArt& row, const std::string& action, int direction, int step, bool four)
{
    for (const AnimEntry& entry : row.entries) {
        if (entry.action != action || entry.sequence.empty()) {
            continue;
        }
        const int groups = four ? 4 : 8;
        const int group = four ? direction / 2 : direction;
        const size_t perGroup = entry.frames.size() / groups;
        const size_t frame = perGroup * group + entry.sequence[step % entry.sequence.size()];
        return frame < entry.frames.size() ? &entry.frames[frame] : nullptr;
    }
    return nullptr;
}

// A canvas covered in the plain forest floor.
Canvas floorSheet(int width, int height)
{
    const Canvas tiles = drawTileImage().canvas;
    Canvas sheet(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The modulo repeats the top left cell of the tile image, so the other variants never
            // appear here.
            sheet.setPixel(x, y, tiles.pixel(x % kCell, y % kCell));
        }
    }
    return sheet;
}

void label(Canvas& c, int x, int y, const std::string& text)
{
    // The dark copy lies one pixel down and to the right and is drawn first, so the light text
    // stays readable on any background.
    imagekit::PixelFont::drawText(c, x + 1, y + 1, text, shade(Hue::Ink, -2));
    imagekit::PixelFont::drawText(c, x, y, text, shade(Hue::Paper, 2));
}

} // namespace

// The steps build on each other: the patch must be complete before cover and light are computed
// from it, and both must exist before blocks are queued. The callbacks refer to the patch and the
// art by reference, so they have to run before this function returns; values that belong to one
// loop pass are captured by copy.
Canvas drawWorldSheet(const ObjectArt& art)
{
    Patch patch(30, 27);
    // A band of Dirt along the top with a stone pocket and a cave mouth.
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < patch.columns(); ++c) {
            patch.set(c, r, kDirtType);
        }
    }
    for (int c = 6; c < 11; ++c) {
        patch.set(c, 1, 32);
        patch.set(c, 2, c % 2 ? 48 : 32);
        patch.set(c, 3, 32);
    }
    for (int c = 13; c < 17; ++c) {
        patch.set(c, 3, 0);
    }
    patch.set(14, 2, 0);
    patch.set(20, 3, 0);
    patch.set(22, 3, 35);
    patch.set(23, 3, 40);
    // Free-standing Dirt shapes: a ring, a bar, a single block.
    for (int c = 2; c < 7; ++c) {
        for (int r = 6; r < 9; ++r) {
            patch.set(c, r, kDirtType);
        }
    }
    // Opening the middle of the filled block makes the ring, which also gives it inner faces.
    patch.set(4, 7, 0);
    for (int c = 9; c < 13; ++c) {
        patch.set(c, 7, kDirtType);
    }
    patch.set(15, 7, kDirtType);
    patch.set(17, 7, kDirtType);
    patch.set(17, 8, 32);
    // Pots in front of the wall, as the generator places them.
    patch.set(19, 5, 2);
    patch.set(21, 5, 2);
    // Every mineral, one per cell with open ground to the south.
    for (int t = kFirstMineralType; t <= kLastMineralType; ++t) {
        const int i = t - kFirstMineralType;
        // Up to 23 to a row starting at column 1, with rows three cells apart, so the two cells
        // south of each mineral stay free for its face and shade.
        patch.set(1 + (i % 23), 12 + 3 * (i / 23), t);
    }
    // Plants, containers, the mushroom and two trees.
    const int plants[] = {1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31};
    for (int i = 0; i < 24; ++i) {
        patch.set(14 + (i % 8) * 2, 19 + (i / 8) * 2, plants[i]);
    }
    patch.set(3, 22, kTreeType);
    patch.set(9, 22, kTreeType);
    patch.set(14, 25, 2);
    patch.set(16, 25, 4);
    patch.set(18, 25, 5);
    patch.set(20, 25, 8);

    const int width = patch.columns() * kCell, height = patch.rows() * kCell + kMargin;
    Canvas sheet(width, height, shade(Hue::Ink, -2));
    const Canvas tiles = drawTileImage().canvas;

    // Cover: solid terrain and trees shade their own cell and two to the south.
    std::vector<int> cover(patch.columns() * patch.rows(), 0);
    for (int r = 0; r < patch.rows(); ++r) {
        for (int c = 0; c < patch.columns(); ++c) {
            if (patch.solid(c, r) || patch.type(c, r) == kTreeType) {
                for (int d = 0; d < 3; ++d) {
                    if (patch.inside(c, r + d)) {
                        // Counts overlapping casters, but later code asks only whether the count
                        // is above zero; two casters shade no darker than one. A solid cell in row
                        // 3 covers rows 3, 4 and 5.
                        ++cover[(r + d) * patch.columns() + c];
                    }
                }
            }
        }
    }
    for (int r = 0; r < patch.rows(); ++r) {
        for (int c = 0; c < patch.columns(); ++c) {
            // The south-east corner shows variant 7 throughout. Elsewhere the cell's hash picks
            // variant 1 when it divides by 7, and variant 0 otherwise, so the choice depends on
            // position alone.
            const int variant = r >= 23 && c >= 24 ? 7 : (hash(c, r, 9) % 7 == 0 ? 1 : 0);
            const bool shaded = cover[r * patch.columns() + c] > 0;
            for (int y = 0; y < kCell; ++y) {
                for (int x = 0; x < kCell; ++x) {
                    Rgba p = tiles.pixel(variant * kCell + x, y);
                    if (shaded) {
                        p = {static_cast<uint8_t>(p.r * 0.55f), static_cast<uint8_t>(p.g * 0.55f),
                             static_cast<uint8_t>(p.b * 0.65f), 255};
                    }
                    sheet.setPixel(c * kCell + x, kMargin + r * kCell + y, p);
                }
            }
        }
    }

    const std::vector<std::array<int, 4>> light = floodLight(patch);
    std::vector<Drawable> drawables;
    int order = 0;
    // Gives standing objects the shade of the ground they stand on. It takes world coordinates,
    // without the margin that screen positions include.
    auto under = [&](float x, float z) {
        const int c = static_cast<int>(x) / kCell, r = static_cast<int>(z) / kCell;
        const bool covered = patch.inside(c, r) && cover[r * patch.columns() + c] > 0;
        return covered ? Tint{0.55f, 0.55f, 0.55f, 1} : Tint{};
    };
    // Shadows go on the ground before anything stands on it.
    std::vector<std::function<void(Canvas&)>> shadows;

    for (int r = 0; r < patch.rows(); ++r) {
        for (int c = 0; c < patch.columns(); ++c) {
            const int type = patch.type(c, r);
            const RowArt* row = rowOf(art.blocks(), type);
            if (row == nullptr) {
                continue;
            }
            const float x = c * kCell + 16.0f, z = r * kCell + 16.0f;
            // z stays free of the margin for sorting and cell lookups, while sy is the same point
            // on the canvas.
            const float sy = kMargin + z;
            if (type == kDirtType) {
                // Only the four straight neighbours set bits: 1 north, 4 east, 16 south, 64 west.
                // In the free-standing bar the left end gets 4, an inner cell 4 + 64 = 68 and the
                // right end 64; the single block gets 0.
                int mask = 0;
                mask |= patch.type(c, r - 1) == kDirtType ? 1 : 0;
                mask |= patch.type(c + 1, r) == kDirtType ? 4 : 0;
                mask |= patch.type(c, r + 1) == kDirtType ? 16 : 0;
                mask |= patch.type(c - 1, r) == kDirtType ? 64 : 0;
                const int entry = dirtEntryOfMask(mask);
                const std::array<int, 4> l = light[r * patch.columns() + c];
                // The small addition to z puts Dirt after other blocks of the same row, whatever
                // their column.
                drawables.push_back({z + 0.01f, order++, [&, row, entry, l, x, sy, c, r](Canvas& dst) {
                    const AnimEntry& e = row->entries[entry];
                    for (int q = 0; q < 4; ++q) {
                        const float f = kBrightness[l[q]];
                        // Frames 0 to 3 are the quarters of the top, each tinted by the light of
                        // its own corner.
                        drawFrame(dst, art, e.frames[q], x, sy, {f, f, f, 1});
                    }
                    const int edges = dirtEdgesOfEntry(entry);
                    // Sides are numbered south, north, west, east, matching the bits of the edge
                    // mask.
                    const int dc[4] = {0, 0, -1, 1}, dr[4] = {1, -1, 0, 0};
                    size_t step = 4;
                    for (int side = 0; side < 4; ++side) {
                        if (!(edges & (1 << side))) {
                            continue;
                        }
                        // The mask knows only Dirt, so a side facing another solid block can still
                        // have an edge in this entry. The face is left out there because the
                        // neighbour hides it.
                        if (!patch.solid(c + dc[side], r + dr[side])) {
                            drawFrame(dst, art, e.frames[step], x, sy);
                        }
                        // Face frames are packed from index 4 for just the sides the entry has.
                        // The index must advance even when a face isn't drawn: with south and east
                        // edges, east uses frame 5 whether or not south was hidden.
                        ++step;
                    }
                }});
            } else if (kindOf(type) == 1) {
                const std::array<int, 4> l = light[r * patch.columns() + c];
                // Outside the patch nothing is solid, so a block in the last row shows its front
                // as well.
                const bool front = !patch.solid(c, r + 1);
                drawables.push_back({z, order++, [&, row, l, x, sy, front](Canvas& dst) {
                    const AnimEntry& e = row->entries[0];
                    for (int q = 0; q < 4; ++q) {
                        const float f = kBrightness[l[q]];
                        drawFrame(dst, art, e.frames[q], x, sy, {f, f, f, 1});
                    }
                    if (front) {
                        drawFrame(dst, art, e.frames[4], x, sy);
                    }
                }});
            } else if (type == kTreeType) {
                // The row needs two entries here: the first is drawn fully opaque, the second over
                // it at 0.9 alpha.
                drawables.push_back({z, order++, [&, row, x, sy](Canvas& dst) {
                    drawFrame(dst, art, row->entries[0].frames[0], x, sy);
                    drawFrame(dst, art, row->entries[1].frames[0], x, sy, {1, 1, 1, 0.9f});
                }});
                const RowArt* leaves = rowOf(art.blocks(), kLeafType);
                if (leaves == nullptr) {
                    continue;
                }
                // The tree's twelve leaf spots: cell, height and depth nudge.
                const float spots[12][4] = {{0, -1, 112, 0},   {1, 0, 112, -0.001f}, {0, 1, 112, 0},
                                            {-1, 0, 112, -0.001f}, {0, -2, 96, 0},   {1, -1, 96, -0.001f},
                                            {2, 0, 96, -0.002f}, {1, 1, 96, -0.001f}, {0, 2, 96, 0},
                                            {-1, 1, 96, -0.001f}, {-2, 0, 96, -0.002f}, {-1, -1, 96, -0.001f}};
                for (int i = 0; i < 12; ++i) {
                    const float lx = x + spots[i][0] * kCell, lz = z + spots[i][1] * kCell;
                    const int look = static_cast<int>(hash(c * 12 + i, r, 3) % 3);
                    const int fruit = hash(c, r * 12 + i, 4) % 3 == 0 ? 1 : 0;
                    const float lift = spots[i][2];
                    // Depth comes from the ground spot and the nudge, while the lift only moves
                    // the picture up. Leaves in the trunk's own row have a negative nudge, so they
                    // are drawn just before the trunk; those further south come after it.
                    drawables.push_back({lz + spots[i][3], order++, [&, leaves, lx, lz, look, fruit, lift](Canvas& dst) {
                        drawFrame(dst, art, leaves->entries[look].frames[fruit], lx, kMargin + lz - lift,
                                  {1, 1, 1, 0.9f});
                    }});
                }
            } else {
                // Plants and containers: one frame and a shadow.
                const AnimEntry& e = row->entries[0];
                // The column picks the step of the sequence, so equal plants side by side can show
                // different frames. This needs a non-empty sequence.
                const Frame& frame = e.frames[e.sequence[(c * 7) % e.sequence.size()]];
                const float offset = row->shadowOffset;
                shadows.push_back([&, frame, x, sy, offset](Canvas& dst) { drawShadow(dst, art, frame, x, sy, offset, true); });
                const Tint tint = under(x, z);
                drawables.push_back({z, order++, [&, frame, x, sy, tint](Canvas& dst) { drawFrame(dst, art, frame, x, sy, tint); }});
            }
        }
    }

    // A scattering of items, and the characters.
    for (int id = 1; id <= 71; ++id) {
        const RowArt* row = rowOf(art.items(), id);
        if (row == nullptr) {
            continue;
        }
        // Ids wrap after 36, so item 37 is back at x 20 and 22 pixels lower. Positions beyond 13
        // cells are dropped, which keeps the items clear of the containers to the right.
        const float x = 20.0f + ((id - 1) % 36) * 26, z = 25 * kCell + 8.0f + ((id - 1) / 36) * 22;
        if (x > 13 * kCell) {
            continue;
        }
        const Frame& frame = row->entries[0].frames[0];
        const float offset = row->shadowOffset;
        shadows.push_back([&, frame, x, z, offset](Canvas& dst) { drawShadow(dst, art, frame, x, kMargin + z, offset, false); });
        drawables.push_back({z, order++, [&, frame, x, z](Canvas& dst) { drawFrame(dst, art, frame, x, kMargin + z); }});
    }
    for (int kind = 1; kind <= 5; ++kind) {
        const RowArt* row = rowOf(art.characters(), kind);
        if (row == nullptr) {
            continue;
        }
        for (int d = 0; d < (kind == 1 ? 8 : 4); ++d) {
            // Four-way kinds step through directions 0, 2, 4 and 6, which the frame lookup halves
            // to groups 0 to 3.
            const int direction = kind == 1 ? d : d * 2;
            const Frame* frame = characterFrame(*row, "Neutral", direction, 0, kind != 1);
            if (frame == nullptr) {
                continue;
            }
            // Kind 1 fills rows 5 and 6 with four directions each. The others take one row apiece,
            // from row 8 for kind 2 to row 11 for kind 5.
            const float x = 24.0f * kCell + 20 + (d % 4) * 40, z = (kind == 1 ? 5 + d / 4 : 6 + kind) * kCell + 16.0f;
            const float offset = row->shadowOffset;
            const Frame f = *frame;
            shadows.push_back([&, f, x, z, offset](Canvas& dst) { drawShadow(dst, art, f, x, kMargin + z, offset, false); });
            const Tint tint = under(x, z);
            drawables.push_back({z, order++, [&, f, x, z, tint](Canvas& dst) { drawFrame(dst, art, f, x, kMargin + z, tint); }});
        }
    }

    for (const auto& shadowOf : shadows) {
        shadowOf(sheet);
    }
    // Far things come first so that nearer ones cover them. The sort has to be stable: draws at
    // equal depth keep the order in which they were queued.
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const Drawable& a, const Drawable& b) { return a.z < b.z; });
    for (const Drawable& d : drawables) {
        d.draw(sheet);
    }
    return sheet;
}

Canvas drawItemSheet(const ObjectArt& art)
{
    const int columns = 12, cellSize = 40;
    // The division rounds up so that a partly filled last row still gets its height.
    Canvas sheet(columns * cellSize, ((kItemCount + columns - 1) / columns) * cellSize, shade(Hue::Grass, -1));
    for (const auto& [id, row] : art.items()) {
        if (row.entries.empty()) {
            continue;
        }
        // The id itself chooses the cell, so missing items leave gaps: id 13 is in column 1 of row
        // 1. The frame's offset point sits 26 pixels down, just above the label.
        const int cx = (id % columns) * cellSize + cellSize / 2, cy = (id / columns) * cellSize + 26;
        drawFrame(sheet, art, row.entries[0].frames[0], static_cast<float>(cx), static_cast<float>(cy));
        label(sheet, (id % columns) * cellSize + 1, (id / columns) * cellSize + 30, std::to_string(id));
    }
    return sheet;
}

Canvas drawCharacterSheet(const ObjectArt& art, int kind)
{
    const RowArt* row = rowOf(art.characters(), kind);
    if (row == nullptr) {
        // A small blank canvas stands in for a missing character, so callers can paste and save it
        // like any other.
        return Canvas(8, 8);
    }
    const bool four = kind != kPlayerKindForSheet;
    const int groups = four ? 4 : 8;
    const int cellW = four ? 46 : 56, cellH = four ? 46 : 72;
    // Each distinct pose once: its first appearance, in every direction.
    struct Shown {
        const AnimEntry* entry;
        int frame;
    };
    std::vector<Shown> shown;
    std::vector<std::pair<std::string, Rect>> seen;
    for (const AnimEntry& e : row->entries) {
        const int perGroup = static_cast<int>(e.frames.size()) / groups;
        for (int f = 0; f < perGroup; ++f) {
            // Looking at the first group is enough, since each group holds the same poses in the
            // same order. Image and rectangle identify a pose because actions that share one point
            // at the same place in the atlas.
            const std::pair<std::string, Rect> key{e.frames[f].image, e.frames[f].rect};
            if (std::find(seen.begin(), seen.end(), key) == seen.end()) {
                seen.push_back(key);
                shown.push_back({&e, f});
            }
        }
    }
    const int labelWidth = 110;
    Canvas sheet(labelWidth + groups * cellW, static_cast<int>(shown.size()) * cellH, shade(Hue::Grass, -1));
    int y = 0;
    for (const Shown& s : shown) {
        const int perGroup = static_cast<int>(s.entry->frames.size()) / groups;
        label(sheet, 2, y + cellH / 2 - 4, s.entry->action + " " + std::to_string(s.frame));
        for (int g = 0; g < groups; ++g) {
            // Steps from group to group at a fixed pose: with 3 poses per group, pose 1 in group 2
            // is frame 7.
            const Frame& frame = s.entry->frames[static_cast<size_t>(perGroup * g + s.frame)];
            drawFrame(sheet, art, frame, labelWidth + g * cellW + cellW / 2.0f, static_cast<float>(y + cellH - 10));
        }
        y += cellH;
    }
    return sheet;
}

Canvas drawBlockSheet(const ObjectArt& art)
{
    // Every non-terrain block's first frames on the floor, one per cell.
    Canvas sheet = floorSheet(12 * 36, 3 * 44 + 40);
    int i = 0;
    for (int type = 1; type <= 31; ++type) {
        const RowArt* row = rowOf(art.blocks(), type);
        if (row == nullptr || type == kDirtType || type == kTreeType) {
            continue;
        }
        const float x = 18.0f + (i % 12) * 36, z = 36.0f + (i / 12) * 44;
        // Leaves show their second frame and are drawn 16 pixels higher, while the shadow stays on
        // the ground. The counter advances only for blocks that are drawn, so skipped types leave
        // no gap.
        const Frame& frame = row->entries[0].frames[type == kLeafType ? 1 : 0];
        drawShadow(sheet, art, frame, x, z, row->shadowOffset, true);
        drawFrame(sheet, art, frame, x, type == kLeafType ? z - 16 : z);
        ++i;
    }
    return sheet;
}

Canvas drawEffectSheet(const ObjectArt& art)
{
    // The fixed images on the forest floor: the object sprites over it, the
    // additive effects added to it, the numbers tinted as the game tints them.
    Canvas sheet = floorSheet(320, 160);
    int x = 4;
    for (const FixedImage& image : art.fixedImages()) {
        for (const NamedCell& cell : image.cells) {
            // With a zero offset the cell's top left corner lands exactly on the given point.
            Frame f{image.name, cell.rect, 0, 0};
            drawFrame(sheet, art, f, static_cast<float>(x), 4.0f);
            x += cell.rect.width() + 4;
        }
    }
    x = 4;
    for (const FixedImage& image : {drawHitEffectImage(), drawBulletEffectImage(), drawExplosionEffectImage()}) {
        for (const NamedCell& cell : image.cells) {
            for (int py = 0; py < cell.rect.height(); ++py) {
                for (int px = 0; px < cell.rect.width(); ++px) {
                    const Rgba s = image.canvas.pixel(cell.rect.left + px, cell.rect.top + py);
                    const Rgba d = sheet.pixel(x + px, 48 + py);
                    // The source is weighted by its alpha, added to the floor and capped: 200 at
                    // alpha 128 adds 100, so a floor value of 100 becomes 200.
                    auto add = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::min(255, b + a * s.a / 255)); };
                    sheet.setPixel(x + px, 48 + py, {add(s.r, d.r), add(s.g, d.g), add(s.b, d.b), 255});
                }
            }
            x += cell.rect.width() + 4;
        }
    }
    const FixedImage numbers = drawNumbersImage();
    const Tint colours[3] = {{0.55f, 0.98f, 0.6f, 1}, {0.98f, 0.35f, 0.4f, 1}, {0.98f, 0.98f, 0.65f, 1}};
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 12; ++i) {
            for (int py = 0; py < 16; ++py) {
                for (int px = 0; px < 16; ++px) {
                    const Rgba s = numbers.canvas.pixel(16 * i + px, py);
                    // Glyph cells are 16 wide but set 10 apart, so neighbours overlap by 6 pixels.
                    // Skipping empty pixels keeps a glyph from wiping out the end of the one
                    // before it.
                    if (s.a == 0) {
                        continue;
                    }
                    sheet.setPixel(4 + 10 * i + px, 88 + row * 18 + py,
                                   {static_cast<uint8_t>(s.r * colours[row].r), static_cast<uint8_t>(s.g * colours[row].g),
                                    static_cast<uint8_t>(s.b * colours[row].b), 255});
                }
            }
        }
    }
    const FixedImage status = drawStatusEffectImage();
    sheet.blit(status.canvas, {0, 0, 64, 16}, 150, 90);
    return sheet;
}

// Repeats each source pixel as a square block, which keeps edges hard. The factor must be at least
// 1.
Canvas upscale(const Canvas& source, int factor)
{
    Canvas out(source.width() * factor, source.height() * factor);
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            out.setPixel(x, y, source.pixel(x / factor, y / factor));
        }
    }
    return out;
}

Canvas crop(const Canvas& source, const Rect& area)
{
    Canvas out(area.width(), area.height());
    // Copy mode is used so that the source pixels are carried over as they are, not blended with
    // the new canvas.
    out.blit(source, area, 0, 0, imagekit::BlitMode::Copy);
    return out;
}

Canvas drawContactSheet(const ObjectArt& art)
{
    const Canvas world = drawWorldSheet(art);
    const Canvas items = drawItemSheet(art);
    const Canvas blocks = drawBlockSheet(art);
    const Canvas player = drawCharacterSheet(art, 1);
    std::vector<Canvas> slimes;
    for (int kind = 2; kind <= 5; ++kind) {
        slimes.push_back(drawCharacterSheet(art, kind));
    }
    // The world on the left; beside it the blocks, the items, the player's
    // first poses and the slimes side by side.
    const int side = std::max({blocks.width(), items.width(), player.width()});
    // At most 14 pose rows of 72 pixels are shown; a shorter sheet keeps its own height, so the
    // copy never reads past its end.
    const int playerRows = std::min(player.height(), 72 * 14);
    int slimeWidth = 0, slimeHeight = 0;
    for (const Canvas& s : slimes) {
        slimeWidth += s.width();
        slimeHeight = std::max(slimeHeight, s.height());
    }
    // The slimes start below the taller of the two columns, so neither can run into them.
    const int height = std::max(world.height(), blocks.height() + items.height() + playerRows);
    Canvas sheet(std::max(world.width() + side, slimeWidth), height + slimeHeight, shade(Hue::Ink, -2));
    sheet.blit(world, {0, 0, world.width(), world.height()}, 0, 0, imagekit::BlitMode::Copy);
    int y = 0;
    sheet.blit(blocks, {0, 0, blocks.width(), blocks.height()}, world.width(), y, imagekit::BlitMode::Copy);
    y += blocks.height();
    sheet.blit(items, {0, 0, items.width(), items.height()}, world.width(), y, imagekit::BlitMode::Copy);
    y += items.height();
    sheet.blit(player, {0, 0, player.width(), playerRows}, world.width(), y, imagekit::BlitMode::Copy);
    int x = 0;
    for (const Canvas& s : slimes) {
        sheet.blit(s, {0, 0, s.width(), s.height()}, x, height, imagekit::BlitMode::Copy);
        x += s.width();
    }
    return sheet;
}

// Stops at the first file that can't be saved and returns false; files written before that remain.
bool writeContactSheets(const ObjectArt& art, const std::string& stem)
{
    if (!imagekit::savePng(stem + ".png", drawContactSheet(art))) {
        return false;
    }
    const Canvas world = drawWorldSheet(art);
    // The world in four quarters at three times its size, for a close look.
    const int hw = world.width() / 2, hh = world.height() / 2;
    for (int q = 0; q < 4; ++q) {
        const Rect area{(q % 2) * hw, (q / 2) * hh, (q % 2) * hw + hw, (q / 2) * hh + hh};
        if (!imagekit::savePng(stem + "-world" + std::to_string(q) + ".png", upscale(crop(world, area), 2))) {
            return false;
        }
    }
    // Characters in bands of eight poses at twice their size.
    for (int kind = 1; kind <= 5; ++kind) {
        const Canvas sheet = drawCharacterSheet(art, kind);
        // A band is a whole number of pose rows, 8 of 72 pixels for kind 1 and 20 of 46 for the
        // rest, so no pose is cut in two. The last band is shortened to what is left: 10 player
        // poses make 720 pixels, split into 576 and 144.
        const int band = kind == 1 ? 72 * 8 : 46 * 20;
        for (int part = 0; part * band < sheet.height(); ++part) {
            const Rect area{0, part * band, sheet.width(), std::min(sheet.height(), (part + 1) * band)};
            const std::string name = stem + "-kind" + std::to_string(kind) + "-" + std::to_string(part) + ".png";
            if (!imagekit::savePng(name, upscale(crop(sheet, area), 2))) {
                return false;
            }
        }
    }
    // The chain stops at the first failure, so later sheets are then neither drawn nor saved.
    return imagekit::savePng(stem + "-blocks.png", upscale(drawBlockSheet(art), 2)) &&
           imagekit::savePng(stem + "-effects.png", upscale(drawEffectSheet(art), 3)) &&
           imagekit::savePng(stem + "-world.png", upscale(world, 2)) &&
           imagekit::savePng(stem + "-items.png", upscale(drawItemSheet(art), 2));
}

} // namespace spritegen
