// The four table readers on small fixture files: the line-tagged format's
// edge cases as one table of texts, the values each record puts in its row,
// and what a failed or repeated read leaves behind.
#include "world/tables/DataTables.h"

#include "support/ObjectListFixture.h"
#include "support/TableDump.h"
#include "support/TableTexts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using namespace tabletexts;

// Selects one of the four loaders, so that a single table of cases can cover them all. The
// fixture's load() and count() switch on it and must both know each value.
enum class Reader { Blocks, Items, Drops, Characters };

// Puts a carriage return before every newline, so "N 2\n" becomes "N 2\r\n". A line that already
// ends in "\r\n", as one in kCommentedBlocks does, ends in "\r\r\n" afterwards.
std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// The block fixture with comment lines before the header, between the
// sections and between the blocks (a blank line inside a payload is only a blank).
const std::string kCommentedBlocks =
    "# blocks\n"
    "\n"
    "N 2\n"
    "- status follows\n"
    "S\n"
    "0 Air 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 None\n"
    "1 Dirt 1 1.5 2 -16 -16 16 16 0 32 -15 -14 13 12 10 -7 Dirt\n"
    "# row 0 has no images\n"
    "E\n"
    ";\n"
    "B\n"
    "2\n"
    "1 obj00.png 0 0 32 32 -16 -16 1 0\n"
    "\r\n"
    "2 obj01.png 0 0 32 32 32 0 64 32 -16 -16 -12 -10 3 0 1 1\n"
    "e\n"
    "E\n"
    "# after the end\n";

// The status records of a fixture laid out one field per line.
std::string oneFieldPerLine(const std::string& text)
{
    // The 2 skips the tag and its newline. The text must have an S line, because the result of
    // find is used unchecked.
    const size_t start = text.find("S\n") + 2;
    // The cut ends at the first E line, so a block standing before that line is split along with
    // the records.
    const std::string status = text.substr(start, text.find("E\n") - start);
    std::string split;
    for (char c : status) {
        // Only spaces change and the old newlines stay, so "0 Air 0" becomes three lines with the
        // same three tokens.
        split += c == ' ' ? '\n' : c;
    }
    return replaced(text, status, split);
}

// n animation entries for distinct actions, each one frame.
std::string animations(unsigned n)
{
    std::string text = std::to_string(n) + "\n";
    // n must not exceed the number of entries in kActionNames, which is indexed without a check.
    for (unsigned i = 0; i < n; ++i) {
        // Each entry has one plain frame and a sequence of length 1 that plays frame 0, so it is
        // valid by itself and only the entry count can make the text fail.
        text += std::string(kActionNames[i]) + " 1 0 obj00.png " + frames(1) + "1 0\n";
    }
    return text;
}

// A directional entry of 8 frames for Walk whose one step is `frame`.
std::string directionalWalk(unsigned frame)
{
    // The sequence number counts within a direction group. Eight directions leave 8 / 8 = 1 frame
    // a group, so only 0 is valid, while four directions leave 2, so 1 is valid too.
    return "1\nWalk 8 1 obj01.png\n" + frames(8) + "1 " + std::to_string(frame) + "\n";
}

// Gives the tests one load() and one count() for all four tables. The four tables share one
// DataTables object, so a test can also check that reading one leaves the others alone.
class DataTablesFormatTest : public testing::Test {
protected:
    // Returns the loader's flag unchanged: true means the read failed. The size passed on leaves
    // out the string's terminating zero.
    bool load(Reader reader, const std::string& text)
    {
        switch (reader) {
        case Reader::Blocks:
            return tables.loadBlocks(text.data(), text.size());
        case Reader::Items:
            return tables.loadItems(text.data(), text.size());
        case Reader::Drops:
            return tables.loadDrops(text.data(), text.size());
        case Reader::Characters:
            return tables.loadCharacters(text.data(), text.size());
        }
        // Reached only for a value outside the enum, which counts as a failed read. count()
        // answers 0 in that case, so the two agree.
        return true;
    }
    uint32_t count(Reader reader) const
    {
        switch (reader) {
        case Reader::Blocks:
            return tables.getBlockCount();
        case Reader::Items:
            return tables.getItemCount();
        case Reader::Drops:
            return tables.getDropCount();
        case Reader::Characters:
            return tables.getCharacterCount();
        }
        return 0;
    }

    // Constructed before tables and destroyed after it. Block, item and character files need its
    // object list to resolve image names.
    ObjectListFixture objects;
    DataTables tables;
};

// One text and its expected outcome. fails stands for two things at once: the flag the loader
// returns and whether the table is empty afterwards.
struct FormatCase {
    const char* what;
    Reader reader;
    std::string text;
    bool fails;
};

// Runs each text twice, with LF and with CRLF line ends. Most texts are a valid fixture with one
// piece replaced, so a changed result points to that piece.
TEST_F(DataTablesFormatTest, FormatEdgeCases)
{
    const std::string perLine = oneFieldPerLine(kItems);
    // Several cases sit right at a limit. The sequence "3 0 1 1" has length 3 over 2 frames, so
    // changing its last number to 2 goes one past the highest frame. 69 animations load and 70 do
    // not. Where 4000000000 is given as a script's command count it is refused as a count, not as
    // a number, since the attack-box case accepts the same digits. With "Walk 1 1" the reader
    // takes one command and passes over the Sound line while it looks for the next tag.
    const FormatCase cases[] = {
        {"the block fixture", Reader::Blocks, kBlocks, false},
        {"the item fixture", Reader::Items, kItems, false},
        {"the drop fixture", Reader::Drops, kDrops, false},
        {"the character fixture", Reader::Characters, characters(), false},
        {"comment lines anywhere", Reader::Blocks, kCommentedBlocks, false},
        {"N 3 with one field per line", Reader::Items, perLine, false},
        {"text after N's number and after B and S is not data", Reader::Drops,
         replaced(replaced(kDrops, "N 2\n", "N 2 rows\n"), "B\n", "B 7 9\n"), false},
        {"\" E\" is not an end tag", Reader::Drops, replaced(kDrops, "Stone 1\nE\n", "Stone 1\n E\n"), true},
        {"an E on the payload's line is not seen", Reader::Drops, replaced(kDrops, "Stone 1\nE\n", "Stone 1 E\n"),
         true},
        {"the text ends before the last row's E", Reader::Drops, replaced(kDrops, "Stone 1\nE\n", "Stone 1\n"), true},
        {"a first record numbered 1", Reader::Blocks, replaced(kBlocks, "0 Air", "1 Air"), true},
        {"records out of order", Reader::Items, replaced(kItems, "2 Wood", "3 Wood"), true},
        {"no S line", Reader::Items, replaced(kItems, "S\n", "#\n"), true},
        {"no N line", Reader::Drops, replaced(kDrops, "N 2\n", "n 2\n"), true},
        {"N 0", Reader::Drops, replaced(kDrops, "N 2", "N 0"), true},
        {"N -1", Reader::Drops, replaced(kDrops, "N 2", "N -1"), true},
        {"N 4000000000", Reader::Blocks, replaced(kBlocks, "N 2", "N 4000000000"), true},
        {"N 4000000000 drop tables", Reader::Drops, replaced(kDrops, "N 2", "N 4000000000"), true},
        {"a drop count of 0", Reader::Drops, replaced(kDrops, "Stone 1", "Stone 0"), true},
        {"\"apple\" in lower case", Reader::Drops, replaced(kDrops, "Apple 3", "apple 3"), true},
        {"\"None\" is an item name", Reader::Drops, replaced(kDrops, "Apple 3", "None 3"), false},
        {"a pair count of 0", Reader::Drops, replaced(kDrops, "B\n2\n", "B\n0\n"), true},
        {"a pair count of 4000000000", Reader::Drops, replaced(kDrops, "B\n2\n", "B\n4000000000\n"), true},
        {"a missing pair", Reader::Drops, replaced(kDrops, "B\n2\n", "B\n3\n"), true},
        {"a block drops an unknown item", Reader::Blocks, replaced(kBlocks, "10 -7 Dirt", "10 -7 Mud"), true},
        {"a block record one field short", Reader::Blocks, replaced(kBlocks, "10 -7 Dirt", "10 Dirt"), true},
        {"a flag of 2", Reader::Blocks, replaced(kBlocks, "1 Dirt 1", "1 Dirt 2"), true},
        {"a float of inf", Reader::Blocks, replaced(kBlocks, "1 Dirt 1 1.5", "1 Dirt 1 inf"), true},
        {"a float of nan", Reader::Items, replaced(kItems, "1 Apple 0.5", "1 Apple nan"), true},
        {"a signed experience gain", Reader::Items, replaced(kItems, "-5 3 1 99", "-5 -3 1 99"), true},
        {"a locale's decimal comma", Reader::Items, replaced(kItems, "0.25 1 1", "0,25 1 1"), true},
        // The fixture's last number is frameCount - 1.
        {"a sequence number equal to frameCount", Reader::Blocks, replaced(kBlocks, "3 0 1 1", "3 0 1 2"), true},
        {"a frame count of 0", Reader::Blocks, replaced(kBlocks, "1 obj00.png", "0 obj00.png"), true},
        {"a frame count of 4000000000", Reader::Blocks, replaced(kBlocks, "1 obj00.png", "4000000000 obj00.png"),
         true},
        {"an entry count of 0", Reader::Blocks, replaced(kBlocks, "B\n2\n", "B\n0\n"), true},
        {"an entry count of 4000000000", Reader::Items, replaced(kItems, "B\n1\n", "B\n4000000000\n"), true},
        {"a sequence length of 0", Reader::Items, replaced(kItems, "-8 -8 1 0", "-8 -8 0"), true},
        {"a sequence length of 4000000000", Reader::Items, replaced(kItems, "-8 -8 1 0", "-8 -8 4000000000 0"),
         true},
        {"an image not in the object list", Reader::Items, replaced(kItems, "obj02.png", "obj09.png"), true},
        {"image names are case-sensitive", Reader::Blocks, replaced(kBlocks, "obj01.png", "OBJ01.png"), true},
        {"an unreadable token in a payload", Reader::Blocks, replaced(kBlocks, "32 0 64 32", "32 0 x 32"), true},
        {"an animation count of 69", Reader::Characters, characters(animations(69)), false},
        {"an animation count of 70", Reader::Characters, characters(animations(70)), true},
        {"an animation count of 0", Reader::Characters, characters("0\n"), true},
        {"8 directional frames in an 8-direction row use frame 0", Reader::Characters,
         characters(directionalWalk(0)), false},
        {"... and not frame 1", Reader::Characters, characters(directionalWalk(1)), true},
        {"8 directional frames in a 4-direction row use frame 1", Reader::Characters,
         characters(directionalWalk(1), kWalkScript, true), false},
        {"... and not frame 2", Reader::Characters, characters(directionalWalk(2), kWalkScript, true), true},
        {"\"walk\" as an action name", Reader::Characters,
         characters(replaced(kWalkAnimation, "Walk", "walk")), true},
        {"\"walk\" as a script's action", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Walk", "walk")), true},
        {"an unknown resource type", Reader::Characters,
         replaced(characters(), "Skill", "skill"), true},
        {"a signed initial HP", Reader::Characters, replaced(characters(), "Skill 100", "Skill -100"), true},
        {"a script not opened by InitScript", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "InitScript Walk", "Frame Walk")), true},
        {"a script count of 70", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "1\nInit", "70\nInit")), true},
        {"a command count of 0", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Walk 2 1", "Walk 0 1")), true},
        {"a script of 4000000000 commands", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Walk 2 1", "Walk 4000000000 1")), true},
        {"a command count above the commands", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Walk 2 1", "Walk 3 1")), true},
        {"commands past the count fall on comment lines", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Walk 2 1", "Walk 1 1")), false},
        {"an unknown command", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Sound Gun00", "Play Gun00")), true},
        {"an attack-box count is any number", Reader::Characters,
         characters(kWalkAnimation, replaced(kWalkScript, "Walk 2 1", "Walk 2 4000000000")), false},
        {"the script phase ends before the row's E", Reader::Characters,
         replaced(characters(), "Sound Gun00\nE\n", "Sound Gun00\n"), true},
    };
    for (const FormatCase& c : cases) {
        // Without this a table filled by an earlier case would make the next load return success
        // without reading its text.
        tables.clear();
        EXPECT_EQ(load(c.reader, c.text), c.fails) << c.what;
        // A failed read must leave no rows, and a successful one at least one, since N 0 is itself
        // refused. That is why one comparison covers both outcomes.
        EXPECT_EQ(count(c.reader) == 0, c.fails) << c.what;
        // A CRLF file reads exactly like its LF twin.
        tables.clear();
        EXPECT_EQ(load(c.reader, crlf(c.text)), c.fails) << c.what << " (CRLF)";
    }
}

TEST_F(DataTablesFormatTest, BlockRecordsAndImagesLandInTheirRows)
{
    ASSERT_FALSE(load(Reader::Blocks, kBlocks));
    ASSERT_EQ(tables.getBlockCount(), 2u);
    const BlockRow& air = *tables.getBlockRow(0);
    EXPECT_EQ(air.index, 0u);
    EXPECT_EQ(air.name, "Air");
    // The word None at the end of Air's record is read as an item name and gives ItemId::None.
    EXPECT_EQ(air.dropItem, ItemId::None);
    // Row 0 is closed by its E with no B before it, which is valid and leaves it without entries.
    EXPECT_EQ(air.entryCount, 0u);

    const BlockRow& dirt = *tables.getBlockRow(1);
    EXPECT_EQ(dirt.index, 1u);
    EXPECT_EQ(dirt.name, "Dirt");
    EXPECT_TRUE(dirt.solid);
    EXPECT_EQ(dirt.spriteScale, 1.5f);
    EXPECT_EQ(dirt.shadowOffset, 2.0f);
    // The ten numbers after the scale and shadow offset fill hitBox first and pushBox next. The
    // numbers differ within pushBox, so a swapped or shifted field shows.
    const float hitBox[6] = {-16, -16, 16, 16, 0, 32};
    const float pushBox[4] = {-15, -14, 13, 12};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(dirt.hitBox[i], hitBox[i]) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dirt.pushBox[i], pushBox[i]) << i;
    }
    EXPECT_EQ(dirt.hitPoints, 10);
    // The record's -7 keeps its sign.
    EXPECT_EQ(dirt.extra, -7);
    EXPECT_EQ(dirt.dropItem, ItemId::Dirt);
    ASSERT_EQ(dirt.entryCount, 2u);
    // The payload lists all the rectangles, then all the offsets, then the sequence. Frame 1
    // therefore has the rectangle 32 0 64 32 and the offset -12 -10, although the two are not next
    // to each other in the text.
    const AnimationEntry& second = dirt.entries[1];
    EXPECT_EQ(second.frameCount, 2u);
    EXPECT_FALSE(second.directional);
    // The slot comes from the image's place in the object list, not from the entry's place in the
    // row.
    EXPECT_EQ(second.imageSlot, 1.0f);  // obj01.png
    EXPECT_EQ(second.rects[1][0], 32.0f);
    EXPECT_EQ(second.rects[1][2], 64.0f);
    EXPECT_EQ(second.offsets[1][0], -12.0f);
    EXPECT_EQ(second.offsets[1][1], -10.0f);
    // Asserted before the sequence is indexed. The length is 3 although there are 2 frames,
    // because a sequence may repeat a frame.
    ASSERT_EQ(second.seqLen, 3u);
    EXPECT_EQ(second.sequence[0], 0u);
    EXPECT_EQ(second.sequence[2], 1u);
    // An index equal to the count gives null, not a reference to some default row.
    EXPECT_EQ(tables.getBlockRow(2), nullptr);
}

TEST_F(DataTablesFormatTest, ItemRecordsLandInTheirRowsAndOnlyStackingItemsKeepTheirLimit)
{
    ASSERT_FALSE(load(Reader::Items, kItems));
    const ItemRow& apple = *tables.getItemRow(1);
    EXPECT_EQ(apple.name, "Apple");
    EXPECT_EQ(apple.spriteScale, 0.5f);
    EXPECT_EQ(apple.shadowOffset, 4.0f);
    // The odd places hold the lower and upper values of the axes, so a reader that paired the
    // numbers wrongly would not match here.
    EXPECT_EQ(apple.hitBox[1], -7.0f);
    EXPECT_EQ(apple.hitBox[3], 9.0f);
    EXPECT_EQ(apple.hitBox[5], 16.0f);
    EXPECT_EQ(apple.separationRadius, 12.0f);
    EXPECT_EQ(apple.pushFactor, 0.25f);
    EXPECT_TRUE(apple.useOnPickUp);
    EXPECT_TRUE(apple.usable);
    EXPECT_EQ(apple.hpRecovery, 20);
    EXPECT_EQ(apple.mpRecovery, -5);
    // Unlike the recovery values, which may be negative as in -5 above, experience is unsigned,
    // and the format cases refuse -3 for it.
    EXPECT_EQ(apple.expGain, 3u);
    EXPECT_TRUE(apple.stackable);
    EXPECT_EQ(apple.stackLimit, 99u);
    EXPECT_EQ(apple.entries[0].imageSlot, 2.0f);  // obj02.png

    const ItemRow& wood = *tables.getItemRow(2);
    EXPECT_FALSE(wood.stackable);
    // An item that does not stack gets a limit of 1, while Apple keeps the 99 from its record.
    EXPECT_EQ(wood.stackLimit, 1u);
}

TEST_F(DataTablesFormatTest, DropPairsLandInTheirTables)
{
    ASSERT_FALSE(load(Reader::Drops, kDrops));
    // A table closed without a B block still exists and has zero pairs, so the pointer is valid
    // and only the count is 0.
    EXPECT_EQ(tables.getDropTable(0)->pairCount, 0u);
    const DropTable& pot = *tables.getDropTable(1);
    EXPECT_EQ(pot.index, 1u);
    ASSERT_EQ(pot.pairCount, 2u);
    // Pairs stay in file order, Apple before Stone.
    EXPECT_EQ(pot.pairs[0].item, ItemId::Apple);
    EXPECT_EQ(pot.pairs[0].count, 3u);
    EXPECT_EQ(pot.pairs[1].item, ItemId::Stone);
    EXPECT_EQ(pot.pairs[1].count, 1u);
}

TEST_F(DataTablesFormatTest, ASecondBlockReplacesTheFirst)
{
    // Puts a complete block with one Coal pair ahead of the original one, inside the same row and
    // before its E.
    ASSERT_FALSE(load(Reader::Drops, replaced(kDrops, "B\n2\n", "B\n1\nCoal 5\nB\n2\n")));
    const DropTable& pot = *tables.getDropTable(1);
    // Two pairs, not three, and Apple first: the Coal pair was dropped when the second block was
    // read.
    ASSERT_EQ(pot.pairCount, 2u);
    EXPECT_EQ(pot.pairs[0].item, ItemId::Apple);
}

TEST_F(DataTablesFormatTest, ASecondCallAfterSuccessChangesNothing)
{
    const Reader readers[] = {Reader::Blocks, Reader::Items, Reader::Drops, Reader::Characters};
    // Matched with readers by index, so both arrays must keep the same order.
    const std::string texts[] = {kBlocks, kItems, kDrops, characters()};
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(load(readers[i], texts[i]));
    }
    // Kept so that the later comparison can show that the rows are the same objects, not just
    // equal ones. Callers may hold row pointers across a repeated load.
    const BlockRow* dirt = tables.getBlockRow(1);
    // Another valid file of one row each: not read.
    EXPECT_FALSE(load(Reader::Blocks, replaced(replaced(kBlocks, "N 2", "N 1"), "0 Air", "0 Rock")));
    EXPECT_FALSE(load(Reader::Items, "N 1\nS\n0 X 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\nE\n"));
    EXPECT_FALSE(load(Reader::Drops, "N 1\nE\n"));
    // This text would fail if it were parsed. The success result shows that a filled table returns
    // before it looks at the data.
    EXPECT_FALSE(load(Reader::Characters, "broken"));
    EXPECT_EQ(tables.getBlockCount(), 2u);
    EXPECT_EQ(tables.getBlockRow(1), dirt);
    EXPECT_EQ(tables.getBlockRow(0)->name, "Air");
    EXPECT_EQ(tables.getItemCount(), 3u);
    EXPECT_EQ(tables.getDropCount(), 2u);
    EXPECT_EQ(tables.getCharacterCount(), 1u);
}

// Fills the drop table first so that there is something to lose, then makes the block reader fail
// halfway through its rows.
TEST_F(DataTablesFormatTest, AFailedReadClearsItsOwnTableOnly)
{
    ASSERT_FALSE(load(Reader::Drops, kDrops));
    // The rows are made and the first filled before the image is refused.
    EXPECT_TRUE(load(Reader::Blocks, replaced(kBlocks, "obj01.png", "obj09.png")));
    EXPECT_EQ(tables.getBlockCount(), 0u);
    // The rows made before the failure can no longer be reached, so a half-read table is never
    // visible to callers.
    EXPECT_EQ(tables.getBlockRow(0), nullptr);
    EXPECT_EQ(tables.getDropCount(), 2u);
    // So the next call reads the file again instead of reporting old rows.
    EXPECT_TRUE(load(Reader::Blocks, replaced(kBlocks, "E\nB\n2", "E\nB\n0")));
    // Two failures in a row leave no lasting state, and a correct text then loads without a call
    // to clear().
    EXPECT_FALSE(load(Reader::Blocks, kBlocks));
    EXPECT_EQ(tables.getBlockCount(), 2u);
}

TEST_F(DataTablesFormatTest, NoDataIsAFailure)
{
    EXPECT_TRUE(tables.loadBlocks(nullptr, 10));
    // The pointer is valid here and only the size is 0, while the first call has a size without a
    // pointer. Either one alone is a failure.
    EXPECT_TRUE(tables.loadItems(kItems.data(), 0));
    EXPECT_TRUE(tables.loadDrops(nullptr, 0));
    EXPECT_TRUE(tables.loadCharacters(nullptr, 5));
    // The counts are unsigned, so a sum of zero shows that all three tables are empty.
    EXPECT_EQ(tables.getBlockCount() + tables.getItemCount() + tables.getDropCount(), 0u);
}

TEST_F(DataTablesFormatTest, NothingPastTheSizeIsRead)
{
    // The loader's trailing zero, or any byte after the file, is not text.
    const std::string text = kDrops;
    // Cuts the last row's E and its newline. Both are still in memory just past the size, so a
    // reader that looked beyond it would find the E and wrongly succeed.
    EXPECT_TRUE(tables.loadDrops(text.data(), text.size() - 2));
    // Cuts only the newline. An end tag is complete when the text stops right after it. The failed
    // call before left no rows, so this one does read.
    EXPECT_FALSE(tables.loadDrops(text.data(), text.size() - 1));
}

TEST_F(DataTablesFormatTest, WithoutTheObjectListOnlyTheDropsRead)
{
    // Block, item and character entries name images, which are looked up in the object list. Drop
    // tables name only items, so they still load.
    objects.unregisterList();
    EXPECT_TRUE(load(Reader::Blocks, kBlocks));
    EXPECT_TRUE(load(Reader::Items, kItems));
    EXPECT_TRUE(load(Reader::Characters, characters()));
    EXPECT_FALSE(load(Reader::Drops, kDrops));
}

TEST_F(DataTablesFormatTest, CharactersNeedTheNameDictionary)
{
    // Takes away the dictionary but leaves the object list in place. The block file still resolves
    // its images and the item name Dirt, so those look-ups do not go through the dictionary.
    NameDictionary::install(nullptr);
    EXPECT_TRUE(load(Reader::Characters, characters()));
    EXPECT_FALSE(load(Reader::Blocks, kBlocks));
}

TEST_F(DataTablesFormatTest, BlockFramesByEntryAndStep)
{
    ASSERT_FALSE(load(Reader::Blocks, kBlocks));
    const BlockRow& dirt = *tables.getBlockRow(1);
    // The last three fields are the expected left edge, vertical offset and image slot. They are
    // compared only when fails is false, so the failing cases hold zeros there.
    struct Case {
        uint32_t entry;
        uint32_t step;
        bool fails;
        float left;
        float offsetY;
        float slot;
    };
    // Entry 1 plays the sequence 0 1 1, so steps 1 and 2 both show frame 1, with left edge 32 and
    // offset -10. Step 3 equals the sequence length and entry 2 equals the entry count, and each
    // fails as the first value out of range.
    const Case cases[] = {
        {0, 0, false, 0, -16, 0},
        {1, 0, false, 0, -16, 1},
        {1, 1, false, 32, -10, 1},
        {1, 2, false, 32, -10, 1},
        {1, 3, true, 0, 0, 0},
        {2, 0, true, 0, 0, 0},
        {0, 1, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const float* rect = nullptr;
        const float* offset = nullptr;
        float slot = -1;
        EXPECT_EQ(dirt.getFrame(c.entry, c.step, &rect, &offset, &slot), c.fails) << c.entry << "/" << c.step;
        if (!c.fails) {
            // Stops the test before a null pointer is dereferenced.
            ASSERT_NE(rect, nullptr);
            EXPECT_EQ(rect[0], c.left);
            EXPECT_EQ(offset[1], c.offsetY);
            EXPECT_EQ(slot, c.slot);
        }
    }
    // Out arguments may be left out; a row without images has no frames.
    float slot = -1;
    EXPECT_FALSE(dirt.getFrame(1, 0, nullptr, nullptr, &slot));
    EXPECT_EQ(slot, 1.0f);
    // With no out argument at all the call still works as a test of whether the entry and step
    // exist.
    EXPECT_FALSE(dirt.getFrame(1, 0, nullptr, nullptr, nullptr));
    // Entry 0 is already out of range when the entry count is 0. The arguments left out are not
    // the reason, as the calls above show.
    EXPECT_TRUE(tables.getBlockRow(0)->getFrame(0, 0, nullptr, nullptr, nullptr));
}

} // namespace

namespace {

// Loads a plain text and a differently laid out twin, then compares full text dumps of the tables.
// This goes further than the format cases, which only check that such variants load.
TEST_F(DataTablesFormatTest, LayoutCommentsAndLineEndsDoNotChangeTheRows)
{
    // base and variant must hold the same tokens in the same order and differ only in comments,
    // spacing or line ends.
    struct Case {
        const char* what;
        Reader reader;
        std::string base;
        std::string variant;
    };
    const Case cases[] = {
        {"comments", Reader::Blocks, kBlocks, kCommentedBlocks},
        {"one field per line", Reader::Items, kItems, oneFieldPerLine(kItems)},
        {"one field per line", Reader::Characters, characters(), oneFieldPerLine(characters())},
        {"CRLF", Reader::Blocks, kBlocks, crlf(kBlocks)},
        {"CRLF", Reader::Items, kItems, crlf(kItems)},
        {"CRLF", Reader::Drops, kDrops, crlf(kDrops)},
        {"CRLF", Reader::Characters, characters(), crlf(characters())},
    };
    for (const Case& c : cases) {
        tables.clear();
        ASSERT_FALSE(load(c.reader, c.base)) << c.what;
        // Held as a string of its own, so it survives the clear() that follows.
        const std::string expected = tabledump::dump(tables);
        // The comparison depends on this. Without it the second load would return success without
        // reading, and the dump would match whatever the variant held.
        tables.clear();
        ASSERT_FALSE(load(c.reader, c.variant)) << c.what;
        EXPECT_EQ(tabledump::dump(tables), expected) << c.what;
    }
}

} // namespace
