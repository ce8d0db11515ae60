// A piece of debris of a broken block: a random square of the block's
// current frame, thrown up and out, sliding to a stop on the ground, where it
// stops colliding.
#pragma once

#include "characters/particle/Particle.h"

namespace Block {
class Block;
}

class BlockCrashParticle final : public Particle {
public:
    // Cut from the frame rectangle (left, top, right, bottom) of the image
    // slice; `pieceSize` square, drawn at `pieceScale`.
    BlockCrashParticle(const Block::Block& block, const float frameRect[4], float imageSlice, float pieceSize,
                       float pieceScale);

    bool update() override;

    float piece;
};
