// The aim marker of the aimed weapon. For now it keeps only what the
// player's aiming hands it: the point to mark (x and z from the player on
// the ground, y the mark's height) and a request to show it this frame.
#pragma once

#include "engine/util/Vector3.h"

class Aim {
public:
    Aim() = default;
    virtual ~Aim() = default;
    Aim(const Aim&) = delete;
    Aim& operator=(const Aim&) = delete;

    void setPoint(const Vector3& at) { point_ = at; }
    // Asks for the marker on the next update.
    void show() { showRequested_ = true; }

private:
    Vector3 point_{0.0f, 0.0f, 0.0f};
    bool showRequested_ = false;
};
