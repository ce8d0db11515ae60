/*
 * Builds the player as a small solid figure and renders it in the poses and directions the actions
 * need. A Pose gives feet, hands and body angles, poses() holds the named ones with aimPose()
 * supplying those for guns, and playerPlans() strings the names together into timed actions.
 * drawPlayer() hands each plan to a CharacterSheet, whose callback looks a pose up by name and has
 * renderPlayer() draw it at a yaw. There, joint() finds knees and elbows, Rig turns body points
 * into world points, and the weapon is added once the right hand is placed.
 */
#include "tools/spritegen/PlayerArt.h"

#include "tools/spritegen/Figure.h"
#include "tools/spritegen/Paint.h"

#include <cmath>
#include <map>
#include <string>

namespace spritegen {

namespace {

enum class Weapon { None, Pistol, Smg, Rifle, Shotgun, Grenade, Launcher };

// A pose in the body's own frame: x to its right, y up, z forward.
struct Pose {
    float crouch = 0;   // hips lowered
    float lean = 0;     // upper body tipped forward (degrees)
    float tilt = 0;     // whole body tipped forward about the feet (degrees)
    float lift = 0;     // whole body raised
    Vec3 footL{-3.3f, 0, 0}, footR{3.3f, 0, 0};
    // Hand heights are for an upright body; renderPlayer() subtracts the crouch. Feet do not
    // follow the crouch, so lowering the hips bends the knees.
    Vec3 handL{-8.8f, 14.5f, 0.5f}, handR{8.8f, 14.5f, 0.5f};
    Weapon weapon = Weapon::None;
    float weaponPitch = 0;  // degrees, muzzle up
    bool eyesShut = false;
};

// Lengths must fit the heights: hip 14.5 to ankle 2.4 is about 12.1, just under the 12.4 of thigh
// plus shin, so the standing leg is slightly bent. The arm is alike, about 12.1 against 12.2.
constexpr float kHip = 14.5f;
constexpr float kShoulder = 27.0f;
constexpr float kThigh = 6.2f, kShin = 6.2f;
constexpr float kUpperArm = 6.2f, kForearm = 6.0f;

// Surfaces of the outfit.
const Surface kJacket{Hue::Blue, 0};
const Surface kTrousers{Hue::Metal, -1};
const Surface kBoots{Hue::Wood, -1};
const Surface kSkin{Hue::Skin, 1};
const Surface kHair{Hue::Dirt, 0};
const Surface kScarf{Hue::Red, 0};
const Surface kPack{Hue::Wood, 0};
const Surface kGunMetal{Hue::Metal, -1};
const Surface kGunDark{Hue::Ink, 1};
const Surface kGunWood{Hue::Wood, -1};
const Surface kOlive{Hue::Grass, -1};

// Solids of one limb share an id, as thigh and shin do with LegL, while a gun's attachments are
// told apart from its body.
enum Part { LegL, LegR, FootL, FootR, Pelvis, Torso, Pack, Scarf, ArmL, ArmR, Head, Tuft, Gun, GunExtra };

// The middle joint of a two-bone limb from a to b, bent toward `bend`.
Vec3 joint(Vec3 a, Vec3 b, float first, float second, Vec3 bend)
{
    const Vec3 mid = (a + b) * 0.5f;
    const float half = length(b - a) * 0.5f;
    const float reach = (first + second) * 0.5f;
    // Pythagoras with the average bone length as the slanted side. Standing, half the leg is about
    // 6.05 against 6.2, so the knee comes out about 1.4. A limb stretched past its length gives a
    // negative value, and the clamp to 0 leaves the joint at the midpoint.
    const float out = std::sqrt(std::max(0.0f, reach * reach - half * half));
    // Bend perpendicular to the limb, toward `bend`.
    const Vec3 axis = normalize(b - a);
    // Takes away the part of bend that runs along the limb, so that only the sideways part moves
    // the joint.
    Vec3 side = bend - axis * dot(bend, axis);
    if (length(side) < 1e-4f) {
        // With bend parallel to the limb no sideways part is left to normalize, so forward is
        // used.
        side = {0, 0, 1};
    }
    return mid + normalize(side) * out;
}

// Places a body point (pose frame) in the world: the upper body turns by
// the lean about the hips, the whole figure by the tilt about the feet.
class Rig {
public:
    Rig(const Pose& pose, float yaw) : pose_(pose), facing_(facingBasis(yaw)) {}

    Vec3 lower(Vec3 p) const { return place(p); }
    Vec3 upper(Vec3 p) const
    {
        const Vec3 hip{0, kHip - pose_.crouch, 0};
        // The pivot sinks with the crouch, so the chest leans about the lowered hips. The lean
        // comes first and place() adds the tilt, so in a pose with both the chest turns by their
        // sum.
        const Vec3 bent = hip + rotateAbout(p - hip, {1, 0, 0}, pose_.lean);
        return place(bent);
    }
    // The upper body's frame in the world (for the head and the weapon).
    Basis upperBasis() const
    {
        Basis b;
        b.right = facing_.right;
        // Directions take the same two turns in the same order as upper(), but no pivot or lift,
        // which only move points. Both turns are about the right axis, so right itself comes
        // straight from the facing.
        b.up = direction(rotateAbout(rotateAbout({0, 1, 0}, {1, 0, 0}, pose_.lean), {1, 0, 0}, pose_.tilt));
        b.forward = direction(rotateAbout(rotateAbout({0, 0, 1}, {1, 0, 0}, pose_.lean), {1, 0, 0}, pose_.tilt));
        return b;
    }
    Basis lowerBasis() const
    {
        Basis b;
        b.right = facing_.right;
        b.up = direction(rotateAbout({0, 1, 0}, {1, 0, 0}, pose_.tilt));
        b.forward = direction(rotateAbout({0, 0, 1}, {1, 0, 0}, pose_.tilt));
        return b;
    }

private:
    // Pose-frame direction to world (x right, y up, z forward).
    Vec3 direction(Vec3 d) const { return facing_.right * d.x + facing_.up * d.y + facing_.forward * d.z; }
    Vec3 place(Vec3 p) const
    {
        // Tipping forward turns up toward forward: about the right axis.
        const Vec3 tipped = rotateAbout(p, {1, 0, 0}, pose_.tilt);
        // The lift is added after all turning, so it raises the figure straight up even when
        // tilted.
        return direction(tipped) + Vec3{0, pose_.lift, 0};
    }

    Pose pose_;
    Basis facing_;
};

std::optional<Surface> headDecal(Vec3 q, bool shut)
{
    // Eyes on the front, level with the middle of the face.
    const float side = std::fabs(q.x);
    if (q.z > 0.55f && side > 0.22f && side < 0.5f) {
        // An open eye is 0.30 high and a shut one 0.10, at the same width.
        if (shut ? (q.y > -0.14f && q.y < -0.04f) : (q.y > -0.28f && q.y < 0.02f)) {
            return Surface{Hue::Ink, -2, false, true};
        }
    }
    // Hair over the top and back, a ragged fringe, and down the sides.
    const float fringe = 0.36f + ((static_cast<int>((q.x + 1) * 6) % 2) ? 0.08f : 0.0f);
    if (q.y > fringe || q.z < -0.05f || (side > 0.82f && q.y > -0.2f)) {
        return kHair;
    }
    return std::nullopt;
}

void addWeapon(Figure& f, const Rig& rig, const Pose& pose, Vec3 hand, Vec3 shoulderR)
{
    Basis axes = rig.upperBasis();
    axes = pitched(axes, -pose.weaponPitch);  // muzzle up for a positive pitch
    // Offsets run along the weapon's own axes, so its parts stay together when the body leans or
    // the muzzle pitches.
    auto at = [&](Vec3 origin, float forward, float up, float right) {
        return origin + axes.forward * forward + axes.up * up + axes.right * right;
    };
    switch (pose.weapon) {
    case Weapon::None:
        return;
    case Weapon::Pistol:
        f.box(Gun, at(hand, 2.2f, 1.3f, 0), axes, {1.0f, 1.4f, 3.2f}, kGunMetal);
        f.box(GunExtra, at(hand, -0.2f, -0.8f, 0), axes, {0.9f, 1.8f, 1.0f}, kGunDark);
        return;
    case Weapon::Smg:
        f.box(Gun, at(hand, 3.5f, 1.4f, 0), axes, {1.3f, 1.8f, 5.2f}, kGunDark);
        f.box(GunExtra, at(hand, 4.0f, -1.6f, 0), axes, {0.8f, 2.4f, 0.9f}, kGunMetal);
        f.box(GunExtra, at(hand, 9.2f, 1.6f, 0), axes, {0.6f, 0.6f, 1.4f}, kGunMetal);
        return;
    case Weapon::Rifle:
        f.box(Gun, at(hand, 4.0f, 1.0f, 0), axes, {1.1f, 1.5f, 7.5f}, kGunWood);
        f.box(GunExtra, at(hand, 13.0f, 1.5f, 0), axes, {0.55f, 0.55f, 2.6f}, kGunMetal);
        f.box(GunExtra, at(hand, 4.5f, 3.2f, 0), axes, {0.8f, 0.8f, 2.2f}, kGunDark);
        return;
    case Weapon::Shotgun:
        f.box(Gun, at(hand, 5.0f, 1.0f, 0), axes, {1.7f, 1.6f, 6.0f}, kGunMetal);
        f.box(GunExtra, at(hand, -1.8f, 0.2f, 0), axes, {1.4f, 2.0f, 2.4f}, kGunWood);
        return;
    case Weapon::Grenade:
        f.sphere(Gun, hand + axes.up * 1.5f, 2.4f, kOlive);
        f.box(GunExtra, hand + axes.up * 4.0f, axes, {0.7f, 0.6f, 0.7f}, kGunMetal);
        return;
    case Weapon::Launcher: {
        // Hangs on the shoulder, not the hand: aimPose() brings the hands to it. The other parts
        // are placed from centre, with the rims at 10 either way.
        const Vec3 centre = at(shoulderR, 2.0f, 3.2f, -0.5f);
        f.box(Gun, centre, axes, {2.8f, 2.8f, 10.5f}, kOlive);
        f.box(GunExtra, at(centre, 10.0f, 0, 0), axes, {3.2f, 3.2f, 0.9f}, kGunMetal);
        f.box(GunExtra, at(centre, -10.0f, 0, 0), axes, {3.2f, 3.2f, 0.9f}, kGunMetal);
        f.box(GunExtra, at(centre, 1.0f, -3.6f, 0), axes, {0.8f, 1.6f, 1.0f}, kGunDark);
        return;
    }
    }
}

void renderPlayer(imagekit::Canvas& canvas, const Pose& pose, float yaw)
{
    Figure f;
    const Rig rig(pose, yaw);
    const Basis upper = rig.upperBasis();
    const Basis lower = rig.lowerBasis();
    const float hipY = kHip - pose.crouch;

    // Legs: hip to knee to ankle, knees bending forward; boots.
    for (int side = 0; side < 2; ++side) {
        const Vec3 foot = side ? pose.footR : pose.footL;
        const Vec3 hip{side ? 3.1f : -3.1f, hipY, 0};
        const Vec3 ankle = foot + Vec3{0, 2.4f, 0};
        // Knees follow from hip and ankle alone. In the "crouch" pose the hip drops to 10.0, the
        // leg spans about 7.7, and the knee moves out about 4.9.
        const Vec3 knee = joint(hip, ankle, kThigh, kShin, {0, 0, 1});
        const int part = side ? LegR : LegL;
        f.capsule(part, rig.lower(hip), rig.lower(knee), 2.6f, kTrousers);
        f.capsule(part, rig.lower(knee), rig.lower(ankle), 2.4f, kTrousers);
        f.ellipsoid(side ? FootR : FootL, rig.lower(foot + Vec3{0, 1.7f, 1.1f}), lower, {2.4f, 1.8f, 3.3f}, kBoots);
    }
    // Hips and belt, chest, backpack, scarf.
    f.ellipsoid(Pelvis, rig.lower({0, hipY + 0.5f, 0}), lower, {5.8f, 3.4f, 4.0f}, kTrousers,
                [](Vec3 q) -> std::optional<Surface> {
                    if (q.y > 0.45f) {
                        return Surface{Hue::Wood, -1};
                    }
                    return std::nullopt;
                });
    f.ellipsoid(Torso, rig.upper({0, hipY + 7.5f, 0}), upper, {6.6f, 7.4f, 4.7f}, kJacket,
                [](Vec3 q) -> std::optional<Surface> {
                    if (q.z > 0.8f && std::fabs(q.x) < 0.12f) {
                        return Surface{Hue::Blue, 1};  // the zip
                    }
                    return std::nullopt;
                });
    f.box(Pack, rig.upper({0, hipY + 8.5f, -5.3f}), upper, {4.3f, 4.8f, 2.0f}, kPack);
    f.box(Pack, rig.upper({0, hipY + 12.6f, -5.5f}), upper, {4.5f, 1.0f, 2.2f}, Surface{Hue::Wood, -1});
    // Shoulder heights are for an upright body too, hence the crouch taken off here and in the
    // parts below.
    f.ellipsoid(Scarf, rig.upper({0, kShoulder + 1.6f - pose.crouch, 0.3f}), upper, {5.2f, 2.1f, 4.3f}, kScarf);
    f.capsule(Scarf, rig.upper({1.5f, kShoulder + 1.0f - pose.crouch, -4.0f}),
              rig.upper({3.0f, kShoulder - 4.0f - pose.crouch, -6.8f}), 1.3f, Surface{Hue::Red, -1});

    // Arms: shoulder to elbow to hand, elbows out and back.
    Vec3 handR{};
    Vec3 shoulderR{};
    for (int side = 0; side < 2; ++side) {
        const float sx = side ? 1.0f : -1.0f;
        const Vec3 shoulder{sx * 7.4f, kShoulder - 0.5f - pose.crouch, 0};
        const Vec3 hand = side ? pose.handR : pose.handL;
        Vec3 handAt = hand;
        // Shoulder and hand sink by the same amount, so crouching keeps the bend of the arm: in
        // "crouch" the hand goes from 13.0 to 8.5.
        handAt.y -= pose.crouch;
        // Bends outward by side, slightly down and back, which makes the two elbows mirror each
        // other when the hands do.
        const Vec3 elbow = joint(shoulder, handAt, kUpperArm, kForearm, {sx, -0.6f, -0.8f});
        const int part = side ? ArmR : ArmL;
        f.capsule(part, rig.upper(shoulder), rig.upper(elbow), 2.3f, kJacket);
        f.capsule(part, rig.upper(elbow), rig.upper(handAt), 2.1f, kJacket);
        f.sphere(part, rig.upper(handAt), 2.2f, kSkin);
        if (side) {
            // World positions, lean and tilt included; the weapon is placed from them, so the arms
            // have to come first.
            handR = rig.upper(handAt);
            shoulderR = rig.upper(shoulder);
        }
    }
    addWeapon(f, rig, pose, handR, shoulderR);

    // Head with its face and hair, and a tuft on top.
    const bool shut = pose.eyesShut;
    const float headY = kShoulder + 10.8f - pose.crouch;
    f.ellipsoid(Head, rig.upper({0, headY, 0.4f}), upper, {8.4f, 8.0f, 8.0f}, kSkin,
                [shut](Vec3 q) { return headDecal(q, shut); });
    f.ellipsoid(Tuft, rig.upper({0.8f, headY + 7.6f, -1.5f}), upper, {1.8f, 2.4f, 2.0f}, kHair);

    // The same origin for every pose keeps the ground point on one spot from picture to picture.
    f.render(canvas, {0, 0, canvas.width(), canvas.height()}, CharacterSheet::kOriginX, CharacterSheet::kOriginY);
}

Pose aimPose(Weapon weapon, int phase)
{
    // phase 0 aim, 1 recoil, 2 reload
    Pose p;
    p.weapon = weapon;
    p.footL = {-3.6f, 0, 1.6f};
    p.footR = {3.6f, 0, -1.6f};
    p.lean = phase == 1 ? -5.0f : 4.0f;
    // Moves the hands back by 1.6 in the recoil. Two-handed guns add it to both hands, so the grip
    // keeps its width; the pistol has it in the right hand alone, which also rises by 1.2.
    const float kick = phase == 1 ? -1.6f : 0.0f;
    switch (weapon) {
    case Weapon::Pistol:
        p.handR = {3.2f, 25.5f + (phase == 1 ? 1.2f : 0), 10.0f + kick};
        p.handL = {-8.6f, 15.0f, 1.0f};
        break;
    case Weapon::Smg:
        p.handR = {4.2f, 21.0f, 6.0f + kick};
        p.handL = {0.8f, 21.5f, 10.5f + kick};
        break;
    case Weapon::Rifle:
        p.handR = {3.6f, 24.5f, 5.0f + kick};
        p.handL = {0.6f, 24.0f, 12.0f + kick};
        break;
    case Weapon::Shotgun:
        p.handR = {4.2f, 22.5f, 5.0f + kick};
        p.handL = {1.0f, 22.0f, 11.0f + kick};
        break;
    case Weapon::Launcher:
        p.handR = {4.2f, 24.5f, 2.5f + kick};
        p.handL = {1.8f, 26.0f, 7.5f + kick};
        break;
    default:
        break;
    }
    p.weaponPitch = phase == 1 ? 10.0f : 0.0f;
    // Comes after the switch and overrides its hands as well as lean and pitch: the gun is lowered
    // with the muzzle 40 degrees down. The launcher tips by 20 and gets its own hands, the left
    // one set back.
    if (phase == 2) {
        p.lean = 8.0f;
        p.weaponPitch = weapon == Weapon::Launcher ? -20.0f : -40.0f;
        p.handR = {4.0f, 18.5f, 5.0f};
        p.handL = {0.8f, 19.0f, 7.0f};
        if (weapon == Weapon::Launcher) {
            p.handR = {4.2f, 22.0f, 2.0f};
            p.handL = {1.5f, 20.0f, -2.0f};
        }
    }
    return p;
}

const std::map<std::string, Pose>& poses()
{
    // Filled once on first use and not changed afterwards. The keys are the names that
    // playerPlans() refers to, so renaming one means changing both.
    static const std::map<std::string, Pose> table = [] {
        std::map<std::string, Pose> t;
        t["stand0"] = Pose{};
        Pose breathe;
        // A small sink of the hips and hands; Neutral alternates this with stand0 every 30 steps.
        breathe.crouch = 0.6f;
        breathe.handL = {-8.9f, 14.2f, 0.3f};
        breathe.handR = {8.9f, 14.2f, 0.3f};
        t["stand1"] = breathe;

        for (int i = 0; i < 4; ++i) {  // walk: contact, passing, contact, passing
            Pose w;
            // 1 with the left foot ahead, -1 with the right, 0 as the legs pass. Hands use the
            // opposite sign, so each arm swings against its own leg.
            const float s = i == 0 ? 1.0f : i == 2 ? -1.0f : 0.0f;
            // Keeps spread legs within reach: hip to ankle is 11.3 down and 4.2 along, about 12.1,
            // under the 12.4 available. Without the 0.8 it would be about 12.8 and the knee could
            // not bend.
            w.crouch = s != 0 ? 0.8f : 0.0f;
            // The foot that passes is raised by 2.6: the right one in walk1, the left one in
            // walk3.
            w.footL = {-3.1f, i == 3 ? 2.6f : 0.0f, 4.2f * s + (i == 1 ? 0.5f : 0.0f)};
            w.footR = {3.1f, i == 1 ? 2.6f : 0.0f, -4.2f * s + (i == 3 ? 0.5f : 0.0f)};
            w.handL = {-8.3f, 15.0f, -3.2f * s};
            w.handR = {8.3f, 15.0f, 3.2f * s};
            t["walk" + std::to_string(i)] = w;
        }
        for (int i = 0; i < 4; ++i) {  // run: push, flight, push, flight
            Pose r;
            // Each side leads for two pictures, a push and the flight after it; only the push has
            // a foot at height 0.
            const float s = i < 2 ? 1.0f : -1.0f;
            r.lean = 14.0f;
            if (i % 2 == 0) {
                r.crouch = 1.6f;
                r.footL = {-3.0f, s > 0 ? 0.0f : 3.8f, 6.2f * s};
                r.footR = {3.0f, s > 0 ? 3.8f : 0.0f, -6.2f * s};
            } else {
                r.lift = 1.8f;
                r.footL = {-3.0f, s > 0 ? 1.0f : 4.5f, 2.2f * s};
                r.footR = {3.0f, s > 0 ? 4.5f : 1.0f, -1.5f * s};
            }
            r.handL = {-7.6f, 20.0f, -4.5f * s};
            r.handR = {7.6f, 20.0f, 4.5f * s};
            t["run" + std::to_string(i)] = r;
        }
        Pose brake;
        brake.lean = -10.0f;
        brake.crouch = 2.0f;
        brake.footL = {-3.6f, 0, 5.0f};
        brake.footR = {3.6f, 0, 2.6f};
        brake.handL = {-9.5f, 18.0f, -2.5f};
        brake.handR = {9.5f, 18.0f, -2.5f};
        t["brake"] = brake;

        Pose crouch;
        crouch.crouch = 4.5f;
        crouch.lean = 14.0f;
        crouch.footL = {-3.8f, 0, 1.0f};
        crouch.footR = {3.8f, 0, -0.6f};
        crouch.handL = {-8.0f, 13.0f, 3.0f};
        crouch.handR = {8.0f, 13.0f, 3.0f};
        t["crouch"] = crouch;

        Pose rise;
        rise.lift = 2.0f;
        rise.lean = -4.0f;
        rise.footL = {-3.0f, 4.0f, 2.8f};
        rise.footR = {3.0f, 0.6f, -1.0f};
        rise.handL = {-7.5f, 30.0f, 1.5f};
        rise.handR = {7.5f, 30.0f, 1.5f};
        t["jumpUp"] = rise;
        Pose turn;
        turn.lift = 4.0f;
        turn.crouch = 1.0f;
        turn.footL = {-3.0f, 5.5f, 2.5f};
        turn.footR = {3.0f, 5.0f, 1.5f};
        turn.handL = {-11.0f, 23.0f, 0};
        turn.handR = {11.0f, 23.0f, 0};
        t["jumpTurn"] = turn;
        Pose fall;
        fall.footL = {-3.2f, 0, 1.2f};
        fall.footR = {3.2f, 1.8f, -1.2f};
        fall.handL = {-10.0f, 27.0f, -1.5f};
        fall.handR = {10.0f, 27.0f, -1.5f};
        t["jumpDown"] = fall;

        Pose guard;
        guard.crouch = 2.0f;
        guard.lean = 8.0f;
        guard.footL = {-4.3f, 0, 1.6f};
        guard.footR = {4.3f, 0, -1.6f};
        // The signs are swapped against the usual sides, left hand at 2.2 and right at -2.2, so
        // the forearms cross in front of the body.
        guard.handL = {2.2f, 28.0f, 7.0f};
        guard.handR = {-2.2f, 26.0f, 7.5f};
        t["guard"] = guard;
        for (int i = 0; i < 2; ++i) {
            // Starts from guard, so the arms match it, and changes only the crouch and which foot
            // is ahead.
            Pose sneak = guard;
            sneak.crouch = 3.5f;
            const float s = i ? -1.0f : 1.0f;
            sneak.footL = {-4.0f, 0, 2.6f * s};
            sneak.footR = {4.0f, 0, -2.6f * s};
            t["sneak" + std::to_string(i)] = sneak;
        }

        Pose tuck;
        tuck.crouch = 6.0f;
        tuck.lean = 40.0f;
        tuck.lift = 2.0f;
        tuck.footL = {-3.0f, 3.5f, 2.0f};
        tuck.footR = {3.0f, 3.5f, 2.0f};
        tuck.handL = {-6.0f, 17.0f, 6.0f};
        tuck.handR = {6.0f, 17.0f, 6.0f};
        t["avoid0"] = tuck;
        Pose dive;
        // The tilt turns the legs as well: chest 35 + 20 = 55 degrees forward, legs 35.
        dive.tilt = 35.0f;
        dive.lean = 20.0f;
        dive.lift = 5.0f;
        dive.footL = {-3.0f, 2.0f, -3.0f};
        dive.footR = {3.0f, 4.0f, -5.0f};
        dive.handL = {-5.0f, 27.0f, 9.0f};
        dive.handR = {5.0f, 27.0f, 9.0f};
        t["avoid1"] = dive;

        Pose hit;
        hit.lean = -18.0f;
        hit.crouch = 1.0f;
        hit.footL = {-3.6f, 0, 1.6f};
        hit.footR = {3.6f, 0, -1.6f};
        hit.handL = {-11.5f, 22.0f, -4.0f};
        hit.handR = {11.5f, 22.0f, -4.0f};
        hit.eyesShut = true;
        t["hit"] = hit;

        Pose buckle;
        buckle.crouch = 5.0f;
        buckle.lean = 25.0f;
        buckle.handL = {-6.0f, 11.0f, 5.0f};
        buckle.handR = {6.0f, 11.0f, 5.0f};
        buckle.eyesShut = true;
        t["retire0"] = buckle;
        Pose kneel;
        kneel.crouch = 8.5f;
        kneel.lean = 30.0f;
        // With the hips only 6.0 high and the feet 5.0 behind them, joint() puts the knees at
        // about ground level, almost under the hips.
        kneel.footL = {-3.3f, 0, -5.0f};
        kneel.footR = {3.3f, 0, -5.0f};
        kneel.handL = {-6.0f, 12.0f, 8.0f};  // on the ground once crouched
        kneel.handR = {6.0f, 12.0f, 8.0f};
        kneel.eyesShut = true;
        t["retire1"] = kneel;
        Pose lie;
        // Almost flat. The tilt turns about the feet, so the body's middle line would lie close to
        // the ground; the lift of 5 makes room for the chest below it.
        lie.tilt = 88.0f;
        lie.lift = 5.0f;
        // Height 44 is past the head's centre at 37.8, so once tilted the arms lie stretched out
        // ahead.
        lie.handL = {-6.0f, 44.0f, 0.5f};
        lie.handR = {6.0f, 44.0f, 0.5f};
        lie.eyesShut = true;
        t["retire2"] = lie;

        Pose jab;
        jab.lean = 10.0f;
        jab.footL = {-3.6f, 0, 2.6f};
        jab.footR = {3.6f, 0, -2.2f};
        jab.handR = {2.5f, 27.0f, 12.0f};
        jab.handL = {-7.0f, 22.0f, 4.0f};
        t["jab"] = jab;

        const std::pair<const char*, Weapon> guns[] = {{"pistol", Weapon::Pistol}, {"smg", Weapon::Smg},
                                                       {"rifle", Weapon::Rifle}, {"shotgun", Weapon::Shotgun},
                                                       {"launcher", Weapon::Launcher}};
        for (const auto& [name, weapon] : guns) {
            // Three keys per gun, such as "pistolAim", "pistolFire" and "pistolReload";
            // addWeaponPlans() builds the last one from the same stem.
            t[std::string(name) + "Aim"] = aimPose(weapon, 0);
            t[std::string(name) + "Fire"] = aimPose(weapon, 1);
            t[std::string(name) + "Reload"] = aimPose(weapon, 2);
        }
        Pose windup;
        windup.weapon = Weapon::Grenade;
        windup.lean = -8.0f;
        windup.footL = {-3.6f, 0, 2.4f};
        windup.footR = {3.6f, 0, -2.4f};
        windup.handR = {6.0f, 32.0f, -6.0f};
        windup.handL = {-5.0f, 24.0f, 7.0f};
        t["grenadeAim"] = windup;
        Pose toss = windup;
        toss.lean = 14.0f;
        toss.handR = {3.0f, 23.0f, 11.0f};
        toss.handL = {-8.5f, 17.0f, -3.0f};
        // The grenade has left the hand, so the copy of the windup drops it while keeping the
        // feet.
        toss.weapon = Weapon::None;
        t["grenadeFire"] = toss;
        Pose hold;
        hold.weapon = Weapon::Grenade;
        hold.handR = {3.0f, 21.0f, 6.5f};
        hold.handL = {-0.5f, 21.0f, 6.5f};
        t["grenadeReload"] = hold;
        return t;
    }();
    return table;
}

// Steps of a weapon's six states: fire, aerial fire, empty, aerial empty,
// reload, aerial reload.
void addWeaponPlans(std::vector<ActionPlan>& plans, int firstAction, const std::string& gun,
                    std::vector<PoseStep> fire, std::vector<PoseStep> empty, int reloadSteps)
{
    // Six ids in a row, in the order of the action names. The aerial states repeat the ground
    // ones, and reload holds one pose for all its steps.
    plans.push_back({firstAction, fire});
    plans.push_back({firstAction + 1, fire});
    plans.push_back({firstAction + 2, empty});
    plans.push_back({firstAction + 3, empty});
    plans.push_back({firstAction + 4, {{gun + "Reload", reloadSteps}}});
    plans.push_back({firstAction + 5, {{gun + "Reload", reloadSteps}}});
}

} // namespace

const std::vector<ActionPlan>& playerPlans()
{
    // Ids run from 0 to 67 without a gap, and drawPlayer() adds its entries in this order, so a
    // plan's place in the list is also its action id. Leaving one out would shift all later
    // entries, so actions without a picture of their own still get stand.
    static const std::vector<ActionPlan> plans = [] {
        std::vector<ActionPlan> p;
        const std::vector<PoseStep> stand{{"stand0", 1}};
        p.push_back({0, stand});                                                        // Init
        p.push_back({1, {{"stand0", 30}, {"stand1", 30}}});                             // Neutral
        p.push_back({2, {{"walk0", 8}, {"walk1", 8}, {"walk2", 8}, {"walk3", 8}}});     // Walk
        p.push_back({3, {{"run0", 5}, {"run1", 5}, {"run2", 5}, {"run3", 5}}});         // Run
        p.push_back({4, {{"brake", 1}}});                                               // Brake
        p.push_back({5, {{"crouch", 1}}});                                              // JumpStart
        p.push_back({6, {{"jumpUp", 1}}});                                              // JumpUp
        p.push_back({7, {{"jumpTurn", 1}}});                                            // JumpTurn
        p.push_back({8, {{"jumpDown", 1}}});                                            // JumpDown
        p.push_back({9, {{"crouch", 1}}});                                              // Landing
        p.push_back({10, {{"guard", 1}}});                                              // GuardDeploy
        p.push_back({11, {{"guard", 1}}});                                              // Guard
        p.push_back({12, {{"guard", 1}}});                                              // GuardCancel
        p.push_back({13, {{"sneak0", 10}, {"sneak1", 10}}});                            // Sneaking
        p.push_back({14, {{"avoid0", 6}, {"avoid1", 10}}});                             // Avoid
        for (int id : {15, 16, 17}) {                                                   // no behaviour
            p.push_back({id, stand});
        }
        p.push_back({18, {{"jab", 1}}});                                                // Jab1
        for (int id : {19, 20, 21, 22, 23}) {
            p.push_back({id, stand});
        }
        p.push_back({24, {{"hit", 1}}});                                                // Hit
        p.push_back({25, {{"hit", 1}}});                                                // AerialHit
        p.push_back({26, stand});
        p.push_back({27, stand});
        p.push_back({28, {{"crouch", 1}}});                                             // Ukemi
        p.push_back({29, {{"avoid0", 1}}});                                             // RollUkemi
        p.push_back({30, {{"retire0", 12}, {"retire1", 18}, {"retire2", 60}}});         // Retire
        // Weapon1 (code 6): a pistol, one shot.
        addWeaponPlans(p, 31, "pistol", {{"pistolAim", 2}, {"pistolFire", 4}, {"pistolAim", 10}},
                       {{"pistolAim", 12}}, 30);
        // Weapon2 (code 2): a machine pistol; one shot per 6-step cycle.
        addWeaponPlans(p, 37, "smg", {{"smgFire", 3}, {"smgAim", 3}}, {{"smgAim", 8}}, 40);
        // Weapon3 (code 7): an aimed rifle, held at its first step while aiming.
        addWeaponPlans(p, 43, "rifle", {{"rifleAim", 1}, {"rifleFire", 6}, {"rifleAim", 10}},
                       {{"rifleAim", 12}}, 36);
        // Weapon4 (code 1): a shotgun spread.
        addWeaponPlans(p, 49, "shotgun", {{"shotgunAim", 2}, {"shotgunFire", 8}, {"shotgunAim", 12}},
                       {{"shotgunAim", 12}}, 40);
        // Weapon5 (code 3): a grenade, wound up over steps 0-14 while charging.
        addWeaponPlans(p, 55, "grenade", {{"grenadeAim", 15}, {"grenadeFire", 10}, {"grenadeReload", 6}},
                       {{"grenadeAim", 12}}, 30);
        // Weapon6 (code 5): a missile launcher.
        addWeaponPlans(p, 61, "launcher", {{"launcherAim", 6}, {"launcherFire", 10}, {"launcherAim", 14}},
                       {{"launcherAim", 12}}, 50);
        // Weapon7: no weapon code leads here; it shows the pistol.
        p.push_back({67, {{"pistolAim", 2}, {"pistolFire", 4}, {"pistolAim", 10}}});
        return p;
    }();
    return plans;
}

RowArt drawPlayer(Atlas& sheet)
{
    // Eight is the number of directions and has to agree with directionGroups below and with the 8
    // that ObjectArt divides by.
    CharacterSheet layout(sheet, 8, [](imagekit::Canvas& scratch, const std::string& pose, float yaw) {
        const auto it = poses().find(pose);
        // A name missing from poses() draws nothing, so a plan's spelling has to match its key
        // exactly.
        if (it != poses().end()) {
            renderPlayer(scratch, it->second, yaw);
        }
    });
    RowArt row;
    row.directionGroups = 8;
    for (const ActionPlan& plan : playerPlans()) {
        row.entries.push_back(layout.build(plan));
    }
    return row;
}

} // namespace spritegen
