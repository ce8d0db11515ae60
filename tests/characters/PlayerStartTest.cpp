// The player's counters at a game's start, from the save record.
#include "characters/CharacterStatus.h"
#include "characters/MyCharacter.h"
#include "items/SaveData.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

namespace {

using PlayerStartTest = ItemWorld;

TEST_F(PlayerStartTest, TheSavedCountersStartTheGameUnlessTheLastEndedAtZeroHp)
{
    // The row's own start, with nothing saved.
    begin();
    // With a saved HP of 0 the player gets the counters of its row. The record is set before
    // addPlayer(), which reads it.
    record().hp = 0;
    record().mp = 0;
    record().experience = 0;
    // A copy, not a reference, because the values are compared with later players after end() has
    // closed this game.
    const CharacterStatus fresh = addPlayer({500, 0, 500}).status;
    ASSERT_GT(fresh.hp, 0u) << "the player's row gives HP";
    end();

    const struct {
        const char* name;
        uint32_t hp;
        uint32_t mp;
        uint32_t experience;
        CharacterStatus expected;
    } cases[] = {
        {"HP 0: the row's HP, MP 0, the experience kept", 0, 7, 1234, {}},
        {"HP 40 of a former 100: 40 of 40", 40, 9, 55, {}},
        {"everything at its largest", 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        begin();
        record().hp = c.hp;
        record().mp = c.mp;
        record().experience = c.experience;
        const CharacterStatus& s = addPlayer({500, 0, 500}).status;
        EXPECT_EQ(s.experience, c.experience);
        // A saved HP of 0 also discards the saved MP: the 7 in the first case gives way to the
        // fresh value, while the experience of 1234 is kept.
        if (c.hp == 0) {
            EXPECT_EQ(s.hp, fresh.hp);
            EXPECT_EQ(s.hpMax, fresh.hpMax);
            EXPECT_EQ(s.mp, fresh.mp);
            EXPECT_EQ(s.mpMax, fresh.mpMax);
        } else {
            EXPECT_EQ(s.hp, c.hp);
            // The saved HP becomes the maximum too, and the same holds for MP, so a saved 9 starts
            // as 9 of 9.
            EXPECT_EQ(s.hpMax, c.hp);
            EXPECT_EQ(s.mp, c.mp);
            EXPECT_EQ(s.mpMax, c.mp);
        }
        end();
    }
}

}  // namespace
