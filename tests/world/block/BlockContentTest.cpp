// The world's art and tables as the build packed them, read by the game's
// own readers: the tables load against the packed object list, every block
// class has a row it can stand on, every image of a list has the list's
// size, every frame lies inside its image, and each row holds the entries
// and steps its class plays.
#include "engine/graphics/DecodedImage.h"
#include "engine/graphics/ImageDecoding.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/io/Archive.h"
#include "engine/io/FileList.h"
#include "world/block/BlockType.h"
#include "world/tables/DataTables.h"

#include "support/SharedWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kArchive = std::string(QD_BINARY_DIR) + "/data/game.dat";

std::vector<uint8_t> packed(Archive& archive, const std::string& name)
{
    const ArchiveEntry* entry = archive.find(name);
    if (!entry) {
        ADD_FAILURE() << name << " is not packed";
        return {};
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(Archive::readBufferSize(*entry)));
    uint32_t size = 0;
    EXPECT_TRUE(archive.readEntry(*entry, bytes.data(), bytes.size(), size)) << name;
    bytes.resize(size);
    return bytes;
}

// What a block class plays: the entries of its row and, for each, the
// steps of its sequence (0: any).
struct ClassArt {
    BlockType type;
    std::vector<uint32_t> steps;
};

std::vector<ClassArt> classArt()
{
    std::vector<ClassArt> art = {
        {BlockType::Grass, {120}},        {BlockType::Pot, {0}},          {BlockType::WoodenBox, {0}},
        {BlockType::GoldChest, {0}},      {BlockType::AppleTree, {0, 0}}, {BlockType::AppleTreeLeaf, {2, 2, 2}},
        {BlockType::PlatinumChest, {0}},  {BlockType::GoldenMushroom, {0}},
    };
    // Dirt: four quarters and one step per edge of each of its 16 looks.
    art.push_back({BlockType::Dirt, std::vector<uint32_t>(16, 0)});
    for (uint32_t t = toIndex(BlockType::AppleSeeding); t <= toIndex(BlockType::Hydrangea); ++t) {
        art.push_back({static_cast<BlockType>(t), {120}});
    }
    for (BlockType t : {BlockType::Stone, BlockType::Sand, BlockType::Clay, BlockType::CoalOre, BlockType::CopperOre,
                        BlockType::IronOre, BlockType::GoldOre, BlockType::DiamondOre, BlockType::CopperBlock,
                        BlockType::GoldBlock}) {
        art.push_back({t, {5}});  // four quarters and the front face
    }
    return art;
}

using BlockContentTest = SharedWorldTest;

TEST_F(BlockContentTest, ThePackedTablesReadAgainstThePackedObjectList)
{
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable()) << kArchive;
    // The game registered the packed object list at its loading step.
    float width = 0;
    float height = 0;
    ASSERT_FALSE(getImageInfo(&width, &height, nullptr, DataTables::kObjectList, nullptr));

    DataTables tables;
    const std::vector<uint8_t> blocks = packed(archive, "data/game/file/block.txt");
    const std::vector<uint8_t> items = packed(archive, "data/game/file/item.txt");
    const std::vector<uint8_t> drops = packed(archive, "data/game/file/drop.txt");
    const std::vector<uint8_t> characters = packed(archive, "data/game/file/character.txt");
    EXPECT_FALSE(tables.loadBlocks(blocks.data(), blocks.size()));
    EXPECT_FALSE(tables.loadItems(items.data(), items.size()));
    EXPECT_FALSE(tables.loadDrops(drops.data(), drops.size()));
    EXPECT_FALSE(tables.loadCharacters(characters.data(), characters.size()));
    EXPECT_EQ(tables.getBlockCount(), 78u);
    EXPECT_EQ(tables.getItemCount(), 72u);
    EXPECT_GE(tables.getDropCount(), 6u);
    EXPECT_EQ(tables.getCharacterCount(), 6u);
    for (uint32_t table : {1u, 2u, 4u, 5u}) {
        ASSERT_NE(tables.getDropTable(table), nullptr);
        EXPECT_GT(tables.getDropTable(table)->pairCount, 0u) << "drop table " << table;
    }

    // Every frame of every block and item row lies inside the list's size.
    auto framesInside = [&](const AnimatedRow& row, const std::string& what) {
        for (uint32_t e = 0; e < row.entryCount; ++e) {
            const AnimationEntry& entry = row.entries[e];
            for (uint32_t f = 0; f < entry.frameCount; ++f) {
                const float* r = entry.rects[f];
                EXPECT_TRUE(0 <= r[0] && r[0] < r[2] && r[2] <= width && 0 <= r[1] && r[1] < r[3] && r[3] <= height)
                    << what << " entry " << e << " frame " << f;
            }
        }
    };
    for (uint32_t t = 0; t < tables.getBlockCount(); ++t) {
        framesInside(*tables.getBlockRow(t), "block " + std::to_string(t));
    }
    for (uint32_t id = 1; id < tables.getItemCount(); ++id) {
        const ItemRow& row = *tables.getItemRow(id);
        EXPECT_GE(row.entryCount, 1u) << "item " << id << " has no icon";
        framesInside(row, "item " + std::to_string(id));
    }
}

TEST_F(BlockContentTest, EveryBlockClassHasARowToStandOnAndTheEntriesItPlays)
{
    const DataTables& tables = *world().dataTables;
    const std::vector<ClassArt> art = classArt();
    ASSERT_EQ(art.size(), 41u);
    for (const ClassArt& c : art) {
        SCOPED_TRACE(toIndex(c.type));
        const BlockRow* row = tables.getBlockRow(toIndex(c.type));
        ASSERT_NE(row, nullptr);
        EXPECT_GE(row->hitPoints, 1);
        const float* b = row->hitBox;
        EXPECT_LE(b[2] - b[0], 128.0f);
        EXPECT_LE(b[3] - b[1], 128.0f);
        EXPECT_TRUE(b[0] <= 0 && 0 <= b[2] && b[1] <= 0 && 0 <= b[3] && b[4] <= 0 && 0 <= b[5])
            << "the box holds the position";
        ASSERT_EQ(row->entryCount, c.steps.size());
        for (uint32_t e = 0; e < row->entryCount; ++e) {
            const AnimationEntry& entry = row->entries[e];
            EXPECT_FALSE(entry.isEmpty());
            if (c.steps[e] != 0) {
                EXPECT_EQ(entry.seqLen, c.steps[e]) << "entry " << e;
            }
        }
    }
    // Dirt: each look holds its four quarters and at most four edges.
    const BlockRow& dirt = *tables.getBlockRow(toIndex(BlockType::Dirt));
    for (uint32_t e = 0; e < dirt.entryCount; ++e) {
        EXPECT_GE(dirt.entries[e].seqLen, 4u);
        EXPECT_LE(dirt.entries[e].seqLen, 8u);
    }
    EXPECT_EQ(dirt.entries[0].seqLen, 8u) << "a lone block shows every edge";
    EXPECT_EQ(dirt.entries[11].seqLen, 4u) << "one among Dirt shows none";
}

TEST_F(BlockContentTest, EveryImageOfTheWorldsListsHasTheListsSize)
{
    Archive archive(kArchive);
    ASSERT_TRUE(archive.isUsable()) << kArchive;
    for (const char* path : {"data/game/image/entity/object/object.list", "data/game/image/entity/tile/tile.list",
                             "data/game/image/entity/effectadd/effectadd.list",
                             "data/game/image/entity/effectalpha/effectalpha.list"}) {
        SCOPED_TRACE(path);
        const std::vector<uint8_t> bytes = packed(archive, path);
        const FileList list(bytes.data(), bytes.size());
        ASSERT_GT(list.getCount(), 0u);
        float width = 0;
        float height = 0;
        ASSERT_FALSE(getImageInfo(&width, &height, nullptr, path, nullptr)) << "the game loaded the list";
        for (uint32_t i = 0; i < list.getCount(); ++i) {
            const std::vector<uint8_t> png = packed(archive, list.getName(i));
            ImageMetadata metadata;
            DecodedImage decoded;
            ASSERT_EQ(loadImageFromMemory(png.data(), png.size(), 0, &metadata, decoded), host::hr::S_OK)
                << list.getName(i);
            EXPECT_EQ(static_cast<float>(metadata.width), width) << list.getName(i);
            EXPECT_EQ(static_cast<float>(metadata.height), height) << list.getName(i);
        }
    }
    // Nine 32 x 32 floor tiles side by side.
    float tileWidth = 0;
    float tileHeight = 0;
    ASSERT_FALSE(getImageInfo(&tileWidth, &tileHeight, nullptr, "data/game/image/entity/tile/tile.list", "tile.png"));
    EXPECT_GE(tileWidth, 288.0f);
    EXPECT_GE(tileHeight, 32.0f);
}

}  // namespace
