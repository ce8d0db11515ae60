// The character table: status records, animations by action, scripts by
// action, and the frame look-up with its direction groups.
#include "world/tables/DataTables.h"

#include "characters/script/Frame.h"
#include "characters/script/Sound.h"
#include "support/ObjectListFixture.h"
#include "support/TableTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace tabletexts;

// Feeds small in-memory character files to the loader and checks the rows it builds, the frames a
// row finds and the commands its scripts hold. objects supplies the object list and name
// dictionary that character loading needs. Loading and frame look-up both return true on failure,
// so each test asserts false on its load before it reads a row.
class CharacterTableTest : public testing::Test {
protected:
    bool load(const std::string& text) { return tables.loadCharacters(text.data(), text.size()); }
    // Dereferences without a null check, so use it only after an asserted load and with a kind
    // below the loaded count.
    const CharacterRow& row(uint32_t kind) const { return *tables.getCharacterRow(kind); }

    // Declared ahead of tables, so it is constructed first and destroyed last.
    ObjectListFixture objects;
    DataTables tables;
};

TEST_F(CharacterTableTest, StatusRecordsLandInTheirFields)
{
    // Neither row has a B line. The four E lines are two for each of the two rows, one for its
    // animations and one for its scripts.
    const std::string text = "N 2\nS\n" + characterRecord(0, "Mana") + characterRecord(1, "Energy", true) +
                             "E\nE\nE\nE\n";
    ASSERT_FALSE(load(text));
    ASSERT_EQ(tables.getCharacterCount(), 2u);
    EXPECT_EQ(row(0).resourceType, ResourceType::Mana);
    const CharacterRow& r = row(1);
    EXPECT_EQ(r.index, 1u);
    EXPECT_EQ(r.name, "Kind1");
    // Exact float comparison works here because the values, down to 0.125, are whole numbers or
    // binary fractions that a float holds without rounding.
    EXPECT_EQ(r.spriteScale, 1.0f);
    EXPECT_EQ(r.shadowOffset, 2.0f);
    EXPECT_EQ(r.resourceType, ResourceType::Energy);
    EXPECT_EQ(r.initialHp, 100u);
    EXPECT_TRUE(r.fourDirection);
    EXPECT_EQ(r.walkSpeed, 1.0f);
    EXPECT_EQ(r.runSpeed, 2.0f);
    EXPECT_EQ(r.sneakSpeed, 0.5f);
    EXPECT_EQ(r.stopFriction, 0.25f);
    EXPECT_EQ(r.doubleTapWindow, 12u);
    EXPECT_EQ(r.runFrames, 20u);
    EXPECT_EQ(r.jumpStartFrames, 4u);
    EXPECT_EQ(r.jumpSpeed, 8.0f);
    EXPECT_EQ(r.jumpUpEndSpeed, -1.0f);
    EXPECT_EQ(r.gravity, 0.5f);
    EXPECT_EQ(r.fallSpeedCap, 16.0f);
    EXPECT_EQ(r.airAcceleration, 0.25f);
    EXPECT_EQ(r.airSpeedCap, 4.0f);
    EXPECT_EQ(r.airFriction, 0.125f);
    EXPECT_EQ(r.landingFrames, 6u);
    EXPECT_EQ(r.landingCancelFrames, 3u);
    EXPECT_EQ(r.guardDeployFrames, 4u);
    EXPECT_EQ(r.guardCancelFrames, 5u);
    EXPECT_EQ(r.pushRadius, 20.0f);
    EXPECT_EQ(r.pushFactor, 0.5f);
    // Rows closed without blocks keep no animations and no scripts.
    const float* rect = nullptr;
    const float* offset = nullptr;
    float slot = 0;
    // All three out pointers are given, since a null one would fail by itself and hide the reason
    // under test, the missing animation.
    EXPECT_TRUE(r.getFrame(static_cast<uint32_t>(ActionId::Walk), 0, 0, &rect, &offset, &slot));
    EXPECT_EQ(r.getScript(ActionId::Walk), nullptr);
}

TEST_F(CharacterTableTest, AnimationsAndScriptsGoToTheirActionsAndALaterOneReplaces)
{
    // An entry reads as action, frame count, directional flag, image, frame data, sequence length
    // and sequence. The second Neutral thus has 2 plain frames in obj02.png and plays frame 1,
    // then frame 0.
    const std::string animation = "3\n"
                                  "Neutral 1 0 obj00.png " + frames(1) + "1 0\n"
                                  "Walk 1 0 obj01.png " + frames(1) + "1 0\n"
                                  "Neutral 2 0 obj02.png " + frames(2) + "2 1 0\n";
    // The numbers after the action are the command count and the attack-box count. The second Jab1
    // script declares 1 command and 2 boxes against the first one's 2 and 3, so leftovers from the
    // first would show in either count.
    const std::string script = "2\n"
                               "InitScript Jab1 2 3\nFrame 4\nSound Jab00\n"
                               "InitScript Jab1 1 2\nFrame 9\n";
    ASSERT_FALSE(load(characters(animation, script)));
    const CharacterRow& r = row(0);
    EXPECT_EQ(r.animations[static_cast<uint32_t>(ActionId::Walk)].imageSlot, 1.0f);
    const AnimationEntry& neutral = r.animations[static_cast<uint32_t>(ActionId::Neutral)];
    EXPECT_EQ(neutral.imageSlot, 2.0f);
    EXPECT_EQ(neutral.frameCount, 2u);
    EXPECT_EQ(neutral.seqLen, 2u);
    EXPECT_TRUE(r.animations[static_cast<uint32_t>(ActionId::Init)].isEmpty());

    const ScriptEntry* jab = r.getScript(ActionId::Jab1);
    ASSERT_NE(jab, nullptr);
    EXPECT_EQ(jab->attackBoxCount, 2u);
    // One active command means the new list took the old one's place. Appending would have given
    // three.
    ASSERT_EQ(jab->commands->getActiveCount(), 1u);
    const auto* frame = dynamic_cast<const Script::Frame*>(jab->commands->getFirst());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->frame, 9u);
    EXPECT_EQ(frame->command, ScriptCommandId::Frame);
    // The command carries the action of the script it belongs to, not just its own operand.
    EXPECT_EQ(frame->action, ActionId::Jab1);
    EXPECT_EQ(r.getScript(ActionId::Walk), nullptr);
}

TEST_F(CharacterTableTest, AScriptListHoldsItsCommandsInFileOrderWithRoomForAnyCommand)
{
    ASSERT_FALSE(load(characters()));
    const TaskList& list = *row(0).getScript(ActionId::Walk)->commands;
    EXPECT_EQ(list.getCount(), 2u);
    // Slots have the dictionary's common script slot size, not the size of the commands that
    // happen to be in this list.
    EXPECT_EQ(list.getSlotSize(), objects.names().getScriptSlotSize());
    const Task* first = list.getFirst();
    ASSERT_NE(dynamic_cast<const Script::Frame*>(first), nullptr);
    // Reached only if first is a Frame. A dynamic_cast of null gives null, so the assertion above
    // also guards getNext() against an empty list.
    const auto* sound = dynamic_cast<const Script::Sound*>(first->getNext());
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->sound, SoundEffectId::Gun00);
}

TEST_F(CharacterTableTest, FramesByActionDirectionAndStep)
{
    // Walk: 8 directional frames; Run: 3 plain frames.
    const std::string animation = "2\n"
                                  "Walk 8 1 obj01.png " + frames(8) + "1 1\n"
                                  "Run 3 0 obj02.png " + frames(3) + "2 2 0\n";
    // One look-up and its expected result. fourDirection selects the pass a case runs in, and
    // frame is compared only when fails is false.
    struct Case {
        bool fourDirection;
        uint32_t action;
        uint32_t direction;
        uint32_t step;
        bool fails;
        uint32_t frame;  // left edge / 16
    };
    const uint32_t walk = static_cast<uint32_t>(ActionId::Walk);
    const uint32_t run = static_cast<uint32_t>(ActionId::Run);
    // In a four-direction row Walk's 8 frames form groups of 8 / 4 = 2, and its one step is frame
    // 1 of the group. Direction 5 gives group 2, which starts at frame 4, so the result is 4 + 1 =
    // 5. Run plays frames 2 and 0, so step 2 is past its end. Directions from 8 up fail, and the
    // last case shows that a plain entry still checks the range although it ignores the value.
    const Case cases[] = {
        // Four groups of two: direction d uses group d / 2, so 5 (down-left) is group 2.
        {true, walk, 0, 0, false, 1},
        {true, walk, 1, 0, false, 1},
        {true, walk, 5, 0, false, 5},
        {true, walk, 7, 0, false, 7},
        // A plain entry ignores the direction.
        {true, run, 6, 0, false, 2},
        {true, run, 6, 1, false, 0},
        {true, run, 6, 2, true, 0},
        {true, walk, 0, 1, true, 0},
        {true, static_cast<uint32_t>(ActionId::Jab1), 0, 0, true, 0},
        {true, 70, 0, 0, true, 0},
        {true, 71, 0, 0, true, 0},
        {true, 0xFFFFFFFFu, 0, 0, true, 0},
        {true, walk, 8, 0, true, 0},
        {true, walk, 9, 0, true, 0},
        {true, run, 0xFFFFFFFFu, 0, true, 0},
    };
    for (bool fourDirection : {true, false}) {
        // Needed before the second pass, because a load over a filled table reports success
        // without reading the text.
        tables.clear();
        // In eight groups of one only frame 0 exists per direction.
        const std::string eightAnimation = replaced(animation, "1 1\n", "1 0\n");
        ASSERT_FALSE(load(characters(fourDirection ? animation : eightAnimation, kWalkScript, fourDirection)));
        const CharacterRow& r = row(0);
        for (const Case& c : cases) {
            if (c.fourDirection != fourDirection) {
                continue;
            }
            const float* rect = nullptr;
            const float* offset = nullptr;
            float slot = -1;
            EXPECT_EQ(r.getFrame(c.action, c.direction, c.step, &rect, &offset, &slot), c.fails)
                << c.action << " " << c.direction << " " << c.step;
            if (!c.fails) {
                // The fixture frames lie 16 apart with a vertical offset of minus the frame
                // number, so frame 5 must give a left edge of 80 and an offset of -5.
                EXPECT_EQ(rect[0], static_cast<float>(c.frame * 16));
                EXPECT_EQ(offset[1], -static_cast<float>(c.frame));
            }
        }
        if (!fourDirection) {
            // Eight groups of one: direction d is frame d.
            for (uint32_t d = 0; d < 8; ++d) {
                const float* rect = nullptr;
                const float* offset = nullptr;
                float slot = -1;
                // Asserted, not just expected, because rect stays null if the look-up fails and is
                // dereferenced next.
                ASSERT_FALSE(r.getFrame(walk, d, 0, &rect, &offset, &slot));
                EXPECT_EQ(rect[0], static_cast<float>(d * 16)) << d;
                EXPECT_EQ(slot, 1.0f);
            }
        }
        // Every out argument is required.
        const float* rect = nullptr;
        const float* offset = nullptr;
        float slot = -1;
        // Run, direction 0, step 0 is a valid look-up, so the null pointer is the one reason left
        // for failure. Block rows differ and let a caller omit these arguments.
        EXPECT_TRUE(r.getFrame(run, 0, 0, nullptr, &offset, &slot));
        EXPECT_TRUE(r.getFrame(run, 0, 0, &rect, nullptr, &slot));
        EXPECT_TRUE(r.getFrame(run, 0, 0, &rect, &offset, nullptr));
    }
}

TEST_F(CharacterTableTest, CreatingOneCommand)
{
    // The first command takes 12. The rest stays behind to show that a call on a full list
    // consumes no text.
    const std::string operands = "12 Frame 5";
    // Room for exactly one command, so the second valid call meets a full list.
    TaskList list(objects.names().getScriptSlotSize(), 1);
    TableText text(operands.data(), operands.size());
    struct Case {
        const char* what;
        ActionId action;
        TableText* text;
        TaskList* list;
        const char* keyword;
    };
    const Case refused[] = {
        {"no action", ActionId::None, &text, &list, "Frame"},
        {"an action past none", static_cast<ActionId>(71), &text, &list, "Frame"},
        {"no text", ActionId::Walk, nullptr, &list, "Frame"},
        {"no list", ActionId::Walk, &text, nullptr, "Frame"},
        {"InitScript", ActionId::Walk, &text, &list, "InitScript"},
        {"a word that is no command", ActionId::Walk, &text, &list, "Pause"},
        {"a command in lower case", ActionId::Walk, &text, &list, "frame"},
    };
    for (const Case& c : refused) {
        // The refused calls share one text and one list. The Frame created afterwards still reads
        // 12, so none of them moved the read position.
        EXPECT_TRUE(DataTables::createScriptCommand(c.action, c.text, c.list, c.keyword)) << c.what;
    }
    EXPECT_EQ(list.getActiveCount(), 0u);

    ASSERT_FALSE(DataTables::createScriptCommand(ActionId::Walk, &text, &list, "Frame"));
    ASSERT_EQ(list.getActiveCount(), 1u);
    // The unchecked cast relies on the keyword "Frame" having made this command.
    EXPECT_EQ(static_cast<const Script::Frame*>(list.getFirst())->frame, 12u);
    // A full list takes nothing and reads nothing, and that is no failure.
    EXPECT_FALSE(DataTables::createScriptCommand(ActionId::Walk, &text, &list, "Frame"));
    EXPECT_EQ(list.getActiveCount(), 1u);
    std::string_view next;
    // readToken returns true on success, the reverse of the loaders.
    ASSERT_TRUE(text.readToken(next));
    EXPECT_EQ(next, "Frame");
}

} // namespace
