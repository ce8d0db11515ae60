/*
 * Checks Object, its CObject handle, its draw registration and the free function calcDamage
 * against hand-worked values. Objects are built in TaskList pools with a fixed number of slots,
 * and deleting one frees its slot for the next. An object takes whatever world is installed when
 * it is constructed, so tests that need a world declare a TestObjectWorld before they spawn
 * anything. Registering for drawing puts a DrawNode in a list owned by the world's layer; the
 * object holds that node through a handle, and the node reads its owner's position live.
 */
#include "engine/object/CObject.h"
#include "engine/object/DrawNode.h"
#include "engine/object/Object.h"
#include "engine/task/TaskList.h"

#include "support/TestObject.h"
#include "support/TestObjectWorld.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Builds the object at the back of the pool, so the pool needs a free slot and owns the memory.
// The defaults suit tests that look only at identity or position; the draw and overlap tests pass
// their own layer or box.
TestObject* spawn(TaskList& pool, int id, const Vector3& at = {0.0f, 0.0f, 0.0f},
                  DrawLayerId layer = DrawLayerId::Objects, const HitBox& box = HitBox{})
{
    return TaskList::createBack<TestObject>(&pool, id, at, layer, nullptr, ObjectCategory::Enemies, box);
}

// Gives every vector component a different value, so an argument copied to the wrong member shows
// up. The box lists its x and z bounds first and its y bounds last, which is why maxY is expected
// to be 5.
class TestWithAngle : public Object {
public:
    TestWithAngle()
        : Object({1.0f, 2.0f, 3.0f}, {4.0f, 5.0f, 6.0f}, {7.0f, 8.0f, 9.0f}, {-1.0f, -2.0f, 3.0f, 4.0f, 0.0f, 5.0f},
                 DrawLayerId::Shadows, ObjectCategory::Items, 45.0f)
    {
    }
};

TEST(Object, ConstructionCopiesItsArgumentsAndTakesTheInstalledWorld)
{
    TestObjectWorld world;
    // The slot size is worked out for this type, because kTestObjectSlotSize is meant for
    // TestObject.
    TaskList pool(TaskList::slotSizeFor<TestWithAngle>(64), 2);
    auto* o = TaskList::createBack<TestWithAngle>(&pool);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->position.x, 1.0f);
    EXPECT_EQ(o->position.z, 3.0f);
    EXPECT_EQ(o->scale.y, 5.0f);
    EXPECT_EQ(o->velocity.z, 9.0f);
    EXPECT_EQ(o->angle, 45.0f);
    EXPECT_EQ(o->box.minX, -1.0f);
    EXPECT_EQ(o->box.minZ, -2.0f);
    EXPECT_EQ(o->box.maxY, 5.0f);
    EXPECT_EQ(o->drawLayer, DrawLayerId::Shadows);
    EXPECT_EQ(o->category, ObjectCategory::Items);
    EXPECT_EQ(o->frameCounter, 0u);
    EXPECT_FALSE(o->dead);
    EXPECT_FALSE(o->drawHandle.isValid());
    // The world is not a constructor argument: the object finds the installed one by itself and
    // takes game and map from it.
    EXPECT_EQ(o->world, &world);
    EXPECT_EQ(o->game, world.getGame());
    EXPECT_EQ(o->map, world.getMap());
    delete o;
}

// No TestObjectWorld is declared here, so the three pointers stay null and both registerDraw and
// getTint have to cope with that.
TEST(Object, WithoutAWorldItHasNoGameMapOrDrawNode)
{
    TaskList pool(kTestObjectSlotSize, 2);
    TestObject* o = spawn(pool, 1);
    EXPECT_EQ(o->world, nullptr);
    EXPECT_EQ(o->game, nullptr);
    EXPECT_EQ(o->map, nullptr);
    o->registerDraw();
    EXPECT_FALSE(o->drawHandle.isValid());
    float tint[4];
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    o->getTint(tint, white);
    EXPECT_EQ(tint[0], 1.0f) << "no map means nothing covers the object";
    delete o;
}

TEST(CObject, FailsOnceItsObjectIsDeletedEvenAfterTheSlotIsReused)
{
    TestObjectWorld world;
    // A single slot forces the second object to the address of the first. Comparing pointers could
    // then not tell them apart, which leaves the generation as the only difference.
    TaskList pool(kTestObjectSlotSize, 1);
    TestObject* first = spawn(pool, 1);
    CObject handle(first);
    ASSERT_TRUE(handle.isValid());
    EXPECT_EQ(handle.get(), first);
    EXPECT_EQ(handle.getAs<TestObject>()->id, 1);

    delete first;
    EXPECT_FALSE(handle.isValid());
    EXPECT_EQ(handle.get(), nullptr);

    TestObject* second = spawn(pool, 2);
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(static_cast<Object*>(second), static_cast<Object*>(first)) << "the only slot is reused";
    EXPECT_FALSE(handle.isValid()) << "a stale handle must not see the new object";
    EXPECT_EQ(handle.get(), nullptr);

    CObject fresh(second);
    EXPECT_TRUE(fresh.isValid());
    // Both handles refer to the same address, so equal generations would bring the stale one back
    // to life.
    EXPECT_NE(fresh.getGeneration(), handle.getGeneration());
    delete second;
    EXPECT_FALSE(fresh.isValid());

    CObject none(nullptr);
    EXPECT_FALSE(none.isValid());
    // A handle made from null reports generation 0 and is invalid from the start.
    EXPECT_EQ(none.getGeneration(), 0u);
    // The handle is already stale at this point, so reset has to work without a living object.
    fresh.reset();
    EXPECT_EQ(fresh.get(), nullptr);
}

TEST(ObjectRegisterDraw, PutsOneNodeAtTheTailOfItsLayer)
{
    TestObjectWorld world;
    TaskList pool(kTestObjectSlotSize, 4);
    // The z values 90 and 10 differ so that list order and priority are told apart: the order
    // checked below comes from registration alone.
    TestObject* a = spawn(pool, 1, {0.0f, 0.0f, 90.0f});
    TestObject* b = spawn(pool, 2, {0.0f, 0.0f, 10.0f});
    a->registerDraw();
    b->registerDraw();
    TaskList& nodes = *world.layer(DrawLayerId::Objects).getNodes();
    ASSERT_EQ(nodes.getActiveCount(), 2u);
    auto* first = static_cast<DrawNode*>(nodes.getFirst());
    auto* last = static_cast<DrawNode*>(nodes.getLast());
    EXPECT_EQ(first->object, a) << "tail placement keeps registration order";
    EXPECT_EQ(last->object, b);
    EXPECT_EQ(a->drawHandle.get(), first);
    EXPECT_EQ(first->getPriority(), 90.0f) << "a draw node sorts by its owner's z";
    a->position.z = 5.0f;
    EXPECT_EQ(first->getPriority(), 5.0f) << "read anew, not copied at registration";

    // A second registration in the same frame replaces the first node.
    a->registerDraw();
    // The list now runs b, a: the old node of a is gone and its new one stands at the tail. The
    // local first pointed at the replaced node and must not be used from here on.
    EXPECT_EQ(nodes.getActiveCount(), 2u);
    EXPECT_EQ(static_cast<DrawNode*>(nodes.getLast())->object, a);
    delete a;
    delete b;
    EXPECT_EQ(nodes.getActiveCount(), 0u) << "deleting an object deletes its draw node";
}

// Covers each way a registration can fail. The object must end with an empty handle, not with one
// that refers to a node it does not own.
TEST(ObjectRegisterDraw, LeavesTheHandleEmptyWhenTheObjectCannotBeDrawn)
{
    struct Case {
        const char* name;
        DrawLayerId layer;
        int alreadyRegistered;  // objects placed in the layer first
    };
    const Case cases[] = {
        {"layer 8 is not drawn", DrawLayerId::None, 0},
        {"a layer of no nodes", static_cast<DrawLayerId>(1), 0},
        {"a layer past the last", static_cast<DrawLayerId>(9), 0},
        {"a full node pool", DrawLayerId::Shadows, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One node capacity for each of the eight layers, 0 to 7. Layer 1 gets none, and the
        // Shadows layer gets two, which the last case uses up before the object under test
        // registers.
        TestObjectWorld world({2, 0, 2, 0, 2, 2, 2, 2});
        // Declared after the world and so destroyed before it, which keeps the world alive for as
        // long as the objects that point at it.
        TaskList pool(kTestObjectSlotSize, 4);
        std::vector<TestObject*> others;
        for (int i = 0; i < c.alreadyRegistered; ++i) {
            others.push_back(spawn(pool, 10 + i, {}, c.layer));
            others.back()->registerDraw();
            // Proves that the filling registrations worked, so the failure below comes from the
            // full pool and not from the layer.
            ASSERT_TRUE(others.back()->drawHandle.isValid());
        }
        TestObject* o = spawn(pool, 1, {}, c.layer);
        o->registerDraw();
        EXPECT_FALSE(o->drawHandle.isValid());
        EXPECT_EQ(o->drawHandle.get(), nullptr);
    }
}

// registerDraw must let go of the old node even when the new layer cannot take one. Returning
// early for None would leave the first node in the Objects layer.
TEST(ObjectRegisterDraw, MovingToLayerNoneDropsTheNodeItHeld)
{
    TestObjectWorld world;
    TaskList pool(kTestObjectSlotSize, 1);
    TestObject* o = spawn(pool, 1);
    o->registerDraw();
    ASSERT_EQ(world.layer(DrawLayerId::Objects).getNodes()->getActiveCount(), 1u);
    o->drawLayer = DrawLayerId::None;
    o->registerDraw();
    EXPECT_FALSE(o->drawHandle.isValid());
    EXPECT_EQ(world.layer(DrawLayerId::Objects).getNodes()->getActiveCount(), 0u)
        << "a node left behind would point at the object after it is gone";
    delete o;
}

// On each axis the result is halfway between the larger of the two minimums and the smaller of the
// two maximums. For boxes one unit apart in x the ranges are -1 to 1 and 0 to 2, so the overlap is
// 0 to 1 and its middle 0.5. When the boxes are apart the same sum still gives a point: with
// ranges -1 to 1 and 5 to 7 it is (5 + 1) / 2 = 3.
TEST(ObjectOverlapCentre, IsTheMiddleOfTheIntersectionOfThePlacedBoxes)
{
    struct Case {
        const char* name;
        Vector3 aAt;
        HitBox a;
        Vector3 bAt;
        HitBox b;
        Vector3 expected;
    };
    // The box is centred in x and z but stands on y = 0, so its middle in y is 1 and not 0.
    const HitBox unit{-1.0f, -1.0f, 1.0f, 1.0f, 0.0f, 2.0f};
    const Case cases[] = {
        {"same place", {0, 0, 0}, unit, {0, 0, 0}, unit, {0.0f, 1.0f, 0.0f}},
        {"half overlap in x", {0, 0, 0}, unit, {1, 0, 0}, unit, {0.5f, 1.0f, 0.0f}},
        {"positions offset every axis", {10, 5, 20}, unit, {11, 6, 21}, unit, {10.5f, 6.5f, 20.5f}},
        {"touching at a face lands on the face", {0, 0, 0}, unit, {2, 0, 0}, unit, {1.0f, 1.0f, 0.0f}},
        {"one box inside the other", {0, 0, 0}, {-4, -4, 4, 4, 0, 8}, {1, 1, 1}, unit, {1.0f, 2.0f, 1.0f}},
        {"apart: a point between them", {0, 0, 0}, unit, {6, 0, 0}, unit, {3.0f, 1.0f, 0.0f}},
    };
    TestObjectWorld world;
    TaskList pool(kTestObjectSlotSize, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestObject* a = spawn(pool, 1, c.aAt, DrawLayerId::Objects, c.a);
        TestObject* b = spawn(pool, 2, c.bAt, DrawLayerId::Objects, c.b);
        // Asked from both sides, because the answer must not depend on which object is the caller.
        for (const Vector3& centre : {a->getOverlapCentre(*b), b->getOverlapCentre(*a)}) {
            EXPECT_FLOAT_EQ(centre.x, c.expected.x);
            EXPECT_FLOAT_EQ(centre.y, c.expected.y);
            EXPECT_FLOAT_EQ(centre.z, c.expected.z);
        }
        // The pool has two slots, so both must be free again before the next case spawns its pair.
        delete a;
        delete b;
    }
}

TEST(ObjectTint, DarkensTheColourButNotTheAlphaUnderABlock)
{
    TestObjectWorld world;
    // Covered north of z = 100 only, so the object's own position is asked.
    world.covered = [](const Vector3& p) { return p.z < 100.0f; };
    TaskList pool(kTestObjectSlotSize, 2);
    TestObject* under = spawn(pool, 1, {0.0f, 0.0f, 50.0f});
    TestObject* open = spawn(pool, 2, {0.0f, 0.0f, 150.0f});
    // The four components differ, so a mixed-up channel is noticed. Under cover the first three
    // are multiplied by 0.55: 0.5 becomes 0.275 and 0.2 becomes 0.11.
    const float colour[4] = {1.0f, 0.5f, 0.2f, 0.7f};

    float out[4] = {};
    under->getTint(out, colour);
    EXPECT_FLOAT_EQ(out[0], 0.55f);
    EXPECT_FLOAT_EQ(out[1], 0.275f);
    EXPECT_FLOAT_EQ(out[2], 0.11f);
    EXPECT_EQ(out[3], 0.7f);

    open->getTint(out, colour);
    // Compared exactly, since an uncovered object must hand the colour through without any
    // arithmetic.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(out[i], colour[i]);
    }

    float inPlace[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Input and output are the same array here, so getTint may not overwrite a component it still
    // has to read.
    under->getTint(inPlace, inPlace);
    EXPECT_FLOAT_EQ(inPlace[0], 0.55f);
    EXPECT_EQ(inPlace[3], 1.0f);

    under->getTint(nullptr, colour);  // no output: nothing happens
    delete under;
    delete open;
}

// The expected values follow (a + b) x (4000 + level) / 4000, where the sum wraps at 32 bits
// first, the fraction is dropped and the low 32 bits of the result are kept. For 10 at level 1000
// that is 10 x 5000 / 4000 = 12.5, so 12. With 0xFFFFFFFF + 2 the sum wraps to 1 and level 4000
// makes it 2. For the largest level, 4000 + level must not wrap: 4294971295 / 4000 gives 1073742,
// while a wrapped 3999 would give 0.
TEST(CalcDamage, RaisesTheWrappedSumByLevelAndKeepsTheLow32Bits)
{
    struct Case {
        const char* name;
        uint32_t a;
        uint32_t b;
        uint32_t level;
        uint32_t expected;
    };
    const Case cases[] = {
        {"level 0 is the plain sum", 10, 5, 0, 15},
        {"level 4000 doubles", 10, 5, 4000, 30},
        {"level 1", 1000, 0, 1, 1000},
        {"fractions truncate", 10, 0, 1000, 12},
        {"level 9999", 1000, 0, 9999, 3499},
        {"the sum wraps before the raise", 0xFFFFFFFFu, 2, 4000, 2},
        {"both at the top wrap too", 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFEu},
        {"a product past 2^32 keeps its low bits", 0xFFFFFFFFu, 0, 4000, 0xFFFFFFFEu},
        {"3 x 2^31 keeps 2^31", 0x80000000u, 0, 8000, 0x80000000u},
        {"the largest level of all", 1, 0, 0xFFFFFFFFu, 1073742},
        {"nothing gives nothing", 0, 0, 9999, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calcDamage(c.a, c.b, c.level), c.expected);
    }
}

}  // namespace
