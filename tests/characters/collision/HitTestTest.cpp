// Attack boxes and the hit test: the hit key, strict overlap, one blow per
// owner, hit group and target, the projectile rules, the target categories
// of each owner, the history's purges and a full history, and the box's own
// life in the collisions pool.
#include "characters/bullet/Bullet.h"
#include "characters/collision/AttackCollision.h"
#include "characters/collision/Collision.h"
#include "characters/collision/CollisionHistory.h"
#include "characters/collision/HitKey.h"

#include "support/WorldHarness.h"
#include "support/TestBlocks.h"
#include "support/TestTarget.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Only the shooter, the position and the two flags vary; the other Bullet arguments are fixed, so
// cases differ in nothing else.
class TestBullet final : public Bullet {
public:
    TestBullet(Object* firedBy, const Vector3& at, bool hitsShooter, bool pierces)
        : Bullet(firedBy, at, Vector3{1, 1, 1}, Vector3{0, 0, 0}, HitBox{}, hitsShooter, pierces, 0.0f)
    {
    }
};

// A test places its targets and an owner, gives the owner a box with swing(), and calls step() to
// run the frames in which blows land. Tests that step once per case end each case with
// world().endPlay().
class HitTest : public WorldHarness {
protected:
    // The category goes in twice: place() takes the first to choose the pool, and the second is
    // the TestTarget's own constructor argument.
    TestTarget* target(ObjectCategory category, const Vector3& at, const HitBox& box = TestTarget::kBox)
    {
        return place<TestTarget>(category, category, at, box);
    }
    // An armed cube of half-size 8 at the owner's position lifted by 8, so
    // it covers a TestTarget standing there.
    AttackCollision* swing(Object* owner, uint16_t group = 1, const Vector3& offset = {0, 8, 0}, float half = 8)
    {
        // A full pool gives null, and nothing may be constructed there, so swing() hands the null
        // on for the caller to check.
        void* slot = Collision::allocate();
        if (!slot) {
            return nullptr;
        }
        auto* box = new (slot) AttackCollision(owner);
        box->setAttack(0, group, false, HitScope::Both, 10, 0, half, offset, Vector3{0, 0, 0}, 1,
                       AttackAttribute::Normal, StatusEffect::Normal, SoundEffectId::None);
        box->active = true;
        return box;
    }
    // The shooter may be null. A swing() on the bullet puts the bullet, not its shooter, into the
    // hit key as owner.
    TestBullet* bullet(Object* shooter, const Vector3& at, bool hitsShooter, bool pierces)
    {
        return place<TestBullet>(ObjectCategory::Bullets, shooter, at, hitsShooter, pierces);
    }
};

TEST(HitKeyTest, PacksItsFiveFieldsAtTheirBits)
{
    struct Case {
        uint16_t group;
        uint32_t ownerCategory;
        uint16_t ownerSlot;
        uint32_t targetCategory;
        uint16_t targetSlot;
        HitKey key;
    };
    // From the top, the key holds the group in bits 56 to 63, zeros in 48 to 55, the target
    // category in 40 to 47, the owner category in 32 to 39, the target slot in 16 to 31 and the
    // owner slot in 0 to 15. In the last row the target category 0x301 leaves only 01, so it
    // doesn't spill into the zero byte.
    const Case cases[] = {
        // Only the hit group's low 8 bits enter the key.
        {0x1FF, 6, 0x0FFF, 2, 0xBEEF, 0xFF000206BEEF0FFFull},
        {0, 0, 2, 1, 2, 0x0000010000020002ull},
        {0x12, 0x1FE, 0xFFFF, 0x301, 0, 0x120001FE0000FFFFull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeHitKey(c.group, c.ownerCategory, c.ownerSlot, c.targetCategory, c.targetSlot), c.key)
            << std::hex << c.key;
    }
}

TEST_F(HitTest, TheKeyNamesTheOwnerAndTargetByPoolSlotNeverTheBox)
{
    TestTarget* first = target(ObjectCategory::Enemies, {500, 0, 500});
    TestTarget* second = target(ObjectCategory::Enemies, {600, 0, 500});
    TestTarget* player = target(ObjectCategory::Players, {500, 0, 500});
    TestBullet* shot = bullet(player, {500, 0, 500}, false, false);
    AttackCollision* box = swing(shot, 0x0107);
    ASSERT_NE(box, nullptr);
    // The landed pools number their tasks from 2.
    EXPECT_EQ(first->getIndex(), 2u);
    EXPECT_EQ(second->getIndex(), 3u);
    EXPECT_EQ(shot->getIndex(), 2u);
    // The group 0x0107 is cut to 0x07. Owner category 6 is Bullets with the shot's slot 2, and
    // target category 1 is Enemies with the second enemy's slot 3.
    EXPECT_EQ(box->makeHitKey(*second), makeHitKey(0x07, 6, 2, 1, 3));
    EXPECT_EQ(box->makeHitKey(*player), makeHitKey(0x07, 6, 2, 0, 2));
}

TEST_F(HitTest, BoxesStrikeOnlyWhenTheyOverlapOnAllThreeAxes)
{
    viewPoint = Vector3{1000, 0, 1000};
    // The swing covers x 992-1008, z 992-1008, y 0-16; the target's box is
    // 16 on each side from its position (y from its foot).
    struct Case {
        const char* what;
        Vector3 at;
        bool struck;
    };
    // Shared faces don't count. At x 1016 the target spans 1008 to 1024 and only meets the swing
    // at the plane x 1008; at 1015.9 it starts at 1007.9 and overlaps by 0.1, which is enough.
    const Case cases[] = {
        {"touching east", {1016, 0, 1000}, false},
        {"touching west", {984, 0, 1000}, false},
        {"touching south", {1000, 0, 1016}, false},
        {"touching north", {1000, 0, 984}, false},
        {"standing on top", {1000, 16, 1000}, false},
        {"hanging below", {1000, -16, 1000}, false},
        {"a hair into the east face", {1015.9f, 0, 1000}, true},
        {"a hair into the top face", {1000, 15.9f, 1000}, true},
        {"inside", {1000, 0, 1000}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestTarget* owner = target(ObjectCategory::Players, {1000, 0, 1000});
        TestTarget* enemy = target(ObjectCategory::Enemies, c.at);
        swing(owner);
        step();
        EXPECT_EQ(enemy->blows.size(), c.struck ? 1u : 0u);
        // The next case needs an empty world: a target left behind could be struck by its swing,
        // and a remembered key for the same slots would swallow a blow.
        world().endPlay();
    }
}

// The boxes stay armed throughout, so the history alone decides whether an overlap becomes a blow.
TEST_F(HitTest, ASwingStrikesEachTargetOnceUntilItsOwnerIsPurged)
{
    viewPoint = Vector3{800, 0, 800};
    TestTarget* player = target(ObjectCategory::Players, {800, 0, 800});
    TestTarget* enemy = target(ObjectCategory::Enemies, {804, 0, 800});
    TestTarget* other = target(ObjectCategory::Enemies, {796, 0, 804});
    AttackCollision* box = swing(player);
    ASSERT_NE(box, nullptr);
    step(10);
    ASSERT_EQ(enemy->blows.size(), 1u);
    EXPECT_EQ(enemy->blows[0].frame, 1u) << "struck on the first frame of overlap";
    EXPECT_EQ(enemy->blows[0].box, box);
    EXPECT_EQ(other->blows.size(), 1u);
    EXPECT_EQ(world().hitKeys->getSize(), 2u);

    // A second box of the same owner and hit group shares the keys.
    swing(player, 1, {4, 8, 0});
    step(3);
    EXPECT_EQ(enemy->blows.size(), 1u);
    // Another hit group strikes again.
    swing(player, 2);
    step();
    EXPECT_EQ(enemy->blows.size(), 2u);

    // The next action purges its owner's hits: the same boxes strike again.
    CollisionHistory::purgeAttacker(player);
    EXPECT_EQ(world().hitKeys->getSize(), 0u);
    step(2);
    // Three boxes are armed, but the two of group 1 share a key. The first of these two frames
    // therefore adds two blows, 2 + 2 = 4, and the second adds none.
    EXPECT_EQ(enemy->blows.size(), 4u) << "groups 1 and 2 once more";
    EXPECT_EQ(other->blows.size(), 4u);
}

// The boxes pass 0 to 8 as setBlast()'s first argument, yet one blow lands, with hit group 0. That
// number is therefore not the hit group, and all nine boxes share one key per target.
TEST_F(HitTest, NineBlastBoxesOfOneExplosionStrikeATargetOnce)
{
    viewPoint = Vector3{2000, 0, 2000};
    TestTarget* player = target(ObjectCategory::Players, {2000, 0, 2000});
    TestTarget* enemy = target(ObjectCategory::Enemies, {2000, 0, 2000});
    TestBullet* blast = bullet(player, {2000, 0, 2000}, true, true);
    std::vector<AttackCollision*> boxes;
    for (int i = 0; i < 9; ++i) {
        auto* box = new (Collision::allocate()) AttackCollision(blast);
        // The offsets form a 3 by 3 grid 8 apart: i = 0 gives (-8, -8), i = 4 the centre, i = 8
        // gives (8, 8). Each box reaches 16 to every side, so all nine cover the enemy.
        const float dx = static_cast<float>(i % 3 - 1) * 8.0f;
        const float dz = static_cast<float>(i / 3 - 1) * 8.0f;
        box->setBlast(static_cast<uint16_t>(i), 100, 0, HitBox{-16, -16, 16, 16, -48, 48}, {dx, 0, dz},
                      {0, 0, 0}, 1);
        box->active = true;
        boxes.push_back(box);
    }
    step(5);
    ASSERT_EQ(enemy->blows.size(), 1u);
    EXPECT_EQ(enemy->blows[0].box, boxes[0]) << "the first box in the pool's order strikes";
    EXPECT_EQ(enemy->blows[0].hitGroup, 0u);
    // A blast may strike its shooter, once as well.
    EXPECT_EQ(player->blows.size(), 1u);
    EXPECT_TRUE(blast->alive);
    EXPECT_EQ(boxes[4]->sound, SoundEffectId::Jab00);
    EXPECT_EQ(boxes[4]->hitScope, HitScope::Both);
}

// A bullet's death must wait until the pass over its targets is done. If it ended at the first
// blow, which enemy got hurt would depend on the order of the visit.
TEST_F(HitTest, ANonPiercingBulletStrikesEveryTargetOfItsPassAndDies)
{
    viewPoint = Vector3{1000, 0, 1000};
    struct Case {
        bool pierces;
        bool aliveAfter;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.pierces ? "piercing" : "not piercing");
        TestTarget* player = target(ObjectCategory::Players, {300, 0, 300});
        TestTarget* a = target(ObjectCategory::Enemies, {1000, 0, 1000});
        TestTarget* b = target(ObjectCategory::Enemies, {1006, 0, 1000});
        TestBullet* shot = bullet(player, {1003, 0, 1000}, false, c.pierces);
        swing(shot);
        step();
        EXPECT_EQ(a->blows.size(), 1u);
        EXPECT_EQ(b->blows.size(), 1u);
        EXPECT_EQ(shot->alive, c.aliveAfter);
        world().endPlay();
    }
}

// Both checks are needed: a bullet that missed the plant would also still be flying, so the block
// must show the blow as well.
TEST_F(HitTest, APlantLeavesANonPiercingBulletFlyingAndRockStopsIt)
{
    viewPoint = Vector3{1296, 0, 1936};
    struct Case {
        const char* what;
        bool plant;
        bool aliveAfter;
    };
    for (const Case c : {Case{"through grass", true, true}, Case{"into stone", false, false}}) {
        SCOPED_TRACE(c.what);
        // Cells are 32 wide, so the centre of cell (40, 60) is x 40 * 32 + 16 = 1296 and z 60 * 32
        // + 16 = 1936.
        MassData& at = cell(40, 60);
        // The casts give both branches of the conditional one pointer type.
        Block::Block* block = c.plant ? static_cast<Block::Block*>(buildBlock<TestPlant>(at))
                                      : static_cast<Block::Block*>(buildBlock<TestTerrain>(at));
        TestTarget* player = target(ObjectCategory::Players, {300, 0, 300});
        TestBullet* shot = bullet(player, at.centre, false, false);
        swing(shot);
        step();
        EXPECT_TRUE(block->dead || block->hitPoints < 60) << "struck";
        EXPECT_EQ(shot->alive, c.aliveAfter);
        world().endPlay();
    }
}

// Both players stand within the swing, so the bystander's blow proves the bullet's reach, and zero
// blows on the shooter can only come from the rule under test.
TEST_F(HitTest, ABulletMissesItsShooterUnlessItMayHitIt)
{
    for (bool hitsShooter : {false, true}) {
        SCOPED_TRACE(hitsShooter ? "may hit the shooter" : "spares the shooter");
        TestTarget* shooter = target(ObjectCategory::Players, {1200, 0, 1200});
        TestTarget* bystander = target(ObjectCategory::Players, {1204, 0, 1200});
        TestBullet* shot = bullet(shooter, {1202, 0, 1200}, hitsShooter, true);
        swing(shot);
        step();
        EXPECT_EQ(shooter->blows.size(), hitsShooter ? 1u : 0u);
        EXPECT_EQ(bystander->blows.size(), 1u);
        world().endPlay();
    }
}

// One swing, spanning x 1493 to 1509, covers the player, the enemy and the stone at once. Whatever
// goes unhurt was left out by its category, not by distance.
TEST_F(HitTest, EachOwnerStrikesOnlyItsTargetCategories)
{
    viewPoint = Vector3{1500, 0, 1500};
    struct Case {
        const char* owner;
        ObjectCategory category;
        bool playerStruck;
        bool enemyStruck;
        bool blockStruck;
    };
    const Case cases[] = {
        {"the player", ObjectCategory::Players, false, true, true},
        {"an enemy", ObjectCategory::Enemies, true, false, false},
        {"a projectile", ObjectCategory::Bullets, true, true, true},
        {"an item", ObjectCategory::Items, false, false, false},
        {"an effect", ObjectCategory::Effects, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        TestTarget* player = target(ObjectCategory::Players, {1500, 0, 1500});
        TestTarget* enemy = target(ObjectCategory::Enemies, {1502, 0, 1500});
        // Stone at (1488, 0, 1488), reaching x 1472-1504.
        TestTerrain* stone = buildBlock<TestTerrain>(cell(46, 46));
        // With a null shooter no player is spared for having fired, so the row shows the bullet's
        // categories alone.
        Object* owner = c.category == ObjectCategory::Bullets
                            ? static_cast<Object*>(bullet(nullptr, {1501, 0, 1500}, false, true))
                            : target(c.category, {1501, 0, 1500});
        ASSERT_NE(owner, nullptr);
        swing(owner);
        step();
        EXPECT_EQ(player->blows.size(), c.playerStruck ? 1u : 0u) << "player";
        EXPECT_EQ(enemy->blows.size(), c.enemyStruck ? 1u : 0u) << "enemy";
        EXPECT_EQ(stone->hitPoints < 60, c.blockStruck) << "block";
        world().endPlay();
    }
}

TEST_F(HitTest, DeadTargetsAndBoxesOffTheGridStrikeNothing)
{
    viewPoint = Vector3{700, 0, 700};
    TestTarget* player = target(ObjectCategory::Players, {700, 0, 700});
    TestTarget* dead = target(ObjectCategory::Enemies, {700, 0, 700});
    // The enemy stands exactly where the swing's owner does, so only this flag can keep the blow
    // away.
    dead->dead = true;
    swing(player);
    // Off the map nothing registers, and a box without a node tests nothing.
    TestTarget* edgePlayer = target(ObjectCategory::Players, {-200, 0, 100});
    // The swing and this enemy would overlap from x -204 to -192; only their place off the map
    // prevents a blow.
    TestTarget* edgeEnemy = target(ObjectCategory::Enemies, {-196, 0, 100});
    AttackCollision* offGrid = swing(edgePlayer);
    step(2);
    EXPECT_TRUE(dead->blows.empty());
    EXPECT_FALSE(offGrid->boxNode.isValid());
    EXPECT_TRUE(edgeEnemy->blows.empty());
}

// A blow doesn't depend on its key being stored. With no room left the target is still struck, and
// as the next frame finds no key, it is struck again.
TEST_F(HitTest, WithTheHistoryFullABlowLandsEveryFrameUnremembered)
{
    viewPoint = Vector3{900, 0, 900};
    RedBlackTree<HitKey>& history = *world().hitKeys;
    // The shift leaves the low 16 bits zero, where a real key holds its owner's slot. Slots start
    // at 2, so no filler can equal the swing's key and hide its blow.
    for (HitKey key = 1; history.getFreeCount() > 0; ++key) {
        ASSERT_NE(CollisionHistory::insert(&history, key << 20), nullptr);
    }
    EXPECT_EQ(history.getSize(), 1024u);
    TestTarget* player = target(ObjectCategory::Players, {900, 0, 900});
    TestTarget* enemy = target(ObjectCategory::Enemies, {900, 0, 900});
    swing(player);
    step(3);
    EXPECT_EQ(enemy->blows.size(), 3u);
    EXPECT_EQ(history.getSize(), 1024u);
}

// insert() leaves the attacker null for the caller to fill in. It answers a refused key with null,
// so the result must be checked before anything is written to it.
TEST_F(HitTest, InsertRefusesADuplicateKeyAndANullTree)
{
    RedBlackTree<HitKey>& history = *world().hitKeys;
    CollisionHistory* entry = CollisionHistory::insert(&history, 42);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getKey(), 42u);
    EXPECT_EQ(entry->attacker, nullptr);
    EXPECT_EQ(CollisionHistory::insert(&history, 42), nullptr);
    EXPECT_EQ(CollisionHistory::insert(nullptr, 43), nullptr);
    EXPECT_EQ(history.getSize(), 1u);
}

// purgeAttacker() matches the attacker alone, purgeObject() either role. Object a attacks in 30,
// 50 and 90 and is the target in 10 and 90, so the first leaves four entries and the second three.
TEST_F(HitTest, PurgesRemoveExactlyTheirOwnersEntries)
{
    TestTarget* a = target(ObjectCategory::Enemies, {100, 0, 100});
    TestTarget* b = target(ObjectCategory::Enemies, {200, 0, 100});
    TestTarget* c = target(ObjectCategory::Enemies, {300, 0, 100});
    struct Entry {
        HitKey key;
        Object* attacker;
        Object* target;
    };
    // Keys in and out of order; the last in key order is a match, which
    // restarts the walk.
    const std::vector<Entry> entries = {
        {50, a, b}, {10, b, a}, {30, a, c}, {20, c, b}, {40, b, c}, {90, a, a}, {60, c, c},
    };
    struct Case {
        const char* purge;
        bool attackerOnly;
        Object* object;
        std::vector<HitKey> left;
    };
    const Case cases[] = {
        {"attacker a", true, a, {10, 20, 40, 60}},
        {"object a", false, a, {20, 40, 60}},
        {"attacker c", true, c, {10, 30, 40, 50, 90}},
        {"object c", false, c, {10, 50, 90}},
        {"nobody", false, nullptr, {10, 20, 30, 40, 50, 60, 90}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.purge);
        RedBlackTree<HitKey>& history = *world().hitKeys;
        // The cases share one world and insert the same keys, which would be refused as duplicates
        // if the last case's entries remained.
        history.clear();
        for (const Entry& e : entries) {
            CollisionHistory* node = CollisionHistory::insert(&history, e.key);
            ASSERT_NE(node, nullptr);
            node->attacker = e.attacker;
            node->target = e.target;
        }
        if (k.attackerOnly) {
            CollisionHistory::purgeAttacker(k.object);
        } else {
            CollisionHistory::purgeObject(k.object);
        }
        std::vector<HitKey> left;
        // The walk goes in ascending key order, so the result can be compared with the sorted
        // lists whatever the order of insertion.
        for (Node<HitKey>* n = history.begin(); n; n = RedBlackTree<HitKey>::next(n)) {
            left.push_back(n->getKey());
        }
        EXPECT_EQ(left, k.left);
        EXPECT_EQ(history.getSize(), k.left.size()) << "the erased nodes went back to the pool";
    }
}

// The offset takes effect when an armed box follows its owner, not when the box is made: until
// then it sits at the owner's own position.
TEST_F(HitTest, ABoxFollowsItsOwnerWhileArmedAndGoesWithIt)
{
    TestTarget* player = target(ObjectCategory::Players, {1000, 0, 2000});
    AttackCollision* box = swing(player, 1, {10, 8, -4}, 6);
    box->active = false;
    step();
    EXPECT_EQ(box->position.x, 1000.0f) << "an idle box stays where it was made";
    EXPECT_TRUE(quads(DrawLayerId::HitBoxes).empty()) << "nor drawn";

    box->active = true;
    player->position = Vector3{1100, 0, 2100};
    step();
    EXPECT_EQ(box->position.x, 1110.0f);
    EXPECT_EQ(box->position.y, 8.0f);
    EXPECT_EQ(box->position.z, 2096.0f);
    // The debug quad: 12 x 12 around the box, lifted by its height, in red.
    const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::HitBoxes);
    ASSERT_EQ(drawn.size(), 1u);
    // Corner 0 is the top left and corner 3 the bottom right. Screen y is z less height: 2096 - 6
    // - 8 = 2082 at the top and 2096 + 6 - 8 = 2094 at the bottom.
    EXPECT_EQ(drawn[0][0].x, 1104.0f);
    EXPECT_EQ(drawn[0][0].y, 2082.0f);
    EXPECT_EQ(drawn[0][3].x, 1116.0f);
    EXPECT_EQ(drawn[0][3].y, 2094.0f);
    EXPECT_EQ(drawn[0][0].r, 1.0f);
    EXPECT_EQ(drawn[0][0].a, 0.5f);

    // The players' pass comes first: the box goes in the same frame.
    player->leave = true;
    step();
    EXPECT_EQ(poolCount(ObjectCategory::Players), 0u);
    EXPECT_EQ(poolCount(ObjectCategory::Collisions), 0u);
}

TEST_F(HitTest, AFullCollisionsPoolGivesNoBox)
{
    TestTarget* player = target(ObjectCategory::Players, {1000, 0, 1000});
    // This counts the slots, used or free. No step() runs in the loop, so no box can leave and
    // free its slot before the last allocate().
    const uint32_t slots = world().getPool(ObjectCategory::Collisions)->getCount();
    for (uint32_t i = 0; i < slots; ++i) {
        ASSERT_NE(swing(player), nullptr) << i;
    }
    EXPECT_EQ(Collision::allocate(), nullptr);
}

}  // namespace
