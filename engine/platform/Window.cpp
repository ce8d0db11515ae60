/*
 * Holds the window's settings and carries them to and from the host window. The position and size
 * setters only store; create turns the stored values into a host window, and the apply and update
 * methods then copy sizes and positions between the two. Without a host window those methods leave
 * everything as it is.
 */
#include "engine/platform/Window.h"

#include "engine/platform/SizingRule.h"
#include "engine/util/WideText.h"
#include "host/os/WindowSystem.h"

Window* Window::instance_ = nullptr;

bool Window::createInstance()
{
    if (instance_ == nullptr) {
        instance_ = new Window();
    }
    return instance_->failed_;
}

Window* Window::getInstance()
{
    return instance_;
}

void Window::destroyInstance()
{
    // The singleton owns handle_, so the host window goes down with it.
    delete instance_;
    instance_ = nullptr;
}

void Window::setPosition(int32_t x, int32_t y)
{
    x_ = x;
    y_ = y;
}

void Window::setClientSize(int32_t width, int32_t height)
{
    clientWidth_ = width;
    clientHeight_ = height;
}

host::Window* Window::create()
{
    if (handle_) {
        return handle_.get();
    }
    host::WindowDesc desc;
    desc.className = narrow(className_);
    desc.title = narrow(title_);
    desc.x = x_;
    desc.y = y_;
    desc.clientWidth = clientWidth_;
    desc.clientHeight = clientHeight_;
    // Of the style bits only the visible one is passed on.
    desc.visible = (style_ & kStyleVisible) != 0;
    handle_ = host::WindowSystem::current().createWindow(desc);
    if (handle_) {
        // A procedure stored after this point does not reach the live window; setWindowLong
        // replaces it there and leaves the stored one alone.
        handle_->setProcedure(windowProcedure_);
    }
    return handle_.get();
}

void Window::getPosition(int32_t& x, int32_t& y) const
{
    x = x_;
    y = y_;
}

void Window::getClientSize(int32_t& width, int32_t& height) const
{
    width = clientWidth_;
    height = clientHeight_;
}

host::Rect Window::getClientRect() const
{
    if (!handle_) {
        return {};
    }
    const host::Rect r = handle_->rect();
    return {0, 0, r.width(), r.height()};
}

void Window::getFrameSize(int32_t* extraWidth, int32_t* extraHeight, int32_t, int32_t) const
{
    if (extraWidth == nullptr || extraHeight == nullptr) {
        return;
    }
    host::Window::getFrameSize(*extraWidth, *extraHeight);
}

void Window::updatePosition()
{
    if (handle_) {
        x_ = handle_->restoredRect().left;
        y_ = handle_->restoredRect().top;
    }
}

void Window::updateClientSize()
{
    if (handle_) {
        const host::Rect r = getClientRect();
        // The rectangle starts at 0, 0, so right and bottom are the width and height.
        clientWidth_ = r.right;
        clientHeight_ = r.bottom;
    }
}

void Window::applyClientSize()
{
    if (handle_) {
        handle_->setClientSize(clientWidth_, clientHeight_);
    }
}

void Window::setWindowLong(host::WindowProcedure procedure)
{
    if (handle_) {
        handle_->setProcedure(procedure);
    }
}

void Window::keepAspectWhileSizing(host::SizingEdge edge, host::Rect& rect, int32_t backBufferWidth,
                                   int32_t backBufferHeight)
{
    // The frame sizes start at 0 and are filled in by the next call, which ignores the client size
    // it is given.
    SizingRule sizing{backBufferWidth, backBufferHeight, 0, 0, host::Window::kMinimumTrackWidth};
    getFrameSize(&sizing.frameWidth, &sizing.frameHeight, clientWidth_, clientHeight_);
    ::keepAspectWhileSizing(edge, rect, sizing);
    if (handle_) {
        handle_->applySizingRect(rect);
    }
}

intptr_t Window::sendMessage(host::MessageType type, uint32_t param)
{
    // Without a window no procedure runs and the result is 0.
    if (!handle_) {
        return 0;
    }
    host::Message message;
    message.type = type;
    message.window = handle_.get();
    message.param = param;
    return handle_->queue().send(message);
}

void Window::close()
{
    if (handle_) {
        handle_->queue().postClose(handle_.get());
    }
}
