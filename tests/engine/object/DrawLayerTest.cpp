/*
 * Registers test objects with a draw layer and checks the order they paint in, first through a log
 * of ids and then through the vertices they leave in the layer's batch. An object takes a node
 * from the layer's fixed pool when it registers; sortAndDraw orders the nodes by their owners' z,
 * smallest first, and draws, while drawNodes draws in the present list order. The batch tests
 * continue through upload and flush on a recording backend. Clearing returns nodes and vertices
 * for the next frame.
 */
#include "engine/graphics/QuadGeometry.h"
#include "engine/graphics/RenderStates.h"
#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectWorld.h"
#include "engine/util/Random.h"

#include "support/GraphicsFixture.h"
#include "support/TestObject.h"
#include "support/TestObjectWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// A world whose layers hold up to 64 nodes, and a pool of objects that draw
// into a shared log.
class DrawLayerTest : public ::testing::Test {
protected:
    // Registers at once, so the order of add calls is the registration order that ties fall back
    // on. The object belongs to the task list, not the caller.
    TestObject* add(int id, float z, DrawLayerId layer = DrawLayerId::Objects)
    {
        TestObject* o = TaskList::createBack<TestObject>(&objects, id, Vector3{0.0f, 0.0f, z}, layer, &log);
        o->registerDraw();
        return o;
    }
    DrawLayer& layer(DrawLayerId id = DrawLayerId::Objects) { return world.layer(id); }

    // One node count per layer, the fifth being the Objects layer. Members are destroyed in
    // reverse order, so the objects go before the world whose nodes they hold.
    TestObjectWorld world{{64, 0, 64, 0, 64, 64, 64, 64}};
    TaskList objects{kTestObjectSlotSize, 128};
    std::vector<int> log;
};

TEST_F(DrawLayerTest, SortAndDrawPaintsInOrderOfZKeepingTiesInRegistrationOrder)
{
    add(1, 100.0f);  // A
    add(2, 50.0f);   // B
    add(3, 100.0f);  // C
    layer().sortAndDraw();
    EXPECT_EQ(log, (std::vector<int>{2, 1, 3}));
}

TEST_F(DrawLayerTest, SortReadsEachOwnersZAtDrawTime)
{
    TestObject* a = add(1, 10.0f);
    add(2, 20.0f);
    a->position.z = 30.0f;  // moved after it registered
    layer().sortAndDraw();
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST_F(DrawLayerTest, SortIsStableOverManyEqualDepths)
{
    Random random;
    random.seed(7);
    std::vector<float> z(60);
    for (float& v : z) {
        // Sixty objects share five depths from 0 to 64, so there are many ties in which an
        // unstable sort would show.
        v = static_cast<float>(random.next() % 5) * 16.0f;
    }
    for (int i = 0; i < 60; ++i) {
        add(i, z[i]);
    }
    std::vector<int> expected(60);
    std::iota(expected.begin(), expected.end(), 0);
    // The ids start in registration order, so the standard stable sort gives the expected order
    // independently of the layer's own sort.
    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return z[a] < z[b]; });
    layer().sortAndDraw();
    EXPECT_EQ(log, expected);
}

TEST_F(DrawLayerTest, AfterASortTheListTakesNewNodesAtItsTailAndDrawsAgain)
{
    add(1, 30.0f);
    add(2, 10.0f);
    add(3, 20.0f);
    layer().sortAndDraw();
    // A broken backward link would put the new node anywhere but last.
    add(4, 0.0f);
    log.clear();
    // Drawing without sorting shows that the earlier sort reordered the list itself: 2, 3, 1 stay
    // sorted, and object 4 comes last in spite of its z of 0.
    layer().drawNodes();
    EXPECT_EQ(log, (std::vector<int>{2, 3, 1, 4}));
    log.clear();
    layer().sortAndDraw();
    EXPECT_EQ(log, (std::vector<int>{4, 2, 3, 1}));
}

TEST_F(DrawLayerTest, ListOrderLayersDrawInRegistrationOrder)
{
    add(1, 100.0f, DrawLayerId::Shadows);
    add(2, 50.0f, DrawLayerId::Shadows);
    add(3, 75.0f, DrawLayerId::Shadows);
    // The z values 100, 50 and 75 would sort to 2, 3, 1, so the log shows that depth is ignored
    // here.
    layer(DrawLayerId::Shadows).drawNodes();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
}

TEST_F(DrawLayerTest, AnEmptyLayerDrawsNothing)
{
    layer().sortAndDraw();
    layer().drawNodes();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(layer().getNodes()->getActiveCount(), 0u);
}

TEST_F(DrawLayerTest, ClearingReturnsEveryNodeAndEmptiesTheHandles)
{
    TestObject* a = add(1, 1.0f);
    TestObject* b = add(2, 2.0f);
    layer().clear();
    // All 64 nodes are back in the pool. The handles must be emptied too, or an object would go on
    // pointing at a node another may take.
    EXPECT_EQ(layer().getNodes()->getFreeCount(), 64);
    EXPECT_FALSE(a->drawHandle.isValid());
    EXPECT_FALSE(b->drawHandle.isValid());
    layer().sortAndDraw();
    EXPECT_TRUE(log.empty());
    // Next frame: the objects register again.
    b->registerDraw();
    a->registerDraw();
    // Sorting would draw a first, since its z is 1 against 2. Plain list order shows that only the
    // new registrations count.
    layer().drawNodes();
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
}

TEST(DrawLayer, AFullNodePoolSilentlyDropsFurtherRegistrations)
{
    // The Objects layer gets just 2 nodes, so the third registration finds none.
    TestObjectWorld world({8, 0, 8, 0, 2, 8, 8, 8});
    TaskList objects(kTestObjectSlotSize, 4);
    std::vector<int> log;
    std::vector<TestObject*> all;
    for (int i = 0; i < 3; ++i) {
        // Depths are 10, 9 and 8, so the third object would be drawn first if it had a node. The
        // log of 1, 0 shows it missing and the other two sorted.
        all.push_back(TaskList::createBack<TestObject>(&objects, i, Vector3{0.0f, 0.0f, 10.0f - i},
                                                       DrawLayerId::Objects, &log));
        all.back()->registerDraw();
    }
    EXPECT_TRUE(all[0]->drawHandle.isValid());
    EXPECT_TRUE(all[1]->drawHandle.isValid());
    EXPECT_FALSE(all[2]->drawHandle.isValid());
    world.layer(DrawLayerId::Objects).sortAndDraw();
    EXPECT_EQ(log, (std::vector<int>{1, 0}));

    // Once a drawn object is gone its node is free for the next one.
    delete all[0];
    all[2]->registerDraw();
    EXPECT_TRUE(all[2]->drawHandle.isValid());
}

TEST(DrawLayer, NodeSlotsHoldADrawNodeOnEveryPlatform)
{
    // Room for four quads of four corners gives the 16 vertices expected below.
    DrawLayer layer(4, 4);
    ASSERT_NE(layer.getNodes(), nullptr);
    EXPECT_GE(layer.getNodes()->getSlotSize(), sizeof(DrawNode));
    EXPECT_GE(layer.getNodes()->getSlotSize(), 32u);
    EXPECT_EQ(layer.getNodes()->getCount(), 4u);
    ASSERT_NE(layer.getVertices(), nullptr);
    EXPECT_EQ(layer.getVertices()->capacity(), 16u);
}

// An object that draws one quad into its own layer's batch, its id as the x of
// every corner, so the batch shows the order the owners painted in.
class QuadObject : public TestObject {
public:
    QuadObject(int objectId, float z) : TestObject(objectId, Vector3{0.0f, 0.0f, z}, DrawLayerId::Objects) {}

    void draw() override
    {
        const float x = static_cast<float>(id);
        // All four corners are the same point, as only the x value in the batch matters and
        // nothing is rasterised.
        const Vector3 corners[4] = {{x, 0, 0}, {x, 0, 0}, {x, 0, 0}, {x, 0, 0}};
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        addQuadPCTM(world->getDrawLayer(drawLayer)->getVertices(), corners, white);
    }
};

// Graphics on the recording backend first, so the layers' batches get their
// GPU buffers; the objects go before the world, and both before Graphics.
class DrawLayerBatchTest : public ::testing::Test, protected RecordingGraphics {
protected:
    void SetUp() override
    {
        // Graphics must exist before the world is made, as the layers create their GPU buffers
        // while being built.
        ASSERT_EQ(create(backend), host::S_OK);
        world = std::make_unique<TestObjectWorld>();
        objects = std::make_unique<TaskList>(TaskList::slotSizeFor<QuadObject>(256), 8);
    }
    void TearDown() override
    {
        objects.reset();
        world.reset();
    }
    void add(int id, float z) { TaskList::createBack<QuadObject>(objects.get(), id, z)->registerDraw(); }
    DrawLayer& layer() { return world->layer(DrawLayerId::Objects); }
    // The depth-stencil state object a draw records after binding `id`.
    const void* depthStateOf(uint32_t id)
    {
        // Leaves the state set and adds a draw to the recording, so take any draws to be checked
        // beforehand. The batch needs vertices in it, as back() requires at least one record.
        graphics().setDepthStencilState(id);
        layer().getBatch()->bind();
        layer().getBatch()->draw();
        return backend.draws().back().depthStencilState;
    }

    std::unique_ptr<TestObjectWorld> world;
    std::unique_ptr<TaskList> objects;
};

TEST_F(DrawLayerBatchTest, OneFrameFillsTheBatchInPaintOrderAndDrawsItOnce)
{
    add(1, 100.0f);
    add(2, 50.0f);
    add(3, 100.0f);
    layer().sortAndDraw();
    const VertexData<VERTEX_PCTM>& vertices = *layer().getVertices();
    // Three quads of four vertices make 12, each owner's starting at 0, 4 and 8. Object 2 at z 50
    // comes first, then 1 and 3, which tie at 100.
    ASSERT_EQ(vertices.used(), 12u);
    EXPECT_EQ(vertices.data()[0].x, 2.0f);
    EXPECT_EQ(vertices.data()[4].x, 1.0f);
    EXPECT_EQ(vertices.data()[8].x, 3.0f);
    // Drawing fills only the vertices in main memory; this copies them to the GPU buffer and must
    // come before the flush that draws from it.
    ASSERT_EQ(layer().upload(), host::S_OK);
    VERTEX_PCTM uploaded[12];
    ASSERT_GE(vertices.buffer()->contents().size(), sizeof(uploaded));
    std::memcpy(uploaded, vertices.buffer()->contents().data(), sizeof(uploaded));
    EXPECT_EQ(uploaded[4].x, 1.0f);
    EXPECT_EQ(uploaded[8].x, 3.0f);

    graphics().setDepthStencilState(kDepthWriteStencil);  // the layer must pick its own
    // Forgets the calls made so far, so that the single draw found below must come from the flush.
    backend.clearCalls();
    layer().flush();
    // A copy, so the extra draws made by depthStateOf further down do not change it.
    const std::vector<host::DrawRecord> draws = backend.draws();
    ASSERT_EQ(draws.size(), 1u);
    // Each quad is two triangles, so 3 quads need 3 * 6 = 18 indices over the 12 vertices.
    EXPECT_EQ(draws[0].indexCount, 18u);
    EXPECT_EQ(draws[0].startIndex, 0u);
    EXPECT_EQ(draws[0].baseVertex, 0);
    EXPECT_EQ(draws[0].vertexBuffer, vertices.buffer());
    EXPECT_EQ(draws[0].stride, 56u);
    EXPECT_EQ(draws[0].offset, 0u);
    EXPECT_EQ(draws[0].indexBuffer, layer().getBatch()->indices->buffer());
    EXPECT_EQ(draws[0].indexFormat, host::Format::R32_UINT);
    const void* flushed = draws[0].depthStencilState;
    EXPECT_EQ(flushed, depthStateOf(kDepthTestOnly));
    // Shows that the two states are different objects; otherwise the match above would prove
    // nothing.
    EXPECT_NE(flushed, depthStateOf(kDepthWriteStencil));
}

TEST_F(DrawLayerBatchTest, AnEmptyOrClearedBatchIssuesNoDraw)
{
    layer().sortAndDraw();
    layer().flush();
    EXPECT_EQ(backend.count(host::GpuCall::DrawIndexed), 0u);

    add(1, 10.0f);
    layer().sortAndDraw();
    // Makes sure there was something to clear, so the missing draw below is due to clear and not
    // to an empty layer.
    ASSERT_EQ(layer().getVertices()->used(), 4u);
    layer().clear();
    EXPECT_EQ(layer().getVertices()->used(), 0u);
    // The first x was 1, the object's id, before the clear.
    EXPECT_EQ(layer().getVertices()->data()[0].x, 0.0f) << "emptying zeroes the vertices";
    EXPECT_EQ(layer().getNodes()->getActiveCount(), 0u);
    layer().flush();
    EXPECT_EQ(backend.count(host::GpuCall::DrawIndexed), 0u);
}

}  // namespace
