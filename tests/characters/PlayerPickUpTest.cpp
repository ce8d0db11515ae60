// The real player's contact pass with items: what it touches goes into the
// bag, what lies near is drawn in.
#include "characters/MyCharacter.h"
#include "characters/action/InputBits.h"
#include "support/ItemWorld.h"

#include <gtest/gtest.h>

namespace {

class PlayerPickUpTest : public ItemWorld {
protected:
    static constexpr Vector3 kAt{1000, 0, 1000};

    void SetUp() override
    {
        ItemWorld::SetUp();
        // With use on pick-up turned off, a taken item stays in the bag, where the test looks for
        // it.
        setUseOnPickUp(false);
    }
};

TEST_F(PlayerPickUpTest, ThePlayerTakesWhatItReachesStandingOrWalking)
{
    // At 40 away the apple has to come to a player who does nothing; at 200 the player has to walk
    // right to it. The limit is the number of steps allowed.
    const struct {
        const char* what;
        float east;
        uint32_t buttons;
        uint32_t limit;
    } cases[] = {
        {"lying close, the player standing", 40, 0, 30},
        {"lying far, the player walking up to it", 200, kInputRight, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        begin();
        MyCharacter& player = addPlayer(kAt);
        Item::Item* apple = makeItem(ItemId::Apple, {kAt.x + c.east, 0, kAt.z});
        ASSERT_NE(apple, nullptr);
        // Being taken destroys the item, so the raw pointer cannot be asked whether it still
        // exists. The handle turns invalid instead.
        CObject handle;
        handle.set(apple);
        uint32_t n = 0;
        while (n < c.limit && handle.isValid()) {
            ASSERT_TRUE(step(c.buttons));
            ++n;
        }
        EXPECT_FALSE(handle.isValid()) << "taken within " << c.limit << " steps";
        EXPECT_EQ(bag().entries[CharacterBag::kFirstEntry].id, ItemId::Apple);
        EXPECT_EQ(bag().entries[CharacterBag::kFirstEntry].count, 1u);
        EXPECT_EQ(countOf(ObjectCategory::Items), 0u);
        // Taking an item must not replace the player object.
        EXPECT_EQ(world().getPlayer(), &player);
        end();
    }
}

}  // namespace
