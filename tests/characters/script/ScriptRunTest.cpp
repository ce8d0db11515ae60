// What the script commands do when run: a script's frame waits from the
// cursor, the sound, the push, and the magazine commands with the weapon
// meter.
#include "characters/Character.h"
#include "characters/MyCharacter.h"
#include "characters/action/ActionContext.h"
#include "scenes/hud/WeaponMeter.h"
#include "support/OneCommand.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A player whose Walk runs its script every step.
class ScriptRunTest : public TestWorld {
protected:
    // Prepares the table, then the actions, then begins the world with the player in it. The
    // scripts text starts with the number of scripts, or is empty for tests that run commands by
    // hand.
    void startWith(const std::string& scripts)
    {
        useCharacters(tinycharacters::table(scripts));
        TestActionList& states = useActions(CharacterKind::Player);
        // Init only hands over to Walk, so the script is under way from the first step.
        states.add(ActionId::Init, states.goTo(ActionId::Walk));
        states.add(ActionId::Walk, [](TestAction& self, ActionContext& context) -> Action* {
            // Passes its own id along: runScript plays nothing when the cursor stands in the
            // script of another action.
            context.runScript(self.row, self.id);
            // Returning itself keeps Walk as the current action, so the script is run again in the
            // next step.
            return &self;
        });
        begin({.player = Vector3{400, 0, 400}});
    }

    // The sounds of each of n steps, by step number from 1.
    std::vector<std::vector<SoundEffectId>> soundsOfSteps(uint32_t n)
    {
        std::vector<std::vector<SoundEffectId>> heard;
        for (uint32_t i = 0; i < n; ++i) {
            // Expected, not asserted: the fatal gtest macros return without a value and do not
            // compile in a function that returns one.
            EXPECT_TRUE(step());
            // Copied after each step, so every entry holds the sounds of that step alone.
            heard.push_back(stepSounds());
        }
        return heard;
    }
};

using Heard = std::vector<SoundEffectId>;

// A sound after a wait is played in the very step whose counter equals the wait's frame, and is
// not repeated in later steps.
TEST_F(ScriptRunTest, FrameWaitsHoldTheCursorUntilTheirFrameAndTheRestRunsOnce)
{
    startWith("1\nInitScript Walk 5 0\nSound Shot00\nFrame 5\nSound Gun00\nFrame 10\nSound Jab00\n");
    // 14 steps cover counters 0 to 13, which leaves three silent steps after the last sound to
    // show that nothing plays twice.
    const std::vector<Heard> heard = soundsOfSteps(14);
    for (uint32_t i = 0; i < heard.size(); ++i) {
        const uint32_t counter = i;  // Walk ran its first step in step 1, at counter 0
        // Stays empty for the counters between the waits, where silence is required.
        Heard expected;
        if (counter == 0) {
            expected = {SoundEffectId::Shot00};
        } else if (counter == 5) {
            expected = {SoundEffectId::Gun00};
        } else if (counter == 10) {
            expected = {SoundEffectId::Jab00};
        }
        EXPECT_EQ(heard[i], expected) << "counter " << counter;
    }
    // A null cursor means every command has been run.
    EXPECT_EQ(player().scriptCursor, nullptr) << "the cursor rests at the end";
}

TEST_F(ScriptRunTest, TheCursorStaysOnAWaitAndAResetStartsTheScriptAgain)
{
    // Frame 99 is far beyond the steps taken here, so the script does not finish and the cursor
    // stays non-null.
    startWith("1\nInitScript Walk 3 0\nFrame 2\nSound Gun00\nFrame 99\n");
    ASSERT_TRUE(step());
    // After one step the counter is 0, so the cursor still points at Frame 2, the first command.
    const auto* wait = player().scriptCursor;
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->command, ScriptCommandId::Frame);
    // Counters 1, 2 and 3: at 2 the first wait ends, Gun00 plays, and the cursor moves on to Frame
    // 99.
    ASSERT_TRUE(steps(3));
    ASSERT_NE(player().scriptCursor, nullptr);
    EXPECT_NE(player().scriptCursor, wait) << "on the second wait now";
    EXPECT_EQ(player().scriptCursor->getNext(), nullptr);

    // A state restarting its script: counter 0 and the cursor back at the top.
    ActionContext context(player());
    *context.frameCounter = 0;
    // The reset moves the cursor back to the first command. The counter was set to 0 by the caller
    // beforehand, because the waits are measured against it.
    context.resetScript(ActionId::Walk);
    EXPECT_EQ(player().scriptCursor, wait);
    ASSERT_TRUE(steps(3));
    // sounds() gathers over the whole test, unlike stepSounds(), so both passes through the script
    // appear: one Gun00 each.
    EXPECT_EQ(sounds(), (Heard{SoundEffectId::Gun00, SoundEffectId::Gun00}));

    // No script for the id: the cursor is left as it was.
    context.resetScript(ActionId::Neutral);
    EXPECT_NE(player().scriptCursor, nullptr);
    // None is handled like an id that has no script: the call is harmless and does not clear the
    // cursor.
    context.resetScript(ActionId::None);
    EXPECT_NE(player().scriptCursor, nullptr);
}

// The world is not stepped, so Walk does not run by itself and both runScript calls come from the
// test.
TEST_F(ScriptRunTest, ACursorOfAnotherScriptRunsNothing)
{
    startWith("2\nInitScript Walk 1 0\nSound Gun00\nInitScript Neutral 1 0\nSound Jab00\n");
    ActionContext context(player());
    context.resetScript(ActionId::Neutral);
    // The cursor stands in Neutral's script. Running Walk must neither play Gun00 nor move the
    // cursor, or the next call would find no Jab00 to play.
    context.runScript(player().row, ActionId::Walk);
    EXPECT_TRUE(sounds().empty());
    context.runScript(player().row, ActionId::Neutral);
    EXPECT_EQ(sounds(), Heard{SoundEffectId::Jab00});
}

// The vector is given as if the character faced right: x is forward and y is up. (2, 1, 0) becomes
// (-2, 1, 0) facing left and (0, 1, 2) facing down.
TEST_F(ScriptRunTest, AddVectorPushesTheWayTheCharacterFaces)
{
    startWith("");
    const struct {
        Direction8 facing;
        Vector3 velocity;
    } cases[] = {
        {Direction8::Right, {2, 1, 0}},
        {Direction8::Left, {-2, 1, 0}},
        {Direction8::Down, {0, 1, 2}},
        {Direction8::Up, {0, 1, -2}},
    };
    const OneCommand push("AddVector", "2 1 0");
    for (const auto& c : cases) {
        MyCharacter& p = player();
        p.facing = c.facing;
        // A speed already present shows that the push is added to it: facing up, z ends at 3 - 2 =
        // 1.
        p.velocity = {0, 0, 3};
        ActionContext context(p);
        EXPECT_FALSE(push.run(context));
        EXPECT_NEAR(p.velocity.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(p.velocity.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(p.velocity.z, 3 + c.velocity.z, 1e-5f);
    }
}

// State before, one command, state after. The fields are in the order of the initializers below,
// so a new field belongs at the end or every row has to change.
struct MagazineCase {
    const char* what;
    std::string command;
    // Index into weaponState.bytes. It differs from the command's operand where that is out of
    // range: the rows for 31, 32 and 40 watch byte 1 instead.
    uint32_t byte;         // the magazine looked at
    uint8_t rounds;        // before
    uint32_t mp;           // before
    uint8_t roundsAfter;
    uint32_t mpAfter;
    uint32_t meterBefore;
    uint32_t meterAfter;
};

// Operands 1 to 6 are magazines and anything else is ignored, meter included. A reload adds the
// smallest of the free room, MP divided by cost, and 99, and then shows the magazine on the meter.
TEST_F(ScriptRunTest, MagazineCommandsTouchOnlyTheSixMagazinesAndTheMeter)
{
    startWith("");
    WeaponMeter& meter = useWeaponMeter();
    // With a cost of 12 and 40 MP, 40 / 12 gives 3 rounds and leaves 40 - 36 = 4 MP. With 200
    // rounds and room for 200 more, 99 are added and 299 is held at 255, while the meter stops at
    // 99.
    const MagazineCase cases[] = {
        {"reload for MP", "ReloadBullet 2 30 1", 2, 25, 3, 28, 0, 5, 28},
        {"reload limited by the room", "ReloadBullet 2 30 1", 2, 25, 40, 30, 35, 5, 30},
        {"reload for free", "ReloadBullet 5 30 0", 5, 4, 0, 30, 0, 0, 30},
        {"reload with MP below the cost", "ReloadBullet 2 30 1", 2, 25, 0, 25, 0, 5, 5},
        {"reload with a cost of 12", "ReloadBullet 1 10 12", 1, 0, 40, 3, 4, 0, 3},
        {"reload above capacity", "ReloadBullet 2 30 1", 2, 40, 50, 40, 50, 7, 40},
        {"reload at most 99 at once", "ReloadBullet 3 200 0", 3, 0, 0, 99, 0, 0, 99},
        {"reload never wraps the byte", "ReloadBullet 4 400 0", 4, 200, 0, 255, 0, 0, 99},
        {"reload shows at most 99", "ReloadBullet 6 150 0", 6, 120, 0, 150, 0, 0, 99},
        {"reload of byte 0", "ReloadBullet 0 30 0", 0, 6, 0, 6, 0, 3, 3},
        {"reload of byte 7", "ReloadBullet 7 30 0", 7, 0, 0, 0, 0, 3, 3},
        {"reload of byte 32", "ReloadBullet 32 30 0", 1, 0, 0, 0, 0, 3, 3},
        {"decrement", "DecrementBullet 2", 2, 10, 0, 9, 0, 10, 9},
        {"decrement with the meter at 0", "DecrementBullet 2", 2, 10, 0, 9, 0, 0, 0},
        {"decrement on empty", "DecrementBullet 2", 2, 0, 0, 0, 0, 4, 4},
        {"decrement of byte 0", "DecrementBullet 0", 0, 6, 0, 6, 0, 4, 4},
        {"decrement of byte 31", "DecrementBullet 31", 1, 0, 0, 0, 0, 4, 4},
        {"decrement of byte 40", "DecrementBullet 40", 1, 0, 0, 0, 0, 4, 4},
    };
    for (const MagazineCase& c : cases) {
        SCOPED_TRACE(c.what);
        MyCharacter& p = player();
        // Starts from a fresh state, so bytes written by the previous row cannot leak into this
        // one.
        p.weaponState = WeaponState{};
        p.weaponState.setCode(6);
        // Written after the code. The rows for byte 0 write 6 there, the same number as the code,
        // so the code check below holds for them too.
        p.weaponState.bytes[c.byte] = c.rounds;
        p.weaponState.bytes[31] = 0xAB;  // a reserved byte no command may touch
        p.status.mp = c.mp;
        p.status.mpMax = 60;
        meter.setAmmo(c.meterBefore);
        // The first space separates the keyword from its operands: "ReloadBullet 2 30 1" becomes
        // ReloadBullet and "2 30 1".
        const std::string keyword = c.command.substr(0, c.command.find(' '));
        const OneCommand command(keyword, c.command.substr(c.command.find(' ') + 1));
        ActionContext context(p);
        EXPECT_FALSE(command.run(context));
        EXPECT_EQ(p.weaponState.bytes[c.byte], c.roundsAfter);
        EXPECT_EQ(p.status.mp, c.mpAfter);
        EXPECT_EQ(p.status.mpMax, 60u);
        // The meter can stay put while rounds change and the other way round: a decrement at meter
        // 0 still takes a round, and a reload of an overfull magazine still shows its 40.
        EXPECT_EQ(meter.getAmmo(), c.meterAfter);
        EXPECT_EQ(p.weaponState.code(), 6u);
        EXPECT_EQ(p.weaponState.bytes[31], 0xABu);
    }
}

// The commands change the magazine of whoever runs them, but the meter belongs to the player.
TEST_F(ScriptRunTest, OnlyThePlayersMagazineCommandsMoveTheMeter)
{
    startWith("");
    WeaponMeter& meter = useWeaponMeter();
    meter.setAmmo(8);
    TestCharacter& other = addCharacter(CharacterKind::Slime, {500, 0, 400});
    other.weaponState.setMagazine(2, 10);
    ActionContext context(other);
    EXPECT_FALSE(OneCommand("DecrementBullet", "2").run(context));
    EXPECT_FALSE(OneCommand("ReloadBullet", "2 30 0").run(context));
    // 10 rounds drop to 9, then the free reload fills the 21 missing ones.
    EXPECT_EQ(other.weaponState.magazine(2), 30u);
    EXPECT_EQ(meter.getAmmo(), 8u);

    // Without a meter the player's commands still work.
    delete world().meters.weapon;
    // Set to null at once after the delete, so that nothing follows the dangling pointer.
    world().meters.weapon = nullptr;
    player().weaponState.setMagazine(1, 3);
    ActionContext own(player());
    EXPECT_FALSE(OneCommand("DecrementBullet", "1").run(own));
    EXPECT_EQ(player().weaponState.magazine(1), 2u);
}

}  // namespace
