// The base of the three thin gauges in the top-left corner (experience, HP,
// MP): a bar 300 x 9 with a translucent background, a frame open at the
// top, a fill, a two-glyph label over its left end and numbers over its
// right end. A gauge follows one character through a weak handle and lives
// through two states: the opening (the frame draws itself, the glyphs rise,
// the value counts up from 0), then steady (it brightens on every change
// and dims to half 300 frames after the last one; its lines and fill flash
// briefly on each change).
//
// The gauges are not world objects: the world context makes, places, points
// and deletes them; the play scene updates and draws them once a frame, the
// glyph sheet's list and the states already set.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"
#include "engine/object/CObject.h"
#include "engine/util/Blink.h"
#include "engine/util/LimitTimer.h"
#include "engine/util/Vector3.h"
#include "scenes/PictureSheet.h"
#include "world/WorldContext.h"

#include <array>
#include <cstdint>
#include <memory>

class Object;

// What the opening has grown to at frame t.
struct GrowCurve {
    float labelHeight = 0.0f;
    float lineWidth = 0.0f;
    float frameHeight = 0.0f;
    float digitHeight = 0.0f;
    float fillWidth = 0.0f;
    uint32_t shownValue = 0;
    bool done = false;
};

// The opening of a bar width x height at frame t: the label rises over
// frames 0-19, the bottom line draws itself over 0-39, the frame and the
// numbers rise over 40-58, and from 60 the value counts up by a sixtieth of
// the maximum a frame (done once it reaches the value).
GrowCurve growCurve(uint32_t t, uint32_t value, uint32_t maximum, float width, float height);

// Decimal digits of the value: 1 for 0, at most 10.
uint32_t decimalDigits(uint32_t value);

// The value's digits right to left: the least significant one width x
// height with its top-left corner at the position, each higher one advance
// further left. The position ends advance x (digits drawn) left of where it
// started.
void drawNumber(uint32_t value, VertexData<VERTEX_PCTM>* batch, Vector3& position, const UiQuad digitQuads[10],
                float advance, float width, float height, const float colour[4]);

class StatusMeter {
public:
    enum class State : uint32_t {
        Steady = 0,
        Opening = 1,
    };
    struct Colours {
        float background[4];
        float line[4];  // the lines and the fill
        float glyph[4];
    };
    static constexpr uint32_t kQuads = 50;
    static constexpr float kWidth = 300.0f;
    static constexpr float kHeight = 9.0f;
    // Frames of brightness after a change, then the gauge dims.
    static constexpr uint32_t kBrightFrames = 300;

    // Opening, its timer at 0; the owner sets the position afterwards.
    StatusMeter();
    virtual ~StatusMeter();
    StatusMeter(const StatusMeter&) = delete;
    StatusMeter& operator=(const StatusMeter&) = delete;

    // Once a frame: reads the target and rebuilds and uploads the quads. A
    // gauge whose target is gone keeps the picture built last.
    virtual void update() = 0;
    // The quads built last; the caller has set the list, states and shader.
    virtual void draw() = 0;
    // Points the gauge at an object (null allowed).
    virtual void setTarget(Object* object);

    const QuadBuffer<VERTEX_PCTM>& getBatch() const { return *batch; }
    State getState() const { return state; }
    float getAlpha() const { return alpha; }
    const std::array<float, 4>& getMask() const { return mask; }
    const LimitTimer& getTimer() const { return *timer; }

    // Top-left corner of the bar.
    Vector3 position{0.0f, 0.0f, 0.0f};

protected:
    // How far the bar and its glyphs have grown; the steady shape is whole.
    struct Shape {
        float backgroundTop;
        float backgroundHeight;
        float lineWidth;
        float sideTop;
        float sideHeight;
        float fillWidth;
        float labelHeight;
        float digitHeight;
        // The glyph sheet's height, for cutting grown glyphs; 0 cuts nothing.
        float sheetHeight;
    };
    static Shape steadyShape(float ratio);
    // The shape of an opening frame; looks the glyph sheet up again.
    static Shape openingShape(const GrowCurve& curve);

    // The target while its handle holds a live object, the batch then
    // emptied; null otherwise, the batch left as it was.
    Object* beginUpdate();
    void drawBatch() const;

    // The opening's frame: t counted, the blink running, the gauge bright.
    // Returns t.
    uint32_t beginOpening();
    // To steady once t has passed 120 or the count-up is done.
    void endOpeningIf(uint32_t t, bool done);
    // A change: one flash from its start and full brightness for a while.
    void restartFlash();
    // Brighter while the last change is recent, else dimmer down to half.
    void stepBrightness();
    void keepBright();
    void upload();

    // Elements 1-5: background, bottom, left and right lines, fill.
    void addBars(const Colours& colours, const Shape& shape);
    // A glyph of the label or a separator at (dx, -4), grown to the height.
    void addGlyph(float dx, const UiQuad& quad, const float colour[4], float grown, const Shape& shape);
    // A number right to left from (dx, -4); returns the digits drawn.
    uint32_t addNumber(uint32_t value, float dx, float advance, const UiQuad digits[10], const float colour[4],
                       const Shape& shape);
    // The right end of the counter gauges and the experience gauge: the
    // maximum, the separator and the value.
    void addFraction(uint32_t value, uint32_t maximum, const UiQuad& separator, const float colour[4],
                     const Shape& shape);

    // The whole layout of the HP and MP gauges: the bars, the label (its
    // first glyph left out when null), the maximum, separator and value.
    void addCounterLayout(const Colours& colours, const UiQuad* label1, const UiQuad& label2,
                          const UiQuad& separator, uint32_t value, uint32_t maximum, const Shape& shape);
    // The counter gauges' reading: a new value is a change, a larger
    // maximum is kept.
    static bool readCounter(uint32_t counter, uint32_t counterMax, uint32_t& value, uint32_t& maximum);

    // value / maximum in double, as a float; 0 without a maximum.
    static float ratio(uint32_t value, uint32_t maximum);
    // Active and one-shot cleared, count back, alpha 0.
    static void stopBlink(Blink& blink);
    // A cell of the glyph sheet; zero when the sheet was not found.
    static void cutGlyph(const PictureSheet& sheet, UiQuad& quad, float left);

    std::unique_ptr<CObject> target;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> batch;
    std::unique_ptr<LimitTimer> timer;
    std::unique_ptr<Blink> blink;
    std::array<float, 4> mask{1.0f, 1.0f, 1.0f, 0.0f};
    float alpha = 1.0f;
    State state = State::Opening;
    std::array<UiQuad, 10> digitQuads{};
};
