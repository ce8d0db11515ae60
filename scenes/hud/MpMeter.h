// The MP gauge, below the HP gauge. Its colours and the first glyph of its
// label follow what the character's kind spends (mana, skill, energy); a
// kind that spends nothing, or has no row, draws grey without that glyph.
#pragma once

#include "scenes/hud/StatusMeter.h"
#include "world/tables/ResourceType.h"

class MpMeter final : public StatusMeter {
public:
    // By resource type: Mana, Skill, Energy, none.
    static constexpr Colours kColours[4] = {
        {{0.5f, 0.7f, 0.7f, 0.4f}, {0.07f, 0.78f, 0.78f, 1.0f}, {0.95f, 1.0f, 1.0f, 1.0f}},
        {{0.5f, 0.6f, 0.75f, 0.4f}, {0.5f, 0.6f, 0.95f, 1.0f}, {0.95f, 0.95f, 1.0f, 1.0f}},
        {{0.5f, 0.7f, 0.6f, 0.4f}, {0.066f, 0.78f, 0.6f, 1.0f}, {0.95f, 1.0f, 0.95f, 1.0f}},
        {{0.5f, 0.5f, 0.5f, 0.4f}, {0.065f, 0.065f, 0.065f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}},
    };

    MpMeter();
    ~MpMeter() override;

    void update() override;
    void draw() override;
    // Takes the character's MP and its kind's resource type at once.
    void setTarget(Object* object) override;

    uint32_t getValue() const { return value; }
    uint32_t getMaximum() const { return maximum; }
    ResourceType getResourceType() const { return resourceType; }

private:
    void buildOpening();
    void buildSteady(bool changed);
    const Colours& colours() const;
    // The first label glyph, or null for a kind that spends nothing.
    const UiQuad* firstLabel() const;

    UiQuad separatorQuad{};
    UiQuad labelQuad1{};
    UiQuad labelQuad2{};
    ResourceType resourceType = ResourceType::None;
    uint32_t value = 0;
    uint32_t maximum = 0;
};
