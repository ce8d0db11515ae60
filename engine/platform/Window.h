// The program's one top-level window: collects the settings, creates the
// host window with the requested client size, and keeps the restored
// position and client size as the user moves and resizes it.
#pragma once

#include "host/os/Message.h"
#include "host/os/Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Window {
public:
    // Style bits the window understands: visible, and the overlapped
    // (titled, resizable) frame.
    static constexpr uint32_t kStyleVisible = 0x10000000;
    static constexpr uint32_t kStyleOverlappedWindow = 0x00CF0000;

    // Creates the singleton when there is none; returns its failed flag
    // (nothing sets it).
    static bool createInstance();
    static Window* getInstance();
    // Destroys the host window and the singleton.
    static void destroyInstance();

    // Settings used by create.
    void setWindowProcedure(host::WindowProcedure procedure) { windowProcedure_ = procedure; }
    void setClassName(std::wstring_view name) { className_ = name; }
    void setTitle(std::wstring_view title) { title_ = title; }
    void setStyle(uint32_t style) { style_ = style; }
    void setPosition(int32_t x, int32_t y);
    // Stores the client size; the live window is resized by applyClientSize
    // or by the graphics device's display-mode change.
    void setClientSize(int32_t width, int32_t height);

    // Creates the host window once; later calls return the same one. Null
    // when no window can be made.
    host::Window* create();

    host::Window* getHandle() const { return handle_.get(); }
    host::WindowProcedure getWindowProcedure() const { return windowProcedure_; }
    void getPosition(int32_t& x, int32_t& y) const;
    void getClientSize(int32_t& width, int32_t& height) const;
    // (0, 0, client width, client height) of the live window; empty without one.
    host::Rect getClientRect() const;
    // The frame's extra width and height around a client size (0 here);
    // nothing is written when either output is missing.
    void getFrameSize(int32_t* extraWidth, int32_t* extraHeight, int32_t clientWidth, int32_t clientHeight) const;

    // The stored position takes the restored placement's top-left, so a
    // maximized window keeps its normal position.
    void updatePosition();
    // The stored client size takes the live window's.
    void updateClientSize();
    // Resizes the live window to the stored client size, keeping its position.
    void applyClientSize();
    // Exchanges the live window's procedure.
    void setWindowLong(host::WindowProcedure procedure);

    // The aspect rule while the user drags (see SizingRule.h) for a back
    // buffer of the given size, applied to the live window at once so that
    // updateClientSize reads the corrected size.
    void keepAspectWhileSizing(host::SizingEdge edge, host::Rect& rect, int32_t backBufferWidth,
                               int32_t backBufferHeight);

    // Runs a message through the window procedure now.
    intptr_t sendMessage(host::MessageType type, uint32_t param = 0);
    // The maximize system command, through the window procedure.
    void maximize() { sendMessage(host::MessageType::SysCommand, static_cast<uint32_t>(host::SystemCommand::Maximize)); }
    // Queues a close: the game's way of ending its main loop.
    void close();
    bool isZoomed() const { return handle_ && handle_->isZoomed(); }

private:
    Window() = default;

    std::unique_ptr<host::Window> handle_;
    host::WindowProcedure windowProcedure_ = nullptr;
    uint32_t style_ = kStyleOverlappedWindow;
    std::wstring title_;
    std::wstring className_;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t clientWidth_ = 0;
    int32_t clientHeight_ = 0;
    bool failed_ = false;

    static Window* instance_;
};
