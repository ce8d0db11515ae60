// The 71 item classes, one per ItemId from 1 to 71, named as the item-name
// table names them: Item::Apple is id 1, Item::TopazBlock id 57. They share
// every body and differ only in the id their constructor passes on.
#pragma once

#include "items/Item.h"
#include "world/ObjectPools.h"
#include "world/tables/ItemId.h"

#include <cstdint>

namespace Item {

// Turns an id known at compile time into a class of its own, so Kind<ItemId::Apple> is the class
// that passes id 1 to the base. The class holds no data beyond the base, which the factory relies
// on when it asks the pool for the same size whatever the id.
template <ItemId kId>
class Kind final : public Item {
public:
    // Checked when a kind is instantiated, not when an alias merely names it. kItemCount also
    // counts the unused id 0, so id 71 passes as the last one below 72. The cast to unsigned makes
    // a negative id a huge number, which fails too.
    static_assert(kId != ItemId::None && static_cast<uint32_t>(kId) < kItemCount, "an item kind is 1 to 71");
    static constexpr ItemId kKind = kId;

    // Public, while the base constructor is protected, so an item is always made as one of the
    // kinds. Yaw comes before pitch here, but directionFromAngles in the base takes pitch first;
    // all are floats, so the compiler would not notice a swap.
    Kind(const Vector3& at, float speed, uint32_t itemCount, float yaw, float pitch)
        : Item(kId, at, speed, itemCount, yaw, pitch)
    {
    }
};

using Apple = Kind<ItemId::Apple>;
using Strawberry = Kind<ItemId::Strawberry>;
using Cherry = Kind<ItemId::Cherry>;
using Peach = Kind<ItemId::Peach>;
using Orange = Kind<ItemId::Orange>;
using Pear = Kind<ItemId::Pear>;
using Lemon = Kind<ItemId::Lemon>;
using Banana = Kind<ItemId::Banana>;
using Pineapple = Kind<ItemId::Pineapple>;
using Melon = Kind<ItemId::Melon>;
using Kiwi = Kind<ItemId::Kiwi>;
using Watermelon = Kind<ItemId::Watermelon>;
using Grape = Kind<ItemId::Grape>;
using Blueberry = Kind<ItemId::Blueberry>;
using Chestnut = Kind<ItemId::Chestnut>;
using Coconut = Kind<ItemId::Coconut>;
using Dirt = Kind<ItemId::Dirt>;
using Stone = Kind<ItemId::Stone>;
using Sand = Kind<ItemId::Sand>;
using Clay = Kind<ItemId::Clay>;
using CoalOre = Kind<ItemId::CoalOre>;
using SulphurOre = Kind<ItemId::SulphurOre>;
using BauxiteOre = Kind<ItemId::BauxiteOre>;
using CopperOre = Kind<ItemId::CopperOre>;
using TinOre = Kind<ItemId::TinOre>;
using IronOre = Kind<ItemId::IronOre>;
using LeadOre = Kind<ItemId::LeadOre>;
using SilverOre = Kind<ItemId::SilverOre>;
using TungstenOre = Kind<ItemId::TungstenOre>;
using NitreOre = Kind<ItemId::NitreOre>;
using PlutoniumOre = Kind<ItemId::PlutoniumOre>;
using UraniumOre = Kind<ItemId::UraniumOre>;
using TitaniumOre = Kind<ItemId::TitaniumOre>;
using GoldOre = Kind<ItemId::GoldOre>;
using PlatinumOre = Kind<ItemId::PlatinumOre>;
using DiamondOre = Kind<ItemId::DiamondOre>;
using OpalOre = Kind<ItemId::OpalOre>;
using RubyOre = Kind<ItemId::RubyOre>;
using GarnetOre = Kind<ItemId::GarnetOre>;
using TopazOre = Kind<ItemId::TopazOre>;
using EmeraldOre = Kind<ItemId::EmeraldOre>;
using AquamarineOre = Kind<ItemId::AquamarineOre>;
using SapphireOre = Kind<ItemId::SapphireOre>;
using AmethystOre = Kind<ItemId::AmethystOre>;
using CopperBlock = Kind<ItemId::CopperBlock>;
using TinBlock = Kind<ItemId::TinBlock>;
using IronBlock = Kind<ItemId::IronBlock>;
using LeadBlock = Kind<ItemId::LeadBlock>;
using SilverBlock = Kind<ItemId::SilverBlock>;
using TungstenBlock = Kind<ItemId::TungstenBlock>;
using TitaniumBlock = Kind<ItemId::TitaniumBlock>;
using GoldBlock = Kind<ItemId::GoldBlock>;
using PlatinumBlock = Kind<ItemId::PlatinumBlock>;
using DiamondBlock = Kind<ItemId::DiamondBlock>;
using RubyBlock = Kind<ItemId::RubyBlock>;
using GarnetBlock = Kind<ItemId::GarnetBlock>;
using TopazBlock = Kind<ItemId::TopazBlock>;
using EmeraldBlock = Kind<ItemId::EmeraldBlock>;
using AquamarineBlock = Kind<ItemId::AquamarineBlock>;
using SapphireBlock = Kind<ItemId::SapphireBlock>;
using AmethystBlock = Kind<ItemId::AmethystBlock>;
using Quartz = Kind<ItemId::Quartz>;
using Obsidian = Kind<ItemId::Obsidian>;
using Wood = Kind<ItemId::Wood>;
using AppleSeed = Kind<ItemId::AppleSeed>;
using GoldIngot = Kind<ItemId::GoldIngot>;
using IronIngot = Kind<ItemId::IronIngot>;
using GoldenMushroom = Kind<ItemId::GoldenMushroom>;
using Coal = Kind<ItemId::Coal>;
using CopperIngot = Kind<ItemId::CopperIngot>;
using Diamond = Kind<ItemId::Diamond>;

}  // namespace Item

// Checking one kind is enough, since all of them come from the same template and have the same
// size. If a new field in the base makes items outgrow the slot, the build stops here instead of
// every allocation failing at run time.
static_assert(sizeof(Item::Apple) <= kItemSlotSize, "an item fits one slot of the items pool");
// Compares a kind with the base itself, so state added to the template that enlarges it is caught
// at build time.
static_assert(sizeof(Item::Diamond) == sizeof(Item::Item), "the classes add nothing to the base");
