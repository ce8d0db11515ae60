// The HP gauge, below the experience gauge. While HP is below a quarter of
// its maximum (or there is no maximum) its lines and fill keep flashing on
// a 30-frame triangle and it never dims.
#pragma once

#include "scenes/hud/StatusMeter.h"

class HpMeter final : public StatusMeter {
public:
    static constexpr Colours kColours = {
        {0.95f, 0.5f, 0.6f, 0.4f}, {0.95f, 0.3f, 0.4f, 1.0f}, {1.0f, 0.95f, 0.95f, 1.0f}};

    HpMeter();
    ~HpMeter() override;

    void update() override;
    void draw() override;
    // Takes the character's HP at once; the maximum is read by the next update.
    void setTarget(Object* object) override;

    uint32_t getValue() const { return value; }
    uint32_t getMaximum() const { return maximum; }

private:
    void buildOpening();
    void buildSteady(bool changed);

    UiQuad separatorQuad{};
    UiQuad labelQuad1{};
    UiQuad labelQuad2{};
    std::unique_ptr<Blink> warnBlink;
    uint32_t value = 0;
    // The largest maximum read since the last setTarget.
    uint32_t maximum = 0;
};
