// A leaf falling from a tree: drifts sideways, changing its drift every 30
// frames, spins, and lies still once it reaches the ground.
#pragma once

#include "characters/particle/Particle.h"

class Foliage final : public Particle {
public:
    static constexpr const char* kImage = "particle00.png";
    static constexpr std::array<float, 4> kFrame{0.0f, 0.0f, 16.0f, 16.0f};
    static constexpr uint32_t kDriftPeriod = 30;

    Foliage(const Vector3& at, float startAngle);

    bool update() override;

    float spin;  // degrees per frame
    bool landed = false;
};
