/*
 * Brings the engine up, runs its main loop and takes it down again. The constructor goes through
 * the start steps and records a failure in errorFlag. run() repeats runPass(), which handles one
 * window message or, when none waits, lets the clock decide whether an update and a frame are due.
 * A close request posts quit, which ends the loop; the settings are then gathered from window and
 * graphics and saved. The destructor releases the subsystems and, if errorFlag is set, shows the
 * log.
 */
#include "engine/app/Game.h"

#include "engine/app/ConfigData.h"
#include "engine/app/StepWait.h"
#include "engine/graphics/Graphics.h"
#include "engine/input/Input.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Loader.h"
#include "engine/io/Log.h"
#include "engine/platform/ThreadPool.h"
#include "engine/platform/Window.h"
#include "engine/sound/SoundDevice.h"
#include "engine/util/WideText.h"
#include "host/gpu/GpuBackend.h"
#include "host/os/Clock.h"
#include "host/os/ExecutablePath.h"
#include "host/os/Locale.h"
#include "host/os/MessageBox.h"
#include "host/os/OsVersion.h"
#include "host/os/WindowSystem.h"

#include <string>

namespace {

constexpr const char* kName = "QUARNDELVE";
constexpr const wchar_t* kWideName = L"QUARNDELVE";
constexpr const wchar_t* kVersion = L"0.40";

constexpr const wchar_t* kMultipleStartError =
    L"CreateMutex() ERROR! : This game can not be multiple startup. このゲームは多重起動できません";
constexpr const wchar_t* kConfigCreated =
    L"Create config data : We created because there is no configuration data. "
    L"コンフィグデータが見つからないので作成しました";
constexpr const wchar_t* kWindowError =
    L"Create window ERROR! : Failed to create a window. ウィンドウの作成に失敗しました";
constexpr const wchar_t* kInputError =
    L"Create directinput ERROR! : Failed to initialize DirectInput. DirectInputの初期化に失敗しました";
constexpr const wchar_t* kSoundError =
    L"Create directsound ERROR! : Failed to initialize DirectSound. DirectSoundの初期化に失敗しました";
constexpr const wchar_t* kControllerFound = L"Found an active controller. 有効なコントローラが見つかりました";
constexpr const wchar_t* kGraphicsError =
    L"Create directX ERROR! : Failed to initialize DirectX. DirectXの初期化に失敗しました";
constexpr const wchar_t* kDeviceRemoved =
    L"Device removed ERROR! : DirectX device has been lost. DirectXが何らかの理由で消失しました";
constexpr const wchar_t* kRenderError = L"Render ERROR! : Drawing fails. 画面の更新が何故か失敗しました";

constexpr uint32_t kRefreshRate = 60;

// The loader's extra worker, beside one per processor.
constexpr uint32_t kExtraWorkers = 1;

// Draw interval 3 is not a thinning: it draws after every update, like 0.
constexpr uint32_t kDrawEveryTime = 3;

// Text for the log only. 0 and 3 share a name because both draw after every update.
const wchar_t* drawIntervalName(uint32_t interval)
{
    switch (interval) {
    case 1:
        return L"1/2";
    case 2:
        return L"1/3";
    default:
        return L"EveryTime";
    }
}

host::MessageQueue& messages()
{
    return host::WindowSystem::current().messages();
}

} // namespace

// A failed start leaves an object that can still be destroyed but not run: run() uses window,
// graphics and config without testing them. The caller has to look at errorFlag first.
Game::Game()
{
    if (!start()) {
        errorFlag = true;
    }
}

bool Game::start()
{
    // Each step writes its own lines; the first that fails has written its
    // error line and stops the rest.
    using Step = bool (Game::*)();
    // The order carries dependencies. The log comes first because the other steps write to it, the
    // config precedes the window and graphics that take their sizes from it, and the window
    // precedes graphics, input and sound, which need its handle.
    static constexpr Step steps[] = {
        &Game::startLog,    &Game::startMutex,     &Game::startConfig, &Game::startInputMethod,
        &Game::startWindow, &Game::startThreadPool, &Game::startLoader, &Game::startGraphics,
        &Game::startInput,  &Game::startSound,     &Game::startClock,
    };
    for (const Step step : steps) {
        if (!(this->*step)()) {
            return false;
        }
    }
    return true;
}

bool Game::startLog()
{
    // Only the character type follows the user; numbers stay in "C".
    host::setUserCharacterLocale();

    log = Log::create();
    log->writeLabeled(L"Version : ", kVersion);
    std::wstring folder = widen(host::executablePath());
    // Cuts the path down to its folder in place; if that fails, the line is left out and the start
    // goes on.
    if (getDirectoryOfPath(folder, false)) {
        log->writeLabeled(L"Executing directory : ", folder);
    }
    log->writeLabeled(L"OS : ", widen(host::osVersionName()));
    log->write(L"Initializing game...");
    return true;
}

// Comes before startConfig(), so a second copy stops before it could create or rewrite the config
// file.
bool Game::startMutex()
{
    // A lock the system cannot give (no folder for it) lets the game run
    // unguarded rather than not at all.
    if (mutex_.acquire(kName) == host::SingleInstance::Result::AlreadyExists) {
        log->write(kMultipleStartError);
        return false;
    }
    log->write(L"CreateMutex()");
    return true;
}

bool Game::startConfig()
{
    if (ConfigData::instance == nullptr) {
        ConfigData::instance = new ConfigData();
    }
    config = ConfigData::instance;
    // A failed load leaves the constructor's defaults in place, and these are saved at once. A
    // file of acceptable size with invalid contents counts as loaded, so it does not come this
    // way.
    if (!config->load()) {
        log->write(kConfigCreated);
        // Remembered for startGraphics(), which then sizes the window to the back buffer.
        configCreated_ = true;
        if (!config->save()) {
            log->writeFileError(ConfigData::kFileName);
            return false;
        }
    }
    log->write(L"Load config data");
    return true;
}

bool Game::startInputMethod()
{
    host::WindowSystem::current().disableInputMethod();
    return true;
}

bool Game::startWindow()
{
    Window::createInstance();
    window = Window::getInstance();
    // windowProcedure() uses graphics for Paint and Sizing, and graphics does not exist yet, so
    // the window begins with the default procedure.
    window->setWindowProcedure(&Game::defaultWindowProcedure);
    window->setClassName(kWideName);
    window->setTitle(kWideName);
    window->setStyle(Window::kStyleVisible | Window::kStyleOverlappedWindow);
    window->setPosition(config->windowX, config->windowY);
    window->setClientSize(static_cast<int32_t>(config->clientWidth), static_cast<int32_t>(config->clientHeight));
    if (window->create() == nullptr) {
        log->write(kWindowError);
        return false;
    }
    // Maximizing acts on a real window, so it has to follow create().
    if (config->maximized != 0) {
        window->maximize();
    }
    log->write(L"Create window");

    log->write(L"Using window : X=" + std::to_wstring(config->windowX) + L",Y=" + std::to_wstring(config->windowY) +
               L",Width=" + std::to_wstring(static_cast<int32_t>(config->clientWidth)) +
               L",Height=" + std::to_wstring(static_cast<int32_t>(config->clientHeight)) +
               L",DrawInterval=" + drawIntervalName(config->drawInterval));
    return true;
}

bool Game::startThreadPool()
{
    threadPool = ThreadPool::create(kExtraWorkers);
    log->write(L"Create thread");
    return true;
}

bool Game::startLoader()
{
    // Files come from the archives in order, then from loose files.
    loader = Loader::create({"data/game.dat", "save.dat"}, Loader::Mode::ArchivesFirst);
    log->write(L"Create loader");
    return true;
}

bool Game::startGraphics()
{
    log->write(L"Initializing graphics...");
    const host::HResult result =
        Graphics::create(&host::GpuBackend::current(), window->getHandle()->nativeHandle(), config->screenWidth,
                         config->screenHeight, config->fullscreen != 0, config->vsync != 0, kRefreshRate);
    if (host::failed(result)) {
        log->write(kGraphicsError);
        return false;
    }
    graphics = Graphics::getInstance();
    if (configCreated_) {
        // A first run shows the whole back buffer, which the device fitted
        // to the display.
        window->setClientSize(static_cast<int32_t>(graphics->getWidth()), static_cast<int32_t>(graphics->getHeight()));
        graphics->applyDisplayMode();
    }
    // The result is not tested: if the switch is refused, setFullscreen() leaves the flag as it
    // was and the start goes on.
    setFullscreen(config->fullscreen != 0);
    log->write(L"Create directX");
    return true;
}

bool Game::startInput()
{
    // create() returns true on failure here, the reverse of the start steps.
    if (Input::create(window->getHandle(), kPadDeadZone)) {
        log->write(kInputError);
        return false;
    }
    input = Input::getInstance();
    log->write(L"Create directinput");
    // A controller is optional; finding none is not an error.
    if (input->getGamePads().getCount() > 0) {
        log->write(kControllerFound);
    }
    return true;
}

bool Game::startSound()
{
    // As with Input, true means the device could not be made.
    if (SoundDevice::create(window->getHandle())) {
        log->write(kSoundError);
        return false;
    }
    sound = SoundDevice::getInstance();
    log->write(L"Create directsound");
    return true;
}

// Takes the starting reading for takeElapsedSteps(), which picks its clock by the same test. Being
// the last step, it keeps the time spent on the others out of the first measurement.
bool Game::startClock()
{
    const host::Clock& clock = host::Clock::current();
    int64_t frequency = 0;
    int64_t counter = 0;
    if (clock.performanceFrequency(frequency) && clock.performanceCounter(counter)) {
        lastCounter_ = counter;
        log->write(L"Using performance counter");
    } else {
        lastTicks_ = clock.tickCount();
        log->write(L"Using tick count");
    }
    return true;
}

// Also runs after a failed start, so the destroy() calls must cope with subsystems that were not
// created. The log outlives the rest so that it can still be saved and shown.
Game::~Game()
{
    // Reverse order of creation.
    SoundDevice::destroy();
    Input::destroy();
    Graphics::destroy();
    // The load thread stops and joins before its pool goes.
    Loader::destroy();
    ThreadPool::destroy();
    Window::destroyInstance();
    mutex_.release();
    delete ConfigData::instance;
    ConfigData::instance = nullptr;
    if (log != nullptr) {
        log->save();
        // Set by a failed start, a failed frame or settings that could not be saved. The box shows
        // the whole log, so the error line is in it.
        if (errorFlag) {
            host::showErrorMessageBox(kName, narrow(log->text()));
        }
    }
    Log::destroy();
    log = nullptr;
    config = nullptr;
    graphics = nullptr;
    loader = nullptr;
    window = nullptr;
    threadPool = nullptr;
    input = nullptr;
    sound = nullptr;
}

void Game::run()
{
    while (!runPass()) {
    }
    // Has to happen while window and graphics still exist, since the sizes, position and display
    // flags are read from them.
    storeSettings();
    // Messages that arrive during teardown now go to the default procedure instead of
    // windowProcedure(), which would reach for graphics after its destruction.
    window->setWindowProcedure(&Game::defaultWindowProcedure);
    window->setWindowLong(&Game::defaultWindowProcedure);
}

// Returns true only for the quit message. At most one message is taken per pass, so waiting
// messages are worked off before the clock is read; the time they take still counts, because the
// next reading measures from the last one.
bool Game::runPass()
{
    trackFullscreen();

    host::MessageQueue& queue = messages();
    host::Message message;
    if (queue.peek(message)) {
        if (message.type == host::MessageType::Quit) {
            return true;
        }
        queue.dispatch(message);
        return false;
    }
    // While the window is being dragged the game stands still, until the
    // next message.
    if (queue.lastMessageWasMove()) {
        queue.waitForMessage(stepWaitMicroseconds(0.0));
        return false;
    }

    // Fractions of a step add up over passes: 0.4 and then 0.7 make 1.1, which runs one update and
    // drops the 0.1.
    stepAccumulator_ += takeElapsedSteps();
    if (stepAccumulator_ < 1.0) {
        // Sleeps rather than spins until the step is nearly due; a window or
        // input message wakes it early.
        queue.waitForMessage(stepWaitMicroseconds(stepAccumulator_));
        return false;
    }
    // The accumulator is at least 1 here, so the division is sound and the result cannot exceed
    // kStepsPerSecond. An accumulator of 2 gives half that rate.
    framesPerSecond = static_cast<int32_t>(kStepsPerSecond / stepAccumulator_);
    // Time beyond one step is dropped: a slow machine runs slower rather
    // than skipping updates.
    stepAccumulator_ = 0.0;
    update();

    const uint32_t interval = config->drawInterval;
    // The old count is compared, then raised. With interval 2 the counts 0 and 1 skip the frame
    // and 2 draws and resets, so every third update is drawn; interval 0 never skips.
    const uint32_t sinceDraw = drawCounter_++;
    if (interval != kDrawEveryTime && sinceDraw < interval) {
        return false;
    }
    drawCounter_ = 0;
    drawFrame();
    return false;
}

// Follows the swap chain's real state on each pass. cursorCount_ holds what showCursor() last
// returned and doubles as the memory of the last mode: hiding takes it from 0 to -1, and while it
// is negative further fullscreen passes change nothing. So the log line and the display change
// come once per switch.
void Game::trackFullscreen()
{
    const bool fullscreen = swapChainFullscreen();
    graphics->setFullscreenFlag(fullscreen);
    host::WindowSystem& desktop = host::WindowSystem::current();
    if (!fullscreen) {
        if (cursorCount_ < 0) {
            cursorCount_ = desktop.showCursor(true);
            log->write(L"Window mode");
            graphics->applyDisplayMode();
            // A maximized window keeps its size; any other gets its client size applied again.
            if (!window->isZoomed()) {
                window->applyClientSize();
            }
        }
    } else if (cursorCount_ >= 0) {
        cursorCount_ = desktop.showCursor(false);
        log->write(L"Fullscreen mode");
    }
}

bool Game::swapChainFullscreen() const
{
    // Starts from the stored flag, so the result is defined even if the query does not write to
    // it.
    bool fullscreen = graphics->getFullscreenFlag();
    graphics->isFullscreen(&fullscreen);
    return fullscreen;
}

// Returns the time since the last call in steps, not seconds, and moves the reference point
// forward. Calling it twice in a pass would split the time between the calls.
double Game::takeElapsedSteps()
{
    const host::Clock& clock = host::Clock::current();
    int64_t frequency = 0;
    int64_t counter = 0;
    if (clock.performanceFrequency(frequency) && clock.performanceCounter(counter)) {
        // Multiplying before dividing keeps the fraction of a step. A difference equal to the
        // frequency is one second and gives kStepsPerSecond steps.
        const int64_t scaled = (counter - lastCounter_) * static_cast<int64_t>(kStepsPerSecond);
        lastCounter_ = counter;
        return static_cast<double>(scaled) / static_cast<double>(frequency);
    }
    const uint32_t ticks = clock.tickCount();
    // Unsigned subtraction survives the counter's wrap: from 0xFFFFFFF0 to 0x10 is 0x20, or 32
    // milliseconds.
    const uint32_t scaled = (ticks - lastTicks_) * static_cast<uint32_t>(kStepsPerSecond);
    lastTicks_ = ticks;
    return scaled / 1000.0;
}

void Game::drawFrame()
{
    // In the loop a failed frame also ends the run.
    if (onPaint()) {
        errorFlag = true;
        // windowProcedure() answers Close by posting quit, so the loop ends the normal way and the
        // settings are still stored.
        window->sendMessage(host::MessageType::Close);
    }
}

// Returns true on failure. The loop and the Paint message both come here, but only drawFrame()
// acts on the result; a frame is presented only after draw() succeeded.
bool Game::onPaint()
{
    // checkDevice repairs what it can; what it returns failed is lost for good.
    if (host::failed(graphics->checkDevice())) {
        log->write(kDeviceRemoved);
        return true;
    }
    if (draw()) {
        log->write(kRenderError);
        return true;
    }
    graphics->present();
    return false;
}

void Game::setViewport()
{
    host::Viewport viewport;
    viewport.topLeftX = 0.0f;
    viewport.topLeftY = 0.0f;
    // Uses the size graphics reports rather than the window's, so the viewport covers the full
    // drawing area whatever the window's size.
    viewport.width = static_cast<float>(graphics->getWidth());
    viewport.height = static_cast<float>(graphics->getHeight());
    viewport.minDepth = 0.0f;
    viewport.maxDepth = 1.0f;
    graphics->setViewport(&viewport);
}

// The flag changes only after the switch succeeded, so a refused switch does not leave it claiming
// the wrong mode.
host::HResult Game::setFullscreen(bool fullscreen)
{
    const host::HResult result = graphics->setFullscreenState(fullscreen);
    if (host::failed(result)) {
        return result;
    }
    graphics->setFullscreenFlag(fullscreen);
    return host::S_OK;
}

void Game::onSizing(host::SizingEdge edge, host::Rect& rect)
{
    window->keepAspectWhileSizing(edge, rect, static_cast<int32_t>(graphics->getWidth()),
                                  static_cast<int32_t>(graphics->getHeight()));
}

// Copies back only what window and graphics can have changed. Volumes, buttons and the draw
// interval are saved as they stand in config. A failed save sets errorFlag, so the destructor
// shows the log.
void Game::storeSettings()
{
    window->getPosition(config->windowX, config->windowY);
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;
    window->getClientSize(clientWidth, clientHeight);
    config->clientWidth = static_cast<uint32_t>(clientWidth);
    config->clientHeight = static_cast<uint32_t>(clientHeight);
    config->screenWidth = graphics->getWidth();
    config->screenHeight = graphics->getHeight();
    config->maximized = window->isZoomed() ? 1 : 0;
    config->fullscreen = swapChainFullscreen() ? 1 : 0;
    config->vsync = graphics->getVsync() ? 1 : 0;
    if (!config->save()) {
        log->writeFileError(ConfigData::kFileName);
        errorFlag = true;
    }
}

intptr_t Game::defaultWindowProcedure(host::Window* handle, host::Message& message)
{
    return host::defaultWindowProcedure(handle, message);
}

// Returning 0 ends the handling here; a break passes the message on to the default procedure after
// the game's own work.
intptr_t Game::windowProcedure(host::Window* handle, host::Message& message)
{
    using host::MessageType;
    using host::SystemCommand;
    switch (message.type) {
    // Not passing Close on keeps the window alive, so storeSettings() can still read its position
    // and size after the loop.
    case MessageType::Close:
    case MessageType::Destroy:
        // Closing ends the loop; the window itself goes at teardown.
        messages().postQuit(0);
        return 0;
    case MessageType::Move:
        window->updatePosition();
        break;
    case MessageType::Paint:
        onPaint();
        break;
    case MessageType::SysKeyDown:
        // Alt alone would open the system menu.
        if (message.param == host::kSysKeyAlt) {
            return 0;
        }
        break;
    case MessageType::SysCommand:
        switch (static_cast<SystemCommand>(message.param)) {
        // Swallowed so that the keyboard menu, the screen saver and monitor power saving do not
        // interrupt play; other system commands go on to the default.
        case SystemCommand::KeyMenu:
        case SystemCommand::ScreenSave:
        case SystemCommand::MonitorPower:
            return 0;
        default:
            break;
        }
        break;
    case MessageType::Sizing:
        // Corrects the rectangle first, so that the default procedure below receives the adjusted
        // one.
        onSizing(static_cast<host::SizingEdge>(message.param), message.rect);
        window->updatePosition();
        window->updateClientSize();
        break;
    default:
        break;
    }
    return defaultWindowProcedure(handle, message);
}
