// One step of a character's action machine: the input normalised and
// recorded, the filter the player's input goes through, the switch that
// runs the new state's first step at once, and the kinds without a list.
#include "characters/Character.h"
#include "characters/MyCharacter.h"
#include "characters/action/ActionListSet.h"
#include "characters/action/InputBits.h"
#include "support/TestWorld.h"
#include "support/TinyCharacters.h"
#include "world/tables/CharacterRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Literal masks that agree with directionButtonBits for the straight facings. A diagonal is the or
// of two of them, so up and right together are 0x2400.
constexpr uint32_t kUp = 0x400;
constexpr uint32_t kDown = 0x800;
constexpr uint32_t kLeft = 0x1000;
constexpr uint32_t kRight = 0x2000;

// Each test drives one character by hand: it sets the world's frame count and the character's
// nextInput, calls update(), then reads back what the step stored.
class CharacterStepTest : public TestWorld {
protected:
    // Kind 2 stays in Neutral, whatever its input.
    TestCharacter& standingCharacter()
    {
        // The character table and the action list are put in place before begin(), and the
        // character is added after it. The other tests keep this order too.
        useCharacters(tinycharacters::table());
        TestActionList& states = useActions(CharacterKind::Slime);
        // Init hands over to Neutral within the first update, and Neutral has no function of its
        // own, so it stays. From the first update on, a test's input therefore meets the same
        // state at every step.
        states.add(ActionId::Init, states.goTo(ActionId::Neutral));
        states.add(ActionId::Neutral);
        begin();
        return addCharacter(CharacterKind::Slime, {200.0f, 0.0f, 200.0f});
    }
};

// The held mask goes in through nextInput, and the stored mask is what update() must leave in
// input.
struct NormalCase {
    uint32_t held;
    uint32_t stored;
};

TEST_F(CharacterStepTest, OppositeDirectionsCancelAndTheActionBitsPassAsTheyAre)
{
    // Each axis cancels by itself: up, down and left together lose the vertical pair and keep
    // left. A cancelled pair leaves the action bits alone, so left, right, up and fire give up and
    // fire.
    const NormalCase cases[] = {
        {kLeft | kRight, 0},
        {kUp | kDown, 0},
        {kUp | kDown | kLeft | kRight, 0},
        {kUp | kRight, 0x2400},
        {kDown | kLeft, 0x1800},
        {kUp | kDown | kLeft, kLeft},
        {kLeft | kRight | kUp | kInputFire, kUp | kInputFire},
        {kInputActionBits | 0x40, kInputActionBits | 0x40},
        {0, 0},
    };
    // One character runs through all the cases, so what is stored must depend on the mask of that
    // step and not on the one before it.
    TestCharacter& c = standingCharacter();
    for (const NormalCase& n : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "held 0x" << n.held);
        c.nextInput = n.held;
        ASSERT_TRUE(c.update());
        EXPECT_EQ(c.input, n.stored);
    }
}

// The entries field is a running total, so a step that must record nothing repeats the number of
// the step before.
struct HistoryStep {
    uint32_t held;
    uint32_t frameCount;   // the world's count on that step
    uint32_t entries;      // recorded so far
};

TEST_F(CharacterStepTest, HistoryRecordsANewDirectionOrANewActionButtonOnly)
{
    // An entry is added when the direction changes to another one that is not empty, or when an
    // action button is gained. Releases add nothing. Jump and guard pressed together on frame 11
    // make one entry, not two. The six entries come from frames 3, 4, 8, 9, 10 and 11.
    const HistoryStep steps[] = {
        {kRight, 3, 1},               // a direction from nothing
        {kRight | kInputFire, 4, 2},  // fire pressed while it is held
        {kRight | kInputFire, 5, 2},  // held: nothing new
        {kRight, 6, 2},               // fire released
        {0, 7, 2},                    // the direction released
        {kRight, 8, 3},               // the same direction again
        {kRight | kUp, 9, 4},         // turned to a diagonal
        {kUp, 10, 5},                 // and on to another direction
        {kUp | kInputJump | kInputGuard, 11, 6},
        {kInputJump, 12, 6},          // a direction lost, no bit gained
    };
    TestCharacter& c = standingCharacter();
    uint32_t recorded = 0;
    for (const HistoryStep& s : steps) {
        SCOPED_TRACE(testing::Message() << "step at frame " << s.frameCount);
        // The count is set before update() because the entry takes its frame from the world during
        // the step.
        world().frameCount = s.frameCount;
        c.nextInput = s.held;
        ASSERT_TRUE(c.update());
        // Entry 0 is compared just on steps that should record. On the others it still holds an
        // older step's input and frame.
        if (s.entries > recorded) {
            EXPECT_EQ(c.history[0].bits, c.input);
            EXPECT_EQ(c.history[0].frame, s.frameCount);
        }
        recorded = s.entries;
        // Entries past the recorded ones are still empty.
        EXPECT_EQ(c.history[recorded].frame, 0u);
        // An entry too many would push the older ones along and fill this slot, so this check
        // finds it even on steps where entry 0 is not compared.
        EXPECT_EQ(c.history[recorded].bits, 0u);
        // This is the opposite check, for an entry that is missing. The first step already records
        // one, so the index does not go below zero.
        EXPECT_NE(c.history[recorded - 1].bits, 0u);
    }
    // Newest first: the first entry is now the sixth.
    EXPECT_EQ(c.history[5].bits, kRight);
    EXPECT_EQ(c.history[5].frame, 3u);
}

TEST_F(CharacterStepTest, TheHistoryKeepsSixteenAndDropsTheOldest)
{
    TestCharacter& c = standingCharacter();
    // Left and right take turns, so every step has a new direction and records, with no release
    // between them. The frames run from 100 to 119.
    for (uint32_t i = 0; i < 20; ++i) {
        world().frameCount = 100 + i;
        c.nextInput = i % 2 == 0 ? kLeft : kRight;
        ASSERT_TRUE(c.update());
    }
    for (uint32_t i = 0; i < 16; ++i) {
        // Entry 0 holds frame 119 and entry 15 holds frame 104. Frames 100 to 103 have dropped off
        // the end.
        EXPECT_EQ(c.history[i].frame, 119u - i) << "entry " << i;
    }
}

TEST_F(CharacterStepTest, ASwitchRunsTheNewStateAtOnceAndItsCounterShowsOneNextStep)
{
    useCharacters(tinycharacters::table());
    TestActionList& states = useActions(CharacterKind::Slime);
    states.add(ActionId::Init, states.goTo(ActionId::Neutral));
    // Returning itself keeps the state, while returning what transit() gives switches to Walk. The
    // word is raised on every call, so it is not zero when the switch comes, and the zero at the
    // end of the test shows that the switch cleared it.
    states.add(ActionId::Neutral, [](TestAction& self, ActionContext& context) -> Action* {
        *context.actionWord += 1;
        return *context.frameCounter == 2 ? context.transit(self.list, self.id, ActionId::Walk) : &self;
    });
    states.add(ActionId::Walk);
    begin();
    TestCharacter& c = addCharacter(CharacterKind::Slime, {200.0f, 0.0f, 200.0f});
    ASSERT_NE(c.action, nullptr);
    // Adding the character sets Init without leaving it. Init's own step comes with the first
    // update, which then goes on to Neutral.
    EXPECT_EQ(c.action->id, ActionId::Init);

    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(c.update());
    }
    using Call = TestAction::Call;
    // Four updates make six calls, because the first and the third each run two states. Neutral
    // sees 0, 1 and 2, switches at 2, and Walk starts again from 0 in the same update.
    const std::vector<Call> expected = {
        {ActionId::Init, 0, 0},    {ActionId::Neutral, 0, 0},  // one step, two states
        {ActionId::Neutral, 1, 0}, {ActionId::Neutral, 2, 0},  {ActionId::Walk, 0, 0},
        {ActionId::Walk, 1, 0},
    };
    EXPECT_EQ(states.journal, expected);
    EXPECT_EQ(c.currentActionId(), ActionId::Walk);
    // The counter goes up after the state has run: Walk's last call saw 1, and 2 is what its next
    // call would see.
    EXPECT_EQ(c.frameCounter, 2u);
    EXPECT_EQ(c.actionWord, 0u) << "a change of action clears the action word";
}

TEST_F(CharacterStepTest, KindsWithoutAListHaveNoActionAndLeaveAtTheirFirstUpdate)
{
    begin();
    const ActionListSet& lists = *world().actionLists;
    // Kinds 0 and 6 lie just outside the range 1 to 5 that has lists. Asking for them gives null,
    // so a caller has to check before using the result.
    EXPECT_EQ(lists.getInitialAction(static_cast<CharacterKind>(0)), nullptr);
    EXPECT_EQ(lists.getInitialAction(static_cast<CharacterKind>(6)), nullptr);
    EXPECT_EQ(lists.getList(static_cast<CharacterKind>(6)), nullptr);
    for (uint32_t kind = 1; kind <= 5; ++kind) {
        ASSERT_NE(lists.getList(static_cast<CharacterKind>(kind)), nullptr) << "kind " << kind;
        EXPECT_EQ(static_cast<uint32_t>(lists.getList(static_cast<CharacterKind>(kind))->getCharacterKind()), kind);
    }

    addCharacter(static_cast<CharacterKind>(0), {100.0f, 0.0f, 100.0f});
    addCharacter(static_cast<CharacterKind>(6), {120.0f, 0.0f, 100.0f});
    EXPECT_EQ(countOf(ObjectCategory::Enemies), 2u);
    // The pool is updated directly instead of through a whole world step. One pass must remove
    // both characters, though the first leaves while the pass is still running.
    world().getPool(ObjectCategory::Enemies)->updateAll();
    EXPECT_EQ(countOf(ObjectCategory::Enemies), 0u);
}

TEST_F(CharacterStepTest, InitialisingFailsForAKindWithoutARowAndForTheNoneId)
{
    useCharacters(tinycharacters::table());
    begin();
    // This list is built on its own, outside the world, so the test can call initialize() itself
    // and see its result.
    TestActionList kindSix(static_cast<CharacterKind>(6));
    EXPECT_FALSE(kindSix.add(ActionId::Init).initialize());
    TestActionList player(CharacterKind::Player);
    TestAction& neutral = player.add(ActionId::Neutral);
    // A successful initialize() fills in the row and the animation, which the checks below then
    // read.
    EXPECT_TRUE(neutral.initialize());
    ASSERT_NE(neutral.row, nullptr);
    EXPECT_EQ(neutral.row->name, "Tester");
    ASSERT_NE(neutral.animation, nullptr);
    EXPECT_EQ(neutral.animation->seqLen, 3u);
    // These two actions are temporaries that are not added to the player's list, so their failure
    // does not count against player.initialize() further down. One has the None id, the other no
    // list to take a kind from.
    EXPECT_FALSE(TestAction(&player, ActionId::None, {}, player.journal).initialize());
    EXPECT_FALSE(TestAction(nullptr, ActionId::Init, {}, player.journal).initialize());
    // The list's only action has already failed by itself, and the list as a whole reports failure
    // too.
    EXPECT_FALSE(kindSix.initialize());
    // Neutral was initialised once above, so this also shows that a second initialisation
    // succeeds.
    EXPECT_TRUE(player.initialize());
}

// The player's view of its input, by what the world allows.
struct FilterCase {
    const char* what;
    bool inputEnabled;
    bool quickSlotArmed;
    // The two vectors run in parallel, and seen is indexed by held's length, so it needs an entry
    // for each step.
    std::vector<uint32_t> held;  // one mask per step
    std::vector<uint32_t> seen;  // getInput of each step
};

TEST_F(CharacterStepTest, ThePlayersInputIsFilteredAndNobodyElses)
{
    constexpr uint32_t kFireReload = kInputFire | kInputReload;
    // With the quick slots armed, fire, reload and menu are hidden just on the step they are
    // pressed. In the third case step 0 shows jump and left alone, step 1 shows the three buttons
    // because they were already down, and after the release in step 2 a new press of fire is
    // hidden again.
    const FilterCase cases[] = {
        {"input enabled", true, false, {kFireReload | kLeft, kFireReload}, {kFireReload | kLeft, kFireReload}},
        {"input off while the inventory is open", false, false, {kFireReload | kLeft, kInputJump}, {0, 0}},
        {"quick slots armed",
         true,
         true,
         {kFireReload | kInputMenu | kInputJump | kLeft, kFireReload | kInputMenu, 0, kInputFire},
         {kInputJump | kLeft, kFireReload | kInputMenu, 0, 0}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.what);
        useCharacters(tinycharacters::table());
        TestActionList& states = useActions(CharacterKind::Player);
        // Init has no function and stays, so each update adds one journal entry and entry i
        // belongs to step i.
        states.add(ActionId::Init);
        TestActionList& slimeStates = useActions(CharacterKind::Slime);
        slimeStates.add(ActionId::Init);
        begin();
        MyCharacter& player = addPlayer({300.0f, 0.0f, 300.0f});
        TestCharacter& other = addCharacter(CharacterKind::Slime, {340.0f, 0.0f, 300.0f});
        world().playerInputEnabled = c.inputEnabled;
        world().quickSlotArmed = c.quickSlotArmed;
        for (size_t i = 0; i < c.held.size(); ++i) {
            // The player reads the held buttons, while the other character takes its mask from
            // nextInput. Both get the same mask, so a difference in what they see comes from the
            // filter.
            holdButtons(c.held[i]);
            other.nextInput = c.held[i];
            ASSERT_TRUE(player.update());
            ASSERT_TRUE(other.update());
            ASSERT_EQ(states.journal.size(), i + 1);
            EXPECT_EQ(states.journal[i].input, c.seen[i]) << "player, step " << i;
            EXPECT_EQ(slimeStates.journal[i].input, c.held[i]) << "other character, step " << i;
        }
        // Each case sets up its own tables and world, so the previous ones are put back before the
        // next round.
        restore();
    }
}

TEST_F(CharacterStepTest, HistoryReadsFollowTheSameFilter)
{
    useCharacters(tinycharacters::table());
    useActions(CharacterKind::Player).add(ActionId::Init);
    begin();
    MyCharacter& player = addPlayer({300.0f, 0.0f, 300.0f});
    world().frameCount = 40;
    holdButtons(kInputFire | kInputJump);
    ASSERT_TRUE(player.update());

    const InputHistoryEntry fallback{0, 0};
    ActionContext context(player);
    EXPECT_EQ(context.getHistory(0, fallback).bits, kInputFire | kInputJump);
    EXPECT_EQ(context.getHistory(0, fallback).frame, 40u);
    // The history holds sixteen entries, 0 to 15, so 16 is the first index that returns the
    // fallback.
    EXPECT_EQ(context.getHistory(16, InputHistoryEntry{7, 8}).frame, 8u) << "past the history";

    // No update runs between these reads, so the recorded entry stays the same and the filter is
    // applied when it is read.
    world().quickSlotArmed = true;
    const InputHistoryEntry armed = ActionContext(player).getHistory(0, fallback);
    EXPECT_EQ(armed.bits, kInputJump) << "fire was pressed this frame";
    EXPECT_EQ(armed.frame, 40u) << "the entry keeps its own frame";

    // The quick slots are still armed here. Switched-off input replaces the whole entry with the
    // fallback, frame included; 5 and 6 tell that apart from an entry that was merely emptied.
    world().playerInputEnabled = false;
    const InputHistoryEntry off = ActionContext(player).getHistory(0, InputHistoryEntry{5, 6});
    EXPECT_EQ(off.bits, 5u);
    EXPECT_EQ(off.frame, 6u);
}

}  // namespace
