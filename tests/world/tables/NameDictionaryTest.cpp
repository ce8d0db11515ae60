// The fixed name tables as the data files use them: exact, case-sensitive
// words, each at its number, and the none value for anything else.
#include "world/tables/NameDictionary.h"

#include "world/tables/DataTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

namespace {

// One lookup and its expected answer: table is the key lookUp dispatches on, and number is the
// returned enumerator as a plain integer, so rows for different enums can share one list.
struct Case {
    const char* table;
    std::string name;
    uint32_t number;
};

// Sends the word to the finder its table key names. "resource" and "item" are answered by
// DataTables, the other six keys by NameDictionary, which is why both objects are passed in.
uint32_t lookUp(const NameDictionary& names, const DataTables& tables, const Case& c)
{
    // As a std::string, the comparisons below look at characters; two const char pointers would be
    // compared by address.
    const std::string table = c.table;
    if (table == "action") return static_cast<uint32_t>(names.findAction(c.name));
    if (table == "command") return static_cast<uint32_t>(names.findScriptCommand(c.name));
    if (table == "scope") return static_cast<uint32_t>(names.findHitScope(c.name));
    if (table == "attribute") return static_cast<uint32_t>(names.findAttackAttribute(c.name));
    if (table == "status") return static_cast<uint32_t>(names.findStatusEffect(c.name));
    if (table == "sound") return static_cast<uint32_t>(names.findSound(c.name));
    if (table == "resource") return static_cast<uint32_t>(tables.findResourceType(c.name));
    if (table == "item") return static_cast<uint32_t>(tables.findItemId(c.name));
    // The 0 returned next is a real number in these tables ("Init", "Mana"), so a mistyped key has
    // to be recorded as a failure here or it could pass as a match.
    ADD_FAILURE() << "no table " << table;
    return 0;
}

TEST(NameDictionaryTest, WordsGiveTheirNumbersAndEverythingElseTheNoneValue)
{
    const NameDictionary names;
    const DataTables tables;
    // The none value differs per table: 70 for actions, 13 for commands, 3 for scopes and
    // resources, 28 for sounds, 72 for items. The item "None" is an ordinary word at 0, while
    // "Unknown" gives 72. "AG" is no scope although "GA" is: letter order counts.
    const Case cases[] = {
        {"action", "Init", 0},
        {"action", "Walk", 2},
        {"action", "Retire", 30},
        {"action", "Weapon1", 31},
        {"action", "Weapon6AerialReload", 66},
        {"action", "Weapon7", 67},
        {"action", "Weapon7Reload", 69},
        {"action", "walk", 70},
        {"action", "Walk ", 70},
        {"action", "", 70},
        {"command", "InitScript", 0},
        {"command", "Frame", 1},
        {"command", "ShotGrenadeBullet", 6},
        {"command", "ReloadBullet", 12},
        {"command", "frame", 13},
        {"scope", "G", 0},
        {"scope", "A", 1},
        {"scope", "GA", 2},
        {"scope", "AG", 3},
        {"scope", "ga", 3},
        {"attribute", "Normal", 0},
        {"attribute", "Silence", 7},
        {"attribute", "None", 8},
        {"status", "Normal", 0},
        {"status", "Petrification", 12},
        {"status", "Evaporate", 13},
        {"status", "Stone", 14},
        {"sound", "Guard00", 0},
        {"sound", "Item01", 20},
        {"sound", "Item00", 28},
        {"sound", "Select00", 27},
        {"sound", "Unknown", 28},
        {"sound", "Nothing", 28},
        {"resource", "Mana", 0},
        {"resource", "Energy", 2},
        {"resource", "mana", 3},
        {"item", "None", 0},
        {"item", "Apple", 1},
        {"item", "Coconut", 16},
        {"item", "AmethystOre", 44},
        {"item", "GoldBlock", 52},
        {"item", "Wood", 64},
        {"item", "Diamond", 71},
        {"item", "apple", 72},
        {"item", "Unknown", 72},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lookUp(names, tables, c), c.number) << c.table << " \"" << c.name << "\"";
    }
}

// A duplicated or misspelt-into-another name would hide a word behind an
// earlier one: every word must come back as its own position.
TEST(NameDictionaryTest, EveryWordOfEveryTableIsFoundAtItsPosition)
{
    const NameDictionary names;
    const DataTables tables;
    // Going through the name array itself covers words the list above leaves out. If entries 5 and
    // 9 held the same word, a search from the front would return 5 for both and the check at 9
    // would fail.
    for (uint32_t i = 0; i < kActionCount; ++i) {
        EXPECT_EQ(static_cast<uint32_t>(names.findAction(kActionNames[i])), i) << kActionNames[i];
    }
    for (uint32_t i = 0; i < kItemCount; ++i) {
        EXPECT_EQ(static_cast<uint32_t>(tables.findItemId(kItemNames[i])), i) << kItemNames[i];
    }
    for (uint32_t i = 0; i < kStatusEffectCount; ++i) {
        EXPECT_EQ(static_cast<uint32_t>(names.findStatusEffect(kStatusEffectNames[i])), i) << kStatusEffectNames[i];
    }
}

// The inner block ends the dictionary's life before the last check. Its destructor has to clear
// the installed pointer, or installed() would go on returning the address of a dead object.
TEST(NameDictionaryTest, TheInstalledDictionaryUninstallsItselfWhenDeleted)
{
    {
        const NameDictionary names;
        NameDictionary::install(&names);
        EXPECT_EQ(NameDictionary::installed(), &names);
    }
    EXPECT_EQ(NameDictionary::installed(), nullptr);
}

} // namespace
