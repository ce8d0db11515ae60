// A QDGame on the headless desktop: scripted window system, input and clock,
// the recording GPU, the silent sound device,
// a fresh working folder with its own single-instance lock folder, and the
// message box captured instead of shown. A pixel test may keep the real SDL
// window and the OpenGL GPU instead (under Xvfb); the rest stays scripted.
#pragma once

#include "host/gpu/recording/RecordingBackend.h"
#include "host/input/ScriptedInput.h"
#include "host/os/FakeClock.h"
#include "host/os/HeadlessWindowSystem.h"
#include "scenes/QDGame.h"
#include "support/TempFolder.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class HeadlessGame {
public:
    struct MessageBoxShown {
        std::string caption;
        std::string text;  // UTF-8
    };

    enum class Display {
        Headless,  // the scripted window system and the recording GPU
        Real,      // SDL's window system and the OpenGL GPU
    };

    explicit HeadlessGame(Display display = Display::Headless);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs the start-up of a game of type G (QDGame or a test's subclass).
    template <class G = QDGame, class... Args>
    G& start(Args&&... args)
    {
        auto made = std::make_unique<G>(std::forward<Args>(args)...);
        G& ref = *made;
        game = std::move(made);
        return ref;
    }
    // Deletes the game: the teardown, the log file and any message box.
    void end() { game.reset(); }

    // The live log, one entry per line, while the game exists.
    static std::vector<std::wstring> logLines();
    // The folder the lock file of the single-instance guard goes in.
    std::string lockFolder() const { return folder.file("run"); }
    // The live window of the game (headless display only).
    host::HeadlessWindow& liveWindow() const { return *windows.lastWindow(); }

    // The host's backends are installed for the whole process. A game kept
    // across cases (the shared world) says how to end it, and a headless
    // game made while it lives ends it first, so the two never share them.
    static void setKeptGameEnd(void (*end)());

private:
    struct EndKeptGame {
        EndKeptGame();
    };
    // First, so the kept game is gone before this one's folder is entered.
    EndKeptGame endKeptGame_;

public:
    TempFolder folder;
    host::HeadlessWindowSystem windows;
    host::ScriptedInput input;
    host::FakeClock clock;
    // A 1920 x 1080 display, the largest of its modes.
    host::RecordingBackend gpu;
    std::vector<MessageBoxShown> messageBoxes;
    std::unique_ptr<QDGame> game;

private:
    std::string previousRuntimeDir_;
    bool hadRuntimeDir_ = false;
};
