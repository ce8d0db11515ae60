/*
 * Reads a character's HP in each update and rebuilds the gauge's quads, at first along the
 * opening's growth curve and afterwards in steady form. The bars, glyphs and fading come from the
 * base class; what is added here is a second blink that runs while HP is low. Drawing only shows
 * the batch uploaded last.
 */
#include "scenes/hud/HpMeter.h"

#include "characters/Character.h"
#include "scenes/hud/HudPictures.h"

#include <algorithm>

namespace {

constexpr uint32_t kWarnPeriod = 15;
constexpr float kFlash = 0.6f;
// Compared strictly: 24 of 100 is low, 25 of 100 is not.
constexpr float kLow = 0.25f;

} // namespace

HpMeter::HpMeter() : warnBlink(std::make_unique<Blink>(kWarnPeriod, 1.0f))
{
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kFont);
    cutGlyph(sheet, separatorQuad, HudPictures::kSeparator);
    cutGlyph(sheet, labelQuad1, HudPictures::kHpLabel1);
    cutGlyph(sheet, labelQuad2, HudPictures::kLabel2);
}

HpMeter::~HpMeter() = default;

void HpMeter::setTarget(Object* object)
{
    StatusMeter::setTarget(object);
    // readCounter only raises the maximum, so the previous target's would survive without this
    // reset.
    maximum = 0;
    value = 0;
    if (const auto* character = dynamic_cast<const Character*>(object)) {
        // Taken now so that a new target alone does not count as a change in the next update.
        value = character->status.hp;
    }
}

void HpMeter::update()
{
    Object* object = beginUpdate();
    if (object == nullptr) {
        return;
    }
    bool changed = false;
    if (const auto* character = dynamic_cast<const Character*>(object)) {
        changed = readCounter(character->status.hp, character->status.hpMax, value, maximum);
    }
    if (state == State::Opening) {
        buildOpening();
    } else {
        buildSteady(changed);
    }
}

void HpMeter::draw()
{
    drawBatch();
}

void HpMeter::buildOpening()
{
    const uint32_t t = beginOpening();
    const GrowCurve curve = growCurve(t, value, maximum, kWidth, kHeight);
    addCounterLayout(kColours, &labelQuad1, labelQuad2, separatorQuad, curve.shownValue, maximum,
                     openingShape(curve));
    upload();
    endOpeningIf(t, curve.done);
}

void HpMeter::buildSteady(bool changed)
{
    timer->advance();
    warnBlink->update();
    blink->update();
    if (changed) {
        restartFlash();
    }
    stepBrightness();
    const float r = ratio(value, maximum);
    if (maximum == 0 || r < kLow) {
        // Left repeating: a triangle of twice its period.
        warnBlink->setActive(true);
        // Both flashes add up but stop at kFlash: alphas of 0.5 and 0.8 give 0.3 + 0.48 = 0.78,
        // cut to 0.6.
        mask[3] = std::min(kFlash * blink->alpha() + kFlash * warnBlink->alpha(), kFlash);
        keepBright();
    } else {
        mask[3] = kFlash * blink->alpha();
        stopBlink(*warnBlink);
    }
    addCounterLayout(kColours, &labelQuad1, labelQuad2, separatorQuad, value, maximum, steadyShape(r));
    upload();
}
