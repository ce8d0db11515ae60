// A real world with the real tables, without the generator: the shared game
// and world of the test binary (SharedWorld.h), a hand-made map, objects
// placed by the test, and steps of the world passes the play scene runs.
//
//     class DigTest : public WorldHarness {};
//     TEST_F(DigTest, ...)
//     {
//         const WorldHarness::Legend legend = {{'#', testBlock(1, red)}};
//         paint({"##.",
//                "#.."}, 10, 20, legend);    // top-left at column 10, row 20
//         step();
//         EXPECT_EQ(cell(10, 20).blockType, 1u);
//         EXPECT_EQ(quads(DrawLayerId::Objects).size(), 3u);
//     }
//
// The rest of the map stays empty. Each step is one update of the shared
// game: the buttons are polled (the harness's input script applies), then
// the world passes run with the active range around the player, or, until
// there is one, around the view point (the middle of the last picture unless
// the test sets it). After each case endPlay empties the world for the next.
#pragma once

#include "engine/object/DrawLayerId.h"
#include "engine/object/ObjectCategory.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/sound/SoundEffectId.h"
#include "engine/task/TaskList.h"
#include "support/SharedWorld.h"
#include "world/block/BlockType.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MassData;
class Object;

class WorldHarness : public SharedWorldTest {
public:
    // Builds the object of one picture character in its cell and links it
    // there; null when it could not be made.
    using Builder = std::function<Object*(MassData& cell)>;
    // '.' and ' ' are open ground unless the legend says otherwise.
    using Legend = std::map<char, Builder>;
    // One quad of a layer's batch: its four vertices, top-left, top-right,
    // bottom-left, bottom-right.
    using Quad = std::array<VERTEX_PCTM, 4>;

    // A TestBlock of the type, in the colour.
    static Builder testBlock(uint32_t type, const std::array<float, 4>& colour);
    // The block of the type's class, made as the world generator makes it.
    static Builder block(BlockType type);

protected:
    void SetUp() override;

    // Builds each character of the rows, the first row's first character at
    // (column, row). A character outside the legend or a cell outside the
    // map fails the test. Then every block looks again at its neighbours,
    // as after the generator. The objects made, in picture order.
    std::vector<Object*> paint(const std::vector<std::string>& picture, uint32_t column, uint32_t row,
                               const Legend& legend);

    // An object of class T at the tail of its pool; null when the pool has
    // no room for it.
    template <class T, class... Args>
    T* place(ObjectCategory category, Args&&... args)
    {
        return TaskList::createBack<T>(world().getPool(category), std::forward<Args>(args)...);
    }

    // n steps of the shared game; false once its window has closed.
    bool step(uint32_t n = 1);
    std::optional<Vector3> viewPoint;

    // ---- Probes.
    MassData& cell(uint32_t column, uint32_t row) const;
    uint32_t poolCount(ObjectCategory category) const;
    // The corner lights of the cell's block: top-left, top-right,
    // bottom-left, bottom-right; zeros without a block.
    std::array<uint8_t, 4> light(uint32_t column, uint32_t row) const;
    // What the layer's batch holds after the step's draw-node pass.
    std::vector<Quad> quads(DrawLayerId layer) const;
    std::vector<SoundEffectId> sounds() const { return harness().sounds(); }

    GameHarness& harness() const { return shared().harness; }

    // The seed of the world's generator at the start of every case.
    static constexpr uint32_t kSeed = 12345;
};
