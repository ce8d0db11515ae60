/*
 * Plays a window with a stored rectangle and a few flags. The user-driven calls update that state
 * first and then report the change through the base class, so a handler that asks the window sees
 * the new state.
 */
#include "host/os/HeadlessWindow.h"

#include "host/os/HeadlessWindowSystem.h"

namespace host {

// The desktop is copied, so a later setDesktop() does not reach this window. A visible window
// starts focused without a SetFocus message.
HeadlessWindow::HeadlessWindow(HeadlessWindowSystem& system, const WindowDesc& desc, const Rect& desktop)
    : Window(system.messages()),
      system_(system),
      desc_(desc),
      desktop_(desktop),
      rect_{desc.x, desc.y, desc.x + desc.clientWidth, desc.y + desc.clientHeight},
      visible_(desc.visible),
      focused_(desc.visible)
{
    recordGeometry(rect_);
}

HeadlessWindow::~HeadlessWindow()
{
    system_.windowDestroyed(this);
}

void HeadlessWindow::maximize()
{
    maximized_ = true;
    minimized_ = false;
    rect_ = desktop_;
    recordGeometry(rect_);
}

void HeadlessWindow::minimize()
{
    minimized_ = true;
}

void HeadlessWindow::restore()
{
    maximized_ = false;
    minimized_ = false;
    rect_ = restoredRect();
    recordGeometry(rect_);
}

void HeadlessWindow::userMove(int32_t x, int32_t y)
{
    rect_ = {x, y, x + rect_.width(), y + rect_.height()};
    systemMoved(x, y);
}

void HeadlessWindow::userResize(const Rect& rect)
{
    // Compared before userMove() changes rect_. That call keeps the old size, so the final
    // rectangle is stored after it.
    const bool moved = rect.left != rect_.left || rect.top != rect_.top;
    if (moved) {
        userMove(rect.left, rect.top);
    }
    rect_ = rect;
    systemResized(rect.width(), rect.height(), moved);
}

void HeadlessWindow::setFocus(bool focused)
{
    focused_ = focused;
    post(focused ? MessageType::SetFocus : MessageType::KillFocus);
}

void HeadlessWindow::expose()
{
    post(MessageType::Paint);
}

void HeadlessWindow::closeButton()
{
    post(MessageType::Close);
}

} // namespace host
