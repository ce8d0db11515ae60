// The screen-size page over the recording GPU's display modes.
#include "support/MenuTestKit.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Window.h"
#include "host/input/KeyCode.h"
#include "scenes/options/GraphicsScene.h"
#include "scenes/options/OptionPictures.h"
#include "scenes/options/OptionScene.h"
#include "scenes/options/ResolutionScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace key = host::key;
using namespace SceneCommon;
using Sounds = std::vector<SoundEffectId>;
using Size = std::pair<uint32_t, uint32_t>;
using P = OptionPictures;

// The refresh rate is the same for each mode, so the modes in a list differ by size alone.
host::ModeDesc mode(uint32_t width, uint32_t height)
{
    host::ModeDesc m;
    m.width = width;
    m.height = height;
    m.refreshRate = {60, 1};
    return m;
}

// A 1920 x 1080 desktop whose modes come in no order, one of them larger
// than the desktop (a window is fitted into the desktop) and one the size of
// another once fitted.
std::vector<host::ModeDesc> shuffledModes()
{
    // Seven modes give six sizes to step through, because 2560 x 1440 is fitted to 1920 x 1080,
    // which is listed already.
    return {mode(800, 600),   mode(1280, 1024), mode(1024, 768), mode(1920, 1080),
            mode(1280, 720),  mode(2560, 1440), mode(1600, 900)};
}

// Null when the screen-size page is not up, which the tests also use to tell that it has been
// left.
ResolutionScene* page(const GameHarness& harness)
{
    return findScene<ResolutionScene>(harness);
}

// The size the page is offering, which may not be applied yet. Without the page it gives 0 x 0, so
// a comparison with a real size fails instead of reading through a null pointer.
Size chosen(const GameHarness& harness)
{
    const ResolutionScene* p = page(harness);
    return p != nullptr ? Size{p->chosenWidth(), p->chosenHeight()} : Size{};
}

// The size Graphics is really using, as opposed to the one chosen on the page.
Size current()
{
    return {Graphics::getInstance()->getWidth(), Graphics::getInstance()->getHeight()};
}

TEST(ResolutionPageTest, LeftAndRightStepByAreaThroughTheFittedModesWithOneSoundAStep)
{
    GameHarness harness;
    // The modes are set before the game starts, so they are in place whenever it first asks for
    // them.
    harness.gpu.setDisplayModes(shuffledModes());
    startTitle(harness);
    openResolution(harness);
    ASSERT_NE(page(harness), nullptr);
    // The page opens on the size in use, here the largest, so the walk below starts at the top
    // end.
    ASSERT_EQ(chosen(harness), (Size{1920, 1080}));

    // The order is by pixel count, not by width: 1280 x 1024 has 1,310,720 pixels and 1280 x 720
    // has 921,600, so the two follow each other with 1024 x 768 (786,432) after them.
    const std::vector<Size> down = {{1600, 900}, {1280, 1024}, {1280, 720}, {1024, 768}, {800, 600}};
    for (const Size& expected : down) {
        harness.clearSounds();
        tap(harness, key::Left);
        EXPECT_EQ(chosen(harness), expected);
        EXPECT_EQ(harness.sounds(), (Sounds{SoundEffectId::Select00}));
    }
    // The list does not wrap: a step past either end keeps the size and makes no sound.
    harness.clearSounds();
    tap(harness, key::Left);
    EXPECT_EQ(chosen(harness), (Size{800, 600})) << "nothing smaller";
    EXPECT_TRUE(harness.sounds().empty());

    const std::vector<Size> up = {{1024, 768}, {1280, 720}, {1280, 1024}, {1600, 900}, {1920, 1080}};
    for (const Size& expected : up) {
        harness.clearSounds();
        tap(harness, key::Right);
        EXPECT_EQ(chosen(harness), expected);
        EXPECT_EQ(harness.sounds(), (Sounds{SoundEffectId::Select00}));
    }
    harness.clearSounds();
    tap(harness, key::Right);
    EXPECT_EQ(chosen(harness), (Size{1920, 1080})) << "2560 x 1440 fits the desktop as 1920 x 1080";
    EXPECT_TRUE(harness.sounds().empty());
    EXPECT_EQ(current(), (Size{1920, 1080})) << "stepping alone applies nothing";
}

TEST(ResolutionPageTest, DecideAndCancelApplyAChangedSize)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> keys;
        // The size expected both in Graphics and, if the page is still up, as its choice.
        Size size;
        Sounds sounds;
        bool left;  // back on the graphics page
    };
    // Decide applies and stays on the page, and is silent when nothing changed; cancel applies
    // too, but leaves and always sounds. In the third case two steps left go from 1920 x 1080 over
    // 1600 x 900 to 1280 x 1024, which cancel then puts in force.
    const Case cases[] = {
        {"decide unchanged is silent", {key::Z}, {1920, 1080}, {}, false},
        {"decide applies", {key::Left, key::Z}, {1600, 900}, {SoundEffectId::Select00, SoundEffectId::Ok00}, false},
        {"cancel applies too", {key::Left, key::Left, key::Backspace}, {1280, 1024},
         {SoundEffectId::Select00, SoundEffectId::Select00, SoundEffectId::Cancel00}, true},
        {"cancel unchanged", {key::Backspace}, {1920, 1080}, {SoundEffectId::Cancel00}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness harness;
        harness.gpu.setDisplayModes(shuffledModes());
        startTitle(harness);
        openResolution(harness);
        harness.clearSounds();
        for (const uint8_t k : c.keys) {
            tap(harness, k);
        }
        EXPECT_EQ(harness.sounds(), c.sounds);
        EXPECT_EQ(current(), c.size);
        if (c.size != Size{1920, 1080}) {
            // The window and the settings follow only a size that changed.
            EXPECT_EQ(ConfigData::instance->screenWidth, c.size.first);
            EXPECT_EQ(ConfigData::instance->screenHeight, c.size.second);
            // The client size comes back through signed out-parameters, hence the casts before
            // comparing with the unsigned sizes.
            int32_t clientWidth = 0;
            int32_t clientHeight = 0;
            Window::getInstance()->getClientSize(clientWidth, clientHeight);
            EXPECT_EQ(static_cast<uint32_t>(clientWidth), c.size.first);
            EXPECT_EQ(static_cast<uint32_t>(clientHeight), c.size.second);
        }
        EXPECT_EQ(page(harness) == nullptr, c.left);
        if (!c.left) {
            // After a decide the page goes on offering the size now in use.
            EXPECT_EQ(chosen(harness), c.size);
        } else {
            const GraphicsScene* graphics = findScene<GraphicsScene>(harness);
            ASSERT_NE(graphics, nullptr);
            // The graphics page comes back with its cursor on the row that led here.
            EXPECT_EQ(graphics->row(), GraphicsScene::kResolutionRow);
        }
    }
}

TEST(ResolutionPageTest, NoDisplayModesKeepTheSize)
{
    GameHarness harness;
    // With an empty mode list there is nothing to step to, so left and right must both keep the
    // size and stay silent.
    harness.gpu.setDisplayModes({});
    startTitle(harness);
    openResolution(harness);
    const Size before = chosen(harness);
    harness.clearSounds();
    tap(harness, key::Left);
    tap(harness, key::Right);
    EXPECT_EQ(chosen(harness), before);
    EXPECT_TRUE(harness.sounds().empty());
}

// The width's digits end at the times sign and the height's start after it,
// between the two arrows; 1920 x 1200 needs a desktop that large.
TEST(ResolutionPageTest, TheSizeShowsAsDigitsEitherSideOfTheTimesSign)
{
    // No size is set by hand: the desktop decides which one the game comes up with. The last case
    // has a four-digit width and a three-digit height, so the layout is also checked with unequal
    // digit counts.
    struct Case {
        host::Rect desktop;
        Size size;
    };
    const Case cases[] = {
        {{0, 0, 2560, 1600}, {1920, 1200}},
        {{0, 0, 1920, 1080}, {1920, 1080}},
        {{0, 0, 1024, 768}, {1024, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.first << " x " << c.size.second);
        GameHarness harness;
        harness.gpu.setDesktop(c.desktop);
        harness.gpu.setDisplayModes({mode(1024, 768), mode(1920, 1080), mode(1920, 1200)});
        startTitle(harness);
        openResolution(harness);
        // This also guards the page pointer used below: without a page the chosen size is 0 x 0
        // and the test stops here.
        ASSERT_EQ(chosen(harness), c.size);
        // The layout is centred on half the width in use: 960 for 1920, 512 for 1024.
        const float mid = static_cast<float>(c.size.first) / 2.0f;
        const std::string width = std::to_string(c.size.first);
        const std::string height = std::to_string(c.size.second);
        const int n = static_cast<int>(width.size());
        const int m = static_cast<int>(height.size());
        std::vector<ShownQuad> quads = shownQuads(page(harness)->pageQuads());
        // After the heading line: the label, the times sign, the width's
        // digits from its last, the height's from its first, the arrows.
        ASSERT_EQ(quads.size(), static_cast<size_t>(5 + 2 + n + m + 2));
        // Dropping the five heading quads makes index 0 the label and index 1 the times sign.
        quads.erase(quads.begin(), quads.begin() + 5);
        EXPECT_EQ(quads[0].source, P::kScreenSizeLabel);
        EXPECT_EQ(quads[0].left, mid - 226);
        EXPECT_EQ(quads[0].top, 230);
        EXPECT_EQ(quads[1].source, P::kTimes);
        EXPECT_EQ(quads[1].left, mid - 16);
        // Digits are placed leftward from the times sign, so k counts from the width's last digit.
        // For 1920, k = 1 is the 0 at 960 - 16 - 32 = 912 and k = 4 is the 1 at 816.
        for (int k = 1; k <= n; ++k) {
            const ShownQuad& digit = quads[1 + k];
            EXPECT_EQ(digit.source, P::digit(width[n - k] - '0')) << "width digit " << k;
            EXPECT_EQ(digit.left, mid - 16 - 32 * k);
            EXPECT_EQ(digit.top, 294);
            EXPECT_EQ(digit.width(), 32);
            EXPECT_EQ(digit.height(), 64);
        }
        // The height runs the other way, from its first digit rightward. For 1080 beside a
        // four-digit width, k = 1 is quads[6], the 1 at 976, and k = 4 is the 0 at 1072.
        for (int k = 1; k <= m; ++k) {
            const ShownQuad& digit = quads[1 + n + k];
            EXPECT_EQ(digit.source, P::digit(height[k - 1] - '0')) << "height digit " << k;
            EXPECT_EQ(digit.left, mid + 16 + 32 * (k - 1));
        }
        // The arrows come last and move with the digit counts, keeping a gap of 8. For 1920 x 1080
        // the left one spans 790 to 808 before the digits at 816, and the right one starts at 1112
        // after digits ending at 1104. With the three digits of 768 it starts at 512 + 16 + 96 + 8
        // = 632.
        const ShownQuad& left = quads[2 + n + m];
        const ShownQuad& right = quads[3 + n + m];
        EXPECT_EQ(left.source, P::kArrowLeft);
        EXPECT_EQ(left.left, mid - 16 - 32 * n - 8 - 18);
        EXPECT_EQ(left.width(), 18);
        EXPECT_EQ(right.source, P::kArrowRight);
        EXPECT_EQ(right.left, mid + 16 + 32 * m + 8);
    }
}

} // namespace
