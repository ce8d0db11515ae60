// What the game's start-up logs, for the tests that check it line by line,
// and the settings file of an earlier run.
#pragma once

#include "engine/app/ConfigData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace startup_log {

inline const std::wstring kMultipleStart =
    L"CreateMutex() ERROR! : This game can not be multiple startup. このゲームは多重起動できません";
inline const std::wstring kCreateConfig =
    L"Create config data : We created because there is no configuration data. コンフィグデータが見つからないので作成しました";
inline const std::wstring kControllerFound = L"Found an active controller. 有効なコントローラが見つかりました";
inline const std::wstring kDisplayLabel = L"Using display : ";
inline const std::wstring kDeviceLabel = L"Using directX device : ";
inline const std::wstring kSilentSoundLabel = L"Using silent sound : ";

// What the renderer reports of the display and the device it got.
struct Display {
    std::wstring mode;    // after "Using display : "
    std::wstring device;  // after "Using directX device : "
};
// The recording GPU's pretend machine.
inline const Display kRecordingDisplay{L"Width=1920,Height=1080,Vsync=True,RefreshRate=60/1",
                                       L"DriverType=HARDWARE,FeatureLevel=11.0"};

struct RunLog {
    std::wstring folder;           // of the executable
    bool settingsCreated = true;   // no settings file was there
    std::wstring usingWindow = L"X=0,Y=0,Width=1920,Height=1200,DrawInterval=EveryTime";
    Display display = kRecordingDisplay;
    bool padFound = false;
    bool counter = true;           // a performance counter, else the tick count
    std::wstring silentSound;      // why the sound is silent; empty for a real output
};

// The lines every run starts with, up to the single-instance guard.
std::vector<std::wstring> opening(const std::wstring& folder);
// The whole log of a good start-up.
std::vector<std::wstring> startUp(const RunLog& run);
// The folder of the running test binary, as its "Executing directory" line has it.
std::wstring ownFolder();

} // namespace startup_log

// Saves the settings of an earlier run to "save/config.dat": a window that
// was not maximized, at this place and client size, and the draw interval.
ConfigData saveEarlierSettings(int32_t x, int32_t y, uint32_t width, uint32_t height, uint32_t drawInterval = 0);
