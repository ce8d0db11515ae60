// The commands that fire: which way a shot goes for each facing, the aimed
// shot that follows the weapon record's vector, the grenade's charged
// throw, the missile's silent contact box, the muzzle flash, and a full
// bullets pool.
#include "characters/MyCharacter.h"
#include "characters/action/ActionContext.h"
#include "characters/bullet/GrenadeBullet.h"
#include "characters/bullet/GunBullet.h"
#include "characters/bullet/Missile.h"
#include "characters/collision/AttackCollision.h"
#include "characters/effect/ShotBulletEffectNormal.h"
#include "characters/particle/BulletShellParticle.h"
#include "characters/action/DirectionTables.h"
#include "support/OneCommand.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Directions are computed from angles in floating point, so components that should be 0 may come
// out slightly off.
constexpr float kTolerance = 1e-4f;

// index 0, group 3, turn, blockable, GA, damage 7 + 1, half-size 6, offset
// (10, 2, 5); then (ShotBullet only) yaw; then pitch 0, knock 4, stun 9.
const std::string kBlockStart = "0 3 1 0 GA 7 1 6 10 2 5";
// Kept apart from kBlockStart so that a yaw can go between them: 11 + 1 + 6 = 18 tokens for
// ShotBullet, and 17 without it for ShotBulletDir.
const std::string kBlockEnd = "0 4 9 Normal Normal Gun00";
// Speed 8, blockable by the shooter, not piercing, muzzle (20, 12, 0).
const std::string kBullet = "8 0 0 20 12 0";

// The player stands at (1000, 0, 1000) and the tests run one command at a time through OneCommand,
// then look at what appeared in the world's pools.
class ShotCommandTest : public TestWorld {
protected:
    void SetUp() override
    {
        // The base class goes first; the calls after it work on the world it prepares.
        TestWorld::SetUp();
        useCharacters(tinycharacters::table());
        // Init is the sole action and runs no script, so whatever turns up in the pools was put
        // there by the command under test.
        useActions(CharacterKind::Player).add(ActionId::Init);
        begin({.player = Vector3{1000, 0, 1000}});
    }

    // Sets the facing before the context is made. The facing is stored on the player itself, so a
    // later call also changes what an earlier context sees.
    ActionContext facing(Direction8 d)
    {
        player().facing = d;
        return ActionContext(player());
    }

    // Null when there is no bullet and also when there are several, so a shot that fires twice
    // fails the null check as well. Other kinds of shot in the pool are not counted.
    GunBullet* onlyBullet() const
    {
        const auto bullets = objectsOf<GunBullet>(ObjectCategory::Bullets);
        return bullets.size() == 1 ? bullets[0] : nullptr;
    }

    // Compass angles on the ground: 0 is up the screen (-z), 90 right (+x), 180 down (+z) and 270
    // left (-x). The vector must be level as well, with y at 0.
    void expectAlong(const Vector3& v, float compassYaw, float speed, const char* what) const
    {
        const Vector3 unit = directionFromAngles(0.0f, compassYaw);
        EXPECT_NEAR(v.x, unit.x * speed, kTolerance) << what;
        EXPECT_NEAR(v.y, 0.0f, kTolerance) << what;
        EXPECT_NEAR(v.z, unit.z * speed, kTolerance) << what;
    }
};

// The flight angle is the facing's compass angle plus the yaw minus 90. Facing down with yaw 90
// gives 180 + 90 - 90 = 180; facing right with yaw 45 gives 45.
TEST_F(ShotCommandTest, AShotGoesTheFacingsWayTurnedByItsYaw)
{
    struct Case {
        Direction8 facing;
        float yaw;
        float compass;  // where it flies
        Vector3 muzzle;  // (20, 12, 0) turned to the facing
    };
    // The last row shows that the yaw turns the flight but not the muzzle: the shot leaves at 45
    // degrees from the same point as a straight one.
    const Case cases[] = {
        {Direction8::Right, 90, 90, {20, 12, 0}},   // yaw 90 is straight ahead
        {Direction8::Down, 90, 180, {0, 12, 20}},
        {Direction8::Left, 90, 270, {-20, 12, 0}},
        {Direction8::Up, 90, 0, {0, 12, -20}},
        {Direction8::Right, 45, 45, {20, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "facing " << static_cast<uint32_t>(c.facing) << ", yaw " << c.yaw);
        ActionContext context = facing(c.facing);
        // The cast to int writes "90" and not "90.000000", but it would cut a fraction, so the
        // yaws in the table have to be whole numbers.
        const std::string operands =
            kBlockStart + " " + std::to_string(static_cast<int>(c.yaw)) + " " + kBlockEnd + " " + kBullet;
        EXPECT_FALSE(OneCommand("ShotBullet", operands).run(context));
        GunBullet* bullet = onlyBullet();
        ASSERT_NE(bullet, nullptr);
        expectAlong(bullet->velocity, c.compass, 8, "the bullet");
        // The drawn angle follows the flight direction, yaw included, and not the facing.
        EXPECT_EQ(bullet->angle, c.compass);
        EXPECT_EQ(bullet->getOwner(), &player());
        EXPECT_FALSE(bullet->mayHitShooter);
        EXPECT_FALSE(bullet->piercing);
        EXPECT_NEAR(bullet->position.x, 1000 + c.muzzle.x, kTolerance);
        EXPECT_NEAR(bullet->position.y, c.muzzle.y, kTolerance);
        EXPECT_NEAR(bullet->position.z, 1000 + c.muzzle.z, kTolerance);
        const AttackCollision* box = bullet->getBox();
        // A shot brings its own attack box; the checks that follow confirm that the attack block
        // reached it.
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->active);
        EXPECT_EQ(box->hitGroup, 3u);
        EXPECT_EQ(box->damageA, 7u);
        // The size operand is a half-size, so 6 puts the edge of the box at 6 from its centre.
        EXPECT_EQ(box->box.maxX, 6.0f);
        EXPECT_EQ(box->hitStun, 9u);
        EXPECT_EQ(box->sound, SoundEffectId::Gun00);
        // The knock-back has its own speed of 4 but takes the bullet's direction.
        expectAlong(box->velocity, c.compass, 4, "the knock-back");
        // Removed before the next row, because onlyBullet() would give null with two in the pool.
        delete bullet;
    }
}

// Facings off the four main ways, and None, are included because the direction must come from the
// vector alone.
TEST_F(ShotCommandTest, AnAimedShotFollowsTheRecordsVectorWhateverTheFacing)
{
    const std::string aimed = kBlockStart + " " + kBlockEnd + " " + kBullet + " ";
    for (const Direction8 d : {Direction8::Up, Direction8::Right, Direction8::DownLeft, Direction8::None}) {
        SCOPED_TRACE(testing::Message() << "facing " << static_cast<uint32_t>(d));
        ActionContext context = facing(d);
        // The aim occupies the vector at byte 7, which is why the command below ends in 7. Its
        // length of 32 must not matter: the bullet still flies at 8.
        player().weaponState.setAim({0, 0, 32});  // straight down the screen
        EXPECT_FALSE(OneCommand("ShotBulletDir", aimed + "7").run(context));
        GunBullet* bullet = onlyBullet();
        ASSERT_NE(bullet, nullptr);
        expectAlong(bullet->velocity, 180, 8, "the bullet");
        expectAlong(bullet->getBox()->velocity, 180, 4, "the knock-back");
        delete bullet;
    }

    // Any byte position that holds a whole vector; none past 20.
    ActionContext context = facing(Direction8::Right);
    // A vector is three 4-byte floats, so one at byte 20 fills bytes 20 to 31, the end of the
    // record. From 21 it would run past the end.
    player().weaponState.writeVector(20, {-5, 0, 0});
    EXPECT_FALSE(OneCommand("ShotBulletDir", aimed + "20").run(context));
    ASSERT_NE(onlyBullet(), nullptr);
    expectAlong(onlyBullet()->velocity, 270, 8, "from byte 20");
    delete onlyBullet();
    // The last value does not fit a signed 32-bit number. A range check done in signed arithmetic
    // would see it as negative and let it through.
    for (const char* past : {"21", "31", "4000000000"}) {
        EXPECT_FALSE(OneCommand("ShotBulletDir", aimed + past).run(context));
        // The command still returns false, as it does after a successful shot, so the empty pool
        // is the only sign that nothing was fired.
        EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u) << "vector " << past;
    }
}

// A NaN in x, in z or in all three components falls back to compass 0. Without the fallback the
// NaN would spread into velocity and position.
TEST_F(ShotCommandTest, AnAimThatIsNoNumberFiresUpTheScreen)
{
    const std::string aimed = kBlockStart + " " + kBlockEnd + " " + kBullet + " 7";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vector3 bad : {Vector3{nan, 0, 0}, Vector3{0, 0, nan}, Vector3{nan, nan, nan}}) {
        ActionContext context = facing(Direction8::Right);
        player().weaponState.setAim(bad);
        EXPECT_FALSE(OneCommand("ShotBulletDir", aimed).run(context));
        GunBullet* bullet = onlyBullet();
        ASSERT_NE(bullet, nullptr);
        expectAlong(bullet->velocity, 0, 8, "no number");
        // The knock-back is derived from the same aim and needs the fallback just as much.
        EXPECT_TRUE(std::isfinite(bullet->getBox()->velocity.x));
        delete bullet;
    }
}

TEST_F(ShotCommandTest, AGrenadeThrowSteepensWithTheCharge)
{
    // Damage 40 + 10, blast 16, knock 6, stun 20; speed 5, pitch -30, 2 a
    // charge; thrown from (8, 20, 0).
    const OneCommand throwIt("ShotGrenadeBullet", "40 10 16 6 20 5 -30 2 8 20 0");
    // The pitch is the base plus 2 for each charge, away from the horizontal: 23 charges give -30
    // - 2 * 23 = -76.
    struct Case {
        uint32_t actionWord;
        float pitch;
    };
    // The third row sets the top bit on top of 23 and expects the same pitch, so that bit must be
    // masked off before the charge is used.
    const Case cases[] = {{0, -30}, {23, -76}, {23 | 0x80000000u, -76}, {1, -32}};
    for (const Case& c : cases) {
        ActionContext context = facing(Direction8::Left);
        *context.actionWord = c.actionWord;
        EXPECT_FALSE(throwIt.run(context));
        const auto grenades = objectsOf<GrenadeBullet>(ObjectCategory::Bullets);
        ASSERT_EQ(grenades.size(), 1u);
        const GrenadeBullet& g = *grenades[0];
        Vector3 expected{0, 0, 0};
        // 270 is the compass angle of facing left. The first argument receives the result, and 5
        // is the throwing speed.
        scaleVector3(expected, directionFromAngles(c.pitch, 270), 5);
        EXPECT_NEAR(g.velocity.x, expected.x, kTolerance) << "charge " << c.actionWord;
        EXPECT_NEAR(g.velocity.y, expected.y, kTolerance) << "charge " << c.actionWord;
        // The 8 forward becomes 8 to the left, so x is 992.
        EXPECT_NEAR(g.position.x, 1000 - 8, kTolerance) << "the offset turns to the left";
        EXPECT_EQ(g.position.y, 20.0f);
        EXPECT_EQ(g.blast.damageA, 40u);
        EXPECT_EQ(g.blast.size, 16.0f);
        EXPECT_EQ(g.blast.hitStun, 20u);
        EXPECT_EQ(g.getOwner(), &player());
        // The command has no operands for these two flags, so every thrown grenade gets the same
        // values.
        EXPECT_TRUE(g.piercing);
        EXPECT_FALSE(g.mayHitShooter);
        // Keeps the count at one for the next row.
        delete grenades[0];
    }
}

// The missile's operands describe its blast. The box that detects contact is built from fixed
// values and does no damage itself.
TEST_F(ShotCommandTest, AMissileGoesTheFacingsWayWithASilentContactBox)
{
    ActionContext context = facing(Direction8::Down);
    EXPECT_FALSE(OneCommand("ShotMissile", "60 5 24 7 30 3 0.25 90 16 10 0").run(context));
    const auto missiles = objectsOf<Missile>(ObjectCategory::Bullets);
    ASSERT_EQ(missiles.size(), 1u);
    const Missile& m = *missiles[0];
    // The velocity holds the direction alone. The speed of 3 is kept in speedFactor, apart from
    // it, with the acceleration in speedGain.
    EXPECT_NEAR(m.velocity.z, 1.0f, kTolerance) << "a unit vector down the screen";
    EXPECT_NEAR(m.velocity.x, 0.0f, kTolerance);
    // The offset of 16 forward points down the screen when facing down: 1000 + 16.
    EXPECT_NEAR(m.position.z, 1016, kTolerance);
    EXPECT_EQ(m.speedFactor, 3.0f);
    EXPECT_EQ(m.speedGain, 0.25f);
    EXPECT_EQ(m.life, 90u);
    EXPECT_EQ(m.blast.damageA, 60u);
    EXPECT_EQ(m.blast.knockSpeed, 7.0f);
    EXPECT_FALSE(m.piercing);
    const AttackCollision* box = m.getBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->active);
    // Neither this attribute nor the half-size of 8 below comes from the operands; the 60 damage
    // and the size of 24 belong to the blast.
    EXPECT_EQ(box->attribute, AttackAttribute::Silence);
    EXPECT_EQ(box->damageA, 0u);
    EXPECT_EQ(box->sound, SoundEffectId::None);
    EXPECT_EQ(box->box.maxX, 8.0f);
    EXPECT_EQ(box->hitScope, HitScope::Both);
}

TEST_F(ShotCommandTest, TheMuzzleFlashSitsAtTheTurnedOffset)
{
    ActionContext context = facing(Direction8::Up);
    EXPECT_FALSE(OneCommand("Effect", "10 4 5").run(context));
    const auto flashes = objectsOf<ShotBulletEffectNormal>(ObjectCategory::Effects);
    ASSERT_EQ(flashes.size(), 1u);
    // Facing up, the 5 of the offset's z goes to -x and the 10 forward goes to -z, while the
    // height of 4 is unchanged.
    EXPECT_NEAR(flashes[0]->position.x, 1000 - 5, kTolerance);
    EXPECT_NEAR(flashes[0]->position.y, 4, kTolerance);
    EXPECT_NEAR(flashes[0]->position.z, 1000 - 10, kTolerance);
}

TEST_F(ShotCommandTest, AShellIsEjectedWithTheWorldsDrawsInTheirOrder)
{
    // Offset (-6, 14, 2), yaw 100 +- 20, pitch -40 +- 10, speed 3 + 0..2.
    const OneCommand eject("BulletShell", "-6 14 2 100 40 -40 20 3 2");
    // Both generators start from the same seed, so expected yields the very numbers the command is
    // about to draw, provided nothing else draws in between.
    world().random->seed(77);
    Random expected;
    expected.seed(77);
    ActionContext context = facing(Direction8::Down);
    EXPECT_FALSE(eject.run(context));
    const auto shells = objectsOf<BulletShellParticle>(ObjectCategory::Particles);
    ASSERT_EQ(shells.size(), 1u);
    // One draw per statement, in the order yaw, pitch, speed. Swapping them, or merging them into
    // one call where the evaluation order is open, would pair the numbers with the wrong values.
    const float yaw = expected.nextSigned(40) + 100 + facingYaw(Direction8::Down);
    // The spread operand is the full width: 20 around -40 gives -50 to -30.
    const float pitch = expected.nextSigned(20) - 40;
    // The speed is drawn upwards only, from 3 to 5, so a shell is not slower than its base.
    const float speed = expected.nextFloat(2) + 3;
    Vector3 motion{0, 0, 0};
    scaleVector3(motion, directionFromAngles(pitch, yaw), speed);
    // Exact comparison, since the same draws go through the same arithmetic; even a change in the
    // order of the additions might show here.
    EXPECT_EQ(shells[0]->velocity.x, motion.x);
    EXPECT_EQ(shells[0]->velocity.y, motion.y);
    EXPECT_EQ(shells[0]->velocity.z, motion.z);
    EXPECT_EQ(shells[0]->angle, 180.0f) << "facing down";
    EXPECT_NEAR(shells[0]->position.x, 1000 + 2, kTolerance) << "(-6, 14, 2) turned down is (2, 14, -6)";
    EXPECT_NEAR(shells[0]->position.z, 1000 - 6, kTolerance);

    // A full pool makes room by dropping its oldest shell.
    TaskList& pool = *world().getPool(ObjectCategory::Particles);
    // Fills the pool with real shells, whatever its size, so the test does not depend on the
    // capacity.
    while (pool.getFreeCount() > 0) {
        ASSERT_FALSE(eject.run(context));
    }
    // Kept for its address alone. The next eject removes this shell, so the pointer must not be
    // dereferenced afterwards.
    const Task* oldest = pool.getFirst();
    EXPECT_FALSE(eject.run(context));
    EXPECT_EQ(pool.getFreeCount(), 0);
    EXPECT_NE(pool.getFirst(), oldest);
}

// Unlike the shells, which push out their oldest, shots are simply dropped when their pool is
// full. All three commands still return false.
TEST_F(ShotCommandTest, AFullBulletsPoolFiresNothing)
{
    TaskList& pool = *world().getPool(ObjectCategory::Bullets);
    while (pool.getFreeCount() > 0) {
        // Grenades serve as the filler, so that a GunBullet or Missile found afterwards can only
        // come from a command.
        ASSERT_NE(place<GrenadeBullet>(ObjectCategory::Bullets, &player(), Vector3{0, 900, 0}, Vector3{0, 0, 0},
                                       Blast{}),
                  nullptr);
    }
    // Counted after the filling and before the shots, so boxes belonging to anything already in
    // the world do not matter.
    const uint32_t boxes = countOf(ObjectCategory::Collisions);
    ActionContext context = facing(Direction8::Right);
    EXPECT_FALSE(OneCommand("ShotBullet", kBlockStart + " 90 " + kBlockEnd + " " + kBullet).run(context));
    EXPECT_FALSE(OneCommand("ShotMissile", "60 5 24 7 30 3 0.25 90 16 10 0").run(context));
    EXPECT_FALSE(OneCommand("ShotGrenadeBullet", "40 10 16 6 20 5 -30 2 8 20 0").run(context));
    EXPECT_EQ(countOf<GunBullet>(ObjectCategory::Bullets), 0u);
    EXPECT_EQ(countOf<Missile>(ObjectCategory::Bullets), 0u);
    EXPECT_EQ(countOf(ObjectCategory::Collisions), boxes) << "no box was taken either";
}

}  // namespace
