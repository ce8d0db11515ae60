// The aim marker of the aimed weapon: a red mark at the aim point, the
// given height above the ground, and a dark mark on the ground below it.
// Drawn in world space; the player's aiming states set the point and ask
// for the marker every frame it is wanted.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/object/CObject.h"
#include "engine/util/Vector3.h"
#include "world/WorldContext.h"

#include <memory>

class Object;

class Aim {
public:
    static constexpr uint32_t kQuads = 2;
    static constexpr float kPointColour[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    static constexpr float kGroundColour[4] = {0.1f, 0.1f, 0.1f, 0.3f};

    Aim();
    virtual ~Aim();
    Aim(const Aim&) = delete;
    Aim& operator=(const Aim&) = delete;

    virtual void update();
    virtual void draw();

    void setTarget(Object* object);
    // x and z: the aim point's offset from the target on the ground; y: the
    // point mark's height above the ground.
    void setPoint(const Vector3& aimPoint) { point = aimPoint; }
    // Shows the marker at the next update.
    void show() { shown = true; }

    const QuadBuffer<VERTEX_PCTM>& getBatch() const { return *batch; }
    const Vector3& getPoint() const { return point; }

private:
    UiQuad pointMark{};
    UiQuad groundMark{};
    std::unique_ptr<CObject> target;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> batch;
    Vector3 point{0.0f, 0.0f, 0.0f};
    bool shown = false;
};
