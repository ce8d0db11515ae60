// Projectiles and blasts in the world step: a gun bullet's life and its
// strikes, grenades that burst where they land, missiles that burst on what
// they touch, and the nine boxes of a blast striking each target once.
#include "characters/MyCharacter.h"
#include "characters/bullet/GrenadeBullet.h"
#include "characters/bullet/GrenadeExplosion.h"
#include "characters/bullet/GunBullet.h"
#include "characters/bullet/Missile.h"
#include "characters/bullet/MissileExplosion.h"
#include "characters/collision/AttackCollision.h"
#include "characters/collision/CollisionHistory.h"
#include "characters/effect/GrenadeExplosionEffect.h"
#include "characters/effect/GrenadeSmokeEffect.h"
#include "characters/effect/ShotMissileSmoke.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/object/BoxNode.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"
#include "world/block/Block.h"
#include "world/map/MassData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A block that records what strikes it.
class TargetBlock final : public Block::Block {
public:
    // The block takes its position from its cell's centre and keeps a pointer to the cell.
    TargetBlock(MassData& blockCell, BlockKind blockKind)
        : Block(&blockCell, blockCell.centre, 1, blockKind, -1)
    {
        // The box is 32 wide and deep, the size of a cell, and reaches from the ground to 32, so
        // shots flying at height 10 meet it.
        box = HitBox{-16, -16, 16, 16, 0, 32};
    }
    // Recording the strike takes the place of the block's usual reaction. The number of entries is
    // the number of strikes.
    void onAttacked(AttackCollision& attack) override { strikes.push_back(attack.getOwner()); }

    std::vector<const Object*> strikes;
};

WorldHarness::Builder targetBlock(BlockKind kind)
{
    // The kind is captured by value because the map builder calls this function after
    // targetBlock() has returned.
    return [kind](MassData& cell) -> Object* {
        // The block goes into the world's own Blocks pool. The cell is linked to it just when the
        // creation succeeded.
        auto* made = TaskList::createBack<TargetBlock>(WorldContext::instance->getPool(ObjectCategory::Blocks), cell,
                                                       kind);
        if (made) {
            cell.block = made;
            cell.blockType = 1;
        }
        return made;
    };
}

// Everything happens near the player, inside the active range.
constexpr Vector3 kPlayerAt{1600, 0, 1600};

class BulletTest : public TestWorld {
protected:
    // A default world with the player in it. A test that needs blocks calls begin() again with its
    // own map. Both kinds have nothing but an Init that stays, so no character acts by itself.
    void SetUp() override
    {
        TestWorld::SetUp();
        useCharacters(tinycharacters::table());
        useActions(CharacterKind::Player).add(ActionId::Init);
        useActions(CharacterKind::Slime).add(ActionId::Init);
        begin({.player = kPlayerAt});
    }

    // A gun bullet of the player's with its box armed: 10 damage, half-size 4.
    GunBullet& fire(const Vector3& at, const Vector3& motion, bool piercing = false)
    {
        // The first flag says whether the bullet may strike its own shooter, the second whether it
        // pierces.
        auto* bullet = place<GunBullet>(ObjectCategory::Bullets, &player(), at, motion, false, piercing, 0.0f);
        AttackCollision* box = bullet->getBox();
        // A projectile's box has to be switched on and given its attack by hand. The boxes of a
        // blast are switched on by the blast's own update.
        box->active = true;
        box->setAttack(0, 0, false, HitScope::Both, 10, 0, 4, Vector3{0, 0, 0}, Vector3{0, 0, 0}, 5,
                       AttackAttribute::Normal, StatusEffect::Normal, SoundEffectId::Jab00);
        return *bullet;
    }

    TestCharacter& slimeAt(const Vector3& at) { return addCharacter(CharacterKind::Slime, at); }

    // The world keeps one key for each target that an attack has struck. This is how a blow that
    // overlaps for several steps lands once.
    uint32_t hitsRemembered() const { return world().hitKeys->getSize(); }
};

TEST_F(BulletTest, AGunBulletMovesOnFortyUpdatesAndGoesOnTheFortyFirst)
{
    const GunBullet& bullet = fire({1400, 10, 1400}, {2, 0, 1});
    // The bullet is still in its pool after update 40, so reading it through the reference is
    // valid up to the next step and not beyond.
    for (uint32_t i = 1; i <= 40; ++i) {
        ASSERT_TRUE(step());
        ASSERT_EQ(countOf<GunBullet>(ObjectCategory::Bullets), 1u) << "update " << i;
        EXPECT_EQ(bullet.position.x, 1400.0f + 2.0f * static_cast<float>(i));
    }
    // Its sprite: 16 x 16 about it, lifted by its height; the shadow below.
    EXPECT_EQ(bullet.sprite.quad[0].x, 1480 - 8);
    // Height is drawn as a shift up the screen: z 1440, less the height 10, less half the sprite,
    // gives 1422. The shadow leaves the height out and lies at 1432.
    EXPECT_EQ(bullet.sprite.quad[0].y, 1440 - 10 - 8);
    EXPECT_EQ(bullet.sprite.shadowQuad[0].y, 1440 - 8);
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
    EXPECT_EQ(countOf(ObjectCategory::Collisions), 0u) << "its box went with it";
}

TEST_F(BulletTest, AFlyingBulletDrawsItselfAndItsShadow)
{
    fire({1500, 10, 1500}, {1, 0, 0});
    ASSERT_TRUE(step());
    // At (1501, 10, 1500): 16 x 16 about (1501, 1490) on screen.
    bool sprite = false;
    // The layer may hold other quads as well, so the test looks for one that fits. Corner 0 is the
    // top left, and corner 3 gives the right edge, 1501 + 8.
    for (const Quad& q : quads(DrawLayerId::Objects)) {
        sprite = sprite || (q[0].x == 1493 && q[0].y == 1482 && q[3].x == 1509 && q[0].a == 1.0f);
    }
    EXPECT_TRUE(sprite);
    bool shadow = false;
    for (const Quad& q : quads(DrawLayerId::Shadows)) {
        shadow = shadow || (q[0].x == 1493 && q[0].y == 1492 && q[0].a == 0.4f && q[0].m2 == 0.1f);
    }
    EXPECT_TRUE(shadow);
}

TEST_F(BulletTest, ANonPiercingBulletStrikesBothTargetsItOverlapsAndGoesNextUpdate)
{
    // The bullet moves to 1504 before the strikes are worked out, so its box covers 1500 to 1508.
    // With a half-size of 14 the slimes cover 1486 to 1514 and 1496 to 1524, and both are touched.
    TestCharacter& first = slimeAt({1500, 0, 1500});
    TestCharacter& second = slimeAt({1510, 0, 1500});
    fire({1503, 10, 1500}, {1, 0, 0});
    ASSERT_TRUE(step());
    EXPECT_EQ(first.status.hp, tinycharacters::kSlimeHp - 10);
    EXPECT_EQ(second.status.hp, tinycharacters::kSlimeHp - 10);
    EXPECT_EQ(hitsRemembered(), 2u);
    EXPECT_EQ(countOf<GunBullet>(ObjectCategory::Bullets), 1u) << "it goes at its next update";
    // The first strike ends the bullet's life but does not take it out of the step, which is why
    // the second slime is struck too.
    EXPECT_FALSE(objectsOf<GunBullet>(ObjectCategory::Bullets)[0]->alive);

    ASSERT_TRUE(step());
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
    EXPECT_EQ(hitsRemembered(), 0u) << "what it struck is forgotten";
    EXPECT_EQ(first.status.hp, tinycharacters::kSlimeHp - 10) << "struck once";
}

TEST_F(BulletTest, APiercingBulletFliesOnAndStrikesEachTargetOnce)
{
    TestCharacter& slime = slimeAt({1500, 0, 1500});
    // At 4 a step the bullet overlaps the slime on several steps in a row, from 1494 to at least
    // 1514. Without the memory of what it struck, each of those would cost the slime another 10.
    fire({1490, 10, 1500}, {4, 0, 0}, true);
    ASSERT_TRUE(steps(10));
    EXPECT_EQ(slime.status.hp, tinycharacters::kSlimeHp - 10);
    EXPECT_EQ(countOf<GunBullet>(ObjectCategory::Bullets), 1u);
}

TEST_F(BulletTest, AFlowerDoesNotStopABulletButStoneDoes)
{
    // A flower at column 46, stone at column 50 of row 47 (x 1472-1504 and
    // 1600-1632, z 1504-1536); the bullet flies right along z 1520.
    begin({.map = {"*...#"}, .column = 46, .row = 47,
           .legend = {{'*', targetBlock(BlockKind::Plant)}, {'#', targetBlock(BlockKind::Solid)}}});
    const auto blocks = objectsOf<TargetBlock>(ObjectCategory::Blocks);
    ASSERT_EQ(blocks.size(), 2u);
    const GunBullet& bullet = fire({1460, 10, 1520}, {6, 0, 0});
    uint32_t stepsTaken = 0;
    // The limit of 60 steps ends the loop if the bullet fails to go.
    while (countOf<GunBullet>(ObjectCategory::Bullets) != 0 && stepsTaken < 60) {
        ASSERT_TRUE(step());
        ++stepsTaken;
        // Once the stone is struck the bullet may already be gone, so its alive flag is read just
        // while the stone has no strike.
        if (!blocks[0]->strikes.empty() && blocks[1]->strikes.empty()) {
            EXPECT_TRUE(bullet.alive) << "through the flower";
        }
    }
    EXPECT_EQ(blocks[0]->strikes.size(), 1u);
    EXPECT_EQ(blocks[1]->strikes.size(), 1u);
    // The bullet's front passes x 1600 on step 23: 1460 + 23 x 6 + 4 is 1602. Its own lifetime
    // would have carried it through 40 updates, so a smaller number shows that the stone stopped
    // it.
    EXPECT_LT(stepsTaken, 40u) << "the stone ended it";
}

TEST_F(BulletTest, ABulletNeverStrikesItsShooterUnlessAllowed)
{
    MyCharacter& shooter = player();
    const uint32_t hp = shooter.status.hp;
    // With no motion the bullet stays inside its shooter, so the position alone would give a
    // strike.
    fire({kPlayerAt.x, 10, kPlayerAt.z}, {0, 0, 0});
    ASSERT_TRUE(step());
    EXPECT_EQ(shooter.status.hp, hp);
    // The same shot again, this time with the flag for striking its shooter set. The first bullet
    // is still flying, so a loss of exactly 10 means that just the second one struck.
    auto* allowed = place<GunBullet>(ObjectCategory::Bullets, &shooter, Vector3{kPlayerAt.x, 10, kPlayerAt.z},
                                     Vector3{0, 0, 0}, true, false, 0.0f);
    allowed->getBox()->active = true;
    allowed->getBox()->setAttack(0, 0, false, HitScope::Both, 10, 0, 4, Vector3{0, 0, 0}, Vector3{0, 0, 0}, 0,
                                 AttackAttribute::Normal, StatusEffect::Normal, SoundEffectId::Jab00);
    ASSERT_TRUE(step());
    EXPECT_EQ(shooter.status.hp, hp - 10);
    EXPECT_EQ(shooter.status.experience, 0u) << "nobody earns from their own shot";
}

TEST_F(BulletTest, AGrenadeBurstsWhereItLandsPushingAlongItsLastMotion)
{
    // In order: the two damages, the half-size of a box, the speed of the push and the hit stun.
    // The checks at the end of the test read them back from the centre box.
    const Blast blast{40, 10, 16, 6, 20};
    auto* grenade = place<GrenadeBullet>(ObjectCategory::Bullets, &player(), Vector3{1500, 10, 1500},
                                         Vector3{2, 3, -1}, blast);
    // Rising by 2.5, 2, 1.5 ... a step, from 10 up to 17.5 and down to 0 on
    // the 14th.
    Vector3 expected{1500, 10, 1500};
    Vector3 motion{2, 3, -1};
    uint32_t landedAt = 0;
    for (uint32_t i = 1; i <= 20 && landedAt == 0; ++i) {
        // The fall is taken off before the move, as the grenade does it, so the first rise is 2.5
        // and not 3.
        motion.y -= 0.5f;
        addVector3(expected, expected, motion);
        ASSERT_TRUE(step());
        if (countOf<GrenadeExplosion>(ObjectCategory::Bullets) == 1) {
            landedAt = i;
        } else {
            // The grenade is read just on steps where no blast has appeared, because landing
            // removes it.
            EXPECT_EQ(grenade->position.y, expected.y) << "step " << i;
        }
    }
    EXPECT_EQ(landedAt, 14u);
    EXPECT_EQ(countOf<GrenadeBullet>(ObjectCategory::Bullets), 0u);
    const GrenadeExplosion& blastMade = *objectsOf<GrenadeExplosion>(ObjectCategory::Bullets)[0];
    EXPECT_EQ(blastMade.position.x, expected.x);
    // The sum gives 3.5 after 13 steps and -0.5 after 14. The blast is set on the ground at 0,
    // while x and z keep the values of the last step.
    EXPECT_EQ(blastMade.position.y, 0.0f);
    EXPECT_EQ(blastMade.position.z, expected.z);
    EXPECT_EQ(blastMade.frameCounter, 1u) << "its first update ran in the same step";
    EXPECT_EQ(stepSounds(), std::vector<SoundEffectId>{SoundEffectId::Explosion00});

    // The centre box pushes along the grenade's last motion, 35 degrees up.
    const AttackCollision* centre = blastMade.boxes.get(0);
    ASSERT_NE(centre, nullptr);
    Vector3 push{0, 0, 0};
    // A negative pitch points up. The yaw comes from the motion of the landing step, and the unit
    // direction is scaled by the blast's speed of 6.
    scaleVector3(push, directionFromAngles(-35.0f, yawOfVector3(motion)), 6.0f);
    EXPECT_NEAR(centre->velocity.x, push.x, 1e-4f);
    EXPECT_NEAR(centre->velocity.y, push.y, 1e-4f);
    EXPECT_NEAR(centre->velocity.z, push.z, 1e-4f);
    EXPECT_EQ(centre->damageA, 40u);
    EXPECT_EQ(centre->damageB, 10u);
    EXPECT_EQ(centre->hitStun, 20u);
    EXPECT_EQ(countOf<GrenadeExplosionEffect>(ObjectCategory::Effects), 4u);
}

struct RingBox {
    uint32_t box;
    float x;
    float z;
    float yaw;
};

TEST_F(BulletTest, TheNineBlastBoxesRingTheCentreAndWeaken)
{
    // Round numbers keep the shares easy to read: the ring deals 80 of the first damage of 100 and
    // 5 of the second damage of 50.
    const Blast blast{100, 50, 16, 9, 10};
    auto* made = place<GrenadeExplosion>(ObjectCategory::Bullets, &player(), Vector3{1500, 0, 1500},
                                         Vector3{0, 0, 1}, blast);
    ASSERT_TRUE(step());
    ASSERT_EQ(made->frameCounter, 1u);
    // Box 0 pushes along the motion given to the blast, here yaw 180. The eight others push
    // outward from the centre: the box to the right at 90, the one to the left at 270. Their
    // offset of 32 is twice the half-size of 16, so they lie edge to edge with the centre box.
    const RingBox ring[] = {{0, 0, 0, 180},  {1, -32, -32, 315}, {2, 0, -32, 0},   {3, 32, -32, 45}, {4, 32, 0, 90},
                            {5, 32, 32, 135}, {6, 0, 32, 180},     {7, -32, 32, 225}, {8, -32, 0, 270}};
    for (const RingBox& r : ring) {
        SCOPED_TRACE(testing::Message() << "box " << r.box);
        const AttackCollision* box = made->boxes.get(r.box);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->active);
        EXPECT_EQ(box->index, r.box);
        EXPECT_EQ(box->offset.x, r.x);
        EXPECT_EQ(box->offset.z, r.z);
        EXPECT_EQ(box->box.minX, -16.0f);
        EXPECT_EQ(box->box.maxY, 48.0f);
        EXPECT_EQ(box->box.minY, -48.0f);
        EXPECT_EQ(box->hitGroup, 0u);
        EXPECT_EQ(box->sound, SoundEffectId::Jab00);
        EXPECT_EQ(box->damageA, r.box == 0 ? 100u : 80u);
        EXPECT_EQ(box->damageB, r.box == 0 ? 50u : 5u);
        EXPECT_EQ(box->hitStun, 10u);
        Vector3 push{0, 0, 0};
        scaleVector3(push, directionFromAngles(-35.0f, r.yaw), 9.0f);
        EXPECT_NEAR(box->velocity.x, push.x, 1e-4f);
        EXPECT_NEAR(box->velocity.y, push.y, 1e-4f);
    }
    // Seven more updates bring the counter to 8, where the first damage has halved to 50 and 40,
    // the stun has dropped from 10 to 4, and the push is a third as fast and flatter.
    ASSERT_TRUE(steps(7));
    ASSERT_EQ(made->frameCounter, 8u);
    for (const RingBox& r : ring) {
        SCOPED_TRACE(testing::Message() << "weakened box " << r.box);
        const AttackCollision* box = made->boxes.get(r.box);
        EXPECT_EQ(box->damageA, r.box == 0 ? 50u : 40u);
        EXPECT_EQ(box->damageB, r.box == 0 ? 0u : 0u);  // 0.01 x 50 is 0.5, truncated
        EXPECT_EQ(box->hitStun, 4u);
        Vector3 push{0, 0, 0};
        scaleVector3(push, directionFromAngles(-5.0f, r.yaw), 9.0f * 0.333f);
        EXPECT_NEAR(box->velocity.x, push.x, 1e-4f);
        EXPECT_NEAR(box->velocity.y, push.y, 1e-4f);
    }
    EXPECT_EQ(countOf<GrenadeSmokeEffect>(ObjectCategory::Effects), 10u);
    // 8 + 21 is 29, the last update that the blast survives.
    ASSERT_TRUE(steps(21));
    EXPECT_EQ(countOf<GrenadeExplosion>(ObjectCategory::Bullets), 1u) << "update 29";
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u) << "gone on update 30";
    EXPECT_EQ(countOf(ObjectCategory::Collisions), 0u) << "with its boxes";
}

TEST_F(BulletTest, ATargetInsideAllNineBoxesIsStruckOnceAndANewcomerTakesTheWeakerBlow)
{
    // Blast size 10: the ring boxes reach within 10 of the centre, inside a
    // character's 14.
    const Blast blast{100, 0, 10, 4, 10};
    TestCharacter& inside = slimeAt({1500, 0, 1500});
    // Plenty of health, so the blows do not kill the target and the exact loss can be read.
    inside.status.hp = 1000;
    place<GrenadeExplosion>(ObjectCategory::Bullets, &player(), Vector3{1500, 0, 1500}, Vector3{1, 0, 0}, blast);
    // All nine boxes overlap the slime in this step. A loss of 100 and not 80 shows that the
    // centre box came first and that the ring was then refused.
    ASSERT_TRUE(step());
    EXPECT_EQ(inside.status.hp, 1000u - 100u) << "one box, the centre's";
    // Nine updates have run by now, so the newcomer arrives after the boxes have weakened at
    // counter 8.
    ASSERT_TRUE(steps(8));
    TestCharacter& newcomer = slimeAt({1500, 0, 1500});
    newcomer.status.hp = 1000;
    // This makes 30 updates in all, so both characters stand in the blast until it is gone.
    ASSERT_TRUE(steps(21));
    EXPECT_EQ(inside.status.hp, 1000u - 100u) << "never again by the weakened boxes";
    EXPECT_EQ(newcomer.status.hp, 1000u - 50u) << "the weakened centre";
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
}

TEST_F(BulletTest, AMissileBurstsOnStoneNotOnAFlower)
{
    begin({.map = {"*...#"}, .column = 46, .row = 47,
           .legend = {{'*', targetBlock(BlockKind::Plant)}, {'#', targetBlock(BlockKind::Solid)}}});
    const auto blocks = objectsOf<TargetBlock>(ObjectCategory::Blocks);
    // After the blast come the speed, its gain on each update, the lifetime in updates and the
    // yaw. Here the missile moves a steady 2 a step to the right.
    auto* missile = place<Missile>(ObjectCategory::Bullets, &player(), Vector3{1440, 10, 1520}, Vector3{1, 0, 0},
                                   Blast{30, 0, 16, 5, 10}, 2.0f, 0.0f, 200u, 90.0f);
    missile->getBox()->active = true;
    // The missile's own box deals no damage. It serves to notice a touch, and the harm comes from
    // the blast.
    missile->getBox()->setAttack(0, 0, false, HitScope::Both, 0, 0, 8, Vector3{0, 0, 0}, Vector3{0, 0, 0}, 0,
                                 AttackAttribute::Silence, StatusEffect::Normal, SoundEffectId::None);
    uint32_t stepsTaken = 0;
    while (countOf<MissileExplosion>(ObjectCategory::Bullets) == 0 && stepsTaken < 200) {
        ASSERT_TRUE(step());
        ++stepsTaken;
    }
    EXPECT_EQ(blocks[0]->strikes.size(), 1u) << "it touched the flower on its way";
    ASSERT_EQ(countOf<MissileExplosion>(ObjectCategory::Bullets), 1u);
    EXPECT_EQ(countOf<Missile>(ObjectCategory::Bullets), 0u);
    const MissileExplosion& burst = *objectsOf<MissileExplosion>(ObjectCategory::Bullets)[0];
    EXPECT_GE(burst.position.x, 1600.0f - 16.0f - 8.0f) << "at the stone";
    // A lifetime of 200 updates at 2 a step would carry the missile to about 1840, so a burst
    // before 1640 was set off by the stone and not by age.
    EXPECT_LT(burst.position.x, 1640.0f);
    EXPECT_EQ(stepSounds(), std::vector<SoundEffectId>{SoundEffectId::Explosion01});
}

TEST_F(BulletTest, AMissileThatStrikesNothingBurstsAtItsLifetimeAndSmokesOnItsWay)
{
    auto* missile = place<Missile>(ObjectCategory::Bullets, &player(), Vector3{1400, 10, 1400}, Vector3{0, 0, 1},
                                   Blast{30, 0, 16, 5, 10}, 1.0f, 0.5f, 6u, 180.0f);
    // Speed factors 1.5, 2, 2.5 ...: it moves 1.5, then 2, ...
    ASSERT_TRUE(step());
    // The gain is added before the move, so the first step is 1.5 and not 1.
    EXPECT_EQ(missile->position.z, 1401.5f);
    EXPECT_EQ(countOf<ShotMissileSmoke>(ObjectCategory::Effects), 1u);
    // Six updates are done and the missile is still flying. The seventh goes past its lifetime of
    // 6: it moves once more and then bursts.
    ASSERT_TRUE(steps(5));
    EXPECT_EQ(countOf<Missile>(ObjectCategory::Bullets), 1u);
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf<Missile>(ObjectCategory::Bullets), 0u);
    ASSERT_EQ(countOf<MissileExplosion>(ObjectCategory::Bullets), 1u);
    // The burst's last step: 4.5 further on.
    EXPECT_EQ(objectsOf<MissileExplosion>(ObjectCategory::Bullets)[0]->position.z,
              1400.0f + 1.5f + 2.0f + 2.5f + 3.0f + 3.5f + 4.0f + 4.5f);
}

TEST_F(BulletTest, AMissileBlastsScheduleRunsToItsEnd)
{
    // The counters named below are those the latest update worked with, one less than the updates
    // run: after seven updates the counter is 6.
    auto* burst = place<MissileExplosion>(ObjectCategory::Bullets, &player(), Vector3{1500, 0, 1500},
                                          Vector3{1, 0, 0}, Blast{200, 0, 16, 5, 10});
    ASSERT_TRUE(step());
    EXPECT_TRUE(burst->boxes.get(0)->active);
    EXPECT_EQ(burst->boxes.get(0)->damageA, 200u);
    EXPECT_EQ(countOf<GrenadeExplosionEffect>(ObjectCategory::Effects), 3u);
    ASSERT_TRUE(steps(6));  // counter 6
    EXPECT_EQ(countOf<GrenadeExplosionEffect>(ObjectCategory::Effects), 6u);
    EXPECT_EQ(countOf<GrenadeSmokeEffect>(ObjectCategory::Effects), 10u);
    ASSERT_TRUE(steps(8));  // counter 14
    EXPECT_EQ(burst->boxes.get(0)->damageA, 100u);
    // The ring still deals four fifths of the centre's damage, 80 against 100.
    EXPECT_EQ(burst->boxes.get(4)->damageA, 80u);
    ASSERT_TRUE(steps(22));  // counter 36
    // The boxes are switched off at 36, but the blast itself stays in its pool until 119, so being
    // present does not mean that it can still strike.
    EXPECT_FALSE(burst->boxes.get(0)->active);
    ASSERT_TRUE(steps(83));  // counters 37 to 119
    EXPECT_EQ(countOf<MissileExplosion>(ObjectCategory::Bullets), 1u);
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
}

TEST_F(BulletTest, WithoutItsShooterAProjectileGoesWithoutABlast)
{
    // A slime does the throwing here, so its removal leaves the world's player in place.
    TestCharacter& thrower = slimeAt({1500, 0, 1500});
    place<GrenadeBullet>(ObjectCategory::Bullets, &thrower, Vector3{1500, 2, 1500}, Vector3{0, 0, 0},
                         Blast{10, 0, 16, 5, 10});
    place<Missile>(ObjectCategory::Bullets, &thrower, Vector3{1500, 10, 1500}, Vector3{0, 0, 1},
                   Blast{10, 0, 16, 5, 10}, 1.0f, 0.0f, 3u, 0.0f);
    // Both projectiles are in flight and outlive their shooter. The grenade would land on the
    // third step (2, 1.5, 0.5, -1) and the missile would burst on its fourth update, so six steps
    // cover both.
    delete &thrower;
    ASSERT_TRUE(steps(6));
    // Blasts live in this same pool and last far longer than six steps, so an empty pool shows
    // that none was made.
    EXPECT_EQ(countOf(ObjectCategory::Bullets), 0u);
    EXPECT_TRUE(stepSounds().empty());
}

TEST_F(BulletTest, AFullBulletsPoolMakesNoBlast)
{
    // The first fall of 0.5 brings this grenade to exactly 0, so it lands on the very next step.
    place<GrenadeBullet>(ObjectCategory::Bullets, &player(), Vector3{1500, 0.5f, 1500}, Vector3{0, 0, 0},
                         Blast{10, 0, 16, 5, 10});
    TaskList& pool = *world().getPool(ObjectCategory::Bullets);
    // The rest of the pool is filled with grenades high up and rising, which cannot land in that
    // one step. The assertion inside also ends the loop if a creation fails.
    while (pool.getFreeCount() > 0) {
        ASSERT_NE(place<GrenadeBullet>(ObjectCategory::Bullets, &player(), Vector3{1500, 900, 1500},
                                       Vector3{0, 20, 0}, Blast{}),
                  nullptr);
    }
    ASSERT_TRUE(step());
    EXPECT_EQ(countOf<GrenadeExplosion>(ObjectCategory::Bullets), 0u);
    // The landing grenade still held its own slot when it tried to make the blast, so there was no
    // room. The slot came free just afterwards.
    EXPECT_EQ(pool.getFreeCount(), 1) << "the grenade that landed went";
}

}  // namespace
