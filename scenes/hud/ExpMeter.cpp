/*
 * Follows a character's experience and lays out its gauge through the shared parts of StatusMeter.
 * A changed experience is turned into level figures by the table, and update then builds either
 * the opening or the steady form. Both forms go through addLayout and end with an upload, which
 * draw relies on.
 */
#include "scenes/hud/ExpMeter.h"

#include "characters/Character.h"
#include "scenes/hud/HudPictures.h"
#include "world/WorldContext.h"
#include "world/tables/ExpTable.h"

namespace {

// Scales the blink's alpha for the flash mask: an alpha of 0.5 gives 0.3.
constexpr float kFlash = 0.6f;

} // namespace

ExpMeter::ExpMeter()
{
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kFont);
    for (uint32_t d = 0; d < 10; ++d) {
        sheet.coordinates(HudPictures::levelDigit(d), levelDigitQuads[d].data());
    }
    cutGlyph(sheet, separatorQuad, HudPictures::kSeparator);
    cutGlyph(sheet, percentQuad, HudPictures::kPercent);
    cutGlyph(sheet, labelQuad1, HudPictures::kExpLabel1);
    cutGlyph(sheet, labelQuad2, HudPictures::kExpLabel2);
}

ExpMeter::~ExpMeter() = default;

// The fallback is static because a reference to it is returned. It is constructed on the first
// call, even when the world's table is the one used.
const ExpTable& ExpMeter::table()
{
    // The table is computed, not read: without a world the same one serves.
    static const ExpTable fallback;
    const WorldContext* world = WorldContext::instance;
    return world && world->dataTables ? world->dataTables->getExpTable() : fallback;
}

void ExpMeter::readProgress(uint32_t newExperience)
{
    experience = newExperience;
    table().getProgress(experience, level, inLevel, percent, span);
}

void ExpMeter::setTarget(Object* object)
{
    StatusMeter::setTarget(object);
    // Zeroed first, so a target that is not a Character does not keep the figures of the one
    // before.
    experience = 0;
    level = 0;
    inLevel = 0;
    percent = 0;
    span = 0;
    if (const auto* character = dynamic_cast<const Character*>(object)) {
        // Reading here also means the next update sees no difference in an unchanged experience,
        // so taking a new target does not flash by itself.
        readProgress(character->status.experience);
    }
}

void ExpMeter::update()
{
    Object* object = beginUpdate();
    if (object == nullptr) {
        return;
    }
    bool changed = false;
    if (const auto* character = dynamic_cast<const Character*>(object)) {
        if (character->status.experience != experience) {
            readProgress(character->status.experience);
            changed = true;
        }
    }
    // A change during the opening refreshes the figures, but the flag goes only to the steady
    // form, so it requests no flash.
    if (state == State::Opening) {
        buildOpening();
    } else {
        buildSteady(changed);
    }
}

void ExpMeter::draw()
{
    drawBatch();
}

// The level and the percentage come from the members and so show their real values from the first
// opening frame; only the in-level number is passed in, because it grows during the opening.
void ExpMeter::addLayout(uint32_t shownInLevel, const Shape& shape)
{
    addBars(kColours, shape);
    addGlyph(-3.0f, labelQuad1, kColours.glyph, shape.labelHeight, shape);
    addGlyph(3.0f, labelQuad2, kColours.glyph, shape.labelHeight, shape);
    // A cursor from the second label glyph: the level's first digit always
    // sits at 12, the percentage 9 right of the level's last digit.
    const float c1 = 3.0f + 6.0f * static_cast<float>(decimalDigits(level)) + 3.0f;
    // Numbers extend leftwards from the position given. Level 12 has c1 = 18, with digits at 12
    // and 18; 45 percent then has c2 = 18 + 10 + 4 = 32, with digits at 27 and 32 and the percent
    // glyph at 37.
    const float c2 = c1 + 5.0f * static_cast<float>(decimalDigits(percent)) + 4.0f;
    addNumber(level, c1, 6.0f, levelDigitQuads.data(), kColours.glyph, shape);
    addNumber(percent, c2, 5.0f, digitQuads.data(), kPercentColour, shape);
    addGlyph(c2 + 5.0f, percentQuad, kPercentColour, shape.digitHeight, shape);
    addFraction(shownInLevel, span, separatorQuad, kColours.glyph, shape);
}

void ExpMeter::buildOpening()
{
    const uint32_t t = beginOpening();
    // One curve supplies both the number and the shape, so the count and the bar grow in step.
    const GrowCurve curve = growCurve(t, inLevel, span, kWidth, kHeight);
    addLayout(curve.shownValue, openingShape(curve));
    upload();
    // Comes after the upload, so the frame that completes the opening is still built from the
    // curve.
    endOpeningIf(t, curve.done);
}

void ExpMeter::buildSteady(bool changed)
{
    timer->advance();
    blink->update();
    // Taken before a change restarts the flash.
    mask[3] = kFlash * blink->alpha();
    if (changed) {
        restartFlash();
    }
    stepBrightness();
    addLayout(inLevel, steadyShape(ratio(inLevel, span)));
    upload();
}
