// One top-level window of the host: the SDL one or a headless stand-in. The
// shared part here tracks what the desktop window manager of the original
// design tracked for the game: the restored ("normal") placement, the edge
// the user drags, and the window procedure that receives its messages.
#pragma once

#include "host/os/Message.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace host {

class MessageQueue;

// Which edge or corner moved between two rectangles of a user resize: a
// width change is the right edge unless only the left side moved, a height
// change the bottom edge unless only the top moved, both a corner. Nothing
// when the size did not change.
std::optional<SizingEdge> inferSizingEdge(const Rect& before, const Rect& after);

class Window {
public:
    // The narrowest width the user can drag a window to: our fixed stand-in
    // for the desktop's minimum tracking width (SM_CXMINTRACK at 96 dpi).
    static constexpr int32_t kMinimumTrackWidth = 136;

    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    // The SDL_Window* of the SDL backend (for the GL context); null headless.
    virtual void* nativeHandle() const = 0;

    virtual void show() = 0;
    virtual bool isVisible() const = 0;
    virtual void maximize() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual bool isZoomed() const = 0;  // maximized
    virtual bool isMinimized() const = 0;
    virtual bool isFullscreen() const = 0;
    virtual bool hasFocus() const = 0;  // keyboard focus
    // The client area in screen coordinates.
    virtual Rect rect() const = 0;

    void setPosition(int32_t x, int32_t y);
    void setClientSize(int32_t width, int32_t height);
    void setRect(const Rect& rect);

    // Window size minus client size. Always 0 here: SDL sizes are client sizes.
    static void getFrameSize(int32_t& extraWidth, int32_t& extraHeight)
    {
        extraWidth = 0;
        extraHeight = 0;
    }

    // The placement the window has when neither maximized, minimized nor full
    // screen: recorded only while it is in that state.
    const Rect& restoredRect() const { return restored_; }

    // Null means defaultWindowProcedure.
    WindowProcedure procedure() const { return procedure_; }
    void setProcedure(WindowProcedure handler) { procedure_ = handler; }

    MessageQueue& queue() const { return queue_; }

    // After a Sizing message was handled: make its (possibly corrected)
    // rectangle the window's.
    void applySizingRect(const Rect& rect);

protected:
    // The backend must call recordGeometry once it knows its real rectangle.
    explicit Window(MessageQueue& queue);

    virtual void applyRect(const Rect& rect) = 0;

    // What the backends report from the system, in the order it arrives.
    // The window now has this rectangle (also the start of the next drag).
    void recordGeometry(const Rect& rect);
    // The window's rectangle changed, perhaps as part of a resize still to be
    // reported: only the restored placement takes it.
    void recordPlacement(const Rect& rect);
    // The window moved (posts Move).
    void systemMoved(int32_t x, int32_t y);
    // The user resized the window. `followsMove`: a Move of the same change
    // was reported just before, so the origin in the tracker is already new.
    void systemResized(int32_t width, int32_t height, bool followsMove);
    // The system reports the window maximized, perhaps after the geometry of
    // the maximized window was already recorded as the restored placement.
    void systemMaximized();
    // Posts a message of this type for the window, with nothing else in it.
    void post(MessageType type);

private:
    bool isNormal() const { return !isZoomed() && !isMinimized() && !isFullscreen(); }

    MessageQueue& queue_;
    WindowProcedure procedure_ = nullptr;
    Rect known_;       // the last rectangle seen
    Rect beforeMove_;  // known_ before the last reported move
    Rect restored_;
    std::vector<Rect> earlierRestored_;  // recent restored placements, oldest first
};

} // namespace host
