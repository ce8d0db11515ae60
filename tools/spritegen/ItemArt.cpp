/*
 * Draws one small icon per item id and packs them into an atlas. drawItems() walks the ids and
 * calls drawItemIcon(), which picks a painter by id range: fruit, ore chunks, block cubes, or the
 * remaining single items. The painters build on a few shared helpers and write straight into the
 * icon's canvas, where later strokes cover earlier ones. The outline is added once at the end,
 * around the finished shape. Ore and block icons sample the terrain's own mineral textures, so
 * they match the placed blocks.
 */
#include "tools/spritegen/ItemArt.h"

#include "tools/spritegen/Paint.h"
#include "tools/spritegen/TerrainArt.h"

#include <cmath>
#include <functional>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

// Both ranges include their ends. Ids outside them and outside the fruit go to drawOther().
constexpr int kFirstOreItem = 21, kLastOreItem = 44;
constexpr int kFirstBlockItem = 45, kLastBlockItem = 61;
// Item 21 becomes type 35 and item 61 becomes type 75.
constexpr int kItemToBlockType = 14;  // block types 32-77 follow item ids 18-63

Rgba s(Hue h, int level) { return shade(h, level); }

// Four pixels in two rows, stepping up and away from (x, y) by two columns; `right` chooses the
// side.
void leaf(Canvas& c, int x, int y, bool right)
{
    c.setPixel(x, y, s(Hue::Leaf, 1));
    c.setPixel(x + (right ? 1 : -1), y, s(Hue::Leaf, 0));
    c.setPixel(x + (right ? 1 : -1), y - 1, s(Hue::Leaf, 1));
    c.setPixel(x + (right ? 2 : -2), y - 1, s(Hue::Leaf, 0));
}

// Both end rows are included, and nothing is drawn when y0 is greater than y1.
void stem(Canvas& c, int x, int y0, int y1)
{
    for (int y = y0; y <= y1; ++y) {
        c.setPixel(x, y, s(Hue::Wood, -1));
    }
}

// A round fruit: a lit ball with a stem and a leaf.
void roundFruit(Canvas& c, Hue hue, int base, Rect body, bool withLeaf = true)
{
    litEllipse(c, body, hue, base);
    // For a body of {2, 4, 14, 15} the middle is column 8, the stem covers rows 2 to 4 and the
    // leaf starts at (9, 3). The stem's last row overlaps the ball, so the two stay joined.
    const int mid = (body.left + body.right) / 2;
    stem(c, mid, body.top - 2, body.top);
    if (withLeaf) {
        leaf(c, mid + 1, body.top - 1, true);
    }
}

// A chunk of rock: an irregular lump lit from the upper left.
void lump(Canvas& c, const Rect& r, int seed, std::function<Rgba(int, int)> texture)
{
    const float cx = (r.left + r.right) * 0.5f, cy = (r.top + r.bottom) * 0.5f;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            // Pixel centres are scaled to -1..1 across the rectangle, so the lump takes on its
            // proportions.
            const float dx = (x + 0.5f - cx) / (r.width() * 0.5f), dy = (y + 0.5f - cy) / (r.height() * 0.5f);
            const float angle = std::atan2(dy, dx);
            // The radius varies with the angle in three broad lobes and five small ones, between
            // 0.66 and 1.06 at the extremes. The seed shifts both waves, so the same seed always
            // gives the same outline.
            const float reach = 0.86f + 0.14f * std::sin(angle * 3 + seed) + 0.06f * std::cos(angle * 5 + seed * 2);
            if (dx * dx + dy * dy > reach * reach) {
                continue;
            }
            c.setPixel(x, y, texture(x, y));
            // Grows towards the upper left: a pixel at (-0.5, -0.5) gives 1.0 and is lightened,
            // while its mirror at (0.5, 0.5) gives -1.0 and is darkened.
            const float lit = -(dx + dy);
            if (lit > 0.9f) {
                const Rgba p = c.pixel(x, y);
                // Adding to every channel lightens any texture without knowing its hue, and the
                // cap at 255 prevents the byte from wrapping.
                c.setPixel(x, y, {static_cast<uint8_t>(std::min(255, p.r + 30)), static_cast<uint8_t>(std::min(255, p.g + 30)),
                                  static_cast<uint8_t>(std::min(255, p.b + 30)), 255});
            } else if (lit < -0.75f) {
                const Rgba p = c.pixel(x, y);
                // Blue keeps four fifths where red and green keep three quarters, so shadows turn
                // slightly cooler: 120 in each channel becomes 90, 90 and 96.
                c.setPixel(x, y, {static_cast<uint8_t>(p.r * 3 / 4), static_cast<uint8_t>(p.g * 3 / 4),
                                  static_cast<uint8_t>(p.b * 4 / 5), 255});
            }
        }
    }
}

// A small cube of a block type: its top face over its front face.
void cube(Canvas& c, int type)
{
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Stretches 12 columns and 6 rows over 28 texture pixels each, starting 2 pixels in:
            // column 0 reads 2 and column 11 reads 27. Multiplying before dividing keeps the
            // integer steps even.
            c.setPixel(2 + x, 2 + y, mineralTop(type, 2 + x * 28 / 12, 2 + y * 28 / 6));
        }
    }
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 12; ++x) {
            // The front continues on row 8, directly below the top face. Its 7 rows read texture
            // rows 4 to 48, so the tall front is shortened more than the top.
            c.setPixel(2 + x, 8 + y, mineralFront(type, 2 + x * 28 / 12, 4 + y * 52 / 7));
        }
    }
    // Brightens the top face's last row, which marks the edge between the two faces even where
    // their textures look alike.
    for (int x = 2; x < 14; ++x) {
        const Rgba p = c.pixel(x, 7);
        c.setPixel(x, 7, {static_cast<uint8_t>(std::min(255, p.r + 40)), static_cast<uint8_t>(std::min(255, p.g + 40)),
                          static_cast<uint8_t>(std::min(255, p.b + 40)), 255});
    }
}

// A bar of metal in three-quarter view: a lit top face over a wider front.
void ingot(Canvas& c, Hue hue, int base)
{
    c.fillRect({5, 4, 12, 8}, s(hue, base + 1));
    c.fillRect({5, 4, 12, 5}, s(hue, base + 2));
    for (int y = 8; y < 13; ++y) {
        // The front widens by a pixel on each side every two rows: columns 4 to 12 on rows 8 and
        // 9, 3 to 13 on the next two, and 2 to 14 on row 12. The dark base line below has that
        // last width, so the two must change together.
        const int grow = (y - 8) / 2;
        c.fillRect({4 - grow, y, 13 + grow, y + 1}, s(hue, base));
    }
    c.fillRect({2, 12, 15, 13}, s(hue, base - 1));
    c.line(4, 8, 5, 5, s(hue, base));    // the slanted ends
    c.line(12, 5, 13, 8, s(hue, base - 1));
    c.setPixel(6, 9, s(hue, base + 2));
    c.setPixel(7, 9, s(hue, base + 1));
}

// A three-pixel column with a single bright tip in the middle, a lit left side and a dark right
// side. `bottom` is exclusive, and the sides are painted over the base fill.
void crystal(Canvas& c, int x, int top, int bottom, Hue hue, int base)
{
    c.setPixel(x + 1, top, s(hue, base + 2));
    c.fillRect({x, top + 1, x + 3, bottom}, s(hue, base));
    c.fillRect({x, top + 1, x + 1, bottom}, s(hue, base + 1));
    c.fillRect({x + 2, top + 2, x + 3, bottom}, s(hue, base - 1));
}

// Each case is a complete picture in fixed coordinates for a 16-pixel icon. Most shapes stay a
// pixel away from the border to leave room for the outline. An id without a case leaves the canvas
// as it was.
void drawFruit(Canvas& c, int id)
{
    switch (id) {
    case 1:  // Apple
        roundFruit(c, Hue::Red, 0, {2, 4, 14, 15});
        c.setPixel(5, 7, s(Hue::Paper, 2));
        break;
    case 2:  // Strawberry
        for (int y = 5; y < 15; ++y) {
            // Tapers from a half width of 6 on row 5 to 1 on row 14, so the berry ends in a tip
            // two pixels wide.
            const int half = std::max(1, 6 - (y - 5) * 5 / 9);
            for (int x = 8 - half; x < 8 + half; ++x) {
                c.setPixel(x, y, s(Hue::Red, x < 7 ? 1 : 0));
            }
        }
        for (int i = 0; i < 6; ++i) {
            // The remainders scatter the seeds in a fixed pattern: i = 1 lands on (8, 9) and i = 4
            // on (10, 9).
            c.setPixel(5 + (i * 3) % 7, 7 + (i * 2) % 6, s(Hue::Gold, 2));
        }
        c.fillRect({4, 4, 12, 6}, s(Hue::Leaf, 0));
        c.setPixel(8, 3, s(Hue::Leaf, 1));
        break;
    case 3:  // Cherry: two on joined stems
        litEllipse(c, {1, 8, 8, 15}, Hue::Red, 0);
        litEllipse(c, {8, 7, 15, 14}, Hue::Red, -1);
        c.line(4, 8, 8, 2, s(Hue::Wood, -1));
        c.line(11, 7, 9, 2, s(Hue::Wood, -1));
        leaf(c, 9, 2, true);
        break;
    case 4:  // Peach
        litEllipse(c, {2, 3, 14, 15}, Hue::Pink, 1);
        c.line(8, 5, 7, 12, s(Hue::Pink, 0));
        c.fillRect({9, 4, 12, 8}, s(Hue::Orange, 1));
        leaf(c, 8, 3, true);
        break;
    case 5:  // Orange
        roundFruit(c, Hue::Orange, 0, {2, 4, 14, 15});
        for (int i = 0; i < 5; ++i) {
            c.setPixel(4 + (i * 5) % 9, 8 + (i * 3) % 5, s(Hue::Orange, -1));
        }
        break;
    case 6:  // Pear
        litEllipse(c, {3, 7, 13, 15}, Hue::Gold, 0);
        litEllipse(c, {5, 3, 11, 10}, Hue::Gold, 0);
        c.setPixel(6, 9, s(Hue::Grass, 1));
        stem(c, 8, 1, 3);
        break;
    case 7:  // Lemon
        litEllipse(c, {2, 5, 14, 13}, Hue::Gold, 1);
        c.setPixel(1, 9, s(Hue::Gold, 0));
        c.setPixel(14, 9, s(Hue::Gold, 0));
        leaf(c, 9, 5, true);
        break;
    case 8:  // Banana: a crescent
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The crescent is what remains of a disc around (9, 2) once a circle around (11,
                // 0) is cut out of it. Pixel (4, 12) is 11.2 from the first centre and 13.9 from
                // the second, so it is kept and gets the lighter shade; beyond 11.5 the outer rim
                // is darker.
                const float d1 = std::hypot(x - 9.0f, y - 2.0f), d2 = std::hypot(x - 11.0f, y - 0.0f);
                if (d1 < 12.5f && d2 > 11.0f && x > 1 && x < 15 && y < 15) {
                    c.setPixel(x, y, s(Hue::Gold, d1 < 11.5f ? 1 : 0));
                }
            }
        }
        c.setPixel(14, 6, s(Hue::Wood, -1));
        c.setPixel(2, 6, s(Hue::Wood, -1));
        break;
    case 9:  // Pineapple
        litEllipse(c, {3, 6, 13, 16}, Hue::Orange, 1);
        for (int y = 7; y < 15; y += 2) {
            // The start column alternates between 5 and 4 on successive rows, which staggers the
            // marks into a diamond pattern.
            for (int x = 4 + (y / 2) % 2; x < 13; x += 2) {
                c.setPixel(x, y, s(Hue::Orange, -1));
            }
        }
        c.line(8, 1, 8, 6, s(Hue::Leaf, 1));
        c.line(5, 2, 7, 6, s(Hue::Leaf, 0));
        c.line(11, 2, 9, 6, s(Hue::Leaf, 0));
        break;
    case 10:  // Melon: netted
        litEllipse(c, {1, 3, 15, 15}, Hue::Grass, 1);
        for (int y = 4; y < 15; ++y) {
            for (int x = 2; x < 15; ++x) {
                // Two sets of diagonals, each four pixels apart, cross to form the net. The alpha
                // test keeps it on the fruit.
                if ((x + y) % 4 == 0 || (x - y + 16) % 4 == 0) {
                    if (c.pixel(x, y).a) {
                        c.setPixel(x, y, s(Hue::Grass, 2));
                    }
                }
            }
        }
        break;
    case 11:  // Kiwi: cut in half
        litEllipse(c, {2, 3, 14, 15}, Hue::Wood, 0);
        c.fillEllipse({3, 4, 13, 14}, s(Hue::Grass, 1));
        c.fillEllipse({6, 7, 10, 11}, s(Hue::Paper, 1));
        for (int i = 0; i < 8; ++i) {
            // 0.785 radians is about an eighth of a turn, so eight seeds form a ring of radius 3
            // around (8, 9). Seed 1 rounds to (10, 11).
            const float a = i * 0.785f;
            c.setPixel(8 + static_cast<int>(std::lround(std::cos(a) * 3)), 9 + static_cast<int>(std::lround(std::sin(a) * 3)),
                       s(Hue::Ink, -1));
        }
        break;
    case 12:  // Watermelon slice
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const float d = std::hypot(x + 0.5f - 8, y + 0.5f - 4);
                // Starting at row 4, the height of the circle's centre, leaves only the lower half
                // disc. Distance then sorts the pixels into green rind beyond 6.8, a pale band
                // beyond 5.8, and flesh inside.
                if (y >= 4 && d < 8) {
                    c.setPixel(x, y, d > 6.8f ? s(Hue::Grass, -1) : d > 5.8f ? s(Hue::Paper, 0) : s(Hue::Red, y < 6 ? 1 : 0));
                }
            }
        }
        for (const auto& [x, y] : {std::pair{5, 6}, std::pair{8, 8}, std::pair{11, 6}, std::pair{7, 5}}) {
            c.setPixel(x, y, s(Hue::Ink, -1));
        }
        break;
    case 13:  // Grape cluster
        // Rows of three, two and one overlap, and later grapes cover the edges of earlier ones,
        // which makes the lower rows look nearer.
        for (const auto& [x, y] : {std::pair{3, 4}, std::pair{7, 4}, std::pair{11, 4}, std::pair{5, 8}, std::pair{9, 8},
                                   std::pair{7, 12}}) {
            litEllipse(c, {x - 2, y - 1, x + 3, y + 4}, Hue::Purple, 0);
        }
        stem(c, 7, 1, 3);
        leaf(c, 8, 2, true);
        break;
    case 14:  // Blueberries
        litEllipse(c, {1, 6, 9, 14}, Hue::Blue, 0);
        litEllipse(c, {7, 7, 15, 15}, Hue::Blue, -1);
        litEllipse(c, {5, 2, 12, 9}, Hue::Blue, 0);
        c.setPixel(8, 3, s(Hue::Blue, -2));
        c.setPixel(4, 8, s(Hue::Blue, -2));
        break;
    case 15:  // Chestnut: a glossy nut with a pale base and a point
        litEllipse(c, {2, 4, 14, 15}, Hue::Wood, 0);
        for (int y = 11; y < 15; ++y) {
            for (int x = 2; x < 14; ++x) {
                // Recolours only pixels the nut already covers, so the pale base follows its
                // curve. Row 11 is a shade darker to soften the border.
                if (c.pixel(x, y).a) {
                    c.setPixel(x, y, s(Hue::Dirt, y == 11 ? 1 : 2));
                }
            }
        }
        c.setPixel(8, 3, s(Hue::Wood, 0));
        c.setPixel(8, 2, s(Hue::Wood, -1));
        c.setPixel(5, 6, s(Hue::Wood, 2));
        c.setPixel(6, 6, s(Hue::Wood, 1));
        break;
    case 16:  // Coconut
        litEllipse(c, {2, 3, 14, 15}, Hue::Wood, -1);
        for (int i = 0; i < 10; ++i) {
            // Since 7 and 10 share no factor, the ten flecks fall in ten different columns, 3 to
            // 12.
            c.setPixel(3 + (i * 7) % 10, 5 + (i * 3) % 8, s(Hue::Wood, 0));
        }
        c.setPixel(6, 7, s(Hue::Ink, -1));
        c.setPixel(9, 7, s(Hue::Ink, -1));
        c.setPixel(8, 10, s(Hue::Ink, -1));
        break;
    default:
        break;
    }
}

// Draws the single items that have neither a fruit case nor a block range. As in drawFruit(), an
// unknown id leaves the canvas untouched.
void drawOther(Canvas& c, int id)
{
    switch (id) {
    case 17:  // Dirt
        lump(c, {1, 5, 15, 15}, 1, [](int x, int y) { return shade(Hue::Dirt, (x * 3 + y * 5) % 7 == 0 ? -1 : 0); });
        c.setPixel(5, 8, s(Hue::Stone, 1));
        break;
    case 18:  // Stone
        // Type 32 is this item's own block type, 18 + 14. Doubling the coordinates reads every
        // second texture pixel, so a wider stretch of the texture fits on the icon.
        lump(c, {1, 4, 15, 15}, 2, [](int x, int y) { return mineralTop(32, x * 2, y * 2); });
        break;
    case 19:  // Sand: a little heap
        for (int y = 6; y < 15; ++y) {
            // The half width grows from 1 on row 6 to 8 on row 14, where the heap fills the whole
            // width of the icon.
            const int half = (y - 5) * 7 / 9 + 1;
            for (int x = 8 - half; x < 8 + half; ++x) {
                c.setPixel(x, y, s(Hue::Dirt, (x + y) % 5 == 0 ? 1 : 2));
            }
        }
        c.setPixel(7, 6, s(Hue::Paper, 1));
        break;
    case 20:  // Clay
        lump(c, {2, 5, 14, 14}, 4, [](int, int y) { return shade(Hue::Orange, y % 4 == 0 ? -2 : -1); });
        break;
    case 62:  // Quartz
        crystal(c, 3, 6, 15, Hue::Paper, 0);
        crystal(c, 6, 2, 15, Hue::Paper, 0);
        crystal(c, 10, 5, 15, Hue::Pink, 1);
        break;
    case 63:  // Obsidian
        for (int y = 3; y < 15; ++y) {
            for (int x = 2; x < 14; ++x) {
                // Four diagonal limits cut the corners off a square, each by a different amount,
                // which leaves an uneven shard. Every fifth diagonal inside it is lighter, like a
                // streak in glass.
                if (x + y > 8 && x - y < 8 && y - x < 7 && x + y < 26) {
                    c.setPixel(x, y, s(Hue::Ink, (x - y) % 5 == 0 ? 1 : -1));
                }
            }
        }
        c.line(5, 8, 8, 5, s(Hue::Purple, 1));
        c.setPixel(6, 6, s(Hue::Paper, 2));
        break;
    case 64:  // Wood: a log, end grain to the right
        c.fillRect({2, 5, 12, 13}, s(Hue::Wood, 0));
        c.fillRect({2, 5, 12, 6}, s(Hue::Wood, 1));
        c.fillRect({2, 11, 12, 13}, s(Hue::Wood, -1));
        c.line(4, 8, 8, 8, s(Hue::Wood, -2));
        // Drawn after the bark so that the pale end covers the log's right edge.
        litEllipse(c, {10, 5, 15, 13}, Hue::Dirt, 2);
        c.setPixel(12, 9, s(Hue::Wood, -1));
        c.setPixel(12, 8, s(Hue::Dirt, 0));
        break;
    case 65:  // AppleSeed: three pips, pointed at one end
        for (const auto& [x, y] : {std::pair{3, 6}, std::pair{8, 4}, std::pair{7, 9}}) {
            litEllipse(c, {x, y + 1, x + 5, y + 6}, Hue::Wood, -1);
            c.setPixel(x + 2, y, s(Hue::Wood, -1));
            c.setPixel(x + 1, y + 2, s(Hue::Wood, 1));
        }
        break;
    case 66:
        ingot(c, Hue::Gold, 0);
        break;
    case 67:
        ingot(c, Hue::Metal, 0);
        break;
    case 68:  // GoldenMushroom
        c.fillRect({6, 9, 10, 15}, s(Hue::Paper, 0));
        c.fillRect({6, 9, 7, 15}, s(Hue::Paper, 2));
        litEllipse(c, {1, 2, 15, 11}, Hue::Gold, 1);
        c.fillRect({1, 9, 15, 10}, s(Hue::Gold, -1));
        c.setPixel(5, 4, s(Hue::Paper, 2));
        c.setPixel(10, 5, s(Hue::Paper, 2));
        c.setPixel(8, 7, s(Hue::Paper, 1));
        break;
    case 69:  // Coal
        lump(c, {1, 6, 10, 15}, 5, [](int, int) { return shade(Hue::Ink, 0); });
        // The lighter lump comes second and so lies in front of the darker one where they overlap.
        lump(c, {7, 4, 15, 13}, 6, [](int, int) { return shade(Hue::Ink, 1); });
        c.setPixel(10, 6, s(Hue::Metal, 0));
        break;
    case 70:
        ingot(c, Hue::Orange, 0);
        break;
    case 71:  // Diamond: a brilliant cut
        c.fillRect({3, 4, 13, 7}, s(Hue::Cyan, 1));
        c.fillRect({5, 3, 11, 4}, s(Hue::Cyan, 2));
        for (int y = 7; y < 15; ++y) {
            // Narrows from a half width of 5 on row 7 to 1 on row 13. On row 14 the division gives
            // 0 and nothing is drawn, so the point ends one row earlier.
            const int half = (15 - y) * 5 / 8;
            for (int x = 8 - half; x < 8 + half; ++x) {
                c.setPixel(x, y, s(Hue::Cyan, x < 8 ? 0 : -1));
            }
        }
        // Covers the first row of the lower part, so the bright line separates it from the flat
        // top.
        c.line(3, 7, 12, 7, s(Hue::Cyan, 2));
        c.setPixel(5, 5, s(Hue::Paper, 2));
        break;
    default:
        break;
    }
}

} // namespace

Canvas drawItemIcon(int id)
{
    Canvas c(kIconSize, kIconSize);
    if (id >= 1 && id <= 16) {
        drawFruit(c, id);
    } else if (id >= kFirstOreItem && id <= kLastOreItem) {
        const int type = id + kItemToBlockType;
        // The id doubles as the seed, which gives ores different outlines that stay the same from
        // run to run.
        lump(c, {0, 2, 16, 15}, id, [type](int x, int y) { return mineralTop(type, x * 2, y * 2); });
        // The specks go on after the rock, which would otherwise cover them, and keep to an inner
        // rectangle away from the ragged rim.
        stampOreSpecks(c, type, {3, 4, 13, 13}, 5);
    } else if (id >= kFirstBlockItem && id <= kLastBlockItem) {
        cube(c, id + kItemToBlockType);
    } else {
        drawOther(c, id);
    }
    // Outlining comes last because it has to follow the combined silhouette; done earlier, later
    // strokes would paint over the line.
    c.outlineShapes({0, 0, kIconSize, kIconSize}, kOutline);
    return c;
}

std::map<int, AnimEntry> drawItems(Atlas& sheet)
{
    std::map<int, AnimEntry> entries;
    // The range is fixed and includes 71. A new item needs this limit raised as well as a drawing,
    // because an id without a case would still get an entry, with an empty icon.
    for (int id = 1; id <= 71; ++id) {
        const Canvas icon = drawItemIcon(id);
        const Atlas::Place place = sheet.add(icon, {0, 0, kIconSize, kIconSize});
        AnimEntry entry;
        // The frame takes its image name from the place the atlas returned, so an entry stays
        // right whichever of the atlas's images the icon landed in.
        entry.frames.push_back({sheet.imageName(place.image), place.rect, kIconOffsetX, kIconOffsetY});
        // One frame shown by a sequence of just that frame: a still picture in the form used for
        // animations.
        entry.sequence = {0};
        entries[id] = std::move(entry);
    }
    return entries;
}

} // namespace spritegen
