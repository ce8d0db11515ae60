// An enemy's brain: each frame it writes the enemy's input bits (the layout
// of the player's buttons) and may turn the enemy. One brain per behaviour
// is shared by every enemy that uses it, so a brain holds nothing of its
// own; its randomness is the world's.
#pragma once

#include "engine/util/Direction8.h"
#include "engine/util/Vector3.h"

#include <cstdint>

class Enemy;
class Random;

class AI {
public:
    AI() = default;
    virtual ~AI() = default;
    AI(const AI&) = delete;
    AI& operator=(const AI&) = delete;

    // This frame's input bits for the enemy.
    virtual void decide(Enemy& enemy, uint32_t& bits) const = 0;

protected:
    // The world's generator, or null without a world.
    static Random* worldRandom();
    // A fresh random mask of the low 16 bits (0-65534); 0 without a world.
    static uint32_t randomBits();
    // The player's position less the enemy's, when there is a player.
    static bool towardPlayer(const Enemy& enemy, Vector3& d);
    // |d| squared.
    static float distanceSquared(const Vector3& d);
    // Faces the compass yaw and holds that direction's buttons alone.
    static void steer(Enemy& enemy, uint32_t& bits, float yaw);
};
