/*
 * Checks how a window rectangle is corrected while the user drags an edge or corner, so that its
 * client area keeps the aspect of the back buffer. The rule holds the buffer's width and height,
 * the frame's width and height and a minimum window width, and the rectangle is changed in place.
 * Dragging a side makes the height follow, and dragging the top or bottom makes the width follow.
 * At a corner, the dimension that is too small for the aspect grows.
 */
#include "engine/platform/SizingRule.h"

#include <gtest/gtest.h>

namespace {

using host::Rect;
using host::SizingEdge;

struct Case {
    const char* name;
    SizingEdge edge;
    Rect dragged;
    Rect corrected;
};

// A 1920 x 1200 back buffer: 16:10.
constexpr SizingRule kNoFrame{1920, 1200, 0, 0, 136};

// The side opposite the drag stays put. For the top left corner at 800 x 300 the height becomes
// 500, so top moves to 400 - 500 = -100 while bottom stays at 400. With the top edge at height 80
// the width would be 128, below the minimum of 136, so the height is raised to 136 / 1.6 = 85 and
// the dragged width is kept.
TEST(SizingRule, EachDraggedEdgeKeepsSixteenTen)
{
    const Case cases[] = {
        {"right: height follows", SizingEdge::Right, {0, 0, 800, 400}, {0, 0, 800, 500}},
        {"left: height follows", SizingEdge::Left, {100, 50, 900, 300}, {100, 50, 900, 550}},
        {"top: width follows", SizingEdge::Top, {0, 200, 640, 500}, {0, 200, 480, 500}},
        {"top below the minimum width", SizingEdge::Top, {0, 400, 640, 480}, {0, 395, 640, 480}},
        {"bottom: width follows", SizingEdge::Bottom, {0, 0, 640, 300}, {0, 0, 480, 300}},
        {"bottom below the minimum width", SizingEdge::Bottom, {0, 0, 640, 50}, {0, 0, 640, 85}},
        {"bottom right, too wide", SizingEdge::BottomRight, {0, 0, 800, 400}, {0, 0, 800, 500}},
        {"bottom right, too tall", SizingEdge::BottomRight, {0, 0, 400, 400}, {0, 0, 640, 400}},
        {"top left, too wide", SizingEdge::TopLeft, {100, 100, 900, 400}, {100, -100, 900, 400}},
        {"top left, too tall", SizingEdge::TopLeft, {100, 100, 400, 500}, {-240, 100, 400, 500}},
        {"top right, too tall", SizingEdge::TopRight, {10, 10, 110, 110}, {10, 10, 170, 110}},
        {"top right, too wide", SizingEdge::TopRight, {10, 10, 330, 110}, {10, -90, 330, 110}},
        {"bottom left, too tall", SizingEdge::BottomLeft, {10, 10, 110, 110}, {-50, 10, 110, 110}},
        {"bottom left, too wide", SizingEdge::BottomLeft, {10, 10, 330, 110}, {10, 10, 330, 210}},
        {"exact aspect stays", SizingEdge::BottomRight, {0, 0, 320, 200}, {0, 0, 320, 200}},
    };
    for (const Case& c : cases) {
        Rect r = c.dragged;
        keepAspectWhileSizing(c.edge, r, kNoFrame);
        EXPECT_EQ(r, c.corrected) << c.name;
    }
}

TEST(SizingRule, TheFrameIsKeptOutOfTheClientAspect)
{
    // The frame is taken off before the aspect is applied and added again afterwards: 816 - 16 =
    // 800 gives 500, and 500 + 39 = 539.
    const SizingRule framed{1920, 1200, 16, 39, 136};
    Rect right{0, 0, 816, 400};
    keepAspectWhileSizing(SizingEdge::Right, right, framed);
    EXPECT_EQ(right.bottom, 539);  // client 800 x 500 plus the frame
    Rect top{0, 61, 600, 561};
    keepAspectWhileSizing(SizingEdge::Top, top, framed);
    EXPECT_EQ(top.right, 753);  // client height 461 gives width 737
    // The minimum of 136 is a window width with the frame included. The client height 61 would
    // give a width of only 97, so the minimum decides: 120 / 1.6 = 75, plus 39 is 114.
    Rect low{0, 0, 600, 100};
    keepAspectWhileSizing(SizingEdge::Bottom, low, framed);
    EXPECT_EQ(low, (Rect{0, 0, 600, 114})) << "(136 - 16) / 1.6 + 39";
}

TEST(SizingRule, SizesAreExactNotRoundedDownByFloatError)
{
    // 1.6 is not exact in binary: 800 / 1.6f truncates to 499.
    Rect r{0, 0, 800, 1};
    keepAspectWhileSizing(SizingEdge::Right, r, kNoFrame);
    EXPECT_EQ(r.height(), 500);
    // A second aspect, 16:9, whose ratio is not exact in binary either: 360 x 1280 / 720 is
    // exactly 640.
    const SizingRule thirds{1280, 720, 0, 0, 136};
    Rect t{0, 0, 1, 360};
    keepAspectWhileSizing(SizingEdge::Bottom, t, thirds);
    EXPECT_EQ(t.width(), 640);
}

// A buffer with a zero side has no ratio to keep, so the rectangle must come back untouched and
// nothing may be divided by that zero.
TEST(SizingRule, NoAspectLeavesTheRectangle)
{
    for (SizingRule broken : {SizingRule{0, 1200, 0, 0, 136}, SizingRule{1920, 0, 0, 0, 136}}) {
        Rect r{0, 0, 123, 45};
        keepAspectWhileSizing(SizingEdge::BottomRight, r, broken);
        EXPECT_EQ(r, (Rect{0, 0, 123, 45}));
    }
    Rect flat{0, 0, 100, 0};  // a corner with no height: the height follows
    keepAspectWhileSizing(SizingEdge::BottomRight, flat, kNoFrame);
    // 100 / 1.6 is 62.5, and the fraction is dropped. Choosing which dimension follows must also
    // work with a height of 0.
    EXPECT_EQ(flat, (Rect{0, 0, 100, 62}));
}

} // namespace
