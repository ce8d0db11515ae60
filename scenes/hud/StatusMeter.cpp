/*
 * Holds what the thin gauges share: the growth curve of the opening, the number drawing, the fade
 * and flash, and the quads of bars and glyphs. A derived update calls beginUpdate, advances either
 * the opening or the steady state, adds quads for a Shape and uploads them. One timer serves both
 * states: its count is the opening's frame number and, measured from its mark, the age of the last
 * change. The overall alpha fades the background and lines, while the mask's last element carries
 * the flash of lines and fill.
 */
#include "scenes/hud/StatusMeter.h"

#include "engine/graphics/ImageListManager.h"
#include "engine/graphics/QuadGeometry.h"
#include "scenes/hud/HudPictures.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t kBlinkPeriod = 3;
constexpr float kFlash = 0.6f;
// The glyphs stand 4 pixels above the bar's top.
constexpr float kGlyphTop = -4.0f;
constexpr float kGlyph = HudPictures::kGlyph;

// A copy of a glyph whose top rows are cut away, so only its bottom
// `visible` rows show.
UiQuad cutTop(const UiQuad& quad, float visible, float sheetHeight)
{
    UiQuad cut = quad;
    // With 4 of 16 rows visible the top edge moves down by 12 rows, divided by the sheet's height
    // because coordinates are fractions of it. A height of 0 leaves the glyph whole.
    if (sheetHeight > 0.0f && visible < kGlyph) {
        const float moved = (kGlyph - visible) / sheetHeight;
        cut[1] += moved;
        cut[4] += moved;
    }
    return cut;
}

Vector3 offsetBy(const Vector3& origin, float dx, float dy)
{
    return Vector3{origin.x + dx, origin.y + dy, origin.z};
}

} // namespace

GrowCurve growCurve(uint32_t t, uint32_t value, uint32_t maximum, float width, float height)
{
    const float k = kGlyph;
    const auto ft = static_cast<float>(t);
    GrowCurve curve;
    curve.labelHeight = t < 20 ? k / 20.0f * ft : k;
    curve.lineWidth = t < 40 ? width / 40.0f * ft : width;
    // At frame 50 of a bar 9 high the frame stands 7 / 19 * 10 = 3.7 pixels tall and the digits 16
    // / 19 * 10 = 8.4.
    curve.frameHeight = t < 40 ? 0.0f : t < 59 ? (height - 2.0f) / 19.0f * (ft - 40.0f) : height - 2.0f;
    curve.digitHeight = t < 40 ? 0.0f : t < 59 ? k / 19.0f * (ft - 40.0f) : k;
    // Value and fill stay 0 until the count-up; returning here also keeps the unsigned t - 60
    // below from wrapping.
    if (t < 60) {
        return curve;
    }
    // Compared in double before narrowing: a count past the value never
    // has to fit 32 bits.
    const double shown = std::trunc(static_cast<double>(maximum) / 60.0 * static_cast<double>(t - 60));
    // With 90 of 120 the count grows by 2 a frame and is done at t = 105. A value of 0 is done at
    // t = 60; with no maximum and a value above 0 it never is, and endOpeningIf ends the opening
    // by time.
    if (shown >= static_cast<double>(value)) {
        curve.shownValue = value;
        curve.done = true;
    } else {
        curve.shownValue = static_cast<uint32_t>(shown);
    }
    curve.fillWidth =
        maximum == 0 ? 0.0f : (width - 2.0f) * static_cast<float>(curve.shownValue) / static_cast<float>(maximum);
    return curve;
}

uint32_t decimalDigits(uint32_t value)
{
    uint32_t n = 1;
    while (value >= 10) {
        value /= 10;
        ++n;
    }
    return n;
}

void drawNumber(uint32_t value, VertexData<VERTEX_PCTM>* batch, Vector3& position, const UiQuad digitQuads[10],
                float advance, float width, float height, const float colour[4])
{
    const uint32_t n = decimalDigits(value);
    uint32_t drawn = 0;
    // Runs at least once, so that 0 is drawn as one digit.
    do {
        Vector3 corners[4];
        makeQuad(corners, unitScale, 0.0f, position, width, height);
        addQuadPCTMTextured(batch, corners, colour, digitQuads[value % 10].data());
        position.x -= advance;
        value /= 10;
        ++drawn;
    } while (value != 0 && drawn < n);
}

// The fullest counter layout needs 28 of the kQuads quads: five for the bars, two label glyphs, a
// separator and two numbers of up to ten digits.
StatusMeter::StatusMeter()
    : target(nullptr),
      batch(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kQuads)),
      timer(std::make_unique<LimitTimer>()),
      blink(std::make_unique<Blink>(kBlinkPeriod, 1.0f))
{
    timer->setLimit(kBrightFrames);
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kFont);
    for (uint32_t d = 0; d < 10; ++d) {
        sheet.coordinates(HudPictures::digit(d), digitQuads[d].data());
    }
}

StatusMeter::~StatusMeter() = default;

// Only the handle is replaced; state and timer go on, so a new target does not replay the opening.
void StatusMeter::setTarget(Object* object)
{
    target = std::make_unique<CObject>(object);
}

void StatusMeter::cutGlyph(const PictureSheet& sheet, UiQuad& quad, float left)
{
    sheet.coordinates(HudPictures::glyph(left), quad.data());
}

Object* StatusMeter::beginUpdate()
{
    Object* object = target ? target->get() : nullptr;
    if (object != nullptr) {
        batch->clear();
    }
    return object;
}

void StatusMeter::drawBatch() const
{
    batch->bind();
    batch->draw();
}

void StatusMeter::upload()
{
    batch->upload();
}

float StatusMeter::ratio(uint32_t value, uint32_t maximum)
{
    // Divided in double because a float cannot hold every 32-bit count exactly.
    return maximum == 0 ? 0.0f : static_cast<float>(static_cast<double>(value) / static_cast<double>(maximum));
}

// The gauges read a blink's alpha without asking whether it is active, so it has to be zeroed as
// well.
void StatusMeter::stopBlink(Blink& b)
{
    b.setActive(false);
    b.setOneShot(false);
    b.reset();
    b.setAlpha(0.0f);
}

StatusMeter::Shape StatusMeter::steadyShape(float r)
{
    return {0.0f, kHeight, kWidth, 1.0f, kHeight - 2.0f, (kWidth - 2.0f) * r, kGlyph, kGlyph, 0.0f};
}

StatusMeter::Shape StatusMeter::openingShape(const GrowCurve& curve)
{
    float sheetHeight = 0.0f;
    float slice = 0.0f;
    // A non-zero result counts as failure; the height goes back to 0 so that cutTop leaves the
    // glyphs uncut.
    if (getImageInfo(nullptr, &sheetHeight, &slice, HudPictures::kList, HudPictures::kFont)) {
        sheetHeight = 0.0f;
    }
    // The frame grows upwards from the bottom line: height 0 puts its top at 8, the full height of
    // 7 at 1.
    const float top = kHeight - 1.0f - curve.frameHeight;
    return {top,
            curve.frameHeight,
            curve.lineWidth,
            top,
            curve.frameHeight,
            curve.fillWidth,
            curve.labelHeight,
            curve.digitHeight,
            sheetHeight};
}

uint32_t StatusMeter::beginOpening()
{
    // Read before advancing, so that the first opening frame is t = 0.
    const uint32_t t = timer->count();
    timer->advance();
    blink->setActive(true);
    blink->update();
    // Moves the mark along with the count, so the bright period only starts to run out when the
    // opening ends.
    keepBright();
    alpha = 1.0f;
    mask[3] = kFlash * blink->alpha();
    return t;
}

void StatusMeter::endOpeningIf(uint32_t t, bool done)
{
    if (t > 120 || done) {
        mask = {1.0f, 1.0f, 1.0f, 0.0f};
        stopBlink(*blink);
        state = State::Steady;
    }
}

void StatusMeter::restartFlash()
{
    // Must come first: it rewinds a flash still running, and it would clear the flags set below.
    stopBlink(*blink);
    blink->setActive(true);
    blink->setOneShot(true);
    keepBright();
}

void StatusMeter::keepBright()
{
    timer->setMark(timer->count());
    timer->setLimit(kBrightFrames);
}

void StatusMeter::stepBrightness()
{
    // After a change at count 1000 the gauge brightens up to count 1299 and dims from 1300. From
    // half to full takes 25 frames, back down 50.
    if (timer->count() - timer->mark() < timer->limit()) {
        alpha = std::min(alpha + 0.02f, 1.0f);
    } else {
        alpha = std::max(alpha - 0.01f, 0.5f);
    }
}

void StatusMeter::addBars(const Colours& colours, const Shape& shape)
{
    // The background is faded by alpha but takes no mask, so it does not flash with the lines and
    // fill.
    const float background[4] = {colours.background[0], colours.background[1], colours.background[2],
                                 colours.background[3] * alpha};
    const float line[4] = {colours.line[0], colours.line[1], colours.line[2], colours.line[3] * alpha};
    VertexData<VERTEX_PCTM>* vertices = batch->vertices;
    Vector3 corners[4];
    makeQuad(corners, unitScale, 0.0f, offsetBy(position, 0.0f, shape.backgroundTop), kWidth, shape.backgroundHeight);
    addQuadPCTM(vertices, corners, background);
    makeQuad(corners, unitScale, 0.0f, offsetBy(position, 0.0f, kHeight - 1.0f), shape.lineWidth, 1.0f);
    addQuadPCTMMaskOnly(vertices, corners, line, mask.data());
    makeQuad(corners, unitScale, 0.0f, offsetBy(position, 0.0f, shape.sideTop), 1.0f, shape.sideHeight);
    addQuadPCTMMaskOnly(vertices, corners, line, mask.data());
    makeQuad(corners, unitScale, 0.0f, offsetBy(position, kWidth - 1.0f, shape.sideTop), 1.0f, shape.sideHeight);
    addQuadPCTMMaskOnly(vertices, corners, line, mask.data());
    makeQuad(corners, unitScale, 0.0f, offsetBy(position, 1.0f, 1.0f), shape.fillWidth, kHeight - 2.0f);
    addQuadPCTMMaskOnly(vertices, corners, line, mask.data());
}

void StatusMeter::addGlyph(float dx, const UiQuad& quad, const float colour[4], float grown, const Shape& shape)
{
    Vector3 corners[4];
    // The bottom edge stays at y = 12 while the glyph grows: the top is at 8 when 4 pixels show
    // and at -4 when all 16 do.
    makeQuad(corners, unitScale, 0.0f, offsetBy(position, dx, kGlyphTop + kGlyph - grown), kGlyph, grown);
    const UiQuad cut = cutTop(quad, grown, shape.sheetHeight);
    addQuadPCTMTextured(batch->vertices, corners, colour, cut.data());
}

uint32_t StatusMeter::addNumber(uint32_t value, float dx, float advance, const UiQuad digits[10],
                                const float colour[4], const Shape& shape)
{
    // Cut once for all ten digits, since a number may repeat them.
    UiQuad cut[10];
    for (uint32_t d = 0; d < 10; ++d) {
        cut[d] = cutTop(digits[d], shape.digitHeight, shape.sheetHeight);
    }
    Vector3 at = offsetBy(position, dx, kGlyphTop + kGlyph - shape.digitHeight);
    drawNumber(value, batch->vertices, at, cut, advance, kGlyph, shape.digitHeight, colour);
    return decimalDigits(value);
}

void StatusMeter::addFraction(uint32_t value, uint32_t maximum, const UiQuad& separator, const float colour[4],
                              const Shape& shape)
{
    // Laid out from the right, so the maximum's length moves the rest: for 150 of 200 the maximum
    // starts at 289, the separator stands at 289 - 15 = 274 and the value's last digit at 269.
    const auto digits = static_cast<float>(addNumber(maximum, 289.0f, 5.0f, digitQuads.data(), colour, shape));
    addGlyph(289.0f - 5.0f * digits, separator, colour, shape.digitHeight, shape);
    addNumber(value, 284.0f - 5.0f * digits, 5.0f, digitQuads.data(), colour, shape);
}

void StatusMeter::addCounterLayout(const Colours& colours, const UiQuad* label1, const UiQuad& label2,
                                   const UiQuad& separator, uint32_t value, uint32_t maximum, const Shape& shape)
{
    addBars(colours, shape);
    if (label1 != nullptr) {
        addGlyph(-3.0f, *label1, colours.glyph, shape.labelHeight, shape);
    }
    addGlyph(3.0f, label2, colours.glyph, shape.labelHeight, shape);
    addFraction(value, maximum, separator, colours.glyph, shape);
}

// Only the value decides the result, so a new maximum causes no flash. A maximum falling from 100
// to 80 is kept at 100.
bool StatusMeter::readCounter(uint32_t counter, uint32_t counterMax, uint32_t& value, uint32_t& maximum)
{
    const bool changed = counter != value;
    value = counter;
    maximum = std::max(maximum, counterMax);
    return changed;
}
