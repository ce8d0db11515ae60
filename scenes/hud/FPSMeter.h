// The frame-rate counter in the bottom-right corner: the game's measured
// updates per second plus one, in two digits at most.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/util/Vector3.h"

#include <cstdint>
#include <memory>

class QDGame;
class WorldContext;

class FPSMeter {
public:
    static constexpr uint32_t kQuads = 2;
    static constexpr float kColour[4] = {0.8f, 0.8f, 1.0f, 1.0f};

    FPSMeter(const QDGame* game, const WorldContext* world);
    virtual ~FPSMeter();
    FPSMeter(const FPSMeter&) = delete;
    FPSMeter& operator=(const FPSMeter&) = delete;

    virtual void update();
    virtual void draw();

    uint32_t getValue() const { return value; }
    const QuadBuffer<VERTEX_PCTM>& getBatch() const { return *batch; }

    // Where the last digit's centre is.
    Vector3 position{0.0f, 0.0f, 0.0f};

protected:
    FPSMeter(const QDGame* game, const WorldContext* world, uint32_t quads);

    const QDGame* game;
    const WorldContext* world;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> batch;

private:
    uint32_t value = 0;
};
