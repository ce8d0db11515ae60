// Whole worlds generated into the shared world: the same seed gives the same
// world, two pinned digests, the invariants every world keeps (cells and
// their blocks, looks, light), the treasure rooms with their floors, and a
// full tile pool.
#include "world/map/Forest.h"

#include "support/SharedWorld.h"
#include "support/TestObject.h"
#include "world/Tile.h"
#include "world/block/Block.h"
#include "world/block/Dirt.h"
#include "world/block/Mineral.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace {

constexpr uint32_t kColumns = 128;
constexpr uint32_t kRows = 256;
constexpr uint32_t kCells = kColumns * kRows;

constexpr uint32_t kPot = 2;
constexpr uint32_t kWoodenBox = 4;
constexpr uint32_t kGoldChest = 5;
constexpr uint32_t kPlatinumChest = 8;
constexpr uint32_t kDiamondOre = 50;
constexpr uint32_t kCopperBlock = 59;
constexpr uint32_t kGoldBlock = 66;

// The solid-terrain types, and those the terrain steps make.
const std::set<uint32_t> kSolidTypes = {3, 32, 33, 34, 35, 38, 40, 48, 50, 59, 66};
const std::set<uint32_t> kTerrainTypes = {3, 32, 34, 35, 38, 40, 48, 50};

// What a world is made of, cell by cell: the block type, the tile variant the
// cell records, and the variant of the tile linked there (0 for none, else
// the variant + 1).
struct CellRecord {
    uint32_t blockType;
    uint32_t tileVariant;
    uint32_t tileObject;
    bool operator==(const CellRecord&) const = default;
};

std::vector<CellRecord> snapshot(const MapData& map)
{
    std::vector<CellRecord> cells;
    cells.reserve(kCells);
    for (uint32_t i = 0; i < kCells; ++i) {
        const MassData* cell = map.getCell(i);
        cells.push_back({cell->blockType, cell->tileVariant, cell->tile ? cell->tile->variant + 1 : 0});
    }
    return cells;
}

// FNV-1a over the snapshot's three words per cell, in cell order, each as
// four little-endian bytes: the digest covers every cell's block type and
// tile, and so the block types and the cells they stand in.
uint64_t digest(const MapData& map)
{
    uint64_t hash = 0xCBF29CE484222325ull;
    const auto add = [&hash](uint32_t word) {
        for (int b = 0; b < 4; ++b) {
            hash ^= (word >> (8 * b)) & 0xFFu;
            hash *= 0x100000001B3ull;
        }
    };
    for (const CellRecord& cell : snapshot(map)) {
        add(cell.blockType);
        add(cell.tileVariant);
        add(cell.tileObject);
    }
    return hash;
}

bool inside(uint32_t column, uint32_t row, const Forest::Room& room, uint32_t columns, uint32_t rows)
{
    return column >= room.column && column < room.column + columns && row >= room.row && row < room.row + rows;
}

bool overlaps(const Forest::Room& a, uint32_t aw, uint32_t ah, const Forest::Room& b, uint32_t bw, uint32_t bh)
{
    return a.column < b.column + bw && b.column < a.column + aw && a.row < b.row + bh && b.row < a.row + ah;
}

bool inAnyRoom(const Forest& map, uint32_t column, uint32_t row)
{
    for (const Forest::Room& room : map.goldRooms()) {
        if (inside(column, row, room, Forest::kGoldRoomColumns, Forest::kGoldRoomRows)) {
            return true;
        }
    }
    for (const Forest::Room& room : map.copperRooms()) {
        if (inside(column, row, room, Forest::kCopperRoomSize, Forest::kCopperRoomSize)) {
            return true;
        }
    }
    return false;
}

// What a whole gold room holds at (dx, dy) from its corner.
uint32_t goldRoomCell(uint32_t dx, uint32_t dy, bool middleChest, uint32_t leftPots, uint32_t rightPots)
{
    if (dx == 0 || dx == 18 || dy == 0 || dy == 15) {
        return kGoldBlock;
    }
    if ((dx == 4 || dx == 14) && (dy == 4 || dy == 10)) {
        return kGoldBlock;
    }
    if (dy == 7 && (dx == 6 || dx == 12)) {
        return kGoldChest;
    }
    if (dy == 7 && dx == 9) {
        return middleChest ? kPlatinumChest : 0;
    }
    if (dy == 1 && (dx <= leftPots || dx >= 18 - rightPots)) {
        return kPot;
    }
    if (dy == 2 && (dx <= 3 || dx >= 15)) {
        return kPot;
    }
    return 0;
}

// What a whole copper room holds at (dx, dy).
uint32_t copperRoomCell(uint32_t dx, uint32_t dy)
{
    if (dx == 0 || dx == 6 || dy == 0 || dy == 6) {
        return kCopperBlock;
    }
    const bool diamond = (dx == 3 && (dy == 2 || dy == 4)) || (dy == 3 && (dx == 2 || dx == 4));
    return diamond ? kWoodenBox : 0;
}

bool solidIn(const MassData* cell)
{
    return cell && cell->block && cell->block->kind == BlockKind::Solid;
}

// Each cell names a type exactly when it holds a block, the block stands in
// that cell as that type, with the kind the generator reads for the type,
// and every block of the pool is one of them.
void expectBlocksLinked(const WorldContext& world, const MapData& map)
{
    uint32_t linked = 0;
    for (uint32_t i = 0; i < kCells; ++i) {
        const MassData* cell = map.getCell(i);
        ASSERT_EQ(cell->blockType != 0, cell->block != nullptr) << "cell " << i << " type " << cell->blockType;
        if (!cell->block) {
            continue;
        }
        ++linked;
        ASSERT_EQ(cell->block->cell, cell) << "cell " << i;
        ASSERT_EQ(cell->block->type, cell->blockType) << "cell " << i;
        ASSERT_EQ(cell->block->kind, Forest::kindOf(cell->blockType)) << "type " << cell->blockType;
    }
    EXPECT_EQ(world.getPool(ObjectCategory::Blocks)->getActiveCount(), linked);
}

// Every block looks at the neighbours it has in the finished map: Dirt joins
// the Dirt around it and drops the edges against solid ground, a mineral
// shows its front face only with no solid ground south.
void expectLooksFinished(const MapData& map)
{
    for (uint32_t i = 0; i < kCells; ++i) {
        const MassData* cell = map.getCell(i);
        if (!solidIn(cell)) {
            continue;
        }
        const MassData* north = cell->neighbours[MassData::North];
        const MassData* east = cell->neighbours[MassData::East];
        const MassData* south = cell->neighbours[MassData::South];
        const MassData* west = cell->neighbours[MassData::West];
        if (cell->blockType == 3) {
            const auto dirt = [](const MassData* side) { return side && side->blockType == 3; };
            const uint32_t around = (dirt(north) ? 1u : 0u) | (dirt(east) ? 4u : 0u) | (dirt(south) ? 16u : 0u) |
                                    (dirt(west) ? 64u : 0u);
            const Block::Dirt::Tiling tiling = Block::Dirt::tilingOf(around);
            uint8_t edges = tiling.edges;
            const MassData* sides[] = {south, north, west, east};
            for (uint32_t e = 0; e < 4; ++e) {
                if (solidIn(sides[e])) {
                    edges = static_cast<uint8_t>(edges & ~(1u << e));
                }
            }
            const auto* block = static_cast<const Block::Dirt*>(cell->block);
            ASSERT_EQ(block->animEntry, tiling.entry) << "dirt at " << i;
            ASSERT_EQ(block->edges, edges) << "dirt at " << i;
        } else {
            ASSERT_EQ(static_cast<const Block::Mineral*>(cell->block)->frontFace, !solidIn(south))
                << "type " << cell->blockType << " at " << i;
        }
    }
}

// The light has settled: a corner beside an open side is fully lit, and
// another round of the eight passes changes no corner.
void expectLightSettled(WorldContext& world, const MapData& map)
{
    using Corner = Block::Block::Corner;
    struct Side {
        MassData::Neighbour side;
        Corner a, b;
    };
    const Side sides[] = {{MassData::North, Corner::TopLeft, Corner::TopRight},
                          {MassData::East, Corner::TopRight, Corner::BottomRight},
                          {MassData::South, Corner::BottomLeft, Corner::BottomRight},
                          {MassData::West, Corner::TopLeft, Corner::BottomLeft}};
    std::vector<std::array<uint8_t, 4>> before;
    uint32_t lit = 0;
    for (uint32_t i = 0; i < kCells; ++i) {
        const MassData* cell = map.getCell(i);
        if (!solidIn(cell)) {
            continue;
        }
        const Block::Block& block = *cell->block;
        for (const Side& s : sides) {
            if (Block::Block::isOpen(cell->neighbours[s.side])) {
                ASSERT_EQ(block.light[s.a], 8u) << "cell " << i;
                ASSERT_EQ(block.light[s.b], 8u) << "cell " << i;
            }
        }
        lit += block.light[0] != 0 ? 1 : 0;
        before.push_back(block.light);
    }
    EXPECT_GT(lit, 0u);
    TaskList* blocks = world.getPool(ObjectCategory::Blocks);
    for (uint32_t level = 8; level >= 1; --level) {
        TaskList::Iterator it = blocks->iterate();
        while (Task* task = it.next()) {
            static_cast<Block::Block*>(task)->propagateLight(level);
        }
    }
    size_t k = 0;
    for (uint32_t i = 0; i < kCells; ++i) {
        const MassData* cell = map.getCell(i);
        if (solidIn(cell)) {
            ASSERT_EQ(cell->block->light, before[k++]) << "cell " << i;
        }
    }
}

class WorldGenerationTest : public SharedWorldTest {
protected:
    Forest& forest() const { return static_cast<Forest&>(*world().map); }
    uint32_t typeAt(uint32_t column, uint32_t row) const { return forest().getCell(column, row)->blockType; }

    // Checks a gold room against the whole layout, reading the middle chest
    // and the two pot rows from it; false after a failure.
    void expectWholeGoldRoom(const Forest::Room& room, bool* middleChest = nullptr, uint32_t* left = nullptr,
                             uint32_t* right = nullptr) const
    {
        const bool chest = typeAt(room.column + 9, room.row + 7) == kPlatinumChest;
        uint32_t leftPots = 0;
        while (leftPots < 17 && typeAt(room.column + 1 + leftPots, room.row + 1) == kPot) {
            ++leftPots;
        }
        uint32_t rightPots = 0;
        while (rightPots < 17 && typeAt(room.column + 17 - rightPots, room.row + 1) == kPot) {
            ++rightPots;
        }
        EXPECT_GE(leftPots, 6u);
        EXPECT_LE(leftPots, 8u);
        EXPECT_GE(rightPots, 6u);
        EXPECT_LE(rightPots, 8u);
        for (uint32_t dy = 0; dy < Forest::kGoldRoomRows; ++dy) {
            for (uint32_t dx = 0; dx < Forest::kGoldRoomColumns; ++dx) {
                const MassData* cell = forest().getCell(room.column + dx, room.row + dy);
                ASSERT_EQ(cell->blockType, goldRoomCell(dx, dy, chest, leftPots, rightPots))
                    << "room cell (" << dx << ", " << dy << ")";
                ASSERT_NE(cell->tile, nullptr);
                ASSERT_EQ(cell->tileVariant, Forest::kRoomTileVariant);
                ASSERT_EQ(cell->tile->variant, Forest::kRoomTileVariant);
            }
        }
        if (middleChest) {
            *middleChest = chest;
        }
        if (left) {
            *left = leftPots;
        }
        if (right) {
            *right = rightPots;
        }
    }

    void expectWholeCopperRoom(const Forest::Room& room) const
    {
        for (uint32_t dy = 0; dy < Forest::kCopperRoomSize; ++dy) {
            for (uint32_t dx = 0; dx < Forest::kCopperRoomSize; ++dx) {
                const MassData* cell = forest().getCell(room.column + dx, room.row + dy);
                ASSERT_EQ(cell->blockType, copperRoomCell(dx, dy)) << "room cell (" << dx << ", " << dy << ")";
                ASSERT_NE(cell->tile, nullptr);
                ASSERT_EQ(cell->tile->variant, Forest::kRoomTileVariant);
            }
        }
    }
};

TEST_F(WorldGenerationTest, TheSameSeedGivesTheSameWorldAfterAGameEnds)
{
    // The leaves' looks come from the world's generator: alike when it starts
    // alike, and never a change to what stands where.
    const auto leafLooks = [this] {
        std::vector<uint32_t> looks;
        for (uint32_t i = 0; i < kCells; ++i) {
            const MassData* cell = forest().getCell(i);
            if (cell->blockType == 7 && cell->block) {
                looks.push_back(cell->block->animEntry);
            }
        }
        return looks;
    };
    for (uint32_t seed : {5u, 0x9E3779B9u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        world().random->seed(21);
        forest().generate(seed);
        const std::vector<CellRecord> first = snapshot(forest());
        const std::vector<uint32_t> looks = leafLooks();
        EXPECT_GT(looks.size(), 100u);
        const auto goldRooms = forest().goldRooms();
        const auto copperRooms = forest().copperRooms();
        const uint32_t afterwards = forest().getRandom().next();
        world().endPlay();

        world().random->seed(21);
        forest().generate(seed);
        EXPECT_TRUE(snapshot(forest()) == first);
        EXPECT_EQ(leafLooks(), looks);
        EXPECT_EQ(forest().getRandom().next(), afterwards) << "the same number of draws";
        for (uint32_t i = 0; i < Forest::kGoldRoomCount; ++i) {
            EXPECT_EQ(forest().goldRooms()[i].column, goldRooms[i].column);
            EXPECT_EQ(forest().goldRooms()[i].row, goldRooms[i].row);
        }
        for (uint32_t i = 0; i < Forest::kCopperRoomCount; ++i) {
            EXPECT_EQ(forest().copperRooms()[i].column, copperRooms[i].column);
            EXPECT_EQ(forest().copperRooms()[i].row, copperRooms[i].row);
        }
        world().endPlay();

        world().random->seed(22);
        forest().generate(seed);
        EXPECT_TRUE(snapshot(forest()) == first) << "the world's generator changes no cell";
        EXPECT_NE(leafLooks(), looks);
        world().endPlay();

        forest().generate(seed + 1);
        EXPECT_FALSE(snapshot(forest()) == first) << "another seed, another world";
        world().endPlay();
    }
}

TEST_F(WorldGenerationTest, TwoSeedsGiveTheirPinnedDigests)
{
    // The digest covers every cell's block type and tile variant, and the
    // variant of the tile linked there: the block types and their cells, and
    // the tiles. Every build (the optimised gcc one and the clang sanitizer
    // one) must give these.
    struct Case {
        uint32_t seed;
        uint64_t digest;
    };
    const Case cases[] = {
        {1, 0xBEE9EE23F4FA82F6ull},
        {0xC0FFEE, 0xAA1981BFDD16B025ull},
    };
    for (const Case& c : cases) {
        forest().generate(c.seed);
        EXPECT_EQ(digest(forest()), c.digest) << std::hex << "seed 0x" << c.seed << ": 0x" << digest(forest());
        world().endPlay();
    }
}

TEST_F(WorldGenerationTest, EveryWorldKeepsItsInvariants)
{
    const uint32_t seeds[] = {0, 1, 2, 3, 7, 42, 255, 1000, 65535, 123456789, 0x80000000u, 0xFFFFFFFFu};
    for (uint32_t seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        world().lightingDirty = true;
        forest().generate(seed);
        EXPECT_FALSE(world().lightingDirty);
        expectBlocksLinked(world(), forest());
        expectLooksFinished(forest());
        expectLightSettled(world(), forest());

        // One floor tile in every cell: the plain floor, about a seventh of
        // second floor, and room floor exactly in the rooms.
        EXPECT_EQ(world().getPool(ObjectCategory::Tiles)->getActiveCount(), kCells);
        uint32_t secondFloor = 0;
        for (uint32_t i = 0; i < kCells; ++i) {
            const MassData* cell = forest().getCell(i);
            ASSERT_NE(cell->tile, nullptr) << "cell " << i;
            ASSERT_EQ(cell->tile->cell, cell);
            ASSERT_EQ(cell->tile->variant, cell->tileVariant);
            const bool room = inAnyRoom(forest(), cell->column, cell->row);
            if (room) {
                ASSERT_EQ(cell->tileVariant, Forest::kRoomTileVariant) << "cell " << i;
            } else {
                ASSERT_LE(cell->tileVariant, 1u) << "cell " << i;
            }
            secondFloor += cell->tileVariant == 1 ? 1 : 0;

            // Outside the rooms the solid terrain is only soil, stone, clay
            // and the ores; diamonds only in the far half (a deposit centred
            // on row 127 reaches row 128).
            if (!room && kSolidTypes.count(cell->blockType)) {
                ASSERT_EQ(kTerrainTypes.count(cell->blockType), 1u) << "type " << cell->blockType << " at " << i;
            }
            if (cell->blockType == kDiamondOre) {
                ASSERT_LE(cell->row, 128u);
            }
            ASSERT_NE(cell->blockType, 33u) << "no sand is ever made";
            ASSERT_TRUE(cell->blockType <= 32 || kSolidTypes.count(cell->blockType)) << "type " << cell->blockType;
        }
        EXPECT_LE(secondFloor, 4681u);
        EXPECT_GT(secondFloor, 4000u);

        EXPECT_EQ(typeAt(64, 16), kPlatinumChest);

        // A gold room no copper room overlaps is whole, and so is the last
        // copper room, which nothing builds over.
        for (const Forest::Room& gold : forest().goldRooms()) {
            const bool covered = std::any_of(forest().copperRooms().begin(), forest().copperRooms().end(),
                                             [&](const Forest::Room& copper) {
                                                 return overlaps(gold, Forest::kGoldRoomColumns, Forest::kGoldRoomRows,
                                                                 copper, Forest::kCopperRoomSize,
                                                                 Forest::kCopperRoomSize);
                                             });
            if (!covered) {
                SCOPED_TRACE(testing::Message() << "gold room at (" << gold.column << ", " << gold.row << ")");
                expectWholeGoldRoom(gold);
            }
        }
        expectWholeCopperRoom(forest().copperRooms().back());
        world().endPlay();
    }
}

TEST_F(WorldGenerationTest, AGoldRoomFollowsItsDrawsAndReachesNineteenColumns)
{
    // The largest right-side corner, 72 + 27, reaches column 117.
    std::set<uint32_t> pots;
    std::set<bool> chests;
    for (uint32_t seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        forest().getRandom().seed(seed);
        Random reference;
        reference.seed(seed);
        const bool middleChest = reference.nextBool();
        const uint32_t left = 6 + reference.nextInt(3);
        const uint32_t right = 6 + reference.nextInt(3);

        forest().buildGoldRoom(99, 150);
        EXPECT_EQ(forest().getRandom().next(), reference.next()) << "three draws: the chest and the two pot rows";
        bool chest = false;
        uint32_t leftPots = 0;
        uint32_t rightPots = 0;
        expectWholeGoldRoom(Forest::Room{99, 150}, &chest, &leftPots, &rightPots);
        EXPECT_EQ(chest, middleChest);
        EXPECT_EQ(leftPots, left);
        EXPECT_EQ(rightPots, right);
        EXPECT_EQ(typeAt(117, 150), kGoldBlock);
        EXPECT_EQ(typeAt(118, 150), 0u);
        EXPECT_EQ(typeAt(99 + 9, 151), 0u) << "the middle of the first row stays free";
        EXPECT_EQ(world().getPool(ObjectCategory::Tiles)->getActiveCount(), 19u * 16u);
        EXPECT_TRUE(forest().acceptsEnemy(99 + 10, 150 + 8)) << "the guards' cell";
        pots.insert(left);
        pots.insert(right);
        chests.insert(middleChest);
        world().endPlay();
    }
    EXPECT_EQ(pots, (std::set<uint32_t>{6, 7, 8}));
    EXPECT_EQ(chests.size(), 2u);
}

TEST_F(WorldGenerationTest, ALaterRoomClearsWhatWasThereAndRoomsStopAtTheMapsEdge)
{
    forest().generate(77);
    const Forest::Room copper = forest().copperRooms()[0];
    // A gold room over the first copper room's corner takes its place whole.
    const Forest::Room gold{copper.column > 10 ? copper.column - 10 : 0, copper.row > 8 ? copper.row - 8 : 0};
    forest().buildGoldRoom(gold.column, gold.row);
    expectWholeGoldRoom(gold);
    EXPECT_EQ(world().getPool(ObjectCategory::Tiles)->getActiveCount(), kCells) << "room floor replaces the floor";
    world().endPlay();

    // Corners off the map build nothing and draw nothing.
    for (const Forest::Room& corner : {Forest::Room{128, 10}, Forest::Room{10, 256}}) {
        forest().getRandom().seed(3);
        forest().buildGoldRoom(corner.column, corner.row);
        forest().buildCopperRoom(corner.column, corner.row);
        Random reference;
        reference.seed(3);
        EXPECT_EQ(forest().getRandom().next(), reference.next());
        EXPECT_EQ(world().getPool(ObjectCategory::Tiles)->getActiveCount(), 0u);
    }

    // A corner near the far edge builds the part that lies on the map.
    forest().buildGoldRoom(120, 250);
    forest().buildCopperRoom(124, 0);
    EXPECT_EQ(world().getPool(ObjectCategory::Tiles)->getActiveCount(), 8u * 6u + 4u * 7u);
    for (uint32_t column = 120; column < 128; ++column) {
        EXPECT_EQ(typeAt(column, 250), kGoldBlock);
        EXPECT_EQ(forest().getCell(column, 255)->tileVariant, Forest::kRoomTileVariant);
    }
    EXPECT_EQ(typeAt(120, 255), kGoldBlock);
    EXPECT_EQ(typeAt(127, 3), 0u) << "the copper room's centre";
    EXPECT_EQ(typeAt(127, 2), kWoodenBox);
    EXPECT_EQ(typeAt(126, 3), kWoodenBox);
    EXPECT_EQ(typeAt(124, 3), kCopperBlock);
}

TEST_F(WorldGenerationTest, AFullTilePoolLeavesCellsWithoutTilesAndConsistent)
{
    constexpr uint32_t kFree = 100;
    TaskList* tiles = world().getPool(ObjectCategory::Tiles);
    const uint32_t fill = static_cast<uint32_t>(tiles->getFreeCount()) - kFree;
    for (uint32_t i = 0; i < fill; ++i) {
        ASSERT_NE(TaskList::createBack<TestObject>(tiles, static_cast<int>(i), Vector3{}, DrawLayerId::None, nullptr,
                                                   ObjectCategory::Tiles),
                  nullptr);
    }
    forest().generate(11);
    uint32_t withTile = 0;
    for (uint32_t i = 0; i < kCells; ++i) {
        const MassData* cell = forest().getCell(i);
        if (cell->tile) {
            ++withTile;
            ASSERT_EQ(cell->tile->cell, cell);
            ASSERT_EQ(cell->tile->variant, cell->tileVariant);
            ASSERT_LT(i, kFree) << "the first cells took the free slots";
        } else {
            ASSERT_EQ(cell->tileVariant, 0u) << "no variant without a tile, cell " << i;
        }
    }
    EXPECT_EQ(withTile, kFree);
    EXPECT_EQ(typeAt(64, 16), kPlatinumChest) << "the blocks are built all the same";
}

}  // namespace
