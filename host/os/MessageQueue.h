// The main thread's message queue: posted messages, the quit flag, and the
// system events a pump turns into messages whenever the queue runs dry.
#pragma once

#include "host/os/Message.h"

#include <cstddef>
#include <deque>

namespace host {

class MessageQueue {
public:
    // Turns pending system events into posted messages (the SDL event loop).
    class Pump {
    public:
        virtual void pumpEvents(MessageQueue& queue) = 0;
        // Sleeps up to `microseconds`, ending early when a system event
        // arrives; the next pump takes it.
        virtual void waitForEvents(int64_t microseconds) = 0;

    protected:
        ~Pump() = default;
    };

    explicit MessageQueue(Pump* pump = nullptr) : pump_(pump) {}
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    void post(const Message& message);
    // The next peek returns Quit, ahead of anything still queued.
    void postQuit(int32_t exitCode);
    // Queues a close for the window (how the game asks its window to close).
    void postClose(Window* window);

    // Removes the next message into `message`; false (and `message` left as
    // it was) when none is waiting.
    bool peek(Message& message);
    // Hands the message to its window's procedure. A Sizing message's rect,
    // as the procedure left it, is then applied to the window.
    intptr_t dispatch(Message& message);
    // Sleeps up to `microseconds` or until a window or input event arrives;
    // returns at once when a message is already waiting. Without a pump there
    // is nothing to wait for and it returns at once.
    void waitForMessage(int64_t microseconds);
    // Dispatches at once, bypassing the queue.
    intptr_t send(Message message) { return dispatch(message); }

    // True while the last message peeked was a Move: the game stands still
    // while its window is being dragged. Any later message clears it.
    bool lastMessageWasMove() const { return lastWasMove_; }

    // The window that close signals (SIGINT, SIGTERM) are delivered to.
    void setMainWindow(Window* window) { mainWindow_ = window; }
    Window* mainWindow() const { return mainWindow_; }
    // Drops every queued message for a window that is going away.
    void forgetWindow(Window* window);

    size_t pendingCount() const { return messages_.size(); }

private:
    Pump* pump_;
    std::deque<Message> messages_;
    Window* mainWindow_ = nullptr;
    bool quitPending_ = false;
    int32_t exitCode_ = 0;
    bool lastWasMove_ = false;
};

} // namespace host
