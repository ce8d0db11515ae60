/*
 * Draws each plant on a small canvas with strokes, balls and leaf dots, then packs the trimmed
 * pictures into the sheet as animation entries. drawPlants() walks the block types and draws a
 * plant three times with a different sway, through a PlantPen that shifts points sideways by
 * height, so the drawing functions work in upright coordinates and know nothing of the motion.
 * place() then anchors all pictures at the same ground point. The mushroom skips the pen and has
 * one still picture.
 */
#include "tools/spritegen/PlantArt.h"

#include "tools/spritegen/BlockGeometry.h"
#include "tools/spritegen/Paint.h"
#include "tools/spritegen/Vec3.h"

#include <cmath>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

// Heights count upward from row 31, so 31 is the tallest that still fits, and four rows stay free
// below the base for the outline.
constexpr int kWidth = 30, kHeight = 36;
constexpr int kBaseX = 15, kBaseY = 32;  // the first row below the plant
constexpr int kFirstSeedling = 10, kFirstFlower = 26;

Rgba s(Hue h, int level) { return shade(h, level); }

// A plant drawn with its top pushed sideways by `sway` pixels; the push
// grows with the height above the ground.
class PlantPen {
public:
    PlantPen(Canvas& c, float sway) : c_(c), sway_(sway) {}

    int x(float px, float height) const
    {
        // Full shift from a height of 20 up, in proportion below it. With a sway of 1.2 a dot at
        // column 15 stays put at height 5 (15.3) and moves to 16 at height 10 (15.6), so the foot
        // never slides.
        return static_cast<int>(std::lround(px + sway_ * std::min(1.0f, height / 20.0f)));
    }
    // (px, h): h pixels above the ground.
    void dot(float px, float h, Rgba colour) { c_.setPixel(x(px, h), kBaseY - 1 - static_cast<int>(h), colour); }
    void stalk(float x0, float h0, float x1, float h1, Rgba colour)
    {
        // The added 1 keeps steps above zero when both ends coincide, and makes each step shorter
        // than a pixel so the line has no gaps. A stalk from height 0 to 12 takes 13 steps.
        const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(h1 - h0)))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / steps;
            dot(x0 + (x1 - x0) * t, h0 + (h1 - h0) * t, colour);
        }
    }
    void ball(float cx, float h, int rx, int ry, Hue hue, int base)
    {
        const int px = x(cx, h), py = kBaseY - 1 - static_cast<int>(h);
        // Right and bottom are exclusive, so the + 1 makes the size odd: rx 4 gives 9 columns with
        // the centre on a pixel.
        litEllipse(c_, {px - rx, py - ry, px + rx + 1, py + ry + 1}, hue, base);
    }
    void leafPair(float cx, float h, Hue hue, int base)
    {
        for (int i = 1; i <= 3; ++i) {
            // The third dot turns up at the tip, and the left leaf is lighter than the right
            // because light comes from the left.
            dot(cx - i, h + (i == 3 ? 1 : 0), s(hue, base + (i == 1 ? 1 : 0)));
            dot(cx + i, h + (i == 3 ? 1 : 0), s(hue, base));
        }
        dot(cx - 2, h + 1, s(hue, base + 1));
        dot(cx + 2, h + 1, s(hue, base - 1));
    }
    Canvas& canvas() { return c_; }

private:
    Canvas& c_;
    float sway_;
};

struct FruitColour {
    Hue hue;
    int level;
};

// The colour a seedling's fruit shows, by item id 1-16.
FruitColour fruitColour(int item)
{
    static const FruitColour colours[17] = {
        {Hue::Red, 0},    {Hue::Red, 0},   {Hue::Red, 1},    {Hue::Red, -1},   {Hue::Pink, 1},  {Hue::Orange, 0},
        {Hue::Grass, 2},  {Hue::Gold, 1},  {Hue::Gold, 2},   {Hue::Orange, 1}, {Hue::Grass, 1}, {Hue::Wood, 0},
        {Hue::Grass, -1}, {Hue::Purple, 0}, {Hue::Blue, 0},  {Hue::Wood, -1},  {Hue::Wood, -1}};
    // Slot 0 is the fallback for ids outside 1-16 and has the same colour as item 1.
    return colours[item < 0 || item > 16 ? 0 : item];
}

void drawGrass(PlantPen& pen)
{
    const float blades[9][3] = {{-8, 8, -4}, {-6, 11, -3}, {-4, 14, -2}, {-2, 17, -1}, {0, 13, 0},
                                {2, 16, 1},  {4, 12, 2},  {6, 10, 3},  {8, 7, 4}};
    for (int i = 0; i < 9; ++i) {
        const float bx = blades[i][0], h = blades[i][1], lean = blades[i][2];
        pen.stalk(kBaseX + bx, 0, kBaseX + bx + lean, h, s(Hue::Grass, i % 2 ? 0 : 1));
        // A darker second stroke one column to the right gives the blade a thick foot: 55% of the
        // height, so a blade of 17 gets about 9.
        pen.stalk(kBaseX + bx + 1, 0, kBaseX + bx + 1 + lean * 0.6f, h * 0.55f, s(Hue::Grass, -1));
    }
}

void drawSeedling(PlantPen& pen, int type)
{
    const int item = type - kFirstSeedling + 1;
    const FruitColour fruit = fruitColour(item);
    const float cx = kBaseX;
    switch (item) {
    case 2:   // Strawberry
    case 14:  // Blueberry
    case 11:  // Kiwi: low bushes with the fruit among the leaves
        pen.ball(cx, 5, 9, 6, Hue::Leaf, 0);
        pen.ball(cx - 4, 8, 5, 4, Hue::Leaf, 1);
        for (int i = 0; i < 4; ++i) {
            pen.ball(cx - 6 + i * 4, 2.0f + (i % 2) * 4, 1, 1, fruit.hue, fruit.level);
        }
        break;
    case 10:  // Melon
    case 12:  // Watermelon: a sprawling vine and a fruit on the ground
        pen.leafPair(cx - 6, 2, Hue::Leaf, 0);
        pen.leafPair(cx + 6, 4, Hue::Leaf, 0);
        pen.stalk(cx - 9, 1, cx + 9, 3, s(Hue::Leaf, -1));
        pen.ball(cx + 1, 4, 6, 4, fruit.hue, fruit.level);
        if (item == 12) {
            for (int i = -4; i <= 4; i += 3) {
                pen.stalk(cx + 1 + i, 1, cx + 1 + i, 7, s(Hue::Grass, -2));
            }
        }
        break;
    case 13:  // Grape: a stake with a vine and a hanging bunch
        pen.stalk(cx, 0, cx, 20, s(Hue::Wood, 0));
        pen.stalk(cx + 1, 0, cx + 1, 20, s(Hue::Wood, -1));
        pen.ball(cx - 2, 18, 6, 4, Hue::Leaf, 0);
        pen.ball(cx + 4, 14, 2, 3, Hue::Purple, 0);
        pen.ball(cx + 3, 11, 1, 2, Hue::Purple, -1);
        break;
    case 8:   // Banana
    case 16:  // Coconut: a young palm with drooping fronds
        pen.stalk(cx, 0, cx + 1, 17, s(Hue::Wood, 0));
        pen.stalk(cx + 1, 0, cx + 2, 17, s(Hue::Wood, -1));
        for (int frond = -2; frond <= 2; ++frond) {
            if (frond == 0) {
                continue;
            }
            const float dir = frond < 0 ? -1.0f : 1.0f, reach = std::abs(frond) == 1 ? 6.0f : 10.0f;
            float px = cx + 1.5f, ph = 18;
            for (int i = 1; i <= 8; ++i) {
                const float t = i / 8.0f;
                // A parabola from the crown: the rise term lifts it first and 9 * t * t pulls it
                // down. The inner fronds end at 18 + 4 - 9 = 13, the outer ones at 11.
                const float nx = cx + 1.5f + dir * reach * t, nh = 18 + (std::abs(frond) == 1 ? 4 : 2) * t - 9 * t * t;
                pen.stalk(px, ph, nx, nh, s(Hue::Leaf, 1));
                pen.dot(nx, nh - 1, s(Hue::Leaf, -1));
                px = nx;
                ph = nh;
            }
        }
        pen.ball(cx + 1.5f, 19, 2, 1, Hue::Leaf, 1);
        if (item == 8) {
            pen.ball(cx + 4, 14, 1, 3, fruit.hue, fruit.level);
            pen.ball(cx - 1, 14, 1, 3, fruit.hue, fruit.level);
        } else {
            pen.ball(cx + 4, 15, 2, 2, fruit.hue, fruit.level);
            pen.ball(cx - 1, 15, 2, 2, fruit.hue, fruit.level);
        }
        break;
    case 9:  // Pineapple: a spiky rosette with the fruit in its heart
        for (int i = -3; i <= 3; ++i) {
            // The middle leaf reaches height 12, and each step outward lowers the tip by 2, to 6
            // at nine columns out.
            pen.stalk(cx, 1, cx + i * 3, 6 + (3 - std::abs(i)) * 2, s(Hue::Leaf, std::abs(i) % 2));
        }
        pen.ball(cx, 7, 3, 4, fruit.hue, fruit.level);
        pen.stalk(cx, 11, cx, 14, s(Hue::Leaf, 1));
        break;
    // Items 1, 3 to 7 and 15 come here and differ in fruit colour alone.
    default:  // a sapling with a round crown and its fruit
        pen.stalk(cx, 0, cx, 12, s(Hue::Wood, 0));
        pen.stalk(cx + 1, 0, cx + 1, 11, s(Hue::Wood, -1));
        pen.ball(cx, 17, 8, 7, Hue::Leaf, 0);
        pen.ball(cx - 3, 20, 4, 3, Hue::Leaf, 1);
        pen.ball(cx - 4, 14, 1, 1, fruit.hue, fruit.level);
        pen.ball(cx + 4, 13, 1, 1, fruit.hue, fruit.level);
        pen.ball(cx + 1, 18, 1, 1, fruit.hue, fruit.level);
        pen.ball(cx - 1, 22, 1, 1, fruit.hue, fruit.level);
        break;
    }
}

void drawFlower(PlantPen& pen, int type)
{
    const float cx = kBaseX;
    const int flower = type - kFirstFlower;
    // Returns early because it has three stems of its own in place of the shared stem and leaves
    // below.
    if (flower == 3) {  // Lavender: three spikes
        for (int i = -1; i <= 1; ++i) {
            const float x0 = cx + i * 4;
            pen.stalk(cx + i, 0, x0, 12 + (i == 0 ? 4 : 0), s(Hue::Leaf, 0));
            for (int k = 0; k < 4; ++k) {
                pen.dot(x0 - 1, 12.0f + k * 2 + (i == 0 ? 4 : 0), s(Hue::Purple, 1));
                pen.dot(x0, 13.0f + k * 2 + (i == 0 ? 4 : 0), s(Hue::Purple, 0));
            }
        }
        return;
    }
    // The lower stem leaves room for the larger head: its ball is centred at 15 and reaches up to
    // 21.
    const float h = flower == 5 ? 10 : 14;
    pen.stalk(cx, 0, cx, h, s(Hue::Leaf, 0));
    pen.leafPair(cx, 4, Hue::Leaf, 1);
    pen.leafPair(cx, 8, Hue::Leaf, 0);
    switch (flower) {
    case 0:  // Dandelion
        pen.ball(cx, h + 4, 4, 4, Hue::Gold, 1);
        pen.dot(cx, h + 4, s(Hue::Orange, 0));
        pen.dot(cx + 1, h + 4, s(Hue::Orange, 1));
        break;
    case 1:  // Tulip: a cup with three points
        pen.ball(cx, h + 3, 3, 4, Hue::Red, 0);
        pen.dot(cx - 2, h + 7, s(Hue::Red, 1));
        pen.dot(cx, h + 8, s(Hue::Red, 1));
        pen.dot(cx + 2, h + 7, s(Hue::Red, 0));
        break;
    case 2:  // Rose
        pen.ball(cx, h + 4, 4, 4, Hue::Pink, 0);
        pen.dot(cx, h + 4, s(Hue::Red, -1));
        pen.dot(cx + 1, h + 5, s(Hue::Red, 0));
        pen.dot(cx - 1, h + 3, s(Hue::Red, 0));
        pen.dot(cx - 2, h + 6, s(Hue::Pink, 2));
        break;
    case 4:  // Lily: five white petals round a gold heart
        for (int i = 0; i < 5; ++i) {
            const float a = (i * 72 - 90) * kDegrees;
            // Heights grow upward, so the sine is subtracted: petal 0 at -90 degrees ends at h +
            // 9, straight above the heart.
            pen.stalk(cx, h + 4, cx + std::cos(a) * 5, h + 4 - std::sin(a) * 5, s(Hue::Paper, i < 3 ? 2 : 0));
            pen.stalk(cx + 1, h + 4, cx + 1 + std::cos(a) * 4, h + 4 - std::sin(a) * 4, s(Hue::Paper, 1));
        }
        pen.dot(cx, h + 4, s(Hue::Gold, 1));
        pen.dot(cx + 1, h + 4, s(Hue::Gold, 2));
        break;
    case 5:  // Hydrangea: a ball of small blue florets
        pen.ball(cx, h + 5, 7, 6, Hue::Blue, 1);
        for (int i = 0; i < 7; ++i) {
            // The multipliers scatter the florets without random numbers; the heights come out as
            // 0, 5, 3, 1, 6, 4, 2, so no two share a row.
            pen.dot(cx - 4 + (i * 3) % 9, h + 2.0f + (i * 5) % 7, s(Hue::Cyan, 1));
        }
        break;
    default:
        break;
    }
}

void drawMushroom(Canvas& c)
{
    c.fillRect({kBaseX - 2, kBaseY - 8, kBaseX + 3, kBaseY}, s(Hue::Paper, 0));
    c.fillRect({kBaseX - 2, kBaseY - 8, kBaseX - 1, kBaseY}, s(Hue::Paper, 2));
    litEllipse(c, {kBaseX - 8, kBaseY - 17, kBaseX + 9, kBaseY - 6}, Hue::Gold, 1);
    c.fillRect({kBaseX - 8, kBaseY - 8, kBaseX + 9, kBaseY - 7}, s(Hue::Gold, -1));
    for (const auto& [dx, dy] : {std::pair{-4, -14}, std::pair{2, -15}, std::pair{5, -11}, std::pair{-1, -11}}) {
        c.setPixel(kBaseX + dx, kBaseY + dy, s(Hue::Paper, 2));
        c.setPixel(kBaseX + dx + 1, kBaseY + dy, s(Hue::Paper, 1));
    }
    c.outlineShapes({0, 0, kWidth, kHeight}, kOutline);
    // A glint, outside the outline, so the mushroom catches the eye.
    c.setPixel(kBaseX + 9, kBaseY - 18, s(Hue::Gold, 2));
    c.setPixel(kBaseX + 10, kBaseY - 19, s(Hue::Paper, 2));
}

// Places an entry's pictures together in one image, each trimmed to what
// was drawn, with the plant's base on the position.
std::vector<Frame> place(Atlas& sheet, const std::vector<Canvas>& pictures)
{
    std::vector<Atlas::Piece> pieces;
    for (const Canvas& c : pictures) {
        pieces.push_back({&c, opaqueBounds(c, {0, 0, kWidth, kHeight})});
    }
    std::vector<Frame> frames;
    // Relies on places coming back in the order of the pieces, which point at canvases the caller
    // still holds.
    const std::vector<Atlas::Place> places = sheet.addGroup(pieces);
    for (size_t i = 0; i < places.size(); ++i) {
        // Trimming differs from frame to frame, so each offset is measured from its own trimmed
        // corner. With left 4 the offset is 15 - 4 = 11; without this the plant would jump as it
        // sways.
        frames.push_back({sheet.imageName(places[i].image), places[i].rect,
                          static_cast<float>(kBaseX - pieces[i].from.left),
                          static_cast<float>(kBaseY - kStandDrop - pieces[i].from.top)});
    }
    return frames;
}

} // namespace


std::map<int, AnimEntry> drawPlants(Atlas& sheet)
{
    std::map<int, AnimEntry> entries;
    // Frame 0 is upright, 1 leans right and 2 leans left; cycle below refers to them by these
    // numbers.
    const float sways[3] = {0, 1.2f, -1.2f};
    for (int type = 1; type <= 31; ++type) {
        if (type >= 2 && type <= 8) {
            continue;  // containers, Dirt and the tree are not plants
        }
        AnimEntry entry;
        if (type == kMushroomType) {
            std::vector<Canvas> pictures(1, Canvas(kWidth, kHeight));
            drawMushroom(pictures[0]);
            entry.frames = place(sheet, pictures);
            entry.sequence = {0};
            entries[type] = std::move(entry);
            continue;
        }
        std::vector<Canvas> pictures;
        for (float sway : sways) {
            pictures.emplace_back(kWidth, kHeight);
            // Valid until the next emplace_back may move the canvases, so the pen is made anew in
            // each round.
            Canvas& c = pictures.back();
            PlantPen pen(c, sway);
            if (type == 1) {
                drawGrass(pen);
            } else if (type < kFirstFlower) {
                drawSeedling(pen, type);
            } else {
                drawFlower(pen, type);
            }
            c.outlineShapes({0, 0, kWidth, kHeight}, kOutline);
        }
        entry.frames = place(sheet, pictures);
        // Rest, sway one way, rest, sway the other; each kind starts at its
        // own point of the cycle so a meadow does not move in step.
        const uint32_t cycle[4] = {0, 1, 0, 2};
        // 37 shares no factor with 120, so the types here all get different phases: grass starts
        // at 37, type 26 at 2.
        const int phase = (type * 37) % kPlantSteps;
        for (int step = 0; step < kPlantSteps; ++step) {
            // Each of the four cycle slots lasts 30 steps. Grass begins at 37, in slot 1, and
            // returns to rest after 23 steps. kPlantSteps must divide by 4, or the index could
            // reach 4.
            entry.sequence.push_back(cycle[((step + phase) % kPlantSteps) / (kPlantSteps / 4)]);
        }
        entries[type] = std::move(entry);
    }
    return entries;
}


} // namespace spritegen
