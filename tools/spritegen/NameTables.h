// The game's fixed vocabularies the tables are written in: item names by
// item id, action names by action id, and the script keywords. The
// generator checks the hand-edited records and scripts against them, so a
// misspelt name stops the build instead of the game's start-up.
#pragma once

#include <string_view>
#include <vector>

namespace spritegen {

constexpr int kItemCount = 72;    // ids 0 ("None") to 71
constexpr int kActionCount = 70;  // ids 0 ("Init") to 69

const std::vector<std::string_view>& itemNames();
const std::vector<std::string_view>& actionNames();
// "Frame" to "ReloadBullet": every keyword that starts a script command.
const std::vector<std::string_view>& commandKeywords();
const std::vector<std::string_view>& resourceTypes();
// How many operands a script command reads after its keyword; -1 for a
// word that is not a command keyword.
int operandCount(std::string_view keyword);

// Position of a name in its table; -1 when it is not there.
int indexOf(const std::vector<std::string_view>& table, std::string_view name);

} // namespace spritegen
