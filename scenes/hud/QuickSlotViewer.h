// The quick-slot bar: the bag's ten quick slots as a row of frames centred
// at the bottom of the screen, each with its item's icon and, for two or
// more, the count. While the quick-slot cursor is armed the chosen frame is
// yellow. Rebuilt from the bag every step (a change of screen size moves it
// at once) and drawn with its own pipeline state.
#pragma once

#include "engine/graphics/QuadBuffer.h"
#include "engine/graphics/VertexFormats.h"

#include <cstdint>
#include <memory>

class Graphics;
class WorldContext;

class QuickSlotViewer {
public:
    static constexpr uint32_t kSlots = 10;
    static constexpr float kPitch = 48.0f;
    static constexpr float kDark[4] = {0.0f, 0.25f, 0.25f, 0.55f};
    static constexpr float kChosen[4] = {0.9f, 0.9f, 0.0f, 0.7f};
    static constexpr float kPicture[4] = {1.0f, 1.0f, 1.0f, 0.9f};

    explicit QuickSlotViewer(const WorldContext* world);
    virtual ~QuickSlotViewer();
    QuickSlotViewer(const QuickSlotViewer&) = delete;
    QuickSlotViewer& operator=(const QuickSlotViewer&) = delete;

    virtual void update();
    // Screen space, alpha blending, the mask shader; the frames and counts
    // from the common list, the icons from the object list.
    virtual void draw();

    const QuadBuffer<VERTEX_PCTM>& getFrames() const { return *frames; }
    const QuadBuffer<VERTEX_PCTM>& getIcons() const { return *icons; }
    const QuadBuffer<VERTEX_PCTM>& getCounts() const { return *counts; }

private:
    const WorldContext* world;
    Graphics* graphics;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> frames;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> icons;
    std::unique_ptr<QuadBuffer<VERTEX_PCTM>> counts;
};
