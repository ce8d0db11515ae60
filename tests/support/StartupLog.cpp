#include "StartupLog.h"

#include "engine/io/FileSystem.h"
#include "engine/util/WideText.h"
#include "host/os/ExecutablePath.h"

namespace startup_log {

std::vector<std::wstring> opening(const std::wstring& folder)
{
    return {L"Version : 0.40", L"Executing directory : " + folder, L"OS : Unknown", L"Initializing game...",
            L"CreateMutex()"};
}

std::vector<std::wstring> firstRun(const std::wstring& folder)
{
    std::vector<std::wstring> lines = opening(folder);
    const std::vector<std::wstring> rest = {
        kCreateConfig,
        L"Load config data",
        L"Create window",
        L"Using window : X=0,Y=0,Width=1920,Height=1200,DrawInterval=EveryTime",
        L"Create thread",
        L"Create loader",
        L"Create directinput",
        L"Create directsound",
        L"Using performance counter",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());
    return lines;
}

std::wstring ownFolder()
{
    std::wstring folder = widen(host::executablePath());
    getDirectoryOfPath(folder, false);
    return folder;
}

} // namespace startup_log

ConfigData saveEarlierSettings(int32_t x, int32_t y, uint32_t width, uint32_t height, uint32_t drawInterval)
{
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
