// The chunk and box registry: box numbering and the per-chunk tables, the
// smallest box that holds an object's ground rectangle, and the boxes a
// query gathers from.
#include "world/registry/ChunkAndBoxManager.h"

#include "engine/object/ObjectNode.h"

#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>
#include <vector>

namespace {

using Manager = ChunkAndBoxManager;
// The first four values are the ground rectangle relative to the object's position: lowest x,
// lowest z, highest x, highest z. It reaches 14 units each way, so an object less than 14 from a
// chunk edge spans two chunks.
constexpr HitBox kBox28{-14.0f, -14.0f, 14.0f, 14.0f, 0.0f, 28.0f};

// The chunks a box covers, straight from the numbering.
std::set<uint32_t> chunksOfBox(uint32_t box)
{
    // Boxes 0 to 2047 are the single chunks, and the box number is the chunk number.
    if (box < Manager::kFirstVerticalPair) {
        return {box};
    }
    if (box < Manager::kFirstHorizontalPair) {
        // Vertical pairs are numbered by their upper chunk. Each row has all 32 of them, so the
        // offset is the chunk index: box 2049 gives chunks 1 and 33.
        const uint32_t c = box - Manager::kFirstVerticalPair;
        return {c, c + 32};
    }
    if (box < Manager::kFirstSquare) {
        const uint32_t j = box - Manager::kFirstHorizontalPair;
        // A row holds only 31 horizontal pairs, because column 31 has no right neighbour. j / 31
        // is the row, and adding it skips that missing column: box 4095 has j = 31, so c = 32 and
        // the pair is 32 and 33.
        const uint32_t c = j + j / 31;
        return {c, c + 1};
    }
    const uint32_t j = box - Manager::kFirstSquare;
    // Squares are numbered by their upper-left chunk, with 31 to a row like the horizontal pairs.
    // Box 6079 has j = 31 and covers 32, 33, 64 and 65.
    const uint32_t c = j + j / 31;
    return {c, c + 1, c + 32, c + 33};
}

// Where a 28 x 28 object stands so that it registers in the box: at the
// centre of the chunks the box covers.
Vector3 centreOfBox(uint32_t box)
{
    const std::set<uint32_t> cs = chunksOfBox(box);
    float x = 0.0f;
    float z = 0.0f;
    for (uint32_t c : cs) {
        // Averaging the chunk centres puts the object on the edge or corner that the chunks share.
        // For box 4064 x is (64 + 192) / 2 = 128 and z is 64, so a 28-wide object reaches into
        // both chunks.
        x += static_cast<float>(c % 32) * 128.0f + 64.0f;
        z += static_cast<float>(c / 32) * 128.0f + 64.0f;
    }
    return Vector3{x / static_cast<float>(cs.size()), 0.0f, z / static_cast<float>(cs.size())};
}

// These tests look at the registry from both sides: add and findBox pick a box for an object, and
// collect lists the objects in boxes around a given chunk and slot. Slots 0 to 7 lead from a chunk
// to the box shared with a neighbour, clockwise from the one above, and slot 8 is the chunk's own
// box. chunksOfBox works out coverage separately from the registry's tables, so it can check them.
class ChunkAndBoxManagerTest : public ::testing::Test {
protected:
    TestObject* make(int id, const Vector3& at, const HitBox& box = kBox28,
                     ObjectCategory category = ObjectCategory::Enemies)
    {
        return TaskList::createBack<TestObject>(&objects, id, at, DrawLayerId::None, nullptr, category, box);
    }
    // Ids of what a query lists, in order.
    std::vector<int> query(uint32_t chunk, uint32_t slot, ObjectCategory category = ObjectCategory::Enemies)
    {
        // A refused query does not touch result, so ids() would then show what the previous query
        // left there.
        boxes.collect(&result, chunk, category, slot);
        return ids();
    }
    std::vector<int> ids() const
    {
        std::vector<int> out;
        TaskList::Iterator it = result.iterate();
        while (Task* node = it.next()) {
            out.push_back(static_cast<TestObject*>(static_cast<ObjectNode*>(node)->object)->id);
        }
        return out;
    }
    // One object in every box, its id the box number.
    void fillEveryBox()
    {
        for (uint32_t box = 0; box < Manager::kBoxCount; ++box) {
            // Using the box number as the id lets a query's output be read directly as a list of
            // boxes.
            BoxNode* node = boxes.add(make(static_cast<int>(box), centreOfBox(box)));
            // A failed ASSERT leaves this helper but not the test that called it.
            ASSERT_NE(node, nullptr) << "box " << box;
            ASSERT_EQ(node->box->index, box);
        }
    }

    Manager boxes{0.0f, 0.0f, 4096.0f, 8192.0f};
    // fillEveryBox makes one object for each of the 8001 boxes, so the list needs at least that
    // many slots.
    TaskList objects{kTestObjectSlotSize, 8192};
    TaskList result{kObjectNodeSlotSize, 8192};
};

TEST_F(ChunkAndBoxManagerTest, EveryBoxBelongsToEachChunkItCoversAndToNoOther)
{
    // Across the nine box slots of all chunks, each box appears once for each
    // chunk it covers, in the slot that points from the chunk to its partners.
    std::vector<std::set<uint32_t>> owners(Manager::kBoxCount);
    for (uint32_t chunk = 0; chunk < Manager::kChunkCount; ++chunk) {
        for (uint32_t slot = 0; slot < Manager::kSlotCount; ++slot) {
            const int32_t box = boxes.getChunkBox(chunk, slot);
            // At the grid's edge a slot has no box, because its partner chunk would lie outside.
            if (box == Manager::kNone) {
                continue;
            }
            ASSERT_LT(box, static_cast<int32_t>(Manager::kBoxCount));
            // insert reports false when the chunk is already recorded, which means two slots of
            // one chunk name the same box.
            EXPECT_TRUE(owners[box].insert(chunk).second) << "box " << box << " twice for chunk " << chunk;
            const int32_t neighbour = boxes.getNeighbour(chunk, slot);
            ASSERT_NE(neighbour, Manager::kNone) << "a box with a chunk beyond the edge";
            // For a pair or square the neighbour is the chunk the slot points to; for slot 8 it is
            // the chunk itself, which its own box also covers.
            EXPECT_TRUE(chunksOfBox(static_cast<uint32_t>(box)).count(static_cast<uint32_t>(neighbour)));
        }
    }
    for (uint32_t box = 0; box < Manager::kBoxCount; ++box) {
        // Comparing whole sets finds missing owners as well as extra ones.
        EXPECT_EQ(owners[box], chunksOfBox(box)) << "box " << box;
    }
}

TEST_F(ChunkAndBoxManagerTest, CornerChunksHaveOnlyTheBoxesAndNeighboursInsideTheGrid)
{
    struct Case {
        uint32_t chunk;
        std::array<int32_t, 9> boxes;
        std::array<int32_t, 9> neighbours;
    };
    // Shared boxes take their number from the upper or left chunk. For chunk 2016 (row 63, column
    // 0) slot 0 is the pair with chunk 1984 above, 2048 + 1984 = 4032, and slot 2 is 4064 + 63 *
    // 31 = 6017. Chunk 33 has neighbours on each side, so it fills all nine slots.
    const Case cases[] = {
        {0, {-1, -1, 4064, 6048, 2048, -1, -1, -1, 0}, {-1, -1, 1, 33, 32, -1, -1, -1, 0}},
        {31, {-1, -1, -1, -1, 2079, 6078, 4094, -1, 31}, {-1, -1, -1, -1, 63, 62, 30, -1, 31}},
        {2016, {4032, 7970, 6017, -1, -1, -1, -1, -1, 2016}, {1984, 1985, 2017, -1, -1, -1, -1, -1, 2016}},
        {2047, {4063, -1, -1, -1, -1, -1, 6047, 8000, 2047}, {2015, -1, -1, -1, -1, -1, 2046, 2014, 2047}},
        {33, {2049, 6049, 4096, 6080, 2081, 6079, 4095, 6048, 33}, {1, 2, 34, 66, 65, 64, 32, 0, 33}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chunk " << c.chunk);
        for (uint32_t slot = 0; slot < 9; ++slot) {
            EXPECT_EQ(boxes.getChunkBox(c.chunk, slot), c.boxes[slot]) << "slot " << slot;
            EXPECT_EQ(boxes.getNeighbour(c.chunk, slot), c.neighbours[slot]) << "slot " << slot;
        }
    }
    EXPECT_EQ(boxes.getChunkBox(2048, 8), Manager::kNone);
    EXPECT_EQ(boxes.getChunkBox(0, 9), Manager::kNone);
}

TEST_F(ChunkAndBoxManagerTest, AnObjectRegistersInTheSmallestBoxThatHoldsIt)
{
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        Vector3 at;
        HitBox box;
        int32_t expected;  // box number, or -1 for no registration
    };
    // Both the position and the rectangle count. At x = -1 the corners -15 and 13 both truncate to
    // column 0, so it registers. At 4090 the right corner 4104 is past the edge but the position
    // is in column 31; at 4100 the position itself is outside, so it is refused. The 129-wide
    // corners, -0.5 and 128.5, would fall in columns 0 and 1, yet the width alone rules it out.
    const Case cases[] = {
        {"inside chunk 0", {64, 0, 64}, kBox28, 0},
        {"across chunks 0 and 1", {128, 0, 64}, kBox28, 4064},
        {"across chunks 0 and 32", {64, 0, 128}, kBox28, 2048},
        {"across chunks 0, 1, 32, 33", {128, 0, 128}, kBox28, 6048},
        {"just left of the grid: column 0 by truncation", {-1, 0, 64}, kBox28, 0},
        {"left of the grid", {-200, 0, 64}, kBox28, -1},
        {"right of the grid", {4100, 0, 64}, kBox28, -1},
        {"below the grid", {64, 0, 8200}, kBox28, -1},
        {"last chunk", {4090, 0, 8190}, kBox28, 2047},
        {"corners beyond the right edge still fit the last column", {4090, 0, 64}, kBox28, 31},
        {"129 wide", {64, 0, 64}, {-64.5f, -1, 64.5f, 1, 0, 1}, -1},
        {"129 tall", {64, 0, 64}, {-1, -64.5f, 1, 64.5f, 0, 1}, -1},
        {"128 wide fits a pair", {128, 0, 64}, {-64, -1, 64, 1, 0, 1}, 4064},
        {"a point", {300, 0, 300}, {0, 0, 0, 0, 0, 0}, 66},
        {"rectangle wholly in the chunk to the right", {64, 0, 64}, {100, -4, 120, 4, 0, 1}, -1},
        {"rectangle wholly in the chunk above", {64, 0, 200}, {-4, -100, 4, -80, 0, 1}, -1},
        {"infinite extent", {64, 0, 64}, {-kInf, -1, 1, 1, 0, 1}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxNode* node = boxes.add(make(0, c.at, c.box));
        if (c.expected < 0) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->box->index, static_cast<uint32_t>(c.expected));
        // A shared box can be named from each chunk it covers: 4064 is slot 2 of chunk 0 and slot
        // 6 of chunk 1. The stored chunk and slot must lead back to the same box, whichever chunk
        // was used.
        EXPECT_EQ(boxes.getChunkBox(node->chunk, node->slot), c.expected);
        delete node;
    }
}

TEST_F(ChunkAndBoxManagerTest, FindBoxNamesTheSlotFromTheCornersChunks)
{
    // Chunk 330 (row 10, column 10) spans x 1280-1408 and z 1280-1408.
    const uint32_t chunk = 330;
    struct Case {
        float x, z;
        uint32_t slot;
    };
    // At (1408, 1280) the corners run over x 1394 to 1422 and z 1266 to 1294, columns 10 and 11
    // and rows 9 and 10, which is the square up and to the right: slot 1. The position itself is
    // already in column 11 there, but findBox answers for the chunk it is given.
    const Case cases[] = {
        {1344, 1344, 8}, {1344, 1280, 0}, {1408, 1280, 1}, {1408, 1344, 2}, {1408, 1408, 3},
        {1344, 1408, 4}, {1280, 1408, 5}, {1280, 1344, 6}, {1280, 1280, 7},
        {1500, 1344, Manager::kNoSlot},  // wholly in another chunk
    };
    for (const Case& c : cases) {
        EXPECT_EQ(boxes.findBox(chunk, Vector3{c.x, 0, c.z}, kBox28), c.slot) << c.x << ", " << c.z;
    }
    EXPECT_EQ(boxes.findBox(Manager::kChunkCount, Vector3{64, 0, 64}, kBox28), Manager::kNoSlot);
}

TEST_F(ChunkAndBoxManagerTest, AQueryGathersEveryBoxThatSharesAChunkWithTheAskersBox)
{
    fillEveryBox();
    struct Case {
        const char* name;
        uint32_t chunk;
        uint32_t slot;
        size_t boxes;
    };
    // Placed by their centres, boxes form a grid with half-chunk steps. A single chunk meets 3 by
    // 3 of them, a pair 5 by 3 and a square 5 by 5. Edges cut this down: the left-edge pair keeps
    // 5 by 2 = 10, and square 6048 in the corner keeps 4 by 4 = 16.
    const Case cases[] = {
        {"mid-grid single", 330, 8, 9},
        {"mid-grid vertical pair", 330, 4, 15},
        {"mid-grid horizontal pair", 330, 2, 15},
        {"mid-grid square", 330, 3, 25},
        {"top-left single", 0, 8, 4},
        {"square 6048", 0, 3, 16},
        {"bottom-right single", 2047, 8, 4},
        {"left-edge vertical pair", 320, 4, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<uint32_t> own = chunksOfBox(static_cast<uint32_t>(boxes.getChunkBox(c.chunk, c.slot)));
        std::set<int> expected;
        for (uint32_t box = 0; box < Manager::kBoxCount; ++box) {
            const std::set<uint32_t> covered = chunksOfBox(box);
            std::vector<uint32_t> shared;
            // set_intersection needs sorted input, which std::set iteration provides.
            std::set_intersection(own.begin(), own.end(), covered.begin(), covered.end(), std::back_inserter(shared));
            if (!shared.empty()) {
                expected.insert(static_cast<int>(box));
            }
        }
        const std::vector<int> listed = query(c.chunk, c.slot);
        // The size is checked apart from the set, since a box visited twice would vanish when the
        // list is turned into a set.
        EXPECT_EQ(listed.size(), c.boxes);
        EXPECT_EQ(std::set<int>(listed.begin(), listed.end()), expected);
    }
    // Row by row from the top, each row left to right.
    EXPECT_EQ(query(0, 8), (std::vector<int>{0, 4064, 2048, 6048}));
    // The rows above, through and below chunk 330 follow one another, three boxes each. The first
    // is the square whose upper-left chunk is 297 (row 9, column 9): 6048 + 9 * 31 + 9 = 6336.
    EXPECT_EQ(query(330, 8), (std::vector<int>{6336, 2346, 6337, 4383, 330, 4384, 6367, 2378, 6368}));
}

TEST_F(ChunkAndBoxManagerTest, ABoxListsItsFirstObjectThenTheLaterOnesNewestFirst)
{
    for (int id = 1; id <= 4; ++id) {
        // With x from 61 to 64 the rectangles stay inside chunk 0, so all four share box 0. Object
        // 1 stays at the head and each later one goes in right behind it.
        boxes.add(make(id, Vector3{60.0f + static_cast<float>(id), 0, 64}));
    }
    boxes.add(make(9, Vector3{64, 0, 64}, kBox28, ObjectCategory::Items));
    EXPECT_EQ(query(0, 8), (std::vector<int>{1, 4, 3, 2}));
    EXPECT_EQ(query(0, 8, ObjectCategory::Items), (std::vector<int>{9}));
}

TEST_F(ChunkAndBoxManagerTest, RefusedQueriesLeaveTheListAlone)
{
    boxes.add(make(5, Vector3{64, 0, 64}));
    // The list is given a known content first, so a refused query that empties it or adds to it
    // would be seen.
    const std::vector<int> before = query(0, 8);
    ASSERT_EQ(before, (std::vector<int>{5}));
    struct Case {
        const char* name;
        uint32_t chunk;
        ObjectCategory category;
        uint32_t slot;
    };
    const Case cases[] = {
        {"chunk past the grid", Manager::kChunkCount, ObjectCategory::Enemies, 8},
        {"category none", 0, ObjectCategory::None, 8},
        {"slot 9", 0, ObjectCategory::Enemies, Manager::kNoSlot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.collect(&result, c.chunk, c.category, c.slot);
        EXPECT_EQ(ids(), before);
    }
    boxes.collect(nullptr, 0, ObjectCategory::Enemies, 8);
    // A slot whose box lies beyond the edge has nothing around it.
    EXPECT_TRUE(query(0, 0).empty());
}

TEST_F(ChunkAndBoxManagerTest, RefusesWhatCannotRegister)
{
    EXPECT_EQ(boxes.add(nullptr), nullptr);
    EXPECT_EQ(boxes.add(make(0, Vector3{64, 0, 64}, kBox28, ObjectCategory::None)), nullptr);
    TestObject* object = make(1, Vector3{64, 0, 64});
    // Each add of the same object takes another node, so the pool runs out without making more
    // objects.
    for (uint32_t i = 0; i < Manager::kNodeCount; ++i) {
        ASSERT_NE(boxes.add(object), nullptr) << i;
    }
    EXPECT_EQ(boxes.add(make(2, Vector3{300, 0, 64})), nullptr);
    // An object at x = 300 belongs in box 2, and the failed add must leave that box without a
    // head.
    EXPECT_EQ(boxes.getBox(2).heads[categoryIndex(ObjectCategory::Enemies)], nullptr);
    EXPECT_EQ(query(0, 8).size(), result.getCount()) << "a full result list keeps what fitted";
}

TEST_F(ChunkAndBoxManagerTest, ClearEmptiesEveryBox)
{
    fillEveryBox();
    boxes.clear();
    EXPECT_EQ(boxes.getNodes().getActiveCount(), 0u);
    for (uint32_t box = 0; box < Manager::kBoxCount; ++box) {
        for (const BoxNode* head : boxes.getBox(box).heads) {
            ASSERT_EQ(head, nullptr) << "box " << box;
        }
    }
    // Before the clear this query would have listed 25 objects, one from each box around the
    // square.
    EXPECT_TRUE(query(330, 3).empty());
}

}  // namespace
