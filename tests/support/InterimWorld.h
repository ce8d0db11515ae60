// The shared world with the passes this layer has, for the hit, block,
// effect, particle and number tests until the full world harness lands: the
// block and drop tables of the built data/game.dat, objects placed by the
// test, and steps of the frame's passes in their fixed order with the whole
// map active. Its calls are named as the world harness names them, so the
// tests move over by changing their base.
#pragma once

#include "engine/graphics/VertexFormats.h"
#include "engine/object/DrawLayerId.h"
#include "engine/object/ObjectCategory.h"
#include "engine/sound/SoundEffectId.h"
#include "engine/task/TaskList.h"
#include "support/SharedWorld.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

class MassData;
class Object;

class InterimWorld : public SharedWorldTest {
public:
    using Quad = std::array<VERTEX_PCTM, 4>;
    // Builds the object of one picture character in its cell and links it
    // there; '.' and ' ' are open ground unless the legend says otherwise.
    using Builder = std::function<Object*(MassData& cell)>;
    using Legend = std::map<char, Builder>;
    static constexpr uint32_t kSeed = 12345;

protected:
    void SetUp() override;

    template <class T, class... Args>
    T* place(ObjectCategory category, Args&&... args)
    {
        return TaskList::createBack<T>(world().getPool(category), std::forward<Args>(args)...);
    }

    // Builds each character of the rows, the first row's first character at
    // (column, row); the objects made, in picture order.
    std::vector<Object*> paint(const std::vector<std::string>& picture, uint32_t column, uint32_t row,
                               const Legend& legend);

    // n frames: the frame's lists emptied, the update passes, the collide
    // passes, the draw-node passes.
    void step(uint32_t n = 1);

    MassData& cell(uint32_t column, uint32_t row) const;
    uint32_t poolCount(ObjectCategory category) const;
    // What the layer's batch holds after the last step.
    std::vector<Quad> quads(DrawLayerId layer) const;
    std::vector<SoundEffectId> sounds() const { return shared().harness.sounds(); }
    void clearSounds() const { shared().harness.clearSounds(); }
};
