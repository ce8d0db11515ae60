/*
 * Draws every slime kind from one table of body shapes. drawSlimes builds a CharacterSheet for
 * each kind and feeds it the plans of slimePlans; the sheet's callback looks the pose name up in
 * bodies() and hands the shape to renderSlime, which models it as ellipsoids and renders them.
 * Pose names are the only link between the plans and the shapes, so a name has to be spelled the
 * same in both. The kinds differ only in colours and eyes, never in shape or timing.
 */
#include "tools/spritegen/SlimeArt.h"

#include "tools/spritegen/Figure.h"
#include "tools/spritegen/Paint.h"

#include <cmath>
#include <map>
#include <string>

namespace spritegen {

namespace {

// The defaults are the standing pose. Table entries fill the members by position and leave the
// rest at these defaults, so a new member belongs at the end or every entry shifts.
struct Body {
    Vec3 radii{14, 11.5f, 12.5f};  // side, height, depth
    float lift = 0;                // raised off the ground
    float forward = 0;             // shifted toward the facing
    // Negative values tip it back: the jab winds up at -14 and strikes at 18.
    float tilt = 0;                // tipped forward (degrees)
    bool shut = false;             // eyes shut
    uint8_t alpha = 255;
};

struct Kind {
    Hue hue;
    int level;
    Hue eyeHue;
    int eyeLevel;
    // Puts a light spot in the upper inner part of each open eye.
    bool glint;
};

// Kind 2 has no case of its own and takes the default colours, as would any number not listed.
Kind kindOf(int kind)
{
    switch (kind) {
    case 3:
        return {Hue::Red, 0, Hue::Ink, -2, true};
    case 4:
        return {Hue::Metal, 1, Hue::Ink, -2, true};
    case 5:
        return {Hue::Purple, -1, Hue::Gold, 2, false};
    default:
        return {Hue::Cyan, 0, Hue::Ink, -2, true};
    }
}

const std::map<std::string, Body>& bodies()
{
    static const std::map<std::string, Body> table = [] {
        std::map<std::string, Body> t;
        t["stand0"] = Body{};
        t["stand1"] = Body{{14.8f, 10.8f, 13.2f}};
        t["walk0"] = Body{{15.5f, 10.0f, 13.6f}};
        t["walk1"] = Body{{12.6f, 13.4f, 11.6f}, 2.0f};
        t["walk2"] = Body{{13.0f, 12.6f, 12.0f}, 5.0f};
        t["walk3"] = Body{{15.0f, 10.4f, 13.3f}};
        t["squash"] = Body{{17.0f, 8.0f, 15.0f}};
        t["rise"] = Body{{11.0f, 15.5f, 10.5f}};
        t["turn"] = Body{{13.6f, 12.4f, 13.0f}};
        t["fall"] = Body{{12.0f, 14.6f, 11.4f}};
        t["land"] = Body{{17.5f, 7.6f, 15.6f}};
        t["jab0"] = Body{{15.0f, 10.6f, 12.0f}, 0, -2.0f, -14.0f};
        t["jab1"] = Body{{12.0f, 11.0f, 17.5f}, 0.5f, 6.0f, 18.0f};
        t["jab2"] = Body{{14.5f, 11.0f, 13.5f}, 0, 2.0f, 4.0f};
        t["hit"] = Body{{13.0f, 12.4f, 12.8f}, 1.0f, -2.0f, -20.0f, true};
        t["melt0"] = Body{{15.6f, 9.4f, 13.6f}, 0, 0, 0, true};
        t["melt1"] = Body{{17.4f, 7.0f, 15.0f}, 0, 0, 0, true};
        t["melt2"] = Body{{19.0f, 4.8f, 16.4f}, 0, 0, 0, true};
        t["melt3"] = Body{{20.0f, 3.0f, 17.4f}, 0, 0, 0, true, 200};
        t["melt4"] = Body{{20.5f, 1.6f, 18.0f}, 0, 0, 0, true, 110};
        return t;
    }();
    return table;
}

void renderSlime(imagekit::Canvas& canvas, const Body& body, const Kind& kind, float yaw)
{
    Figure f;
    const Basis axes = pitched(facingBasis(yaw), body.tilt);
    // Raising the centre by the vertical radius rests an untilted body on the ground at any
    // height: standing, the centre is at 11.5 and the underside at 0. The shift uses the untilted
    // facing, so a lunge stays level while the body tips.
    const Vec3 centre = facingBasis(yaw).forward * body.forward + Vec3{0, body.radii.y + body.lift, 0};
    const Surface skin{kind.hue, kind.level, true};
    const Kind k = kind;
    const bool shut = body.shut;
    f.ellipsoid(0, centre, axes, body.radii, skin, [k, shut](Vec3 q) -> std::optional<Surface> {
        const float side = std::fabs(q.x);
        // Taking the absolute value lets one test draw both eyes, with a gap of 0.13 on either
        // side of the middle.
        if (q.z > 0.4f && side > 0.13f && side < 0.5f) {
            if (shut) {
                if (q.y > 0.12f && q.y < 0.24f) {
                    return Surface{Hue::Ink, -2, false, true};
                }
            } else if (q.y > -0.04f && q.y < 0.46f) {
                // Tested before the eye colour because the spot lies inside the eye's area and
                // would otherwise be covered.
                if (k.glint && q.y > 0.3f && side < 0.28f) {
                    return Surface{Hue::Paper, 2, false, true};
                }
                return Surface{k.eyeHue, k.eyeLevel, false, true};
            }
        }
        // A small mouth.
        if (q.z > 0.6f && side < 0.12f && q.y > -0.2f && q.y < -0.1f) {
            return Surface{Hue::Ink, -1, false, true};
        }
        return std::nullopt;
    });
    // The drop's little tip, leaning back.
    if (body.radii.y > 6) {
        // Placed along the tilted axes, so the tip follows the body when it leans. Standing, it
        // sits 10.925 above the centre and 3.125 behind it. Bodies of height 6 or less, from
        // "melt2" on, go without it.
        const Vec3 tip = centre + axes.up * (body.radii.y * 0.95f) + axes.forward * (-body.radii.z * 0.25f);
        f.ellipsoid(0, tip, axes, {body.radii.x * 0.28f, body.radii.y * 0.32f, body.radii.z * 0.28f}, skin);
    }
    f.render(canvas, {0, 0, canvas.width(), canvas.height()}, CharacterSheet::kOriginX, CharacterSheet::kOriginY,
             body.alpha);
}

} // namespace

const std::vector<ActionPlan>& slimePlans()
{
    static const std::vector<ActionPlan> plans = {
        {0, {{"stand0", 1}}},                                                  // Init
        {1, {{"stand0", 20}, {"stand1", 20}}},                                 // Neutral
        {2, {{"walk0", 6}, {"walk1", 6}, {"walk2", 6}, {"walk3", 6}}},         // Walk
        {4, {{"stand0", 1}}},                                                  // Brake
        {5, {{"squash", 1}}},                                                  // JumpStart
        {6, {{"rise", 1}}},                                                    // JumpUp
        {7, {{"turn", 1}}},                                                    // JumpTurn
        {8, {{"fall", 1}}},                                                    // JumpDown
        {9, {{"land", 1}}},                                                    // Landing
        {18, {{"jab0", 4}, {"jab1", 4}, {"jab2", 4}}},                         // Jab1
        {24, {{"hit", 1}}},                                                    // Hit
        {25, {{"hit", 1}}},                                                    // AerialHit
        {30, {{"melt0", 8}, {"melt1", 8}, {"melt2", 8}, {"melt3", 8}, {"melt4", 8}}},  // Retire
    };
    return plans;
}

// The result is keyed by character kind, the row number the character table looks art up by. All
// kinds draw into the same sheet.
std::map<int, RowArt> drawSlimes(Atlas& sheet)
{
    std::map<int, RowArt> rows;
    for (int kind = kFirstSlimeKind; kind <= kLastSlimeKind; ++kind) {
        const Kind look = kindOf(kind);
        CharacterSheet layout(sheet, 4, [look](imagekit::Canvas& scratch, const std::string& pose, float yaw) {
            const auto it = bodies().find(pose);
            if (it != bodies().end()) {
                renderSlime(scratch, it->second, look, yaw);
            }
        });
        RowArt& row = rows[kind];
        // Must agree with the recipe: writeCharacterTable refuses the row unless its
        // four-direction flag is 1.
        row.directionGroups = 4;
        for (const ActionPlan& plan : slimePlans()) {
            row.entries.push_back(layout.build(plan));
        }
    }
    return rows;
}

} // namespace spritegen
