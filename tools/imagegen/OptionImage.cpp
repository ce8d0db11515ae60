/*
 * Draws the option menu's 512 x 512 image and names its cells from the same tables. The words come
 * from one table of text cells, split into groups that each share a scale; the icons, keys, bar,
 * knob and arrows have fixed rectangles of their own. cells() lists those rectangles and draw()
 * paints into them, so moving an entry moves both the picture and its published cell. The helpers
 * for the pictures work from the top left corner of a cell 32 pixels high and centre on its
 * middle, 16 rows down.
 */
#include "tools/imagegen/OptionImage.h"

#include "tools/imagegen/PixelMap.h"
#include "tools/imagekit/Palette.h"

#include <string>

namespace imagegen {

using imagekit::Canvas;
using imagekit::Hue;
using imagekit::Rect;
using imagekit::Rgba;
using imagekit::shade;

namespace {

// The group of a word decides its size: the words of a group are drawn at the scale of the
// tightest one, so narrowing a single "label" cell can shrink every label. Words such as "Game"
// appear twice because the label and the heading differ in colour and may differ in scale. The
// rectangles must not overlap, since they are all painted on one canvas.
std::vector<TextCell> makeTexts()
{
    std::vector<TextCell> t = {
        // The option menu's rows. Row 4 opens nothing, so its word
        // promises nothing.
        {"menuGame", {0, 0, 56, 32}, "Game", "label"},
        {"menuGraphics", {64, 0, 168, 32}, "Graphics", "label"},
        {"menuVolume", {176, 0, 260, 32}, "Volume", "label"},
        {"menuControls", {264, 0, 376, 32}, "Controls", "label"},
        {"menuReserved", {384, 0, 496, 32}, "Reserved", "label"},
        // Game and graphics pages.
        {"useOnPickUp", {224, 224, 404, 256}, "Use on pick-up", "label"},
        {"windowed", {0, 32, 172, 64}, "Windowed", "label"},
        {"fullScreen", {176, 32, 312, 64}, "Full screen", "label"},
        {"resolutionRow", {320, 32, 452, 64}, "Resolution", "label"},
        {"vsync", {232, 64, 302, 96}, "VSync", "label"},
        {"drawRate", {304, 64, 464, 96}, "Draw rate", "label"},
        {"defaults", {136, 96, 234, 128}, "Defaults", "label"},
        {"screenSize", {0, 64, 226, 96}, "Screen size", "label"},
        // Volume page.
        {"music", {0, 96, 62, 128}, "Music", "label"},
        {"sound", {64, 96, 134, 128}, "Sound", "label"},
        // Controls page, one label per logical button, then its two rows.
        {"controlAttack", {416, 128, 508, 160}, "Attack", "label"},
        {"controlWeapons", {0, 224, 100, 256}, "Weapons", "label"},
        {"controlReload", {392, 96, 476, 128}, "Reload", "label"},
        {"controlJump", {328, 96, 384, 128}, "Jump", "label"},
        {"controlGuard", {96, 128, 166, 160}, "Guard", "label"},
        {"controlBag", {168, 128, 216, 160}, "Bag", "label"},
        {"controlNextSlot", {232, 192, 354, 224}, "Next slot", "label"},
        {"controlPrevSlot", {360, 192, 482, 224}, "Prev slot", "label"},
        {"controlPause", {224, 128, 294, 160}, "Pause", "label"},
        {"controlAux", {456, 32, 498, 64}, "Aux", "label"},  // Tab: nothing in play uses it
        {"controlReset", {296, 128, 366, 160}, "Reset", "label"},
        {"controlBack", {368, 128, 410, 160}, "Back", "label"},
        // The heading line's words.
        {"headingOptions", {64, 192, 140, 224}, "Options", "heading"},
        {"headingGame", {0, 192, 56, 224}, "Game", "heading"},
        {"headingGraphics", {376, 160, 480, 192}, "Graphics", "heading"},
        {"headingResolution", {0, 160, 132, 192}, "Resolution", "heading"},
        {"headingVolume", {144, 192, 228, 224}, "Volume", "heading"},
        {"headingControls", {256, 160, 368, 192}, "Controls", "heading"},
        {"separator", {192, 416, 208, 448}, ">", "heading"},
        // Values.
        {"valueOn", {232, 480, 256, 512}, "On", "value"},
        {"valueOff", {192, 480, 232, 512}, "Off", "value"},
        {"drawRateFull", {88, 448, 192, 480}, "Full", "value"},
        {"drawRateHalf", {448, 480, 480, 512}, "1/2", "value"},
        {"drawRateThird", {480, 480, 512, 512}, "1/3", "value"},
        // Numbers: the volume page puts digits 12 pixels apart and the
        // controls page 8, so they stay at twice the font's size.
        {"percent", {160, 480, 176, 512}, "%", "number", 2},
        {"times", {176, 480, 192, 512}, "x", "number", 2},
    };
    // Digit d fills a 16 pixel column: "digit3" is {48, 480, 64, 512}, and "digit9" ends at 160,
    // where the percent sign begins.
    for (int d = 0; d < 10; ++d) {
        t.push_back({"digit" + std::to_string(d), {16 * d, 480, 16 * d + 16, 512}, std::string(1, char('0' + d)),
                     "number", 2});
    }
    return t;
}

struct Picture {
    const char* name;
    Rect rect;
};

// Order matters: entry i is drawn with map i of iconMap, and entries 1 and 3, the muted pair, get
// the red cross in drawIcons. An icon added here needs its map at the same position there. The
// cells are 16 pixels wide, the width of a map, and leave room in the row for keys and the heading
// separator.
constexpr Picture kIcons[] = {
    {"glyphMusic", {0, 416, 16, 448}},         {"glyphMusicMuted", {16, 416, 32, 448}},
    {"glyphSound", {32, 416, 48, 448}},        {"glyphSoundMuted", {48, 416, 64, 448}},
    {"glyphControls", {64, 416, 80, 448}},     {"glyphDefaults", {80, 416, 96, 448}},
    {"glyphGame", {208, 416, 224, 448}},       {"glyphGraphics", {224, 416, 240, 448}},
    {"glyphReserved", {240, 416, 256, 448}},   {"glyphVsync", {256, 416, 272, 448}},
    {"glyphDrawRate", {272, 416, 288, 448}},   {"glyphWindowed", {288, 416, 304, 448}},
    {"glyphFullScreen", {304, 416, 320, 448}}, {"glyphUseOnPickUp", {336, 416, 352, 448}},
};

struct Key {
    const char* name;
    Rect rect;
    // Lettered on the cap; it has the cell's width less 6 pixels to fit in, 3 on each side for the
    // edge and the margin.
    const char* label;
};

// The widths follow the labels, from 16 pixels for one letter to 35 for "Space". Six keys sit
// between the icons in the row at 416, and four stand side by side in the row at 384, each
// starting where the last ends, so widening one means moving its neighbours.
constexpr Key kKeys[] = {
    {"keyZ", {96, 416, 112, 448}, "Z"},          {"keyA", {112, 416, 128, 448}, "A"},
    {"keyX", {128, 416, 144, 448}, "X"},         {"keyC", {144, 416, 160, 448}, "C"},
    {"keyShift", {160, 416, 192, 448}, "Shift"}, {"keyS", {320, 416, 336, 448}, "S"},
    {"keyCtrl", {0, 384, 30, 416}, "Ctrl"},      {"keyEsc", {30, 384, 53, 416}, "Esc"},
    {"keySpace", {53, 384, 88, 416}, "Space"},   {"keyTab", {88, 384, 112, 416}, "Tab"},
};

// drawBar and drawArrow take their proportions from these widths: the bar's slope is spread over
// its 128 columns, and an arrow 9 wide comes out 17 high.
constexpr Rect kBar{0, 352, 128, 384};
constexpr Rect kKnob{128, 352, 136, 384};
constexpr Rect kArrowRight{144, 352, 153, 384};
constexpr Rect kArrowLeft{160, 352, 169, 384};

const Legend& legend()
{
    // Where a letter has both cases, upper case is one shade level above lower case, as with 'c'
    // and 'C'; 'k' is the outline. The '.' of the maps has no entry here.
    static const Legend table = {
        {'k', shade(Hue::Ink, -2)},   {'w', imagekit::kOpaqueWhite},  {'l', shade(Hue::Paper, -1)},
        {'g', shade(Hue::Metal, 0)},  {'n', shade(Hue::Metal, -1)},   {'c', shade(Hue::Cyan, 1)},
        {'C', shade(Hue::Cyan, 2)},   {'b', shade(Hue::Blue, 0)},     {'B', shade(Hue::Blue, 1)},
        {'r', shade(Hue::Red, 0)},    {'R', shade(Hue::Red, 1)},      {'e', shade(Hue::Leaf, 1)},
        {'d', shade(Hue::Wood, 0)},   {'D', shade(Hue::Wood, 1)},     {'y', shade(Hue::Gold, 1)},
        {'Y', shade(Hue::Gold, 2)},   {'m', shade(Hue::Metal, 2)},    {'o', shade(Hue::Orange, 1)},
    };
    return table;
}

// The option icons: 16 x 16, drawn at the vertical middle of their cell so
// they line up with the words beside them.
const PixelMap& iconMap(int index)
{
    // The maps are built once, on first use, and returned by reference. Each is 16 rows of 16
    // letters; a new letter needs an entry in legend() first. The index must be that of an entry
    // in kIcons, 0 to 13.
    static const PixelMap music = {
        "................",
        "......kkkkkkkk..",
        "......kCCCCCCk..",
        "......kCkkkkCk..",
        "......kCk..kCk..",
        "......kCk..kCk..",
        "......kCk..kCk..",
        "......kCk..kCk..",
        "...kkkkCk..kCk..",
        "..kCCCCCk.kkCk..",
        ".kCCCCCCkkCCCk..",
        ".kCCCCCCkCCCCk..",
        "..kCCCCkkCCCk...",
        "...kkkk.kkkk....",
        "................",
        "................",
    };
    // The same note in grey without its second stem: columns 9 to 15 are empty from row 6 to row
    // 11, which is where drawIcons lays the cross. The muted speaker keeps the same space free.
    static const PixelMap mutedNote = {
        "................",
        "......kkkkkkkk..",
        "......kgggggk...",
        "......kgkkkkk...",
        "......kgk.......",
        "......kgk.......",
        "......kgk.......",
        "......kgk.......",
        "...kkkkgk.......",
        "..kgggggk.......",
        ".kggggggk.......",
        ".kggggggk.......",
        "..kggggk........",
        "...kkkk.........",
        "................",
        "................",
    };
    static const PixelMap sound = {
        "................",
        "......kk........",
        ".....kCk...C....",
        "....kCCk....C...",
        "kkkkCCCk.C...C..",
        "kCCCCCCk..C..C..",
        "kCCCCCCk..C..C..",
        "kCCCCCCk..C..C..",
        "kCCCCCCk..C..C..",
        "kkkkCCCk.C...C..",
        "....kCCk....C...",
        ".....kCk...C....",
        "......kk........",
        "................",
        "................",
        "................",
    };
    static const PixelMap mutedSound = {
        "................",
        "......kk........",
        ".....kgk........",
        "....kggk........",
        "kkkkgggk........",
        "kggggggk........",
        "kggggggk........",
        "kggggggk........",
        "kggggggk........",
        "kkkkgggk........",
        "....kggk........",
        ".....kgk........",
        "......kk........",
        "................",
        "................",
        "................",
    };
    static const PixelMap pad = {
        "................",
        "................",
        "................",
        "..kkkkkkkkkkkk..",
        ".kwwwwwwwwwwwwk.",
        "kllkllllllllRllk",
        "klkkkllllllblylk",
        "kllkllllllllellk",
        "kllllllkkllllllk",
        "klllllk..klllllk",
        ".klllk....klllk.",
        "..kkk......kkk..",
        "................",
        "................",
        "................",
        "................",
    };
    static const PixelMap reset = {
        "................",
        ".....kkkkk......",
        "...kkCCCCCkk.k..",
        "..kCCkkkkkCCkCk.",
        ".kCCk.....kCCCk.",
        ".kCk.....kCCCCk.",
        "kCCk.....kkkkkk.",
        "kCk.............",
        "kCk.............",
        "kCCk........kk..",
        ".kCk.......kCk..",
        ".kCCk.....kCCk..",
        "..kCCkkkkkCCk...",
        "...kkCCCCCkk....",
        ".....kkkkk......",
        "................",
    };
    static const PixelMap pickaxe = {
        "................",
        "...kkkkkkkk.....",
        ".kkmmmmmmmmkk...",
        "kmmkkkkkkkmmmk..",
        "kmk.....kdkkmmk.",
        "kk.....kdk..kmk.",
        "......kdk....kk.",
        ".....kdk........",
        "....kdk.........",
        "...kdk..........",
        "..kdk...........",
        ".kDk............",
        "kDk.............",
        "kk..............",
        "................",
        "................",
    };
    static const PixelMap monitor = {
        "................",
        "kkkkkkkkkkkkkkkk",
        "kllllllllllllllk",
        "klbbbbbbbbbbbblk",
        "klbBBbbbbbbbbblk",
        "klbBbbbbbbbbbblk",
        "klbbbbbbbbbbbblk",
        "klbbbbbbbbbbbblk",
        "klbbbbbbbbbbbblk",
        "kllllllllllllllk",
        "kkkkkkkkkkkkkkkk",
        "......klk.......",
        ".....kkllkk.....",
        "....kllllllk....",
        "....kkkkkkkk....",
        "................",
    };
    static const PixelMap dots = {
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "..kk...kk...kk..",
        ".kggk.kggk.kggk.",
        ".kggk.kggk.kggk.",
        "..kk...kk...kk..",
        "................",
        "................",
        "................",
        "................",
        "................",
    };
    // The pattern repeats after 8 columns and its line runs to both sides of the map, so the
    // pulses read as part of a longer signal.
    static const PixelMap pulse = {
        "................",
        "................",
        "................",
        "..kkkkk...kkkkk.",
        "..kCCCk...kCCCk.",
        "..kCkCk...kCkCk.",
        "..kCkCk...kCkCk.",
        "..kCkCk...kCkCk.",
        "..kCkCk...kCkCk.",
        "kkkCkCkkkkkCkCkk",
        "CCCCkCCCCCCCkCCC",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
        "................",
        "................",
    };
    static const PixelMap clock = {
        "................",
        ".....kkkkkk.....",
        "...kkwwwwwwkk...",
        "..kwwwwkwwwwwk..",
        ".kwwwwwkwwwwwwk.",
        ".kwwwwwkwwwwwwk.",
        "kwwwwwwkwwwwwwwk",
        "kwwwwwwkwwwwwwwk",
        "kwwwwwwkkkkkwwwk",
        "kwwwwwwwwwwwwwwk",
        "kwwwwwwwwwwwwwwk",
        ".kwwwwwwwwwwwwk.",
        ".kwwwwwwwwwwwwk.",
        "..kwwwwwwwwwwk..",
        "...kkwwwwwwkk...",
        ".....kkkkkk.....",
    };
    static const PixelMap window = {
        "................",
        "................",
        "kkkkkkkkkkkkkkkk",
        "kBBBBBBBBBBkRkRk",
        "kkkkkkkkkkkkkkkk",
        "kllllllllllllllk",
        "kllllllllllllllk",
        "kllllllllllllllk",
        "kllllllllllllllk",
        "kllllllllllllllk",
        "kllllllllllllllk",
        "kllllllllllllllk",
        "kkkkkkkkkkkkkkkk",
        "................",
        "................",
        "................",
    };
    static const PixelMap corners = {
        "kkkkkk....kkkkkk",
        "kwwwwk....kwwwwk",
        "kwkkkk....kkkkwk",
        "kwk..........kwk",
        "kwk..........kwk",
        "kkk..........kkk",
        "................",
        "................",
        "................",
        "................",
        "kkk..........kkk",
        "kwk..........kwk",
        "kwk..........kwk",
        "kwkkkk....kkkkwk",
        "kwwwwk....kwwwwk",
        "kkkkkk....kkkkkk",
    };
    static const PixelMap apple = {
        "................",
        ".........kk.....",
        "........kek.....",
        ".......kdkk.....",
        "...kkkkdkkkk....",
        "..kRRRRdRRRRk...",
        ".kRwRRRRRRRRRk..",
        ".kRwRRRRRRRRRk..",
        ".kRRRRRRRRRRrk..",
        ".kRRRRRRRRRRrk..",
        ".kRRRRRRRRRrrk..",
        "..kRRRRRRRrrk...",
        "..kRRRkkkRrrk...",
        "...kkk...kkk....",
        "................",
        "................",
    };
    static const PixelMap* maps[] = {&music,   &mutedNote, &sound,  &mutedSound, &pad,     &reset,   &pickaxe,
                                     &monitor, &dots,      &pulse,  &clock,      &window,  &corners, &apple};
    return *maps[index];
}

void drawIcons(Canvas& canvas)
{
    for (size_t i = 0; i < std::size(kIcons); ++i) {
        const Rect& r = kIcons[i].rect;
        // (32 - 16) / 2 = 8 rows of space above and below the map.
        iconMap(int(i)).draw(canvas, r.left, r.top + 8, legend());
    }
    // The muted pair wear a red cross.
    const Rgba red = shade(Hue::Red, 1);
    for (const Rect& r : {kIcons[1].rect, kIcons[3].rect}) {
        // Two strokes, each 2 pixels wide and stepping one column a row. At i = 0 they cover
        // columns 9-10 and 14-15, and at i = 5 they have changed places. Row 14 of the cell is row
        // 6 of the map, so the cross lies in map rows 6 to 11, beside the note or speaker.
        for (int i = 0; i < 6; ++i) {
            canvas.fillRect({r.left + 9 + i, r.top + 14 + i, r.left + 11 + i, r.top + 15 + i}, red);
            canvas.fillRect({r.left + 14 - i, r.top + 14 + i, r.left + 16 - i, r.top + 15 + i}, red);
        }
    }
}

void drawKey(Canvas& canvas, const Key& key)
{
    // A key cap: light face, darker front lip, the key's name on the face.
    const Rect& r = key.rect;
    const Rgba ink = shade(Hue::Ink, -2);
    const Rect cap{r.left, r.top + 6, r.right, r.top + 26};
    // Two overlapping rectangles, one drawn in at the sides and one at top and bottom, leave the
    // four corner pixels bare and so round the cap.
    canvas.fillRect({cap.left + 1, cap.top, cap.right - 1, cap.bottom}, ink);
    canvas.fillRect({cap.left, cap.top + 1, cap.right, cap.bottom - 1}, ink);
    canvas.fillRect({cap.left + 1, cap.top + 1, cap.right - 1, cap.bottom - 1}, shade(Hue::Metal, 0));
    // Ends 4 rows above the cap's bottom: one row is the ink edge, and the 3 between show the
    // metal fill as the front lip.
    const Rect face{cap.left + 1, cap.top + 1, cap.right - 1, cap.bottom - 4};
    canvas.fillRect(face, shade(Hue::Paper, 0));
    canvas.fillRect({face.left, face.top, face.right, face.top + 1}, imagekit::kOpaqueWhite);
    // For a 16 pixel key this leaves 10 x 10 pixels for the letter: the cap is 20 high, the face
    // 15, less 3 above and 2 below.
    const Rect letters{face.left + 2, face.top + 3, face.right - 2, face.bottom - 2};
    // Sized per key and not as a group, so a tight label does not hold down the others. One that
    // does not fit gives 0, which draw raises to 1 and counts as a misfit.
    const int scale = Lettering::largestScale(key.label, TextEdge::None, letters.width(), letters.height());
    Lettering::draw(canvas, letters, key.label, scale, {ink});
}

void drawBar(Canvas& canvas)
{
    // A wedge that grows to the right, as a volume does, lighter as it goes.
    const Rect& r = kBar;
    const int mid = r.top + 16;
    const Rgba ink = shade(Hue::Ink, -2);
    for (int x = r.left; x < r.right; ++x) {
        // Dividing by the width less one lets the last column reach the full height: half runs
        // from 1 at the left to 1 + 127 * 6 / 127 = 7 at the right.
        const int half = 1 + (x - r.left) * 6 / (r.width() - 1);
        // Splits the bar into three steps: level is -1 up to column 42, 0 from column 43 (3 * 43 /
        // 128 = 1) and 1 from column 86. It never reaches 2, so the highlight's level + 1 is 2 at
        // most.
        const int level = -1 + 3 * (x - r.left) / r.width();
        canvas.fillRect({x, mid - half - 1, x + 1, mid + half + 1}, ink);
        canvas.fillRect({x, mid - half, x + 1, mid + half}, shade(Hue::Cyan, level));
        canvas.setPixel(x, mid - half, shade(Hue::Cyan, level + 1));
    }
}

void drawKnob(Canvas& canvas)
{
    const Rect& r = kKnob;
    const Rgba ink = shade(Hue::Ink, -2);
    // Rounded like a key cap. The knob covers rows 6 to 25 of its cell and the bar at its highest
    // rows 8 to 23, so the knob stands out by 2 rows above and below when both share a top.
    canvas.fillRect({r.left + 1, r.top + 6, r.right - 1, r.top + 26}, ink);
    canvas.fillRect({r.left, r.top + 7, r.right, r.top + 25}, ink);
    canvas.fillRect({r.left + 1, r.top + 7, r.right - 1, r.top + 25}, imagekit::kOpaqueWhite);
    canvas.fillRect({r.left + 1, r.top + 22, r.right - 1, r.top + 25}, shade(Hue::Paper, -2));
    for (int y = r.top + 12; y < r.top + 20; y += 3) {
        canvas.fillRect({r.left + 2, y, r.right - 2, y + 1}, shade(Hue::Metal, 0));
    }
}

void drawArrow(Canvas& canvas, const Rect& r, bool right)
{
    const int mid = r.top + 16;
    for (int c = 0; c < r.width(); ++c) {
        // Rows above and below the middle one in column c. For the right arrow, 9 wide, it falls
        // from 8 to 0, so the column heights go 17, 15 and so on to 1; the left arrow runs the
        // other way and is its mirror image.
        const int half = right ? r.width() - 1 - c : c;
        canvas.fillRect({r.left + c, mid - half, r.left + c + 1, mid + half + 1}, shade(Hue::Gold, 2));
    }
}

} // namespace

const std::vector<TextCell>& OptionImage::texts()
{
    // Built once, on first use; cells() and draw() read this same table, so the words are lettered
    // in the rectangles that are published.
    static const std::vector<TextCell> table = makeTexts();
    return table;
}

std::vector<ImageCell> OptionImage::cells()
{
    std::vector<ImageCell> out = Lettering::cellsOf(texts());
    for (const Picture& icon : kIcons) {
        out.push_back({icon.name, icon.rect});
    }
    for (const Key& key : kKeys) {
        out.push_back({key.name, key.rect});
    }
    out.push_back({"bar", kBar});
    out.push_back({"knob", kKnob});
    out.push_back({"arrowRight", kArrowRight});
    out.push_back({"arrowLeft", kArrowLeft});
    return out;
}

Canvas OptionImage::draw()
{
    Canvas canvas(512, 512);
    const Rgba white = imagekit::kOpaqueWhite;
    const std::vector<TextCell>& t = texts();
    Lettering::drawGroup(canvas, t, "label", {white, {}, TextEdge::None, TextAlign::Left});
    // Headings in gold, the separator between them in grey.
    std::vector<TextCell> headings, separator;
    for (const TextCell& cell : t) {
        // The separator belongs to the heading group for its scale but is pulled out here for its
        // own colour and alignment, which drawGroup, with its one look, could not give.
        if (cell.group == "heading") {
            (cell.name == "separator" ? separator : headings).push_back(cell);
        }
    }
    // Measured over the full table and not over headings, so the separator counts too and shares
    // the size of the words.
    const int headingScale = Lettering::groupScale(t, "heading", TextEdge::None);
    for (const TextCell& cell : headings) {
        Lettering::draw(canvas, cell.rect, cell.text, headingScale,
                        {shade(Hue::Gold, 2), {}, TextEdge::None, TextAlign::Left});
    }
    // Needs the table to hold a "heading" cell named "separator"; without it the vector is empty
    // and there is no element to read. The look leaves alignment at its default, so the sign is
    // centred in its cell while the headings start at the left.
    Lettering::draw(canvas, separator[0].rect, separator[0].text, headingScale, {shade(Hue::Metal, 0)});
    // Values: on in green, off in red, the draw rates in white.
    const int valueScale = Lettering::groupScale(t, "value", TextEdge::None);
    for (const TextCell& cell : t) {
        if (cell.group != "value") {
            continue;
        }
        // Chosen by cell name, so renaming "valueOn" or "valueOff" in the table would turn that
        // word white.
        const Rgba face = cell.name == "valueOn"    ? shade(Hue::Grass, 2)
                          : cell.name == "valueOff" ? shade(Hue::Red, 2)
                                                    : white;
        Lettering::draw(canvas, cell.rect, cell.text, valueScale, {face, {}, TextEdge::None, TextAlign::Left});
    }
    Lettering::drawGroup(canvas, t, "number", {white});
    drawIcons(canvas);
    for (const Key& key : kKeys) {
        drawKey(canvas, key);
    }
    drawBar(canvas);
    drawKnob(canvas);
    drawArrow(canvas, kArrowRight, true);
    drawArrow(canvas, kArrowLeft, false);
    return canvas;
}

} // namespace imagegen
