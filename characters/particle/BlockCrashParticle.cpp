/*
 * Throws a square cut at random from a block's frame and lets it fall and slide under friction.
 * The constructor draws the direction, speed and cut from the shared generator and enters the
 * world last, so a piece without a generator or image information never enters it. Each update
 * moves the piece, holds it at ground level and rebuilds its quads.
 */
#include "characters/particle/BlockCrashParticle.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "engine/util/MathUtil.h"
#include "world/ObjectPools.h"
#include "engine/util/Random.h"
#include "world/block/Block.h"

#include <cmath>

static_assert(sizeof(BlockCrashParticle) <= kParticleSlotSize);

namespace {

constexpr float kFriction = 0.1f;
constexpr float kGravity = 0.4f;
constexpr float kShadowHeight = -2.0f;

}  // namespace

BlockCrashParticle::BlockCrashParticle(const Block::Block& block, const float frameRect[4], float imageSlice,
                                       float pieceSize, float pieceScale)
    : Particle(block.position, Vector3{pieceScale, pieceScale, 1.0f}, Vector3{0.0f, 0.0f, 0.0f}, 0.0f),
      piece(pieceSize)
{
    box.maxX = pieceSize;
    box.maxZ = pieceSize;
    Random* generator = random();
    if (!generator) {
        return;
    }
    // The draws in their fixed order, so a seed always throws the same way.
    const float yaw = generator->nextFloat(360.0f);
    // Pitch runs from -75 to -45 degrees and speed from 4 to 5, so pieces leave steeply but not
    // straight up.
    const float pitch = generator->nextFloat(30.0f) - 75.0f;
    const float speed = generator->nextFloat(1.0f) + 4.0f;
    scaleVector3(velocity, directionFromAngles(pitch, yaw), speed);

    const float frameWidth = std::fabs(frameRect[2] - frameRect[0]);
    const float frameHeight = std::fabs(frameRect[3] - frameRect[1]);
    // Taking the piece size off the range keeps the square inside the frame: a 32 wide frame and a
    // piece of 8 allow offsets up to 24.
    const float left = roundHalfAway(generator->nextFloat(frameWidth - pieceSize) + frameRect[0]);
    const float top = roundHalfAway(generator->nextFloat(frameHeight - pieceSize) + frameRect[1]);
    float width = 0.0f;
    float height = 0.0f;
    if (getImageInfo(&width, &height, nullptr, kList, nullptr)) {
        return;
    }
    const float rect[4] = {left, top, left + pieceSize, top + pieceSize};
    makeTextureCoordinates(texCoords.data(), rect, width, height, imageSlice);
    enterWorld();
}

bool BlockCrashParticle::update()
{
    ++frameCounter;
    applyFrictionVector3(velocity, kFriction);
    if (position.y > 0.0f) {
        velocity.y -= kGravity;
    }
    addVector3(position, position, velocity);
    if (position.y < 0.0f) {
        // Setting exactly 0 is what lets the equality test below recognise a piece on the ground.
        position.y = 0.0f;
    }
    // Lying still it stops colliding and re-registering.
    if (position.y == 0.0f && velocity.x == 0.0f && velocity.z == 0.0f) {
        inWorld = false;
    }
    buildQuads(piece, kShadowHeight);
    return true;
}
