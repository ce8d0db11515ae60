// An action's attack boxes: made side by side when the action starts,
// deleted with the character's hit history when it ends, armed by the
// script's Attack command on its frame.
#include "characters/MyCharacter.h"
#include "characters/action/ActionContext.h"
#include "characters/collision/AttackCollision.h"
#include "characters/collision/CollisionHistory.h"
#include "support/OneCommand.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Jab1 arms three boxes, Jab2 two; Attack arms its one on frame 5 and plays
// a sound on frame 10.
const std::string kScripts =
    "3\n"
    "InitScript Jab1 1 3\nFrame 99\n"
    "InitScript Jab2 1 2\nFrame 99\n"
    "InitScript Attack 4 1\n"
    "Frame 5\n"
    "Attack 0 1 1 1 GA 10 5 16 20 4 8 30 0 2 12 Fire Burn Hit00\n"
    "Frame 10\n"
    "Sound Jab00\n";

// Most tests call changeAction by hand to look at single transitions; only the one that steps the
// world lets the states below run the script.
class AttackBoxTest : public TestWorld {
protected:
    void SetUp() override
    {
        TestWorld::SetUp();
        useCharacters(tinycharacters::table(kScripts));
        TestActionList& states = useActions(CharacterKind::Player);
        // A stepped character passes from Init into Attack, whose state runs its script on each
        // step and stays there.
        states.add(ActionId::Init, states.goTo(ActionId::Attack));
        states.add(ActionId::Attack, [](TestAction& self, ActionContext& context) -> Action* {
            context.runScript(self.row, self.id);
            return &self;
        });
        // These states do nothing by themselves; the tests need them only as actions to enter and
        // leave.
        for (const ActionId id : {ActionId::Neutral, ActionId::Jab1, ActionId::Jab2}) {
            states.add(id);
        }
        begin();
    }

    // The character's boxes in pool order.
    std::vector<AttackCollision*> boxesOf(const Object& owner) const
    {
        std::vector<AttackCollision*> found;
        for (AttackCollision* box : objectsOf<AttackCollision>(ObjectCategory::Collisions)) {
            // The pool is shared by all characters, so boxes are told apart by their owner.
            if (box->getOwner() == &owner) {
                found.push_back(box);
            }
        }
        return found;
    }

    // A remembered hit with the character as attacker.
    void rememberHitBy(Object& attacker, HitKey key)
    {
        CollisionHistory* entry = CollisionHistory::insert(world().hitKeys.get(), key);
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_NE(entry, nullptr);
        entry->attacker = &attacker;
        entry->target = &attacker;
    }
    bool remembers(HitKey key) const { return world().hitKeys->find(key) != nullptr; }
};

TEST_F(AttackBoxTest, ChangingActionsSwapsTheOldBoxesForTheNewAndForgetsTheHits)
{
    TestCharacter& c = addCharacter(CharacterKind::Player, {300, 0, 300});
    ActionContext context(c);
    // The first argument is the action being left and the second the one entered. Each side has
    // its own box count: the old one says how many to delete, the new one how many to make.
    context.changeAction(ActionId::Neutral, ActionId::Jab1);
    const std::vector<AttackCollision*> three = boxesOf(c);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(c.firstAttackBox, three[0]);
    for (AttackCollision* box : three) {
        EXPECT_FALSE(box->active) << "unarmed until the script arms it";
    }
    rememberHitBy(c, 7);

    // The order matters here: Jab1's three boxes and the remembered hits go before Jab2's two
    // boxes are made. Had the old ones stayed, the pool would hold five.
    context.changeAction(ActionId::Jab1, ActionId::Jab2);
    const std::vector<AttackCollision*> two = boxesOf(c);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(countOf(ObjectCategory::Collisions), 2u) << "all three old boxes went";
    EXPECT_EQ(c.firstAttackBox, two[0]);
    // The character points at its first box only, so the others have to follow it directly in the
    // pool to be reached.
    EXPECT_EQ(two[0]->getNext(), two[1]) << "side by side in the pool";
    EXPECT_FALSE(remembers(7)) << "the new action may strike the old one's targets";

    context.changeAction(ActionId::Jab2, ActionId::Neutral);
    EXPECT_EQ(countOf(ObjectCategory::Collisions), 0u);
    EXPECT_EQ(c.firstAttackBox, nullptr);

    rememberHitBy(c, 8);
    // Neutral has no boxes to leave, so neither deletion nor the clearing of the history takes
    // place.
    context.changeAction(ActionId::Neutral, ActionId::Walk);
    EXPECT_TRUE(remembers(8)) << "an action without boxes keeps the history";
}

TEST_F(AttackBoxTest, TooFewFreeSlotsGiveNoBoxesAtAll)
{
    TestCharacter& c = addCharacter(CharacterKind::Player, {300, 0, 300});
    TestCharacter& other = addCharacter(CharacterKind::Player, {400, 0, 300});
    TaskList& pool = *world().getPool(ObjectCategory::Collisions);
    // One slot is left free while Jab2 needs two. The fillers belong to the other character, so
    // that boxesOf(c) counts only what the change made.
    while (pool.getFreeCount() > 1) {
        ASSERT_NE(TaskList::createBack<AttackCollision>(&pool, &other), nullptr);
    }
    ActionContext context(c);
    context.changeAction(ActionId::Neutral, ActionId::Jab2);
    // It is all or nothing: a partial set would leave the character with fewer boxes than its
    // action's count says.
    EXPECT_EQ(c.firstAttackBox, nullptr);
    EXPECT_TRUE(boxesOf(c).empty());
    EXPECT_EQ(pool.getFreeCount(), 1) << "not even one was taken";
}

TEST_F(AttackBoxTest, AnotherOwnersBoxNextInThePoolSurvives)
{
    TestCharacter& a = addCharacter(CharacterKind::Player, {300, 0, 300});
    TestCharacter& b = addCharacter(CharacterKind::Player, {400, 0, 300});
    // The order of these two calls puts a's two boxes directly ahead of b's three in the pool.
    ActionContext(a).changeAction(ActionId::Neutral, ActionId::Jab2);
    ActionContext(b).changeAction(ActionId::Neutral, ActionId::Jab1);
    ASSERT_EQ(countOf(ObjectCategory::Collisions), 5u);
    // Leaving with the count of the three-box action: the walk reaches b's
    // first box, which is not a's to delete.
    ActionContext(a).changeAction(ActionId::Jab1, ActionId::Neutral);
    EXPECT_TRUE(boxesOf(a).empty());
    EXPECT_EQ(boxesOf(b).size(), 3u);
    EXPECT_EQ(b.firstAttackBox, boxesOf(b)[0]);
}

TEST_F(AttackBoxTest, TheScriptArmsTheBoxOnItsFrameAndPlaysTheSoundOnItsOwn)
{
    MyCharacter& p = addPlayer({600, 0, 600});
    // Facing is set before the first step because the script turns the offset and the knock-back
    // by it when it arms the box.
    p.facing = Direction8::Down;
    std::vector<uint32_t> armedAt;
    std::vector<uint32_t> soundAt;
    // Fourteen steps run counters 0 to 13, past the last command on frame 10, so a sound repeated
    // on a later frame would show too.
    for (uint32_t i = 0; i < 14; ++i) {
        ASSERT_TRUE(step());
        const std::vector<AttackCollision*> boxes = boxesOf(p);
        ASSERT_EQ(boxes.size(), 1u);
        // The counter has already been raised when step returns: after the sixth step it reads 6,
        // while the script ran at 5.
        const uint32_t counter = p.frameCounter - 1;  // the counter this step ran at
        // Only the first sighting is noted, since the box may stay armed on later steps. Sounds
        // are noted on every step, so exactly one is allowed.
        if (boxes[0]->active && armedAt.empty()) {
            armedAt.push_back(counter);
        }
        if (!stepSounds().empty()) {
            soundAt.push_back(counter);
            EXPECT_EQ(stepSounds(), std::vector<SoundEffectId>{SoundEffectId::Jab00});
        }
    }
    EXPECT_EQ(armedAt, std::vector<uint32_t>{5});
    EXPECT_EQ(soundAt, std::vector<uint32_t>{10});
    EXPECT_EQ(p.scriptCursor, nullptr) << "the cursor rests at the end";

    // The block's values, the offset and knock-back turned to face down.
    const AttackCollision& box = *boxesOf(p)[0];
    EXPECT_EQ(box.index, 0u);
    EXPECT_EQ(box.hitGroup, 1u);
    EXPECT_TRUE(box.unblockable);
    EXPECT_EQ(box.hitScope, HitScope::Both);
    EXPECT_EQ(box.damageA, 10u);
    EXPECT_EQ(box.damageB, 5u);
    EXPECT_EQ(box.box.maxX, 16.0f);
    // The block gives a single size of 16, which reaches from the centre both ways: 16 at the
    // upper side, -16 at the lower.
    EXPECT_EQ(box.box.minY, -16.0f);
    EXPECT_NEAR(box.offset.x, 8.0f, 1e-4f);  // (20, 4, 8) facing down is (8, 4, 20)
    EXPECT_NEAR(box.offset.y, 4.0f, 1e-4f);
    EXPECT_NEAR(box.offset.z, 20.0f, 1e-4f);
    EXPECT_NEAR(box.position.z, p.position.z + 20.0f, 1e-3f) << "the box follows its owner at the offset";
    // Yaw 30 on facing down's 90: compass 120, flat, at speed 2.
    const Vector3 knock = directionFromAngles(0.0f, 120.0f);
    EXPECT_NEAR(box.velocity.x, 2 * knock.x, 1e-5f);
    EXPECT_NEAR(box.velocity.z, 2 * knock.z, 1e-5f);
    EXPECT_EQ(box.hitStun, 12u);
    EXPECT_EQ(box.attribute, AttackAttribute::Fire);
    EXPECT_EQ(box.status, StatusEffect::Burn);
    EXPECT_EQ(box.sound, SoundEffectId::Hit00);
}

TEST_F(AttackBoxTest, AnAttackOnABoxTheActionDoesNotHaveDoesNothing)
{
    TestCharacter& c = addCharacter(CharacterKind::Player, {300, 0, 300});
    ActionContext context(c);
    context.changeAction(ActionId::Neutral, ActionId::Jab2);
    // Everything after the box index, so that each case puts only its own index in front.
    const std::string block = " 0 0 0 GA 1 1 8 0 0 0 0 0 0 0 Normal Normal Jab00";
    struct Case {
        const char* what;
        std::string operands;
        // The action the script belongs to, which need not be the character's own: the character
        // stays in Jab2 through all the cases.
        ActionId action;
        bool arms;
    };
    const Case cases[] = {
        {"index 2 of two boxes", "2" + block, ActionId::Jab2, false},
        {"a script of an action without an entry", "0" + block, ActionId::Neutral, false},
        {"index 1 of two boxes", "1" + block, ActionId::Jab2, true},
    };
    // All cases share the same two boxes and nothing disarms them in between, so the case that
    // arms must come last; placed earlier, it would make the others look armed.
    for (const Case& k : cases) {
        OneCommand attack("Attack", k.operands, k.action);
        // The command returns false whether or not it armed a box, so the result has to be read
        // from the boxes.
        EXPECT_FALSE(attack.run(context));
        const std::vector<AttackCollision*> boxes = boxesOf(c);
        const bool armed = boxes[0]->active || boxes[1]->active;
        EXPECT_EQ(armed, k.arms) << k.what;
        if (k.arms) {
            // The armed flag above is true for either box; this pins it to the second, which index
            // 1 names.
            EXPECT_TRUE(boxes[1]->active) << k.what;
        }
    }
    // Without boxes there is nothing to arm.
    context.changeAction(ActionId::Jab2, ActionId::Neutral);
    // Jab2's entry allows index 0, but the character has already left that action and its first
    // box pointer is null. The command must neither follow it nor make a box.
    OneCommand("Attack", "0" + block, ActionId::Jab2).run(context);
    EXPECT_EQ(countOf(ObjectCategory::Collisions), 0u);
}

}  // namespace
