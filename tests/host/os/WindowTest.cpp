/*
 * Checks the window behaviour shared by the backends without a display: which edge a resize
 * dragged, which messages it posts, and which rectangle a window returns to. One table of
 * rectangles serves both the edge inference and the messages of a headless window. User actions
 * queue messages, and a procedure's correction takes effect when the Sizing message is dispatched.
 * A small window class at the end replays a particular order of window manager reports.
 */
#include "host/os/HeadlessWindowSystem.h"

#include <gtest/gtest.h>

namespace {

using host::Message;
using host::MessageType;
using host::Rect;
using host::SizingEdge;

struct EdgeCase {
    const char* name;
    Rect after;  // from (100, 100, 740, 500)
    // Empty when the size didn't change, in which case no Sizing message is expected.
    std::optional<SizingEdge> edge;
};

const Rect kStart{100, 100, 740, 500};

// The edge follows from which sides changed and not from growth, so shrinking from the left is
// still Left. The moved case has new values on four sides but keeps 640 x 400, so it is no resize.
const EdgeCase kEdgeCases[] = {
    {"right", {100, 100, 800, 500}, SizingEdge::Right},
    {"left", {40, 100, 740, 500}, SizingEdge::Left},
    {"bottom", {100, 100, 740, 560}, SizingEdge::Bottom},
    {"top", {100, 60, 740, 500}, SizingEdge::Top},
    {"bottom right", {100, 100, 800, 560}, SizingEdge::BottomRight},
    {"bottom left", {40, 100, 740, 560}, SizingEdge::BottomLeft},
    {"top right", {100, 60, 800, 500}, SizingEdge::TopRight},
    {"top left", {40, 60, 740, 500}, SizingEdge::TopLeft},
    {"shrink from the left", {140, 100, 740, 500}, SizingEdge::Left},
    {"moved, same size", {150, 130, 790, 530}, std::nullopt},
    {"unchanged", {100, 100, 740, 500}, std::nullopt},
};

TEST(InferSizingEdge, FromWhatChanged)
{
    for (const EdgeCase& c : kEdgeCases) {
        EXPECT_EQ(host::inferSizingEdge(kStart, c.after), c.edge) << c.name;
    }
}

// The test keeps ownership in `owned` and uses `window` for the calls that play the user's part.
// Members are destroyed in reverse order, so the window goes before its system.
class HeadlessWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::WindowDesc desc;
        desc.x = kStart.left;
        desc.y = kStart.top;
        desc.clientWidth = kStart.width();
        desc.clientHeight = kStart.height();
        owned = system.createWindow(desc);
        window = system.lastWindow();
    }
    std::vector<Message> drain()
    {
        std::vector<Message> all;
        Message m;
        while (system.messages().peek(m)) {
            all.push_back(m);
        }
        return all;
    }

    host::HeadlessWindowSystem system;
    std::unique_ptr<host::Window> owned;
    host::HeadlessWindow* window = nullptr;
};

TEST_F(HeadlessWindowTest, UserResizePostsSizingWithTheDraggedEdge)
{
    for (const EdgeCase& c : kEdgeCases) {
        // Back to the same start for each case, and the drain drops whatever that produced.
        window->setRect(kStart);
        drain();
        window->userResize(c.after);
        std::vector<Message> messages = drain();
        // A changed top-left corner posts Move before Sizing. "left" therefore gives two messages,
        // "right" only Sizing, "moved, same size" only Move and "unchanged" none.
        const bool moved = c.after.left != kStart.left || c.after.top != kStart.top;
        size_t next = 0;
        if (moved) {
            ASSERT_GT(messages.size(), next) << c.name;
            EXPECT_EQ(messages[next++].type, MessageType::Move) << c.name;
        }
        if (c.edge) {
            ASSERT_EQ(messages.size(), next + 1) << c.name;
            EXPECT_EQ(messages[next].type, MessageType::Sizing) << c.name;
            EXPECT_EQ(messages[next].param, static_cast<uint32_t>(*c.edge)) << c.name;
            EXPECT_EQ(messages[next].rect, c.after) << c.name;
        } else {
            EXPECT_EQ(messages.size(), next) << c.name;
        }
    }
}

intptr_t halveWidth(host::Window*, Message& message)
{
    if (message.type == MessageType::Sizing) {
        // The left edge stays: a rectangle from 100 to 900 is 800 wide and ends at 100 + 400 =
        // 500.
        message.rect.right = message.rect.left + message.rect.width() / 2;
    }
    return 0;
}

TEST_F(HeadlessWindowTest, TheProcedureCorrectionOfASizingIsApplied)
{
    window->setProcedure(halveWidth);
    window->userResize({100, 100, 900, 500});
    Message m;
    // The top-left corner hasn't moved, so no Move comes first and the first message is the
    // Sizing.
    ASSERT_TRUE(system.messages().peek(m));
    system.messages().dispatch(m);
    EXPECT_EQ(window->rect(), (Rect{100, 100, 500, 500}));
    EXPECT_EQ(window->restoredRect(), (Rect{100, 100, 500, 500}));
    // The next drag starts from the corrected rectangle: a right-edge drag.
    window->userResize({100, 100, 600, 500});
    ASSERT_TRUE(system.messages().peek(m));
    EXPECT_EQ(m.param, static_cast<uint32_t>(SizingEdge::Right));
}

TEST_F(HeadlessWindowTest, RestoredPlacementIsRecordedOnlyWhileNormal)
{
    window->userMove(300, 200);
    // The size stays 640 x 400, so the far corner is 300 + 640 and 200 + 400.
    EXPECT_EQ(window->restoredRect(), (Rect{300, 200, 940, 600}));

    window->maximize();
    EXPECT_TRUE(window->isZoomed());
    EXPECT_EQ(window->rect(), (Rect{0, 0, 1920, 1200}));
    window->userMove(10, 10);
    window->userResize({10, 10, 1000, 900});
    // Moving and resizing while maximized must not replace the placement to return to.
    EXPECT_EQ(window->restoredRect(), (Rect{300, 200, 940, 600}));
    drain();
    // In a normal window this change of the right side alone would post Sizing.
    window->userResize({10, 10, 1200, 900});
    for (const Message& m : drain()) {
        EXPECT_NE(m.type, MessageType::Sizing) << "a maximized window is not being dragged";
    }

    window->restore();
    EXPECT_EQ(window->rect(), (Rect{300, 200, 940, 600}));

    window->setFullscreen(true);
    // Fullscreen geometry is kept out of the restored placement in the same way, and recording
    // resumes once fullscreen is off.
    window->setRect({0, 0, 1920, 1200});
    EXPECT_EQ(window->restoredRect(), (Rect{300, 200, 940, 600}));
    window->setFullscreen(false);
    window->setRect({320, 210, 1120, 710});
    EXPECT_EQ(window->restoredRect(), (Rect{320, 210, 1120, 710}));
}

// A window whose manager reports "maximized" only after it moved and resized
// the window, as some X11 window managers do.
class LateMaximizeWindow final : public host::Window {
public:
    // rect_ already has its initial value here, since members are initialized before the
    // constructor body runs.
    explicit LateMaximizeWindow(host::MessageQueue& queue) : Window(queue) { recordGeometry(rect_); }

    // The order is the point: the move to the corner and the new size are reported while the
    // window still counts as normal, so both look like ordinary changes until systemMaximized is
    // called.
    void managerMaximizes()
    {
        rect_ = {0, 0, rect_.width(), rect_.height()};
        systemMoved(0, 0);
        rect_ = {0, 0, 1920, 1160};
        recordGeometry(rect_);
        maximized_ = true;
        systemMaximized();
    }
    void userMove(int32_t x, int32_t y)
    {
        rect_ = {x, y, x + rect_.width(), y + rect_.height()};
        systemMoved(x, y);
    }

    void* nativeHandle() const override { return nullptr; }
    void show() override {}
    bool isVisible() const override { return true; }
    void maximize() override {}
    void minimize() override {}
    void restore() override {}
    bool isZoomed() const override { return maximized_; }
    bool isMinimized() const override { return false; }
    bool isFullscreen() const override { return false; }
    bool hasFocus() const override { return true; }
    Rect rect() const override { return rect_; }

private:
    void applyRect(const Rect& rect) override { rect_ = rect; }

    Rect rect_{50, 60, 690, 460};
    bool maximized_ = false;
};

TEST(LateMaximize, StepsBackOverTheMaximizedGeometry)
{
    host::MessageQueue queue;
    LateMaximizeWindow window(queue);
    window.userMove(200, 120);
    window.managerMaximizes();
    // The position comes from the user's move and the size is the original 640 x 400. Neither the
    // corner (0, 0) nor 1920 x 1160 may remain as the placement to restore.
    EXPECT_EQ(window.restoredRect(), (Rect{200, 120, 840, 520}));
}

} // namespace
