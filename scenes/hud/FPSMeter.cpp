/*
 * Writes the frame rate plus one as up to two digits into a batch on each update, which draw then
 * submits. The units digit sits at position and the tens digit to its left. Game and world may
 * both be null.
 */
#include "scenes/hud/FPSMeter.h"

#include "engine/graphics/QuadGeometry.h"
#include "scenes/QDGame.h"
#include "world/WorldContext.h"

namespace {

// Twice the glyph cell; digits 14 apart, so they overlap by their outlines.
constexpr float kDigitRect[4] = {-16.0f, -16.0f, 16.0f, 16.0f};
constexpr float kAdvance = 14.0f;

} // namespace

FPSMeter::FPSMeter(const QDGame* owner, const WorldContext* context) : FPSMeter(owner, context, kQuads)
{
}

// Lets a derived meter reserve its own number of quads; DebugMeter passes 100.
FPSMeter::FPSMeter(const QDGame* owner, const WorldContext* context, uint32_t quads)
    : game(owner), world(context), batch(std::make_unique<QuadBuffer<VERTEX_PCTM>>(quads))
{
}

FPSMeter::~FPSMeter() = default;

void FPSMeter::update()
{
    // A rate of 59 is shown as 60, and without a game the value is 1.
    value = (game ? static_cast<uint32_t>(game->framesPerSecond) : 0u) + 1u;
    batch->clear();
    uint32_t rest = value;
    for (uint32_t i = 0; i < 2; ++i) {
        // Leaves out a leading zero: 61 puts 1 at x and 6 at x - 14, while 7 writes a single
        // digit. value itself keeps the whole number, since only rest is divided.
        if (i > 0 && rest == 0) {
            break;
        }
        Vector3 corners[4];
        const Vector3 at{position.x - kAdvance * static_cast<float>(i), position.y, position.z};
        makeQuadFromRect(corners, unitScale, 0.0f, at, kDigitRect, false);
        const float* glyph = world ? world->fontGlyphs[rest % 10].data() : nullptr;
        addQuadPCTMTextured(batch->vertices, corners, kColour, glyph);
        rest /= 10;
    }
    batch->upload();
}

void FPSMeter::draw()
{
    batch->bind();
    batch->draw();
}
