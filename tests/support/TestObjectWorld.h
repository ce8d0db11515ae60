// A stand-in world for object and draw-layer tests: eight draw layers of
// chosen node capacities and a cover map given as a function. Installs itself
// as the ObjectWorld while it lives.
#pragma once

#include "engine/object/DrawLayer.h"
#include "engine/object/ObjectWorld.h"

#include <array>
#include <functional>
#include <memory>

class TestObjectWorld final : public ObjectWorld {
public:
    // Node capacities of layers 0-7; the quad capacities are the same.
    explicit TestObjectWorld(const std::array<uint32_t, kDrawLayerCount>& nodeCapacities = {8, 0, 8, 0, 8, 8, 8, 8});
    ~TestObjectWorld() override;
    TestObjectWorld(const TestObjectWorld&) = delete;
    TestObjectWorld& operator=(const TestObjectWorld&) = delete;

    QDGame* getGame() const override;
    MapData* getMap() const override;
    DrawLayer* getDrawLayer(DrawLayerId layer) const override;
    bool isCovered(const Vector3& position) const override { return covered ? covered(position) : false; }

    DrawLayer& layer(DrawLayerId id) { return *layers_[static_cast<uint32_t>(id)]; }

    std::function<bool(const Vector3&)> covered;

private:
    std::array<std::unique_ptr<DrawLayer>, kDrawLayerCount> layers_;
    ObjectWorld* previous_;
};
