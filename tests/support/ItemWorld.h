// The character world harness for tests of items, stacks, the bag and the
// player's pick-up: items made through the factory, the rows and stacks of
// the built item table, and a stand-in player that holds still and runs the
// item step of the contact pass. The game's save record and the use-on-
// pick-up setting go back to what they were after each case.
//
//     class PickUpTest : public ItemWorld {};
//     TEST_F(PickUpTest, ...)
//     {
//         begin();
//         PickingPlayer& player = addPickingPlayer({400, 0, 400});
//         Item::Item* apple = makeItem(ItemId::Apple, {430, 0, 400});
//         steps(10);
//         EXPECT_EQ(bag().entries[10].count, 1u);
//     }
#pragma once

#include "characters/CharacterBag.h"
#include "characters/MyCharacter.h"
#include "items/Item.h"
#include "items/ItemStack.h"
#include "items/SaveData.h"
#include "support/TestWorld.h"
#include "world/tables/ItemId.h"

#include <cstdint>
#include <vector>

// In the players pool and the world's player handle: stands still and, once
// registered for the frame, takes or draws in the items around it.
class PickingPlayer final : public MyCharacter {
public:
    using MyCharacter::MyCharacter;
    bool update() override { return true; }
    void collide() override;
};

class ItemWorld : public TestWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // What Item::create makes of the id at the tail of the items pool; null
    // when it makes nothing.
    Item::Item* makeItem(ItemId id, const Vector3& at, uint32_t count = 1, float speed = 0.0f, float yaw = 0.0f,
                         float pitch = 0.0f);
    std::vector<Item::Item*> items() const { return objectsOf<Item::Item>(ObjectCategory::Items); }
    // The begun game's bag.
    CharacterBag& bag() const;
    PickingPlayer& addPickingPlayer(const Vector3& at);

    // The built table's row of the kind; the test fails without one.
    const ItemRow& row(ItemId id) const;
    // `count` items of the kind, as the bag holds them.
    ItemStack stack(ItemId id, uint32_t count) const;
    // The game's save record.
    SaveData& record() const;
    void setUseOnPickUp(bool on) const;

private:
    // The record as the case found it.
    uint32_t savedHp_ = 0;
    uint32_t savedMp_ = 0;
    uint32_t savedExperience_ = 0;
    std::vector<SaveData::Pair> savedPairs_;
    uint8_t savedUseOnPickUp_ = 0;
};
