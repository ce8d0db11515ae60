// The player moving as a player would move it, on the built table: the fall
// at the start of a game, walking and braking, the run by a double tap, the
// jump, the guard with its sneak and dodge, and the input the states see.
#include "characters/action/InputBits.h"
#include "engine/util/MathUtil.h"
#include "support/PlayerWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Drives the player with button masks, one step at a time, and compares speed, position and state
// with the values in the player's own table row. Limits and speeds are read from the row instead
// of being written here, so most tests follow a change of the table. Where a test counts the
// frames of a state, its counter starts at 1, because the step that entered the state has already
// shown it.
class PlayerMoveTest : public PlayerWorld {
protected:
    // The top of a jump taking off at the speed: each rising step slows by
    // gravity and moves by the speed, no faster than jumpUpEndSpeed.
    float apexFor(float takeOff) const
    {
        // Gravity comes off before the move, and the cap limits the move but not the speed itself.
        // Taking off at 10 with gravity 3 and a cap of 6, the speeds are 7, 4, 1 and 0 and the
        // moves 6, 4, 1 and 0, so the top is 11. The loop ends only if gravity is above zero.
        float v = takeOff;
        float y = 0.0f;
        while (v > 0.0f) {
            v = std::max(0.0f, v - row().gravity);
            y += std::min(v, row().jumpUpEndSpeed);
        }
        return y;
    }
};

TEST_F(PlayerMoveTest, AtTheStartTheFallIsCappedLandsAtZeroAndSettles)
{
    begin({.player = WorldContext::kPlayerStart});
    ASSERT_TRUE(step());
    EXPECT_EQ(action(), ActionId::JumpDown) << "Init, Neutral, then the fall in one step";

    float lastHeight = player().position.y;
    uint32_t falling = 0;
    while (action() == ActionId::JumpDown && falling < 1000) {
        ASSERT_TRUE(step());
        const CharacterProbe p = probe(player());
        EXPECT_GE(p.velocity.y, -row().fallSpeedCap);
        // The distance is compared only while still falling, since the landing step puts the
        // player at exactly 0 and its move is not a plain step of the fall. The speed limit above
        // holds for that step too.
        if (p.action == ActionId::JumpDown) {
            EXPECT_GE(p.position.y - lastHeight, -row().fallSpeedCap) << "no faster than the cap";
            EXPECT_LE(p.position.y, lastHeight);
        }
        lastHeight = p.position.y;
        ++falling;
    }
    ASSERT_EQ(action(), ActionId::Landing);
    EXPECT_EQ(player().position.y, 0.0f) << "lands at exactly 0";
    EXPECT_EQ(player().velocity.y, 0.0f);
    EXPECT_EQ(player().position.x, WorldContext::kPlayerStart.x);
    EXPECT_EQ(player().position.z, WorldContext::kPlayerStart.z);

    uint32_t landing = 1;
    while (step() && action() == ActionId::Landing) {
        ++landing;
    }
    EXPECT_EQ(landing, row().landingFrames);
    EXPECT_EQ(action(), ActionId::Neutral);
}

TEST_F(PlayerMoveTest, WalkingGoesAtWalkSpeedAlongTheHeldDirectionAndABrakeEndsIt)
{
    const float w = row().walkSpeed;
    // Both axes share the walking speed, so a diagonal is no faster than a straight walk: a speed
    // of 2 gives about 1.414 on each axis.
    const float diagonal = w * invSqrt2;
    const struct {
        const char* what;
        uint32_t buttons;
        float dx, dz;
        Direction8 facing;
    } cases[] = {
        {"right", kInputRight, w, 0, Direction8::Right},
        {"left", kInputLeft, -w, 0, Direction8::Left},
        {"up", kInputUp, 0, -w, Direction8::Up},
        {"down and right", kInputDown | kInputRight, diagonal, diagonal, Direction8::DownRight},
        {"up and left", kInputUp | kInputLeft, -diagonal, -diagonal, Direction8::UpLeft},
        {"left and right cancel", kInputLeft | kInputRight, 0, 0, Direction8::Up},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing();
        const Vector3 start = player().position;
        ASSERT_TRUE(step(c.buttons));
        const CharacterProbe p = probe(player());
        // Opposite directions cancel to no movement at all, so that row must stay in Neutral and
        // keep the facing it stood with.
        EXPECT_EQ(p.action, c.dx == 0 && c.dz == 0 ? ActionId::Neutral : ActionId::Walk);
        EXPECT_FLOAT_EQ(p.velocity.x, c.dx);
        EXPECT_FLOAT_EQ(p.velocity.z, c.dz);
        EXPECT_NEAR(p.position.x - start.x, c.dx, 1e-3f);
        EXPECT_NEAR(p.position.z - start.z, c.dz, 1e-3f);
        EXPECT_EQ(p.facing, c.facing);
        ASSERT_TRUE(step(c.buttons));
        EXPECT_NEAR(player().position.x - start.x, 2 * c.dx, 1e-3f) << "every frame the same";

        // Let go: the brake takes stopFriction off the speed each frame.
        float speed = std::hypot(player().velocity.x, player().velocity.z);
        uint32_t braking = 0;
        // The step that leaves Brake ends the loop unchecked, and the zero velocity is tested
        // after it. In the cancelling row the player never walked, so the loop body does not run.
        while (step() && action() == ActionId::Brake && braking < 100) {
            const float now = std::hypot(player().velocity.x, player().velocity.z);
            EXPECT_NEAR(now, std::max(0.0f, speed - row().stopFriction), 1e-4f);
            speed = now;
            ++braking;
        }
        EXPECT_EQ(action(), ActionId::Neutral);
        EXPECT_EQ(player().velocity.x, 0.0f);
        EXPECT_EQ(player().velocity.z, 0.0f);
        EXPECT_EQ(probe(player()).facing, c.facing) << "standing keeps the facing";
        end();
    }
}

TEST_F(PlayerMoveTest, ADirectionTappedTwiceWithinTheWindowRuns)
{
    const uint32_t window = row().doubleTapWindow;
    // The shortest gap tried is 2, one press and one empty frame before the next, and it has to
    // lie inside the window for the first row to mean anything.
    ASSERT_GT(window, 2u);
    const struct {
        const char* what;
        uint32_t gap;  // frames between the two presses
        uint32_t held = 0;
        ActionId then;
    } cases[] = {
        {"at once", 2, 0, ActionId::Run},
        {"just within the window", window - 1, 0, ActionId::Run},
        {"at the window", window, 0, ActionId::Walk},
        {"well after", window + 10, 0, ActionId::Walk},
        {"with jump held across the taps", 2, kInputJump, ActionId::Walk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing({1000, 0, 1000});
        // The wait keeps the button down, so by the time of the taps it is merely held and no
        // longer newly pressed. Only then does the row test the hold itself and not the jump it
        // caused.
        if (c.held != 0) {
            // The press of the held button makes its own move first.
            ASSERT_LE(stepUntil([&] { return action() == ActionId::Neutral && player().position.y == 0.0f; }, 200,
                                c.held),
                      200u);
        }
        ASSERT_TRUE(step(kInputLeft | c.held));
        // A gap of 2 leaves one step between the presses, which is what makes the second one a new
        // press. The gap counts from press to press, so a gap equal to the window is already too
        // late.
        ASSERT_TRUE(steps(c.gap - 1, c.held));
        ASSERT_TRUE(step(kInputLeft | c.held));
        const CharacterProbe p = probe(player());
        EXPECT_EQ(p.action, c.then);
        EXPECT_EQ(p.facing, Direction8::Left);
        EXPECT_FLOAT_EQ(-p.velocity.x, c.then == ActionId::Run ? row().runSpeed : row().walkSpeed);
        end();
    }
}

TEST_F(PlayerMoveTest, RunningHoldsWithin45DegreesAndStopsOnATurnOrARelease)
{
    // The two release rows lie on either side of this limit: at runFrames - 2 the player simply
    // stands, at runFrames they brake. The counts are unsigned and one is taken off again below,
    // so runFrames must be at least 3 or the number of steps would wrap.
    const uint32_t runFrames = row().runFrames;
    const struct {
        const char* what;
        uint32_t running;  // frames run before the change
        uint32_t buttons;
        ActionId then;
        Direction8 facing;
    } cases[] = {
        {"a 45 degree turn runs on", 3, kInputDown | kInputRight, ActionId::Run, Direction8::DownRight},
        {"a 90 degree turn walks the new way", 3, kInputDown, ActionId::Walk, Direction8::Down},
        {"so does a turn about", runFrames + 5, kInputLeft, ActionId::Walk, Direction8::Left},
        {"a release before runFrames stands", runFrames - 2, 0, ActionId::Neutral, Direction8::Right},
        {"a release after runFrames brakes", runFrames, 0, ActionId::Brake, Direction8::Right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing();
        // A double tap with a gap of 2 starts the run, and its second press is already the first
        // running frame.
        ASSERT_TRUE(step(kInputRight));
        ASSERT_TRUE(step());
        ASSERT_TRUE(step(kInputRight));
        ASSERT_EQ(action(), ActionId::Run);
        // The counter is `running` at the step of the change.
        ASSERT_TRUE(steps(c.running - 1, kInputRight));
        ASSERT_EQ(action(), ActionId::Run);
        ASSERT_TRUE(step(c.buttons));
        EXPECT_EQ(action(), c.then);
        EXPECT_EQ(probe(player()).facing, c.facing);
        end();
    }
}

TEST_F(PlayerMoveTest, AJumpRisesAsItsRowSaysAndAShortHopLess)
{
    // The two factors multiply: with a jump speed of 10, a short hop takes off at 7, a jump with a
    // direction at 9 and both together at 6.3.
    const float J = row().jumpSpeed;
    const struct {
        const char* what;
        bool shortHop;
        uint32_t direction;
        float takeOff;
    } cases[] = {
        {"jump held", false, 0, J},
        {"released at once", true, 0, J * 0.7f},
        {"with a direction", false, kInputRight, J * 0.9f},
        {"both", true, kInputRight, J * 0.7f * 0.9f},
    };
    // Set by the first row and compared with by the later ones, so the plain held jump has to stay
    // first in the table; otherwise the others would be compared with 0.
    float fullApex = 0.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        standing();
        ASSERT_TRUE(step(kInputJump | c.direction));
        EXPECT_EQ(action(), ActionId::JumpStart);
        // In the short hops jump is let go on the step after the press, while the player still
        // crouches. The direction stays held to the end, so it is down at take-off.
        const uint32_t held = c.shortHop ? 0 : kInputJump;
        uint32_t crouching = 1;
        while (step(held | c.direction) && action() == ActionId::JumpStart) {
            ++crouching;
        }
        EXPECT_EQ(crouching, row().jumpStartFrames) << "the crouch";
        // The step that ended the crouch may already have lifted the player, so the search for the
        // top begins from its height.
        float apex = player().position.y;
        for (uint32_t n = 0; action() != ActionId::Landing && n < 200; ++n) {
            ASSERT_TRUE(step(held | c.direction));
            apex = std::max(apex, player().position.y);
        }
        EXPECT_FLOAT_EQ(apex, apexFor(c.takeOff));
        EXPECT_EQ(action(), ActionId::Landing);
        if (!c.shortHop && c.direction == 0) {
            fullApex = apex;
        } else {
            EXPECT_LT(apex, fullApex);
        }
        end();
    }
}

TEST_F(PlayerMoveTest, GuardingSneaksWithoutTurningAndADoubleTapDodgesEveryBlow)
{
    standing();
    ASSERT_TRUE(step(kInputRight));
    // The short walk turns the player to the right and the wait lets them come to rest, which
    // gives the sneak below a facing to keep.
    ASSERT_TRUE(stepUntilIn(ActionId::Neutral, 20) <= 20);
    ASSERT_TRUE(step(kInputGuard));
    EXPECT_EQ(action(), ActionId::Guard);

    const Vector3 start = player().position;
    ASSERT_TRUE(step(kInputGuard | kInputDown));
    EXPECT_EQ(action(), ActionId::Sneaking);
    EXPECT_FLOAT_EQ(player().position.z - start.z, row().sneakSpeed);
    EXPECT_EQ(player().position.x, start.x);
    EXPECT_EQ(probe(player()).facing, Direction8::Right) << "sneaking keeps the facing";
    ASSERT_TRUE(step(kInputGuard));
    EXPECT_EQ(action(), ActionId::Guard);

    // A blow that would strike the player wherever the dodge takes it.
    TestCharacter& owner = dummy({player().position.x, 0, player().position.z + 300});
    const uint32_t hp = player().status.hp;
    // The same double tap that starts a run without guard gives the dodge while guard is held.
    // Guard stays down between the taps, and only the direction is pressed anew.
    ASSERT_TRUE(step(kInputGuard | kInputLeft));
    ASSERT_TRUE(step(kInputGuard));
    ASSERT_TRUE(step(kInputGuard | kInputLeft));
    ASSERT_EQ(action(), ActionId::Avoid);
    EXPECT_EQ(player().stateFlag, Character::kStateAvoiding);
    EXPECT_LT(player().velocity.x, 0.0f);
    EXPECT_GT(player().position.y, 0.0f) << "a hop";
    // Armed only once the dodge has begun, so it cannot strike during the taps. The offset of -300
    // cancels the owner's distance and puts the blow on the player's starting spot, and the half
    // size of 120 lets it cover the dodge's path.
    arm(owner, {0, 0, -300}, Blow{.damage = 30, .halfSize = 120});

    uint32_t n = 0;
    while (action() == ActionId::Avoid && n++ < 100) {
        // Taken before the step, so that on the landing step the speed can be compared with the
        // last one in the air: 5 before leaves at most 0.5 after.
        const float vx = player().velocity.x;
        ASSERT_TRUE(step(kInputGuard));
        EXPECT_EQ(player().status.hp, hp) << "no blow lands while dodging";
        EXPECT_NE(action(), ActionId::Hit);
        if (action() == ActionId::Landing) {
            EXPECT_EQ(player().position.y, 0.0f);
            EXPECT_LE(std::fabs(player().velocity.x), 0.1f * std::fabs(vx) + 1e-4f)
                << "the landing keeps at most a tenth of the ground speed";
        }
    }
    EXPECT_EQ(action(), ActionId::Landing);
    EXPECT_EQ(player().stateFlag, Character::kStateNormal);

    // Guard let go: the guard is taken down, then Neutral.
    ASSERT_LE(stepUntilIn(ActionId::Guard, 50, kInputGuard), 50u);
    ASSERT_TRUE(step());
    EXPECT_EQ(action(), ActionId::GuardCancel);
    // The previous step was the first of GuardCancel, so the steps still needed to reach Neutral
    // equal the length of that state.
    EXPECT_EQ(stepUntilIn(ActionId::Neutral, 50), row().guardCancelFrames);
}

TEST_F(PlayerMoveTest, TheStatesSeeNoInputWhilePlayerInputIsOff)
{
    standing();
    world().playerInputEnabled = false;
    const Vector3 start = player().position;
    for (const uint32_t buttons : {kInputRight, kInputFire, kInputJump, kInputGuard, kInputRight}) {
        ASSERT_TRUE(step(buttons));
        EXPECT_EQ(action(), ActionId::Neutral);
    }
    EXPECT_EQ(player().position.x, start.x);
    // The magazine still holds its 14 rounds, so the fire press did not shoot either.
    EXPECT_EQ(player().weaponState.magazine(5), 14u);
    world().playerInputEnabled = true;
    // Right has been down since the last step of the loop. Walk begins all the same, because it
    // needs a held direction and not a new press.
    ASSERT_TRUE(step(kInputRight));
    EXPECT_EQ(action(), ActionId::Walk);
}

TEST_F(PlayerMoveTest, WithTheQuickSlotsArmedFireRingAndReloadDropOutOnTheirPressOnly)
{
    WeaponMenu& ring = useWeaponMenu();
    standing();
    world().quickSlotArmed = true;
    // Fire is never newly pressed for the states: on its press frame it is
    // dropped, on the next it was held before.
    ASSERT_TRUE(step(kInputFire));
    EXPECT_EQ(action(), ActionId::Neutral);
    ASSERT_TRUE(step(kInputFire));
    EXPECT_EQ(action(), ActionId::Neutral);
    // An empty step lets the button go, so the next one pressed is the only input the states could
    // react to.
    ASSERT_TRUE(step());

    // The magazine is lowered to 3 so that staying in Neutral cannot be put down to there being
    // nothing to reload.
    player().weaponState.setMagazine(5, 3);
    ASSERT_TRUE(step(kInputReload));
    EXPECT_EQ(action(), ActionId::Neutral) << "reload dropped";
    ASSERT_TRUE(step());

    // The ring reacts to a held button where fire wants a new press. Dropping the press frame
    // therefore only delays the ring by one step: the code stays 6 on the first step and becomes 2
    // on the second.
    ring.setSelected(2);
    ASSERT_TRUE(step(kInputMenu));
    EXPECT_EQ(player().weaponState.code(), 6u) << "the ring's press frame is dropped";
    ASSERT_TRUE(step(kInputMenu));
    EXPECT_EQ(player().weaponState.code(), 2u) << "held on, the ring is open";
    ASSERT_TRUE(step());

    ASSERT_TRUE(step(kInputJump));
    EXPECT_EQ(action(), ActionId::JumpStart) << "jump is not the quick slots'";
    world().quickSlotArmed = false;
}

}  // namespace
