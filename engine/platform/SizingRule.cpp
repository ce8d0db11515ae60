/*
 * Corrects a dragged window rectangle so that its client area keeps the aspect ratio. The frame is
 * taken off both sizes, each client size is turned into the one that would match it, and the frame
 * is added back. The dragged edge or corner then decides which result is used and which side
 * moves.
 */
#include "engine/platform/SizingRule.h"

namespace {

using host::SizingEdge;

// Truncated value * numerator / denominator.
int32_t scaled(int64_t value, int64_t numerator, int64_t denominator)
{
    // Multiplying first, in 64 bits, keeps the product of two 32-bit sizes from overflowing and
    // leaves a single truncation.
    return static_cast<int32_t>(value * numerator / denominator);
}

} // namespace

void keepAspectWhileSizing(SizingEdge edge, host::Rect& rect, const SizingRule& sizing)
{
    const int64_t aw = sizing.aspectWidth;
    const int64_t ah = sizing.aspectHeight;
    if (aw <= 0 || ah <= 0) {
        return;
    }
    const int32_t clientWidth = rect.width() - sizing.frameWidth;
    const int32_t clientHeight = rect.height() - sizing.frameHeight;
    const int32_t heightForWidth = scaled(clientWidth, ah, aw) + sizing.frameHeight;
    const int32_t widthForHeight = scaled(clientHeight, aw, ah) + sizing.frameWidth;
    const int32_t heightForMinimum = scaled(sizing.minimumWidth - sizing.frameWidth, ah, aw) + sizing.frameHeight;

    switch (edge) {
    case SizingEdge::Left:
    case SizingEdge::Right:
        rect.bottom = rect.top + heightForWidth;
        break;
    case SizingEdge::Top:
        // At or below the minimum width the height stops at the one for that width, and the
        // dragged side is put back.
        if (widthForHeight > sizing.minimumWidth) {
            rect.right = rect.left + widthForHeight;
        } else {
            rect.top = rect.bottom - heightForMinimum;
        }
        break;
    case SizingEdge::Bottom:
        if (widthForHeight > sizing.minimumWidth) {
            rect.right = rect.left + widthForHeight;
        } else {
            rect.bottom = rect.top + heightForMinimum;
        }
        break;
    case SizingEdge::TopLeft:
    case SizingEdge::TopRight:
    case SizingEdge::BottomLeft:
    // The corner opposite the dragged one stays put. At 16:10 a client of 800 x 600 compares 9600
    // with 8000, so the width becomes 960; 800 x 400 compares 6400 with 8000, so the height
    // becomes 500.
    case SizingEdge::BottomRight: {
        // aspect > clientWidth / clientHeight, without dividing by a zero height.
        const bool widthFollows = clientHeight > 0 && aw * clientHeight > clientWidth * ah;
        const bool left = edge == SizingEdge::TopLeft || edge == SizingEdge::BottomLeft;
        const bool top = edge == SizingEdge::TopLeft || edge == SizingEdge::TopRight;
        if (widthFollows) {
            if (left) {
                rect.left = rect.right - widthForHeight;
            } else {
                rect.right = rect.left + widthForHeight;
            }
        } else if (top) {
            rect.top = rect.bottom - heightForWidth;
        } else {
            rect.bottom = rect.top + heightForWidth;
        }
        break;
    }
    }
}
