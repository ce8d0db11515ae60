/*
 * Puts items, stacks and a picking player on top of TestWorld, sharing one save record and one
 * pick-up setting with the game. Setup copies those values once the base world is up, and teardown
 * writes them back while that world still stands. Items are made by the factory and then found at
 * the tail of the items pool.
 */
#include "support/ItemWorld.h"

#include "engine/app/ConfigData.h"
#include "engine/object/BoxNode.h"
#include "items/ItemFactory.h"
#include "items/PickUp.h"
#include "scenes/QDGame.h"

#include <gtest/gtest.h>

void PickingPlayer::collide()
{
    // The pick-up starts from the chunk of the player's box node, so a player without a BoxNode
    // picks up nothing.
    if (const auto* node = boxNode.getAs<BoxNode>()) {
        Item::pickUpAround(*this, node->chunk);
    }
}

void ItemWorld::SetUp()
{
    TestWorld::SetUp();
    if (HasFatalFailure()) {
        return;
    }
    const SaveData& saved = record();
    savedHp_ = saved.hp;
    savedMp_ = saved.mp;
    savedExperience_ = saved.experience;
    savedPairs_ = saved.pairs;
    savedUseOnPickUp_ = ConfigData::instance->useOnPickUp;
}

void ItemWorld::TearDown()
{
    // Must run before the base teardown, because the record is reached through the game; a case
    // that ends without a world or save data skips it.
    if (WorldContext::instance && game().saveData) {
        SaveData& saved = record();
        saved.hp = savedHp_;
        saved.mp = savedMp_;
        saved.experience = savedExperience_;
        saved.pairs = savedPairs_;
    }
    if (ConfigData::instance) {
        ConfigData::instance->useOnPickUp = savedUseOnPickUp_;
    }
    TestWorld::TearDown();
}

Item::Item* ItemWorld::makeItem(ItemId id, const Vector3& at, uint32_t count, float speed, float yaw, float pitch)
{
    TaskList* pool = world().getPool(ObjectCategory::Items);
    const Task* before = pool->getLast();
    Item::create(id, at, speed, count, yaw, pitch);
    Task* last = pool->getLast();
    // An unchanged tail means the factory added nothing; without this check an older item would be
    // returned as the new one.
    return last != before ? dynamic_cast<Item::Item*>(last) : nullptr;
}

CharacterBag& ItemWorld::bag() const
{
    EXPECT_NE(world().bag, nullptr) << "begin the game first";
    return *world().bag;
}

PickingPlayer& ItemWorld::addPickingPlayer(const Vector3& at)
{
    auto* made = place<PickingPlayer>(ObjectCategory::Players, at);
    EXPECT_NE(made, nullptr) << "no room for the player";
    world().setPlayer(made);
    return *made;
}

const ItemRow& ItemWorld::row(ItemId id) const
{
    const ItemRow* found = world().dataTables->getItemRow(static_cast<uint32_t>(id));
    EXPECT_NE(found, nullptr) << "no row for item " << static_cast<uint32_t>(id);
    return *found;
}

ItemStack ItemWorld::stack(ItemId id, uint32_t count) const
{
    ItemStack made;
    made.id = id;
    made.row = &row(id);
    made.count = count;
    return made;
}

SaveData& ItemWorld::record() const
{
    return *game().saveData;
}

void ItemWorld::setUseOnPickUp(bool on) const
{
    ConfigData::instance->useOnPickUp = on ? 1 : 0;
}
