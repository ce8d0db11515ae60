/*
 * Paints the title's landscape in layers from back to front, each covering what lies behind it.
 * The terrain layers work by column: a height from polyline, noise or both gives the top row, and
 * the rows below it are filled to the bottom of the picture. The public methods build each picture
 * on its own panel and copy it into the image. In the foreground only the lanterns and the glints
 * on the gems depend on the frame number.
 */
#include "tools/imagegen/TitleScenery.h"

#include "tools/imagegen/Dither.h"
#include "tools/imagegen/PixelMap.h"
#include "tools/imagekit/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace imagegen {

using imagekit::Canvas;
using imagekit::Hue;
using imagekit::Rect;
using imagekit::Rgba;
using imagekit::shade;

namespace {

constexpr int W = TitleScenery::kWidth;
constexpr int H = TitleScenery::kHeight;

struct Point {
    int x, y;
};

// Noise that changes smoothly over `period` columns.
double smoothNoise(int x, int period, uint32_t seed)
{
    // Rounds down for negative x too, where plain division would round toward zero: x = -6 with
    // period 40 gives cell -1 and t = 0.85. drawForest asks for such columns for its first tree.
    const int cell = x >= 0 ? x / period : (x - period + 1) / period;
    const double t = double(x - cell * period) / period;
    const double s = t * t * (3 - 2 * t);
    return Dither::noise(cell, seed) * (1 - s) + Dither::noise(cell + 1, seed) * s;
}

// The height of a polyline at column x (points sorted by x).
double polyline(const std::vector<Point>& points, int x)
{
    // Columns before the first point keep its height, and those past the last point keep the last
    // one. The list must not be empty.
    if (x <= points.front().x) {
        return points.front().y;
    }
    for (size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].x) {
            // Neighbouring points must differ in x, or this divides by zero. Between {28, 96} and
            // {62, 112}, column 45 gives t = 0.5 and height 104.
            const double t = double(x - points[i - 1].x) / (points[i].x - points[i - 1].x);
            return points[i - 1].y + t * (points[i].y - points[i - 1].y);
        }
    }
    return points.back().y;
}

struct Stop {
    int row;
    Rgba colour;
};

// Stops must be sorted by row, each row used once. Row 30 of the sky falls between the stops at 14
// and 46, so Dither::pick gets those two colours with t = 0.5.
Rgba gradient(const std::vector<Stop>& stops, int x, int y)
{
    if (y <= stops.front().row) {
        return stops.front().colour;
    }
    for (size_t i = 1; i < stops.size(); ++i) {
        if (y < stops[i].row) {
            const double t = double(y - stops[i - 1].row) / (stops[i].row - stops[i - 1].row);
            return Dither::pick(stops[i - 1].colour, stops[i].colour, t, x, y);
        }
    }
    return stops.back().colour;
}

// ---- the backdrop -------------------------------------------------------

const std::vector<Point>& farPeaks()
{
    // Peaks and the dips between them take turns. Every peak has y below 100 and every dip has y
    // of 104 or more, which the snow test in drawFarMountains relies on to leave the dips bare.
    static const std::vector<Point> peaks = {
        {-10, 130}, {28, 96},  {62, 112},  {98, 72},  {134, 108}, {166, 90},  {204, 116}, {242, 76},
        {278, 104}, {314, 62}, {352, 106}, {388, 86}, {424, 114}, {458, 78},  {492, 110},
    };
    return peaks;
}

void drawSky(Canvas& canvas, int top)
{
    // White at the top edge, where the title's white canvas goes on above,
    // deepest blue in the middle, hazy again toward the mountains.
    const std::vector<Stop> sky = {
        {0, shade(Hue::Paper, 2)}, {14, shade(Hue::Metal, 2)}, {46, shade(Hue::Blue, 2)},
        {78, shade(Hue::Blue, 1)}, {118, shade(Hue::Blue, 2)}, {150, shade(Hue::Cyan, 2)},
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            canvas.setPixel(x, top + y, gradient(sky, x, y));
        }
    }
    // A pale sun high on the left.
    canvas.fillCircle(70, top + 36, 12, shade(Hue::Paper, 1));
    canvas.fillCircle(70, top + 36, 10, shade(Hue::Paper, 2));
}

void drawFarMountains(Canvas& canvas, int top)
{
    const std::vector<Point>& peaks = farPeaks();
    const Rgba haze = shade(Hue::Cyan, 2);
    for (int x = 0; x < W; ++x) {
        const double ridge = polyline(peaks, x) + 1.5 * smoothNoise(x, 5, 11) + 0.6 * Dither::noise(x, 12);
        // The peak whose slopes this column is on: the nearest one.
        const Point* peak = &peaks.front();
        for (const Point& p : peaks) {
            if (std::abs(p.x - x) < std::abs(peak->x - x)) {
                peak = &p;
            }
        }
        for (int y = int(std::ceil(ridge)); y < H; ++y) {
            // Lit from the left: the shadow side starts at a crease that
            // runs down and to the right from the peak.
            const double crease = peak->x + (y - peak->y) * 0.35 + 2.0 * smoothNoise(y, 6, 13 + peak->x);
            // The crease moves 0.35 columns right per row, so 20 rows below the point it stands
            // about 7 columns to the right, give or take the noise.
            const bool lit = x < crease;
            const int depth = y - int(ridge);
            Rgba c;
            // Snow needs a high point, a row near that point's height and a place close under the
            // ridge. For the peak at row 62 it ends at about row 76, with a ragged edge from the
            // noise.
            if (peak->y < 100 && y < peak->y + 14 + 3 * smoothNoise(x, 7, 14) && depth < 16) {
                c = lit ? shade(Hue::Paper, 2) : shade(Hue::Metal, 1);  // snow
            } else {
                c = lit ? shade(Hue::Blue, 1) : shade(Hue::Blue, 0);
            }
            // Farther down the mountains sink into the haze of the valley,
            // through a short dithered band.
            const double t = std::clamp((y - 122.0) / 12.0, 0.0, 1.0);
            // t is 0 down to row 122, 0.5 at row 128 and 1 from row 134, so the mountains are
            // plain haze by the hills' base row of 148.
            canvas.setPixel(x, top + y, Dither::pick(c, haze, t, x, y));
        }
    }
}

void drawHills(Canvas& canvas, int top)
{
    for (int x = 0; x < W; ++x) {
        const int ridge = int(148 + 12 * smoothNoise(x, 70, 21) + 4 * smoothNoise(x, 17, 22));
        for (int y = ridge; y < H; ++y) {
            const int depth = y - ridge;
            Rgba c = depth < 2 ? shade(Hue::Leaf, 1) : Dither::pick(shade(Hue::Leaf, 0), shade(Hue::Leaf, -1),
                                                                    std::clamp(depth / 30.0, 0.0, 1.0), x, y);
            canvas.setPixel(x, top + y, c);
        }
    }
}

// Centres stand at most 8 columns apart and a full cone is 9 wide, so neighbouring trees close
// into one mass below their tips. Starting at tree -1 and running on to W / 6 covers both borders,
// and the columns that fall outside are skipped.
void drawForest(Canvas& canvas, int top)
{
    // A band of treetops: each tree a little cone, lit on its left.
    for (int tree = -1; tree < W / 6 + 1; ++tree) {
        const int cx = tree * 6 + int(Dither::hash(tree, 31) % 3);
        const int tip = int(186 + 5 * smoothNoise(cx, 40, 32) - Dither::hash(tree, 33) % 6);
        for (int y = tip; y < H; ++y) {
            const int half = std::min(4, (y - tip) / 2);
            for (int x = cx - half; x <= cx + half; ++x) {
                if (x < 0 || x >= W) {
                    continue;
                }
                const bool edge = x == cx - half && y - tip < 9;
                const Rgba c = edge ? shade(Hue::Leaf, 0)
                                    : Dither::pick(shade(Hue::Leaf, -1), shade(Hue::Leaf, -2),
                                                   std::clamp((y - tip) / 24.0, 0.0, 1.0), x, y);
                canvas.setPixel(x, top + y, c);
            }
        }
    }
}

// ---- the foreground -----------------------------------------------------

const std::vector<Point>& leftCliff()
{
    // The last point, at row 232, lies under the grass that drawGround starts near row 224, so the
    // foot of the cliff ends up buried.
    static const std::vector<Point> edge = {{-4, 116}, {22, 112}, {44, 124}, {70, 146},
                                            {96, 170}, {122, 198}, {146, 222}, {160, 232}};
    return edge;
}

const std::vector<Point>& rightCliff()
{
    static const std::vector<Point> edge = {{340, 232}, {356, 220}, {376, 192}, {398, 162},
                                            {424, 132}, {452, 108}, {484, 98}};
    return edge;
}

constexpr int kMoundX = 274;
constexpr int kMoundHalf = 58;
constexpr int kMoundTop = 170;

double groundTop(int x)
{
    return 224 + 2 * smoothNoise(x, 16, 41);
}

double moundTop(int x)
{
    // A parabola from row 170 at the centre to row 230 at either side, where it goes under the
    // ground. At x = 303, d = 0.5 gives row 185 before the noise.
    const double d = double(x - kMoundX) / kMoundHalf;
    return kMoundTop + d * d * (230 - kMoundTop) + 1.5 * smoothNoise(x, 6, 42);
}

// Rock lit from the left: faces turned that way (lit) take the lighter ramp.
void drawRock(Canvas& canvas, int top, int x, int y, int depth, uint32_t seed, bool lit)
{
    // Lit rock uses shades 2 down to -1 and unlit rock 1 down to -2, since the rim adds one to
    // base and the cracks take two away.
    const int base = lit ? 1 : 0;
    Rgba c;
    if (depth < 2) {
        c = shade(Hue::Stone, base + 1);
    } else {
        c = Dither::pick(shade(Hue::Stone, base), shade(Hue::Stone, base - 1), std::clamp(depth / 40.0, 0.0, 1.0), x,
                         y);
        // Strata and cracks.
        if ((y + int(3 * smoothNoise(x, 11, seed))) % 9 == 0 && Dither::hash(x / 3, seed + y) % 4 != 0) {
            // A dark line about every ninth row, bent by the noise. Hashing x / 3 keeps or drops
            // it three columns at a time, and about one piece in four is left out.
            c = shade(Hue::Stone, base - 2);
        }
    }
    canvas.setPixel(x, top + y, c);
}

void drawCliffs(Canvas& canvas, int top)
{
    for (int x = 0; x < W; ++x) {
        const int left = int(polyline(leftCliff(), x) + 2 * smoothNoise(x, 7, 51));
        const int right = int(polyline(rightCliff(), x) + 2 * smoothNoise(x, 7, 52));
        // H means no rock, as the fill loop then has nothing to do. The limits at 200 and 320 are
        // needed because polyline holds its end heights, which would carry both cliffs across the
        // middle.
        const int edge = std::min(x < 200 ? left : H, x > 320 ? right : H);
        for (int y = edge; y < H; ++y) {
            // The right cliff faces the light; the left one turns away.
            drawRock(canvas, top, x, y, y - edge, 53, x > 320);
        }
    }
}

void drawMound(Canvas& canvas, int top)
{
    for (int x = kMoundX - kMoundHalf; x <= kMoundX + kMoundHalf; ++x) {
        const int edge = int(moundTop(x));
        for (int y = edge; y < H; ++y) {
            const int depth = y - edge;
            if (depth < 3) {
                canvas.setPixel(x, top + y, depth == 0 ? shade(Hue::Grass, 2) : shade(Hue::Grass, depth == 1 ? 1 : 0));
            } else {
                // depth is at least 3 here, so drawRock does not add its bright rim under the
                // turf.
                drawRock(canvas, top, x, y, depth, 61, x < kMoundX);
            }
        }
    }
}

// Runs after the cliffs and the mound, because it paints over their feet. Turf takes the first
// four rows, then the dirt darkens over ten more.
void drawGround(Canvas& canvas, int top)
{
    for (int x = 0; x < W; ++x) {
        const int edge = int(groundTop(x));
        for (int y = edge; y < H; ++y) {
            const int depth = y - edge;
            Rgba c;
            if (depth == 0) {
                c = shade(Hue::Grass, 2);
            } else if (depth < 3) {
                c = shade(Hue::Grass, 1);
            } else if (depth < 4) {
                c = shade(Hue::Grass, -1);
            } else {
                c = Dither::pick(shade(Hue::Dirt, 0), shade(Hue::Dirt, -1), std::clamp((depth - 4) / 10.0, 0.0, 1.0),
                                 x, y);
                if (Dither::hash(x * 31 + y, 71) % 37 == 0) {
                    c = shade(Hue::Stone, 1);  // a pebble
                }
            }
            canvas.setPixel(x, top + y, c);
        }
        // Tufts of grass along the top.
        if (Dither::hash(x, 72) % 7 == 0) {
            canvas.setPixel(x, top + edge - 1, shade(Hue::Grass, 1));
            if (Dither::hash(x, 73) % 2 == 0) {
                canvas.setPixel(x, top + edge - 2, shade(Hue::Grass, 2));
            }
        }
    }
}

void drawPines(Canvas& canvas, int top)
{
    const Legend legend = {{'k', shade(Hue::Ink, -2)}, {'L', shade(Hue::Leaf, 0)}, {'l', shade(Hue::Leaf, -1)},
                           {'d', shade(Hue::Leaf, -2)}, {'t', shade(Hue::Wood, -1)}};
    const PixelMap pine = {
        "....k....",
        "...kLk...",
        "...kLlk..",
        "..kLLlk..",
        "..kLlldk.",
        ".kLLlldk.",
        "..kLlldk.",
        ".kLLllldk",
        "kLLllllddk",
        ".kkLlldkk.",
        ".kLLllldk.",
        "kLLlllllddk",
        "kkkkktkkkkk",
        "....ktk....",
        "....ktk....",
    };
    struct Tree {
        int x;
        const std::vector<Point>* edge;
    };
    const Tree trees[] = {{12, &leftCliff()}, {34, &leftCliff()}, {58, &leftCliff()},
                          {430, &rightCliff()}, {452, &rightCliff()}, {470, &rightCliff()}};
    for (const Tree& tree : trees) {
        // x + 5 is the trunk's column in the map. The tree at 12 reads the cliff at column 17,
        // gets row 112 and so base 114, and fills rows 99 to 113. The extra 2 sinks its foot into
        // the rock, whose noise is not counted here.
        const int base = int(polyline(*tree.edge, tree.x + 5)) + 2;
        pine.draw(canvas, tree.x, top + base - pine.height(), legend);
    }
}

void drawMine(Canvas& canvas, int top, int frame)
{
    const int left = kMoundX - 16, right = kMoundX + 16;  // the opening
    // The floor lies below the grass line near row 224, so the mouth cuts through the turf and
    // must be drawn after drawGround. Its first row, lintel + 2, is covered by the lintel beam,
    // which leaves no gap.
    const int lintel = 187, floor = 226;
    // The dark mouth, rounded at the top.
    for (int y = lintel + 2; y < floor; ++y) {
        for (int x = left; x < right; ++x) {
            const double t = std::clamp((y - lintel) / 20.0, 0.0, 1.0);
            canvas.setPixel(x, top + y, Dither::pick(shade(Hue::Ink, -1), shade(Hue::Ink, -2), t, x, y));
        }
    }
    // Timber frame: two posts and a lintel, lit on the left.
    const Rgba ink = shade(Hue::Ink, -2);
    // Takes a rectangle without top and adds it itself. The fills build on each other: ink one
    // pixel larger all round, then wood, then the light left and top edges. The dark right edge
    // starts one row down to keep the top highlight whole.
    auto beam = [&](Rect r) {
        canvas.fillRect({r.left - 1, top + r.top - 1, r.right + 1, top + r.bottom + 1}, ink);
        canvas.fillRect({r.left, top + r.top, r.right, top + r.bottom}, shade(Hue::Wood, 0));
        canvas.fillRect({r.left, top + r.top, r.left + 1, top + r.bottom}, shade(Hue::Wood, 1));
        canvas.fillRect({r.left, top + r.top, r.right, top + r.top + 1}, shade(Hue::Wood, 1));
        canvas.fillRect({r.right - 1, top + r.top + 1, r.right, top + r.bottom}, shade(Hue::Wood, -1));
    };
    beam({left - 5, lintel + 3, left, floor});
    beam({right, lintel + 3, right + 5, floor});
    beam({left - 9, lintel - 3, right + 9, lintel + 3});
    // Lanterns on hooks below the lintel's ends; their flames flicker
    // through the three frames and their glow breathes with them.
    const int glow[TitleScenery::kFrames] = {7, 9, 8};
    const PixelMap flames[TitleScenery::kFrames] = {
        {"..k..", ".kkk.", "kmmmk", "kyyyk", "kFWFk", "kyFyk", "kmmmk", ".kkk."},
        {"..k..", ".kkk.", "kmmmk", "kyFyk", "kFWFk", "kyFyk", "kmmmk", ".kkk."},
        {"..k..", ".kkk.", "kmmmk", "kFFyk", "kFWyk", "kyFyk", "kmmmk", ".kkk."},
    };
    const Legend legend = {{'k', ink},
                           {'m', shade(Hue::Metal, -1)},
                           {'y', shade(Hue::Orange, 1)},
                           {'F', shade(Hue::Gold, 2)},
                           {'W', shade(Hue::Paper, 2)}};
    // Guards both arrays. A frame out of range shows the nearest lantern here, while in drawGems
    // it matches no stone and gives no glint.
    const int f = std::clamp(frame, 0, TitleScenery::kFrames - 1);
    Rgba light = shade(Hue::Gold, 2);
    light.a = 110;
    const Canvas dot(1, 1, light);
    for (int cx : {left - 12, right + 12}) {
        const int cy = lintel + 10;
        const int r = glow[f];
        for (int y = -r; y <= r; ++y) {
            for (int x = -r; x <= r; ++x) {
                if (x * x + y * y <= r * r) {
                    const double t = 1.0 - std::sqrt(double(x * x + y * y)) / r;
                    // The share falls from 0.9 at the centre to 0 at the rim: with r = 8, a pixel
                    // 4 away passes 0.45.
                    if (Dither::on(t * 0.9, cx + x, cy + y)) {
                        canvas.blit(dot, {0, 0, 1, 1}, cx + x, top + cy + y);
                    }
                }
            }
        }
        canvas.fillRect({cx, top + lintel + 3, cx + 1, top + lintel + 6}, ink);  // the hook's chain
        // The chain fills rows 190 to 192 and the lantern starts at 193. It follows the glow,
        // which would otherwise speckle it.
        flames[f].draw(canvas, cx - 2, top + cy - 4, legend);
    }
}

void drawRails(Canvas& canvas, int top)
{
    const int from = 150, to = kMoundX - 16;
    for (int x = from; x < to; x += 5) {
        canvas.fillRect({x, top + 228, x + 3, top + 231}, shade(Hue::Wood, -1));  // sleepers
    }
    canvas.fillRect({from, top + 227, to, top + 228}, shade(Hue::Metal, 2));
    // Covers the last row of the sleepers, so the rails must be drawn after them.
    canvas.fillRect({from, top + 230, to, top + 231}, shade(Hue::Metal, 1));
}

struct Gem {
    int x, y;
    Hue hue;
};

// Ore set in the rock and heaped in the cart; a few catch the light.
const std::vector<Gem>& gems()
{
    // A stone's place in the list decides the frame in which it glints, so inserting an entry
    // shifts the glints of those after it.
    static const std::vector<Gem> table = {
        {30, 150, Hue::Cyan},   {64, 176, Hue::Purple}, {96, 196, Hue::Red},    {118, 214, Hue::Gold},
        {250, 204, Hue::Cyan},  {300, 210, Hue::Gold},  {396, 190, Hue::Red},   {420, 160, Hue::Cyan},
        {446, 138, Hue::Purple}, {462, 176, Hue::Gold}, {192, 215, Hue::Cyan},  {200, 214, Hue::Red},
        {208, 215, Hue::Gold},
    };
    return table;
}

void drawGems(Canvas& canvas, int top, int frame)
{
    const Rgba ink = shade(Hue::Ink, -2);
    for (size_t i = 0; i < gems().size(); ++i) {
        const Gem& g = gems()[i];
        const int y = top + g.y;
        canvas.fillRect({g.x - 1, y - 2, g.x + 2, y + 2}, ink);
        // Together the two ink boxes make a 5 x 4 outline without its corners; the 3 x 2 middle is
        // then coloured, with a light pixel at the upper left and a dark one at the lower right.
        canvas.fillRect({g.x - 2, y - 1, g.x + 3, y + 1}, ink);
        canvas.fillRect({g.x - 1, y - 1, g.x + 2, y + 1}, shade(g.hue, 0));
        canvas.setPixel(g.x - 1, y - 1, shade(g.hue, 2));
        canvas.setPixel(g.x + 1, y, shade(g.hue, -1));
        if (int(i % TitleScenery::kFrames) == frame) {
            // A glint: a small white cross beside the stone.
            const Rgba white = shade(Hue::Paper, 2);
            const int sx = g.x + 2, sy = y - 3;
            canvas.fillRect({sx, sy - 2, sx + 1, sy + 3}, white);
            canvas.fillRect({sx - 2, sy, sx + 3, sy + 1}, white);
        }
    }
}

void drawCart(Canvas& canvas, int top)
{
    const Legend legend = {{'k', shade(Hue::Ink, -2)}, {'M', shade(Hue::Metal, 1)}, {'m', shade(Hue::Metal, 0)},
                           {'n', shade(Hue::Metal, -1)}, {'o', shade(Hue::Stone, -1)}, {'w', shade(Hue::Stone, 0)}};
    const PixelMap cart = {
        "....kkkkkkkkkkkkkkkk....",
        "...kwwowwoowwowowwwok...",
        "kkkkkkkkkkkkkkkkkkkkkkkk",
        "kMMMMMMMMMMMMMMMMMMMMMMk",
        "kmmkmmmmmmmmmmmmmmmmkmmk",
        ".kmmmmmmmmmmmmmmmmmmmmk.",
        ".kmmkmmmmmmmmmmmmmmkmmk.",
        "..knnnnnnnnnnnnnnnnnnk..",
        "..kkkkkkkkkkkkkkkkkkkk..",
        "...kkk...........kkk....",
        "..knmnk.........knmnk...",
        "..kmkmk.........kmkmk...",
        "...kkk...........kkk....",
    };
    // Thirteen rows from 214 put the wheels' last row at 226, just above the rail at 227.
    cart.draw(canvas, 184, top + 214, legend);
}

// The order is fixed by overlap: the ground buries the feet of cliffs and mound, the mine cuts
// into mound and ground, and the gems come last because they sit on the rock and on the cart's
// load.
void drawFrame(Canvas& canvas, int top, int frame)
{
    drawCliffs(canvas, top);
    drawPines(canvas, top);
    drawMound(canvas, top);
    drawGround(canvas, top);
    drawRails(canvas, top);
    drawMine(canvas, top, frame);
    drawCart(canvas, top);
    drawGems(canvas, top, frame);
}

} // namespace

// Each picture is drawn on a canvas of its own size, so nothing of it can
// reach the neighbouring pictures of the image.
void TitleScenery::drawBackdrop(Canvas& canvas, int top)
{
    Canvas panel(W, H);
    drawSky(panel, 0);
    drawFarMountains(panel, 0);
    drawHills(panel, 0);
    drawForest(panel, 0);
    canvas.blit(panel, {0, 0, W, H}, 0, top, imagekit::BlitMode::Copy);
}

void TitleScenery::drawForeground(Canvas& canvas, int top, int frame)
{
    Canvas panel(W, H);
    drawFrame(panel, 0, frame);
    canvas.blit(panel, {0, 0, W, H}, 0, top, imagekit::BlitMode::Copy);
}

void TitleScenery::drawCloud(Canvas& canvas, const Rect& cell, int kind)
{
    // Puffs of white over a flat, faintly blue underside.
    struct Puff {
        int x, y, r;
    };
    // Coordinates are for a cell of 32 x 16 and are not scaled to the cell passed in.
    static const std::vector<Puff> shapes[3] = {
        {{8, 10, 5}, {15, 7, 6}, {23, 9, 5}, {28, 11, 3}, {4, 12, 3}},
        {{7, 11, 4}, {13, 8, 5}, {20, 6, 6}, {26, 10, 4}},
        {{6, 11, 4}, {12, 9, 5}, {18, 10, 4}, {24, 9, 5}, {29, 12, 2}},
    };
    const std::vector<Puff>& puffs = shapes[std::clamp(kind, 0, 2)];
    Canvas cloud(cell.width(), cell.height());
    for (const Puff& p : puffs) {
        cloud.fillCircle(p.x, p.y, p.r, shade(Hue::Metal, 2));
    }
    for (const Puff& p : puffs) {
        // A second pass, since a later puff's blue would otherwise cut across an earlier puff's
        // white. The white disc is one smaller and moved one up and left, which leaves about two
        // pixels of blue at the right and bottom.
        cloud.fillCircle(p.x - 1, p.y - 1, p.r - 1, shade(Hue::Paper, 2));
    }
    canvas.blit(cloud, {0, 0, cloud.width(), cloud.height()}, cell.left, cell.top, imagekit::BlitMode::Copy);
}

} // namespace imagegen
