/*
 * Shows a signed gain or loss that rises from the place where it was created. The owner supplies
 * only the starting position and height; update then moves the offset and never reads the owner
 * again. Blinking starts at frame 70, 20 frames before the fade.
 */
#include "characters/numbers/RecoveryNumbers.h"

#include "world/ObjectPools.h"

static_assert(sizeof(RecoveryNumbers) <= kNumberSlotSize);

namespace {

constexpr float kRise = 0.3f;
constexpr uint32_t kFadeFrom = 90;
constexpr float kFadeFrames = 30.0f;
constexpr uint32_t kBlinkFrom = 70;

std::array<float, 4> colourOf(int64_t value, uint32_t type)
{
    // A loss takes its own colour whatever the type; 0 counts as a gain.
    if (value < 0) {
        return RecoveryNumbers::kLossColour;
    }
    switch (type) {
    case RecoveryNumbers::Mp:
        return RecoveryNumbers::kMpColour;
    case RecoveryNumbers::Experience:
        return RecoveryNumbers::kExperienceColour;
    default:
        return RecoveryNumbers::kHpColour;
    }
}

}  // namespace

RecoveryNumbers::RecoveryNumbers(Object* numberOwner, int64_t value, uint32_t recoveryType)
    : Numbers(numberOwner, value, true), offset{0.0f, heightOf(numberOwner), 0.0f}, type(recoveryType)
{
    colour = colourOf(value, type);
    velocity.y = kRise;
    scale = Vector3{2.0f, 2.0f, 1.0f};
}

bool RecoveryNumbers::update()
{
    const uint32_t n = ++frameCounter;
    if (n >= kLife) {
        return false;
    }
    if (n >= kFadeFrom) {
        // Opacity is 1 at frame 90 and 0.5 at frame 105, staying above 0 until kLife ends the
        // number.
        colour[3] = 1.0f - static_cast<float>(n - kFadeFrom) / kFadeFrames;
    }
    // The first update already brings the scale from 2 to 1.
    scale.x = scale.x > 1.0f ? scale.x - 1.0f : 1.0f;
    scale.y = scale.x;
    offset.y += velocity.y;
    // It stays where it was made.
    layout(offset);
    return true;
}

void RecoveryNumbers::draw()
{
    const uint32_t n = frameCounter;
    if (n >= kBlinkFrom && (n % 4 == 0 || n % 4 == 1)) {
        return;
    }
    static constexpr std::array<float, 4> kNoMask{0.0f, 0.0f, 0.0f, 0.0f};
    drawGlyphs(kNoMask.data());
}
