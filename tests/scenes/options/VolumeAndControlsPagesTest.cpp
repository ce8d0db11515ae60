// The volume page (values written and heard at once, the repeat of a held
// arrow, what each value shows) and the controls page (binding the first
// pad's buttons, the reset and back rows, the numbers shown).
#include "support/MenuTestKit.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "host/input/KeyCode.h"
#include "scenes/QDGame.h"
#include "scenes/options/ControlsScene.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"
#include "scenes/options/VolumeScene.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

namespace key = host::key;
using namespace SceneCommon;
using Sounds = std::vector<SoundEffectId>;
using P = OptionPictures;
// The tests compare complete lists of sounds in order, so a missing, extra or swapped effect fails
// as surely as a wrong one.
constexpr SoundEffectId kOk = SoundEffectId::Ok00;
constexpr SoundEffectId kCancel = SoundEffectId::Cancel00;
constexpr SoundEffectId kSelect = SoundEffectId::Select00;

// Dereferences the global pointer without a check, so a test calls this only after startTitle. It
// hands out a reference: what a test assigns through it lands in the running game's settings.
ConfigData& config()
{
    return *ConfigData::instance;
}

// Right held on the music row from 90: one up on the press, the next eleven
// steps later, then one every second step; music makes no sound as it moves.
TEST(VolumePageTest, AHeldArrowStepsOnThePressAfterElevenStepsThenEverySecondStep)
{
    GameHarness harness;
    startTitle(harness);
    // Set before the page opens, so that page->musicVolume() already reads 90 when the first value
    // is taken below.
    config().musicVolume = 90;
    openPage(harness, OptionScene::kVolumeRow);
    const VolumeScene* page = findScene<VolumeScene>(harness);
    ASSERT_NE(page, nullptr);
    // Drops what the way through the menus sounded; the empty list at the end then speaks for the
    // arrow alone.
    harness.clearSounds();
    // The key goes down in the very next update, so loop index 0 is the step of the press and
    // index 11 is eleven steps after it. The hold spans 61 updates, the same number as the loop's
    // steps.
    const uint32_t first = harness.updates() + 1;
    harness.script.holdKey(key::Right, first, first + 60);
    std::vector<uint32_t> raisedAt;
    uint8_t last = page->musicVolume();
    for (uint32_t i = 0; i <= 60; ++i) {
        harness.step();
        if (page->musicVolume() != last) {
            raisedAt.push_back(i);
            last = page->musicVolume();
            EXPECT_EQ(config().musicVolume, last) << "written at once";
        }
    }
    // Ten raises take 90 to 100: one at 0, one at 11, then eight from 13 to 27. A further repeat
    // would fall at 29, but the value is at its limit, so the steps up to 60 add no entry although
    // the key stays down.
    EXPECT_EQ(raisedAt, (std::vector<uint32_t>{0, 11, 13, 15, 17, 19, 21, 23, 25, 27}));
    EXPECT_EQ(page->musicVolume(), 100);
    EXPECT_TRUE(harness.sounds().empty());
}

// Both ends of the range are tried from the limit and from one short of it. At 100 Right changes
// nothing, and at 0 Left stays at 0 instead of wrapping round in the unsigned byte; in both cases
// the row is silent.
TEST(VolumePageTest, TheEffectRowSoundsOnlyWhenItsValueMoves)
{
    struct Case {
        uint8_t before;
        uint8_t key;
        uint8_t after;
        Sounds sounds;
    };
    const Case cases[] = {
        {99, key::Right, 100, {kSelect}}, {100, key::Right, 100, {}}, {1, key::Left, 0, {kSelect}},
        {0, key::Left, 0, {}},            {0, key::Right, 1, {kSelect}},
    };
    for (const Case& c : cases) {
        // The casts make the trace print numbers; a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message() << int(c.before) << " key " << int(c.key));
        GameHarness harness;
        startTitle(harness);
        config().effectVolume = c.before;
        openPage(harness, OptionScene::kVolumeRow);
        // The page opens on the music row, and one Down reaches the effect row. It comes before
        // clearSounds because moving the cursor has a sound of its own.
        tap(harness, key::Down);
        harness.clearSounds();
        tap(harness, c.key);
        EXPECT_EQ(config().effectVolume, c.after);
        EXPECT_EQ(harness.sounds(), c.sounds);
    }
}

TEST(VolumePageTest, TheDefaultsRowGivesOneHundredAndEighty)
{
    GameHarness harness;
    startTitle(harness);
    // Two different values, so a row that wrote its neighbour's volume would show up.
    config().musicVolume = 30;
    config().effectVolume = 40;
    openPage(harness, OptionScene::kVolumeRow);
    harness.clearSounds();
    tap(harness, key::Z);  // on the music row: nothing
    tap(harness, key::Down);
    tap(harness, key::Enter);  // on the effect row: nothing
    EXPECT_EQ(config().musicVolume, 30);
    EXPECT_EQ(config().effectVolume, 40);
    tap(harness, key::Down);
    tap(harness, key::Right);  // the defaults row writes the values unchanged
    EXPECT_EQ(config().musicVolume, 30);
    EXPECT_EQ(config().effectVolume, 40);
    tap(harness, key::Z);
    EXPECT_EQ(config().musicVolume, VolumeScene::kDefaultMusic);
    EXPECT_EQ(config().effectVolume, VolumeScene::kDefaultEffect);
    // The two Selects belong to the two Downs and the Ok to Z on the defaults row. Z and Enter on
    // the volume rows and Right on the defaults row leave no trace in the list, so they are
    // silent.
    EXPECT_EQ(harness.sounds(), (Sounds{kSelect, kSelect, kOk}));
}

// What a volume shows: its glyph (muted at 0), the bar, the knob along it,
// and the number with its percent sign or the off picture.
TEST(VolumePageTest, EachValueShowsItsGlyphKnobAndNumber)
{
    struct Case {
        uint8_t volume;
        std::vector<uint32_t> digits;  // hundreds, tens, units; those shown
    };
    // One case for each length of number: 5 has no leading zeros, 100 fills all three places, and
    // 0 has no digits since a picture takes the number's place.
    const Case cases[] = {{0, {}}, {5, {5}}, {42, {4, 2}}, {100, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.volume));
        GameHarness harness;
        startTitle(harness);
        // Both volumes get the same value, so one list of digits serves for both rows.
        config().musicVolume = c.volume;
        config().effectVolume = c.volume;
        openPage(harness, OptionScene::kVolumeRow);
        const VolumeScene* page = findScene<VolumeScene>(harness);
        ASSERT_NE(page, nullptr);
        // Horizontal places are measured from the middle of the screen, so the expectations hold
        // for whatever width the harness runs at.
        const float mid = halfScreenWidth();
        for (uint32_t row = 0; row < 2; ++row) {
            SCOPED_TRACE(row == 0 ? "music" : "effects");
            const float y = 250.0f + 96.0f * static_cast<float>(row);
            // The cursor's row is drawn at full strength and the other one faded; page->row()
            // decides which, so the test does not rely on the starting row.
            const float alpha = row == page->row() ? 1.0f : 0.2f;
            const PictureRect glyph = c.volume == 0 ? P::kMutedGlyphs[row] : P::kVolumeGlyphs[row];
            ASSERT_EQ(quadsOf(*page, glyph).size(), 1u);
            EXPECT_EQ(quadsOf(*page, glyph)[0].left, mid - 298);
            EXPECT_EQ(quadsOf(*page, glyph)[0].top, y);

            // Both rows share the one knob picture, so the search finds two quads and the row
            // serves as index, which relies on music being drawn before effects. The glyphs differ
            // by row, hence the single match above.
            const std::vector<ShownQuad> knobs = quadsOf(*page, P::kKnob);
            ASSERT_EQ(knobs.size(), 2u);
            // The knob is 16 wide, so at 0 its centre lies on the bar's left end, mid - 80. Each
            // percent moves it 2.56, 256 over the whole range, and the result is rounded to a
            // whole pixel. With mid at 400, a volume of 42 gives 312 + 107.52 = 419.52, drawn at
            // 420.
            EXPECT_EQ(knobs[row].left, std::round(mid - 88 + 2.56f * c.volume));
            EXPECT_EQ(knobs[row].top, y);
            EXPECT_EQ(knobs[row].width(), 16);
            EXPECT_EQ(knobs[row].alpha, alpha);
            EXPECT_EQ(quadsOf(*page, P::kBar)[row].left, mid - 80);

            std::vector<ShownQuad> number;
            for (const ShownQuad& q : shownQuads(page->pageQuads())) {
                // Digits are picked out by place, not by picture. The knob shares this row's top,
                // but even at 100 its left edge is only mid + 168, short of the limit.
                if (q.top == y && q.left >= mid + 200) {
                    number.push_back(q);
                }
            }
            // The off picture stands alone, without a percent sign, so the digit checks below are
            // skipped for this row.
            if (c.volume == 0) {
                ASSERT_EQ(number.size(), 1u);
                EXPECT_EQ(number[0].source, P::kValueOff);
                EXPECT_EQ(number[0].left, mid + 208);
                EXPECT_EQ(number[0].width(), 80);
                continue;
            }
            ASSERT_EQ(number.size(), c.digits.size() + 1);
            // Digits are set to the right in three columns 24 apart. For 42 the first column used
            // is 1, giving mid + 224 and mid + 248; a lone 5 stands at mid + 248. The percent sign
            // therefore keeps its place at mid + 272 for every length.
            const size_t first = 3 - c.digits.size();
            for (size_t i = 0; i < c.digits.size(); ++i) {
                EXPECT_EQ(number[i].source, P::digit(c.digits[i]));
                EXPECT_EQ(number[i].left, mid + 200 + 24 * static_cast<float>(first + i));
                EXPECT_EQ(number[i].alpha, alpha);
            }
            EXPECT_EQ(number.back().source, P::kPercent);
            EXPECT_EQ(number.back().left, mid + 272);
        }
    }
}

// The pad numbers of the default bindings, in row order.
constexpr std::array<uint32_t, 10> kDefaultNumbers = {4, 1, 2, 3, 8, 7, 6, 5, 9, 10};

// Turns the stored button masks into pad numbers for all ten rows at once, so a binding that
// disturbed some other row is caught too. A mask that is not exactly one button comes out as 0.
std::array<uint32_t, 10> boundNumbers()
{
    std::array<uint32_t, 10> numbers{};
    for (size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = ConfigData::buttonToIndex(config().padButtons[i]);
    }
    return numbers;
}

// Pad buttons pressed on the rows of logical buttons: one already bound
// swaps with its row, a free one takes the row over; the cursor moves on,
// from row 9 to the back row.
TEST(ControlsPageTest, APressedPadButtonBindsToTheCursorRow)
{
    // The button is a pad number as in kDefaultNumbers, not a mask. In the first case row 0 holds
    // 4 and button 1 belongs to row 1; afterwards row 0 has 1 and row 1 has 4, so no button serves
    // two rows. When the free button 12 takes row 2, the old 2 is left on no row.
    struct Case {
        const char* what;
        uint32_t row;
        uint32_t button;
        std::array<uint32_t, 10> numbers;
        uint32_t rowAfter;
    };
    const Case cases[] = {
        {"bound to row 1: swapped", 0, 1, {1, 4, 2, 3, 8, 7, 6, 5, 9, 10}, 1},
        {"the row's own button: unchanged", 0, 4, kDefaultNumbers, 1},
        {"a free button takes over", 2, 12, {4, 1, 12, 3, 8, 7, 6, 5, 9, 10}, 3},
        {"from row 9 to the back row", 9, 28, {4, 1, 2, 3, 8, 7, 6, 5, 9, 28}, ControlsScene::kBackRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness harness;
        startTitle(harness, {.pads = 1});
        openPage(harness, OptionScene::kControlsRow);
        const ControlsScene* page = findScene<ControlsScene>(harness);
        ASSERT_NE(page, nullptr);
        for (uint32_t i = 0; i < c.row; ++i) {
            tap(harness, key::Down);
        }
        // Stops the case if the Downs did not arrive, since the press would then bind a different
        // row.
        ASSERT_EQ(page->row(), c.row);
        harness.clearSounds();
        harness.script.tapPadButton(0, c.button, harness.updates() + 1);
        // One step for the press and one more after it. The single Ok expected below shows that
        // one press binds once and does not go on to the next row.
        harness.step(2);
        EXPECT_EQ(boundNumbers(), c.numbers);
        EXPECT_EQ(page->row(), c.rowAfter);
        EXPECT_EQ(harness.sounds(), (Sounds{kOk}));
    }
}

TEST(ControlsPageTest, AHigherButtonPressedWhileALowerIsHeldBindsNothing)
{
    GameHarness harness;
    startTitle(harness, {.pads = 1});
    openOptions(harness);
    // The page is reached by hand instead of with openPage, because the hold on button 11 has to
    // be scheduled before the page opens.
    for (int i = 0; i < 3; ++i) {
        tap(harness, key::Down);
    }
    // Button 11 goes down in one of the page's deaf frames and stays down.
    harness.script.holdPadButton(0, 11, harness.updates() + 3, harness.updates() + 40);
    tap(harness, key::Z);
    harness.step(8);
    const ControlsScene* page = findScene<ControlsScene>(harness);
    ASSERT_NE(page, nullptr);
    harness.clearSounds();
    // Button 11 is still down at this point, its hold reaching to update 40 from where it was
    // scheduled. The press of 12 is therefore not the lowest button down, and neither of the two
    // is bound.
    harness.script.tapPadButton(0, 12, harness.updates() + 1);
    harness.step(2);
    EXPECT_EQ(boundNumbers(), kDefaultNumbers);
    EXPECT_EQ(page->row(), 0u);
    EXPECT_TRUE(harness.sounds().empty());
}

TEST(ControlsPageTest, WithoutAPadNothingBinds)
{
    GameHarness harness;
    startTitle(harness, {.pads = 0});
    openPage(harness, OptionScene::kControlsRow);
    harness.clearSounds();
    // Idle steps first: a missing pad must not read as a press at any time, which would bind row 0
    // and sound. X then shows that a decide key does nothing on a binding row either.
    harness.step(30);
    tap(harness, key::X);
    EXPECT_EQ(boundNumbers(), kDefaultNumbers);
    EXPECT_TRUE(harness.sounds().empty());
}

TEST(ControlsPageTest, BackspaceJumpsToTheBackRowAndSpaceOrDecideLeavesFromIt)
{
    GameHarness harness;
    startTitle(harness, {.pads = 1});
    openPage(harness, OptionScene::kControlsRow);
    const ControlsScene* page = findScene<ControlsScene>(harness);
    ASSERT_NE(page, nullptr);
    harness.clearSounds();
    tap(harness, key::Space);  // not on the back row: nothing
    tap(harness, key::Backspace);
    EXPECT_EQ(page->row(), ControlsScene::kBackRow);
    EXPECT_NE(findScene<ControlsScene>(harness), nullptr) << "Backspace does not leave";
    EXPECT_EQ(harness.sounds(), (Sounds{kCancel}));
    tap(harness, key::Up);  // the reset row
    // Changes the first binding directly in the settings, so that the reset row has something to
    // undo.
    config().padButtons[0] = 1u << 20;
    tap(harness, key::Enter);
    EXPECT_EQ(boundNumbers(), kDefaultNumbers);
    // The cursor stays on the reset row after the reset, so a single Down is enough to return to
    // the back row.
    tap(harness, key::Down);
    tap(harness, key::Space);
    EXPECT_EQ(findScene<ControlsScene>(harness), nullptr);
    const OptionScene* menu = findScene<OptionScene>(harness);
    ASSERT_NE(menu, nullptr);
    // Leaving the page puts the menu's cursor back on the row it was opened from.
    EXPECT_EQ(menu->row(), OptionScene::kControlsRow);
    // In order: Backspace, Up, Enter on the reset row, Down, and Space on the back row. The early
    // Space is missing because it was silent, and the last one gives Ok, not Cancel, as it decides
    // the row.
    EXPECT_EQ(harness.sounds(), (Sounds{kCancel, kSelect, kOk, kSelect, kOk}));
}

// The rows' keys with their right edges lined up, the labels, and each
// row's pad number; a mask that is not one button shows 0.
TEST(ControlsPageTest, EachRowShowsItsKeyLabelAndPadNumber)
{
    GameHarness harness;
    startTitle(harness, {.pads = 1});
    config().padButtons[2] = 0x3;  // two buttons at once
    openPage(harness, OptionScene::kControlsRow);
    const ControlsScene* page = findScene<ControlsScene>(harness);
    ASSERT_NE(page, nullptr);
    const float mid = halfScreenWidth();
    std::array<uint32_t, 10> numbers = kDefaultNumbers;
    // Only the row with two buttons in its mask differs from the defaults.
    numbers[2] = 0;
    for (uint32_t row = 0; row < ControlsScene::kRowCount; ++row) {
        SCOPED_TRACE(row);
        const float c = row < 5 ? -150.0f : 150.0f;
        // Two columns of five, then the last rows under the right one. Row 7 is third in the right
        // column at 236 + 80 = 316; row 10 follows the fifth line at 436.
        const float y = row < 10 ? 236.0f + 40.0f * static_cast<float>(row % 5) : 436.0f + 40.0f * (row - 10.0f);
        const float alpha = row == 0 ? 1.0f : 0.2f;
        const std::vector<ShownQuad> labels = quadsOf(*page, P::kControlLabels[row]);
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].left, mid - 64 + c);
        EXPECT_EQ(labels[0].top, y);
        EXPECT_EQ(labels[0].width(), PictureSheet::width(P::kControlLabels[row]));
        if (row >= 10) {
            continue;
        }
        const std::vector<ShownQuad> keys = quadsOf(*page, P::kKeys[row]);
        ASSERT_EQ(keys.size(), 1u);
        // Key pictures are compared by their right edge, as their widths may differ while the edge
        // stays in line.
        EXPECT_EQ(keys[0].right, mid - 80 + c);
        EXPECT_EQ(keys[0].top, y);
        std::vector<ShownQuad> digits;
        for (const ShownQuad& q : shownQuads(page->pageQuads())) {
            // A strip 40 wide around the number, moved with the column, keeps the other column's
            // digits on the same line out.
            if (q.top == y && q.left >= mid + 60 + c && q.left < mid + 100 + c) {
                digits.push_back(q);
            }
        }
        const std::string number = std::to_string(numbers[row]);
        ASSERT_EQ(digits.size(), number.size());
        // The units are drawn first and keep their place; tens are added 8 to their left. Row 9
        // shows 10 as a 0 at mid + 222 followed in the list by a 1 at mid + 214.
        EXPECT_EQ(digits[0].source, P::digit(number.back() - '0'));
        EXPECT_EQ(digits[0].left, mid + 72 + c);
        EXPECT_EQ(digits[0].alpha, alpha);
        if (number.size() == 2) {
            EXPECT_EQ(digits[1].source, P::digit(number[0] - '0'));
            EXPECT_EQ(digits[1].left, mid + 64 + c);
        }
    }
}

} // namespace
