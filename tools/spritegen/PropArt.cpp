/*
 * Draws the props and tree parts, packs them into the shared atlas and returns animation entries
 * keyed by object type. Each picture is painted on its own canvas and outlined before packing,
 * because the packed rectangle is cut to the opaque pixels and has to include the outline. The
 * frame origin is then shifted by the same cut, measured from the ground row for standing objects
 * and from a chosen point for centred ones. Most entries hold one still frame; the leaf entries
 * hold a bare and a fruiting one.
 */
#include "tools/spritegen/PropArt.h"

#include "tools/spritegen/BlockGeometry.h"
#include "tools/spritegen/Paint.h"

#include <cmath>

namespace spritegen {

using imagekit::Canvas;
using imagekit::shade;

namespace {

Rgba s(Hue h, int level) { return shade(h, level); }

// Places a picture whose ground contact is the row `base` (the first row
// below it) at column `centre`.
Frame standing(Atlas& sheet, const Canvas& picture, int centre, int base)
{
    // Trimming moves the picture's corner, so the origin is made relative to it: with bounds.left
    // at 3, a centre of 16 becomes 13.
    const Rect bounds = opaqueBounds(picture, {0, 0, picture.width(), picture.height()});
    const Atlas::Place p = sheet.add(picture, bounds);
    return {sheet.imageName(p.image), p.rect, static_cast<float>(centre - bounds.left),
            static_cast<float>(base - kStandDrop - bounds.top)};
}

// Centres a picture on the object's position.
Frame centred(Atlas& sheet, const Canvas& picture, float cx, float cy)
{
    // The point may lie outside the picture, as it is only an offset from the trimmed corner; the
    // crown uses this to hang away from its object's position.
    const Rect bounds = opaqueBounds(picture, {0, 0, picture.width(), picture.height()});
    const Atlas::Place p = sheet.add(picture, bounds);
    return {sheet.imageName(p.image), p.rect, cx - bounds.left, cy - bounds.top};
}

AnimEntry single(Frame frame)
{
    AnimEntry entry;
    entry.frames.push_back(std::move(frame));
    entry.sequence = {0};
    return entry;
}

Canvas drawPot()
{
    Canvas c(32, 32);
    litEllipse(c, {4, 9, 28, 30}, Hue::Orange, -1);       // belly
    c.fillRect({10, 6, 22, 11}, s(Hue::Orange, -1));       // neck
    c.fillRect({10, 6, 12, 11}, s(Hue::Orange, 0));
    c.fillRect({20, 6, 22, 11}, s(Hue::Orange, -2));
    litEllipse(c, {7, 2, 25, 9}, Hue::Orange, 0);          // rim
    c.fillEllipse({10, 4, 22, 8}, s(Hue::Ink, 0));         // the opening
    c.fillRect({12, 4, 20, 5}, s(Hue::Ink, 1));
    // The belly spans columns 4 to 27, so its shaded sides stay visible beside the band. Only row
    // 19 is tested, and row 21 relies on the belly being nearly as wide there.
    for (int x = 6; x < 27; ++x) {                         // a painted band
        if (c.pixel(x, 19).a) {
            c.setPixel(x, 19, s(Hue::Gold, x < 14 ? 0 : -1));
            c.setPixel(x, 21, s(Hue::Red, -1));
        }
    }
    c.outlineShapes({0, 0, 32, 32}, kOutline);
    return c;
}

Canvas drawCrate()
{
    Canvas c(32, 32);
    c.fillRect({3, 6, 29, 13}, s(Hue::Wood, 1));    // top
    c.fillRect({3, 13, 29, 30}, s(Hue::Wood, 0));   // front
    // Seams fall at columns 3, 9, 15, 21 and 27, each a dark line with a light one beside it; the
    // last pair ends exactly at the crate's right edge.
    for (int x = 3; x < 29; x += 6) {
        c.fillRect({x, 13, x + 1, 30}, s(Hue::Wood, -1));
        c.fillRect({x + 1, 13, x + 2, 30}, s(Hue::Wood, 1));
    }
    for (int y = 8; y < 13; y += 2) {
        c.fillRect({4, y, 28, y + 1}, s(Hue::Wood, 0));
    }
    // Goes after the top's grain lines, since it replaces the one at row 12.
    c.fillRect({3, 12, 29, 13}, s(Hue::Wood, 2));   // the lit edge
    c.line(4, 15, 27, 28, s(Hue::Wood, -1));        // a brace
    c.line(4, 16, 26, 28, s(Hue::Wood, 1));
    for (const auto& [x, y] : {std::pair{3, 13}, std::pair{26, 13}, std::pair{3, 27}, std::pair{26, 27}}) {
        c.fillRect({x, y, x + 3, y + 3}, s(Hue::Metal, -1));
        c.setPixel(x + 1, y + 1, s(Hue::Metal, 2));
    }
    // Drawn after the corner plates, so the shadow also covers their lowest row.
    c.fillRect({3, 29, 29, 30}, s(Hue::Wood, -2));
    c.outlineShapes({0, 0, 32, 32}, kOutline);
    return c;
}

// A chest with a domed lid: body, bands and lock in the given hues.
Canvas drawChest(Hue body, int bodyLevel, Hue band, Hue gem)
{
    // The body is painted from bodyLevel - 1 to bodyLevel + 1, so a bodyLevel of -1 to 1 stays
    // within the shades -2 to 2 used in these pictures.
    Canvas c(32, 32);
    c.fillRect({3, 15, 29, 30}, s(body, bodyLevel));       // front
    c.fillRect({3, 15, 29, 17}, s(body, bodyLevel + 1));
    c.fillRect({3, 28, 29, 30}, s(body, bodyLevel - 1));
    litEllipse(c, {3, 4, 29, 18}, body, bodyLevel + 1);    // lid
    // The lid's ellipse is widest at row 11. Filling from there down makes its sides drop straight
    // instead of curving back in.
    c.fillRect({3, 11, 29, 15}, s(body, bodyLevel + 1));
    c.fillRect({3, 14, 29, 16}, s(band, 0));               // lid's edge
    for (const int x : {7, 23}) {                          // bands over lid and front
        c.fillRect({x, 5, x + 3, 30}, s(band, 0));
        c.fillRect({x, 5, x + 1, 30}, s(band, 2));
    }
    c.fillRect({13, 13, 19, 21}, s(band, 1));              // lock plate
    c.fillRect({15, 16, 17, 19}, s(Hue::Ink, -1));
    c.setPixel(16, 6, s(gem, 2));
    c.fillRect({15, 7, 18, 9}, s(gem, 0));
    c.setPixel(15, 7, s(gem, 2));
    c.outlineShapes({0, 0, 32, 32}, kOutline);
    return c;
}

Canvas drawTrunk()
{
    Canvas c(48, 128);
    const int base = 124;  // the first row below the roots
    for (int y = 8; y < base; ++y) {
        const float up = static_cast<float>(base - y);  // height above the ground
        // The flare covers the lowest 8 rows: half is 11.3 at height 1 and 5 from height 8 upward.
        // Above 80 the trunk tapers, to about 3.6 at the top row.
        float half = 5.0f + std::max(0.0f, 8.0f - up) * 0.9f;  // roots flare out
        if (up > 80) {
            half = 5.0f - (up - 80) * 0.04f;
        }
        // Sways the trunk by up to 1.5 pixels; over its 116 rows the sine runs through almost one
        // full wave.
        const float centre = 24 + std::sin(up * 0.05f) * 1.5f;
        for (int x = static_cast<int>(centre - half); x < static_cast<int>(centre + half + 1); ++x) {
            const float u = (x - centre) / half;  // -1 left to 1 right
            // Darkens one column in five. The height term changes every 5 rows and shifts the
            // streaks one column to the right, so the grain climbs at a slant.
            const bool grain = ((x * 7 + static_cast<int>(up / 5) * 3) % 5) == 0;
            int level = u < -0.4f ? 1 : u > 0.45f ? -1 : 0;
            if (grain) {
                level -= 1;
            }
            c.setPixel(x, y, s(Hue::Wood, level));
        }
    }
    // Branches reaching for the crown.
    for (int i = 0; i < 3; ++i) {
        // The branches alternate left, right, left, each starting 8 rows higher and reaching 3
        // pixels further: the tips are at (16, 26), (35, 18) and (10, 10).
        const int y0 = 30 - i * 8;
        const int dir = i % 2 ? 1 : -1;
        c.line(24, y0 + 6, 24 + dir * (8 + i * 3), y0 - 4, s(Hue::Wood, 0));
        c.line(24, y0 + 7, 24 + dir * (8 + i * 3), y0 - 3, s(Hue::Wood, -1));
    }
    c.outlineShapes({0, 0, 48, 128}, kOutline);
    return c;
}

// Foliage: overlapping round clusters of leaves, lit from above, each
// speckled with single leaves.
void foliage(Canvas& c, const Rect& area, int seed, int clusters)
{
    const float cx = (area.left + area.right) * 0.5f, cy = (area.top + area.bottom) * 0.5f;
    const float rx = area.width() * 0.5f, ry = area.height() * 0.5f;
    for (int i = 0; i < clusters; ++i) {
        const float a = random01(i, 1, seed) * 6.283f;
        // Cluster 0 is the large one in the middle; the others are smaller and lie 0.35 to 0.65 of
        // the way out, so they overlap it and break up its edge.
        const float d = i == 0 ? 0 : 0.35f + random01(i, 2, seed) * 0.3f;
        const float r = (i == 0 ? 0.5f : 0.28f + random01(i, 3, seed) * 0.14f);
        const float px = cx + std::cos(a) * d * rx, py = cy + std::sin(a) * d * ry * 0.9f;
        // Both radii are divisors below, so the area has to be big enough for them to be at least
        // 1. The 60 by 50 crown gives its middle cluster 21 by 16.
        const int rw = static_cast<int>(r * rx * 1.4f), rh = static_cast<int>(r * ry * 1.3f);
        for (int y = static_cast<int>(py) - rh; y <= static_cast<int>(py) + rh; ++y) {
            for (int x = static_cast<int>(px) - rw; x <= static_cast<int>(px) + rw; ++x) {
                const float nx = (x + 0.5f - px) / rw, ny = (y + 0.5f - py) / rh;
                const float dd = nx * nx + ny * ny;
                // Clipping to the area keeps the margin the callers leave around it free for the
                // outline.
                if (dd > 1 || x < area.left || y < area.top || x >= area.right || y >= area.bottom) {
                    continue;
                }
                // Height counts more than side: at nx 0 and ny -0.8, lit is 0.87 and the leaf is
                // bright; at ny 0.8 it is -0.73 and dark.
                const float lit = -(nx * 0.6f + ny) + (1 - dd) * 0.2f;
                int level = lit > 0.55f ? 1 : lit < -0.45f ? -1 : 0;
                // Adding i gives every cluster its own speckle, even where two cover the same
                // pixel.
                const float grain = random01(x, y, seed + i);
                if (grain < 0.1f && dd < 0.8f) {
                    level += 1;  // single leaves catching light
                } else if (grain > 0.9f && dd < 0.9f) {
                    level -= 1;
                }
                // Comes last to override light and speckle. This dark lower edge separates a
                // cluster from the ones painted before it.
                if (dd > 0.82f && ny > 0.2f) {
                    level = -2;  // the cluster's shaded lower rim
                }
                c.setPixel(x, y, s(Hue::Leaf, level));
            }
        }
    }
}

void apple(Canvas& c, int x, int y)
{
    c.fillRect({x, y, x + 4, y + 4}, s(Hue::Red, 0));
    c.setPixel(x, y, imagekit::kTransparent);
    c.setPixel(x + 3, y, imagekit::kTransparent);
    c.setPixel(x, y + 3, s(Hue::Red, -1));
    c.setPixel(x + 3, y + 3, imagekit::kTransparent);
    c.setPixel(x + 1, y + 1, s(Hue::Paper, 2));
    // The stem is one row above y, so an apple placed at (10, 22) takes up rows 21 to 25.
    c.setPixel(x + 2, y - 1, s(Hue::Wood, -1));
}

} // namespace

std::map<int, std::vector<AnimEntry>> drawProps(Atlas& sheet)
{
    std::map<int, std::vector<AnimEntry>> entries;
    // The pot, crate and chests are filled down to row 29. Row 30 is left for the outline, which
    // makes 31 the first row below.
    entries[2].push_back(single(standing(sheet, drawPot(), 16, 31)));
    entries[4].push_back(single(standing(sheet, drawCrate(), 16, 31)));
    entries[5].push_back(single(standing(sheet, drawChest(Hue::Gold, -1, Hue::Gold, Hue::Red), 16, 31)));
    entries[8].push_back(single(standing(sheet, drawChest(Hue::Metal, 0, Hue::Paper, Hue::Cyan), 16, 31)));

    // One more than the trunk's own base of 124, again to count the outline row.
    entries[kTreeType].push_back(single(standing(sheet, drawTrunk(), 24, 125)));
    Canvas crown(64, 54);
    foliage(crown, {2, 2, 62, 52}, 501, 7);
    crown.outlineShapes({0, 0, 64, 54}, kOutline);
    // (32, 27) is the middle of the 64 by 54 canvas; kCrownHeight moves the origin down from it.
    entries[kTreeType].push_back(single(centred(sheet, crown, 32, 27 + kCrownHeight)));

    for (int look = 0; look < 3; ++look) {
        AnimEntry entry;
        Canvas bare(46, 40);
        // Each look gets one more cluster than the last. Seeds 13 apart keep the per-cluster
        // speckle seeds from overlapping, as there are at most 7 clusters.
        foliage(bare, {1, 1, 45, 39}, 600 + look * 13, 5 + look);
        // Copied before either canvas is outlined, so both share the same leaves and the apples
        // are outlined together with them.
        Canvas fruit = bare;
        const int spots[3][3][2] = {{{10, 22}, {26, 27}, {33, 15}},
                                    {{14, 26}, {30, 22}, {21, 12}},
                                    {{8, 17}, {22, 28}, {34, 24}}};
        for (const auto& spot : spots[look]) {
            apple(fruit, spot[0], spot[1]);
        }
        bare.outlineShapes({0, 0, 46, 40}, kOutline);
        fruit.outlineShapes({0, 0, 46, 40}, kOutline);
        // Both looks of a leaf in one image: one entry names one image.
        const Rect bounds = opaqueBounds(fruit, {0, 0, 46, 40});
        // Both frames use the bounds of the fruiting picture, so they have equal size and origin
        // and the leaves do not jump when the look changes.
        const std::vector<Atlas::Place> places = sheet.addGroup({{&bare, bounds}, {&fruit, bounds}});
        for (const Atlas::Place& p : places) {
            entry.frames.push_back({sheet.imageName(p.image), p.rect, 23.0f - bounds.left, 20.0f - bounds.top});
        }
        // The indices follow the order of the group above: 0 is bare, 1 has fruit.
        entry.sequence = {0, 1};
        entries[kLeafType].push_back(std::move(entry));
    }
    return entries;
}

} // namespace spritegen
