// Writes block.txt, item.txt and character.txt in the game's table format:
// an "N" count line, an "S" line, one status record per row, then one image
// block per row ("B", the entries, "E"; a row without images is "E" alone),
// and for characters one script block per row. The records come from the
// recipes, the image blocks from the art, the scripts from each character
// row's script recipe; a status field written "*" takes the art's shadow
// offset.
#pragma once

#include "tools/spritegen/AnimEntry.h"
#include "tools/spritegen/StatusRecipe.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace spritegen {

struct TableText {
    std::string text;
    std::string error;  // empty on success
};

TableText writeBlockTable(const StatusRecords& records, const std::map<int, RowArt>& art);
TableText writeItemTable(const StatusRecords& records, const std::map<int, RowArt>& art);
// `scripts[i]` is row i's script recipe (empty for none).
TableText writeCharacterTable(const StatusRecords& records, const std::map<int, RowArt>& art,
                              const std::vector<std::string>& scripts);

// A row's script block: "B", the number of scripts, the scripts as written
// (comment lines dropped), "E"; "E" alone when the recipe holds none. Each
// script is checked: "InitScript", an action name, a command count equal
// to the commands that follow, an attack-box count.
TableText scriptBlock(std::string_view recipe, std::string_view source);

// A number as the tables print it: whole numbers without a point.
std::string formatNumber(float value);

} // namespace spritegen
