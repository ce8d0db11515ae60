// The active chunk registry: which chunk a position lies in (clamped), the
// active range, the near marks, and the per-chunk runs that the update
// passes collect.
#include "world/registry/ActiveChunkManager.h"

#include "engine/object/ObjectNode.h"
#include "engine/task/CTask.h"
#include "engine/util/Random.h"

#include "support/TestObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace {

// NaN makes ordered comparisons false, so it tests whether the chunk lookup still ends up inside
// the grid: row 0, column 0 is expected.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The world here is 4096 by 8192 units in chunks of 128, which gives 32 columns along x and 64
// rows along z, numbered row * 32 + column. A test makes objects at chosen positions, registers
// them with add, sets the active range and reads back the listed ids in order. Making an object
// does not register it, and a registered object outside the active range is not listed, so tests
// that call collected() choose a range first.
class ActiveChunkManagerTest : public ::testing::Test {
protected:
    TestObject* make(int id, float x, float z, ObjectCategory category = ObjectCategory::Enemies)
    {
        return TaskList::createBack<TestObject>(&objects, id, Vector3{x, 0.0f, z}, DrawLayerId::None, nullptr,
                                                category);
    }
    // Ids of what collect lists for the category.
    std::vector<int> collected(ObjectCategory category = ObjectCategory::Enemies)
    {
        // The same result list serves each call; collect empties it before filling, so ids from an
        // earlier call do not mix in.
        chunks.collect(&result, category);
        std::vector<int> ids;
        TaskList::Iterator it = result.iterate();
        while (Task* node = it.next()) {
            // These casts are unchecked. They hold because the objects registered in these tests
            // come from make, which creates nothing but TestObject.
            ids.push_back(static_cast<TestObject*>(static_cast<ObjectNode*>(node)->object)->id);
        }
        return ids;
    }
    // 4096 / 128 is 32 and 8192 / 128 is 64, one past the last column and row; clamping brings
    // them back to column 31 and row 63.
    void activateAll() { chunks.setActiveRange(0.0f, 0.0f, 4096.0f, 8192.0f); }
    uint32_t nearCount() const
    {
        // Counting over the whole grid means a stray mark far from the expected square also
        // changes the total.
        uint32_t n = 0;
        for (uint32_t i = 0; i < ActiveChunkManager::kChunkCount; ++i) {
            n += chunks.getChunk(i).near ? 1 : 0;
        }
        return n;
    }

    // Members are destroyed in reverse order of declaration, so result goes first, then objects,
    // and the registry last.
    ActiveChunkManager chunks{0.0f, 0.0f, 4096.0f, 8192.0f};
    TaskList objects{kTestObjectSlotSize, 512};
    TaskList result{kObjectNodeSlotSize, 512};
};

TEST_F(ActiveChunkManagerTest, PositionsRegisterInTheirChunkClampedIntoTheGrid)
{
    struct Case {
        float x, z;
        uint32_t row, column;
    };
    // x selects the column and z the row. 127.9 / 128 truncates to 0 while 128.0 gives 1, so a
    // chunk owns its lower edge but not its upper one. For (2048, 4100) the column is 16 and the
    // row 32, index 32 * 32 + 16 = 1040.
    const Case cases[] = {
        {-10.0f, 9000.0f, 63, 0},  {0.0f, 0.0f, 0, 0},        {127.9f, 128.0f, 1, 0},
        {128.0f, 127.9f, 0, 1},    {4095.9f, 8191.9f, 63, 31}, {4096.0f, 8192.0f, 63, 31},
        {1e30f, -1e30f, 0, 31},    {kNaN, kNaN, 0, 0},         {2048.0f, 4100.0f, 32, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.z << ")");
        ChunkNode* node = chunks.add(make(0, c.x, c.z));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->chunk->index, c.row * 32 + c.column);
        // add and chunkIndexAt must agree on the chunk, also for positions outside the world.
        EXPECT_EQ(chunks.chunkIndexAt(c.x, c.z), c.row * 32 + c.column);
    }
}

TEST_F(ActiveChunkManagerTest, ARegistrationFollowsItsObjectIntoAnotherChunk)
{
    activateAll();
    TestObject* mover = make(1, 100.0f, 100.0f);
    CTask node;
    // The CTask holds the registration, and follow works through it: it either keeps the node it
    // finds there or replaces it with one in the new chunk.
    node.set(chunks.add(mover));
    const Task* first = node.get();

    // 120 / 128 is still column 0, so no new registration is needed.
    mover->position.x = 120.0f;
    EXPECT_TRUE(chunks.follow(node, mover));
    EXPECT_EQ(node.get(), first) << "the same chunk keeps its node";

    // 130 / 128 is column 1, and with z = 100 in row 0 the new index is 1.
    mover->position.x = 130.0f;
    EXPECT_TRUE(chunks.follow(node, mover));
    ASSERT_TRUE(node.isValid());
    EXPECT_EQ(node.getAs<ChunkNode>()->chunk->index, 1u);
    EXPECT_EQ(chunks.getNodes().getActiveCount(), 1u) << "the old node went";
    EXPECT_EQ(collected(), (std::vector<int>{1}));

    // With no earlier registration in the handle, follow reports false instead of making a first
    // one.
    CTask none;
    EXPECT_FALSE(chunks.follow(none, mover));
    // The handle is not reset by hand after the delete, so follow has to notice through it that
    // the node no longer exists.
    delete node.get();
    EXPECT_FALSE(chunks.follow(node, mover)) << "a registration that is gone stays gone";
}

TEST_F(ActiveChunkManagerTest, TheActiveRangeRunsFromTheTopLeftToTheBottomRightChunk)
{
    struct Case {
        const char* name;
        float left, top, right, bottom;
        uint32_t firstRow, rowSpan, firstColumn, columnSpan;
    };
    // A span is last minus first, so 0 means one row or column. In the second case x runs from
    // 1000 / 128 = 7 to 1500 / 128 = 11, a span of 4, and z from 15 to 20, a span of 5. The
    // reversed case keeps the chunk of left and top, column 11 and row 20, and its spans become 0
    // rather than wrapping below zero as unsigned values.
    const Case cases[] = {
        {"above and left of the world", -500.0f, -500.0f, 100.0f, 100.0f, 0, 0, 0, 0},
        {"around a point of view", 1000.0f, 2000.0f, 1500.0f, 2600.0f, 15, 5, 7, 4},
        {"beyond the lower right", 4000.0f, 8000.0f, 9000.0f, 9000.0f, 62, 1, 31, 0},
        {"the whole world", 0.0f, 0.0f, 4096.0f, 8192.0f, 0, 63, 0, 31},
        {"reversed: one chunk", 1500.0f, 2600.0f, 1000.0f, 2000.0f, 20, 0, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chunks.setActiveRange(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(chunks.getFirstRow(), c.firstRow);
        EXPECT_EQ(chunks.getRowSpan(), c.rowSpan);
        EXPECT_EQ(chunks.getFirstColumn(), c.firstColumn);
        EXPECT_EQ(chunks.getColumnSpan(), c.columnSpan);
    }
}

TEST_F(ActiveChunkManagerTest, MarkNearTakesTheFiveByFiveSquareLessItsCorners)
{
    struct Case {
        const char* name;
        float x, z;
        uint32_t count;
        std::vector<uint32_t> marked;  // some chunks that must be marked
        std::vector<uint32_t> unmarked;
    };
    // The full shape has 25 - 4 = 21 chunks, and the grid's edges cut it down. At the top-left
    // corner 3 by 3 chunks remain, less the one corner at row 2, column 2 (chunk 66), so 8. At the
    // left edge 5 rows by 3 columns remain, less two corners, so 13. The last case is clamped to
    // chunk 2047 first and then mirrors the top-left one.
    const Case cases[] = {
        {"top-left corner", 0.0f, 0.0f, 8, {0, 1, 2, 32, 33, 34, 64, 65}, {66, 3, 96}},
        {"mid-grid", 2048.0f + 64.0f, 4096.0f + 64.0f, 21, {32 * 32 + 16, 30 * 32 + 15, 34 * 32 + 17, 32 * 32 + 18},
         {30 * 32 + 14, 30 * 32 + 18, 34 * 32 + 14, 34 * 32 + 18, 32 * 32 + 19}},
        {"left edge", 0.0f, 4096.0f, 13, {30 * 32 + 1, 34 * 32 + 1}, {30 * 32 + 2, 34 * 32 + 2}},
        {"outside the lower right", 9000.0f, 9000.0f, 8, {2047, 2045, 63 * 32 - 32 * 2 + 30}, {61 * 32 + 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marks add up over calls to markNear, so without this the count would include those of
        // the previous case.
        chunks.clear();
        chunks.markNear(c.x, c.z);
        EXPECT_EQ(nearCount(), c.count);
        for (uint32_t i : c.marked) {
            EXPECT_TRUE(chunks.getChunk(i).near) << "chunk " << i;
        }
        for (uint32_t i : c.unmarked) {
            EXPECT_FALSE(chunks.getChunk(i).near) << "chunk " << i;
        }
    }
}

TEST_F(ActiveChunkManagerTest, ClearNearClearsOnlyTheActiveRange)
{
    // This marks rows 30 to 34 and columns 14 to 18 around chunk (32, 16). The second call adds a
    // separate patch at the grid's origin, which the range below does not touch.
    chunks.markNear(2048.0f, 4096.0f);
    chunks.markNear(0.0f, 0.0f);
    // Rows 30-33, columns 14-17: all but the bottom-right two rows and
    // columns of the mid-grid mark.
    chunks.setActiveRange(14 * 128.0f, 30 * 128.0f, 17 * 128.0f + 1.0f, 33 * 128.0f + 1.0f);
    chunks.clearNear();
    EXPECT_FALSE(chunks.getChunk(32 * 32 + 16).near);
    // Row 34 is the first row past the range, so this catches a clear that runs one row too far.
    EXPECT_TRUE(chunks.getChunk(34 * 32 + 16).near) << "below the range";
    EXPECT_TRUE(chunks.getChunk(0).near) << "far from the range";
}

TEST_F(ActiveChunkManagerTest, CollectListsTheActiveRangeByChunkFirstRegisteredThenNewestFirst)
{
    // Chunk (0, 1) gets 1, 2, 3; chunk (1, 0) gets 4, 5; chunk (0, 0) gets 6
    // last. Items and an enemy beyond the range are never listed.
    chunks.add(make(1, 200.0f, 10.0f));
    chunks.add(make(2, 210.0f, 10.0f));
    chunks.add(make(4, 10.0f, 200.0f));
    chunks.add(make(3, 220.0f, 10.0f));
    chunks.add(make(7, 20.0f, 20.0f, ObjectCategory::Items));
    chunks.add(make(5, 20.0f, 200.0f));
    chunks.add(make(8, 1000.0f, 1000.0f));
    chunks.add(make(6, 30.0f, 30.0f));
    // 255 / 128 is 1, so the range is rows 0 and 1 by columns 0 and 1. Object 8 stands in row 7,
    // column 7 and stays out until the range is widened.
    chunks.setActiveRange(0.0f, 0.0f, 255.0f, 255.0f);
    EXPECT_EQ(collected(), (std::vector<int>{6, 1, 3, 2, 4, 5}));
    EXPECT_EQ(collected(ObjectCategory::Items), (std::vector<int>{7}));
    EXPECT_TRUE(collected(ObjectCategory::None).empty());

    // Equal edges select a single chunk, here row 0, column 1.
    chunks.setActiveRange(128.0f, 0.0f, 128.0f, 0.0f);
    EXPECT_EQ(collected(), (std::vector<int>{1, 3, 2})) << "the previous result is emptied first";
    activateAll();
    EXPECT_EQ(collected(), (std::vector<int>{6, 1, 3, 2, 4, 5, 8}));
}

TEST_F(ActiveChunkManagerTest, DeletingNodesKeepsTheRestOfTheChunkReachable)
{
    activateAll();
    ChunkNode* first = chunks.add(make(1, 10.0f, 10.0f));
    ChunkNode* second = chunks.add(make(2, 10.0f, 10.0f));
    ChunkNode* third = chunks.add(make(3, 10.0f, 10.0f));
    chunks.add(make(9, 300.0f, 10.0f));
    // The run is 1, 3, 2 at this point. Deleting its head must move the chunk's head pointer to 3,
    // or the two remaining nodes could no longer be reached.
    delete first;
    EXPECT_EQ(collected(), (std::vector<int>{3, 2, 9}));
    EXPECT_EQ(chunks.getChunk(0).heads[categoryIndex(ObjectCategory::Enemies)], third);
    // Now 3 is the head, so 2 takes over; deleting 2 as well must leave a null head, not a pointer
    // to a freed node.
    delete third;
    delete second;
    EXPECT_EQ(chunks.getChunk(0).heads[categoryIndex(ObjectCategory::Enemies)], nullptr);
    EXPECT_EQ(collected(), (std::vector<int>{9}));
    // An emptied chunk must accept a new first object, and the node of chunk 2 that is still live
    // must stay listed after it.
    chunks.add(make(4, 10.0f, 10.0f));
    EXPECT_EQ(collected(), (std::vector<int>{4, 9}));
}

TEST_F(ActiveChunkManagerTest, RunsStayUnbrokenThroughAnyOrderOfAddsAndDeletes)
{
    // Random adds and deletes over a few chunks and two categories; the
    // registry must list exactly the live registrations, chunk by chunk.
    activateAll();
    const ObjectCategory categories[] = {ObjectCategory::Enemies, ObjectCategory::Items};
    Random random;
    // The fixed seed repeats the same sequence on each run, so a reported step can be reproduced.
    random.seed(12);
    std::vector<std::pair<ChunkNode*, TestObject*>> live;
    for (int step = 0; step < 400; ++step) {
        const uint32_t action = random.nextInt(3);
        // Two of three actions add, so the live set tends to grow. At most one object is made per
        // step, 400 in total, which fits the 512 slots of objects.
        if (action < 2 || live.empty()) {
            const uint32_t chunk = random.nextInt(4);
            const uint32_t category = random.nextInt(2);
            // Chunk numbers 0 to 3 here mean a 2 by 2 block, grid indexes 0, 1, 32 and 33, so runs
            // in neighbouring columns and rows are mixed.
            TestObject* object = make(step, 10.0f + 128.0f * static_cast<float>(chunk % 2),
                                      10.0f + 128.0f * static_cast<float>(chunk / 2), categories[category]);
            ChunkNode* node = chunks.add(object);
            ASSERT_NE(node, nullptr);
            live.emplace_back(node, object);
        } else {
            const uint32_t victim = random.nextInt(static_cast<uint32_t>(live.size()));
            // The registration is deleted before its object, so no node is left pointing at a
            // freed object.
            delete live[victim].first;
            delete live[victim].second;
            live.erase(live.begin() + victim);
        }
        for (ObjectCategory category : categories) {
            // A multiset ignores order but keeps repeats. Ids are step numbers and thus unique, so
            // a node listed twice fails as surely as a missing one.
            std::multiset<int> expected;
            for (const auto& [node, object] : live) {
                if (object->category == category) {
                    expected.insert(object->id);
                }
            }
            const std::vector<int> ids = collected(category);
            ASSERT_EQ(std::multiset<int>(ids.begin(), ids.end()), expected) << "after step " << step;
        }
    }
}

TEST_F(ActiveChunkManagerTest, RefusesWhatCannotRegister)
{
    EXPECT_EQ(chunks.add(nullptr), nullptr);
    EXPECT_EQ(chunks.add(make(0, 10.0f, 10.0f, ObjectCategory::None)), nullptr);
    chunks.collect(nullptr, ObjectCategory::Enemies);  // nothing happens

    // One object registered until the node pool is full: the next one goes
    // unregistered and the pool is unharmed.
    TestObject* object = make(1, 10.0f, 10.0f);
    // Registering the same object again is allowed and takes a new node each time, so one object
    // is enough to use up the pool.
    for (uint32_t i = 0; i < ActiveChunkManager::kNodeCount; ++i) {
        ASSERT_NE(chunks.add(object), nullptr) << i;
    }
    EXPECT_EQ(chunks.add(make(2, 500.0f, 10.0f)), nullptr);
    // 500 / 128 is column 3. The refused add must not have left a head behind in that chunk.
    EXPECT_EQ(chunks.getChunk(3).heads[categoryIndex(ObjectCategory::Enemies)], nullptr);

    // A result list that fills up keeps what fitted.
    activateAll();
    EXPECT_EQ(collected().size(), result.getCount());
}

TEST_F(ActiveChunkManagerTest, ClearDropsEveryNodeHeadAndMark)
{
    activateAll();
    chunks.add(make(1, 10.0f, 10.0f));
    // This lands in row 62, column 31, far from the first object and in another category, so a
    // clear that misses part of the grid or a category shows up.
    chunks.add(make(2, 4000.0f, 8000.0f, ObjectCategory::Tiles));
    chunks.markNear(10.0f, 10.0f);
    chunks.clear();
    EXPECT_EQ(chunks.getNodes().getActiveCount(), 0u);
    EXPECT_EQ(nearCount(), 0u);
    for (uint32_t i = 0; i < ActiveChunkManager::kChunkCount; ++i) {
        for (const ChunkNode* head : chunks.getChunk(i).heads) {
            ASSERT_EQ(head, nullptr) << "chunk " << i;
        }
    }
    EXPECT_TRUE(collected().empty());
    EXPECT_TRUE(collected(ObjectCategory::Tiles).empty());
}

}  // namespace
