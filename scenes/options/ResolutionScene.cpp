/*
 * Keeps a chosen size apart from the size the graphics object really has. step changes only the
 * choice, which addPictures shows, and changed compares the two. apply then carries the choice to
 * the window, the graphics object and the settings. handleInput calls apply only when they differ,
 * on decide or on the way out.
 */
#include "scenes/options/ResolutionScene.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/platform/Window.h"
#include "host/gpu/GpuTypes.h"
#include "scenes/options/GraphicsScene.h"
#include "scenes/options/OptionPictures.h"

#include <cstdint>

namespace SceneCommon {

namespace {

constexpr float kNumberY = 294.0f;

} // namespace

// Without a graphics object the choice stays 0 by 0, and the page shows a single 0 on either side
// of the sign.
ResolutionScene::ResolutionScene() : OptionSceneChild(25, 30, 0)
{
    if (graphics != nullptr) {
        width_ = graphics->getWidth();
        height_ = graphics->getHeight();
    }
}

bool ResolutionScene::changed() const
{
    return graphics != nullptr && (width_ != graphics->getWidth() || height_ != graphics->getHeight());
}

void ResolutionScene::apply()
{
    if (graphics == nullptr) {
        return;
    }
    // A missing window is passed over, and the graphics object and settings are still updated.
    if (Window* window = Window::getInstance()) {
        window->setClientSize(static_cast<int32_t>(width_), static_cast<int32_t>(height_));
    }
    graphics->setResolution(width_, height_);
    graphics->applyDisplayMode();
    // The settings take the size read back from the graphics object, not the chosen one, so they
    // record what it reports after the change.
    if (config != nullptr) {
        config->screenWidth = graphics->getWidth();
        config->screenHeight = graphics->getHeight();
    }
}

void ResolutionScene::step(bool larger)
{
    uint32_t count = 0;
    host::ModeDesc* modes = nullptr;
    // A true result from getDisplayModes counts as failure here.
    if (graphics == nullptr || graphics->getDisplayModes(&count, &modes) || modes == nullptr) {
        return;  // no modes: the size stays
    }
    // The area is taken before the loop, because width_ and height_ are overwritten as better
    // modes turn up.
    const uint32_t current = width_ * height_;
    // The search starts from the far extreme and closes in on the current area. From 1280x720
    // (921600) going larger, 1920x1080 (2073600) is taken first, then 1600x900 (1440000) replaces
    // it, while 1024x768 is ignored. The strict comparisons skip modes of equal area, so a
    // different shape with the same area cannot be reached from here.
    uint32_t best = larger ? UINT32_MAX : 0;
    bool moved = false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t w = modes[i].width;
        uint32_t h = modes[i].height;
        // Fitting works on copies and comes before the area is taken, so modes fitted to the same
        // size count as one.
        graphics->clampResolution(&w, &h);
        const uint32_t area = w * h;
        if (larger ? (current < area && area < best) : (best < area && area < current)) {
            width_ = w;
            height_ = h;
            best = area;
            moved = true;
        }
    }
    // One step is one move, however many modes it passed over.
    if (moved) {
        restartBlink();
        play(SoundEffectId::Select00);
    }
}

SceneBase* ResolutionScene::handleInput()
{
    // Decide on an unchanged size is silent and does nothing; after applying, the page stays open.
    if (decidePressed() && changed()) {
        play(SoundEffectId::Ok00);
        apply();
    }
    // Cancel does not drop a pending choice: it applies it and then returns to the resolution row.
    if (cancelPressed()) {
        if (changed()) {
            apply();
        }
        play(SoundEffectId::Cancel00);
        return makeScene<GraphicsScene>(GraphicsScene::kResolutionRow);
    }
    if (rightFired()) {
        step(true);
    }
    if (leftFired()) {
        step(false);
    }
    return this;
}

void ResolutionScene::addPictures(float w, float)
{
    addHeading({OptionPictures::kOptionsTitle, OptionPictures::kSeparator, OptionPictures::kHeadingGraphics,
                OptionPictures::kSeparator, OptionPictures::kHeadingResolution});
    addPicture(OptionPictures::kScreenSizeLabel, 2.0f, w / 2.0f - 226.0f, 230.0f, 1.0f);
    addPicture(OptionPictures::kTimes, 2.0f, w / 2.0f - 16.0f, kNumberY, 1.0f);
    uint32_t digits[10];
    // The width ends at the times sign, the height starts after it.
    const uint32_t n = decimalDigits(width_, digits);
    // The width is laid from its last digit leftwards. For 1280 the 0 goes 48 left of the centre
    // and the 1 goes 144 left; digits are 32 wide at this scale, so the 0 ends where the sign
    // begins.
    for (uint32_t k = 1; k <= n; ++k) {
        addPicture(OptionPictures::digit(digits[n - k]), 2.0f, w / 2.0f - 16.0f - 32.0f * static_cast<float>(k),
                   kNumberY, 1.0f);
    }
    // The digit array is reused for the height, but n must keep the width's count for the left
    // arrow.
    const uint32_t m = decimalDigits(height_, digits);
    for (uint32_t k = 1; k <= m; ++k) {
        addPicture(OptionPictures::digit(digits[k - 1]), 2.0f, w / 2.0f + 16.0f + 32.0f * static_cast<float>(k - 1),
                   kNumberY, 1.0f);
    }
    // The page has a single row, so asking for the cursor row gives the blinking alpha.
    const float blink = rowAlpha(row());
    // The arrows move with the digit counts. The 18 is the arrow's doubled width and 8 is the gap:
    // a four-digit width puts it 170 left of the centre, and a three-digit height puts the right
    // arrow 120 right of it.
    addPicture(OptionPictures::kArrowLeft, 2.0f, w / 2.0f - 16.0f - 32.0f * static_cast<float>(n) - 8.0f - 18.0f,
               kNumberY, blink);
    addPicture(OptionPictures::kArrowRight, 2.0f, w / 2.0f + 16.0f + 32.0f * static_cast<float>(m) + 8.0f, kNumberY,
               blink);
}

} // namespace SceneCommon
