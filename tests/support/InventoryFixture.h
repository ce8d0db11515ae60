// The inventory screen on the shared game: a game begun, the bag filled
// through the save record from the shipped item table, and a stage scene
// that steps one InventoryManager on every update, so scripted keys reach
// it as they reach the real screen. Every item thrown is recorded.
#pragma once

#include "characters/CharacterBag.h"
#include "items/ItemFactory.h"
#include "items/SaveData.h"
#include "scenes/MainSceneChild.h"
#include "scenes/inventory/InventoryManager.h"
#include "support/SharedWorld.h"
#include "world/WorldContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

namespace inventory_test {

// An entry of the bag (its index 9-59) or of the hand (index ignored).
struct Entry {
    uint32_t index;
    ItemId id;
    uint32_t count;
    bool operator==(const Entry&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << "{" << e.index << ", " << static_cast<uint32_t>(e.id) << ", " << e.count << "}";
}

// A key held from one update to another (counted from 1).
struct Press {
    uint8_t key;
    uint32_t first;
    uint32_t last;
};

struct Thrown {
    ItemId id;
    uint32_t count;
    bool operator==(const Thrown&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Thrown& t)
{
    return out << "{" << static_cast<uint32_t>(t.id) << " x " << t.count << "}";
}

// The record's pairs: those entries, the rest empty.
inline void fillRecord(SaveData& record, const std::vector<Entry>& bag)
{
    record.pairs.assign(SaveData::kMaxPairs, {});
    for (const Entry& e : bag) {
        record.pairs[e.index - CharacterBag::kFirstEntry] = {static_cast<uint32_t>(e.id), e.count};
    }
}

// Every item order while it exists, the items still made.
class ItemOrders {
public:
    ItemOrders()
    {
        all().clear();
        Item::install(&record);
    }
    ~ItemOrders() { Item::install(nullptr); }
    ItemOrders(const ItemOrders&) = delete;
    ItemOrders& operator=(const ItemOrders&) = delete;

    static std::vector<Item::Order>& all()
    {
        static std::vector<Item::Order> made;
        return made;
    }
    static std::vector<Thrown> thrown()
    {
        std::vector<Thrown> made;
        for (const Item::Order& o : all()) {
            made.push_back({o.id, o.count});
        }
        return made;
    }

private:
    static void record(const Item::Order& order) { all().push_back(order); }
};

class InventoryStage final : public MainSceneChild {
public:
    SceneBase* onUpdate(SceneParent*) override
    {
        if (manager && open) {
            open = manager->update();
        }
        return this;
    }
    void onDraw(SceneParent*) override
    {
        if (manager && open) {
            manager->draw();
        }
    }
    std::unique_ptr<InventoryManager> manager;
    bool open = true;
};

class InventoryFixture : public SharedWorldTest {
protected:
    void SetUp() override
    {
        SharedWorldTest::SetUp();
        orders_ = std::make_unique<ItemOrders>();
        world().beginPlay();
        ASSERT_NE(world().bag, nullptr);
        ASSERT_NE(world().getPlayer(), nullptr);
    }
    void TearDown() override
    {
        orders_.reset();
        SharedWorldTest::TearDown();
    }

    // A new screen over a bag filled from the record (every entry first
    // emptied), its cursor as the world keeps it; updates count from 1.
    InventoryManager& open(const std::vector<Entry>& bag, std::array<uint32_t, 2> cursor = {0, 1})
    {
        shared().harness.reset();
        orders().clear();
        SaveData& saved = *game().saveData;
        fillRecord(saved, bag);
        for (ItemStack& entry : world().bag->entries) {
            entry.clear();
        }
        world().bag->load(saved);
        world().inventoryCursor = cursor;
        stage_ = &shared().harness.show<InventoryStage>();
        stage_->manager = std::make_unique<InventoryManager>();
        return *stage_->manager;
    }
    void press(const std::vector<Press>& presses) const
    {
        for (const Press& p : presses) {
            shared().harness.script.holdKey(p.key, p.first, p.last);
        }
    }
    void step(uint32_t n) const { shared().harness.step(n); }
    InventoryStage& stage() const { return *stage_; }
    InventoryManager& manager() const { return *stage_->manager; }

    // Every entry 9-59 that holds items.
    std::vector<Entry> bagNow() const
    {
        std::vector<Entry> now;
        for (uint32_t i = CharacterBag::kDiscardEntry; i < CharacterBag::kEntryCount; ++i) {
            const ItemStack& e = world().bag->entries[i];
            if (e.count > 0) {
                now.push_back({i, e.id, e.count});
            }
        }
        return now;
    }
    Entry heldNow() const
    {
        const ItemStack& held = manager().heldStack();
        return held.count > 0 ? Entry{0, held.id, held.count} : Entry{0, ItemId::None, 0};
    }
    static std::vector<Thrown> thrown() { return ItemOrders::thrown(); }
    static std::vector<Item::Order>& orders() { return ItemOrders::all(); }

private:
    std::unique_ptr<ItemOrders> orders_;
    InventoryStage* stage_ = nullptr;
};

} // namespace inventory_test
