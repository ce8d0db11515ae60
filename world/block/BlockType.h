// The block types: each is the index of a row of block.txt and names the
// class made for it. Types between the named ones have rows but no class.
#pragma once

#include <cstdint>

enum class BlockType : uint32_t {
    None = 0,
    Grass = 1,
    Pot = 2,
    Dirt = 3,
    WoodenBox = 4,
    GoldChest = 5,
    AppleTree = 6,
    AppleTreeLeaf = 7,  // made only by its tree
    PlatinumChest = 8,
    GoldenMushroom = 9,
    AppleSeeding = 10,
    StrawberrySeeding = 11,
    CherrySeeding = 12,
    PeachSeeding = 13,
    OrangeSeeding = 14,
    PearSeeding = 15,
    LemonSeeding = 16,
    BananaSeeding = 17,
    PineappleSeeding = 18,
    MelonSeeding = 19,
    KiwiSeeding = 20,
    WatermelonSeeding = 21,
    GrapeSeeding = 22,
    BlueberrySeeding = 23,
    ChestnutSeeding = 24,
    CoconutSeeding = 25,
    Dandelion = 26,
    Tulip = 27,
    Rose = 28,
    Lavender = 29,
    Lily = 30,
    Hydrangea = 31,
    Stone = 32,
    Sand = 33,
    Clay = 34,
    CoalOre = 35,
    CopperOre = 38,
    IronOre = 40,
    GoldOre = 48,
    DiamondOre = 50,
    CopperBlock = 59,
    GoldBlock = 66,
};

constexpr uint32_t toIndex(BlockType type)
{
    return static_cast<uint32_t>(type);
}
