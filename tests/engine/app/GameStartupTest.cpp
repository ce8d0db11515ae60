// The start-up of the game on the headless desktop: the log of each step, the
// stop at the first failing step, the teardown and the entry point's logic.
#include "support/HeadlessGame.h"
#include "support/StartupLog.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/input/ButtonSource.h"
#include "engine/input/Input.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/ThreadPool.h"
#include "engine/platform/Window.h"
#include "engine/sound/SoundData.h"
#include "engine/sound/SoundDevice.h"
#include "engine/util/WideText.h"
#include "host/audio/AudioDevice.h"
#include "host/audio/HeadlessAudioDevice.h"
#include "host/audio/SoundBuffer.h"
#include "host/os/CloseSignals.h"
#include "host/os/SingleInstance.h"
#include "host/os/TextEncoding.h"
#include "scenes/WinMain.h"
#include "support/ArchiveBytes.h"
#include "world/tables/NameDictionary.h"

#include "../sound/WavBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

using namespace startup_log;

// Builds the expected log from a RunLog with nothing but the folder filled in, so the other fields
// keep their defaults, which stand for a first run. The failure cases cut this same list short, so
// a change to the defaults moves their expectations too.
std::vector<std::wstring> firstRunLog()
{
    RunLog run;
    run.folder = ownFolder();
    return startUp(run);
}

// The first run's log up to and including `line`.
std::vector<std::wstring> firstRunLogThrough(const std::wstring& line)
{
    // EXPECT_NE records a missing line but does not leave the function, so the return has to cope
    // with `at` being the end: stepping one past it would be out of range. A line found at index 3
    // gives four lines; a missing one gives the whole log.
    std::vector<std::wstring> lines = firstRunLog();
    const auto at = std::find(lines.begin(), lines.end(), line);
    EXPECT_NE(at, lines.end()) << narrow(line);
    return {lines.begin(), at == lines.end() ? at : at + 1};
}

// Loads into a fresh object, so a comparison sees what is on disk and not what the game holds in
// memory. A failed load is recorded as a test failure, yet the object is still returned.
ConfigData readSettings()
{
    ConfigData settings;
    EXPECT_TRUE(settings.load());
    return settings;
}

// Gives each test one headless game that is built but not yet started, so a test can arrange
// files, devices and failures first. The table tests build a further one per case, because a
// start-up can't be repeated on the same one with different conditions.
class GameStartupTest : public ::testing::Test {
protected:
    HeadlessGame headless;
};

// No settings are saved beforehand, so this start takes the path that creates them. The error flag
// is asserted first because the checks after it reach through the window and the game's own parts,
// which a failed start leaves null.
TEST_F(GameStartupTest, AFirstRunCreatesTheSettingsAndOpensTheWindowMaximized)
{
    QDGame& game = headless.start();
    ASSERT_FALSE(game.errorFlag);
    EXPECT_EQ(HeadlessGame::logLines(), firstRunLog());

    EXPECT_EQ(readFileBytes("save/config.dat").size(), ConfigData::kRecordSize) << "saved at once";
    // Equality with a default-constructed ConfigData ties the file to the class's own defaults, so
    // a changed default needs no change here.
    EXPECT_EQ(readSettings(), ConfigData()) << "with the defaults";
    host::HeadlessWindow& window = headless.liveWindow();
    EXPECT_EQ(window.desc().title, "QUARNDELVE");
    EXPECT_EQ(window.desc().className, "QUARNDELVE");
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isZoomed()) << "the default settings say maximized";
    int32_t width = 0;
    int32_t height = 0;
    game.window->getClientSize(width, height);
    EXPECT_EQ(width, 1920);
    EXPECT_EQ(height, 1080) << "the window takes the back buffer's size, fitted to the display";
    ASSERT_NE(Graphics::getInstance(), nullptr);
    EXPECT_EQ(game.graphics, Graphics::getInstance());
    EXPECT_TRUE(headless.windows.inputMethodDisabled());
    // There is one worker more than there are processors: a machine with 4 gives 5. The count is
    // read from the pool, so the test holds on any machine.
    EXPECT_EQ(ThreadPool::getInstance()->workerCount(), ThreadPool::getInstance()->processorCount() + 1);
    EXPECT_EQ(QDGame::instance, &game);
    EXPECT_NE(game.random, nullptr);
    ASSERT_NE(game.soundEffects, nullptr);
    EXPECT_EQ(game.soundEffects->getCount(), 28);
    ASSERT_NE(game.music, nullptr);
    EXPECT_EQ(game.music->getCount(), 1);
    ASSERT_NE(game.imageLists, nullptr);
    EXPECT_EQ(game.imageLists->size(), 0u);
    // The installed pointer must be the very object the game owns, not a second one. The same
    // holds for the name dictionary below, and the teardown test checks that both are null again
    // afterwards.
    EXPECT_EQ(ImageListManager::installed(), game.imageLists.get());
    ASSERT_NE(game.nameDictionary, nullptr);
    EXPECT_EQ(NameDictionary::installed(), game.nameDictionary.get());
    EXPECT_EQ(game.nameDictionary->findAction("Walk"), ActionId::Walk);
    ASSERT_NE(SoundDevice::getInstance(), nullptr);
    EXPECT_NE(SoundDevice::getInstance()->getDevice(), nullptr);
    // After a good start the game itself answers for the buttons. The failure cases check the
    // opposite, so this hand-over must come after the last step that can fail.
    EXPECT_EQ(&ButtonSource::current(), &game);
}

// Settings saved before the start make it take the other path: no creation line, and a line with
// the values it found. Pad, counter and interval differ between the rows so that their log lines
// are seen in both forms.
TEST_F(GameStartupTest, ARunWithSettingsUsesThemAndLogsWhatItFound)
{
    struct Case {
        uint32_t drawInterval;
        bool padAttached;
        bool counter;
        std::wstring intervalName;
    };
    // The interval counts the frames left out between two draws: 0 logs as EveryTime, 1 as 1/2 and
    // 2 as 1/3, that is, 1 over the value plus one.
    const Case cases[] = {
        {0, false, true, L"EveryTime"},
        {1, true, true, L"1/2"},
        {2, false, false, L"1/3"},
    };
    for (const Case& c : cases) {
        HeadlessGame run;
        // Settings, pad and clock all have to be in place before start(), since the log compared
        // below is written during it.
        saveEarlierSettings(-40, 50, 1280, 800, c.drawInterval);
        if (c.padAttached) {
            run.input.addPad();
        }
        run.clock.setHasCounter(c.counter);
        run.clock.setTicks(1234);
        QDGame& game = run.start();
        ASSERT_FALSE(game.errorFlag);

        RunLog expected;
        expected.folder = ownFolder();
        expected.settingsCreated = false;
        expected.usingWindow = L"X=-40,Y=50,Width=1280,Height=800,DrawInterval=" + c.intervalName;
        expected.padFound = c.padAttached;
        expected.counter = c.counter;
        EXPECT_EQ(HeadlessGame::logLines(), startUp(expected)) << "interval " << c.drawInterval;

        const host::HeadlessWindow& window = run.liveWindow();
        EXPECT_FALSE(window.isZoomed());
        // The rectangle holds edges, not sizes: the right edge is -40 + 1280 = 1240 and the bottom
        // is 50 + 800 = 850. A negative left edge must come through unchanged.
        EXPECT_EQ(window.rect(), (host::Rect{-40, 50, 1240, 850}));
    }
}

// A device that exists but plays nothing is no error: its reason goes into the log and start-up
// carries on. A factory that returns null, as in the failure table below, does stop it.
TEST_F(GameStartupTest, ASilentSoundOutputIsLoggedAndTheGameRunsOn)
{
    host::AudioDevice::installFactory([]() -> std::unique_ptr<host::AudioDevice> {
        auto device = std::make_unique<host::HeadlessAudioDevice>();
        device->setSilentReason("ALSA: Couldn't open audio device: No such file or directory");
        return device;
    });
    QDGame& game = headless.start();
    ASSERT_FALSE(game.errorFlag);
    RunLog expected;
    expected.folder = ownFolder();
    expected.silentSound = L"ALSA: Couldn't open audio device: No such file or directory";
    EXPECT_EQ(HeadlessGame::logLines(), startUp(expected));
    ASSERT_NE(game.sound, nullptr);
    EXPECT_NE(game.sound->getDevice(), nullptr);
}

// Each row breaks one step, then expects the first run's log up to the last good line, followed by
// the row's errors and nothing more. The teardown after it must work from whatever point the
// start-up had reached.
TEST_F(GameStartupTest, EachFailingStepStopsTheStartUpWithItsLine)
{
    // Shared by two rows: a missing device and missing shaders each log a line of their own first,
    // then this one from the graphics step as a whole.
    const std::wstring graphicsError =
        L"Create directX ERROR! : Failed to initialize DirectX. DirectXの初期化に失敗しました";
    struct Case {
        const char* name;
        std::function<void(HeadlessGame&, host::SingleInstance&)> inject;
        std::wstring stopsAfter;           // the first run's last good line
        std::vector<std::wstring> errors;  // then these
        // The three flags follow the order of creation, window, graphics, input, so a true one
        // never comes after a false one in a row. A new row has to keep to that.
        bool windowCreated;
        bool graphicsCreated;
        bool inputCreated;
    };
    const Case cases[] = {
        {"another copy holds the lock",
         [](HeadlessGame& h, host::SingleInstance& other) {
             // `other` takes the lock under the same folder and name as the game and holds it
             // through start(), as it lives in the loop body. The ASSERT leaves just this lambda
             // when it fails; the case itself goes on.
             ASSERT_EQ(other.acquireIn(h.lockFolder(), "QUARNDELVE"), host::SingleInstance::Result::Acquired);
         },
         L"Initializing game...", {kMultipleStart}, false, false, false},
        {"the settings cannot be saved",
         [](HeadlessGame&, host::SingleInstance&) { writeFileBytes("save", "a file where the folder goes"); },
         kCreateConfig, {L"Write file ERROR! : save/config.dat"}, false, false, false},
        {"no window can be made",
         [](HeadlessGame& h, host::SingleInstance&) { h.windows.setWindowCreationFails(true); }, L"Load config data",
         {L"Create window ERROR! : Failed to create a window. ウィンドウの作成に失敗しました"}, false, false, false},
        {"no device on any driver",
         [](HeadlessGame& h, host::SingleInstance&) {
             // All three driver types have to fail, or start-up would still have one to fall back
             // on and the row would not reach its error.
             for (host::DriverType type :
                  {host::DriverType::Hardware, host::DriverType::Warp, host::DriverType::Reference}) {
                 h.gpu.failDriverType(type);
             }
         },
         kDisplayLabel + kRecordingDisplay.mode, {L"createDeviceAndSwapChain() ERROR!", graphicsError}, true, false,
         false},
        {"no shader files",
         [](HeadlessGame&, host::SingleInstance&) { std::filesystem::remove_all("data/game/shader"); },
         L"createDepthBuffer()", {L"createVertexShaders() ERROR!", graphicsError}, true, false, false},
        {"no input can be had",
         [](HeadlessGame& h, host::SingleInstance&) { h.input.setOpens(false); }, L"Create directX",
         {L"Create directinput ERROR! : Failed to initialize DirectInput. DirectInputの初期化に失敗しました"}, true,
         true, false},
        {"no sound device can be opened",
         [](HeadlessGame&, host::SingleInstance&) {
             host::AudioDevice::installFactory([]() -> std::unique_ptr<host::AudioDevice> { return nullptr; });
         },
         L"Create directinput",
         {L"Create directsound ERROR! : Failed to initialize DirectSound. DirectSoundの初期化に失敗しました"}, true,
         true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // `other` is declared after `run`, so it is destroyed first and lets go of the lock before
        // the headless game goes away.
        HeadlessGame run;
        host::SingleInstance other;
        c.inject(run, other);
        QDGame& game = run.start();
        EXPECT_TRUE(game.errorFlag);
        // For the failing window, for example, this is the first run's log through "Load config
        // data", and the insert below adds the one error line.
        std::vector<std::wstring> expected = firstRunLogThrough(c.stopsAfter);
        expected.insert(expected.end(), c.errors.begin(), c.errors.end());
        EXPECT_EQ(HeadlessGame::logLines(), expected);
        EXPECT_EQ(run.windows.lastWindow() != nullptr, c.windowCreated);
        EXPECT_EQ(game.graphics != nullptr, c.graphicsCreated);
        EXPECT_EQ(game.input != nullptr, c.inputCreated);
        EXPECT_EQ(game.random, nullptr) << "the game's own parts wait for a good start-up";
        EXPECT_EQ(game.soundEffects, nullptr);
        EXPECT_EQ(game.imageLists, nullptr);
        EXPECT_NE(&ButtonSource::current(), &game);
        EXPECT_TRUE(run.messageBoxes.empty()) << "the box comes at teardown";

        // The text is copied before end(), because the teardown destroys the log and getInstance()
        // gives null from then on.
        const std::wstring logText = Log::getInstance()->text();
        run.end();
        ASSERT_EQ(run.messageBoxes.size(), 1u);
        EXPECT_EQ(run.messageBoxes[0].caption, "QUARNDELVE");
        EXPECT_EQ(run.messageBoxes[0].text, narrow(logText)) << "the whole log";
        // These hold for every row, including those where some of the objects were never made, so
        // a teardown step may not assume that its object exists.
        EXPECT_EQ(Window::getInstance(), nullptr);
        EXPECT_EQ(Graphics::getInstance(), nullptr);
        EXPECT_EQ(ThreadPool::getInstance(), nullptr);
        EXPECT_EQ(Loader::getInstance(), nullptr);
        EXPECT_EQ(Input::getInstance(), nullptr);
        EXPECT_EQ(SoundDevice::getInstance(), nullptr);
        EXPECT_EQ(ConfigData::instance, nullptr);
        EXPECT_EQ(Log::getInstance(), nullptr);
        EXPECT_EQ(QDGame::instance, nullptr);
    }
}

// Plays one small file through the loader's background reading, then asks for it again after the
// teardown, when there is no loader left to read it.
TEST_F(GameStartupTest, TheSoundFilesAreReadThroughTheLoader)
{
    writeFileMakingFolders("data/game/se/probe.wav",
                           wavtest::canonical(1, 22050, 16, wavtest::pcm16({100, 200, 300, 400})));
    headless.start();
    {
        // The inner braces end the life of `data` before headless.end() takes down the sound
        // device its buffer was made for.
        SoundData data("data/game/se/probe.wav");
        // prepare() gives false while the read is still under way. The loop waits at most 500
        // times 10 ms, about 5 seconds, so a read that never finishes fails the checks below
        // instead of hanging the test.
        for (int i = 0; i < 500 && !data.prepare(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(data.isFailed());
        ASSERT_NE(data.getBuffer(), nullptr);
        // Four samples of 16 bits make 8 bytes, so the header is not counted.
        EXPECT_EQ(data.getBuffer()->bufferBytes(), 8u);
    }
    headless.end();

    SoundData after("data/game/se/probe.wav");
    // True means here that there is nothing to wait for, not that there is a sound: the buffer
    // stays null. A caller that loops on prepare() therefore still ends once the loader is gone.
    EXPECT_TRUE(after.prepare()) << "the reads leave with the loader";
    EXPECT_EQ(after.getBuffer(), nullptr);
}

TEST_F(GameStartupTest, TeardownWritesTheLogInTheJapaneseCodePageAndShowsNoBoxWithoutAnError)
{
    // A log from an earlier run is replaced.
    std::filesystem::create_directory("save");
    // The old file is filled with a letter run so that the exact comparison below would show any
    // part of it that was left in place or appended to.
    writeFileBytes("save/log.txt", std::string(4096, 'x'));
    headless.start();
    const std::wstring logText = Log::getInstance()->text();
    headless.end();

    // The log in memory ends its lines with a bare line feed, the file with carriage return and
    // line feed: "a\nb" becomes "a\r\nb".
    std::wstring crlf;
    for (wchar_t c : logText) {
        crlf += c == L'\n' ? std::wstring(L"\r\n") : std::wstring(1, c);
    }
    EXPECT_EQ(readFileBytes("save/log.txt"), host::encodeCp932(crlf));
    // The expected bytes above come from encodeCp932 itself, so a mistake there could pass on both
    // sides. This literal does not depend on the encoder.
    EXPECT_NE(readFileBytes("save/log.txt").find("\x83\x52\x83\x93\x83\x74\x83\x42\x83\x4f"), std::string::npos)
        << "the Japanese sentence in code page 932";
    EXPECT_TRUE(headless.messageBoxes.empty());
    EXPECT_EQ(Log::getInstance(), nullptr);
    EXPECT_EQ(ImageListManager::installed(), nullptr) << "no manager outlives the game";
    EXPECT_EQ(NameDictionary::installed(), nullptr) << "nor the name dictionary";
}

TEST_F(GameStartupTest, TheEntryPointRunsTheGameUntilACloseSignalAndWritesTheSettings)
{
    saveEarlierSettings(-40, 50, 1280, 800);
    // The run opens with the loading screen, which needs the packed data.
    std::filesystem::create_directories("data");
    // The link is made with the throwing overload, so a link or file already at that path ends the
    // test with an exception.
    std::filesystem::create_symlink(std::string(QD_BINARY_DIR) + "/data/game.dat", "data/game.dat");
    // The handlers must be in before raise(): by default SIGTERM would end the test process. With
    // them in, the pending signal is what later makes WinMain() return, and restoring them
    // afterwards keeps other tests from inheriting them.
    host::installCloseSignals();
    // The signal waits until there is a window to close.
    std::raise(SIGTERM);
    EXPECT_EQ(WinMain(), 0);
    host::restoreCloseSignals();

    EXPECT_EQ(QDGame::instance, nullptr);
    EXPECT_TRUE(headless.messageBoxes.empty());
    // The game is gone by now, so this reads the file it left. The values equal those saved at the
    // top because nothing moved the window during the run.
    const ConfigData settings = readSettings();
    EXPECT_EQ(settings.windowX, -40);
    EXPECT_EQ(settings.clientWidth, 1280u);
    const std::string log = readFileBytes("save/log.txt");
    EXPECT_NE(log.find("Using performance counter\r\n"), std::string::npos) << log;
}

// WinMain() returns 0 here as well, so the exit code does not tell a failed start from a good run.
// The failure shows in the message box and the log.
TEST_F(GameStartupTest, TheEntryPointSkipsTheLoopAfterAFailedStartUp)
{
    headless.windows.setWindowCreationFails(true);
    // Running the loop without a window would never end.
    EXPECT_EQ(WinMain(), 0);
    EXPECT_EQ(QDGame::instance, nullptr);
    ASSERT_EQ(headless.messageBoxes.size(), 1u);
    EXPECT_NE(headless.messageBoxes[0].text.find("Create window ERROR!"), std::string::npos);
    // No temporary settings file may stay behind when the run ends this early.
    EXPECT_FALSE(std::filesystem::exists("save/config.dat.tmp"));
}

} // namespace
