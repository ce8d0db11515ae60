// One image of a row with its animation: a rectangle and a drawing offset per
// frame, the image's slice in the object image list, and the frame numbers
// played one per animation step. Owned by the row that holds it.
#pragma once

#include <cstdint>
#include <memory>

struct AnimationEntry {
    // left, top, right, bottom in texture pixels: frameCount of them.
    std::unique_ptr<float[][4]> rects;
    // x, y in pixels: frameCount of them.
    std::unique_ptr<float[][2]> offsets;
    uint32_t frameCount = 0;
    // The frames are grouped by direction (character rows only).
    bool directional = false;
    float imageSlot = 0.0f;
    std::unique_ptr<uint32_t[]> sequence;
    uint32_t seqLen = 0;

    bool isEmpty() const { return !rects || !offsets || !sequence; }

    // Frame `frame` of the entry, which must be below frameCount. Null out
    // arguments are skipped.
    void giveFrame(uint32_t frame, const float** rect, const float** offset, float* slot) const;
};
