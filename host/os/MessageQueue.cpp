/*
 * Hands out messages in a fixed order: a pending quit first, then the deque from its front. The
 * pump runs only when the deque is empty, so what is already posted is returned before newer
 * system events are read. dispatch() never touches the deque, which lets send() reach a window
 * procedure while messages wait.
 */
#include "host/os/MessageQueue.h"

#include "host/os/CloseSignals.h"
#include "host/os/Window.h"

#include <algorithm>

namespace host {

void MessageQueue::post(const Message& message)
{
    messages_.push_back(message);
}

void MessageQueue::postQuit(int32_t exitCode)
{
    quitPending_ = true;
    exitCode_ = exitCode;
}

void MessageQueue::postClose(Window* window)
{
    Message close;
    close.type = MessageType::Close;
    close.window = window;
    post(close);
}

bool MessageQueue::peek(Message& message)
{
    if (quitPending_) {
        // Reported once: the flag drops here, and messages still queued stay for later peeks. The
        // exit code travels as unsigned bits, so -1 arrives as 0xFFFFFFFF.
        quitPending_ = false;
        message = Message{};
        message.type = MessageType::Quit;
        message.param = static_cast<uint32_t>(exitCode_);
        lastWasMove_ = false;
        return true;
    }
    if (messages_.empty() && pump_ != nullptr) {
        pump_->pumpEvents(*this);
    }
    // A signal waits until there is a window to close.
    if (mainWindow_ != nullptr && takeCloseSignal()) {
        postClose(mainWindow_);
    }
    if (messages_.empty()) {
        return false;
    }
    message = messages_.front();
    messages_.pop_front();
    lastWasMove_ = message.type == MessageType::Move;
    return true;
}

void MessageQueue::waitForMessage(int64_t microseconds)
{
    if (microseconds <= 0 || quitPending_ || !messages_.empty() || pump_ == nullptr) {
        return;
    }
    pump_->waitForEvents(microseconds);
}

intptr_t MessageQueue::dispatch(Message& message)
{
    // Messages carry a bare pointer, so a window going away must pass through forgetWindow()
    // before the next dispatch.
    Window* window = message.window;
    if (window == nullptr) {
        return 0;
    }
    WindowProcedure procedure = window->procedure();
    const intptr_t result = procedure ? procedure(window, message) : defaultWindowProcedure(window, message);
    if (message.type == MessageType::Sizing) {
        window->applySizingRect(message.rect);
    }
    return result;
}

void MessageQueue::forgetWindow(Window* window)
{
    std::erase_if(messages_, [window](const Message& m) { return m.window == window; });
}

} // namespace host
