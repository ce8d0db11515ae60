// The player taking blows on the built table: Hit with the blow's stun and
// knock-back, a lifting blow and the recovery from it, the guard, Retire at
// HP 0 and the end of the game, and the experience the player's own shots
// earn.
#include "characters/action/ActionListSet.h"
#include "characters/action/InputBits.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Stands the player on the ground, lays a blow over them and steps the world, checking the outcome
// after each step. A blow takes two steps to show: in the first it lands after the states have
// run, so HP, flash and sounds change but the action does not; in the second the player's state
// takes it. The tests with a table of cases close each one with end() before the next standing().
class PlayerHitTest : public PlayerWorld {
protected:
    // A still slime 60 to the player's right and a blow of its that lies on
    // the player.
    AttackCollision& blowFromBeside(const Blow& blow)
    {
        // The owner stands at +60 and the blow is placed at -60 from it, so the two cancel: the
        // blow lies at the player's own x and z, 20 above the ground.
        TestCharacter& owner = dummy({player().position.x + 60, 0, player().position.z}, 1000);
        return arm(owner, {-60, 20, 0}, blow);
    }
};

TEST_F(PlayerHitTest, ABlowGivesHitWithItsStunAndKnockBackThenNeutral)
{
    standing();
    const Blow blow{.damage = 10, .stun = 12, .knockBack = {3, 0, 0}};
    blowFromBeside(blow);
    ASSERT_TRUE(step());
    EXPECT_EQ(player().status.hp, row().initialHp - blow.damage) << "the blow lands in the collide pass";
    EXPECT_EQ(action(), ActionId::Neutral) << "and is taken at the next step";

    // Read after the blow has landed but before the state takes it, so the difference checked
    // below is exactly one step of knock-back.
    const float x = player().position.x;
    ASSERT_TRUE(step());
    CharacterProbe p = probe(player());
    EXPECT_EQ(p.action, ActionId::Hit);
    EXPECT_EQ(p.hitStun, static_cast<int32_t>(blow.stun) - 1);
    EXPECT_FLOAT_EQ(p.velocity.x, blow.knockBack.x - row().stopFriction) << "knocked back, braking";
    EXPECT_FLOAT_EQ(p.position.x - x, p.velocity.x);

    // Starts at 1 because the step above already ran in Hit. With a stun of 12 the loop adds 11
    // more, and the step that returns to Neutral is not counted.
    uint32_t stunned = 1;
    while (step() && action() == ActionId::Hit) {
        ++stunned;
    }
    EXPECT_EQ(stunned, blow.stun);
    EXPECT_EQ(action(), ActionId::Neutral);
    EXPECT_EQ(player().hitStun, 0);
}

TEST_F(PlayerHitTest, ALiftingBlowEndsInUkemiOnlyAfterAFirePressInTheLast32Units)
{
    enum class Press { None, Low, High, HighThenLow };
    // The last row shows that the first press of the flight decides: one spent too high spoils a
    // later one at the right height.
    const struct {
        const char* what;
        Press press;
        uint32_t atLanding;
        ActionId then;
    } cases[] = {
        {"no press lands in Hit", Press::None, 0, ActionId::Hit},
        {"a press low recovers at once", Press::Low, 0, ActionId::Neutral},
        {"and a direction held rolls away", Press::Low, kInputLeft, ActionId::Avoid},
        {"a press high is no recovery", Press::High, 0, ActionId::Hit},
        {"nor is one high then one low", Press::HighThenLow, 0, ActionId::Hit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing();
        blowFromBeside(Blow{.damage = 10, .stun = 80, .knockBack = {0, 8, 0}});
        // Three steps lead into the flight: the blow lands, Hit takes it, and the lift then turns
        // Hit into AerialHit.
        ASSERT_TRUE(step());
        ASSERT_TRUE(step());
        ASSERT_EQ(action(), ActionId::Hit);
        ASSERT_TRUE(step());
        ASSERT_EQ(action(), ActionId::AerialHit);

        bool pressedHigh = false;
        bool pressedLow = false;
        float top = 0.0f;
        for (uint32_t n = 0; action() == ActionId::AerialHit && n < 200; ++n) {
            const Vector3 at = player().position;
            top = std::max(top, at.y);
            uint32_t buttons = 0;
            const bool wantHigh = c.press == Press::High || c.press == Press::HighThenLow;
            const bool wantLow = c.press == Press::Low || c.press == Press::HighThenLow;
            // The high press waits until the player is above 40 and no longer rising, well clear
            // of the limit of 32. The low press asks for a falling speed as well as the height,
            // because the player also passes below 32 on the way up.
            if (wantHigh && !pressedHigh && at.y > 40 && player().velocity.y <= 0) {
                buttons = kInputFire;
                pressedHigh = true;
            } else if (wantLow && !pressedLow && at.y <= 32 && player().velocity.y < 0) {
                buttons = kInputFire;
                pressedLow = true;
            } else if (at.y < 16 && player().velocity.y < 0) {
                // Held only on steps without a press, so fire and the direction never go down
                // together, and only close to the ground, so that it is down at touchdown.
                buttons = c.atLanding;
            }
            ASSERT_TRUE(step(buttons));
        }
        EXPECT_GT(top, 32.0f) << "the blow lifts the player above the recovery height";
        EXPECT_EQ(action(), c.then);
        if (c.then != ActionId::Avoid) {
            EXPECT_EQ(player().position.y, 0.0f);
        } else {
            EXPECT_EQ(player().stateFlag, Character::kStateAvoiding);
            EXPECT_LT(player().velocity.x, 0.0f);
        }
        end();
    }
}

TEST_F(PlayerHitTest, GuardTurnsANormalBlowIntoItsSoundAndAnUnblockableOneIntoHit)
{
    const struct {
        const char* what;
        bool unblockable;
        std::vector<SoundEffectId> sounds;
        uint32_t hpLost;
        ActionId then;
    } cases[] = {
        {"a normal blow", false, {SoundEffectId::Guard00}, 0, ActionId::Guard},
        {"an unblockable blow", true, {SoundEffectId::Jab00}, 10, ActionId::Hit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing();
        ASSERT_TRUE(step(kInputGuard));
        ASSERT_EQ(action(), ActionId::Guard);
        blowFromBeside(Blow{.damage = 10, .unblockable = c.unblockable});
        // Guard stays held through this step and the next, so leaving Guard can only come from the
        // blow and not from a release.
        ASSERT_TRUE(step(kInputGuard));
        EXPECT_EQ(stepSounds(), c.sounds);
        EXPECT_EQ(player().status.hp, row().initialHp - c.hpLost);
        EXPECT_EQ(player().flashMask[3], c.hpLost ? 1.0f : 0.0f);
        ASSERT_TRUE(step(kInputGuard));
        EXPECT_EQ(action(), c.then);
        end();
    }
}

TEST_F(PlayerHitTest, AtHpZeroEveryStateRetires)
{
    standing();
    const ActionListModel* states = world().actionLists->getList(CharacterKind::Player);
    // Each state is forced onto the same player without its usual way in, so the two counters are
    // cleared to let it begin as on its first frame. Fire and guard are pressed to show that no
    // state puts input before death.
    for (uint32_t id = 0; id <= static_cast<uint32_t>(ActionId::Weapon7); ++id) {
        SCOPED_TRACE(kActionNames[id]);
        MyCharacter& p = player();
        p.action = states->getAction(static_cast<ActionId>(id));
        ASSERT_NE(p.action, nullptr);
        p.frameCounter = 0;
        p.actionWord = 0;
        p.status.hp = 0;
        ASSERT_TRUE(step(kInputFire | kInputGuard));
        EXPECT_EQ(action(), ActionId::Retire);
    }
}

TEST_F(PlayerHitTest, RetireRaisesTheGameOverFlagOnceItsAnimationHasRunAndStays)
{
    standing();
    player().status.hp = 0;
    ASSERT_TRUE(step(kInputRight));
    ASSERT_EQ(action(), ActionId::Retire);
    const uint32_t length = seqLen(ActionId::Retire);
    ASSERT_GT(length, 1u);
    // The step above showed the first frame, so length - 1 more reach the last one with the flag
    // still down. For a length of 3 the loop checks frames 1 and 2, and the step after it raises
    // the flag.
    for (uint32_t n = 1; n < length; ++n) {
        ASSERT_TRUE(step(kInputRight | kInputFire));
        ASSERT_FALSE(world().playerRetired) << "after " << n << " steps";
        EXPECT_EQ(player().animFrame, n);
    }
    ASSERT_TRUE(step());
    EXPECT_TRUE(world().playerRetired);
    const Vector3 at = player().position;
    ASSERT_TRUE(steps(20, kInputRight | kInputJump));
    EXPECT_EQ(action(), ActionId::Retire) << "the player never leaves it";
    EXPECT_EQ(player().animFrame, length - 1) << "the last frame shows";
    EXPECT_EQ(player().position.x, at.x);
    EXPECT_EQ(countOf<MyCharacter>(ObjectCategory::Players), 1u);
}

TEST_F(PlayerHitTest, ThePlayersShotEarnsWhatItTookAndItsOwnGrenadeNothing)
{
    MyCharacter& p = standing();
    p.facing = Direction8::Right;
    TestCharacter& target = dummy({p.position.x + 80, 0, p.position.z}, 20);
    // The shot would deal 30 but the target has only 20 HP, so the experience must be 20: it
    // follows the HP really taken, not the damage of the blow.
    ASSERT_LE(stepUntil([&] { return target.dead; }, 30, kInputFire), 30u) << "the pistol's shot of 30";
    EXPECT_EQ(target.status.hp, 0u);
    EXPECT_EQ(player().status.experience, 20u) << "the HP it took";
    // No button is held while waiting, so the next fire is a new press made from Neutral.
    ASSERT_LE(stepUntilIn(ActionId::Neutral, 60), 60u);

    // Uncharged, the grenade lands within its blast of the player.
    player().weaponState.setCode(3);
    ASSERT_TRUE(step(kInputFire));
    ASSERT_EQ(action(), ActionId::Weapon5);
    const uint32_t hp = player().status.hp;
    ASSERT_LE(stepUntil([&] { return player().status.hp < hp; }, 120), 120u) << "the blast reaches the thrower";
    EXPECT_EQ(player().status.experience, 20u) << "nothing earned from the own blast";
    EXPECT_FALSE(player().dead);
    ASSERT_TRUE(step());
    // Either state shows that the thrower was struck; which one it is depends on how far the blast
    // lifts the player.
    EXPECT_TRUE(action() == ActionId::Hit || action() == ActionId::AerialHit);
}

}  // namespace
