// Stone, sand, clay, the ores and the metal blocks: solid terrain of one
// entry, the four quarters of its top face and a front face shown while no
// solid terrain stands south of it.
#pragma once

#include "world/block/SolidTerrain.h"

#include <array>
#include <cstdint>

namespace Block {

class Mineral : public SolidTerrain {
public:
    static constexpr uint32_t kFrontStep = 4;
    static constexpr uint32_t kQuadCount = 5;

    // The quarters, and the front face unless solid terrain stands south.
    void refreshLook() override;
    // The lit quarters, then the front face when shown.
    void draw() override;

    // Quarters, then the front face.
    std::array<Corners, kQuadCount> quads{};
    std::array<TexCoords, kQuadCount> texCoords{};
    bool frontFace = false;

protected:
    using SolidTerrain::SolidTerrain;
};

}  // namespace Block

static_assert(sizeof(Block::Mineral) <= kBlockSlotSize);
