// The enemy brains on a seeded world generator: each frame a fresh random
// mask, steered toward (or away from) the player by distance and kind, and
// left random without a player.
#include "characters/Enemy.h"
#include "characters/action/DirectionTables.h"
#include "characters/action/InputBits.h"
#include "characters/ai/AI.h"
#include "characters/ai/AIPrototypes.h"
#include "engine/util/Random.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr Vector3 kPlayerAt{2000.0f, 0.0f, 4000.0f};
// Enough frames that counts of random masks can be held to wide ranges. A direction expected on
// one frame in 16 comes up about 25 times.
constexpr uint32_t kFrames = 400;

// The tests call decide() directly instead of stepping the world, so the enemies do not move and
// the distance under test stays exact. The player is present just when begin() is given a
// position.
class BrainTest : public TestWorld {
protected:
    // What the brain did over many frames for an enemy at an offset from the
    // player (fixed in place, so each frame sees the same distance).
    struct Tally {
        // The four direction bits must match exactly. A mask that holds the right direction
        // together with another direction bit is not counted.
        uint32_t toward = 0;  // direction bits exactly the way to the player
        uint32_t away = 0;    // exactly the way from it
        uint32_t jump = 0;
        uint32_t facingToward = 0;
        std::set<uint32_t> directions;
    };

    // The offset runs from the player to the enemy, so {250, 0, 0} puts the enemy to the right,
    // and its way to the player is left.
    Enemy& enemyAt(CharacterKind kind, const Vector3& offset)
    {
        Vector3 at{};
        addVector3(at, kPlayerAt, offset);
        Enemy* made = Enemy::create(kind, at);
        EXPECT_NE(made, nullptr);
        return *made;
    }

    static Tally run(Enemy& enemy, const Vector3& offset)
    {
        // Turned round, the offset points from the enemy to the player. For {250, 0, 0} that is
        // {-250, 0, 0}, which gives left as toward and right as away.
        Vector3 back{};
        negateVector3(back, offset);
        const Direction8 toward = directionFromAngle(yawOfVector3(back));
        const Direction8 away = directionFromAngle(yawOfVector3(offset));
        Tally tally;
        for (uint32_t frame = 0; frame < kFrames; ++frame) {
            // The facing is cleared on each frame, so a match with toward means that the brain
            // turned the enemy on this frame and not on an earlier one.
            enemy.facing = Direction8::None;
            uint32_t bits = 0;
            enemy.ai->decide(enemy, bits);
            EXPECT_LT(bits, 65535u) << "only the low 16 bits, below 65535";
            const uint32_t directions = bits & kInputDirectionBits;
            tally.toward += directions == directionButtonBits(toward) ? 1 : 0;
            tally.away += directions == directionButtonBits(away) ? 1 : 0;
            tally.jump += (bits & kInputJump) != 0 ? 1 : 0;
            tally.facingToward += enemy.facing == toward ? 1 : 0;
            tally.directions.insert(directions);
        }
        return tally;
    }
};

TEST_F(BrainTest, EachKindGetsItsOwnBrain)
{
    begin();
    const AIPrototypes& brains = *world().aiPrototypes;
    struct Case {
        CharacterKind kind;
        const AI* brain;
    };
    // Slime and RedSlime share one brain, and Player falls back to it as well. Comparing addresses
    // shows that an enemy points at the world's prototype and has no copy of its own.
    const Case cases[] = {
        {CharacterKind::Slime, &brains.slime},         {CharacterKind::RedSlime, &brains.slime},
        {CharacterKind::MetalSlime, &brains.metalSlime}, {CharacterKind::DarkSlime, &brains.darkSlime},
        {CharacterKind::Player, &brains.slime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.kind));
        EXPECT_EQ(enemyAt(c.kind, Vector3{100, 0, 0}).ai, c.brain);
    }
}

TEST_F(BrainTest, DistanceAndKindDecideHowTheButtonsAreSteered)
{
    // Frames of kFrames, as ranges: [low, high].
    struct Range {
        uint32_t low;
        uint32_t high;
    };
    constexpr Range kAll{kFrames, kFrames};
    constexpr Range kNone{0, 0};
    // Four direction bits make 16 combinations, so one of them is expected on about 25 of 400
    // frames. The upper limit of 50 leaves room for chance.
    constexpr Range kRandomDirection{0, kFrames / 8};  // one mask in 16
    // From 80 to 320 frames. A single random bit such as jump is set on about half of them, near
    // 200.
    constexpr Range kSome{kFrames / 5, kFrames * 4 / 5};
    struct Case {
        const char* name;
        CharacterKind kind;
        Vector3 offset;
        Range toward;
        Range away;
        Range jump;
    };
    // The offsets lie on both sides of each limit. A Slime steers at 250 but not at 300, and may
    // jump at 150 but not at 250. The RedSlime's diagonal offset is about 198 long, and its way to
    // the player needs two direction bits. A DarkSlime must turn on 320 to 388 frames, so some
    // frames have to stay random.
    const Case cases[] = {
        {"a Slime at 250 closes in and never jumps", CharacterKind::Slime, {250, 0, 0}, kAll, kNone, kNone},
        {"a Slime at 150 closes in and sometimes jumps", CharacterKind::Slime, {0, 0, -150}, kAll, kNone, kSome},
        {"a RedSlime up and left at 200", CharacterKind::RedSlime, {-140, 0, -140}, kAll, kNone, kNone},
        {"a Slime at 400 wanders", CharacterKind::Slime, {0, 0, 400}, kRandomDirection, kRandomDirection, kNone},
        {"a Slime at 300 is just out of reach", CharacterKind::Slime, {300, 0, 0}, kRandomDirection,
         kRandomDirection, kNone},
        {"a MetalSlime at 30 flees on some frames", CharacterKind::MetalSlime, {30, 0, 0}, kRandomDirection, kSome,
         kSome},
        {"a MetalSlime at 100 wanders", CharacterKind::MetalSlime, {0, 0, 100}, kRandomDirection, kRandomDirection,
         kSome},
        {"a DarkSlime at 250 turns on most frames", CharacterKind::DarkSlime, {250, 0, 0},
         {kFrames * 4 / 5, kFrames * 97 / 100}, kRandomDirection, kNone},
        {"a DarkSlime at 150 may jump", CharacterKind::DarkSlime, {0, 0, 150}, {kFrames * 4 / 5, kFrames * 97 / 100},
         kRandomDirection, kSome},
    };
    // One world serves all the cases, so the random sequence runs on from one to the next. Adding
    // or moving a case changes the counts of those after it, which the ranges have to absorb.
    begin({.player = kPlayerAt});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Tally t = run(enemyAt(c.kind, c.offset), c.offset);
        EXPECT_GE(t.toward, c.toward.low);
        EXPECT_LE(t.toward, c.toward.high);
        EXPECT_GE(t.away, c.away.low);
        EXPECT_LE(t.away, c.away.high);
        EXPECT_GE(t.jump, c.jump.low);
        EXPECT_LE(t.jump, c.jump.high);
        // This picks the cases that steer on every frame. Where some frames are left random, the
        // facing is not checked.
        if (c.toward.low == kFrames) {
            EXPECT_EQ(t.facingToward, kFrames) << "it also turns to the player";
        }
    }
}

TEST_F(BrainTest, AMetalSlimeRunningAwayFacesAwayAndKeepsItsOtherButtons)
{
    begin({.player = kPlayerAt});
    const Vector3 offset{0, 0, 20};  // below the player: away is down
    Enemy& metal = enemyAt(CharacterKind::MetalSlime, offset);
    uint32_t fled = 0;
    std::set<uint32_t> otherBits;
    for (uint32_t frame = 0; frame < kFrames; ++frame) {
        // Left is neither toward nor away here, so a facing of down after decide() marks a frame
        // on which it fled.
        metal.facing = Direction8::Left;
        uint32_t bits = 0;
        metal.ai->decide(metal, bits);
        if (metal.facing == Direction8::Down) {
            ++fled;
            EXPECT_EQ(bits & kInputDirectionBits, kInputDown);
            // Fleeing must replace the direction bits alone. If it wrote the whole mask, this set
            // would hold one value instead of more than ten.
            otherBits.insert(bits & ~kInputDirectionBits);
        } else {
            EXPECT_EQ(metal.facing, Direction8::Left) << "a wandering frame leaves the facing";
        }
    }
    EXPECT_GT(fled, 0u);
    EXPECT_GT(otherBits.size(), 10u) << "the action buttons stay random";
}

TEST_F(BrainTest, WithoutAPlayerEveryKindKeepsItsRandomBits)
{
    begin();
    // This generator has the same seed as the world's and runs in step with it. Each decide() must
    // draw exactly one number and creating an enemy none. One extra draw would put every later
    // comparison out, across all 200 frames.
    Random reference;
    reference.seed(kSeed);
    for (const CharacterKind kind :
         {CharacterKind::Slime, CharacterKind::RedSlime, CharacterKind::MetalSlime, CharacterKind::DarkSlime}) {
        SCOPED_TRACE(static_cast<uint32_t>(kind));
        Enemy& enemy = enemyAt(kind, Vector3{10, 0, 0});
        for (uint32_t frame = 0; frame < 50; ++frame) {
            // Starting with all bits set shows that the brain overwrites the mask and does not
            // merely add to it.
            uint32_t bits = 0xFFFFFFFFu;
            enemy.ai->decide(enemy, bits);
            EXPECT_EQ(bits, reference.nextInt(65535));
            // Down is the facing an enemy is created with.
            EXPECT_EQ(enemy.facing, Direction8::Down) << "never turned";
        }
    }
}

}  // namespace
