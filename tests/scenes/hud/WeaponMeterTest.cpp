// The weapon meter on the shared game's recording GPU, read back from the
// vertex bytes it uploads: the grey slide while the choice is open, the
// flash when it closes on a new weapon, the steady picture with its
// cartridges, digits and blinking empty label.
#include "scenes/hud/HudPictures.h"
#include "scenes/hud/WeaponMeter.h"
#include "support/HudQuads.h"
#include "support/SharedWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// For values that come out of float arithmetic. Positions and clamped results are compared
// exactly.
constexpr float kEps = 1e-5f;
// The centre is 64 in from the right edge and 48 up from the bottom: 800 - 64 = 736 and 600 - 48 =
// 552.
constexpr float kX = 736.0f;  // an 800 x 600 back buffer's place
constexpr float kY = 552.0f;
const char* const kMeter = HudPictures::kMeter;

class WeaponMeterTest : public SharedWorldTest {
protected:
    // The tests set the position themselves, and every expected edge and centre is written
    // relative to it.
    static void place(WeaponMeter& meter) { meter.position = {kX, kY, 0}; }
    // The choice held open on the row for one update, then closed, and the
    // flash run out: the meter is steady on the row.
    static void settleOn(WeaponMeter& meter, uint32_t row)
    {
        // A single setWeapon() keeps the choice open for one update. The updates that follow
        // without another call are what close it.
        meter.setWeapon(row);
        meter.update();
        // The flash takes 37 updates, so 40 is enough to finish it, and a meter that never settles
        // fails the assertion below instead of looping forever. The loop stops as soon as the mode
        // turns steady, before a steady step has run after a flash.
        for (int i = 0; i < 40 && meter.getMode() != WeaponMeter::kSteady; ++i) {
            meter.update();
        }
        ASSERT_EQ(meter.getMode(), WeaponMeter::kSteady);
        // Rows above six are kept as kNoWeapon, and the minimum applies the same limit to the
        // expected value.
        ASSERT_EQ(meter.getCurrentWeapon(), std::min(row, WeaponMeter::kNoWeapon));
    }
    static std::vector<HudQuad> quads(const WeaponMeter& meter) { return uploadedQuads(meter.getBatch()); }
};

// The switch blink's alpha on the flash's frame t.
float flashAlpha(uint32_t t)
{
    // A triangle wave with a period of ten: t = 0 gives d = 0 and alpha 1, t = 5 gives d = 5 and
    // alpha 0.2, and t = 10 is back at 1. The cast to int comes before the subtraction because an
    // unsigned 0 - 5 would wrap.
    const auto d = static_cast<float>(std::abs(static_cast<int>((t + 5) % 10) - 5));
    return 1.0f - 0.8f * d / 5.0f;
}

// These checks only read the meter's state and never its uploaded quads, so the test does without
// the shared world fixture.
TEST(WeaponMeterRows, ShowsNoWeaponUntilToldAndTakesRowsAboveSixAsNone)
{
    WeaponMeter meter;
    EXPECT_EQ(meter.getRequestedWeapon(), WeaponMeter::kNoWeapon);
    EXPECT_EQ(meter.getAmmo(), 0u);
    const struct {
        uint32_t row;
        uint32_t kept;
    } rows[] = {{0, 0}, {5, 5}, {6, 6}, {7, 6}, {0xFFFFFFFF, 6}, {3, 3}};
    // One meter takes all the rows in turn. The last one, 3, shows that a valid row is accepted
    // again after one that was limited to none.
    for (const auto& r : rows) {
        meter.setWeapon(r.row);
        EXPECT_EQ(meter.getRequestedWeapon(), r.kept) << "row " << r.row;
        EXPECT_EQ(meter.getMode(), WeaponMeter::kSwitching);
    }
    meter.setAmmo(14);
    EXPECT_EQ(meter.getAmmo(), 14u);
}

TEST_F(WeaponMeterTest, WhileTheChoiceIsOpenTheWeaponSlidesInGrey)
{
    WeaponMeter meter;
    place(meter);
    meter.setAmmo(9);
    // Calling setWeapon() with the same row before every update is what keeps the choice open. It
    // must not restart the slide, which goes 56, 48 and so on to 0 at k = 8. The alpha reaches
    // 0.68 at k = 17 and is held at 0.7 from k = 18.
    for (uint32_t k = 1; k <= 20; ++k) {
        meter.setWeapon(2);
        meter.update();
        const float slide = std::max(64.0f - 8.0f * static_cast<float>(k), 0.0f);
        EXPECT_EQ(meter.getSlide().x, slide) << "update " << k;
        EXPECT_NEAR(meter.getAlpha(), std::min(0.04f * static_cast<float>(k), 0.7f), kEps) << "update " << k;
        const std::vector<HudQuad> q = quads(meter);
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q[0].centreX(), kX + slide);
        EXPECT_NEAR(q[0].colour()[0], 0.411f, kEps) << "grey background";
        // The background is fainter than the rest of the meter: its alpha is the meter's times
        // 0.55.
        EXPECT_NEAR(q[0].colour()[3], 0.55f * meter.getAlpha(), kEps);
        EXPECT_EQ(q[1].colour()[0], 0.75f) << "grey frame";
        EXPECT_EQ(countShowing(q, kMeter, HudPictures::kPictures[2]), 1u);
        // The weapon under choice is already drawn, but the current weapon changes only after the
        // choice closes.
        EXPECT_EQ(meter.getCurrentWeapon(), WeaponMeter::kNoWeapon) << "nothing chosen while open";
    }
    EXPECT_EQ(meter.getAlpha(), 0.7f);

    // Moving on to another weapon starts the slide and the fade again.
    meter.setWeapon(4);
    meter.update();
    // This is the value of the first update again, 64 - 8, so the row change resets both slide and
    // alpha before the step is applied.
    EXPECT_EQ(meter.getSlide().x, 56.0f);
    EXPECT_NEAR(meter.getAlpha(), 0.04f, kEps);
    EXPECT_EQ(countShowing(quads(meter), kMeter, HudPictures::kPictures[4]), 1u);
}

TEST_F(WeaponMeterTest, ClosingOnANewWeaponFlashesFor37Updates)
{
    WeaponMeter meter;
    place(meter);
    meter.setAmmo(5);
    meter.setWeapon(1);
    meter.update();
    // The mode is read before each update, so t from 0 to 36 counts 37 flash updates. The last has
    // d = 4 and alpha 0.36, and the steady blink then starts afresh at 1.
    for (uint32_t t = 0; t <= 36; ++t) {
        ASSERT_EQ(meter.getMode(), WeaponMeter::kConfirming) << "t " << t;
        meter.update();
        // The new weapon is in use from the first flash update on, not from the end of the flash.
        EXPECT_EQ(meter.getCurrentWeapon(), 1u);
        EXPECT_NEAR(meter.getAlpha(), flashAlpha(t), kEps) << "t " << t;
        const std::vector<HudQuad> q = quads(meter);
        ASSERT_FALSE(q.empty());
        EXPECT_EQ(q[0].centreX(), kX) << "no slide";
        EXPECT_NEAR(q[0].colour()[0], 0.282f, kEps);
        EXPECT_EQ(q[1].colour(), (std::array<float, 4>{1, 1, 1, meter.getAlpha()}));
        // Quads 0 to 3 are background, frame, magazine and picture, so the rightmost digit is quad
        // 4. In the flash it fades with the meter, while in the steady mode it stays opaque.
        EXPECT_EQ(q[4].colour(), (std::array<float, 4>{1, 1, 1, meter.getAlpha()})) << "the digit";
    }
    EXPECT_EQ(meter.getMode(), WeaponMeter::kSteady);
    meter.update();
    EXPECT_NEAR(meter.getAlpha(), 1.0f, kEps) << "the steady blink from its peak";
    EXPECT_EQ(quads(meter)[4].colour(), (std::array<float, 4>{1, 1, 1, 1})) << "steady digits are opaque";
}

TEST_F(WeaponMeterTest, ClosingOnTheWeaponInUseIsSteadyAtOnce)
{
    WeaponMeter meter;
    place(meter);
    meter.setAmmo(3);
    settleOn(meter, 0);
    // These updates move the steady frame count well past 1, so the count checked below can only
    // come from a restart.
    for (int i = 0; i < 7; ++i) {
        meter.update();
    }
    meter.setWeapon(0);
    meter.update();
    EXPECT_EQ(meter.getMode(), WeaponMeter::kConfirming);
    EXPECT_EQ(meter.getCurrentWeapon(), 0u);
    // With the weapon unchanged, the confirming mode gives way on its first update instead of
    // flashing for 37.
    meter.update();
    EXPECT_EQ(meter.getMode(), WeaponMeter::kSteady);
    EXPECT_EQ(meter.getFrameTimer().count(), 1u) << "the steady step ran in the same update";
    const std::vector<HudQuad> q = quads(meter);
    ASSERT_FALSE(q.empty());
    EXPECT_NEAR(q[0].colour()[0], 0.282f, kEps);
    EXPECT_EQ(q[4].colour(), (std::array<float, 4>{1, 1, 1, 1}));
}

TEST_F(WeaponMeterTest, TheSteadyMeterBreathesAndBlinksItsEmptyLabel)
{
    WeaponMeter meter;
    place(meter);
    meter.setAmmo(0);
    settleOn(meter, 3);
    // 130 updates take in two full 60-update blinks of the label and thirteen of the ten-update
    // breath. The breath runs from 1 at t = 0 to 0.9 at t = 5.
    for (uint32_t t = 0; t < 130; ++t) {
        meter.update();
        const float breath = 1.0f - 0.1f * std::abs(static_cast<float>((t + 5) % 10) - 5.0f) / 5.0f;
        ASSERT_NEAR(meter.getAlpha(), breath, kEps) << "t " << t;
        const std::vector<HudQuad> q = quads(meter);
        // The label is uploaded in its hidden half too, with alpha 0, so the number of quads does
        // not change with the blink.
        ASSERT_EQ(countShowing(q, kMeter, HudPictures::kEmpty), 1u);
        // The label is the last quad in the batch, drawn over the digits and the rest of the
        // meter.
        const HudQuad& label = q.back();
        ASSERT_TRUE(shows(label, kMeter, HudPictures::kEmpty));
        ASSERT_EQ(label.colour()[3], t % 60 < 30 ? 1.0f : 0.0f) << "t " << t;
        ASSERT_EQ(label.left(), kX - 40.0f);
        ASSERT_EQ(label.top(), kY - 16.0f);
        ASSERT_EQ(label.width(), 80.0f);
        ASSERT_EQ(label.height(), 32.0f);
    }
    // In the switch and the flash it shows without blinking.
    meter.setWeapon(5);
    meter.update();
    // The first update after setWeapon() draws the switch and the next one the flash. In both the
    // label takes the meter's own alpha instead of the 1 or 0 of the steady blink.
    EXPECT_EQ(quads(meter).back().colour()[3], meter.getAlpha());
    meter.update();
    EXPECT_EQ(quads(meter).back().colour()[3], meter.getAlpha());
}

TEST_F(WeaponMeterTest, TheLayoutAroundItsCentre)
{
    WeaponMeter meter;
    place(meter);
    meter.setAmmo(14);
    settleOn(meter, 0);
    // settleOn() stops on the last flash update, so one more is needed for the batch to hold a
    // steady picture.
    meter.update();
    const std::vector<HudQuad> q = quads(meter);
    // Four fixed quads, two digits for 14 and eight cartridges. There is ammunition left, so no
    // label is added.
    ASSERT_EQ(q.size(), 4u + 2u + 8u);
    const struct {
        const char* what;
        float left, top, right, bottom;
    } boxes[] = {
        {"background", kX - 40, kY - 24, kX + 40, kY + 24},
        {"frame", kX - 40, kY - 24, kX + 24, kY + 24},
        {"picture", kX - 40, kY - 24, kX + 24, kY + 24},
    };
    // Maps each box to its quad. Quad 2, the magazine, is left out because it is turned on its
    // side and gets its own check below.
    const size_t at[] = {0, 1, 3};
    for (size_t i = 0; i < std::size(boxes); ++i) {
        SCOPED_TRACE(boxes[i].what);
        EXPECT_EQ(q[at[i]].left(), boxes[i].left);
        EXPECT_EQ(q[at[i]].top(), boxes[i].top);
        EXPECT_EQ(q[at[i]].right(), boxes[i].right);
        EXPECT_EQ(q[at[i]].bottom(), boxes[i].bottom);
    }
    EXPECT_TRUE(q[0].untextured());
    EXPECT_TRUE(shows(q[1], kMeter, HudPictures::kFrame));
    EXPECT_TRUE(shows(q[3], kMeter, HudPictures::kPictures[0]));
    // The magazine stands upright right of the picture: 16 wide, 48 high,
    // its image's long side along the screen's y.
    const HudQuad& magazine = q[2];
    EXPECT_TRUE(shows(magazine, kMeter, HudPictures::kMagazine));
    // In a turned quad the first corner need not be the top left one, so the extent is taken over
    // all the corners.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const VERTEX_PCTM& v : magazine.corners) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
    }
    EXPECT_EQ(minX, kX + 24);
    EXPECT_EQ(maxX, kX + 40);
    EXPECT_EQ(minY, kY - 24);
    EXPECT_EQ(maxY, kY + 24);
    // In an upright quad these two corners would share y. Sharing x shows that the picture was
    // turned and not merely stretched into a tall box.
    EXPECT_EQ(magazine.corners[0].x, magazine.corners[1].x) << "the image's top edge runs down the screen";
}

TEST_F(WeaponMeterTest, DigitsAndCartridges)
{
    // The digits show the count itself, while the cartridges stop at what the magazine can hold
    // for that weapon. Three rockets at 13 each take 39 of the 42 available, and a fourth would
    // need 52.
    const struct {
        const char* what;
        uint32_t row;
        uint32_t ammo;
        std::vector<uint32_t> digits;  // right to left
        uint32_t cartridges;
        bool empty;
    } cases[] = {
        {"an empty magazine", 0, 0, {0}, 0, true},
        {"one digit", 1, 7, {7}, 7, false},
        {"two digits", 1, 23, {3, 2}, 8, false},
        {"a full pistol", 0, 14, {4, 1}, 8, false},
        {"grenades, six at most", 4, 12, {2, 1}, 6, false},
        {"rockets: 42 / 13 is three", 5, 10, {0, 1}, 3, false},
        {"ten shows both digits", 3, 10, {0, 1}, 8, false},
        {"above 99 the last two digits", 2, 123, {3, 2}, 8, false},
    };
    // A new meter for each case, so no weapon, slide or frame count carries over from the case
    // before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponMeter meter;
        place(meter);
        meter.setAmmo(c.ammo);
        settleOn(meter, c.row);
        meter.update();
        const std::vector<HudQuad> q = quads(meter);
        // The exact count also rules out extra quads, such as a leading zero for 7 or a hundreds
        // digit for 123. An empty magazine still shows the digit 0 beside its label.
        ASSERT_EQ(q.size(), 4 + c.digits.size() + c.cartridges + (c.empty ? 1 : 0));
        for (size_t i = 0; i < c.digits.size(); ++i) {
            const HudQuad& digit = q[4 + i];
            EXPECT_TRUE(shows(digit, kMeter, HudPictures::meterDigit(c.digits[i]))) << digit;
            // The units stand at 736 - 14 = 722 and the tens at 708. The quads are 32 wide but
            // only 14 apart, so neighbours overlap.
            EXPECT_EQ(digit.centreX(), kX - 14.0f - 14.0f * static_cast<float>(i));
            EXPECT_EQ(digit.centreY(), kY + 12.0f);
            EXPECT_EQ(digit.width(), 32.0f);
        }
        const PictureRect& cartridge = HudPictures::kCartridges[c.row];
        // The cartridge's height on screen is the height of its picture rectangle, so the spacing
        // differs between weapons.
        const float rh = cartridge[3] - cartridge[1];
        EXPECT_EQ(countShowing(q, kMeter, cartridge), c.cartridges);
        for (uint32_t k = 0; k < c.cartridges; ++k) {
            // Cartridges follow the digits in the batch, so their first index depends on how many
            // digits the count has.
            const HudQuad& round = q[4 + c.digits.size() + k];
            EXPECT_EQ(round.centreX(), kX + 32.0f);
            // The first round's top edge is at kY - 21, and each further one starts its own height
            // plus a gap of 1 lower down.
            EXPECT_EQ(round.centreY(), kY - 21.0f + rh / 2.0f + static_cast<float>(k) * (rh + 1.0f)) << "round " << k;
            EXPECT_EQ(round.height(), rh);
        }
    }
}

TEST_F(WeaponMeterTest, NoWeaponDrawsNothing)
{
    WeaponMeter meter;
    place(meter);
    meter.setAmmo(5);
    // Ammunition is set but no weapon has been chosen, so the count alone must not bring up digits
    // or cartridges.
    for (int i = 0; i < 3; ++i) {
        meter.update();
        EXPECT_EQ(meter.getBatch().vertices->used(), 0u) << "before the first weapon";
    }
    settleOn(meter, 2);
    meter.update();
    EXPECT_GT(meter.getBatch().vertices->used(), 0u);
    // A visible weapon comes first so that this shows the batch being emptied at once, with no
    // picture left over during the switch.
    meter.setWeapon(6);
    meter.update();
    EXPECT_EQ(meter.getBatch().vertices->used(), 0u) << "switching to none";
    // 45 updates outlast the 37 of a flash, so every mode on the way to steady is checked for
    // drawing nothing.
    for (int i = 0; i < 45; ++i) {
        meter.update();
        EXPECT_EQ(meter.getBatch().vertices->used(), 0u);
    }
    EXPECT_EQ(meter.getMode(), WeaponMeter::kSteady);
    EXPECT_EQ(meter.getCurrentWeapon(), WeaponMeter::kNoWeapon);
    meter.setWeapon(9);
    EXPECT_EQ(meter.getRequestedWeapon(), WeaponMeter::kNoWeapon) << "no row past the table";
}

} // namespace
