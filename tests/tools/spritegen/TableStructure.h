// A reading of the game's table files by their text rules alone, for the
// tests of the generated tables: the "N" count, the status records as
// tokens after the "S" line, and each row's "B" payload or lone "E",
// exactly as line tags and token runs decide them. It checks structure, not
// meaning; the game's own readers check the rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct TableEntry {
    std::string action;  // character animations only
    uint32_t frameCount = 0;
    bool directional = false;
    std::string image;
    std::vector<std::vector<float>> rects;    // left, top, right, bottom
    std::vector<std::vector<float>> offsets;  // x, y
    std::vector<uint32_t> sequence;
};

struct TableScript {
    std::string action;
    uint32_t commands = 0;
    uint32_t attackBoxes = 0;
    std::vector<std::string> keywords;  // each command's keyword, in order
};

struct TableStructure {
    enum class Kind { Block, Item, Character, Drop };

    uint32_t count = 0;
    std::vector<std::vector<std::string>> status;         // one token list per row
    std::vector<std::vector<TableEntry>> images;          // per row
    std::vector<std::vector<TableScript>> scripts;        // character rows
    std::vector<std::vector<std::pair<std::string, uint32_t>>> drops;  // drop rows
    std::string error;  // empty when the text is a complete table

    static TableStructure read(const std::string& text, Kind kind);
};
