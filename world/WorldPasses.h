// The world's share of one play step, in its fixed order: the world's
// blinker stepped, the frame's lists emptied, the active range set, the
// update passes, the collide passes, the draw-node passes and the upload of
// the layer batches. The play scene runs it every step before its interface;
// the world tests run the same code.
//
// Each update pass visits its objects, deletes those whose update answers
// false and registers the others for drawing. Until a kind's layer brings
// its own pass (with what else that kind does each step, such as the blocks'
// lighting or the box registrations of the kinds that take part in hits),
// its objects go through the shared one here.
#pragma once

#include "engine/object/ObjectCategory.h"
#include "engine/util/Vector3.h"

#include <array>

class WorldContext;

class WorldPasses {
public:
    // The whole order, after counting one world frame (frameCount) and
    // stepping the blinker. The
    // active range is set around the player, or without
    // one around the view point when there is one; with neither it keeps its
    // last value.
    static void run(WorldContext& world, const Vector3* viewPoint = nullptr);

    // The draw layers, the scratch lists, the near marks and the box
    // registry emptied for the new frame.
    static void clearFrame(WorldContext& world);
    // The active range: the rectangle below, and the chunks near the centre
    // marked.
    static void setActiveRange(WorldContext& world, const Vector3& centre, float screenWidth, float screenHeight);
    // The back buffer plus 128 units on every side around the centre, moved
    // inside the world without changing its size: left, top, right, bottom.
    static std::array<float, 4> activeRectangle(const WorldContext& world, const Vector3& centre, float screenWidth,
                                                float screenHeight);
    static void updatePasses(WorldContext& world);
    static void collidePasses(WorldContext& world);
    static void drawPasses(WorldContext& world);
    static void upload(WorldContext& world);
};
