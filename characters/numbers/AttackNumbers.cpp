/*
 * Animates a number that squashes into shape, rises and follows its owner, with every phase timed
 * by frameCounter. Each update advances the counter, colours and scale before laying out the
 * quads, and draw reads the same counter to choose the white mask or skip the frame.
 */
#include "characters/numbers/AttackNumbers.h"

#include "world/ObjectPools.h"

#include <algorithm>

static_assert(sizeof(AttackNumbers) <= kNumberSlotSize);

namespace {

constexpr float kRise = 0.3f;
constexpr uint32_t kWhiteUntil = 15;
constexpr float kWhiteStep = 0.01f;
constexpr uint32_t kBlinkFrom = 90;
constexpr float kFadeFrames = 30.0f;
constexpr float kSpringY = 0.5f;

// On two frames of every four.
bool blinkedOn(uint32_t n)
{
    return n % 4 == 0 || n % 4 == 1;
}

}  // namespace

AttackNumbers::AttackNumbers(Object* numberOwner, int64_t value, uint32_t flag)
    : Numbers(numberOwner, value, false), offset{0.0f, heightOf(numberOwner), 0.0f}
{
    colour = flag == 1 ? kBlockColour : kEnemyColour;
    maskColour = {1.0f, 1.0f, 1.0f, 1.0f};
    velocity.y = kRise;
    scale = Vector3{6.0f, 0.0f, 1.0f};
}

bool AttackNumbers::update()
{
    const uint32_t n = ++frameCounter;
    if (n >= kLife) {
        return false;
    }
    if (n >= kWhiteUntil) {
        // Falls from 0.99 at frame 15 to about 0.25 at frame 89.
        maskColour[3] = std::max(0.0f, maskColour[3] - kWhiteStep);
    }
    if (n >= kBlinkFrom) {
        // Gives 1 at frame 90 and 0.5 at frame 105; kLife ends the number before it reaches 0.
        colour[3] = 1.0f - static_cast<float>(n - kBlinkFrom) / kFadeFrames;
    }
    // From (6, 0) to (1, 1) in five updates.
    scale.x = scale.x > 1.0f ? scale.x - 1.0f : 1.0f;
    // Height goes 0.5, 1, 1.5, 2 as width goes 5, 4, 3, 2; the fifth update sets both to 1.
    scale.y = scale.y < scale.x ? scale.y + kSpringY : scale.x;
    offset.y += velocity.y;
    if (const Object* numberOwner = owner.get()) {
        position = numberOwner->position;
    }
    layout(offset);
    return true;
}

void AttackNumbers::draw()
{
    const uint32_t n = frameCounter;
    if (n >= kBlinkFrom && blinkedOn(n)) {
        return;
    }
    static constexpr std::array<float, 4> kNoMask{0.0f, 0.0f, 0.0f, 0.0f};
    const bool white = n < kWhiteUntil || blinkedOn(n);
    drawGlyphs(white ? maskColour.data() : kNoMask.data());
}
