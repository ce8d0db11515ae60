// A spent cartridge thrown by a gun: spins as it flies and clinks once when
// it lands.
#pragma once

#include "characters/particle/Particle.h"

class BulletShellParticle final : public Particle {
public:
    static constexpr const char* kImage = "bullet00.png";
    static constexpr std::array<float, 4> kFrame{3.0f, 6.0f, 13.0f, 16.0f};

    BulletShellParticle(const Vector3& at, const Vector3& startVelocity, float startAngle);

    bool update() override;

    float spin;  // degrees per frame
    bool landed = false;
};
