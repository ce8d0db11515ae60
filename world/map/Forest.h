// The map with the game's world generator behind MapData::generate.
#pragma once

#include "world/map/MapData.h"

class Forest final : public MapData {
public:
    Forest() = default;
    ~Forest() override;

    // Seam: the generator (terrain, features, enemies) comes with its own
    // layer; until then a world is an empty map with its seed and generator
    // set.
    void generate(uint32_t seed) override;
};
