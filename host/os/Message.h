// The window messages the game handles, in the shape of the thread message
// queue it was designed around. SDL events and signals are turned into these.
#pragma once

#include <cstdint>

namespace host {

class Window;

// Screen rectangle, right and bottom exclusive.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

enum class MessageType : uint32_t {
    None,
    Close,       // the user or a signal asks the window to close
    Destroy,     // the window is being destroyed
    Move,        // the window moved; rect.left, rect.top hold the new position
    Paint,       // the window's contents were exposed
    SysKeyDown,  // param: the system key (kSysKeyAlt)
    SysCommand,  // param: a SystemCommand
    Sizing,      // the user drags an edge; param: SizingEdge, rect: the window rectangle
    SetFocus,    // the window gained keyboard focus
    KillFocus,   // the window lost keyboard focus
    Quit,        // posted by postQuit; param: the exit code
    Other,       // any other input or window event
};

// The dragged edge of a Sizing message.
enum class SizingEdge : uint32_t {
    Left = 1,
    Right = 2,
    Top = 3,
    TopLeft = 4,
    TopRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
};

enum class SystemCommand : uint32_t {
    KeyMenu,       // the keyboard opens the system menu
    ScreenSave,    // the screen saver wants to start
    MonitorPower,  // the monitor wants to power down
    Maximize,
    Minimize,
    Restore,
};

// The Alt key, as carried by a SysKeyDown message.
inline constexpr uint32_t kSysKeyAlt = 0x12;

struct Message {
    MessageType type = MessageType::None;
    Window* window = nullptr;  // null for thread messages (Quit)
    uint32_t param = 0;
    Rect rect;
};

// A window's message handler; returns the message's result.
using WindowProcedure = intptr_t (*)(Window* window, Message& message);

// What happens to a message nobody handled: system commands maximize,
// minimize and restore; everything else is ignored. Unlike the desktop it
// was designed for, a close does not destroy the window: closing is the
// game's decision.
intptr_t defaultWindowProcedure(Window* window, Message& message);

} // namespace host
