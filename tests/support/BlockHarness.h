// The world harness for tests of the block classes: the real tables, blocks
// made through Block::create, every item order watched (the items
// themselves come with their layer), and a blow from a stand-in player.
//
//     class PotTest : public BlockHarness {};
//     TEST_F(PotTest, ...)
//     {
//         auto* pot = made<Block::Pot>(paint({"P"}, 40, 60, {{'P', block(BlockType::Pot)}}));
//         strike(*pot, pot->position, {.damageA = 100});
//         step(2);
//         EXPECT_EQ(itemIds(), (std::vector<ItemId>{ItemId::Apple, ItemId::Cherry, ItemId::Cherry}));
//     }
#pragma once

#include "characters/collision/AttackCollision.h"
#include "engine/graphics/ImageListManager.h"
#include "characters/collision/Collision.h"
#include "items/ItemFactory.h"
#include "support/TestTarget.h"
#include "support/WorldHarness.h"
#include "world/block/Block.h"
#include "world/block/BlockFactory.h"
#include "world/block/BlockParts.h"
#include "world/tables/DataTables.h"
#include "world/map/MassData.h"

#include <gtest/gtest.h>

#include <new>
#include <vector>

class BlockHarness : public WorldHarness {
public:
    struct Blow {
        uint32_t damageA = 10;
        uint32_t damageB = 0;
        HitScope scope = HitScope::Both;
        AttackAttribute attribute = AttackAttribute::Normal;
        SoundEffectId sound = SoundEffectId::Jab00;
    };

    // Takes a slot of the blocks pool and stands nowhere, so the blocks'
    // pass never sees it; a case that fills the pool with these paints
    // nothing afterwards (painting lets every block of the pool look).
    struct Filler final : Task {};

    // The texture coordinates of a frame of a row, as the object list
    // gives them: (u, v, slice) for the four corners.
    static Block::TexCoords frameTexCoords(const BlockRow& row, uint32_t entry, uint32_t step)
    {
        const float* rect = nullptr;
        float slice = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        EXPECT_FALSE(row.getFrame(entry, step, &rect, nullptr, &slice)) << "entry " << entry << " step " << step;
        EXPECT_FALSE(getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr));
        if (!rect) {
            return {};
        }
        return {rect[0] / width, rect[1] / height, slice, rect[2] / width, rect[1] / height, slice,
                rect[0] / width, rect[3] / height, slice, rect[2] / width, rect[3] / height, slice};
    }

protected:
    void SetUp() override
    {
        WorldHarness::SetUp();
        orders_().clear();
        Item::install(&record);
    }
    void TearDown() override
    {
        Item::install(nullptr);
        WorldHarness::TearDown();
    }

    // The one object a picture made, as its class.
    template <class T>
    static T* made(const std::vector<Object*>& objects)
    {
        EXPECT_EQ(objects.size(), 1u);
        return objects.empty() ? nullptr : static_cast<T*>(objects.front());
    }
    // The block standing in a cell; null for none.
    template <class T = Block::Block>
    T* blockAt(uint32_t column, uint32_t row) const
    {
        return static_cast<T*>(cell(column, row).block);
    }

    // A blow of a stand-in player standing at the point, dealt straight to
    // the block as the hit test deals it: the box is 8 units in every
    // direction around a point 8 above the player.
    void strike(Block::Block& target, const Vector3& at, const Blow& blow)
    {
        TestTarget* player = place<TestTarget>(ObjectCategory::Players, ObjectCategory::Players, at);
        auto* box = new (Collision::allocate()) AttackCollision(player);
        box->setAttack(0, 1, false, blow.scope, blow.damageA, blow.damageB, 8.0f, Vector3{0, 8, 0}, Vector3{0, 0, 0},
                       1, blow.attribute, StatusEffect::Normal, blow.sound);
        box->active = true;
        target.onAttacked(*box);
        // Dealt once: neither strikes again in a later step.
        delete box;
        delete player;
    }

    // Every item ordered since the case began, in order.
    static std::vector<Item::Order>& orders() { return orders_(); }
    static std::vector<ItemId> itemIds()
    {
        std::vector<ItemId> ids;
        for (const Item::Order& order : orders_()) {
            ids.push_back(order.id);
        }
        return ids;
    }

private:
    static std::vector<Item::Order>& orders_()
    {
        static std::vector<Item::Order> all;
        return all;
    }
    static void record(const Item::Order& order) { orders_().push_back(order); }
};
