#include "scenes/QDGame.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/platform/Window.h"
#include "items/SaveData.h"
#include "scenes/MainSceneChild.h"
#include "scenes/SceneParent.h"
#include "scenes/load/LoadScene.h"
#include "world/WorldContext.h"
#include "world/tables/NameDictionary.h"

#include <ctime>
#include <span>

QDGame* QDGame::instance = nullptr;

namespace {

// The depth range of the screen-pixel camera.
constexpr float kFarZ = 20.0f;

} // namespace

QDGame::QDGame()
{
    // The window procedure finds the game through the instance from the
    // first message on.
    instance = this;
    if (errorFlag) {
        return;
    }
    random = std::make_unique<Random>();
    random->seed(makeRandomSeed(static_cast<uint32_t>(std::time(nullptr))));

    imageLists = std::make_unique<ImageListManager>();
    // Drawing objects look their images up through the installed manager.
    ImageListManager::install(imageLists.get());
    soundEffects = std::make_unique<SoundEffectTable>();
    music = std::make_unique<MusicList>();
    saveData = std::make_unique<SaveData>();
    nameDictionary = std::make_unique<NameDictionary>();
    NameDictionary::install(nameDictionary.get());

    buttons_ = std::make_unique<LogicalButtons>(input->getKeyboard(), input->getGamePads(),
                                                std::span<const uint32_t, LogicalButton::Count>(config->padButtons));
    ButtonSource::install(this);

    log->write(L"Initializing success!");
}

QDGame::~QDGame()
{
    // The save is written through the loader before the scenes go, so a game
    // still running is not copied into it. Scenes may still use the world
    // and every game-wide part as they go; then the world, whose objects may
    // still reach the game-wide parts; then those, the name dictionary first.
    saveRecord();
    sceneRoot.reset();
    world_.reset();
    nameDictionary.reset();
    if (music) {
        music->release();
        music.reset();
    }
    if (soundEffects) {
        soundEffects->release();
        soundEffects.reset();
    }
    if (imageLists) {
        if (ImageListManager::installed() == imageLists.get()) {
            ImageListManager::install(nullptr);
        }
        imageLists->clear();
        imageLists.reset();
    }
    if (&ButtonSource::current() == this) {
        ButtonSource::install(nullptr);
    }
    buttons_.reset();
    saveData.reset();
    random.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

void QDGame::run()
{
    prepareRun();
    Game::run();
}

void QDGame::prepareRun()
{
    createWorld();
    if (!sceneRoot) {
        sceneRoot.reset(makeScene<SceneParent>());
        if (!sceneRoot) {
            // Nothing can run without the root: the loop ends at once.
            window->close();
        }
    }
    // The run starts with the loading screen.
    if (sceneRoot && sceneRoot->current() == nullptr) {
        sceneRoot->setCurrent(std::unique_ptr<MainSceneChild>(makeScene<LoadScene>()));
    }
    routeWindowToGame();
}

void QDGame::createWorld()
{
    if (!WorldContext::instance) {
        world_ = std::make_unique<WorldContext>(this);
        WorldContext::instance = world_.get();
    }
    WorldContext::instance->create();
}

void QDGame::routeWindowToGame()
{
    window->setWindowProcedure(&windowProcedureThunk);
    window->setWindowLong(&windowProcedureThunk);
}

intptr_t QDGame::windowProcedureThunk(host::Window* handle, host::Message& message)
{
    if (instance == nullptr) {
        return defaultWindowProcedure(handle, message);
    }
    return instance->windowProcedure(handle, message);
}

void QDGame::update()
{
    pollButtons();
    // Before the run's set-up there are no scenes to step.
    if (sceneRoot) {
        sceneRoot->updateChild();
    }
}

bool QDGame::draw()
{
    graphics->clear();
    graphics->resetWorldMatrix();
    graphics->resetViewMatrix();
    // Screen pixels, y down.
    graphics->setProjection(0.0f, static_cast<float>(graphics->getWidth()), static_cast<float>(graphics->getHeight()),
                            0.0f, 0.0f, kFarZ);
    setViewport();
    graphics->bindRasterizerState();
    graphics->bindRenderTargets();
    graphics->bindConstantBuffers();
    if (sceneRoot) {
        if (MainSceneChild* scene = sceneRoot->current()) {
            scene->onDraw(sceneRoot.get());
        }
    }
    return false;
}

void QDGame::saveRecord()
{
    if (saveData && saveData->wasRead() && saveData->save()) {
        errorFlag = true;
    }
}

void QDGame::pollButtons()
{
    input->update();
    buttons_->poll();
    buttonsDown = buttons_->down();
    buttonsPressed = buttons_->pressed();
    buttonsReleased = buttons_->released();
}

bool QDGame::isButtonDown(uint32_t id) const
{
    return buttons_ && buttons_->isButtonDown(id);
}

bool QDGame::isButtonPressed(uint32_t id) const
{
    return buttons_ && buttons_->isButtonPressed(id);
}

bool QDGame::isKeyPressed(uint32_t key) const
{
    return buttons_ && buttons_->isKeyPressed(key);
}
