#include "scenes/QDGame.h"

#include "engine/app/ConfigData.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/ImageListManager.h"
#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/platform/Window.h"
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
    // The save record comes with its layer.
    nameDictionary = std::make_unique<NameDictionary>();
    NameDictionary::install(nameDictionary.get());

    buttons_ = std::make_unique<LogicalButtons>(input->getKeyboard(), input->getGamePads(),
                                                std::span<const uint32_t, LogicalButton::Count>(config->padButtons));
    ButtonSource::install(this);

    log->write(L"Initializing success!");
}

QDGame::~QDGame()
{
    // Later layers: the save written through the loader, the scene root and
    // the world context go first; then the game-wide parts, the name
    // dictionary first.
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
    random.reset();
    if (instance == this) {
        instance = nullptr;
    }
}

void QDGame::run()
{
    // The world context and the scene root (with the loading scene) are
    // created here once those layers exist.
    routeWindowToGame();
    Game::run();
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
    // Scenes: one step of the scene root, once the scenes exist.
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
    // Scenes: the current scene draws here, once the scenes exist.
    return false;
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
