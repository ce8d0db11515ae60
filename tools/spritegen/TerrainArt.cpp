/*
 * Everything is painted pixel by pixel from noise and random values with fixed seeds, so a given
 * entry or type comes out the same each time. Dirt is drawn as sixteen top faces, a front face and
 * three thin edges, which drawDirt packs as one group and then combines into entries through the
 * mask tables. A mineral starts as a row of kLooks; baseTexture lays its material, specks go over
 * that, and bevels and shading come last. mineralPicture keeps the finished picture, which
 * drawMinerals packs and which mineralTop and mineralFront sample. Table order, the order of the
 * packed pieces and the edge bits must therefore stay in step.
 */
#include "tools/spritegen/TerrainArt.h"

#include "tools/spritegen/BlockGeometry.h"
#include "tools/spritegen/Paint.h"

#include <cmath>
#include <map>
#include <memory>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

// The auto-tiling table: entry by same-type mask.
constexpr int kMasks[16] = {0, 1, 4, 5, 16, 17, 20, 21, 64, 65, 68, 69, 80, 81, 84, 85};
// Pairs with kMasks by position and holds each of 0 to 15 once, so the table can be searched
// either way. Position 3, for example, pairs mask 5 (north and east) with entry 13.
constexpr int kEntries[16] = {0, 4, 1, 13, 2, 6, 7, 10, 3, 15, 5, 14, 9, 12, 8, 11};

// A new base needs its own case in baseTexture, and a new speck shape its own case in stampSpeck.
enum class Base { Rock, Sand, Clay, Metal, Gem, Quartz, Obsidian };
enum class Speck { None, Dots, Nuggets, Crystals, Veins, Flakes };

// Levels are steps for shade(), where a higher number is lighter. A row that stops after its level
// has no specks, since the defaults below fill the rest.
struct Look {
    Base base;
    Hue hue;
    // The middle shade of the material; textures, bevels and edges are all set relative to it, so
    // changing it moves the whole picture.
    int level;
    Speck speck = Speck::None;
    Hue speckHue = Hue::Ink;
    int speckLevel = 0;
    // The glint is the highlight of a speck and has its own hue, so an ore can sparkle in another
    // colour than its body.
    Hue glintHue = Hue::Paper;
    int glintLevel = 2;
};

// Rows 32-77, in type order.
const Look kLooks[] = {
    {Base::Rock, Hue::Stone, 0},                                                   // Stone
    {Base::Sand, Hue::Dirt, 2},                                                    // Sand
    {Base::Clay, Hue::Orange, -1},                                                 // Clay
    {Base::Rock, Hue::Stone, 0, Speck::Nuggets, Hue::Ink, 0, Hue::Ink, 2},         // CoalOre
    {Base::Rock, Hue::Stone, 0, Speck::Dots, Hue::Gold, 1, Hue::Gold, 2},          // SulphurOre
    {Base::Rock, Hue::Stone, 0, Speck::Nuggets, Hue::Red, -1, Hue::Orange, 0},     // BauxiteOre
    {Base::Rock, Hue::Stone, 0, Speck::Dots, Hue::Orange, 0, Hue::Cyan, 1},        // CopperOre
    {Base::Rock, Hue::Stone, 0, Speck::Flakes, Hue::Paper, 0, Hue::Paper, 2},      // TinOre
    {Base::Rock, Hue::Stone, 0, Speck::Nuggets, Hue::Orange, -1, Hue::Dirt, 2},    // IronOre
    {Base::Rock, Hue::Stone, 0, Speck::Nuggets, Hue::Metal, -2, Hue::Blue, 1},     // LeadOre
    {Base::Rock, Hue::Stone, 0, Speck::Flakes, Hue::Metal, 2, Hue::Paper, 2},      // SilverOre
    {Base::Rock, Hue::Stone, 0, Speck::Veins, Hue::Ink, 1, Hue::Metal, 1},         // TungstenOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Paper, 1, Hue::Paper, 2},    // NitreOre
    {Base::Rock, Hue::Stone, 0, Speck::Dots, Hue::Grass, 2, Hue::Paper, 2},        // PlutoniumOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Grass, 1, Hue::Gold, 2},     // UraniumOre
    {Base::Rock, Hue::Stone, 0, Speck::Veins, Hue::Metal, 1, Hue::Paper, 2},       // TitaniumOre
    {Base::Rock, Hue::Stone, 0, Speck::Nuggets, Hue::Gold, 1, Hue::Gold, 2},       // GoldOre
    {Base::Rock, Hue::Stone, 0, Speck::Nuggets, Hue::Metal, 2, Hue::Cyan, 2},      // PlatinumOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Cyan, 1, Hue::Paper, 2},     // DiamondOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Pink, 1, Hue::Cyan, 2},      // OpalOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Red, 0, Hue::Red, 2},        // RubyOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Red, -1, Hue::Pink, 0},      // GarnetOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Orange, 1, Hue::Gold, 2},    // TopazOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Leaf, 1, Hue::Grass, 2},     // EmeraldOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Cyan, 0, Hue::Cyan, 2},      // AquamarineOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Blue, 0, Hue::Blue, 2},      // SapphireOre
    {Base::Rock, Hue::Stone, 0, Speck::Crystals, Hue::Purple, 0, Hue::Purple, 2},  // AmethystOre
    {Base::Metal, Hue::Orange, 0},                                                 // CopperBlock
    {Base::Metal, Hue::Stone, 1},                                                  // TinBlock
    {Base::Metal, Hue::Metal, -1},                                                 // IronBlock
    {Base::Metal, Hue::Metal, -2},                                                 // LeadBlock
    {Base::Metal, Hue::Metal, 1},                                                  // SilverBlock
    {Base::Metal, Hue::Ink, 1},                                                    // TungstenBlock
    {Base::Metal, Hue::Purple, -1},                                                // TitaniumBlock
    {Base::Metal, Hue::Gold, 0},                                                   // GoldBlock
    {Base::Metal, Hue::Paper, -1},                                                 // PlatinumBlock
    {Base::Gem, Hue::Cyan, 1},                                                     // DiamondBlock
    {Base::Gem, Hue::Red, 0},                                                      // RubyBlock
    {Base::Gem, Hue::Red, -1},                                                     // GarnetBlock
    {Base::Gem, Hue::Orange, 1},                                                   // TopazBlock
    {Base::Gem, Hue::Leaf, 1},                                                     // EmeraldBlock
    {Base::Gem, Hue::Cyan, 0},                                                     // AquamarineBlock
    {Base::Gem, Hue::Blue, 0},                                                     // SapphireBlock
    {Base::Gem, Hue::Purple, 0},                                                   // AmethystBlock
    {Base::Quartz, Hue::Paper, -1},                                                // Quartz
    {Base::Obsidian, Hue::Ink, -1},                                                // Obsidian
};
// 77 - 32 + 1 makes 46 rows. This catches a missing or extra row, but not two rows in the wrong
// order, which would swap the looks of two types.
static_assert(sizeof(kLooks) / sizeof(kLooks[0]) == kLastMineralType - kFirstMineralType + 1);

// Passes kCell as the period, so opposite sides of a face match when blocks stand next to each
// other. A larger grain gives broader patches.
float noiseAt(int x, int y, int seed, int grain)
{
    return tiledNoise(static_cast<float>(x), static_cast<float>(y), kCell, grain, seed);
}

// The material's own pixel, without specks, edges or bevels. `front` darkens
// it by a shade and turns its grain to horizontal strata.
Rgba baseTexture(const Look& look, int x, int y, bool front, int seed)
{
    const int dark = front ? -1 : 0;
    // Broad patches weigh more than fine grain, and the weights add up to 1, so the mix keeps the
    // range of its inputs and the thresholds below stay comparable.
    const float n = noiseAt(x, y, seed, 8) * 0.65f + noiseAt(x, y, seed + 1, 4) * 0.35f;
    switch (look.base) {
    case Base::Rock: {
        int level = look.level + dark + (n > 0.64f ? 1 : n < 0.34f ? -1 : 0);
        if (front) {
            // Bedding lines that wander a little across the face.
            const int wave = static_cast<int>(std::lround(noiseAt(x, 0, seed + 3, 8) * 3));
            // A wave of 0 puts lines at y = 0, 16, 32 and 48, and a wave of 2 lifts them two
            // pixels, to 14, 30 and so on. The wave depends on x alone, so each line stays
            // unbroken in height from column to column.
            if ((y + wave) % 16 == 0) {
                level = look.level - 2;
            }
        } else if (random01(x, y, seed + 4) < 0.04f) {
            // Scattered dark pits for the top face only; they replace the noise level instead of
            // adding to it.
            level = look.level - 2;
        }
        return shade(look.hue, level);
    }
    case Base::Sand: {
        int level = look.level + dark - (n < 0.4f ? 1 : 0);
        // The gold grains return at once, so the darker grains tested next can't change them, and
        // they use their own level on the front face instead of the darkened one.
        if (random01(x, y, seed + 5) < 0.08f) {
            return shade(Hue::Gold, front ? 0 : 1);
        }
        if (random01(x, y, seed + 6) < 0.05f) {
            level -= 1;
        }
        return shade(look.hue, level);
    }
    case Base::Clay: {
        int level = look.level + dark + (n > 0.68f ? 1 : n < 0.3f ? -1 : 0);
        // Sampling the noise at y = 0 makes the shift the same down a whole column, which bends
        // the lines without breaking them. The spacing is 13 rows on top and 11 on the front.
        if ((y + static_cast<int>(noiseAt(x, 0, seed, 16) * 4)) % (front ? 11 : 13) == 0) {
            level = look.level + dark - 1;
        }
        return shade(look.hue, level);
    }
    case Base::Metal: {
        // Brushed plate: a diagonal sheen band on a gradient.
        const int d = x + y;
        // The top left corner (d below 12) is a shade lighter and everything past d = 46 a shade
        // darker. The front face is 64 rows high, so there the dark part covers most of the plate.
        int level = look.level + dark + (d < 12 ? 1 : d > 46 ? -1 : 0);
        if (!front && d > 18 && d < 24) {
            level = look.level + 2;
        }
        // A steep band three pixels wide, at remainders 13 to 15. Halving y makes it move one
        // column for every two rows, and it ignores the darkening of the front.
        if (front && (x + (y / 2)) % 32 > 12 && (x + (y / 2)) % 32 < 16) {
            level = look.level + 1;
        }
        return shade(look.hue, level);
    }
    case Base::Gem: {
        // Facets: rings of a cut stone, brightest toward the light.
        const float cx = x - 15.5f, cy = (front ? (y % 32) : y) - 15.5f;
        // The sum of both distances makes diamond-shaped rings. Pixel (15, 15) gives (0.5 + 0.5) /
        // 5, ring 0; the corner (0, 0) gives 31 / 5, ring 6. On the front y is folded at 32, so
        // two stones sit one above the other.
        const int ring = static_cast<int>((std::fabs(cx) + std::fabs(cy)) / 5);
        const bool lit = (cx + cy) < 0;
        int level = look.level + dark + (ring % 2 == 0 ? 0 : -1) + (lit ? 1 : 0);
        // The centre overrides facet, light and darkening alike, so it is equally bright on both
        // faces.
        if (ring == 0) {
            level = look.level + 2;
        }
        return shade(look.hue, level);
    }
    case Base::Quartz: {
        int level = look.level + dark + (n > 0.6f ? 1 : n < 0.35f ? -1 : 0);
        // 5 and 11 share no factor, so each row has one pink pixel in every 11: x = 0, 11, 22 in
        // row 0, then 6, 17, 28 in row 1.
        const int cx = (x * 5 + y * 3) % 11;
        if (cx == 0) {
            return shade(Hue::Pink, 2);
        }
        return shade(look.hue, level);
    }
    case Base::Obsidian: {
        // The front darkening is left out here and added only in the last return, because the
        // purple streaks and pale flecks choose their own levels.
        int level = look.level + (n > 0.7f ? 1 : 0);
        // The noise test breaks the steep diagonal lines into short streaks.
        if ((x * 2 + y) % 19 == 0 && n > 0.45f) {
            return shade(Hue::Purple, front ? -1 : 0);
        }
        if (random01(x, y, seed + 9) < 0.015f) {
            return shade(Hue::Paper, 1);
        }
        return shade(look.hue, level + dark);
    }
    }
    // Every listed base returns inside the switch; this line gives a plain colour for any other
    // value.
    return shade(look.hue, look.level);
}

// Draws one speck with (x, y) as its top left corner. No shape reaches further than four pixels
// right or down from there, which callers rely on when they choose positions. Within a shape the
// order matters, since the lit and deep pixels are set over the main body.
void stampSpeck(Canvas& c, const Look& look, int x, int y, int variant)
{
    const Rgba main = shade(look.speckHue, look.speckLevel);
    const Rgba lit = shade(look.glintHue, look.glintLevel);
    const Rgba deep = shade(look.speckHue, look.speckLevel - 2);
    switch (look.speck) {
    case Speck::None:
        return;
    case Speck::Dots:
        c.fillRect({x, y, x + 2, y + 2}, main);
        c.setPixel(x, y, lit);
        c.setPixel(x + 1, y + 2, deep);
        return;
    case Speck::Nuggets:
        c.fillRect({x, y + 1, x + 3, y + 2}, main);
        c.fillRect({x + 1, y, x + 2, y + 3}, main);
        c.setPixel(x + (variant & 1) * 2, y + 2, main);
        c.setPixel(x + 1, y, lit);
        c.setPixel(x + 2, y + 2, deep);
        c.setPixel(x + 3, y + 1, shade(Hue::Ink, 0));
        return;
    case Speck::Crystals:
        c.setPixel(x + 1, y, lit);
        c.fillRect({x, y + 1, x + 3, y + 4}, main);
        c.fillRect({x, y + 1, x + 1, y + 4}, lit);
        c.setPixel(x + 1, y + 4, deep);
        c.setPixel(x + 2, y + 3, deep);
        return;
    case Speck::Veins:
        for (int i = 0; i < 5; ++i) {
            // The line falls one pixel for every two across, and the variant shifts where the
            // steps come. Variant 0 has rows 0, 0, 1, 1, 2 and variant 3 has 1, 2, 2, 3, 3.
            c.setPixel(x + i, y + (i + variant) / 2, i % 2 ? main : lit);
        }
        return;
    case Speck::Flakes:
        c.setPixel(x, y, lit);
        c.setPixel(x + 2, y + 1, main);
        c.setPixel(x + 1, y + 3, lit);
        return;
    }
}

// Specks on a jittered grid, clear of the edges.
void scatterSpecks(Canvas& c, const Look& look, const Rect& face, int columns, int rows, int seed)
{
    // The 6 pixels held back are the margin for the bevels. The 32 x 32 top with 3 x 3 cells gets
    // 8 x 8 pixels each; the 64-high front with 5 rows gets cells 11 high. Cells must stay wider
    // than 3 and higher than 4, or the jitter below turns negative.
    const int cw = (face.width() - 6) / columns, ch = (face.height() - 6) / rows;
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            // Leaves about a quarter of the cells empty so that the grid doesn't show.
            if (random01(i, j, seed + 20) < 0.25f) {
                continue;
            }
            // In a cell 8 wide the jitter spans 5 pixels: a random value of 0.5 moves the speck
            // right by 2.
            const int x = face.left + 2 + i * cw + static_cast<int>(random01(i, j, seed + 21) * (cw - 3));
            const int y = face.top + 2 + j * ch + static_cast<int>(random01(i, j, seed + 22) * (ch - 4));
            stampSpeck(c, look, x, y, static_cast<int>(hash(i, j, seed) & 3));
        }
    }
}

// The 32 x 96 picture of a mineral: top face above front face.
Canvas drawMineralPicture(int type)
{
    const Look& look = kLooks[type - kFirstMineralType];
    // Types sit 17 seeds apart while baseTexture adds at most 9, so neighbouring types don't share
    // a noise pattern.
    const int seed = type * 17;
    Canvas c(kCell, kCell + kTerrainHeight);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            c.setPixel(x, y, baseTexture(look, x, y, false, seed));
        }
    }
    for (int y = 0; y < kTerrainHeight; ++y) {
        for (int x = 0; x < kCell; ++x) {
            c.setPixel(x, kCell + y, baseTexture(look, x, y, true, seed + 50));
        }
    }
    // Specks must follow the texture, which sets every pixel, and come before the bevels and the
    // ground shading, which are meant to lie over them.
    scatterSpecks(c, look, {0, 0, kCell, kCell}, 3, 3, seed);
    scatterSpecks(c, look, {0, kCell, kCell, kCell + kTerrainHeight}, 3, 5, seed + 7);

    // The top face is a bevelled slab: lit to the north and west, shaded to
    // the south and east, with a bright lip where it meets the front face.
    const Rgba light = shade(look.hue, look.level + 1), lighter = shade(look.hue, look.level + 2);
    const Rgba darkEdge = shade(look.hue, look.level - 2);
    for (int i = 0; i < kCell; ++i) {
        c.setPixel(i, 0, lighter);
        c.setPixel(0, i, light);
        c.setPixel(kCell - 1, i, darkEdge);
        c.setPixel(i, kCell - 1, lighter);
    }
    if (look.base == Base::Metal) {
        // Rivets of 2 x 2 pixels with a lit corner, three pixels in from each side of the top
        // face.
        for (const auto& [rx, ry] : {std::pair{3, 3}, std::pair{27, 3}, std::pair{3, 27}, std::pair{27, 27}}) {
            c.fillRect({rx, ry, rx + 2, ry + 2}, shade(look.hue, look.level - 1));
            c.setPixel(rx, ry, shade(look.hue, look.level + 2));
        }
        // The lower pair fills rows 56 and 57 of the front face, just above the rows darkened from
        // 59 on.
        for (const int ry : {kCell + 6, kCell + 56}) {
            for (const int rx : {4, 26}) {
                c.fillRect({rx, ry, rx + 2, ry + 2}, shade(look.hue, look.level - 2));
                c.setPixel(rx, ry, shade(look.hue, look.level + 1));
            }
        }
    }
    // The front face: shaded sides, darker toward the ground, and the line
    // where it meets the floor.
    for (int y = kCell; y < kCell + kTerrainHeight; ++y) {
        c.setPixel(0, y, shade(look.hue, look.level - 1));
        c.setPixel(kCell - 1, y, darkEdge);
    }
    for (int x = 0; x < kCell; ++x) {
        c.setPixel(x, kCell, shade(look.hue, look.level - 1));
        // Darkens the four rows above the last one by scaling what is already there, so it has to
        // run after texture, specks and sides. Blue is cut less than red and green, which cools
        // the shadow: 200 becomes 150 in red but 160 in blue.
        for (int y = kCell + kTerrainHeight - 5; y < kCell + kTerrainHeight - 1; ++y) {
            const Rgba p = c.pixel(x, y);
            c.setPixel(x, y, Rgba{static_cast<uint8_t>(p.r * 3 / 4), static_cast<uint8_t>(p.g * 3 / 4),
                                  static_cast<uint8_t>(p.b * 4 / 5), 255});
        }
        c.setPixel(x, kCell + kTerrainHeight - 1, kOutline);
    }
    return c;
}

// Draws a type on first use and returns the stored canvas afterwards, so sampling single pixels
// doesn't redraw the picture. The reference stays valid as later types are added. The type must be
// a mineral type, because the kLooks lookup behind it has no range check.
const Canvas& mineralPicture(int type)
{
    static std::map<int, std::unique_ptr<Canvas>> cache;
    std::unique_ptr<Canvas>& slot = cache[type];
    if (!slot) {
        slot = std::make_unique<Canvas>(drawMineralPicture(type));
    }
    return *slot;
}

Frame frameAt(const std::string& image, Rect rect, Offset offset)
{
    return {image, rect, offset.x, offset.y};
}

Rgba dirtTop(int x, int y)
{
    // Fine grain only: coarse patches would show the 32-pixel repeat.
    const float n = noiseAt(x, y, 301, 4) * 0.6f + noiseAt(x, y, 302, 2) * 0.4f;
    int level = n > 0.72f ? 1 : n < 0.26f ? -1 : 0;
    // Wraps the coordinates to 0..31, which works only while kCell is a power of two. Pebbles and
    // dark grains then repeat with the same period as the noise.
    const int wx = x & (kCell - 1), wy = y & (kCell - 1);
    if (random01(wx, wy, 303) < 0.03f) {
        return shade(Hue::Stone, 1);  // a pebble
    }
    if (random01(wx, wy, 304) < 0.05f) {
        level = -2;
    }
    return shade(Hue::Dirt, level);
}

// Dirt's top face for one same-type mask: the tiling texture with a rim on
// every side that has no Dirt.
void drawDirtTop(Canvas& c, int left, int top, int mask)
{
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            c.setPixel(left + x, top + y, dirtTop(x, y));
        }
    }
    // A set bit means Dirt continues on that side, so no rim is drawn and the texture runs on into
    // the neighbour.
    const bool north = mask & 1, east = mask & 4, south = mask & 16, west = mask & 64;
    for (int i = 0; i < kCell; ++i) {
        if (!north) {
            c.setPixel(left + i, top, shade(Hue::Dirt, 2));
            c.setPixel(left + i, top + 1, shade(Hue::Dirt, 1));
        }
        if (!west) {
            c.setPixel(left, top + i, shade(Hue::Dirt, 1));
        }
        if (!east) {
            c.setPixel(left + kCell - 1, top + i, shade(Hue::Dirt, -2));
            c.setPixel(left + kCell - 2, top + i, shade(Hue::Dirt, -1));
        }
        // The south rim is as bright as the north one because it is the lip above the front face;
        // only the east side is shaded.
        if (!south) {
            c.setPixel(left + i, top + kCell - 1, shade(Hue::Dirt, 2));
            c.setPixel(left + i, top + kCell - 2, shade(Hue::Dirt, 1));
        }
    }
}

// Each later step covers the earlier ones: stones hide strata, the dark foot hides both, then the
// roots are drawn, and the top row and outline finish the face.
void drawDirtFront(Canvas& c, int left, int top)
{
    for (int y = 0; y < kTerrainHeight; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const float n = noiseAt(x, y, 311, 4) * 0.6f + noiseAt(x, y, 312, 2) * 0.4f;
            int level = -1 + (n > 0.72f ? 1 : n < 0.26f ? -1 : 0);
            const int wave = static_cast<int>(std::lround(noiseAt(x, 0, 313, 16) * 2));
            // With a wave of 0 the strata lie at rows 7, 22, 37 and 52.
            if ((y + wave) % 15 == 7) {
                level = -2;  // a stratum
            }
            Rgba colour = shade(Hue::Dirt, level);
            if (random01(x, y, 314) < 0.025f) {
                colour = shade(Hue::Stone, 0);
            }
            if (y >= kTerrainHeight - 5) {
                colour = shade(Hue::Dirt, -2);
            }
            c.setPixel(left + x, top + y, colour);
        }
    }
    // A few roots hanging from the top.
    for (int r = 0; r < 3; ++r) {
        // The roots start about ten pixels apart and grow longer to the right: they end at rows 5,
        // 8 and 11. Each may step one pixel sideways after a row, which keeps it connected.
        int x = left + 5 + r * 10 + static_cast<int>(random01(r, 0, 315) * 4);
        for (int y = 1; y < 6 + r * 3; ++y) {
            c.setPixel(x, top + y, shade(Hue::Wood, -1));
            if (random01(r, y, 316) < 0.3f) {
                x += random01(r, y, 317) < 0.5f ? -1 : 1;
            }
        }
    }
    for (int x = 0; x < kCell; ++x) {
        c.setPixel(left + x, top, shade(Hue::Dirt, 0));
        c.setPixel(left + x, top + kTerrainHeight - 1, kOutline);
    }
}

} // namespace

// Searches the table backwards, so entry 13 gives mask 5. An entry outside 0..15 gives -1.
int dirtMaskOfEntry(int entry)
{
    for (int i = 0; i < 16; ++i) {
        if (kEntries[i] == entry) {
            return kMasks[i];
        }
    }
    return -1;
}

// The mask must hold only the four side bits. One with any other bit set, such as 3, matches
// nothing, so callers have to strip those first.
int dirtEntryOfMask(int mask)
{
    for (int i = 0; i < 16; ++i) {
        if (kMasks[i] == mask) {
            return kEntries[i];
        }
    }
    return -1;
}

// Inverts the mask and reorders its bits into the order of the edge frames. Entry 4 has mask 1,
// Dirt to the north only, and gives 1 + 4 + 8 = 13. An unknown entry has mask -1, with all bits
// set, and so gets no edges.
int dirtEdgesOfEntry(int entry)
{
    const int mask = dirtMaskOfEntry(entry);
    int edges = 0;
    edges |= (mask & 16) ? 0 : 1;  // south
    edges |= (mask & 1) ? 0 : 2;   // north
    edges |= (mask & 64) ? 0 : 4;  // west
    edges |= (mask & 4) ? 0 : 8;   // east
    return edges;
}

// Paints all pieces on a scratch canvas, packs them together, then builds each entry from the
// places they were given. The group order is fixed: front, north, west, east, then the sixteen
// tops, and the indices into places below depend on it.
std::vector<AnimEntry> drawDirt(Atlas& sheet)
{
    // Every entry uses the four shared edges, and an entry names one image,
    // so all twenty pictures go into one image together.
    Canvas pieces(kCell * 4, kCell * 8);
    std::vector<Atlas::Piece> group;
    drawDirtFront(pieces, 0, 0);
    group.push_back({&pieces, {0, 0, kCell, kTerrainHeight}});
    pieces.fillRect({kCell, 0, kCell * 2, 1}, kOutline);
    group.push_back({&pieces, {kCell, 0, kCell * 2, 1}});
    pieces.fillRect({kCell, 2, kCell + 1, 2 + kSideEdgeLength}, kOutline);
    group.push_back({&pieces, {kCell, 2, kCell + 1, 2 + kSideEdgeLength}});
    pieces.fillRect({kCell + 2, 2, kCell + 3, 2 + kSideEdgeLength}, kOutline);
    group.push_back({&pieces, {kCell + 2, 2, kCell + 3, 2 + kSideEdgeLength}});
    for (int e = 0; e < 16; ++e) {
        // The tops fill a 4 x 4 grid from row 128 down, clear of the front face and the edge
        // strips above.
        const int left = kCell * (e % 4), top = kCell * (4 + e / 4);
        drawDirtTop(pieces, left, top, dirtMaskOfEntry(e));
        group.push_back({&pieces, {left, top, left + kCell, top + kCell}});
    }
    const std::vector<Atlas::Place> places = sheet.addGroup(group);
    // A short result means the group was not placed in full; the caller then gets an empty vector
    // instead of entries with wrong rectangles.
    if (places.size() != group.size()) {
        return {};
    }
    const std::string image = sheet.imageName(places[0].image);
    // Listed by edge bit: index 0 is south (the front face), then north, west and east, so that
    // bit 1 << side selects edges[side].
    const Frame edges[4] = {frameAt(image, places[0].rect, kFrontOffset), frameAt(image, places[1].rect, kNorthEdgeOffset),
                            frameAt(image, places[2].rect, kWestEdgeOffset), frameAt(image, places[3].rect, kEastEdgeOffset)};

    std::vector<AnimEntry> entries(16);
    for (int e = 0; e < 16; ++e) {
        const Rect top = places[4 + e].rect;
        AnimEntry& entry = entries[e];
        for (int q = 0; q < 4; ++q) {
            // q counts left to right, then down: 0 top left, 1 top right, 2 bottom left, 3 bottom
            // right. kQuarterOffsets is read with the same index and must keep that order.
            const int x = top.left + (q % 2) * 16, y = top.top + (q / 2) * 16;
            entry.frames.push_back(frameAt(image, {x, y, x + 16, y + 16}, kQuarterOffsets[q]));
        }
        const int edgeMask = dirtEdgesOfEntry(e);
        for (int side = 0; side < 4; ++side) {
            if (edgeMask & (1 << side)) {
                entry.frames.push_back(edges[side]);
            }
        }
        // Shows each frame once, in the order added. Entry 0 has all four edges and so eight
        // steps; entry 11 has Dirt all round and only the four quarters.
        for (uint32_t i = 0; i < entry.frames.size(); ++i) {
            entry.sequence.push_back(i);
        }
    }
    return entries;
}

// Packs each picture whole, so its top and front always lie in the same image, and cuts the five
// frames out by offsets from the packed corner. The key is the type itself, not an index from
// zero.
std::map<int, AnimEntry> drawMinerals(Atlas& sheet)
{
    std::map<int, AnimEntry> entries;
    for (int type = kFirstMineralType; type <= kLastMineralType; ++type) {
        const Canvas& picture = mineralPicture(type);
        const Atlas::Place place = sheet.add(picture, {0, 0, picture.width(), picture.height()});
        const std::string image = sheet.imageName(place.image);
        AnimEntry entry;
        const int x = place.rect.left, y = place.rect.top;
        for (int q = 0; q < 4; ++q) {
            const int qx = x + (q % 2) * 16, qy = y + (q / 2) * 16;
            entry.frames.push_back(frameAt(image, {qx, qy, qx + 16, qy + 16}, kQuarterOffsets[q]));
        }
        entry.frames.push_back(frameAt(image, {x, y + kCell, x + kCell, y + kCell + kTerrainHeight}, kFrontOffset));
        entry.sequence = {0, 1, 2, 3, 4};
        entries[type] = std::move(entry);
    }
    return entries;
}

Rgba mineralTop(int type, int x, int y)
{
    return mineralPicture(type).pixel(x, y);
}

// The front face starts below the top face, so its row 0 is row 32 of the picture.
Rgba mineralFront(int type, int x, int y)
{
    return mineralPicture(type).pixel(x, kCell + y);
}

// Types outside the mineral range are ignored, unlike in the two lookups above, and types without
// specks draw nothing. Positions depend only on the type and the index, so a larger count keeps
// the earlier specks in place.
void stampOreSpecks(Canvas& canvas, int type, const Rect& area, int count)
{
    if (type < kFirstMineralType || type > kLastMineralType) {
        return;
    }
    const Look& look = kLooks[type - kFirstMineralType];
    for (int i = 0; i < count; ++i) {
        // Keeps room for the speck's own size. An area 16 wide gives 13 possible columns, and the
        // lower limit of 1 pins the speck to the left edge when the area is 3 wide or less.
        const int x = area.left + static_cast<int>(random01(i, type, 77) * std::max(1, area.width() - 3));
        const int y = area.top + static_cast<int>(random01(i, type, 78) * std::max(1, area.height() - 4));
        stampSpeck(canvas, look, x, y, i & 3);
    }
}

} // namespace spritegen
