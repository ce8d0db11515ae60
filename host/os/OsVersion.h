// The name for the "OS : " line of the run log.
#pragma once

#include <string_view>

namespace host {

// The game names Windows releases by version tests; none of them can pass on
// this system, so the answer is that table's last row.
constexpr std::string_view osVersionName()
{
    return "Unknown";
}

} // namespace host
