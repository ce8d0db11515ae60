// Solid terrain on the real tables: Dirt joining the Dirt around it, the
// minerals' front faces, quarters lit by their corners and relit when the
// ground changes, and the fading of a wall's front while the player is near.
#include "support/BlockHarness.h"

#include "engine/graphics/ImageListManager.h"
#include "world/block/Dirt.h"
#include "world/block/Mineral.h"

#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <string>
#include <vector>

namespace {

using TerrainTest = BlockHarness;

const WorldHarness::Legend kGround = {
    {'D', WorldHarness::block(BlockType::Dirt)},
    {'S', WorldHarness::block(BlockType::Stone)},
    {'G', WorldHarness::block(BlockType::GoldOre)},
};

// Where the quads of edges go after the quarters, by edge bit.
constexpr uint32_t kEdgeSlot[9] = {0, 4, 5, 0, 6, 0, 0, 0, 7};

struct TilingCase {
    const char* what;
    std::vector<std::string> picture;  // 3 x 3, the Dirt under test in the middle
    uint32_t entry;
    std::map<uint8_t, uint32_t> edgeSteps;  // edge bit to the step it is cut from
};

TEST_F(TerrainTest, DirtTakesTheEntryOfTheDirtAroundItAndAnEdgeOnEveryOtherSideButSolidOnes)
{
    using E = Block::Dirt;
    const TilingCase cases[] = {
        {"Dirt on all four sides", {".D.", "DDD", ".D."}, 11, {}},
        {"Dirt only to the north", {".D.", ".D.", "..."}, 4, {{E::South, 4}, {E::West, 5}, {E::East, 6}}},
        {"alone", {"...", ".D.", "..."}, 0, {{E::South, 4}, {E::North, 5}, {E::West, 6}, {E::East, 7}}},
        // Stone is solid but not Dirt: the entry of a lone block, without
        // the edge toward the Stone (step 4 stays unused).
        {"Stone to the south", {"...", ".D.", ".S."}, 0, {{E::North, 5}, {E::West, 6}, {E::East, 7}}},
        {"ores west and east", {"...", "GDG", "..."}, 0, {{E::South, 4}, {E::North, 5}}},
        {"diagonal Dirt changes nothing", {"D.D", ".D.", "D.D"}, 0,
         {{E::South, 4}, {E::North, 5}, {E::West, 6}, {E::East, 7}}},
        {"Dirt east and south, Stone west", {"...", "SDD", ".D."}, 7, {{E::North, 4}}},
    };
    for (const TilingCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Object*> made = paint(c.picture, 39, 59, kGround);
        auto* dirt = blockAt<Block::Dirt>(40, 60);
        ASSERT_NE(dirt, nullptr);
        EXPECT_EQ(dirt->animEntry, c.entry);
        uint8_t expectedEdges = 0;
        for (const auto& [bit, stepNumber] : c.edgeSteps) {
            expectedEdges |= bit;
            EXPECT_EQ(dirt->texCoords[kEdgeSlot[bit]], frameTexCoords(*dirt->row, c.entry, stepNumber))
                << "edge " << int(bit);
        }
        EXPECT_EQ(dirt->edges, expectedEdges);
        for (uint32_t q = 0; q < 4; ++q) {
            EXPECT_EQ(dirt->texCoords[q], frameTexCoords(*dirt->row, c.entry, q)) << "quarter " << q;
        }
        world().endPlay();
    }
}

TEST_F(TerrainTest, EverySameTypeMaskGivesTheEntryAndEdgesOfTheTilingTable)
{
    struct Row {
        uint32_t mask;
        uint32_t entry;
        uint8_t edges;
    };
    const Row table[] = {{0, 0, 15},  {1, 4, 13},  {4, 1, 7},   {5, 13, 5},  {16, 2, 14}, {17, 6, 12},
                         {20, 7, 6},  {21, 10, 4}, {64, 3, 11}, {65, 15, 9}, {68, 5, 3},  {69, 14, 1},
                         {80, 9, 10}, {81, 12, 8}, {84, 8, 2},  {85, 11, 0}};
    for (const Row& r : table) {
        SCOPED_TRACE(r.mask);
        EXPECT_EQ(Block::Dirt::tilingOf(r.mask).entry, r.entry);
        EXPECT_EQ(Block::Dirt::tilingOf(r.mask).edges, r.edges);
        // The same through the map: Dirt on the sides the mask names.
        std::vector<std::string> picture = {"...", ".D.", "..."};
        if (r.mask & 1) picture[0][1] = 'D';
        if (r.mask & 4) picture[1][2] = 'D';
        if (r.mask & 16) picture[2][1] = 'D';
        if (r.mask & 64) picture[1][0] = 'D';
        paint(picture, 39, 59, kGround);
        auto* dirt = blockAt<Block::Dirt>(40, 60);
        ASSERT_NE(dirt, nullptr);
        EXPECT_EQ(dirt->animEntry, r.entry);
        EXPECT_EQ(dirt->edges, r.edges) << "no other solid ground around, so every edge shows";
        // Its entry holds the four quarters and one step per edge.
        const AnimationEntry& entry = dirt->row->entries[r.entry];
        EXPECT_EQ(entry.seqLen, 4u + static_cast<uint32_t>(std::popcount(static_cast<unsigned>(r.edges))));
        ASSERT_TRUE(step());
        // Quarters and edges in the objects layer (its neighbours' too).
        EXPECT_GE(quads(DrawLayerId::Objects).size(), 4u + std::popcount(static_cast<unsigned>(r.edges)));
        world().endPlay();
    }
}

TEST_F(TerrainTest, ALonePieceOfDirtDrawsItsQuartersThenItsEdgesAndItsHitBox)
{
    auto* dirt = made<Block::Dirt>(paint({"D"}, 40, 60, kGround));
    ASSERT_TRUE(step());
    const std::vector<WorldHarness::Quad> drawn = quads(DrawLayerId::Objects);
    ASSERT_EQ(drawn.size(), 8u);
    for (uint32_t q = 0; q < 8; ++q) {
        SCOPED_TRACE(q);
        EXPECT_EQ(drawn[q][0].u, dirt->texCoords[q][0]);
        EXPECT_EQ(drawn[q][3].v, dirt->texCoords[q][10]);
        EXPECT_EQ(drawn[q][0].x, dirt->quads[q][0].x);
        EXPECT_EQ(drawn[q][0].r, 1.0f) << "lit from every side";
    }
    // The top face is lifted 64 up the screen; the front face hangs to the
    // cell's southern edge.
    EXPECT_EQ(dirt->quads[0][0].y, dirt->cell->centre.z - 16 - 64);
    EXPECT_EQ(dirt->quads[4][3].y, dirt->cell->centre.z + 16);
    EXPECT_EQ(quads(DrawLayerId::HitBoxes).size(), 1u);
}

TEST_F(TerrainTest, AMineralShowsItsFrontFaceOnlyWithoutSolidGroundSouthAndRelightsWhenThatGoes)
{
    // A Stone walled in, with Dirt to its south.
    paint({"SSS",
           "SSS",
           "SDS"},
          39, 59, kGround);
    auto* stone = blockAt<Block::Mineral>(40, 60);
    auto* dirt = blockAt<Block::Dirt>(40, 61);
    ASSERT_NE(stone, nullptr);
    ASSERT_NE(dirt, nullptr);
    EXPECT_FALSE(stone->frontFace);
    ASSERT_TRUE(step());
    EXPECT_FALSE(world().lightingDirty);
    // Lit only through its neighbours: two steps from every open side.
    EXPECT_EQ(stone->light, (std::array<uint8_t, 4>{6, 6, 6, 6}));
    // Its quarters in the brightness of their corners.
    for (uint32_t k = 0; k < 4; ++k) {
        EXPECT_EQ(stone->texCoords[k], frameTexCoords(*stone->row, 0, k));
    }
    auto quartersOf = [&](const Block::Mineral& m) {
        std::vector<WorldHarness::Quad> found;
        for (const WorldHarness::Quad& q : quads(DrawLayerId::Objects)) {
            for (uint32_t k = 0; k < 5; ++k) {
                if (q[0].x == m.quads[k][0].x && q[0].y == m.quads[k][0].y && q[0].u == m.texCoords[k][0] &&
                    q[0].v == m.texCoords[k][1]) {
                    found.push_back(q);
                }
            }
        }
        return found;
    };
    std::vector<WorldHarness::Quad> drawn = quartersOf(*stone);
    ASSERT_EQ(drawn.size(), 4u) << "no front face";
    for (const WorldHarness::Quad& q : drawn) {
        EXPECT_EQ(q[0].r, 0.95f);
        EXPECT_EQ(q[0].a, stone->alpha);
    }

    dirt->hitPoints = 0;
    ASSERT_TRUE(step());
    EXPECT_EQ(cell(40, 61).block, nullptr);
    EXPECT_TRUE(stone->frontFace) << "it looked again when the Dirt went";
    EXPECT_EQ(stone->texCoords[Block::Mineral::kFrontStep], frameTexCoords(*stone->row, 0, Block::Mineral::kFrontStep));
    EXPECT_TRUE(world().lightingDirty) << "relit at the next step";
    ASSERT_TRUE(step());
    EXPECT_EQ(stone->light, (std::array<uint8_t, 4>{7, 7, 8, 8}));
    drawn = quartersOf(*stone);
    ASSERT_EQ(drawn.size(), 5u);
    EXPECT_EQ(drawn[2][0].r, 1.0f);
    EXPECT_EQ(drawn[0][0].r, 0.985f);
    EXPECT_EQ(drawn[4][0].r, 1.0f) << "the front face is lit by no corner";
}

TEST_F(TerrainTest, AWallFadesAtItsFrontWhileThePlayerIsNearAndComesBackWhenThePlayerLeaves)
{
    const std::vector<Object*> column = paint({"S",
                                               "S",
                                               "S"},
                                              40, 60, kGround);
    const auto alphaOf = [&](size_t i) { return static_cast<Block::Mineral*>(column[i])->alpha; };
    ASSERT_TRUE(step(50));
    EXPECT_NEAR(alphaOf(0), 0.95f, 1e-4) << "nothing north of it";
    EXPECT_NEAR(alphaOf(1), 0.95f, 1e-4) << "one wall north of it";
    EXPECT_EQ(alphaOf(2), 1.0f) << "two walls north of it: not at the front";
    ASSERT_TRUE(step(60));
    EXPECT_EQ(alphaOf(0), 0.9f);
    EXPECT_EQ(alphaOf(2), 1.0f);
    for (const WorldHarness::Quad& q : quads(DrawLayerId::Objects)) {
        EXPECT_TRUE(q[0].a == 0.9f || q[0].a == 1.0f) << q[0].a;
    }

    // Far away, the world still runs there but the chunk is not near.
    viewPoint = Vector3{column[0]->position.x + 700.0f, 0.0f, column[0]->position.z};
    ASSERT_TRUE(step(50));
    EXPECT_NEAR(alphaOf(0), 0.95f, 1e-4);
    ASSERT_TRUE(step(60));
    EXPECT_EQ(alphaOf(0), 1.0f);
}

}  // namespace
