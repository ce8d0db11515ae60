// The application base: brings the engine services up in a fixed order (one
// log line per step, stopping at the first failure), runs the fixed 60 Hz
// main loop and the window's message table, and tears the services down in
// reverse order. Any failure anywhere ends up in errorFlag, which decides
// whether the loop runs at all and whether the log is shown at exit.
#pragma once

#include "host/gpu/GpuTypes.h"
#include "host/os/Message.h"
#include "host/os/SingleInstance.h"

#include <cstdint>

class ConfigData;
class Graphics;
class Input;
class Loader;
class Log;
class SoundDevice;
class ThreadPool;
class Window;

class Game {
public:
    // The updates per second the loop runs at.
    static constexpr double kStepsPerSecond = 60.0;
    // The pad dead-zone parameter of the input service.
    static constexpr int32_t kPadDeadZone = 600;

    Game();
    virtual ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    virtual intptr_t windowProcedure(host::Window* handle, host::Message& message);
    // The main loop; returns when the quit message is taken, after the
    // settings were written.
    virtual void run();
    // One fixed step; the base does nothing.
    virtual void update() {}
    // One frame; true means it failed. The base draws nothing.
    virtual bool draw() { return false; }

    // One pass of the main loop: a message, or a time step with at most one
    // update and perhaps a draw, or a sleep until the step is nearly due.
    // True when the pass took the quit message.
    bool runPass();

    // One viewport over the whole back buffer.
    void setViewport();
    // Switches full screen on or off; the device's result, and the flag is
    // stored only when the switch succeeded.
    host::HResult setFullscreen(bool fullscreen);

    // The window's procedure before the game takes its messages and after
    // the loop: the host's default handling.
    static intptr_t defaultWindowProcedure(host::Window* handle, host::Message& message);

    // The engine services; null until their start-up step succeeded.
    Log* log = nullptr;
    ConfigData* config = nullptr;
    Graphics* graphics = nullptr;
    Loader* loader = nullptr;
    Window* window = nullptr;
    ThreadPool* threadPool = nullptr;
    Input* input = nullptr;
    SoundDevice* sound = nullptr;

    // Whole part of 60 / the step accumulator at the last update.
    int32_t framesPerSecond = 0;
    // Set by any failure; never cleared.
    bool errorFlag = false;

protected:
    // Draws and presents one frame (also when the window was exposed). True
    // on failure, which it logs; it sets no flag.
    bool onPaint();
    // Keeps the client area in the back buffer's aspect while the user drags
    // an edge or corner.
    void onSizing(host::SizingEdge edge, host::Rect& rect);

private:
    // The start-up steps in order; false at the first that failed (it wrote
    // its line).
    bool start();
    bool startLog();
    bool startMutex();
    bool startConfig();
    bool startInputMethod();
    bool startWindow();
    bool startThreadPool();
    bool startLoader();
    bool startGraphics();
    bool startInput();
    bool startSound();
    bool startClock();
    // The cursor and the window size follow the swap chain in and out of
    // full screen.
    void trackFullscreen();
    // Asks the swap chain; a failed query answers the state last known.
    bool swapChainFullscreen() const;
    // Elapsed time since the last call, in steps of 1/60 s.
    double takeElapsedSteps();
    // The loop's frame: onPaint, and a failure there ends the run.
    void drawFrame();
    // After the loop: the window state into the settings, written to disk.
    void storeSettings();

    host::SingleInstance mutex_;
    uint32_t drawCounter_ = 0;   // updates since the last draw
    int64_t lastCounter_ = 0;    // performance counter at the last time step
    uint32_t lastTicks_ = 0;     // tick count at the last time step
    double stepAccumulator_ = 0.0;
    int32_t cursorCount_ = 0;    // the display count ShowCursor last returned
    bool configCreated_ = false; // no settings file was found at start-up
};
