// Slimes in the world step with the shipped rows, scripts and brains:
// wandering and chasing, the Jab1 that strikes the player once a swing,
// their states under chosen input, dying to the player's bullets, the
// contacts between characters, a replay, and what they do with bad input.
#include "characters/Enemy.h"
#include "characters/action/InputBits.h"
#include "characters/ai/AI.h"
#include "characters/script/Attack.h"
#include "engine/object/ChunkNode.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "support/TestObject.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"
#include "world/tables/CharacterRow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr Vector3 kPlayerAt{2000.0f, 0.0f, 4000.0f};
constexpr CharacterKind kSlimeKinds[] = {CharacterKind::Slime, CharacterKind::RedSlime, CharacterKind::MetalSlime,
                                         CharacterKind::DarkSlime};

// A brain that plays a list of input masks, then holds the last one (or
// nothing for an empty list).
class ScriptedBrain final : public AI {
public:
    // The list is moved in, so the brain has its own copy of the masks and the caller's vector can
    // go.
    explicit ScriptedBrain(std::vector<uint32_t> masks = {}) : masks_(std::move(masks)) {}
    // The empty list is tested first because size() - 1 would wrap round for it. With three masks,
    // frame 1 reads the second and frame 5 is held to index 2, the last.
    void decide(Enemy&, uint32_t& bits) const override
    {
        bits = masks_.empty() ? 0 : masks_[std::min(frame_, masks_.size() - 1)];
        ++frame_;
    }

private:
    std::vector<uint32_t> masks_;
    // Counts the calls of decide(), which is const, hence mutable. It is not set back, so a test
    // with several kinds builds a new brain for each. Sharing one brain between slimes works only
    // when its list is empty, as their calls would advance the same count.
    mutable size_t frame_ = 0;
};

// Every item the world orders, made or not, with its throw.
std::vector<Item::Order>& orders()
{
    // The list lives from the first call to the end of the program, not for one test, so a test
    // has to clear it before it counts orders.
    static std::vector<Item::Order> seen;
    return seen;
}
// Item::install() takes a plain function pointer, which can carry no state of its own. The orders
// therefore go through the shared list.
void recordOrder(const Item::Order& order)
{
    orders().push_back(order);
}

// Height is left out: 3 apart in x and 4 in z is 5, however high either one is.
float distance(const Vector3& a, const Vector3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

class SlimeTest : public TestWorld {
protected:
    // Replaces the brain that addEnemy() gave the slime. Only the pointer is stored, so the brain
    // has to outlive every step that the slime takes.
    Enemy& slime(CharacterKind kind, const Vector3& at, const AI* brain)
    {
        Enemy& made = addEnemy(kind, at);
        made.ai = brain;
        return made;
    }
    // Compares addresses and does not look into the enemy passed in, so it may be asked about one
    // that has already been destroyed. Ask before another enemy is made, since a new one could
    // take the same address.
    bool alive(const Enemy* enemy) const
    {
        for (Enemy* e : objectsOf<Enemy>(ObjectCategory::Enemies)) {
            if (e == enemy) {
                return true;
            }
        }
        return false;
    }
    // The Jab1 blow of a kind's shipped script.
    const Script::AttackOperands* jabOf(CharacterKind kind) const
    {
        const CharacterRow* row = world().dataTables->getCharacterRow(static_cast<uint32_t>(kind));
        // A kind without a row, a row without a Jab1 script and a script without commands all end
        // in null, which the tests check before they use the blow.
        const ScriptEntry* entry = row ? row->getScript(ActionId::Jab1) : nullptr;
        if (!entry || !entry->commands) {
            return nullptr;
        }
        // Goes through the commands in order and stops at the first Attack; commands of other
        // types fail the cast and are passed over. The result points into the loaded script and is
        // not a copy.
        for (Task* task = entry->commands->getFirst(); task; task = task->getNext()) {
            if (const auto* attack = dynamic_cast<const Script::Attack*>(task)) {
                return &attack->attack;
            }
        }
        return nullptr;
    }
};

TEST_F(SlimeTest, BeyondItsReachASlimeWandersAndAtTheMapsEdgeItStopsAtTheClamp)
{
    // 120 steps at its walking speed cannot bring it within 300.
    begin({.player = kPlayerAt, .enemies = {{CharacterKind::Slime, {kPlayerAt.x + 400, 0, kPlayerAt.z}}}});
    Enemy& wanderer = *objectsOf<Enemy>(ObjectCategory::Enemies)[0];
    std::set<Direction8> facings;
    float travelled = 0.0f;
    Vector3 last = wanderer.position;
    for (int i = 0; i < 120; ++i) {
        ASSERT_TRUE(step());
        // The path is summed step by step, because a wanderer that turns back could end near its
        // start and show little movement.
        travelled += distance(last, wanderer.position);
        last = wanderer.position;
        facings.insert(wanderer.facing);
        // Staying beyond 300 throughout makes sure that the movement measured is wandering and not
        // the chase.
        ASSERT_GT(distance(wanderer.position, player().position), 300.0f);
    }
    EXPECT_GT(travelled, 10.0f);
    EXPECT_GE(facings.size(), 3u) << "it turns about at random";
    end();

    // Walking into the left edge, 560 from the player.
    const ScriptedBrain left({kInputLeft});
    begin({.player = Vector3{600, 0, 4000}});
    // The brain's single mask is held for good, so the slime keeps pressing left after it has
    // reached the limit.
    Enemy& edge = slime(CharacterKind::Slime, {40, 0, 4000}, &left);
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(step());
        ASSERT_GE(edge.position.x, Enemy::kEdgeX);
    }
    // The check in the loop only shows that the limit is not passed. This one shows that it is
    // reached, and exactly. The state stays Walk although the position no longer changes.
    EXPECT_EQ(edge.position.x, Enemy::kEdgeX) << "it walked into the edge and stopped there";
    EXPECT_EQ(edge.currentActionId(), ActionId::Walk);
}

TEST_F(SlimeTest, WithinReachEveryKindButTheMetalSlimeClosesIn)
{
    for (const CharacterKind kind : kSlimeKinds) {
        SCOPED_TRACE(static_cast<uint32_t>(kind));
        begin({.player = kPlayerAt, .enemies = {{kind, {kPlayerAt.x - 250, 0, kPlayerAt.z}}}});
        Enemy& chaser = *objectsOf<Enemy>(ObjectCategory::Enemies)[0];
        // Keeps the smallest distance seen, because a chaser that has come close may be thrown
        // back or move away again before the 400 steps are over.
        float nearest = 250.0f;
        // Contact with the player may go on for a long time, so the loop ends early if the slime
        // has left the pool.
        for (int i = 0; i < 400 && alive(&chaser); ++i) {
            ASSERT_TRUE(step());
            nearest = std::min(nearest, distance(chaser.position, player().position));
        }
        if (kind == CharacterKind::MetalSlime) {
            EXPECT_GT(nearest, 150.0f) << "it only wanders at this distance";
        } else {
            EXPECT_LT(nearest, 80.0f);
        }
        restore();
    }
}

TEST_F(SlimeTest, AJabStrikesThePlayerOnceASwingForItsScriptsDamageAndThePlayerReels)
{
    for (const CharacterKind kind : kSlimeKinds) {
        SCOPED_TRACE(static_cast<uint32_t>(kind));
        const Script::AttackOperands* jab = jabOf(kind);
        ASSERT_NE(jab, nullptr);
        // Fire held over two frames is one swing; the second press is a new
        // one.
        std::vector<uint32_t> masks(60, 0);
        // Frames 0 and 1 together must start one swing, not two. Frame 40 comes after a long
        // release and must start the second.
        masks[0] = masks[1] = kInputFire;
        masks[40] = kInputFire;
        const ScriptedBrain brain(masks);
        begin({.player = kPlayerAt});
        Enemy& jabber = slime(kind, {kPlayerAt.x - 30, 0, kPlayerAt.z}, &brain);
        // The jab needs the slime to face its target, and the player stands 30 to its right.
        jabber.facing = Direction8::Right;

        const uint32_t hp = player().status.hp;
        // The expected loss is worked out from the operands of the loaded script, so a change of
        // its damage values does not break the test.
        const uint32_t blow = calcDamage(jab->damageA, jab->damageB, 1);
        std::vector<uint32_t> losses;
        uint32_t before = hp;
        uint32_t jabEntries = 0;
        bool reeled = false;
        uint32_t hitSounds = 0;
        for (int i = 0; i < 60; ++i) {
            const ActionId was = jabber.currentActionId();
            ASSERT_TRUE(step());
            // A swing begins when the state changes to Jab1. If Jab1 follows directly on itself
            // the state looks unchanged, and a frame counter back at 1 gives the new start away.
            if (jabber.currentActionId() == ActionId::Jab1 && (was != ActionId::Jab1 || jabber.frameCounter == 1)) {
                ++jabEntries;
            }
            if (player().status.hp != before) {
                // Losses are noted by step. Two entries of one blow each show that a swing does
                // not strike again while its box still overlaps the player, which a total alone
                // would not tell.
                losses.push_back(before - player().status.hp);
                before = player().status.hp;
            }
            // Either hit state will do, since it depends on the blow whether the player reels on
            // the ground or in the air.
            reeled = reeled || player().currentActionId() == ActionId::Hit ||
                     player().currentActionId() == ActionId::AerialHit;
            for (const SoundEffectId s : stepSounds()) {
                hitSounds += s == jab->sound ? 1 : 0;
            }
        }
        EXPECT_EQ(jabEntries, 2u) << "two presses, two swings";
        EXPECT_EQ(losses, (std::vector<uint32_t>{blow, blow}));
        EXPECT_TRUE(reeled);
        EXPECT_EQ(hitSounds, 2u);
        restore();
    }
}

TEST_F(SlimeTest, ADarkSlimesRiseSlamsAPlayerBesideItWhereOtherSlimesOnlyJump)
{
    // The brain holds its last mask, so jump stays pressed for all 40 steps and not just for 12.
    // One cry in that time means that the held button caused a single slam.
    const std::vector<uint32_t> jump(12, kInputJump);
    // The RedSlime serves as the comparison: it rises from the same place, but its row has no
    // JumpUp script, so there must be no cry and no damage.
    for (const CharacterKind kind : {CharacterKind::DarkSlime, CharacterKind::RedSlime}) {
        SCOPED_TRACE(static_cast<uint32_t>(kind));
        const ScriptedBrain brain(jump);
        begin({.player = kPlayerAt});
        Enemy& jumper = slime(kind, {kPlayerAt.x - 24, 0, kPlayerAt.z}, &brain);
        jumper.facing = Direction8::Right;
        const uint32_t hp = player().status.hp;
        uint32_t cries = 0;
        bool rose = false;
        for (int i = 0; i < 40; ++i) {
            ASSERT_TRUE(step());
            rose = rose || jumper.currentActionId() == ActionId::JumpUp;
            for (const SoundEffectId s : stepSounds()) {
                cries += s == SoundEffectId::Voice04 ? 1 : 0;
            }
        }
        EXPECT_TRUE(rose);
        if (kind == CharacterKind::DarkSlime) {
            EXPECT_EQ(cries, 1u);
            EXPECT_LT(player().status.hp, hp) << "the slam struck";
        } else {
            EXPECT_EQ(cries, 0u);
            EXPECT_EQ(player().status.hp, hp);
        }
        restore();
    }
}

TEST_F(SlimeTest, TheShippedRowsSetTheKindsApartAndArmEveryJab)
{
    begin();
    const auto rowOf = [this](CharacterKind kind) {
        return world().dataTables->getCharacterRow(static_cast<uint32_t>(kind));
    };
    for (const CharacterKind kind : kSlimeKinds) {
        SCOPED_TRACE(static_cast<uint32_t>(kind));
        const CharacterRow* row = rowOf(kind);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->fourDirection);
        const ScriptEntry* jab = row->getScript(ActionId::Jab1);
        ASSERT_NE(jab, nullptr);
        EXPECT_EQ(jab->attackBoxCount, 1u);
        const Script::AttackOperands* blow = jabOf(kind);
        ASSERT_NE(blow, nullptr);
        EXPECT_EQ(blow->index, 0u);
        EXPECT_GE(blow->hitStun, 1u);
        EXPECT_NE(blow->sound, SoundEffectId::None);
        EXPECT_NE(blow->hitScope, HitScope::None);
        EXPECT_NE(blow->attribute, AttackAttribute::None);
        EXPECT_NE(blow->status, StatusEffect::None);
        // Compares two truth values, so it fails both when the DarkSlime lacks the script and when
        // another kind has one.
        EXPECT_EQ(row->getScript(ActionId::JumpUp) != nullptr, kind == CharacterKind::DarkSlime);
    }
    const CharacterRow& slime = *rowOf(CharacterKind::Slime);
    const CharacterRow& red = *rowOf(CharacterKind::RedSlime);
    const CharacterRow& metal = *rowOf(CharacterKind::MetalSlime);
    const CharacterRow& dark = *rowOf(CharacterKind::DarkSlime);
    // The rows are compared with one another and not with fixed numbers, so values can be tuned
    // freely as long as the order of the kinds stays the same.
    EXPECT_GT(red.walkSpeed, slime.walkSpeed) << "the RedSlime is faster";
    EXPECT_GT(red.initialHp, slime.initialHp) << "and tougher";
    EXPECT_GT(metal.walkSpeed, red.walkSpeed) << "the MetalSlime is the quickest";
    EXPECT_GT(metal.stopFriction, red.stopFriction) << "and stops short";
    EXPECT_GT(dark.initialHp, red.initialHp) << "the DarkSlime is the strongest";
    EXPECT_GT(dark.pushFactor, red.pushFactor);
    EXPECT_GT(jabOf(CharacterKind::DarkSlime)->damageA, jabOf(CharacterKind::RedSlime)->damageA);
}

TEST_F(SlimeTest, AMetalSlimeNeverJumpsWhereTheOthersDo)
{
    // Jump held for 12 frames in every 24, standing still.
    std::vector<uint32_t> masks;
    for (int i = 0; i < 120; ++i) {
        // Steps 0 to 11 press jump and steps 12 to 23 release it, and so on. The 120 steps thus
        // hold five separate presses, with time to land between them.
        masks.push_back(i % 24 < 12 ? kInputJump : 0);
    }
    for (const CharacterKind kind : kSlimeKinds) {
        SCOPED_TRACE(static_cast<uint32_t>(kind));
        const ScriptedBrain brain(masks);
        begin({.player = kPlayerAt});
        Enemy& jumper = slime(kind, {kPlayerAt.x + 200, 0, kPlayerAt.z}, &brain);
        std::set<ActionId> seen;
        float highest = 0.0f;
        for (int i = 0; i < 120; ++i) {
            ASSERT_TRUE(step());
            // Collected after the step, so Init is already over by the first entry. For the
            // MetalSlime the set must hold Neutral alone, which rules out even a JumpStart that
            // leads nowhere.
            seen.insert(jumper.currentActionId());
            highest = std::max(highest, jumper.position.y);
        }
        if (kind == CharacterKind::MetalSlime) {
            EXPECT_EQ(seen, (std::set<ActionId>{ActionId::Neutral}));
            EXPECT_EQ(highest, 0.0f);
        } else {
            for (const ActionId id : {ActionId::JumpStart, ActionId::JumpUp, ActionId::JumpTurn, ActionId::JumpDown,
                                      ActionId::Landing}) {
                EXPECT_EQ(seen.count(id), 1u) << "state " << static_cast<uint32_t>(id);
            }
            EXPECT_GT(highest, 0.0f);
        }
        restore();
    }
}

TEST_F(SlimeTest, KnockedIntoTheAirASlimeLandsInHitOnlyWhileItsStunLasts)
{
    struct Case {
        const char* name;
        float lift;
        bool landsInHit;
    };
    const Case cases[] = {
        {"a short hop: the stun of 10 outlasts the fall", 1.0f, true},
        {"a high throw: the stun runs out in the air", 8.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptedBrain still;
        begin({.player = kPlayerAt});
        Enemy& knocked = slime(CharacterKind::Slime, {kPlayerAt.x + 200, 0, kPlayerAt.z}, &still);
        // One step runs before the blow is written, so that the slime is in play and the recorded
        // path opens with Hit.
        ASSERT_TRUE(step());
        // Written straight into the record in place of an attack. The vector carries the upward
        // throw and the last value is the stun of 10.
        knocked.hitRecord = HitRecord{0, 1, Vector3{0, c.lift, 0}, 10};
        std::vector<ActionId> path;
        for (int i = 0; i < 80; ++i) {
            ASSERT_TRUE(step());
            // A state is added only when it differs from the last one, so Hit, Hit, AerialHit
            // becomes Hit, AerialHit. The path shows the order of states without their lengths.
            if (path.empty() || path.back() != knocked.currentActionId()) {
                path.push_back(knocked.currentActionId());
            }
        }
        // With a lift of 1 there is stun left at the landing, so Hit comes a second time. With a
        // lift of 8 it is used up on the way, and the slime falls and lands as after a jump.
        const std::vector<ActionId> expected =
            c.landsInHit ? std::vector<ActionId>{ActionId::Hit, ActionId::AerialHit, ActionId::Hit, ActionId::Neutral}
                         : std::vector<ActionId>{ActionId::Hit, ActionId::AerialHit, ActionId::JumpDown,
                                                 ActionId::Landing, ActionId::Neutral};
        EXPECT_EQ(path, expected);
        EXPECT_EQ(knocked.position.y, 0.0f);
        EXPECT_EQ(knocked.hitStun, 0);
        restore();
    }
}

TEST_F(SlimeTest, ASlimeShotDeadRetiresWithOneCryAndLeaves)
{
    // The player faces up and fires; the slime above it stands still.
    const ScriptedBrain still;
    begin({.player = kPlayerAt});
    Enemy& target = slime(CharacterKind::Slime, {kPlayerAt.x, 0, kPlayerAt.z - 120}, &still);
    // The starting HP is noted now because the target is destroyed before the last check. The
    // experience gained must equal this amount.
    const uint32_t hp = target.status.hp;
    const uint32_t experience = player().status.experience;

    uint32_t retireSteps = 0;
    std::vector<SoundEffectId> cries;
    for (int i = 0; i < 300 && alive(&target); ++i) {
        // Fire is held for two steps in every eight. The release in between makes separate
        // presses, which go on until the slime has left or 300 steps have passed.
        ASSERT_TRUE(step(i % 8 < 2 ? kInputFire : 0));
        for (const SoundEffectId s : stepSounds()) {
            // The cry may be one of four sounds, so the whole range is counted; the test asks for
            // one cry, not for a particular one.
            if (s >= SoundEffectId::Voice00 && s <= SoundEffectId::Voice03) {
                cries.push_back(s);
            }
        }
        // The step may just have destroyed the target, so this is asked again before its state is
        // read.
        if (alive(&target)) {
            retireSteps += target.currentActionId() == ActionId::Retire ? 1 : 0;
        }
    }
    ASSERT_FALSE(alive(&target)) << "it left the game";
    EXPECT_EQ(cries.size(), 1u);
    const CharacterRow* row = world().dataTables->getCharacterRow(static_cast<uint32_t>(CharacterKind::Slime));
    EXPECT_EQ(retireSteps, row->animations[static_cast<uint32_t>(ActionId::Retire)].seqLen)
        << "it lasts its animation";
    EXPECT_EQ(player().status.experience, experience + hp) << "the player gains the HP it removed";
}

TEST_F(SlimeTest, EachKindDropsItsOwnItemsThrownItsOwnWayAsItLeaves)
{
    // Slimes and RedSlimes draw three times from 16 (0 makes nothing), so
    // several of each show the fruits; the others drop the same every time.
    struct Case {
        CharacterKind kind;
        uint32_t slimes;
    };
    const Case cases[] = {
        {CharacterKind::Slime, 6},
        {CharacterKind::RedSlime, 6},
        {CharacterKind::MetalSlime, 1},
        {CharacterKind::DarkSlime, 1},
    };
    // The comparison with this list depends on order: five diamonds have to be made first and then
    // ten gold ingots.
    const std::vector<ItemId> darkDrop = [] {
        std::vector<ItemId> ids(5, ItemId::Diamond);
        ids.insert(ids.end(), 10, ItemId::GoldIngot);
        return ids;
    }();
    // A failed ASSERT returns from the test at once. The destructor still runs then and takes the
    // recorder out, so later tests are not recorded.
    struct Watch {
        Watch() { Item::install(&recordOrder); }
        ~Watch() { Item::install(nullptr); }
    } watch;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(c.kind));
        const ScriptedBrain still;
        begin({.player = kPlayerAt});
        uint32_t fruitDraws = 0;
        for (uint32_t n = 0; n < c.slimes; ++n) {
            Enemy& dying = slime(c.kind, {kPlayerAt.x + 200, 0, kPlayerAt.z + 40.0f * static_cast<float>(n)}, &still);
            ASSERT_TRUE(step());
            // The position is copied while the slime exists. Its brain gives no input, so this is
            // also where it melts and where its orders must start.
            const Vector3 at = dying.position;
            // Items dropped by earlier slimes of the same game are still in the pool. Those from
            // this index on are the ones made by the slime that dies now.
            const uint32_t itemsBefore = countOf<Item::Item>(ObjectCategory::Items);
            // Cleared before the HP is set to 0, so the list holds the orders of this one death.
            orders().clear();
            dying.status.hp = 0;
            for (int i = 0; i < 200 && alive(&dying); ++i) {
                ASSERT_TRUE(step());
            }
            ASSERT_FALSE(alive(&dying));

            std::vector<ItemId> made;
            const std::vector<Item::Item*> items = objectsOf<Item::Item>(ObjectCategory::Items);
            for (size_t i = itemsBefore; i < items.size(); ++i) {
                made.push_back(items[i]->id);
            }
            std::vector<ItemId> ordered;
            for (const Item::Order& order : orders()) {
                EXPECT_GE(order.speed, 2.0f);
                EXPECT_LT(order.speed, 5.0f);
                EXPECT_GE(order.pitch, -65.0f);
                EXPECT_LT(order.pitch, -5.0f);
                EXPECT_GE(order.yaw, 0.0f);
                EXPECT_LT(order.yaw, 360.0f);
                EXPECT_EQ(order.count, 1u);
                EXPECT_TRUE(order.position.x == at.x && order.position.y == at.y && order.position.z == at.z)
                    << "from where it melted";
                ordered.push_back(order.id);
            }
            switch (c.kind) {
            case CharacterKind::MetalSlime:
                EXPECT_EQ(made, std::vector<ItemId>{ItemId::IronIngot});
                break;
            case CharacterKind::DarkSlime:
                EXPECT_EQ(made, darkDrop);
                break;
            default: {
                // The orders include draws of None, which make no item. A draw of one fruit, None
                // and another fruit counts as three orders but puts two items in the pool.
                ASSERT_EQ(ordered.size(), 3u) << "three draws, each thrown";
                std::vector<ItemId> fruits;
                for (const ItemId id : ordered) {
                    EXPECT_LE(id, ItemId::Chestnut);
                    if (id != ItemId::None) {
                        fruits.push_back(id);
                    }
                }
                fruitDraws += static_cast<uint32_t>(fruits.size());
                EXPECT_EQ(made, fruits) << "every fruit drawn lies in the pool";
                break;
            }
            }
            if (c.kind == CharacterKind::MetalSlime || c.kind == CharacterKind::DarkSlime) {
                // These two kinds have no empty draws, so orders and items must agree one for one
                // and in the same order.
                EXPECT_EQ(ordered, made);
            }
        }
        if (c.slimes > 1) {
            // One slime may draw nothing at all, so the fruits are summed over all the slimes of
            // the kind.
            EXPECT_GT(fruitDraws, 0u);
        }
        // Each throw has its own direction.
        std::set<float> yaws;
        // The list was cleared for each slime, so the yaws compared are those of the last one. A
        // set drops equal values, and its size falls short if two throws share a direction.
        for (const Item::Order& order : orders()) {
            yaws.insert(order.yaw);
        }
        EXPECT_EQ(yaws.size(), orders().size());
        restore();
    }
}

TEST_F(SlimeTest, ContactsPushOnlyStandingCharactersApartAndFarSlimesStandStill)
{
    // All five slimes can share this brain because its list is empty: the answer is 0 whatever the
    // frame count says.
    const ScriptedBrain still;
    begin({.player = kPlayerAt});
    // Two slimes on exactly the same spot have no direction between them, so the expected push is
    // 0 and both stay at 2500.
    Enemy& a = slime(CharacterKind::Slime, {2500, 0, 4000}, &still);
    Enemy& b = slime(CharacterKind::Slime, {2500, 0, 4000}, &still);
    Enemy& standing = slime(CharacterKind::Slime, {2300, 0, 4000}, &still);
    // This one starts 10 to the right of the standing slime but 200 up, so the two overlap on the
    // ground plan long before they can push each other.
    Enemy& falling = slime(CharacterKind::Slime, {2310, 200, 4000}, &still);
    Enemy& far = slime(CharacterKind::Slime, {kPlayerAt.x, 0, kPlayerAt.z + 3000}, &still);
    const Vector3 farAt = far.position;
    bool pushedOnceLanded = false;
    for (int i = 0; i < 80; ++i) {
        ASSERT_TRUE(step());
        if (falling.position.y > 0.0f) {
            // Neither pushes the other while one of them is in the air.
            EXPECT_EQ(falling.extraMotion.x, 0.0f);
            // The standing slime is on the left, so once both are down its push is negative and
            // that of the other positive.
            EXPECT_EQ(standing.extraMotion.x, 0.0f);
        } else if (standing.extraMotion.x < 0.0f && falling.extraMotion.x > 0.0f) {
            pushedOnceLanded = true;
        }
    }
    EXPECT_TRUE(pushedOnceLanded) << "on the ground they push each other apart";
    EXPECT_EQ(a.position.x, 2500.0f) << "two slimes on one spot push each other by nothing";
    EXPECT_EQ(b.position.x, 2500.0f);
    EXPECT_EQ(a.extraMotion.x, 0.0f);
    EXPECT_EQ(far.position.x, farAt.x) << "outside the active range it is frozen";
    // A counter still at 0 and a state still at Init show that the far slime was not stepped at
    // all, not merely that it had no input.
    EXPECT_EQ(far.frameCounter, 0u);
    EXPECT_EQ(far.currentActionId(), ActionId::Init);
    EXPECT_FALSE(far.drawHandle.get());
}

TEST_F(SlimeTest, ASlimeWalkingIntoAnotherChunkIsRegisteredThereInTheSameStep)
{
    const ScriptedBrain right({kInputRight});
    begin({.player = kPlayerAt});
    // Chunks are 128 wide: this one ends at 2176.
    Enemy& walker = slime(CharacterKind::RedSlime, {2170, 0, kPlayerAt.z}, &right);
    std::set<uint32_t> chunks;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(step());
        // The node is fetched anew after every step, since walking into another chunk may give the
        // slime a different one.
        const auto* node = walker.chunkNode.getAs<ChunkNode>();
        ASSERT_NE(node, nullptr);
        // The chunk is worked out from the position after the move. A registration that lagged one
        // step behind would fail here at the crossing.
        ASSERT_EQ(node->chunk->index, world().activeChunks->chunkIndexAt(walker.position.x, walker.position.z));
        chunks.insert(node->chunk->index);
        ASSERT_NE(walker.boxNode.get(), nullptr);
    }
    EXPECT_EQ(chunks.size(), 2u) << "it crossed into the next chunk";
}

TEST_F(SlimeTest, TheSameSeedAndInputReplayTheSameGame)
{
    // Plays one whole game and returns its trace. Both runs use the same function, so the start,
    // the enemies and the inputs cannot differ between them.
    const auto play = [this] {
        begin({.player = kPlayerAt,
               .enemies = {{CharacterKind::Slime, {kPlayerAt.x - 150, 0, kPlayerAt.z}},
                           {CharacterKind::RedSlime, {kPlayerAt.x + 120, 0, kPlayerAt.z - 60}},
                           {CharacterKind::DarkSlime, {kPlayerAt.x, 0, kPlayerAt.z + 200}}}});
        for (uint32_t i = 0; i < 600; ++i) {
            // The direction changes every 50 steps: left, nothing, up and right, nothing, then
            // over again. Step 120 falls in the third stretch and is also a multiple of 30, so it
            // moves up and right and fires.
            uint32_t mask = (i / 50) % 4 == 0 ? kInputLeft : (i / 50) % 4 == 2 ? kInputUp | kInputRight : 0;
            if (i % 30 < 3) {
                mask |= kInputFire;
            }
            if (i % 97 == 0) {
                mask |= kInputJump;
            }
            // A failed step ends the run early, and the length check on the trace then reports it.
            if (!step(mask)) {
                break;
            }
        }
        return trace();
    };
    const std::vector<std::string> first = play();
    restore();
    const std::vector<std::string> second = play();
    ASSERT_EQ(first.size(), 600u);
    // The vectors are compared inside EXPECT_TRUE, so a difference does not print both traces of
    // 600 entries.
    EXPECT_TRUE(first == second);
}

TEST_F(SlimeTest, FullPoolsAMissingPlayerAndMissingAnimationsBreakNothing)
{
    // A full enemies pool: no enemy.
    begin({.player = kPlayerAt});
    TaskList* enemies = world().getPool(ObjectCategory::Enemies);
    // Plain test objects take up the slots until createBack() returns null, which leaves no room
    // for an enemy.
    while (TaskList::createBack<TestObject>(enemies, 0, Vector3{3900, 0, 8000}, DrawLayerId::None)) {
    }
    EXPECT_EQ(Enemy::create(CharacterKind::Slime, kPlayerAt), nullptr);
    // The game also has to go on stepping with the pool full.
    ASSERT_TRUE(steps(3));
    end();

    // No free chunk node: an enemy that could never be stepped is not kept.
    begin({.player = kPlayerAt});
    TestObject* filler =
        TaskList::createBack<TestObject>(enemies, 0, Vector3{3900, 0, 8000}, DrawLayerId::None);
    ASSERT_NE(filler, nullptr);
    // The same object is added again and again. Each add takes a chunk node, and the loop stops
    // when there is none left, while the enemies pool still has room.
    while (world().activeChunks->add(filler)) {
    }
    // The count includes the filler. If it is unchanged after the failed create(), the enemy was
    // taken out of the pool again and not left there without a chunk node.
    const uint32_t before = countOf(ObjectCategory::Enemies);
    EXPECT_EQ(Enemy::create(CharacterKind::Slime, kPlayerAt), nullptr);
    EXPECT_EQ(countOf(ObjectCategory::Enemies), before);
    ASSERT_TRUE(steps(3));
    end();

    // No player: the slimes go on at random.
    viewPoint = kPlayerAt;
    begin({.enemies = {{CharacterKind::Slime, kPlayerAt}, {CharacterKind::MetalSlime, kPlayerAt}}});
    ASSERT_TRUE(steps(100));
    EXPECT_EQ(countOf<Enemy>(ObjectCategory::Enemies), 2u);
    restore();

    // Rows without animations: every state counts its length as 1, and a
    // slime at HP 0 leaves after one step of Retire.
    useCharacters(tinycharacters::table());
    begin({.player = kPlayerAt,
           .enemies = {{CharacterKind::Slime, {kPlayerAt.x - 100, 0, kPlayerAt.z}},
                       {CharacterKind::DarkSlime, {kPlayerAt.x + 100, 0, kPlayerAt.z}}}});
    ASSERT_TRUE(steps(300));
    // The list is taken after the 300 steps, so it holds only slimes that are still in the pool,
    // and the first can be used without knowing which kind it is.
    std::vector<Enemy*> left = objectsOf<Enemy>(ObjectCategory::Enemies);
    ASSERT_FALSE(left.empty());
    left[0]->status.hp = 0;
    ASSERT_TRUE(step());
    // After the first step the slime is still there and in Retire, so it may be read. After the
    // second it must be gone, and alive() then compares its address only.
    EXPECT_EQ(left[0]->currentActionId(), ActionId::Retire);
    ASSERT_TRUE(step());
    EXPECT_FALSE(alive(left[0]));
}

}  // namespace
