// Conversion of the game's wide text to the Japanese code page the log file
// is written in.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Wide text to code page 932. A character the code page cannot hold becomes
// "?" so the rest of the text survives.
std::string encodeCp932(std::wstring_view text);

} // namespace host
