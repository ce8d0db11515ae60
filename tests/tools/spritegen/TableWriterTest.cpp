// The checks the generator makes on the hand-edited recipes, and how it
// joins records, art and scripts into a table.
#include "tools/spritegen/StatusRecipe.h"
#include "tools/spritegen/TableWriter.h"

#include "TableStructure.h"

#include <gtest/gtest.h>

namespace {

using spritegen::Field;

// A record of 18 fields that passes the block checks. The bad records below are this line with one
// field changed or dropped, so that a refusal has a single cause. Its row number is 0 because rows
// must be numbered from 0 in order; a test that needs two rows appends a row 1 to it.
const std::string kGoodBlock = "0 None 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 None\n";

TEST(StatusRecipe, RefusesARecordThatDoesNotFitItsFields)
{
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // a part of the message; empty for success
    };
    // Counting from 0, the flag is field 2, the shadow offset field 4, the hit points field 15 and
    // the item name field 17. The star is taken in field 4 alone of the places tried here: one
    // place earlier it is refused as no decimal number. Field 4 also refuses "inf", although
    // common float parsers accept that word.
    const Case cases[] = {
        {"a good record", kGoodBlock, ""},
        {"comments and blank lines", "# rows\n\n" + kGoodBlock + "   \n# end\n", ""},
        {"a field missing", "0 None 0 1 0 0 0 0 0 0 0 0 0 0 0 1 None\n", "has 18 fields"},
        {"a row out of order", "1 None 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 None\n", "row number in order"},
        {"a flag of 2", "0 None 2 1 0 0 0 0 0 0 0 0 0 0 0 1 0 None\n", "flag"},
        {"a word for a number", "0 None 0 one 0 0 0 0 0 0 0 0 0 0 0 1 0 None\n", "decimal number"},
        {"an item in lower case", "0 None 0 1 0 0 0 0 0 0 0 0 0 0 0 1 0 apple\n", "item name"},
        {"a fraction of hit points", "0 None 0 1 0 0 0 0 0 0 0 0 0 0 0 1.5 0 None\n", "signed number"},
        {"* beside the shadow field", "0 None 0 * 0 0 0 0 0 0 0 0 0 0 0 1 0 None\n", "decimal number"},
        {"infinity", "0 None 0 1 inf 0 0 0 0 0 0 0 0 0 0 1 0 None\n", "shadow offset"},
        {"nothing at all", "# only a comment\n", "no records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const spritegen::StatusRecords r = spritegen::parseStatusRecords(c.text, spritegen::blockFields(), "block");
        // An empty expected message marks a success case. It needs this branch because find("")
        // matches any string, so the substring check below would pass whatever happened.
        if (*c.error == '\0') {
            EXPECT_EQ(r.error, "");
            // Comment and blank lines add no rows, so both good texts give exactly one.
            EXPECT_EQ(r.rows.size(), 1u);
        } else {
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
    }
    // A record's line is named in the message.
    const auto r = spritegen::parseStatusRecords(kGoodBlock + "\n" + kGoodBlock, spritegen::blockFields(), "block");
    EXPECT_NE(r.error.find("block:3:"), std::string::npos) << r.error;
}

TEST(StatusRecipe, ChecksResourceTypesAndUnsignedFields)
{
    // This row is number 1, so it can't be parsed alone; the tests below put the row 0 of the next
    // line in front of it.
    const std::string good = "1 Player 1 * Mana 100 0 2 3.5 1 0.5 12 20 4 8 2 0.5 10 0.3 3.5 0.05 8 3 4 4 16 0.5\n";
    const std::string zero = "0 None 1 0 Mana 1 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 1 1 1 1 0 0\n";
    // The unchanged pair must pass first, otherwise the two refusals below could come from
    // something other than the edited field.
    EXPECT_EQ(spritegen::parseStatusRecords(zero + good, spritegen::characterFields(), "c").error, "");
    std::string badResource = good;
    // Resource names are matched with their case, so "mana" is refused where "Mana" passes.
    badResource.replace(badResource.find("Mana"), 4, "mana");
    EXPECT_NE(spritegen::parseStatusRecords(zero + badResource, spritegen::characterFields(), "c").error, "");
    std::string negative = good;
    // The search includes the spaces on both sides, so it hits the whole field 100 and no part of
    // another number. The field is unsigned, which makes -100 an error.
    negative.replace(negative.find(" 100 "), 5, " -100 ");
    EXPECT_NE(spritegen::parseStatusRecords(zero + negative, spritegen::characterFields(), "c").error, "");
}

TEST(ScriptBlock, JoinsCheckedScriptsAndDropsComments)
{
    struct Case {
        const char* what;
        std::string recipe;
        const char* error;    // part of the message; empty for success
        const char* payload;  // the written block on success
    };
    // The header's two numbers are the command count and the attack box count: "Jab1 2 1" promises
    // two commands and one box. The command count must match the lines that follow, so "Jab1 3 1"
    // over two commands is refused. Indentation is kept in the payload, while comment and blank
    // lines go.
    const Case cases[] = {
        {"no scripts", "# nothing yet\n\n", "", "E\n"},
        {"one script", "InitScript Jab1 2 1\n  Frame 6\n  Sound Jab00\n", "",
         "B\n1\nInitScript Jab1 2 1\n  Frame 6\n  Sound Jab00\nE\n"},
        {"two scripts, a comment between", "InitScript Walk 1 0\nFrame 1\n# the jump\nInitScript JumpUp 1 0\nFrame 2\n", "",
         "B\n2\nInitScript Walk 1 0\nFrame 1\nInitScript JumpUp 1 0\nFrame 2\nE\n"},
        {"a count too high", "InitScript Jab1 3 1\nFrame 6\nSound Jab00\n", "declares 3 commands but holds 2", ""},
        {"a count of zero", "InitScript Jab1 0 1\n", "command count of 1 or more", ""},
        {"no InitScript", "Frame 6\n", "not InitScript", ""},
        {"an unknown action", "InitScript Jump 1 0\nFrame 6\n", "not an action name", ""},
        {"an unknown command", "InitScript Jab1 1 0\nWait 6\n", "not a command", ""},
        {"an operand short", "InitScript Jab1 2 0\nAddVector 1 2\nFrame 3\n", "AddVector needs 3 operands", ""},
        {"cut off", "InitScript Jab1\n", "ends before its counts", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const spritegen::TableText block = spritegen::scriptBlock(c.recipe, "scripts/Slime.txt");
        if (*c.error == '\0') {
            EXPECT_EQ(block.error, "");
            // The whole payload is compared: "B", the number of scripts, the scripts and a closing
            // "E", or a lone "E" when the recipe holds no script.
            EXPECT_EQ(block.text, c.payload);
        } else {
            EXPECT_NE(block.error.find(c.error), std::string::npos) << block.error;
        }
    }
}

// Two block rows, the second drawn with a two-frame entry.
spritegen::RowArt twoFrames()
{
    spritegen::RowArt row;
    spritegen::AnimEntry e;
    // Each frame is an image, its rectangle as left, top, right, bottom, and an x and y offset.
    // The second y is 14.5 so that a writer which cut fractions would be noticed.
    e.frames = {{"block00.png", {0, 0, 16, 16}, 8, 14}, {"block00.png", {16, 0, 32, 16}, 8, 14.5f}};
    // Indices into the frames. The sequence may be longer than the frame list, and here it holds
    // frame 1 for two steps.
    e.sequence = {0, 1, 1};
    row.entries.push_back(e);
    // This value takes the place of a "*" in the record's shadow field.
    row.shadowOffset = -5;
    return row;
}

TEST(TableWriter, WritesRecordsThenOneBlockPerRow)
{
    const spritegen::StatusRecords records = spritegen::parseStatusRecords(
        kGoodBlock + "1 Grass 0 1 * -10 -10 10 10 0 24 0 0 0 0 1 0 None\n", spritegen::blockFields(), "block");
    ASSERT_EQ(records.error, "");
    // Art is keyed by row number. Row 0 is given none, which is how the lone "E" comes about.
    const spritegen::TableText t = spritegen::writeBlockTable(records, {{1, twoFrames()}});
    ASSERT_EQ(t.error, "");
    // The text is read back by the tests' own reader, so an error shared by the game's writer and
    // reader can't hide here.
    const TableStructure read = TableStructure::read(t.text, TableStructure::Kind::Block);
    ASSERT_EQ(read.error, "");
    // An ASSERT, because the lines below index row 1 and would run past the end of a shorter
    // table.
    ASSERT_EQ(read.count, 2u);
    EXPECT_EQ(read.status[1][4], "-5");  // "*" took the art's shadow offset
    EXPECT_TRUE(read.images[0].empty());  // a row without art is a lone E
    ASSERT_EQ(read.images[1].size(), 1u);
    const TableEntry& e = read.images[1][0];
    EXPECT_EQ(e.image, "block00.png");
    EXPECT_EQ(e.rects, (std::vector<std::vector<float>>{{0, 0, 16, 16}, {16, 0, 32, 16}}));
    EXPECT_EQ(e.offsets, (std::vector<std::vector<float>>{{8, 14}, {8, 14.5f}}));
    EXPECT_EQ(e.sequence, (std::vector<uint32_t>{0, 1, 1}));
}

TEST(TableWriter, RefusesArtTheRecordsCannotCarry)
{
    // One record means row 0 is the only row, so art for row 1 has nowhere to go.
    const spritegen::StatusRecords one = spritegen::parseStatusRecords(kGoodBlock, spritegen::blockFields(), "block");
    // Art for a row the recipe lacks.
    EXPECT_NE(spritegen::writeBlockTable(one, {{1, twoFrames()}}).error, "");
    // An entry whose frames lie in two images.
    spritegen::RowArt split = twoFrames();
    // A written entry carries one image name for all its frames, as TableEntry shows, so frames
    // from two images can't be expressed.
    split.entries[0].frames[1].image = "block01.png";
    EXPECT_NE(spritegen::writeBlockTable(one, {{0, split}}).error.find("span"), std::string::npos);
    // A character row whose four-direction flag disagrees with its art.
    const std::string zero = "0 None 1 0 Mana 1 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 1 1 1 1 0 0\n";
    const spritegen::StatusRecords chars = spritegen::parseStatusRecords(zero, spritegen::characterFields(), "c");
    // The block art is turned into character art by adding what block rows lack: an action name,
    // the directional mark and four direction groups.
    spritegen::RowArt slime = twoFrames();
    slime.directionGroups = 4;
    slime.entries[0].action = "Init";
    slime.entries[0].directional = true;
    EXPECT_NE(spritegen::writeCharacterTable(chars, {{0, slime}}, {}).error.find("four-direction"), std::string::npos);
}

TEST(TableWriter, CharacterTableJoinsAnimationsThenScripts)
{
    const std::string zero = "0 None 1 0 Mana 1 0 0 0 0 0 1 1 1 0 0 0 0 0 0 0 1 1 1 1 0 0\n";
    const std::string one = "1 Slime 1 * Mana 30 1 1 1 0.5 0.3 12 20 6 6 1.5 0.4 8 0.2 2 0.05 10 6 4 4 16 0.4\n";
    const spritegen::StatusRecords records =
        spritegen::parseStatusRecords(zero + one, spritegen::characterFields(), "c");
    ASSERT_EQ(records.error, "");
    spritegen::RowArt slime;
    slime.directionGroups = 4;
    spritegen::AnimEntry e;
    e.action = "Neutral";
    e.directional = true;
    // One frame for each of the four directions, side by side: i = 2 gives the rectangle 20, 0,
    // 30, 10.
    for (int i = 0; i < 4; ++i) {
        e.frames.push_back({"slime00.png", {i * 10, 0, i * 10 + 10, 10}, 5, 9});
    }
    e.sequence = {0, 0};
    slime.entries.push_back(e);
    // Scripts are listed by row position, unlike the art, which is keyed. Row 0 therefore needs an
    // empty string to keep the Jab1 script on row 1.
    const spritegen::TableText t = spritegen::writeCharacterTable(
        records, {{1, slime}}, {"", "InitScript Jab1 2 1\nFrame 4\nSound Hit00\n"});
    ASSERT_EQ(t.error, "");
    const TableStructure read = TableStructure::read(t.text, TableStructure::Kind::Character);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.images[1].size(), 1u);
    EXPECT_EQ(read.images[1][0].action, "Neutral");
    EXPECT_TRUE(read.images[1][0].directional);
    EXPECT_TRUE(read.scripts[0].empty());
    ASSERT_EQ(read.scripts[1].size(), 1u);
    EXPECT_EQ(read.scripts[1][0].action, "Jab1");
    // This is the last number of "InitScript Jab1 2 1", carried through to the table.
    EXPECT_EQ(read.scripts[1][0].attackBoxes, 1u);
    EXPECT_EQ(read.scripts[1][0].keywords, (std::vector<std::string>{"Frame", "Sound"}));
}

} // namespace
