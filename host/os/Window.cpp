/*
 * Tracks a window's geometry along two paths: the program's own requests, which go through setRect
 * to the backend, and the system's reports of moves and resizes. Both end in recordGeometry, which
 * updates the last seen rectangle and, while the window is in its normal state, the restored
 * placement and its short history. systemMaximized later takes back placements that were recorded
 * too early. A move that belongs to a resize has to be reported before that resize, because the
 * dragged edge is worked out from the rectangle saved by the move.
 */
#include "host/os/Window.h"

#include "host/os/MessageQueue.h"

namespace host {

namespace {

// Enough history to step back over the few records a window manager makes
// while it maximizes a window.
constexpr size_t kRestoredHistory = 8;

} // namespace

std::optional<SizingEdge> inferSizingEdge(const Rect& before, const Rect& after)
{
    const bool widthChanged = before.width() != after.width();
    const bool heightChanged = before.height() != after.height();
    // A drag from 100..300 to 80..300 in x is Left, because the right side stayed. A change to
    // 80..320 moves both sides and counts as Right.
    const bool left = widthChanged && before.left != after.left && before.right == after.right;
    const bool top = heightChanged && before.top != after.top && before.bottom == after.bottom;
    if (widthChanged && heightChanged) {
        if (top) {
            return left ? SizingEdge::TopLeft : SizingEdge::TopRight;
        }
        return left ? SizingEdge::BottomLeft : SizingEdge::BottomRight;
    }
    if (widthChanged) {
        return left ? SizingEdge::Left : SizingEdge::Right;
    }
    if (heightChanged) {
        return top ? SizingEdge::Top : SizingEdge::Bottom;
    }
    return std::nullopt;
}

intptr_t defaultWindowProcedure(Window* window, Message& message)
{
    if (window == nullptr || message.type != MessageType::SysCommand) {
        return 0;
    }
    switch (static_cast<SystemCommand>(message.param)) {
    case SystemCommand::Maximize:
        window->maximize();
        break;
    case SystemCommand::Minimize:
        window->minimize();
        break;
    case SystemCommand::Restore:
        window->restore();
        break;
    default:
        // No system menu, screen saver or monitor control to hand these to.
        break;
    }
    return 0;
}

Window::Window(MessageQueue& queue) : queue_(queue)
{
    // The first window on a queue becomes its main window; later ones leave it alone until that
    // window is destroyed.
    if (queue_.mainWindow() == nullptr) {
        queue_.setMainWindow(this);
    }
}

Window::~Window()
{
    queue_.forgetWindow(this);
    if (queue_.mainWindow() == this) {
        queue_.setMainWindow(nullptr);
    }
}

void Window::setPosition(int32_t x, int32_t y)
{
    Rect r = rect();
    setRect({x, y, x + r.width(), y + r.height()});
}

void Window::setClientSize(int32_t width, int32_t height)
{
    Rect r = rect();
    setRect({r.left, r.top, r.left + width, r.top + height});
}

void Window::setRect(const Rect& rect)
{
    // The backend goes first, because recordGeometry asks it whether the window is in its normal
    // state.
    applyRect(rect);
    recordGeometry(rect);
}

void Window::applySizingRect(const Rect& rect)
{
    // known_ already holds the rectangle sent with the Sizing message, so one the handler left
    // alone does not reach the backend again.
    if (rect != known_) {
        setRect(rect);
    }
}

void Window::recordGeometry(const Rect& rect)
{
    known_ = rect;
    recordPlacement(rect);
}

void Window::recordPlacement(const Rect& rect)
{
    // Skipping an unchanged rectangle keeps repeated reports from pushing older placements out of
    // the history.
    if (!isNormal() || rect == restored_) {
        return;
    }
    if (earlierRestored_.size() == kRestoredHistory) {
        earlierRestored_.erase(earlierRestored_.begin());
    }
    earlierRestored_.push_back(restored_);
    restored_ = rect;
}

void Window::post(MessageType type)
{
    Message message;
    message.type = type;
    message.window = this;
    queue_.post(message);
}

void Window::systemMoved(int32_t x, int32_t y)
{
    // Saved before recordGeometry overwrites it, since a resize that follows needs the rectangle
    // from before the move.
    beforeMove_ = known_;
    recordGeometry({x, y, x + known_.width(), y + known_.height()});
    Message move;
    move.type = MessageType::Move;
    move.window = this;
    move.rect = known_;
    queue_.post(move);
}

void Window::systemResized(int32_t width, int32_t height, bool followsMove)
{
    // After a move, known_ has the new origin but still the old size. For a left drag from
    // 100..300 to 80..300 it holds 80..280, while beforeMove_ holds 100..300, and only the latter
    // shows that the right side stayed.
    const Rect before = followsMove ? beforeMove_ : known_;
    const Rect after{known_.left, known_.top, known_.left + width, known_.top + height};
    recordGeometry(after);
    if (!isNormal()) {
        return;  // maximizing and full screen are not the user dragging an edge
    }
    const std::optional<SizingEdge> edge = inferSizingEdge(before, after);
    if (!edge) {
        return;
    }
    Message sizing;
    sizing.type = MessageType::Sizing;
    sizing.window = this;
    sizing.param = static_cast<uint32_t>(*edge);
    sizing.rect = after;
    queue_.post(sizing);
}

void Window::systemMaximized()
{
    // Some window managers resize and move first and say "maximized" after:
    // step back over the records that already took the maximized geometry.
    const Rect maximized = rect();
    // Either match is enough, because a window resized first and moved second leaves a record with
    // only the size changed. From 800x600 at 100,50 to 1920x1080 at 0,0, both later records are
    // dropped and 800x600 at 100,50 is restored.
    auto tookMaximized = [&maximized](const Rect& r) {
        const bool samePosition = r.left == maximized.left && r.top == maximized.top;
        const bool sameSize = r.width() == maximized.width() && r.height() == maximized.height();
        return samePosition || sameSize;
    };
    while (!earlierRestored_.empty() && tookMaximized(restored_)) {
        restored_ = earlierRestored_.back();
        earlierRestored_.pop_back();
    }
    known_ = maximized;
}

} // namespace host
