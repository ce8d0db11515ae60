/*
 * Draws the weapon meter as a small state machine that update steps once per call. setWeapon puts
 * it into switching, and that step always hands over to confirming; as long as setWeapon is called
 * again before the next update, confirming is never reached. The first update without such a call
 * therefore means the choice has closed, and the meter either flashes the new weapon or goes
 * straight back to steady. The three steps share alpha, the frame timer and the quad batch, and
 * draw through addLayout, which also uploads.
 */
#include "scenes/hud/WeaponMeter.h"

#include "engine/graphics/QuadGeometry.h"
#include "scenes/hud/HudPictures.h"

#include <algorithm>

namespace {

constexpr uint32_t kBlinkPeriod = 5;
constexpr float kSwitchFactor = 0.8f;
constexpr float kSteadyFactor = 0.1f;
// The magazine's inside: this many pixels of cartridges, each with a gap.
constexpr float kMagazineRoom = 42.0f;

constexpr float kBackgroundRect[4] = {-40.0f, -24.0f, 40.0f, 24.0f};
constexpr float kPictureRect[4] = {-32.0f, -24.0f, 32.0f, 24.0f};
// Lies flat here and is turned by 90 degrees in addLayout. Upright and moved by 32 it covers x 24
// to 40, while the picture, moved by -8, covers -40 to 24, so the two fill the 80 pixel background
// side by side.
constexpr float kMagazineRect[4] = {-24.0f, -8.0f, 24.0f, 8.0f};
constexpr float kDigitRect[4] = {-16.0f, -16.0f, 16.0f, 16.0f};
constexpr float kEmptyRect[4] = {-40.0f, -16.0f, 40.0f, 16.0f};

void makeBlink(std::unique_ptr<Blink>& blink, float factor, bool active)
{
    blink = std::make_unique<Blink>(kBlinkPeriod, factor);
    blink->setLong(true);
    blink->reset();
    blink->setActive(active);
}

} // namespace

WeaponMeter::WeaponMeter()
    : target(nullptr),
      batch(std::make_unique<QuadBuffer<VERTEX_PCTM>>(kQuads)),
      frameTimer(std::make_unique<LimitTimer>())
{
    PictureSheet sheet;
    sheet.lookUp(HudPictures::kList, HudPictures::kMeter);
    sheet.coordinates(HudPictures::kFrame, frameQuad.data());
    sheet.coordinates(HudPictures::kMagazine, magazineQuad.data());
    sheet.coordinates(HudPictures::kEmpty, emptyQuad.data());
    for (uint32_t d = 0; d < 10; ++d) {
        sheet.coordinates(HudPictures::meterDigit(d), digitQuads[d].data());
    }
    // The steady blink runs from the start, while the switch blink stays off until stepConfirming
    // needs it.
    makeBlink(switchBlink, kSwitchFactor, false);
    makeBlink(steadyBlink, kSteadyFactor, true);
}

WeaponMeter::~WeaponMeter() = default;

void WeaponMeter::setTarget(Object* object)
{
    pictureQuad = UiQuad{};
    cartridgeQuad = UiQuad{};
    target = std::make_unique<CObject>(object);
}

void WeaponMeter::setWeapon(uint32_t row)
{
    // A row past the table would read past it: none instead.
    row = std::min(row, kNoWeapon);
    mode = kSwitching;
    // The same row arrives on each frame the choice stays open. Returning here leaves slide and
    // alpha as they are, so the slide-in goes on instead of starting over.
    if (row == requestedWeapon) {
        return;
    }
    requestedWeapon = row;
    if (row == kNoWeapon) {
        pictureQuad = UiQuad{};
        cartridgeQuad = UiQuad{};
    } else {
        PictureSheet sheet;
        if (!sheet.lookUp(HudPictures::kList, HudPictures::kMeter)) {
            pictureQuad = UiQuad{};
            cartridgeQuad = UiQuad{};
            return;
        }
        sheet.coordinates(HudPictures::kPictures[row], pictureQuad.data());
        sheet.coordinates(HudPictures::kCartridges[row], cartridgeQuad.data());
    }
    slide.x = kSlideStart;
    alpha = 0.0f;
}

void WeaponMeter::update()
{
    batch->clear();
    switch (mode) {
    case kSwitching:
        stepSwitching();
        break;
    case kConfirming:
        stepConfirming();
        break;
    default:
        stepSteady();
        break;
    }
}

void WeaponMeter::draw()
{
    batch->bind();
    batch->draw();
}

// The alpha is written last, so the blink ends at 0 whatever reset leaves in it.
void WeaponMeter::resetBlink(Blink& blink)
{
    blink.setActive(false);
    blink.reset();
    blink.setAlpha(0.0f);
}

// Leaves the timer and the switch blink fresh for the next state, so the empty label in stepSteady
// starts with its visible half.
void WeaponMeter::settle()
{
    frameTimer->reset();
    resetBlink(*switchBlink);
    mode = kSteady;
}

void WeaponMeter::stepSteady()
{
    const uint32_t t = frameTimer->count();
    frameTimer->advance();
    steadyBlink->update();
    alpha = steadyBlink->alpha();
    // Checked after the timer and blink have moved on, so both keep running while no weapon is
    // shown.
    if (currentWeapon >= kNoWeapon) {
        return;
    }
    // The empty label: on for half a second, off for half a second.
    const float label = t % 60 < 30 ? 1.0f : 0.0f;
    const Colours colours = {{0.282f, 0.733f, 0.901f, 0.55f * alpha},
                             {1.0f, 1.0f, 1.0f, alpha},
                             {1.0f, 1.0f, 1.0f, 1.0f},
                             {1.0f, 1.0f, 1.0f, label}};
    addLayout(position, currentWeapon, colours);
}

void WeaponMeter::stepSwitching()
{
    frameTimer->advance();
    // From 64 in steps of 8 the slide takes eight updates; the first one already draws at 56.
    if (slide.x > 0.0f) {
        slide.x = std::max(slide.x - 8.0f, 0.0f);
    }
    // From 0 in steps of 0.04 the fade takes 18 updates to reach 0.7. If the choice is reopened on
    // the same weapon, alpha starts from its last value, and one above 0.7 is left alone.
    if (alpha < kSwitchAlpha) {
        alpha = std::min(alpha + 0.04f, kSwitchAlpha);
    }
    if (requestedWeapon < kNoWeapon) {
        const float grey = 0.75f;
        const Colours colours = {{0.411f, 0.568f, 0.568f, 0.55f * alpha},
                                 {grey, grey, grey, alpha},
                                 {1.0f, 1.0f, 1.0f, alpha},
                                 {grey, grey, grey, alpha}};
        const Vector3 centre{position.x + slide.x, position.y + slide.y, position.z + slide.z};
        addLayout(centre, requestedWeapon, colours);
    }
    // The timer must be back at its start when confirming begins, because stepConfirming
    // recognises its first update by a count of 0.
    frameTimer->reset();
    resetBlink(*switchBlink);
    mode = kConfirming;
}

void WeaponMeter::stepConfirming()
{
    const uint32_t t = frameTimer->count();
    frameTimer->advance();
    // The count matters as much as the weapons: after the first flashing update currentWeapon
    // equals requestedWeapon too, and without t == 0 the flash would end there. Drawing the steady
    // layout in this same update avoids an empty frame.
    if (requestedWeapon == currentWeapon && t == 0) {
        // Closed on the weapon already in use: no flash.
        settle();
        stepSteady();
        return;
    }
    currentWeapon = requestedWeapon;
    // stepSwitching left this blink inactive, so it is turned on before it is stepped.
    switchBlink->setActive(true);
    switchBlink->update();
    alpha = switchBlink->alpha();
    if (currentWeapon < kNoWeapon) {
        const Colours colours = {{0.282f, 0.733f, 0.901f, 0.55f * alpha},
                                 {1.0f, 1.0f, 1.0f, alpha},
                                 {1.0f, 1.0f, 1.0f, alpha},
                                 {1.0f, 1.0f, 1.0f, alpha}};
        addLayout(position, currentWeapon, colours);
    }
    // Tested after drawing, so the update that reads 36 still shows the flash, and the steady look
    // starts with the next one.
    if (t > kFlashEnd) {
        settle();
    }
}

// The row must be below kNoWeapon, since it indexes kCartridges; the callers check this. It gives
// just the cartridge size. The textures come from the quads setWeapon cut for requestedWeapon,
// which in steady and confirming drawing is the same weapon as currentWeapon.
void WeaponMeter::addLayout(const Vector3& c, uint32_t row, const Colours& colours)
{
    VertexData<VERTEX_PCTM>* vertices = batch->vertices;
    Vector3 corners[4];
    makeQuadFromRect(corners, unitScale, 0.0f, c, kBackgroundRect, false);
    addQuadPCTM(vertices, corners, colours.background);
    // The 32 x 24 frame and picture drawn twice their size.
    const Vector3 picture{c.x - 8.0f, c.y, c.z};
    makeQuadFromRect(corners, unitScale, 0.0f, picture, kPictureRect, false);
    addQuadPCTMTextured(vertices, corners, colours.pieces, frameQuad.data());
    // The magazine stands upright on the right.
    const Vector3 magazine{c.x + 32.0f, c.y, c.z};
    makeQuadFromRect(corners, unitScale, 90.0f, magazine, kMagazineRect, false);
    addQuadPCTMTextured(vertices, corners, colours.pieces, magazineQuad.data());
    makeQuadFromRect(corners, unitScale, 0.0f, picture, kPictureRect, false);
    addQuadPCTMTextured(vertices, corners, colours.pieces, pictureQuad.data());

    // Two digits at most, right to left.
    uint32_t value = ammo;
    // The first digit is drawn even for 0. With 30 rounds, 0 goes to x - 14 and then 3 to x - 28;
    // with 7 the loop stops after one digit.
    for (uint32_t i = 0; i < 2; ++i) {
        if (i > 0 && value == 0) {
            break;
        }
        const Vector3 at{c.x - 14.0f - 14.0f * static_cast<float>(i), c.y + 12.0f, c.z};
        makeQuadFromRect(corners, unitScale, 0.0f, at, kDigitRect, false);
        addQuadPCTMTextured(vertices, corners, colours.digits, digitQuads[value % 10].data());
        value /= 10;
    }

    // The cartridges fill the magazine from the top down.
    const PictureRect& cartridge = HudPictures::kCartridges[row];
    const float rw = PictureSheet::width(cartridge);
    const float rh = PictureSheet::height(cartridge);
    // A cartridge 6 high takes 7 pixels with its gap, so 42 / 7 = 6 fit, and further rounds show
    // in the digits alone. At a height of 2 it is 14, which with four base quads and two digits
    // makes 20, the whole of kQuads; thinner cartridges would need a larger batch.
    const auto room = static_cast<uint32_t>(kMagazineRoom / (rh + 1.0f));
    const uint32_t shown = std::min(ammo, room);
    const float rect[4] = {-rw / 2.0f, -rh / 2.0f, rw / 2.0f, rh / 2.0f};
    for (uint32_t k = 0; k < shown; ++k) {
        const Vector3 at{c.x + 32.0f, c.y - 21.0f + rh / 2.0f + static_cast<float>(k) * (rh + 1.0f), c.z};
        makeQuadFromRect(corners, unitScale, 0.0f, at, rect, false);
        addQuadPCTMTextured(vertices, corners, colours.pieces, cartridgeQuad.data());
    }

    if (ammo == 0) {
        makeQuadFromRect(corners, unitScale, 0.0f, c, kEmptyRect, false);
        addQuadPCTMTextured(vertices, corners, colours.empty, emptyQuad.data());
    }
    batch->upload();
}
