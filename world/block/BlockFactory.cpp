/*
 * Turns a block type into a linked block in two stages. create refuses an occupied cell and picks
 * the class in its switch; make then takes a pool slot, constructs the class in it and writes the
 * block's type and pointer into the cell. make touches neither field until it holds a slot and the
 * constructor has returned, so a full pool leaves the cell as it was.
 */
#include "world/block/BlockFactory.h"

#include "world/block/AppleTree.h"
#include "world/block/Container.h"
#include "world/block/Dirt.h"
#include "world/block/Flowers.h"
#include "world/block/Minerals.h"
#include "world/block/Plant.h"
#include "world/map/MassData.h"

#include <new>

namespace Block {

namespace {

// K needs a public constructor taking a cell pointer and a position; this shared form lets one
// template serve containers, terrain, trees and plants alike.
template <class K>
Block* make(MassData& cell)
{
    // Checked for each class made here, since a derived class may add fields that the size check
    // on its base does not cover.
    static_assert(sizeof(K) <= kBlockSlotSize);
    void* slot = allocate(sizeof(K));
    if (!slot) {
        return nullptr;
    }
    K* block = new (slot) K(&cell, cell.centre);
    // Taken from the finished block, so the cell and its block agree on the type. Dirt compares
    // this field of its neighbours, so they must look again after it is set, not before.
    cell.blockType = block->type;
    cell.block = block;
    return block;
}

}  // namespace

Block* create(BlockType type, MassData& cell)
{
    // Either mark counts as occupied: a cell with a type but no block yet is refused too, so the
    // caller has to clear both fields.
    if (cell.block || cell.blockType != 0) {
        return nullptr;
    }
    switch (type) {
    case BlockType::Grass: return make<Grass>(cell);
    case BlockType::Pot: return make<Pot>(cell);
    case BlockType::Dirt: return make<Dirt>(cell);
    case BlockType::WoodenBox: return make<WoodenBox>(cell);
    case BlockType::GoldChest: return make<GoldChest>(cell);
    case BlockType::AppleTree: return make<AppleTree>(cell);
    case BlockType::PlatinumChest: return make<PlatinumChest>(cell);
    case BlockType::GoldenMushroom: return make<GoldenMushroom>(cell);
    case BlockType::AppleSeeding: return make<AppleSeeding>(cell);
    case BlockType::StrawberrySeeding: return make<StrawberrySeeding>(cell);
    case BlockType::CherrySeeding: return make<CherrySeeding>(cell);
    case BlockType::PeachSeeding: return make<PeachSeeding>(cell);
    case BlockType::OrangeSeeding: return make<OrangeSeeding>(cell);
    case BlockType::PearSeeding: return make<PearSeeding>(cell);
    case BlockType::LemonSeeding: return make<LemonSeeding>(cell);
    case BlockType::BananaSeeding: return make<BananaSeeding>(cell);
    case BlockType::PineappleSeeding: return make<PineappleSeeding>(cell);
    case BlockType::MelonSeeding: return make<MelonSeeding>(cell);
    case BlockType::KiwiSeeding: return make<KiwiSeeding>(cell);
    case BlockType::WatermelonSeeding: return make<WatermelonSeeding>(cell);
    case BlockType::GrapeSeeding: return make<GrapeSeeding>(cell);
    case BlockType::BlueberrySeeding: return make<BlueberrySeeding>(cell);
    case BlockType::ChestnutSeeding: return make<ChestnutSeeding>(cell);
    case BlockType::CoconutSeeding: return make<CoconutSeeding>(cell);
    case BlockType::Dandelion: return make<Dandelion>(cell);
    case BlockType::Tulip: return make<Tulip>(cell);
    case BlockType::Rose: return make<Rose>(cell);
    case BlockType::Lavender: return make<Lavender>(cell);
    case BlockType::Lily: return make<Lily>(cell);
    case BlockType::Hydrangea: return make<Hydrangea>(cell);
    case BlockType::Stone: return make<Stone>(cell);
    case BlockType::Sand: return make<Sand>(cell);
    case BlockType::Clay: return make<Clay>(cell);
    case BlockType::CoalOre: return make<CoalOre>(cell);
    case BlockType::CopperOre: return make<CopperOre>(cell);
    case BlockType::IronOre: return make<IronOre>(cell);
    case BlockType::GoldOre: return make<GoldOre>(cell);
    case BlockType::DiamondOre: return make<DiamondOre>(cell);
    case BlockType::CopperBlock: return make<CopperBlock>(cell);
    case BlockType::GoldBlock: return make<GoldBlock>(cell);
    case BlockType::None:
    case BlockType::AppleTreeLeaf:  // only its tree places a leaf
        break;
    }
    // Also reached by numbers without a case, such as 36 and 37 between CoalOre (35) and CopperOre
    // (38).
    return nullptr;
}

}  // namespace Block
