// A column of nine counts: the live objects of each object pool but the
// floor tiles'. Updated with the HUD, never drawn by the play scene.
#pragma once

#include "scenes/hud/FPSMeter.h"

class DebugMeter final : public FPSMeter {
public:
    static constexpr uint32_t kQuads = 100;
    static constexpr uint32_t kRows = 9;

    DebugMeter(const QDGame* game, const WorldContext* world);
    ~DebugMeter() override;

    void update() override;
};
