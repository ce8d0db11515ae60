/*
 * Builds the expected start-up log line by line from a description of the run, and writes the
 * settings file that stands for an earlier run. Optional lines are inserted at the point where the
 * game logs them, so the order of the add calls is the order of the log.
 */
#include "StartupLog.h"

#include "engine/io/FileSystem.h"
#include "engine/util/WideText.h"
#include "host/os/ExecutablePath.h"
#include "host/os/OsVersion.h"

namespace startup_log {

std::vector<std::wstring> opening(const std::wstring& folder)
{
    // The version is a literal here and has to change together with the line the game logs.
    return {L"Version : 0.40", L"Executing directory : " + folder, L"OS : " + widen(host::osVersionName()), L"Initializing game...",
            L"CreateMutex()"};
}

// A default RunLog gives 32 lines: 5 from opening, then 1, 20, 1, 2 and 3. With settingsCreated
// false it gives 30, as both the config line and the second display line drop out.
std::vector<std::wstring> startUp(const RunLog& run)
{
    std::vector<std::wstring> lines = opening(run.folder);
    auto add = [&lines](std::initializer_list<std::wstring> more) { lines.insert(lines.end(), more); };
    if (run.settingsCreated) {
        add({kCreateConfig});
    }
    add({L"Load config data", L"Create window", L"Using window : " + run.usingWindow, L"Create thread",
         L"Create loader", L"Initializing graphics...", L"createDXGI()", L"createDisplayMode()",
         kDisplayLabel + run.display.mode, kDeviceLabel + run.display.device, L"createDeviceAndSwapChain()",
         L"createBackBuffer()", L"createDepthBuffer()", L"createVertexShaders()", L"createPixelShaders()",
         L"createSampler()", L"createRasterizerState()", L"createBlendState()", L"createDepthStencilState()",
         L"createConstantBuffer()"});
    if (run.settingsCreated) {
        add({kDisplayLabel + run.display.mode});  // the window sized to the back buffer
    }
    add({L"Create directX", L"Create directinput"});
    if (run.padFound) {
        add({kControllerFound});
    }
    // An empty reason means a real output, which logs no line of its own; otherwise the reason
    // goes inside the brackets.
    if (!run.silentSound.empty()) {
        add({kSilentSoundLabel + L"no sound output could be opened (" + run.silentSound + L")"});
    }
    add({L"Create directsound", run.counter ? L"Using performance counter" : L"Using tick count",
         L"Initializing success!"});
    return lines;
}

std::wstring ownFolder()
{
    // Uses the engine's own path helper, which cuts the string in place, so the result can be
    // compared with the logged folder.
    std::wstring folder = widen(host::executablePath());
    getDirectoryOfPath(folder, false);
    return folder;
}

} // namespace startup_log

ConfigData saveEarlierSettings(int32_t x, int32_t y, uint32_t width, uint32_t height, uint32_t drawInterval)
{
    // Fields not set here keep ConfigData's defaults. The saved settings are also returned, for
    // comparing with what a later load gives.
    ConfigData settings;
    settings.windowX = x;
    settings.windowY = y;
    settings.clientWidth = width;
    settings.clientHeight = height;
    settings.maximized = 0;
    settings.drawInterval = drawInterval;
    settings.save();
    return settings;
}
