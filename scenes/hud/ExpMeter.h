// The experience gauge at the top: how far the player has come inside the
// current level. Over its left end the label, the level and the level's
// percentage; over its right end the experience gained in the level, the
// separator and the level's span. No low warning.
#pragma once

#include "scenes/hud/StatusMeter.h"

class ExpTable;

class ExpMeter final : public StatusMeter {
public:
    static constexpr Colours kColours = {
        {0.75f, 0.6f, 0.5f, 0.4f}, {0.95f, 0.75f, 0.3f, 1.0f}, {1.0f, 1.0f, 0.95f, 1.0f}};
    // The percentage and the glyph after it.
    static constexpr float kPercentColour[4] = {0.9f, 1.0f, 0.8f, 1.0f};

    ExpMeter();
    ~ExpMeter() override;

    void update() override;
    void draw() override;
    // Takes the character's experience and its level figures at once.
    void setTarget(Object* object) override;

    uint32_t getExperience() const { return experience; }
    uint32_t getLevel() const { return level; }
    uint32_t getInLevel() const { return inLevel; }
    uint32_t getPercent() const { return percent; }
    uint32_t getSpan() const { return span; }

private:
    void buildOpening();
    void buildSteady(bool changed);
    void readProgress(uint32_t newExperience);
    void addLayout(uint32_t shownInLevel, const Shape& shape);
    static const ExpTable& table();

    std::array<UiQuad, 10> levelDigitQuads{};
    UiQuad separatorQuad{};
    UiQuad percentQuad{};
    UiQuad labelQuad1{};
    UiQuad labelQuad2{};
    uint32_t experience = 0;
    uint32_t level = 0;
    uint32_t inLevel = 0;
    uint32_t percent = 0;
    uint32_t span = 0;
};
