/*
 * Rebuilds a batch of decimal digits on each update, one row per pool, and leaves the drawing to
 * FPSMeter. Digits are split off from the units leftwards, so position marks the units digit of
 * the top row and the rows align on the right.
 */
#include "scenes/hud/DebugMeter.h"

#include "engine/graphics/QuadGeometry.h"
#include "world/WorldContext.h"

namespace {

// One glyph cell, digits 7 apart.
constexpr float kDigitRect[4] = {-8.0f, -8.0f, 8.0f, 8.0f};
constexpr float kAdvance = 7.0f;
constexpr float kRowHeight = 16.0f;
// Nine rows of five digits need at most 45 quads, within the 100 reserved. A count above 99999
// would lose its leading digits.
constexpr uint32_t kMostDigits = 5;
constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

DebugMeter::DebugMeter(const QDGame* owner, const WorldContext* context) : FPSMeter(owner, context, kQuads)
{
}

DebugMeter::~DebugMeter() = default;

void DebugMeter::update()
{
    batch->clear();
    for (uint32_t r = 0; r < kRows; ++r) {
        const TaskList* pool = world ? world->pools[r].get() : nullptr;
        uint32_t rest = pool ? pool->getActiveCount() : 0;
        const float y = position.y + kRowHeight * static_cast<float>(r);
        for (uint32_t i = 0; i < kMostDigits; ++i) {
            // The first digit is written even for zero, so an empty or missing pool still gets a
            // 0. A count of 120 puts 0 at x, 2 at x - 7 and 1 at x - 14, then stops.
            if (i > 0 && rest == 0) {
                break;
            }
            Vector3 corners[4];
            const Vector3 at{position.x - kAdvance * static_cast<float>(i), y, position.z};
            makeQuadFromRect(corners, unitScale, 0.0f, at, kDigitRect, false);
            const float* glyph = world ? world->fontGlyphs[rest % 10].data() : nullptr;
            addQuadPCTMTextured(batch->vertices, corners, kWhite, glyph);
            rest /= 10;
        }
    }
    batch->upload();
}
