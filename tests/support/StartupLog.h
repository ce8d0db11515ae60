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

// The lines every run starts with, for a game in `folder`.
std::vector<std::wstring> opening(const std::wstring& folder);
// The whole log of a first run (no settings file, no pad, a performance
// counter), as far as the start-up goes today: the renderer adds its lines
// once it exists.
std::vector<std::wstring> firstRun(const std::wstring& folder);
// The folder of the running test binary, as its "Executing directory" line has it.
std::wstring ownFolder();

} // namespace startup_log

// Saves the settings of an earlier run to "save/config.dat": a window that
// was not maximized, at this place and client size, and the draw interval.
ConfigData saveEarlierSettings(int32_t x, int32_t y, uint32_t width, uint32_t height, uint32_t drawInterval = 0);
