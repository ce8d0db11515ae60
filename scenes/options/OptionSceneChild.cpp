/*
 * Feeds a page's pictures through one vertex batch: onUpdate empties it, the page's addPictures
 * fills it through addHeading and addPicture, the upload follows, and onDraw draws the result. The
 * cursor row and its blink are kept here; moveCursor and setRow change the row, and rowAlpha and
 * valueAlpha turn it into brightness. Input is handled before layout, so a cursor move or changed
 * value shows in the same update.
 */
#include "scenes/options/OptionSceneChild.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "scenes/MenuKit.h"
#include "scenes/options/OptionPictures.h"

// This is the one instantiation that the header's extern template declaration relies on; without
// it the template's members may be missing at link time.
template class SceneChild<SceneCommon::OptionSceneParent>;

namespace SceneCommon {

namespace {

constexpr float kHeadingY = 144.0f;
constexpr float kHeadingGap = 8.0f;
constexpr float kDimmed = 0.2f;

} // namespace

// The settings pointer is read once, here, and may be null, so pages test it before use.
OptionSceneChild::OptionSceneChild(uint32_t capacity, uint32_t blinkPeriod, uint32_t row)
    : config(ConfigData::instance), batch_(capacity), rowBlink_(blinkPeriod, 0.5f), row_(row)
{
    if (!sheet_.lookUp(OptionPictures::kList, OptionPictures::kImage)) {
        return;  // the blink stays stopped, so the cursor row shows nothing
    }
    MenuKit::startBlink(rowBlink_);
}

OptionSceneChild::~OptionSceneChild() = default;

SceneBase* OptionSceneChild::onUpdate(OptionSceneParent* parent)
{
    const uint32_t frame = advanceFrame();
    // The timers tick even while input is still held off, and before handleInput, whose direction
    // checks read them.
    directionTimers().tick();
    rowBlink_.update();
    // A parent can set its own delay; without a parent the default of 10 applies.
    const uint32_t delay = parent != nullptr ? parent->inputDelay : OptionSceneParent::kInputDelay;
    if (frame >= delay) {
        SceneBase* next = handleInput();
        // Another page or null ends the step here, leaving the batch with the quads of the update
        // before.
        if (next != this) {
            return next;
        }
    }
    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    // Without this the earlier quads would stay and the batch would grow with each update. The
    // upload must come after the page has added its pictures.
    batch_.clear();
    addPictures(w, h);
    batch_.upload();
    return this;
}

void OptionSceneChild::onDraw(OptionSceneParent*)
{
    MenuKit::beginScreenDraw(graphics);
    MenuKit::drawBatch(graphics, batch_, OptionPictures::kList);
}

void OptionSceneChild::addHeading(std::initializer_list<PictureRect> pictures)
{
    float w = 0.0f;
    float h = 0.0f;
    MenuKit::screenSize(graphics, w, h);
    // The line starts 296 left of the centre, and each picture moves x on by its width plus 8. The
    // title is 76 wide, so the separator starts 84 after it.
    float x = w / 2.0f - 296.0f;
    for (const PictureRect& picture : pictures) {
        addPicture(picture, 1.0f, x, kHeadingY, 1.0f);
        x += PictureSheet::width(picture) + kHeadingGap;
    }
}

void OptionSceneChild::addPicture(const PictureRect& rect, float scale, float x, float y, float alpha)
{
    sheet_.addTopLeft(batch_.vertices, rect, scale, x, y, alpha);
}

float OptionSceneChild::rowAlpha(uint32_t row) const
{
    return row == row_ ? rowBlink_.alpha() : kDimmed;
}

float OptionSceneChild::valueAlpha(uint32_t row) const
{
    return row == row_ ? 1.0f : kDimmed;
}

uint32_t OptionSceneChild::decimalDigits(uint32_t value, uint32_t (&digits)[10])
{
    uint32_t reversed[10];
    uint32_t count = 0;
    // Testing at the end gives 0 its single digit. For 320 the loop collects 0, 2, 3 and the copy
    // below turns them into 3, 2, 0. Ten places hold the largest 32-bit value, 4294967295.
    do {
        reversed[count++] = value % 10;
        value /= 10;
    } while (value != 0 && count < 10);
    for (uint32_t i = 0; i < count; ++i) {
        digits[i] = reversed[count - 1 - i];
    }
    return count;
}

bool OptionSceneChild::decidePressed() const
{
    return MenuKit::confirmPressed(game);
}

bool OptionSceneChild::cancelPressed() const
{
    return MenuKit::cancelPressed(game);
}

bool OptionSceneChild::upFired()
{
    return directionTimers().check(DirectionInputTimers::kUp);
}

bool OptionSceneChild::downFired()
{
    return directionTimers().check(DirectionInputTimers::kDown);
}

bool OptionSceneChild::leftFired(uint32_t interval)
{
    return interval == 0 ? directionTimers().check(DirectionInputTimers::kLeft)
                         : directionTimers().checkWithInterval(interval, DirectionInputTimers::kLeft);
}

bool OptionSceneChild::rightFired(uint32_t interval)
{
    return interval == 0 ? directionTimers().check(DirectionInputTimers::kRight)
                         : directionTimers().checkWithInterval(interval, DirectionInputTimers::kRight);
}

void OptionSceneChild::moveCursor(uint32_t rows, bool wrap)
{
    // There must be at least one row, since 0 - 1 would wrap to a huge last row.
    const uint32_t last = rows - 1;
    // Up and down are tested separately, so both in one update bring the cursor back. With five
    // rows and wrapping, up from row 0 goes to row 4. Without wrapping, a press at the end keeps
    // the row but still restarts the blink and plays the sound.
    if (upFired()) {
        row_ = row_ > 0 ? row_ - 1 : (wrap ? last : 0);
        rowBlink_.reset();
        play(SoundEffectId::Select00);
    }
    if (downFired()) {
        row_ = row_ < last ? row_ + 1 : (wrap ? 0 : last);
        rowBlink_.reset();
        play(SoundEffectId::Select00);
    }
}

void OptionSceneChild::play(SoundEffectId id) const
{
    MenuKit::play(game, id);
}

} // namespace SceneCommon
