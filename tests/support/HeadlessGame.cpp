#include "support/HeadlessGame.h"

#include "engine/graphics/VertexFormats.h"
#include "host/audio/HeadlessAudioDevice.h"
#include "host/os/MessageBox.h"
#include "support/ArchiveBytes.h"
#include "support/LogLines.h"

#include <cstdlib>

namespace {

void (*keptGameEnd)() = nullptr;

} // namespace

HeadlessGame::EndKeptGame::EndKeptGame()
{
    if (keptGameEnd) {
        keptGameEnd();
    }
}

void HeadlessGame::setKeptGameEnd(void (*end)())
{
    keptGameEnd = end;
}

HeadlessGame::HeadlessGame(Display display)
{
    // The guard's lock lives in $XDG_RUNTIME_DIR: one per test, so tests run
    // side by side and beside a running game.
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR")) {
        hadRuntimeDir_ = true;
        previousRuntimeDir_ = dir;
    }
    setenv("XDG_RUNTIME_DIR", lockFolder().c_str(), 1);
    if (display == Display::Headless) {
        windows.setDesktop({0, 0, 1920, 1080});
        host::WindowSystem::install(&windows);
        host::GpuBackend::install(&gpu);
    }
    host::InputSystem::install(&input);
    host::Clock::install(&clock);
    host::AudioDevice::installFactory(&host::HeadlessAudioDevice::make);
    // The game's loader finds the shaders as loose files. The recording GPU
    // compiles nothing: each file holds its own name.
    for (const char* const* paths : {kVertexShaderFiles, kPixelShaderFiles}) {
        for (uint32_t i = 0; i < kVertexTypeCount; ++i) {
            const std::string name(paths[i]);
            writeFileMakingFolders(folder.file(name), std::vector<uint8_t>(name.begin(), name.end()));
        }
    }
    host::setMessageBoxSink([this](std::string_view caption, std::string_view text) {
        messageBoxes.push_back({std::string(caption), std::string(text)});
    });
}

HeadlessGame::~HeadlessGame()
{
    game.reset();
    host::setMessageBoxSink({});
    host::GpuBackend::install(nullptr);
    host::AudioDevice::installFactory(nullptr);
    host::Clock::install(nullptr);
    host::InputSystem::install(nullptr);
    host::WindowSystem::install(nullptr);
    if (hadRuntimeDir_) {
        setenv("XDG_RUNTIME_DIR", previousRuntimeDir_.c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

std::vector<std::wstring> HeadlessGame::logLines()
{
    return ::logLines();
}
