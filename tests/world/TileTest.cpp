// Floor tiles: the quad and texture coordinates of each variant, the shade
// under a block, the per-frame pass over the active range, and what happens
// without the tile image.
#include "world/Tile.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/object/ChunkNode.h"
#include "world/WorldContext.h"

#include "support/GeneratedCells.h"
#include "support/SharedWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// Puts single tiles into the shared world without starting a game. The tests make tiles with make,
// run draw or the whole pass, and then read layer 0 in two stages: nodes are what the pass queued,
// quads are what drawing wrote into the vertex batch.
class TileTest : public SharedWorldTest {
protected:
    Tile::Tile* make(uint32_t column, uint32_t row, uint32_t variant = 0)
    {
        // A cell is 32 units wide, so column 5, row 9 has its centre at 5 * 32 + 16 = 176 and 9 *
        // 32 + 16 = 304.
        MassData* cell = world().map->getCell(column, row);
        auto* tile = TaskList::createBack<Tile::Tile>(world().getPool(ObjectCategory::Tiles), cell, cell->centre,
                                                      variant);
        // The constructor is given the cell, but the link back from the cell is made here. Without
        // it the deletion tests would find a null cell->tile whether or not the tile cleared it.
        cell->tile = tile;
        cell->tileVariant = variant;
        return tile;
    }
    // The quads layer 0's batch holds: four vertices each.
    const VERTEX_PCTM* vertices() const { return world().getDrawLayer(DrawLayerId::Tiles)->getVertices()->data(); }
    uint32_t quadCount() const { return world().getDrawLayer(DrawLayerId::Tiles)->getVertices()->used() / 4; }
    uint32_t drawNodeCount() const
    {
        // Queued nodes, not quads: after Tile::rebuildDrawList this is set while the batch stays
        // empty until drawNodes runs.
        return world().getDrawLayer(DrawLayerId::Tiles)->getNodes()->getActiveCount();
    }
};

TEST_F(TileTest, EachVariantSamplesTheCellTheGeneratorDrewIt)
{
    // The tile image's variants as the art generator drew them.
    const std::map<std::string, imagekit::Rect> cells = builtCells("tile");
    float width = 0.0f;
    float height = 0.0f;
    float slice = 0.0f;
    // getImageInfo returns true on failure, hence the ASSERT_FALSE. Width and height are divisors
    // below, so the test must stop here if the look-up failed.
    ASSERT_FALSE(getImageInfo(&width, &height, &slice, Tile::Tile::kList, Tile::Tile::kImage));
    for (uint32_t variant : {0u, 1u, 7u}) {
        SCOPED_TRACE(testing::Message() << "variant " << variant);
        const auto cell = cells.find("variant" + std::to_string(variant));
        ASSERT_NE(cell, cells.end());
        const imagekit::Rect& r = cell->second;
        // Pixels become fractions of the image size, as texture coordinates need.
        const float left = static_cast<float>(r.left) / width;
        const float top = static_cast<float>(r.top) / height;
        const float right = static_cast<float>(r.right) / width;
        const float bottom = static_cast<float>(r.bottom) / height;

        const Tile::Tile* tile = make(64, 252, variant);
        ASSERT_NE(tile, nullptr);
        // Three values per corner, u, v and slice, in the order top left, top right, bottom left,
        // bottom right. The corners below follow the same order.
        EXPECT_EQ(tile->texCoords, (std::array<float, 12>{left, top, slice, right, top, slice, left, bottom, slice,
                                                          right, bottom, slice}));
        // 32 x 32 around the cell's centre (2064, 8080), on the ground.
        const std::array<std::array<float, 2>, 4> corners = {{{2048, 8064}, {2080, 8064}, {2048, 8096}, {2080, 8096}}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(tile->corners[i].x, corners[i][0]) << "corner " << i;
            EXPECT_EQ(tile->corners[i].y, corners[i][1]) << "corner " << i;
        }
        EXPECT_EQ(tile->category, ObjectCategory::Tiles);
        EXPECT_EQ(tile->drawLayer, DrawLayerId::Tiles);
    }
}

TEST_F(TileTest, ATileRegistersInItsChunkAndLeavesItAndItsCellWhenDeleted)
{
    Tile::Tile* tile = make(5, 9);  // centre (176, 304): chunk row 2, column 1
    // getAs below follows the handle to the node, so it must be valid first.
    ASSERT_TRUE(tile->chunkNode.isValid());
    auto* node = tile->chunkNode.getAs<ChunkNode>();
    // Chunks are 128 units wide, 32 to a row: 176 / 128 gives column 1 and 304 / 128 gives row 2,
    // so the index is 65.
    EXPECT_EQ(node->chunk->index, 2u * 32u + 1u);
    EXPECT_EQ(node->object, tile);
    // Fetched from the map before the delete, since tile->cell can't be read afterwards.
    MassData* cell = world().map->getCell(5, 9);
    delete tile;
    EXPECT_EQ(world().activeChunks->getNodes().getActiveCount(), 0u);
    EXPECT_EQ(cell->tile, nullptr);
}

TEST_F(TileTest, ACoveredTileIsDrawnDarkerAndAnOpenOneWhite)
{
    struct Case {
        uint32_t coverCount;
        std::array<float, 4> colour;
    };
    // Covers of 2 and 1 expect the same shade: it depends on being covered at all, not on how many
    // blocks lie above.
    const Case cases[] = {
        {0, {1.0f, 1.0f, 1.0f, 1.0f}},
        {2, {0.55f, 0.55f, 0.65f, 1.0f}},
        {1, {0.55f, 0.55f, 0.65f, 1.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cover " << c.coverCount);
        // Empties the batch so that the count of one quad below belongs to this case alone.
        world().getDrawLayer(DrawLayerId::Tiles)->clear();
        Tile::Tile* tile = make(3, 3);
        tile->cell->coverCount = c.coverCount;
        tile->draw();
        ASSERT_EQ(quadCount(), 1u);
        for (int v = 0; v < 4; ++v) {
            const VERTEX_PCTM& vertex = vertices()[v];
            EXPECT_EQ((std::array<float, 4>{vertex.r, vertex.g, vertex.b, vertex.a}), c.colour) << "vertex " << v;
            // Corner v starts at texCoords[3 * v]: for v = 2, u is element 6 and the slice element
            // 8.
            EXPECT_EQ(vertex.u, tile->texCoords[3 * v]);
            EXPECT_EQ(vertex.slice, tile->texCoords[3 * v + 2]);
            EXPECT_EQ(vertex.m3, 0.0f) << "no mask";
        }
        // The shade is put on the vertices while drawing. Were it stored in the tile, a tile
        // uncovered later would stay dark.
        EXPECT_EQ(tile->colour, (std::array<float, 4>{1, 1, 1, 1})) << "the tile's own colour stays";
        delete tile;
    }
}

TEST_F(TileTest, ThePassUpdatesAndDrawsOnlyTheTilesOfTheActiveRange)
{
    Tile::Tile* inside = make(1, 1);     // chunk 0
    Tile::Tile* beyond = make(20, 100);  // chunk row 25, column 5
    // The range ends at 200, which is in chunk column 1 and row 1, far short of column 5, row 25.
    world().activeChunks->setActiveRange(0.0f, 0.0f, 200.0f, 200.0f);
    for (int frame = 1; frame <= 3; ++frame) {
        // The nodes of the last frame must go first, or the count below would grow by one each
        // frame.
        world().getDrawLayer(DrawLayerId::Tiles)->clear();
        Tile::rebuildDrawList();
        EXPECT_EQ(inside->frameCounter, static_cast<uint32_t>(frame));
        EXPECT_EQ(beyond->frameCounter, 0u) << "frozen outside the range";
        EXPECT_EQ(drawNodeCount(), 1u);
    }
    // The nodes of the third frame are still queued, because the layer is cleared before a pass
    // and not after it.
    world().getDrawLayer(DrawLayerId::Tiles)->drawNodes();
    EXPECT_EQ(quadCount(), 1u);
    EXPECT_EQ(vertices()[0].x, inside->corners[0].x);
}

TEST_F(TileTest, LayerZeroTakesAtMost4096TilesAFrame)
{
    // A tile in every cell and the whole map active: every tile is updated,
    // the first 4096 are drawn and the rest find the layer full.
    for (uint32_t i = 0; i < MapData::kCellCount; ++i) {
        // Index to cell: the remainder by the column count is the column, the quotient the row.
        ASSERT_NE(make(i % MapData::kColumns, i / MapData::kColumns), nullptr) << i;
    }
    world().activeChunks->setActiveRange(0.0f, 0.0f, 4096.0f, 8192.0f);
    world().getDrawLayer(DrawLayerId::Tiles)->clear();
    Tile::rebuildDrawList();
    // The pass gathers all 32768 tiles in passNodes before the layer's own limit comes into play.
    EXPECT_EQ(world().passNodes->getActiveCount(), MapData::kCellCount);
    EXPECT_EQ(drawNodeCount(), 4096u);
    world().getDrawLayer(DrawLayerId::Tiles)->drawNodes();
    EXPECT_EQ(quadCount(), 4096u);
    TaskList::Iterator it = world().getPool(ObjectCategory::Tiles)->iterate();
    while (Task* task = it.next()) {
        // Being refused by the full layer must not stop a tile's update: 28672 tiles are counted
        // up here without being drawn.
        ASSERT_EQ(static_cast<Tile::Tile*>(task)->frameCounter, 1u);
    }
}

TEST_F(TileTest, WithoutTheTileImageTilesAreStillMadeRegisteredAndDrawnDegenerate)
{
    // No tile image to look up: an image list manager without the list.
    ImageListManager empty;
    ImageListManager* const real = ImageListManager::installed();
    // The empty manager is installed just for the making of the tile, when the image is looked up.
    // It is put back before the first assertion, because a failed ASSERT would leave the test with
    // a pointer to a dead local installed.
    ImageListManager::install(&empty);
    Tile::Tile* tile = make(2, 2, 1);
    ImageListManager::install(real);

    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->chunkNode.isValid());
    EXPECT_EQ(tile->texCoords, (std::array<float, 12>{}));
    // A failed look-up leaves the corners at zero as well as the texture coordinates, so the quad
    // has no area.
    for (const Vector3& corner : tile->corners) {
        EXPECT_EQ(corner.x, 0.0f);
        EXPECT_EQ(corner.y, 0.0f);
    }
    world().activeChunks->setActiveRange(0.0f, 0.0f, 100.0f, 100.0f);
    Tile::rebuildDrawList();
    world().getDrawLayer(DrawLayerId::Tiles)->drawNodes();
    EXPECT_EQ(quadCount(), 1u) << "a degenerate quad, drawn as nothing";
}

TEST_F(TileTest, EndingTheGameDeletesEveryTile)
{
    for (uint32_t i = 0; i < 300; ++i) {
        // Fills rows 0 and 1 and the first 44 cells of row 2.
        make(i % 128, i / 128);
    }
    world().endPlay();
    EXPECT_EQ(world().getPool(ObjectCategory::Tiles)->getActiveCount(), 0u);
    EXPECT_EQ(world().activeChunks->getNodes().getActiveCount(), 0u);
    // The one-number getCell takes a cell index; 5 is column 5 of row 0, which got a tile above.
    EXPECT_EQ(world().map->getCell(5)->tile, nullptr);
}

}  // namespace
