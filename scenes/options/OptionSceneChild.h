// The base of every option page. A page's step always runs the same frame:
// count the frame, tick the repeat timers and the row blink, test the page's
// inputs once its first frames are over (input before that is neither tested
// nor kept), then lay out the heading line and the page's pictures. Every
// page draws its one batch of "option00.png" pictures the same way.
//
// Pictures follow the menus' rule: the cursor row's glyph and label blink,
// the others show at alpha 0.2; a value shows fully on the cursor row.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/sound/SoundEffectId.h"
#include "engine/util/Blink.h"
#include "scenes/PictureSheet.h"
#include "scenes/SceneChild.h"
#include "scenes/options/OptionSceneParent.h"

#include <cstdint>
#include <initializer_list>

class ConfigData;

extern template class SceneChild<SceneCommon::OptionSceneParent>;

namespace SceneCommon {

class OptionSceneChild : public SceneChild<OptionSceneParent> {
public:
    ~OptionSceneChild() override;

    SceneBase* onUpdate(OptionSceneParent* parent) final;
    void onDraw(OptionSceneParent* parent) final;

    uint32_t row() const { return row_; }
    const Blink& rowBlink() const { return rowBlink_; }
    // What the last update laid out: the heading line, then the page.
    const VertexData<VERTEX_PCT>* pageQuads() const { return batch_.vertices; }

protected:
    // `capacity` quads; the row blink swings over `blinkPeriod` frames.
    OptionSceneChild(uint32_t capacity, uint32_t blinkPeriod, uint32_t row);

    // The page's inputs in its order: the page itself to stay, or the page
    // to go to (null ends the option pages).
    virtual SceneBase* handleInput() = 0;
    // The page's pictures after the heading line, on a w x h screen.
    virtual void addPictures(float w, float h) = 0;

    // The heading line: these pictures side by side at y = 144.
    void addHeading(std::initializer_list<PictureRect> pictures);
    // A picture at `scale` times its size, its top-left corner at (x, y).
    void addPicture(const PictureRect& rect, float scale, float x, float y, float alpha);
    float rowAlpha(uint32_t row) const;
    float valueAlpha(uint32_t row) const;

    // The decimal digits of a value, most significant first (0 is the one
    // digit 0); their count.
    static uint32_t decimalDigits(uint32_t value, uint32_t (&digits)[10]);

    bool decidePressed() const;
    bool cancelPressed() const;
    // The direction buttons with their auto-repeat; a non-zero `interval`
    // replaces the timer's own once it repeats.
    bool upFired();
    bool downFired();
    bool leftFired(uint32_t interval = 0);
    bool rightFired(uint32_t interval = 0);
    // Up, then down, over rows 0 to rows - 1: wrapping round, or held at the
    // ends. Each move restarts the row blink and plays select00.
    void moveCursor(uint32_t rows, bool wrap);
    void setRow(uint32_t row) { row_ = row; }
    // The row blink back at alpha 1.
    void restartBlink() { rowBlink_.reset(); }
    void play(SoundEffectId id) const;

    ConfigData* config;

private:
    PictureSheet sheet_;
    QuadBuffer<VERTEX_PCT> batch_;
    Blink rowBlink_;
    uint32_t row_;
};

} // namespace SceneCommon
